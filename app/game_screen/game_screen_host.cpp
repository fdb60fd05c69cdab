#include "game_screen/game_screen_host.h"

#include "content/asset_source.h"
#include "core/while_alive.h"
#include "core/window_context.h"
#include "settings_model/key_value_store.h"

#include <QCoroSignal>

namespace bk {

GameScreenHost::GameScreenHost(QObject *parent) : QObject(parent) {
    // The logic holds its ports as shared pointers; this object outlives the logic it owns, so
    // the pointers it hands out own nothing.
    _self = std::shared_ptr<GameScreenHost>(this, [](GameScreenHost *) {});
}

GameScreenHost::~GameScreenHost() {
    if (_logic) _logic->close();
    _logic.reset();
}

void GameScreenHost::classBegin() {
    const WindowContext &window = windowContext();
    GameScreenPorts ports;
    ports.preferences = defaultKeyValueStore();
    ports.assets = defaultAssetSource();
    ports.clock = realClock();
    ports.audio = window.audio;
    ports.navigator = _self;
    ports.dialogs = _self;
    ports.process = std::make_shared<QtProcessControl>();
    _logic = std::make_unique<GameScreenLogic>(std::move(ports), window.mode, window.sessionSeed);
    QQmlEngine::setObjectOwnership(_logic.get(), QQmlEngine::CppOwnership);
}

// The views have bound to the logic by now: the first load and game start.
void GameScreenHost::componentComplete() {
    _logic->open();
}

QCoro::Task<QVariant> GameScreenHost::_ask(ScreenRequestKind kind, QVariantMap args) {
    // Owned here until answered; a view that disappears without answering leaves it pending.
    auto *request = new ScreenRequest(kind, std::move(args), this);
    QQmlEngine::setObjectOwnership(request, QQmlEngine::CppOwnership);
    _open.append(request);
    emit requested(request);
    if (!request->isFinished()) {
        const auto finished = co_await whileAlive(this, qCoro(request, &ScreenRequest::finished));
        // Gone with the host, the request holds no answer any more: the asker gets none.
        if (!finished) co_return QVariant();
    }
    const QVariant result = request->result();
    _open.removeAll(request);
    request->deleteLater();
    co_return result;
}

namespace {
// Built outside the coroutines: g++ 12 cannot take string literals of braced lists there.
QVariantMap amountArgs(int64_t amount) {
    return {{QStringLiteral("amount"), qint64(amount)}};
}
QVariantMap countdownArgs(const QString &title, const QString &message, int seconds) {
    return {{QStringLiteral("title"), title},
            {QStringLiteral("message"), message},
            {QStringLiteral("seconds"), seconds}};
}
QVariantMap pollArgs(const QList<int> &percentages) {
    QVariantList list;
    for (int p : percentages)
        list << p;
    return {{QStringLiteral("percentages"), list}};
}
using Kind = ScreenRequestKind;
} // namespace

QCoro::Task<EndAction> GameScreenHost::openSuccess(int64_t amount) {
    const QVariant r = co_await _ask(Kind::Success, amountArgs(amount));
    co_return screenAnswerOf(r) == ScreenAnswer::Exit ? EndAction::Exit : EndAction::ReplayLast;
}

QCoro::Task<FailedAction> GameScreenHost::openFailed(int64_t amount) {
    const QVariant r = co_await _ask(Kind::Failed, amountArgs(amount));
    co_return screenAnswerOf(r) == ScreenAnswer::Retry ? FailedAction::Retry : FailedAction::Exit;
}

QCoro::Task<> GameScreenHost::openSettings() {
    co_await _ask(Kind::Settings, {});
}

void GameScreenHost::returnToWelcome() {
    emit welcomeRequested();
}

QCoro::Task<std::optional<AudienceMode>> GameScreenHost::audienceChoice() {
    const QVariant result = co_await _ask(Kind::AudienceChoice, {});
    const std::optional<ScreenAnswer> r = screenAnswerOf(result);
    if (r == ScreenAnswer::Computer) co_return AudienceMode::Computer;
    if (r == ScreenAnswer::Human) co_return AudienceMode::Human;
    co_return std::nullopt;
}

QCoro::Task<> GameScreenHost::computerPoll(QList<int> percentages) {
    co_await _ask(Kind::ComputerPoll, pollArgs(percentages));
}

QCoro::Task<> GameScreenHost::hostCountdown(QString title, QString message, int seconds) {
    co_await _ask(Kind::HostCountdown, countdownArgs(title, message, seconds));
}

void GameScreenHost::answer(ScreenAnswer answer) {
    // The kinds of request an answer closes, and the result it closes them with.
    QList<ScreenRequestKind> kinds;
    QVariant result;
    switch (answer) {
    case ScreenAnswer::Computer:
        kinds = {Kind::AudienceChoice}, result = int(answer);
        break;
    case ScreenAnswer::Human:
        kinds = {Kind::AudienceChoice}, result = int(answer);
        break;
    case ScreenAnswer::Close:
        kinds = {Kind::ComputerPoll, Kind::HostCountdown};
        break;
    case ScreenAnswer::Retry:
        kinds = {Kind::Failed}, result = int(answer);
        break;
    case ScreenAnswer::ReplayLast:
        kinds = {Kind::Success}, result = int(answer);
        break;
    case ScreenAnswer::Exit:
        kinds = {Kind::Success, Kind::Failed}, result = int(answer);
        break;
    }
    for (qsizetype i = _open.size() - 1; i >= 0; --i) {
        ScreenRequest *request = _open[i];
        if (request && !request->isFinished() && kinds.contains(request->kind())) {
            request->finish(result);
            return;
        }
    }
}

} // namespace bk
