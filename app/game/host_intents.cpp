// The one door through which the host changes a game: perform(intent) checks the intent against
// the round's phase and the open dialog, answers why it is refused, or starts it.

#include "game/game_screen_logic.h"

#include "core/error_hooks.h"

namespace bk {

// The order of the checks decides when several states hold at once: a question locked while a
// lifeline still runs reports Locked, and an ended game reports Ended whatever its reveal state
// is.
RoundPhase GameScreenLogic::phase() const {
    if (!game || _loading) return RoundPhase::NoGame;
    if (_gameEnded) return RoundPhase::Ended;
    if (_wrongRevealed || game->revealState() == RevealState::Revealed) return RoundPhase::Revealed;
    if (game->revealState() == RevealState::Locked) return RoundPhase::Locked;
    if (_lifelineRunning) return RoundPhase::LifelineRunning;
    return RoundPhase::Question;
}

namespace {
// The dialog or screen a dialog answer is for.
std::optional<OpenDialog> dialogOf(HostIntent intent) {
    // Intents that fall to nullopt are judged by the round's phase instead. Exit is among them but
    // never gets here from refusalFor(), which handles it first because two screens can answer it.
    switch (intent) {
    case HostIntent::AudienceComputer:
    case HostIntent::AudienceHuman:
        return OpenDialog::AudienceChoice;
    case HostIntent::TimerStart:
    case HostIntent::TimerStop:
    case HostIntent::TimerClose:
        return OpenDialog::HostCountdown;
    case HostIntent::PollClose:
        return OpenDialog::ComputerPoll;
    case HostIntent::Retry:
        return OpenDialog::Failed;
    case HostIntent::PlayLast:
        return OpenDialog::Success;
    default:
        return std::nullopt;
    }
}

bool isLifeline(HostIntent intent) {
    return intent == HostIntent::FiftyFifty || intent == HostIntent::Phone ||
           intent == HostIntent::Audience || intent == HostIntent::Switch;
}
} // namespace

// Changes nothing, so perform() can ask it ahead of acting. The checks run from the outermost
// condition inwards, and the first that fails names the reason: with a dialog open, a used
// lifeline is refused as DialogOpen, not LifelineUsed.
Refusal GameScreenLogic::refusalFor(HostIntent intent) const {
    if (!_isHostWindow()) return Refusal::NotHost;
    // A dialog answer needs its dialog open; Exit answers either result screen.
    if (intent == HostIntent::Exit)
        return _openDialogs.contains(OpenDialog::Success) || _openDialogs.contains(OpenDialog::Failed)
                   ? Refusal::None
                   : Refusal::NoDialog;
    if (const std::optional<OpenDialog> wanted = dialogOf(intent))
        return _openDialogs.contains(*wanted) ? Refusal::None : Refusal::NoDialog;
    // From here on no dialog or result screen is open, so an open one blocks mute and restart as
    // well.
    if (!_openDialogs.isEmpty()) return Refusal::DialogOpen;

    // Mute and restart work without a game too: a failed first load is left by a restart.
    if (intent == HostIntent::Mute) return _audio ? Refusal::None : Refusal::NoGame;
    if (intent == HostIntent::Restart) return _loading ? Refusal::NoGame : Refusal::None;

    const RoundPhase now = phase();
    if (now == RoundPhase::NoGame) return Refusal::NoGame;
    // Tested before Ended, so the theme can still be played once the game is over.
    if (intent == HostIntent::Theme) return Refusal::None;
    if (now == RoundPhase::Ended) return Refusal::GameEnded;

    // Options stay selectable while a lifeline runs, but not once the answer is locked. After a
    // 50:50 the two removed options are refused by their index.
    if (const std::optional<int> option = optionOf(intent)) {
        if (now != RoundPhase::Question && now != RoundPhase::LifelineRunning) return Refusal::WrongPhase;
        return _disabledOptions.contains(*option) ? Refusal::OptionRemoved : Refusal::None;
    }
    if (isLifeline(intent)) {
        // Asks the flag and not the phase, because phase() reports Locked ahead of
        // LifelineRunning: a phone call begun on a locked question must still block a second
        // lifeline.
        if (_lifelineRunning) return Refusal::Busy;
        const bool available = intent == HostIntent::FiftyFifty ? game->lifeline5050Available
                               : intent == HostIntent::Phone    ? game->lifelinePhoneAvailable
                               : intent == HostIntent::Audience ? game->lifelineAudienceAvailable
                                                                : game->lifelineSwitchAvailable;
        if (!available) return Refusal::LifelineUsed;
        // Phone and audience skip the phase check below, so this line is what stops them after a
        // wrong answer. On a locked question they stay available.
        if (_wrongRevealed) return Refusal::WrongPhase;
        // 50:50 and switch change the question itself: only while it is open.
        const bool needsOpenQuestion = intent == HostIntent::FiftyFifty || intent == HostIntent::Switch;
        if (needsOpenQuestion && now != RoundPhase::Question) return Refusal::WrongPhase;
        // The switch takes its replacement out of this pool, so an empty pool refuses it before
        // the lifeline begins.
        if (intent == HostIntent::Switch && switchPool.isEmpty()) return Refusal::NothingLeft;
        return Refusal::None;
    }
    switch (intent) {
    case HostIntent::Lock:
        if (now != RoundPhase::Question && now != RoundPhase::LifelineRunning) return Refusal::WrongPhase;
        // Tests whether an index is present, not its value, so option 0 counts as a selection.
        return game->selectedIndex() ? Refusal::None : Refusal::NothingSelected;
    case HostIntent::Reveal:
        return now == RoundPhase::Locked ? Refusal::None : Refusal::WrongPhase;
    case HostIntent::Next:
        // Only a right answer leads on; after a wrong one the phase is Revealed too, but Next
        // stays refused.
        return now == RoundPhase::Revealed && !_wrongRevealed && game->isCorrect() ? Refusal::None
                                                                                   : Refusal::WrongPhase;
    case HostIntent::End:
        return Refusal::None;
    default:
        return Refusal::WrongPhase;
    }
}

Refusal GameScreenLogic::perform(HostIntent intent) {
    // Leaving a game (a new game, or away from its result) ends its journal first: what the
    // intent starts belongs to the next game.
    const bool leaves =
        intent == HostIntent::Restart || intent == HostIntent::Retry || intent == HostIntent::Exit;
    // The refusal is checked before the journal is touched, so a refused restart leaves the
    // running game's journal open and is recorded below like other intents.
    if (leaves && refusalFor(intent) == Refusal::None && _journal.active()) {
        // Written before the intent runs, while the state still belongs to the game being left;
        // after finish() the line would have no journal to go to.
        _journalIntent(intent, Refusal::None);
        // A game that ended keeps its own reason; one left halfway is closed as "restarted".
        _journal.finish(_gameEnded ? _endReason : QStringLiteral("restarted"));
        return _performNow(intent);
    }
    // Runs first, so that the journal line holds the state the intent left. What a coroutine
    // changes after its first wait is not in that line.
    const Refusal refusal = _performNow(intent);
    _journalIntent(intent, refusal);
    return refusal;
}

// The switch relies on refusalFor() having passed: it dereferences the game's dialogs and
// countdown without testing them. None as the result means the intent was started, not that its
// sequence has finished.
Refusal GameScreenLogic::_performNow(HostIntent intent) {
    const Refusal refusal = refusalFor(intent);
    if (refusal != Refusal::None) return refusal;
    if (const std::optional<int> option = optionOf(intent)) {
        _handleSelect(*option);
        return refusal;
    }
    switch (intent) {
    case HostIntent::Lock:
        startDetached(_handleLock());
        break;
    case HostIntent::Reveal:
        startDetached(_handleFinal());
        break;
    case HostIntent::Next:
        startDetached(_handleNext());
        break;
    case HostIntent::End:
        startDetached(_goToFailed());
        break;
    case HostIntent::Restart:
        startDetached(_restartSequence());
        break;
    case HostIntent::Mute:
        startDetached(_muteSequence());
        break;
    case HostIntent::Theme:
        _themeSequence();
        break;
    case HostIntent::FiftyFifty:
        startDetached(_use5050());
        break;
    case HostIntent::Phone:
        startDetached(_usePhone());
        break;
    case HostIntent::Audience:
        startDetached(_useAudience());
        break;
    case HostIntent::Switch:
        startDetached(_useSwitch());
        break;
    case HostIntent::AudienceComputer:
        _ports.dialogs->answer(ScreenAnswer::Computer);
        break;
    case HostIntent::AudienceHuman:
        _ports.dialogs->answer(ScreenAnswer::Human);
        break;
    case HostIntent::TimerStart:
        // _showHostTimerDialog() creates the countdown before the dialog counts as open and
        // releases it afterwards, so it exists whenever refusalFor() lets this intent through.
        _hostCountdown->start();
        break;
    case HostIntent::TimerStop:
        _hostCountdown->stop();
        break;
    // One answer serves both dialogs, since refusalFor() has already matched the intent to the one
    // that is open.
    case HostIntent::TimerClose:
    case HostIntent::PollClose:
        _ports.dialogs->answer(ScreenAnswer::Close);
        break;
    case HostIntent::Retry:
        _ports.navigator->answer(ScreenAnswer::Retry);
        break;
    case HostIntent::PlayLast:
        _ports.navigator->answer(ScreenAnswer::ReplayLast);
        break;
    case HostIntent::Exit:
        _ports.navigator->answer(ScreenAnswer::Exit);
        break;
    default:
        break;
    }
    return refusal;
}

} // namespace bk
