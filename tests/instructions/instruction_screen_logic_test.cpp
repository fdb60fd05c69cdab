// The instruction screen's logic on a fake speech service, fake players and the fake clock:
// voice choice, silent operation when speech cannot be set up, the buttons around speech and the
// watchdog, the music's volumes, the steps and the summary, the intro flash, and leaving.
#include "audio/audio_controller.h"
#include "fake_clock.h"
#include "fake_speech.h"
#include "game_fakes.h"
#include "instructions/instruction_screen_logic.h"

#include <gtest/gtest.h>

#include <functional>

using namespace bk;
using namespace bk::testing;
using namespace std::chrono_literals;

namespace {

// Exercises InstructionScreenLogic through a Rig that joins it and a real AudioController to
// fakes, so a test moves time itself and decides when speech starts, ends or fails. A SpeechSetup
// value picks how the making of the speech service goes: it works, gives nothing, or throws at a
// chosen point. A typical test opens the screen, advances one second to the first step, reports
// speech events and then reads the buttons, the watchdog and the music's volume. What the logic
// asks of the outside comes back as recorded commands, signals and exit codes.
enum class SpeechSetup { Works, NoService, FactoryThrows, VoicesFail, LanguageFails, RateFails };

// One screen logic on fakes: the first player the controller makes is the background player.
struct Rig {
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    // Both pointers stand before the controller because its player factory writes them. Declared
    // after it, their own initialisers would set them back to null if the factory had run during
    // the controller's construction.
    FakeAudioPlayer *bgm = nullptr;
    FakeAudioPlayer *sfx = nullptr;
    AudioController audio{std::make_shared<FolderAssetSource>(QStringLiteral("data")), clock,
                          [this]() -> std::unique_ptr<AudioPlayer> {
                              // The raw pointer kept here only observes; the controller owns the
                              // player through the returned unique_ptr.
                              auto p = std::make_unique<FakeAudioPlayer>();
                              (bgm ? sfx : bgm) = p.get();
                              return p;
                          }};
    std::shared_ptr<FakeProcess> process = std::make_shared<FakeProcess>();
    FakeSpeech *speech = nullptr;
    std::unique_ptr<InstructionScreenLogic> logic;
    QList<bool> speakingSeen; // every value of `speaking` the view could have drawn
    int bursts = 0, quizRequests = 0;

    explicit Rig(SpeechSetup setup = SpeechSetup::Works, QList<VoiceInfo> voices = {}) {
        InstructionScreenLogic::Ports ports;
        ports.clock = clock;
        // A plain pointer, so the controller has to outlive the logic; the destructor sees to that
        // by resetting the logic first.
        ports.audio = &audio;
        ports.process = process;
        // The voices are captured by value, as the constructor's parameter would be gone if the
        // factory were called later.
        ports.makeSpeech = [this, setup, voices]() -> std::unique_ptr<SpeechService> {
            if (setup == SpeechSetup::NoService) return nullptr;
            if (setup == SpeechSetup::FactoryThrows) throw SpeechError("no engine");
            auto s = std::make_unique<FakeSpeech>();
            s->available = voices;
            // Set before the service is handed over, so even the first command can fail.
            // FakeSpeech matches by prefix: "voices" hits the query for the list but not
            // "voice:...", and an empty string lets each command succeed.
            s->failOn = setup == SpeechSetup::VoicesFail      ? "voices"
                        : setup == SpeechSetup::LanguageFails ? "language"
                        : setup == SpeechSetup::RateFails     ? "rate"
                                                              : "";
            speech = s.get();
            // The logic owns the service and may drop it, for instance after a failed setup.
            // Clearing the pointer then lets speakCount() give 0 instead of reading a destroyed
            // object.
            QObject::connect(s.get(), &QObject::destroyed, [this] { speech = nullptr; });
            return s;
        };
        logic = std::make_unique<InstructionScreenLogic>(std::move(ports));
        // Stores a value only when it differs from the last one, so false, false, true is kept as
        // false, true. A short flicker of `speaking` stays in the list even if the final state
        // hides it.
        QObject::connect(logic.get(), &InstructionScreenLogic::stateChanged, [this] {
            if (speakingSeen.isEmpty() || speakingSeen.last() != logic->speaking())
                speakingSeen << logic->speaking();
        });
        QObject::connect(logic.get(), &InstructionScreenLogic::burstRequested, [this] { ++bursts; });
        QObject::connect(logic.get(), &InstructionScreenLogic::quizRequested, [this] { ++quizRequests; });
    }

