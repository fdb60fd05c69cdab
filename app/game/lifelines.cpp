// The four lifelines: 50:50, phone a friend, ask the audience, switch the question. Each stops
// the countdown, changes to the thinking music, does its work, and then brings the question music
// (if it was playing) and a full countdown back.

#include "game/game_screen_logic.h"
#include "game/sound_assets.h"

#include <algorithm>
#include <cmath>

namespace bk {

using namespace sounds;

namespace {
// While one lifeline runs (its music change or dialog), no other starts: a double press of a
// lifeline key must not use it twice. The guard lives in the lifeline's coroutine, which can end
// after the logic is gone (the screen closed while a dialog was up): it clears the flag only
// while its owner exists.
class LifelineGuard {
public:
    LifelineGuard(QObject *owner, bool &running) : _owner(owner), _running(&running) { *_running = true; }
    ~LifelineGuard() {
        if (_owner) *_running = false;
    }
    LifelineGuard(const LifelineGuard &) = delete;
    LifelineGuard &operator=(const LifelineGuard &) = delete;

private:
    QPointer<QObject> _owner;
    bool *_running;
};
} // namespace

QList<int> computerPollPercentages(int correct, std::mt19937_64 &rng, QList<int> *rawVotes) {
    std::uniform_int_distribution<int> base(0, 24), bonus(0, 34);
    int raw[4];
    for (int &r : raw)
        r = 10 + base(rng);
    if (correct >= 0 && correct < 4) raw[correct] += 25 + bonus(rng);
    const int total = raw[0] + raw[1] + raw[2] + raw[3];
    QList<int> percent;
    for (int r : raw)
        percent << int(std::round(double(r) * 100.0 / double(total)));
    percent[0] += 100 - (percent[0] + percent[1] + percent[2] + percent[3]);
    if (rawVotes) *rawVotes = {raw[0], raw[1], raw[2], raw[3]};
    return percent;
}

QCoro::Task<bool> GameScreenLogic::_lifelineBegin() {
    const int64_t round = roundNumber;
    _stopTimer();
    const bool open = co_await _whileOpen(_switchMusic(kThinkingMusic));
    if (!open) co_return false;
    if (roundNumber == round && !_gameEnded && !_wrongRevealed) co_return true;
    // While the music was starting the host ended the game, lost the question or started a new
    // game: the lifeline is dropped unused, and the music and countdown stay with what came
    // after it (a new game's countdown waited for this lifeline).
    _lifelineRunning = false;
    _resetAndStartTimer();
    co_return false;
}

QCoro::Task<> GameScreenLogic::_lifelineEnd() {
    if (_questionMusicOn) {
        const bool open = co_await _whileOpen(_switchMusic(kQuestionMusic));
        if (!open) co_return;
    }
    _lifelineRunning = false; // over: the countdown may run again
    _resetAndStartTimer();
    _requestKeyboardFocus();
    _publishSync();
}

QCoro::Task<> GameScreenLogic::_use5050() {
    LifelineGuard guard(this, _lifelineRunning);
    const bool begun = co_await _lifelineBegin(); // true only while the screen is open
    if (!begun) co_return;
    QList<int> wrong;
    for (int i = 0; i < 4; ++i)
        if (i != game->current().correctIndex) wrong << i;
    std::shuffle(wrong.begin(), wrong.end(), _rng);
    _disabledOptions = {wrong[0], wrong[1]};
    game->lifeline5050Available = false;
    _redraw();
    co_await _lifelineEnd();
}

QCoro::Task<> GameScreenLogic::_usePhone() {
    LifelineGuard guard(this, _lifelineRunning);
    const bool begun = co_await _lifelineBegin(); // true only while the screen is open
    if (!begun) co_return;
    game->lifelinePhoneAvailable = false;
    _redraw();
    const bool open = co_await _whileOpen(_showHostTimerDialog(
        QStringLiteral("Host starts the call. You have 60 seconds."), QStringLiteral("PHONE-A-FRIEND")));
    if (!open) co_return;
    co_await _lifelineEnd();
}

QCoro::Task<> GameScreenLogic::_useAudience() {
    LifelineGuard guard(this, _lifelineRunning);
    const bool begun = co_await _lifelineBegin(); // true only while the screen is open
    if (!begun || !_ports.dialogs) co_return;
    std::optional<std::optional<AudienceMode>> choice;
    {
        DialogScope shown(this, OpenDialog::AudienceChoice);
        choice = co_await _whileOpen(_ports.dialogs->audienceChoice());
    }
    if (!choice) co_return;
    if (*choice) {
        game->lifelineAudienceAvailable = false;
        _redraw();
        bool open = false;
        if (**choice == AudienceMode::Computer) {
            open = co_await _whileOpen(_showComputerPoll());
        } else {
            open = co_await _whileOpen(
                _showHostTimerDialog(QStringLiteral("Human audience vote. You have 60 seconds."),
                                     QStringLiteral("ASK THE AUDIENCE")));
        }
        if (!open) co_return;
    }
    co_await _lifelineEnd();
}

QCoro::Task<> GameScreenLogic::_useSwitch() {
    LifelineGuard guard(this, _lifelineRunning);
    const bool begun = co_await _lifelineBegin(); // true only while the screen is open
    if (!begun) co_return;
    if (game->revealState() == RevealState::Idle && !switchPool.isEmpty()) {
        game->replaceCurrentQuestion(takeSwitchQuestion(_rng));
        _resetQuestion();
        game->lifelineSwitchAvailable = false;
        _redraw();
    }
    co_await _lifelineEnd();
}

QCoro::Task<> GameScreenLogic::_showHostTimerDialog(QString message, QString title) {
    if (!_ports.dialogs) co_return;
    constexpr int kSeconds = 60;
    // The dialog's countdown is the game's: START and STOP reach it through perform().
    _hostCountdown = std::make_unique<HostCountdown>(_clock);
    _hostCountdown->setSeconds(kSeconds);
    bool open = false;
    {
        DialogScope shown(this, OpenDialog::HostCountdown);
        open = co_await _whileOpen(_ports.dialogs->hostCountdown(title, message, kSeconds));
    }
    if (!open) co_return;
    // The views let go of it on the redraw (a view that still holds it sees it become null).
    const std::unique_ptr<HostCountdown> over = std::move(_hostCountdown);
    _redraw();
}

QCoro::Task<> GameScreenLogic::_showComputerPoll() {
    if (!game || !_ports.dialogs) co_return;
    const QList<int> percentages = computerPollPercentages(int(game->current().correctIndex), _rng);
    DialogScope shown(this, OpenDialog::ComputerPoll);
    co_await _ports.dialogs->computerPoll(percentages);
}

} // namespace bk
