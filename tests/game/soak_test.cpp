// Soak test of the game screen's logic: thousands of random host actions over complete games on
// the fake clock, with the invariants of the game checked after every step.
//
// Each session is one game screen (one LogicHarness) played with a std::mt19937 seeded from the
// session seed; it ends when the host exits (process exit or back to the welcome screen) or after
// a step budget. A failure names the session seed and the step; rerun it alone with
//   BK_SOAK_SEED=<session seed> BK_SOAK_GAMES=1 ./game_soak_tests
// BK_SOAK_GAMES sets how many complete games to play (default 1000); BK_SOAK_TRACE=1 prints
// every action.

#include "core/error_hooks.h"
#include "core/show_state.h"
#include "logic_harness.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#include <sanitizer/common_interface_defs.h>
// The inner #if is nested because a compiler without __has_feature could not parse the call in a
// shared condition.
#define BK_SANITIZED 1
#endif
#endif

using namespace bk;
using namespace bk::testing;

namespace {

// While the soak runs, stderr goes to a file, so that what a step reported (runtime errors from
// detached tasks) can be read back right after the step.
class StderrTap {
public:
    // The flush comes first so that text still buffered reaches the real stderr and not the file.
    // The old descriptor 2 is kept in _saved before dup2 replaces it; without that copy the
    // destructor could not bring it back.
    StderrTap() {
        std::fflush(stderr);
        _file.open();
        _saved = ::dup(2);
        ::dup2(_file.handle(), 2);
#ifdef BK_SANITIZED
        // A sanitizer's report ends the process: it must reach the real stderr, not the tap.
        __sanitizer_set_report_fd(reinterpret_cast<void *>(intptr_t(_saved)));
#endif
    }
    // Undoes the constructor: buffered text goes to the file, descriptor 2 is restored, and only
    // then is _saved closed, since sanitizer reports use it until they are pointed back at 2.
    ~StderrTap() {
        std::fflush(stderr);
        ::dup2(_saved, 2);
#ifdef BK_SANITIZED
        __sanitizer_set_report_fd(reinterpret_cast<void *>(intptr_t(2)));
#endif
        ::close(_saved);
    }
    // Returns what was written to stderr since the last call, or nothing. After dup2 descriptor 2
    // shares its file offset with _file, so this reads with pread at its own offset; a seek and
    // read would move the place where stderr writes next. With 120 bytes in the file and _read at
    // 80, it returns the 40 bytes from offset 80.
    QByteArray takeNew() {
        std::fflush(stderr);
        struct stat st {};
        if (::fstat(_file.handle(), &st) != 0 || st.st_size <= _read) return {};
        QByteArray out(qsizetype(st.st_size - _read), '\0');
        const ssize_t n = ::pread(_file.handle(), out.data(), size_t(out.size()), _read);
        // A failed read gives an empty result and leaves _read alone, so the same bytes are tried
        // again next time; a short read moves _read only by what arrived.
        out.resize(n > 0 ? qsizetype(n) : 0);
        _read += out.size();
        return out;
    }

private:
    QTemporaryFile _file;
    // Duplicate of the original stderr, owned by the tap and closed in its destructor.
    int _saved = -1;
    // Offset of the first byte not yet handed out by takeNew().
    off_t _read = 0;
};

// Global because a Qt message handler is a plain function without an object. Nothing clears it:
// one entry fails the next checkInvariants(), and that ends the soak.
QStringList g_qtMessages; // warnings and errors of the toolkit during the soak
// The program's own lines go to stderr as the real program prints them (the tap reads them
// there); any other warning is the toolkit's.
void recordQtMessage(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (isProgramCategory(context.category)) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::fflush(stderr);
    } else if (type != QtDebugMsg && type != QtInfoMsg) {
        g_qtMessages << message;
    }
}

// An unset variable or one that is not a number gives the fallback, while "0" is a number and is
// returned as 0. BK_SOAK_GAMES=abc thus plays the default 1000 games.
int64_t envOr(const char *name, int64_t fallback) {
    const QByteArray v = qgetenv(name);
    bool ok = false;
    const int64_t n = v.toLongLong(&ok);
    return ok ? n : fallback;
}
const bool g_trace = envOr("BK_SOAK_TRACE", 0) != 0; // print every action as it happens

