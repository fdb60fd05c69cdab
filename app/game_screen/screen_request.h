#pragma once
// A request from the game logic to the views: open a result screen, the settings, or a lifeline
// dialog, and hand back what the host chose. The view that answers calls finish() once; the
// logic waits for `finished`. The request stays alive until it is finished.

#include "core/show_enums.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>
#include <QVariantMap>

namespace bk {

class ScreenRequest : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the game screen host")
    Q_PROPERTY(bk::ScreenRequestKinds::Value kind READ kind CONSTANT)
    Q_PROPERTY(QVariantMap args READ args CONSTANT)
    Q_PROPERTY(bool isFinished READ isFinished NOTIFY finished)

public:
    ScreenRequest(ScreenRequestKind kind, QVariantMap args, QObject *parent = nullptr);

    ScreenRequestKind kind() const { return _kind; }
    QVariantMap args() const { return _args; }
    bool isFinished() const { return _finished; }
    QVariant result() const { return _result; }

    // The host's answer, a ScreenAnswer: ReplayLast/Exit (success), Retry/Exit (failed),
    // Computer/Human or nothing (audience choice), nothing (the others). Only the first call
    // counts.
    Q_INVOKABLE void finish(const QVariant &result = QVariant());

signals:
    void finished();

private:
    ScreenRequestKind _kind;
    QVariantMap _args;
    QVariant _result;
    bool _finished = false;
};

} // namespace bk