    // The screen goes away with its timers pending, as when the host leaves it; time runs on so
    // that every waiting step resumes, finds the screen gone and ends.
    ~Rig() {
        logic.reset();
        for (int i = 0; i < 10; ++i) {
            // No event loop runs in these tests, so queued work is delivered by hand. Doing so
            // before each jump in time lets a step that has just resumed set its next timer for
            // the following round.
            QCoreApplication::sendPostedEvents();
            clock->advance(60s);
        }
    }
    // The player factory and the connections capture `this`; a copy would go on writing into the
    // first object.
    Rig(const Rig &) = delete;
    Rig &operator=(const Rig &) = delete;

    // Opens the screen and waits until the first step has appeared (1 s after the music).
    void openToFirstStep() {
        logic->open();
        clock->advance(1000ms);
    }
    // -1 is no real volume, so a missing player fails a comparison instead of crashing the test.
    double music() const { return bgm ? bgm->volume : -1; }
    int speakCount() const { return speech ? int(speech->spoken.size()) : 0; }
};

// Compared as a whole, so the " ... " breaks between the parts and the exact letter case count
// too.
const QString kStep1Spoken = QStringLiteral(
    "WELCOME TO BIBLE KELVORA. ... Hello! ... Dear contestant! ... You are about to embark on an exciting "
    "journey "
    "through God's Word. ... Click the Next button below as i put you through the necessary instructions.");

} // namespace

TEST(InstructionSpeechSetup, PicksTheVoiceByLocaleAndNameOrSetsEnUs) {
    struct Case {
        const char *name;
        QList<VoiceInfo> voices;
        QString expectedChoice;
    };
    // The order of choice is a Nigerian locale or a name with "nigeria" or "african", then the
    // first British, Ghanaian or South African locale, then plain en-US without a voice. With rms
    // (en_GB) listed before ada (en_NG), ada still wins. Locales appear with an underscore and
    // with a hyphen, and both spellings must match.
    const QList<Case> cases = {
        {"no voices at all", {}, "language:en-US"},
        {"no matching voice", {{"kal", "en_US"}, {"slt", "en_US"}}, "language:en-US"},
        {"a British voice", {{"kal", "en_US"}, {"rms", "en_GB"}}, "voice:rms|en_GB"},
        {"Nigerian locale beats an earlier British one",
         {{"rms", "en_GB"}, {"ada", "en_NG"}},
         "voice:ada|en_NG"},
        {"'nigeria' or 'african' in the name",
         {{"za1", "en_ZA"}, {"West African Female", ""}},
         "voice:West African Female|"},
        {"Ghana and South Africa count like Britain, first wins",
         {{"x", "en-US"}, {"kofi", "en-GH"}, {"z", "en-ZA"}},
         "voice:kofi|en-GH"},
        {"a name is not searched for the second group", {{"gb voice", "en_US"}}, "language:en-US"},
    };
    for (const Case &c : cases) {
        // The screen is never opened here: the voice is already chosen when the logic is
        // constructed.
        Rig r(SpeechSetup::Works, c.voices);
        ASSERT_TRUE(r.logic->speechReady()) << c.name;
        // The whole log is compared, so the order counts as well: list the voices, choose one or
        // set the language, then rate, pitch and volume, with no other command.
        EXPECT_EQ(r.speech->log,
                  QStringList({"voices", c.expectedChoice, "rate:-0.1", "pitch:-0.05", "volume:1"}))
            << c.name;
    }
}