// A fake player whose playback starts only after a delay on the fake clock, like a real one
// that has to open and buffer its file: the host can act while a sound is starting.
class StartingPlayer : public FakeAudioPlayer {
public:
    // latencyMs is asked again at each play(), so one player can start at once the first time and
    // late the next.
    StartingPlayer(std::shared_ptr<FakeClock> clock, std::function<int()> latencyMs)
        : _clock(std::move(clock)), _latencyMs(std::move(latencyMs)) {}
    // The path is taken by value because the coroutine still needs it after the sleep, when a
    // caller's string could be gone. A delay of 0 skips the sleep altogether.
    QCoro::Task<> play(QString filePath) override {
        if (const int ms = _latencyMs(); ms > 0) co_await _clock->sleep(Ms(ms));
        co_await FakeAudioPlayer::play(filePath);
    }

private:
    std::shared_ptr<FakeClock> _clock;
    std::function<int()> _latencyMs;
};

// Sums over the whole soak, shared by reference between the sessions. The count of sessions also
// picks the next session's seed, and the count of games decides when the soak stops.
struct Totals {
    int64_t games = 0, steps = 0, sessions = 0, timeUps = 0, wins = 0, soundFailures = 0;
};

// One seeded run: act() does one random thing, checkInvariants() compares the screen with what
// earlier steps left in the bookkeeping fields, and checkSettled() compares the published
// snapshot. The player callbacks capture this, so a Session must not be copied or moved once run()
// has begun.
class Session {
public:
    Session(uint32_t seed, Totals &totals) : _seed(seed), _rng(seed), _totals(totals) {}

