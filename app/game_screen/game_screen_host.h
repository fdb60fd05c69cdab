#pragma once
// Connects one game screen of the window to the real world: it makes the screen's logic with the
// window's audio controller, mode and seed, the preferences store, the data folder, the Qt clock
// and the user's documents folder, and answers the logic's navigation and dialog requests by
// handing ScreenRequest objects to the views.

#include "game/game_screen_logic.h"
#include "game_screen/screen_request.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>

namespace bk {

class GameScreenHost : public QObject, public QQmlParserStatus, public Navigator, public Dialogs {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bk::GameScreenLogic *logic READ logic CONSTANT)

public:
    explicit GameScreenHost(QObject *parent = nullptr);
    ~GameScreenHost() override;

    GameScreenLogic *logic() const { return _logic.get(); }

    void classBegin() override;
    void componentComplete() override;

    // Navigator
    QCoro::Task<EndAction> openSuccess(int64_t amount) override;
    QCoro::Task<FailedAction> openFailed(int64_t amount) override;
    QCoro::Task<> openSettings() override;
    void returnToWelcome() override;
    // Dialogs
    QCoro::Task<std::optional<AudienceMode>> audienceChoice() override;
    QCoro::Task<> computerPoll(QList<int> percentages) override;
    QCoro::Task<> hostCountdown(QString title, QString message, int seconds) override;
    // Navigator and Dialogs: finishes the open request that the answer is for.
    void answer(ScreenAnswer answer) override;

signals:
    // The view opens what the request names and finishes it with the host's choice.
    void requested(bk::ScreenRequest *request);
    void welcomeRequested();

private:
    QCoro::Task<QVariant> _ask(ScreenRequestKind kind, QVariantMap args);

    std::unique_ptr<GameScreenLogic> _logic;
    QList<QPointer<ScreenRequest>> _open;  // requests not yet finished, oldest first
    std::shared_ptr<GameScreenHost> _self; // the ports view of this object (not owning)
};

} // namespace bk