TEST(InstructionSpeechSetup, WithNoVoicesTheStepsAreStillSpoken) {
    Rig r;
    r.openToFirstStep();
    ASSERT_EQ(r.speech->spoken, QStringList({kStep1Spoken}));
    r.speech->reportStart();
    r.speech->reportCompletion();
    r.clock->advance(500ms);
    r.logic->nextStep();
    // An assertion that ends the test, since the next check reads the second spoken text.
    ASSERT_EQ(r.speakCount(), 2);
    EXPECT_TRUE(
        r.speech->spoken[1].startsWith(QStringLiteral("THE QUIZ FORMAT. ... You will answer 15 Bible")));
}

TEST(InstructionSpeechSetup, WhenSetupFailsTheScreenIsSilentAndButtonsFollowEachStepBy500ms) {
    // LanguageFails takes effect because this rig offers no voices, which sends the logic down the
    // path that sets the language.
    for (SpeechSetup setup : {SpeechSetup::NoService, SpeechSetup::FactoryThrows, SpeechSetup::VoicesFail,
                              SpeechSetup::LanguageFails, SpeechSetup::RateFails}) {
        SCOPED_TRACE(int(setup));
        Rig r(setup);
        EXPECT_FALSE(r.logic->speechReady());
        r.openToFirstStep();
        // Each round begins the moment a step appears: hidden at once, still hidden at 499 ms,
        // visible at 500 ms. nextStep() then has to hide the buttons again for the following
        // round.
        for (int step = 0; step < 3; ++step) {
            EXPECT_FALSE(r.logic->buttonsVisible()) << "step " << step + 1;
            r.clock->advance(499ms);
            EXPECT_FALSE(r.logic->buttonsVisible()) << "step " << step + 1;
            r.clock->advance(1ms);
            EXPECT_TRUE(r.logic->buttonsVisible()) << "step " << step + 1;
            r.logic->nextStep();
        }
        r.logic->speakCurrentInstruction(); // REPEAT INSTRUCTION
        EXPECT_EQ(r.speakCount(), 0);
        // Looks at the whole run and not just the end, so even a moment of `speaking` on a silent
        // screen fails.
        EXPECT_FALSE(r.speakingSeen.contains(true)) << "\"Speaking...\" appeared";
        EXPECT_EQ(r.music(), 0.1);
    }
}

TEST(InstructionSpeech, ButtonsAreHiddenWhileSpeakingAndReturnWhenSpeechEnds) {
    const QList<std::pair<const char *, std::function<void(FakeSpeech &)>>> ends = {
        {"completed", [](FakeSpeech &s) { s.reportCompletion(); }},
        {"cancelled", [](FakeSpeech &s) { s.reportCancel(); }},
        {"error", [](FakeSpeech &s) { s.reportError(); }},
    };
    for (const auto &[name, end] : ends) {
        SCOPED_TRACE(name);
        Rig r;
        r.openToFirstStep();
        // Already true before the service reports a start, because the request to speak sets it.
        EXPECT_TRUE(r.logic->speaking());
        r.speech->reportStart();
        r.clock->advance(5000ms);
        EXPECT_TRUE(r.logic->stepShown());
        EXPECT_FALSE(r.logic->buttonsVisible()) << "buttons shown while speaking";
        // The music drops once the start is reported and returns to 0.1 when speech ends,
        // whichever way it ends.
        EXPECT_EQ(r.music(), 0.02);
        end(*r.speech);
        EXPECT_FALSE(r.logic->speaking());
        EXPECT_TRUE(r.logic->buttonsVisible());
        EXPECT_EQ(r.music(), 0.1);
        EXPECT_FALSE(r.logic->watchdogActive());
    }
}