    // Plays the session; returns the failure, or "" when every step kept the invariants.
    std::string run(int maxSteps) {
        // The choices of a session are drawn from _rng in sequence, so adding, removing or moving
        // a draw changes what a known session seed plays.
        _careful = chance(0.4);
        _h = std::make_unique<LogicHarness>();
        // Half of the sessions start sounds at once, the others after up to a few hundred ms.
        const int latency = chance(0.5) ? 0 : uniform(1, 400);
        // Replaces the harness's audio controller before start(). The players are told apart by
        // order of creation: the first fills bgm while that pointer is null, the next goes to sfx.
        // The latency is the session's upper limit; with 250, each play waits between 0 and 250
        // ms.
        _h->audio = std::make_unique<AudioController>(_h->assets.source(), _h->clock, [this, latency] {
            auto p =
                std::make_unique<StartingPlayer>(_h->clock, [this, latency] { return uniform(0, latency); });
            (_h->bgm ? _h->sfx : _h->bgm) = p.get();
            // Ownership goes out with the returned pointer; the harness's bgm and sfx are plain
            // pointers that do not keep a player alive.
            return std::unique_ptr<AudioPlayer>(std::move(p));
        });
        // Settings and dialogs stay open until a later act() closes them, so that time can pass
        // and stored settings can change in between.
        _h->navigator->autoCloseSettings = false;
        _h->dialogs->autoClose = false;
        storeRandomSettings();
        // Setting the lowest bit makes the seed odd and so never 0: a draw of 6 becomes 7.
        _h->start(NdiOutputMode::Full, _rng() | 1);
        // Step 0 only checks the freshly started screen, without an action. With maxSteps 800 a
        // full session makes 800 actions and 801 rounds of checks.
        for (_step = 0; _step <= maxSteps; ++_step) {
            if (_step > 0) {
                act();
                _h->clock->settle(); // the event loop turns once before the host's next input
            }
            ++_totals.steps;
            if (g_trace && _open) std::printf("      %s\n", stateLine().c_str());
            std::string err = checkInvariants();
            // Done only now and then because checkSettled() moves the clock until pending work is
            // over. After every step it would leave no action that overlaps a starting sound or a
            // pending write.
            if (err.empty() && _open && chance(0.3)) err = checkSettled();
            if (!err.empty()) return describe(err);
            if (!_open) break;
        }
        // Running out of steps is no failure; the game in progress is then dropped without being
        // counted.
        return {};
    }

private:
    // ---- randomness ----
    bool chance(double p) { return std::bernoulli_distribution(p)(_rng); }
    // Both ends are included: uniform(0, 3) can give 3.
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_rng); }

    // Called before the start and again while the settings are open, so a running game can find
    // its stored settings and ladder changed.
    void storeRandomSettings() {
        _h->storeSettings(AppSettings::defaults().copyWith(uniform(1, 15), chance(0.75), uniform(0, 90)));
        PrizeLadder ladder;
        // A draw of 0 stores an empty ladder. Otherwise the levels run from 1 without a gap, but
        // their amounts are independent draws, so a higher level may pay less than a lower one, or
        // nothing.
        const int levels = uniform(0, 15);
        for (int i = 1; i <= levels; ++i)
            ladder.levels.append({i, int64_t(uniform(0, 10'000'000)), chance(0.25)});
        _h->storeLadder(ladder);
    }

    // Keeps the last 40 lines for describe(). The button actions log before they call the logic,
    // and a traced line is flushed at once, so the action that brings the process down is still
    // the last one seen.
    void log(std::string what) {
        std::ostringstream line;
        line << "#" << _step << " t+" << _h->clock->elapsedMs() << "ms " << what;
        if (g_trace) std::printf("[%u] %s\n", _seed, line.str().c_str()), std::fflush(stdout);
        _history.push_back(line.str());
        if (_history.size() > 40) _history.pop_front();
    }

    // ---- what is open over the game screen ----
    qsizetype dialogsOpened() const {
        // A running total that only grows: a counter plus the lengths of two lists to which the
        // fake adds. An open dialog shows as a total above _dialogsClosed, for example 3 opened
        // against 2 closed.
        return _h->dialogs->audienceChoices + _h->dialogs->polls.size() + _h->dialogs->countdowns.size();
    }
    bool dialogOpen() const { return dialogsOpened() > _dialogsClosed; }
    bool settingsOpen() const { return _h->navigator->settingsOpened > _settingsClosed; }
    bool resultOpen() const { return _h->navigator->openResultScreens > 0; }

    // ---- actions ----
    void act() {
        GameScreenLogic &l = *_h->logic;
        // While a dialog or another screen covers the game screen the host answers it or waits:
        // the game screen's keyboard and buttons are not active then. (The host can still act
        // while a sound is starting, before a dialog or screen opens.)
        if (resultOpen()) {
            // Half of the time the clock runs on under the result screen, so that late timers get
            // the chance to disturb it.
            if (chance(0.5))
                answerResult();
            else
                advanceRandomly();
            return;
        }
        if (dialogOpen()) {
            if (chance(0.4)) {
                // 0 and 1 choose a kind of audience, 2 leaves the choice unanswered. The answer is
                // set before close(), because closing is what lets the waiting code read it.
                const int k = uniform(0, 2);
                _h->dialogs->audienceAnswer = k == 0   ? std::optional(AudienceMode::Computer)
                                              : k == 1 ? std::optional(AudienceMode::Human)
                                                       : std::nullopt;
                log("close dialog (audience answer " + std::to_string(k) + ")");
                // Must come before close(): closing one dialog can open the next at once, as a
                // choice of audience may. Taken afterwards, the total would include the new dialog
                // and it would pass for closed.
                _dialogsClosed = dialogsOpened();
                _h->dialogs->close();
            } else {
                advanceRandomly();
            }
            return;
        }
        if (settingsOpen()) {
            // 0 to 3 change what is stored, 4 to 6 close the screen, 7 to 9 let time pass.
            const int k = uniform(0, 9);
            if (k < 4) {
                log("change stored settings");
                storeRandomSettings();
            } else if (k < 7) {
                log("close settings");
                // Noted before closeSettings() for the same reason as with dialogs: a settings
                // screen opened in response must still count as open.
                _settingsClosed = _h->navigator->settingsOpened;
                _h->navigator->closeSettings();
            } else {
                advanceRandomly();
            }
            return;
        }
        // A careful host mostly plays the right answer through and seldom ends or restarts, so
        // that long games are won too; the others press anything.
        static const std::vector<double> careless = {24, 12, 12, 12, 2, 2, 3, 2, 3, 3, 3, 3, 3, 16, 2, 2};
        // The weights need not add up to 100, since discrete_distribution scales them. Ending the
        // game has 2 of 104 here above, about 2 %, but only 0.2 of 81.4 for a careful host, about
        // 0.25 %.
        static const std::vector<double> careful = {24, 12, 12, 12, .2, .2, 1, 1, 1, 2, 2, 2, 2, 8, 1, 1};
        const std::vector<double> &weights = _careful ? careful : careless;
        // The position of a weight is the case label, so both lists need one entry per case, in
        // the same order. A button is pressed whatever the state of the question, and the logic
        // has to cope with presses out of turn.
        switch (std::discrete_distribution<int>(weights.begin(), weights.end())(_rng)) {
        case 0: {
            // A careful host picks the right answer for 0 to 17 and an index outside the options
            // for 18 and 19, never a wrong option on purpose.
            const int k = uniform(0, 19);
            const int correct = l.correctIndex();
            // For a careless host 0 to 6 is the right answer, 7 to 13 any option, 14 to 16 one
            // removed by 50:50, and the rest an index out of range. With nothing removed, 15 falls
            // through to the out-of-range list. Indexing with uniform(0, 1) relies on exactly two
            // removed options, which checkInvariants() has confirmed.
            const int i = k < (_careful ? 18 : 7) ? correct
                          : k < 14                ? uniform(0, 3)
                          : k < 17 && !l.disabledOptions().isEmpty()
                              ? l.disabledOptions()[uniform(0, 1)]
                              : std::array{-1, 4, 99, -100}[size_t(uniform(0, 3))];
            log("select " + std::to_string(i));
            l.handleSelect(i);
            break;
        }
        case 1:
            log("lock"), l.handleLock();
            break;
        case 2:
            log("final"), l.handleFinal();
            break;
        case 3:
            log("next"), l.handleNext();
            break;
        case 4:
            log("end"), l.handleEnd();
            break;
        case 5:
            log("restart"), l.restart();
            break;
        case 6:
            log("mute"), l.toggleMute();
            break;
        case 7:
            log("theme"), l.themeToggled();
            break;
        case 8:
            log("settings"), l.openSettings();
            break;
        case 9:
            log("50:50"), l.use5050();
            break;
        case 10:
            log("phone"), l.usePhone();
            break;
        case 11:
            log("audience"), l.useAudience();
            break;
        case 12:
            log("switch"), l.useSwitch();
            break;
        case 13:
            advanceRandomly();
            break;
        case 14: {
            FakeAudioPlayer *p = chance(0.5) ? _h->bgm : _h->sfx;
            // The player may not have been created yet; the step then does nothing.
            if (!p) break;
            // The setting lasts until a later draw changes it for the same player, so a run of
            // sounds can fail in a row.
            p->failAll = chance(0.5);
            log(std::string(p == _h->bgm ? "bgm" : "sfx") + (p->failAll ? " fails" : " works"));
            // Adds 1 for each time a player is set to fail, not for each sound that fails.
            _totals.soundFailures += p->failAll;
            break;
        }
        case 15:
            if (_h->sfx) log("effect played to its end"), _h->sfx->finish();
            break;
        }
    }

    void advanceRandomly() {
        const int k = uniform(0, 9);
        // Half of the waits stay under a second. The longest kind covers a whole question and up
        // to 2 s more, so that time can run out: with 30 s per question it is 30000 to 32000 ms.
        // It comes up in 1 of 10 waits for a careful host and 2 of 10 for the others.
        const int ms = k < 5 ? uniform(1, 999)
                       : k < (_careful ? 9 : 8)
                           ? uniform(1000, 10'000)
                           : int(_h->logic->secondsPerQuestion()) * 1000 + uniform(0, 2000);
        log("advance " + std::to_string(ms) + "ms");
        // Read before the advance, because a countdown that has run out is no longer running
        // afterwards. Without it, a question already lost would be counted as a time-up again at
        // each wait.
        const bool counting = _h->logic->isQuestionTimerRunning() && !_h->logic->gameEnded();
        _h->advance(ms);
        _totals.timeUps += counting && _h->logic->secondsLeft() == 0 && _h->logic->wrongRevealed();
    }

    void answerResult() {
        // _lastResult was set by checkInvariants() when the screen appeared, so the checks must
        // have run between the opening and this answer.
        const bool success = _lastResult == 's';
        if (success) {
            const EndAction a = chance(0.5) ? EndAction::ReplayLast : EndAction::Exit;
            log(std::string("success screen: ") + (a == EndAction::Exit ? "exit" : "replay last"));
            // Settings opened earlier are written off with the result screen, so that the next
            // steps act on the game again. This comes before the answer, so settings opened by the
            // answer would still count.
            _settingsClosed = _h->navigator->settingsOpened;
            _h->navigator->answerEnd(a);
            // After ReplayLast nothing is counted yet; a later exit or failed screen adds the
            // game. A failed screen counts with either answer.
            if (a == EndAction::Exit) ++_totals.games;
        } else {
            const FailedAction a = chance(0.5) ? FailedAction::Retry : FailedAction::Exit;
            log(std::string("failed screen: ") + (a == FailedAction::Exit ? "exit" : "retry"));
            _settingsClosed = _h->navigator->settingsOpened;
            _h->navigator->answerFailed(a);
            ++_totals.games;
        }
    }

    // ---- checks ----
    std::string checkInvariants() {
        // Reads the tap first, so an error is reported with the step that caused it, even when
        // that step also closed the screen. Without a tap this part finds nothing.
        const QByteArray err = _tap ? _tap->takeNew() : QByteArray();
        for (const QByteArray &line : err.split('\n')) {
            // "cannot play " right after the prefix is the one runtime error let through, because
            // act() makes players fail on purpose.
            const qsizetype at = line.indexOf(kRuntimeErrorPrefix);
            if (at >= 0 && !line.mid(at + qsizetype(strlen(kRuntimeErrorPrefix))).startsWith("cannot play "))
                return "an error escaped: " + line.toStdString();
            if (line.contains("Boot error")) return "unexpected load failure: " + line.toStdString();
        }
        if (!g_qtMessages.isEmpty()) return "toolkit message: " + g_qtMessages.join(" | ").toStdString();

        FakeNavigator &nav = *_h->navigator;
        // A list longer than at the last check means a new result screen. The lengths are stored
        // right after, so a second call in the same step, from checkSettled(), does not count the
        // win twice.
        if (nav.successAmounts.size() > _succ) _lastResult = 's', ++_totals.wins;
        if (nav.failedAmounts.size() > _fail) _lastResult = 'f';
        _succ = nav.successAmounts.size();
        _fail = nav.failedAmounts.size();
        // The host's exit must leave exactly one code, 0. The checks of the game below are then
        // skipped, and _open ends the loop in run().
        if (!_h->process->exits.isEmpty()) {
            if (_h->process->exits != QList<int>{0}) return "exit codes other than one 0";
            _open = false;
            return {};
        }
        if (nav.welcomeReturns > 0) {
            if (nav.welcomeReturns > 1) return "welcome screen opened twice";
            _h->logic->close(); // the welcome screen replaces the game screen
            _open = false;
            return {};
        }

        const GameScreenLogic &l = *_h->logic;
        // Comes before game() is read, since the checks below need a loaded game.
        if (!l.hasGame()) return "no game after the first load";
        const GameRecord &g = _h->game();
        if (g.index() < 0 || g.index() >= g.questions().size()) return "index outside the questions";
        if (g.selectedIndex() && (*g.selectedIndex() < 0 || *g.selectedIndex() > 3))
            return "selection outside 0..3";
        if (g.revealState() != RevealState::Idle && !g.selectedIndex())
            return "locked or revealed without a selection";

        const QList<int> &off = l.disabledOptions();
        if (off.size() != 0 && off.size() != 2)
            return "50:50 removed " + std::to_string(off.size()) + " options";
        // The count catches a repeated option: {2, 2} has the right size but removes only one.
        for (int i : off)
            if (i < 0 || i > 3 || i == g.current().correctIndex || off.count(i) > 1)
                return "bad removed option " + std::to_string(i);
        if (nav.openResultScreens > 1) return "two result screens open";
        if (l.secondsLeft() < 0 || l.secondsLeft() > l.secondsPerQuestion())
            return "secondsLeft out of range";
        if (!l.timerEnabled() && l.secondsLeft() != 0) return "secondsLeft not 0 with the timer off";
        // Settings are not on this list, so a countdown under an open settings screen is no
        // failure.
        if (l.isQuestionTimerRunning() && (dialogOpen() || resultOpen() || l.wrongRevealed()))
            return std::string("countdown runs while ") + (dialogOpen()   ? "a lifeline dialog is open"
                                                           : resultOpen() ? "a result screen is open"
                                                                          : "wrong revealed");
        // The first half ties an ended game to the two known reasons. The second catches what it
        // lets through: a game that has not ended but carries some other reason.
        if (l.gameEnded() != (l.endReason() == "success" || l.endReason() == "failed") ||
            (!l.gameEnded() && !l.endReason().isEmpty()))
            return "gameEnded and endReason disagree";
        // The tick may stand still or rise, and _lastTick is not reset for a new game, so the rule
        // holds across the whole session.
        if (l.animTick() < _lastTick) return "animTick went down";
        _lastTick = l.animTick();
        return checkLifelines(l, g);
    }

    // Every lifeline at most once per game (a game is one draw: one value of the round counter).
    std::string checkLifelines(const GameScreenLogic &l, const GameRecord &g) {
        // The order 50:50, phone, audience, switch is shared by _flags, _uses and names; a change
        // must be made in all of them.
        const bool flags[4] = {g.lifeline5050Available, g.lifelinePhoneAvailable, g.lifelineAudienceAvailable,
                               g.lifelineSwitchAvailable};
        const int64_t round = l.data().roundNumber;
        // A new round number starts the bookkeeping afresh. Dialogs recorded so far are skipped,
        // so that uses in the last game are not charged to this one. _round starts at -1, which
        // sends the first game through here too.
        if (round != _round) {
            _round = round;
            for (bool f : flags)
                if (!f) return "a new game starts with a lifeline used";
            _uses = {0, 0, 0, 0};
            std::fill(std::begin(_flags), std::end(_flags), true);
            _countdownsSeen = _h->dialogs->countdowns.size();
            _pollsSeen = _h->dialogs->polls.size();
            _index = g.index();
            _questionKey = g.current().identityKey();
            _hadRemoved = false;
        }
        // Within a game a flag may only go from available to used.
        for (int k = 0; k < 4; ++k) {
            if (flags[k] && !_flags[k]) return "a used lifeline came back";
            _flags[k] = flags[k];
        }
        // Each recorded countdown is looked at once, by position. Its text tells the two kinds
        // apart: a start of "PHONE" is the phone, anything else the audience.
        for (; _countdownsSeen < _h->dialogs->countdowns.size(); ++_countdownsSeen)
            ++_uses[_h->dialogs->countdowns[_countdownsSeen].startsWith("PHONE") ? 1 : 2];
        // A poll is a use of the audience as well, so a countdown and a poll for the audience in
        // one game add up to 2 and fail below.
        for (; _pollsSeen < _h->dialogs->polls.size(); ++_pollsSeen) {
            const QList<int> &p = _h->dialogs->polls[_pollsSeen];
            if (p.size() != 4 || p[0] + p[1] + p[2] + p[3] != 100) return "a poll that does not sum to 100";
            ++_uses[2];
        }
        const bool removed = !l.disabledOptions().isEmpty();
        // Counts the change from none to some removed options. They stay removed over many steps,
        // and counting each sighting would report one 50:50 as several.
        if (removed && !_hadRemoved) ++_uses[0];
        _hadRemoved = removed;
        // A switch leaves no record of its own; it shows as another question at the same place in
        // the ladder. Moving on changes the index and is not counted.
        if (g.index() == _index && g.current().identityKey() != _questionKey) ++_uses[3];
        _index = g.index();
        _questionKey = g.current().identityKey();
        if (g.current().level != g.index() + 1) return "the question's level is not its place";
        static const char *names[4] = {"50:50", "phone", "audience", "switch"};
        for (int k = 0; k < 4; ++k) {
            if (_uses[k] > 1) return std::string(names[k]) + " used twice in one game";
            // Only this direction is checked: a lifeline may be marked used before its dialog has
            // been seen.
            if (_uses[k] > 0 && flags[k]) return std::string(names[k]) + " used but still available";
        }
        return {};
    }

    // Advances 200 ms without acting, and on until nothing is under way (no write pending, no
    // sound starting, no glow running; only the countdown may tick), then the snapshot on the bus
    // must decode to what the logic shows.
    std::string checkSettled() {
        // One active timer is allowed while the countdown runs and none otherwise.
        auto busy = [this] {
            return _h->clock->activeTimers() > (_h->logic->isQuestionTimerRunning() ? 1 : 0);
        };
        _h->advance(200);
        // At most 200 rounds of 50 ms, which is the 10 s named in the message below.
        for (int i = 0; i < 200 && busy(); ++i)
            _h->advance(50);
        // The time just passed may have ended the question or opened a result screen, so the
        // invariants are checked again and _lastResult is brought up to date before it is used
        // below.
        if (std::string err = checkInvariants(); !err.empty() || !_open) return err;
        const GameScreenLogic &l = *_h->logic;
        if (busy()) return "still busy 10 s after the last action";
        const std::optional<Json> payload = _h->payload();
        if (!payload) return "nothing published";
        ShowState got = ShowState::decode(*payload);
        // The time stamp cannot be predicted, so it is taken out of the comparison.
        got.ts = 0;
        ShowState want;
        want.uiScreen = l.gameEnded() ? l.endReason() : QStringLiteral("game");
        want.payout = want.uiScreen == "success"  ? l.data().currentWonAmount()
                      : want.uiScreen == "failed" ? l.data().safeHavenAmountForFailedLevel(l.level())
                                                  : 0;
        // Needs the payout worked out just above: a failed game with 0 gets the message without a
        // haven, any higher amount the other.
        want.finalMessage = want.uiScreen == "success"  ? QStringLiteral("You finished the round!")
                            : want.uiScreen != "failed" ? QString()
                            : want.payout > 0           ? QStringLiteral("Safe haven protected.")
                                                        : QStringLiteral("No safe haven reached yet.");
        want.seed = _h->seed;
        want.round = l.data().roundNumber;
        want.wrongRevealed = l.wrongRevealed();
        want.gameEnded = l.gameEnded();
        want.endReason = l.endReason();
        want.secondsPerQuestion = l.secondsPerQuestion();
        want.mode = l.data().effectiveModeName();
        want.animPhase = l.animPhase();
        want.animTick = l.animTick();
        want.level = l.level();
        want.prompt = l.prompt();
        want.options = l.options();
        want.correctIndex = l.correctIndex();
        // The logic gives a negative index for no selection, while the snapshot leaves the field
        // unset.
        if (l.selectedIndex() >= 0) want.selectedIndex = l.selectedIndex();
        want.revealState = _h->game().revealState();
        want.isCorrect = l.isCorrect();
        want.showReference = want.revealState == RevealState::Revealed;
        want.timerEnabled = l.timerEnabled();
        want.secondsLeft = l.secondsLeft();
        want.lifeline5050Available = l.lifeline5050Available();
        want.lifelinePhoneAvailable = l.lifelinePhoneAvailable();
        want.lifelineAudienceAvailable = l.lifelineAudienceAvailable();
        want.lifelineSwitchAvailable = l.lifelineSwitchAvailable();
        for (int i : l.disabledOptions())
            want.disabledOptions << i;
        want.prizeLevels = l.prizeLevelLabels();
        want.guaranteedLevels = l.data().safeHavenLevels;
        want.playableLevels = l.playableLevels();
        want.bibleRef = l.bibleRef();
        want.kjvVerseText = l.kjvVerseText();
        want.explanation = l.explanation();
        // Copying the decoded flags into want takes these two out of the comparison; the 50:50 and
        // switch flags are still compared.
        if (dialogOpen()) {
            // A lifeline in progress is published when it ends, not while its dialog is open.
            want.lifelinePhoneAvailable = got.lifelinePhoneAvailable;
            want.lifelineAudienceAvailable = got.lifelineAudienceAvailable;
        }
        if (resultOpen()) {
            if (_h->audio->bgmAsset() != QStringLiteral("audio/intro.mp3"))
                return "a result screen is open without the intro music";
            // The list is not empty here, because _lastResult is set only when one of the two has
            // grown.
            const QList<int64_t> &shown =
                _lastResult == 's' ? _h->navigator->successAmounts : _h->navigator->failedAmounts;
            if (got.payout != shown.last())
                return "the snapshot's payout is not the amount on the result screen";
        }
        std::string diff;
        // Collects the names of the differing fields instead of stopping at the first, so one
        // failure shows the whole disagreement.
        auto cmp = [&](const char *key, const auto &a, const auto &b) {
            if (!(a == b)) diff += std::string(" ") + key;
        };
        cmp("uiScreen", got.uiScreen, want.uiScreen), cmp("payout", got.payout, want.payout);
        cmp("finalMessage", got.finalMessage, want.finalMessage),
            cmp("animPhase", got.animPhase, want.animPhase);
        cmp("animTick", got.animTick, want.animTick), cmp("level", got.level, want.level);
        cmp("prompt", got.prompt, want.prompt), cmp("selectedIndex", got.selectedIndex, want.selectedIndex);
        cmp("revealState", got.revealState, want.revealState),
            cmp("secondsLeft", got.secondsLeft, want.secondsLeft);
        cmp("timerEnabled", got.timerEnabled, want.timerEnabled);
        cmp("5050", got.lifeline5050Available, want.lifeline5050Available);
        cmp("phone", got.lifelinePhoneAvailable, want.lifelinePhoneAvailable);
        cmp("audience", got.lifelineAudienceAvailable, want.lifelineAudienceAvailable);
        cmp("switch", got.lifelineSwitchAvailable, want.lifelineSwitchAvailable);
        cmp("disabledOptions", got.disabledOptions, want.disabledOptions);
        cmp("prizeLevels", got.prizeLevels, want.prizeLevels);
        cmp("playableLevels", got.playableLevels, want.playableLevels);
        // Compares the whole state, so a field without a line above still fails, though without
        // its name.
        if (!(got == want)) diff += " (other decoded fields)";
        const Json &p = *payload;
        // These are read from the JSON itself, past decode(). A missing round reads as -1 and so
        // cannot match a real one.
        cmp("round", p.value("round", int64_t(-1)), l.data().roundNumber);
        cmp("wrongRevealed", p.value("wrongRevealed", false), l.wrongRevealed());
        cmp("gameEnded", p.value("gameEnded", false), l.gameEnded());
        cmp("endReason", p.value("endReason", std::string()), l.endReason().toStdString());
        if (!diff.empty()) return "snapshot disagrees with the logic:" + diff + "\n  written: " + p.dump();
        return {};
    }

    // The lifelines print as four digits in the order 50:50, phone, audience, switch: 1011 means
    // that the phone is used.
    std::string stateLine() const {
        const GameScreenLogic &l = *_h->logic;
        std::ostringstream out;
        out << "round " << l.data().roundNumber << " level " << l.level() << " "
            << revealStateName(l.revealState()).toStdString() << " sel " << l.selectedIndex()
            << (l.wrongRevealed() ? " wrong" : "")
            << (l.gameEnded() ? " ended:" + l.endReason().toStdString() : "") << " secs " << l.secondsLeft()
            << (l.isQuestionTimerRunning() ? " counting" : "") << " lifelines " << l.lifeline5050Available()
            << l.lifelinePhoneAvailable() << l.lifelineAudienceAvailable() << l.lifelineSwitchAvailable()
            << (dialogOpen() ? " [dialog]" : "") << (settingsOpen() ? " [settings]" : "")
            << (resultOpen() ? " [result]" : "");
        return out.str();
    }

    std::string describe(const std::string &err) const {
        std::ostringstream out;
        out << "session seed " << _seed << ", step " << _step << ": " << err << "\n  state: " << stateLine()
            << "\n  last actions:\n";
        for (const std::string &line : _history)
            out << "    " << line << "\n";
        // The session's own seed is enough, because the first session of a soak runs with the base
        // seed unchanged.
        out << "  rerun: BK_SOAK_SEED=" << _seed << " BK_SOAK_GAMES=1";
        return out.str();
    }

public:
    // Not owned; set by the test before run(). Null leaves stderr unchecked.
    StderrTap *_tap = nullptr;

private:
    uint32_t _seed;
    std::mt19937 _rng;
    Totals &_totals;
    // Declared after _rng and so destroyed before it, since the players' delay callbacks draw from
    // _rng.
    std::unique_ptr<LogicHarness> _h;
    int _step = 0;
    bool _open = true;
    bool _careful = false;
    std::deque<std::string> _history;
    // The value of dialogsOpened() when a dialog was last closed, not a count of closings.
    qsizetype _dialogsClosed = 0;
    int _settingsClosed = 0;
    qsizetype _succ = 0, _fail = 0;
    // 's' or 'f' for the latest result screen, 0 before the first.
    char _lastResult = 0;
    int64_t _lastTick = 0;
    // Lifeline bookkeeping of the current game.
    int64_t _round = -1;
    std::array<int, 4> _uses{};
    bool _flags[4] = {true, true, true, true};
    qsizetype _countdownsSeen = 0, _pollsSeen = 0;
    int64_t _index = 0;
    QString _questionKey;
    bool _hadRemoved = false;
};

} // namespace

TEST(game_soak, ThousandsOfRandomHostActionsKeepTheGameConsistent) {
    const auto started = std::chrono::steady_clock::now();
    // Every step rewrites the snapshot file in place; on a busy disk each truncate-and-write can
    // take milliseconds, so the temporary folders go to shared memory when the system has it.
    const QByteArray oldTmp = qgetenv("TMPDIR");
    // Has to happen before the tap and the harnesses create their temporary files. A TMPDIR set by
    // the caller is left alone, and the variable is removed again at the end only if it was empty
    // here.
    if (oldTmp.isEmpty() && QFileInfo(QStringLiteral("/dev/shm")).isWritable()) qputenv("TMPDIR", "/dev/shm");
    const uint32_t base = uint32_t(envOr("BK_SOAK_SEED", 20240611));
    const int64_t wantedGames = envOr("BK_SOAK_GAMES", 1000);
    Totals totals;
    std::string failure;
    QtMessageHandler previous = qInstallMessageHandler(&recordQtMessage);
    {
        // The block ends the tap before the summary and the assertions, so their output reaches
        // the real stderr.
        StderrTap tap;
        while (totals.games < wantedGames && failure.empty()) {
            // Seeds follow one another: from 20240611 the third session gets 20240613. The first
            // failure ends the loop.
            Session session(base + uint32_t(totals.sessions), totals);
            session._tap = &tap;
            ++totals.sessions;
            failure = session.run(800);
        }
    }
    qInstallMessageHandler(previous);
    if (oldTmp.isEmpty()) qunsetenv("TMPDIR");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "soak: %lld complete games (%lld won, %lld time-ups) in %lld sessions, %lld steps, %lld sound "
        "failures; %.2f s\n",
        (long long)totals.games, (long long)totals.wins, (long long)totals.timeUps,
        (long long)totals.sessions, (long long)totals.steps, (long long)totals.soundFailures, seconds);
    // Comes first and stops the test, because after a failure the count of games is short anyway
    // and would only add a second message.
    ASSERT_TRUE(failure.empty()) << failure;
    EXPECT_GE(totals.games, wantedGames);
}