TEST(InstructionSpeech, WithoutAStartTheWatchdogBringsTheButtonsBackAfter20s) {
    Rig r;
    r.openToFirstStep();
    ASSERT_EQ(r.speakCount(), 1);
    // The step was spoken at the very moment openToFirstStep() stopped the clock, so the 20 s
    // count from here: 19,999 ms is just short of it and one more is the limit.
    r.clock->advance(19'999ms);
    EXPECT_TRUE(r.logic->speaking());
    EXPECT_FALSE(r.logic->buttonsVisible());
    r.clock->advance(1ms);
    EXPECT_FALSE(r.logic->speaking());
    EXPECT_TRUE(r.logic->buttonsVisible());
    EXPECT_EQ(r.music(), 0.1);

    // A reported start cancels it: a long utterance is not cut short on screen.
    r.logic->speakCurrentInstruction();
    r.speech->reportStart();
    // Three times the watchdog's 20 s, so a watchdog left running would have ended the speech by
    // now.
    r.clock->advance(60'000ms);
    EXPECT_TRUE(r.logic->speaking());
    EXPECT_EQ(r.music(), 0.02);
}

TEST(InstructionSpeech, FailuresToSpeakOrStopLeaveTheScreenUsable) {
    Rig r;
    r.openToFirstStep();
    r.speech->reportStart();
    r.speech->failOn = "stop";
    r.speech->reportCompletion();
    r.clock->advance(500ms);
    r.logic->nextStep(); // the stop before speaking throws: ignored
    // The second text was spoken even though the stop before it threw.
    EXPECT_EQ(r.speakCount(), 2);
    // failOn holds a single command, so stopping works again from here and speaking fails.
    r.speech->failOn = "speak";
    r.speech->reportCancel();
    r.clock->advance(500ms);
    r.logic->speakCurrentInstruction();
    // A failed request counts as speech that has already ended: no watchdog is left waiting and
    // the buttons are there without any time passing.
    EXPECT_FALSE(r.logic->speaking());
    EXPECT_FALSE(r.logic->watchdogActive());
    EXPECT_TRUE(r.logic->buttonsVisible());
    EXPECT_EQ(r.music(), 0.1);
}

TEST(InstructionMusic, PlaysAtOneTenthDropsUnderSpeechAndIsFullAtTheQuiz) {
    Rig r;
    r.logic->open();
    // Ends the test when no player was made, as the next line reads through the pointer.
    ASSERT_NE(r.bgm, nullptr);
    EXPECT_EQ(r.bgm->current, "intro.mp3");
    EXPECT_EQ(r.music(), 0.1);
    r.clock->advance(1000ms);
    r.speech->reportStart();
    EXPECT_EQ(r.music(), 0.02);
    r.speech->reportCompletion();
    EXPECT_EQ(r.music(), 0.1);

    r.logic->skipToEnd();
    EXPECT_EQ(r.sfx->current, "correct.mp3");
    EXPECT_EQ(r.bursts, 2) << "the intro burst and the summary's";
    // Clears the commands from setup and the first step, so the log below holds just what
    // startQuiz() sends.
    r.speech->log.clear();
    r.logic->startQuiz();
    // The repeated call must do nothing, as a double click would cause it: one stop and one
    // request in all.
    r.logic->startQuiz();
    EXPECT_EQ(r.speech->log, QStringList({"stop"}));
    EXPECT_EQ(r.audio.bgmVolume(), 1.0);
    EXPECT_EQ(r.quizRequests, 1);
}

TEST(InstructionSteps, NavigationProgressAndSummary) {
    // Without speech the buttons depend on the 500 ms wait alone, so the test need not report any
    // speech events.
    Rig r(SpeechSetup::NoService);
    r.openToFirstStep();
    r.clock->advance(500ms);
    EXPECT_FALSE(r.logic->previousVisible());
    // Going back from the first step has no effect; position() counts from 0 while stepNumber()
    // counts from 1.
    r.logic->previousStep();
    EXPECT_EQ(r.logic->position(), 0);

    // Step / 12 as a percentage, rounded and not cut off: 2 / 12 = 16.67 gives 17, 11 / 12 = 91.67
    // gives 92, and 1 / 12 = 8.33 gives 8.
    const QList<std::pair<int, QString>> progress = {{1, "8% complete"},
                                                     {2, "17% complete"},
                                                     {6, "50% complete"},
                                                     {11, "92% complete"},
                                                     {12, "100% complete"}};
    for (int step = 1; step <= 12; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(r.logic->stepNumber(), step);
        EXPECT_EQ(r.logic->title(), instructionSteps()[step - 1].title);
        EXPECT_EQ(r.logic->previousVisible(), step > 1);
        for (const auto &[at, text] : progress) {
            if (at == step) {
                EXPECT_EQ(r.logic->progressText(), text);
            }
        }
        // Stays on step 12 so that its title and the way back to 11 can be checked before the
        // summary.
        if (step < 12) r.logic->nextStep();
        r.clock->advance(500ms);
    }
    EXPECT_EQ(r.logic->title(), "YOU ARE READY!");
    r.logic->previousStep();
    EXPECT_EQ(r.logic->stepNumber(), 11);
    r.clock->advance(500ms);
    r.logic->nextStep();
    r.clock->advance(500ms);
    // The third way on from step 12 is the summary, which is no numbered step and has no step
    // buttons.
    r.logic->nextStep();
    EXPECT_TRUE(r.logic->isSummary());
    EXPECT_FALSE(r.logic->buttonsVisible());
    EXPECT_EQ(r.sfx->current, "correct.mp3");
    r.clock->advance(500ms);
    EXPECT_FALSE(r.logic->stepShown()) << "a step's late timer showed buttons on the summary";
}

TEST(InstructionIntro, FlashesFiveTimesThenRestsAtOneTenth) {
    Rig r(SpeechSetup::NoService);
    QList<std::pair<int64_t, double>> flashes;
    QObject::connect(r.logic.get(), &InstructionScreenLogic::stateChanged, [&] {
        // Keeps a value only when it changes, with its time; other state changes would otherwise
        // fill the list with repeats.
        if (flashes.isEmpty() || flashes.last().second != r.logic->flashOpacity())
            flashes << std::pair{r.clock->elapsedMs(), r.logic->flashOpacity()};
    });
    int64_t burstAt = -1;
    QObject::connect(r.logic.get(), &InstructionScreenLogic::burstRequested,
                     [&] { burstAt = r.clock->elapsedMs(); });
    r.logic->open();
    r.clock->advance(5000ms);
    flashes.removeIf([](const auto &f) { return f.first == 0; }); // state before the effects
    // Each flash is 200 ms at 0.3 and 200 ms at 0. Five of them from 500 ms on take 5 * 400 = 2000
    // ms, so the resting value 0.1 comes at 2500 ms.
    const QList<std::pair<int64_t, double>> expected = {{500, 0.3},  {700, 0.0},  {900, 0.3},  {1100, 0.0},
                                                        {1300, 0.3}, {1500, 0.0}, {1700, 0.3}, {1900, 0.0},
                                                        {2100, 0.3}, {2300, 0.0}, {2500, 0.1}};
    EXPECT_EQ(flashes, expected);
    // The burst goes off together with the first flash.
    EXPECT_EQ(burstAt, 500);
}

TEST(InstructionLeaving, ExitEndsTheProcessAndClosingStopsSpeech) {
    Rig r;
    r.openToFirstStep();
    r.logic->exitApp();
    EXPECT_EQ(r.process->exits, QList<int>({0}));

    Rig closing;
    closing.openToFirstStep();
    // The watchdog must be pending at this point, or the zero timers at the end would prove
    // nothing about closing.
    ASSERT_TRUE(closing.logic->watchdogActive());
    // A shared copy of the command list: the service is destroyed with the logic, and its last
    // command is read after that.
    const std::shared_ptr<QStringList> journal = closing.speech->journal;
    journal->clear();
    bool serviceGone = false;
    QObject::connect(closing.speech, &QObject::destroyed, [&] { serviceGone = true; });
    closing.logic.reset();
    // One stop and nothing else, sent before the service is destroyed.
    EXPECT_EQ(*journal, QStringList({"stop"}));
    EXPECT_TRUE(serviceGone);
    closing.clock->advance(30'000ms); // nothing left to fire into a closed screen
    EXPECT_EQ(closing.clock->activeTimers(), 0);
}

TEST(InstructionLayout, BottomTaskbarGapKeepsTheLargerInsetPlus90) {
    EXPECT_EQ(InstructionScreenLogic::taskbarGapFor(0, 0), 90);
    // The larger of 34 and 12, plus 90, is 124; below, the second inset is the larger one and 48 +
    // 90 = 138.
    EXPECT_EQ(InstructionScreenLogic::taskbarGapFor(34, 12), 124);
    EXPECT_EQ(InstructionScreenLogic::taskbarGapFor(0, 48), 138);
}
