// The rules around the speech service: the pause marks of a spoken step, the scale conversion of
// rate and pitch, how Qt's speech states become the four events, how a text is said sentence by
// sentence with a failed sentence said again, and a missing engine.
#include "instructions/qt_speech_service.h"
#include "instructions/speech_service.h"

#include <gtest/gtest.h>

#include <variant>

using namespace bk;

// Each row holds a title, a text and the whole string expected. The title gains a full stop and a
// pause before the text begins, and each comma, full stop, exclamation or question mark followed
// by a blank gains "... " behind it. The last "Five." has no blank after it, so no pause trails
// the text.
TEST(SpokenText, MarksAPauseAfterEverySentenceAndClause) {
    const QList<std::array<QString, 3>> cases = {
        {"THE END", "One, two. Three! Four? Five.",
         "THE END. ... One, ... two. ... Three! ... Four? ... Five."},
        // Each mark is placed once: the ". " inside "... " added by one pass is not marked again.
        {"A", "Yes! No? Maybe.", "A. ... Yes! ... No? ... Maybe."},
        {"B", "no marks at the end.", "B. ... no marks at the end."},
        // Only a mark followed by a blank counts.
        {"C", "3.5 kg,no space!x", "C. ... 3.5 kg,no space!x"},
    };
    for (const auto &[title, text, spoken] : cases)
        EXPECT_EQ(spokenText(title, text), spoken) << text.toStdString();
}

// Each row is a value, the value that counts as normal, and the expected place on Qt's scale from
// -1 to 1, where 0 is normal. The numbers are the distance from normal divided by normal, then
// limited: 0.45 around 0.5 is -0.05 / 0.5 = -0.1, while 2.0 around 0.5 would be 3 and is held at
// 1.
TEST(SpeechScale, MapsValuesAroundTheirNormalOntoQtsScale) {
    const QList<std::array<double, 3>> cases = {
        {0.45, 0.5, -0.1},  {0.5, 0.5, 0.0}, {0.0, 0.5, -1.0}, {1.0, 0.5, 1.0}, {2.0, 0.5, 1.0},
        {0.95, 1.0, -0.05}, {1.0, 1.0, 0.0}, {0.5, 1.0, -0.5}, {2.0, 1.0, 1.0}, {-3.0, 1.0, -1.0},
    };
    // The tolerance is needed because values such as 0.45 have no exact binary form, so the
    // quotient may miss -0.1 by a rounding error.
    for (const auto &[value, normal, qt] : cases)
        EXPECT_NEAR(toQtSpeechScale(value, normal), qt, 1e-12) << value << " around " << normal;
}

// Ready alone does not tell how an utterance ended. The rows pin what decides it: after Speaking
// it means completion, after Speaking and a stop request it means cancellation, and after an error
// that was already reported it means nothing.
TEST(SpeechEvents, QtStatesBecomeStartCompletionCancellationAndError) {
    using S = QTextToSpeech::State;
    using E = SpeechEventTranslator::Event;
    // One engine state fed to the translator and the event it must give. With stopFirst set, the
    // stop request is made just before that state arrives, as when the screen stops a running
    // speech.
    struct Step {
        bool stopFirst;
        S state;
        E event;
    };
    // Order matters within a case, since what a state means depends on the ones before it. The
    // stop of nothing is followed by a full utterance to show that the early request is forgotten;
    // if it lingered, that utterance would end as cancelled instead of completed.
    const QList<std::pair<const char *, QList<Step>>> cases = {
        {"spoken to the end", {{false, S::Speaking, E::Started}, {false, S::Ready, E::Completed}}},
        {"stopped by the screen", {{false, S::Speaking, E::Started}, {true, S::Ready, E::Cancelled}}},
        {"a stop of nothing marks nothing",
         {{true, S::Ready, E::None}, {false, S::Speaking, E::Started}, {false, S::Ready, E::Completed}}},
        {"restarted after a stop",
         {{false, S::Speaking, E::Started},
          {true, S::Ready, E::Cancelled},
          {false, S::Speaking, E::Started},
          {false, S::Ready, E::Completed}}},
        {"an error while speaking, then recovered",
         {{false, S::Speaking, E::Started},
          {false, S::Error, E::Failed},
          {false, S::Ready, E::None},
          {false, S::Speaking, E::Started}}},
        {"an error before any speech", {{false, S::Error, E::Failed}}},
        {"paused, then stopped",
         {{false, S::Speaking, E::Started}, {false, S::Paused, E::None}, {true, S::Ready, E::Cancelled}}},
    };
    for (const auto &[name, steps] : cases) {
        // A new translator for each case keeps a speech left running at the end of one, as in the
        // recovered error, from colouring the next.
        SpeechEventTranslator t;
        int i = 0;
        for (const Step &s : steps) {
            if (s.stopFirst) t.stopRequested();
            EXPECT_EQ(int(t.onState(s.state)), int(s.event)) << name << ", step " << i++;
        }
    }
}

// A pause mark behind a sentence is dropped with the split, while one behind a comma stays in the
// sentence. In "READY!." the exclamation mark is followed by the full stop that spokenText adds,
// not by a blank, so the title remains one piece. A newline counts as a blank, and pieces made
// only of marks yield no sentence, which is why "... ! ?" gives an empty list.
TEST(SpeechSentences, SplitsAtSentenceEndsButNotAtPauseMarks) {
    const QList<std::pair<QString, QStringList>> cases = {
        // A step as the screen speaks it: clause pauses stay inside their sentence.
        {spokenText("HOW TO PLAY", "You simply tell me your answer choice - A, B, C, or D. I will select it. "
                                   "Think carefully before answering."),
         {"HOW TO PLAY.", "You simply tell me your answer choice - A, ... B, ... C, ... or D.",
          "I will select it.", "Think carefully before answering."}},
        {spokenText("YOU ARE READY!", "Are you ready to play?"),
         {"YOU ARE READY!.", "Are you ready to play?"}},
        {"Really?! Yes. No", {"Really?!", "Yes.", "No"}},
        // Only a mark followed by a blank (or the end) ends a sentence; an ellipsis never does.
        {"Pay 3.5 dollars.Now! Then", {"Pay 3.5 dollars.Now!", "Then"}},
        {"Wait... and see.\nDone.", {"Wait... and see.", "Done."}},
        {"  Hello  ", {"Hello"}},
        {"Hello. ...", {"Hello."}},
        {"... Hello! ... ... World", {"Hello!", "World"}},
        {"", {}},
        {"... ! ?", {}},
    };
    for (const auto &[text, sentences] : cases)
        EXPECT_EQ(speechSentences(text), sentences) << text.toStdString();
}

// The set rate comes first, then small steps that alternate above and below it and grow: +0.004,
// -0.006, +0.013, -0.0145, +0.017, -0.0195. A step that would leave the range from -1 to 1 is left
// out, not clamped, so at 1.0 only the three lower steps remain and the list has four entries
// instead of seven.
TEST(SentenceRun, RatesStayCloseToTheSetRateAndWithinQtsScale) {
    const QList<std::pair<double, QList<double>>> cases = {
        {-0.1, {-0.1, -0.096, -0.106, -0.087, -0.1145, -0.083, -0.1195}},
        {0.0, {0.0, 0.004, -0.006, 0.013, -0.0145, 0.017, -0.0195}},
        {1.0, {1.0, 0.994, 0.9855, 0.9805}},
        {-1.0, {-1.0, -0.996, -0.987, -0.983}},
    };
    for (const auto &[rate, expected] : cases) {
        const QList<double> rates = SentenceRun::ratesAround(rate);
        // Must stop the test on a mismatch, because the loop below indexes both lists by the same
        // counter.
        ASSERT_EQ(rates.size(), expected.size()) << rate;
        for (qsizetype i = 0; i < rates.size(); ++i)
            EXPECT_NEAR(rates[i], expected[i], 1e-9) << rate << " #" << i;
    }
}

namespace {

using S = QTextToSpeech::State;
using E = SentenceRun::Event;

// Start, Stop and SetRate are the calls a script makes on the run; a bare engine state in the same
// variant stands for a report from the engine. Distinct types let play() tell them apart.
struct Start {
    const char *text;
};
struct Stop {};
struct SetRate {
    double rate;
};
// What the run is expected to do on an action: report an event, and/or say a sentence at the
// rate with this index in ratesAround(the set rate).
struct Expect {
    // An Expect written as {} therefore demands silence: no event and no sentence. This is a real
    // check, not a step left open.
    E event = E::None;
    const char *say = nullptr;
    // Index 0 is the set rate itself; higher numbers are the later attempts in the order of
    // ratesAround().
    int rate = 0;
};
using Action = std::variant<Start, Stop, SetRate, S>;

// Drives one SentenceRun through a script, so state carries over from action to action, and
// compares the reaction after every one. A null sentence in the expectation means that nothing may
// be handed to the engine.
void play(const char *name, const QList<std::pair<Action, Expect>> &script) {
    SentenceRun run;
    // Scripts without a SetRate rely on a new run starting at the normal rate, 0.0.
    QList<double> rates = SentenceRun::ratesAround(0.0);
    int i = 0;
    for (const auto &[action, expect] : script) {
        // Counts from 0, so the number in a failure message is the index of the entry in the
        // script.
        SCOPED_TRACE(testing::Message() << name << ", action " << i++);
        SentenceRun::Reaction got;
        // start() returns the first sentence directly and stop() returns nothing, so neither can
        // report an event here. Started and Cancelled have to come from a later engine state.
        if (auto *start = std::get_if<Start>(&action))
            got.say = run.start(QString::fromUtf8(start->text));
        else if (std::holds_alternative<Stop>(action))
            run.stop();
        else if (auto *set = std::get_if<SetRate>(&action)) {
            run.setRate(set->rate);
            // Has to follow every rate change, or the expected indexes would be looked up in the
            // list of the old rate.
            rates = SentenceRun::ratesAround(set->rate);
        } else
            got = run.onState(std::get<S>(action));
        EXPECT_EQ(int(got.event), int(expect.event));
        // Guards the dereferences below: past this point a sentence is present exactly when one is
        // expected. A mismatch leaves play() only, and the calling test goes on with its next
        // script.
        ASSERT_EQ(got.say.has_value(), expect.say != nullptr);
        if (got.say) {
            // Text and rate are compared together. The outer parentheses keep the comma inside the
            // braces from splitting the macro's arguments.
            EXPECT_EQ(*got.say, (SentenceRun::Say{QString::fromUtf8(expect.say), rates[expect.rate]}));
        }
    }
}

} // namespace

// Started belongs to the first Speaking and Completed to the last Ready. Each Ready in between
// hands over the next sentence and reports nothing, so the number of sentences stays hidden from
// the listener.
TEST(SentenceRun, SaysATextSentenceBySentenceAsOneUtterance) {
    play("spoken to the end", {{Start{"One. Two!"}, {E::None, "One."}},
                               {S::Speaking, {E::Started}},
                               {S::Ready, {E::None, "Two!"}},
                               {S::Speaking, {}},
                               {S::Ready, {E::Completed}}});
    // The engine fails a sentence as its synthesis ends (started, error, ready): it is said again
    // at the next rate once the engine is ready, and the screen still sees one start and one
    // completion.
    play("a failed sentence said again", {{SetRate{-0.1}, {}},
                                          {Start{"One. Two."}, {E::None, "One.", 0}},
                                          {S::Speaking, {E::Started}},
                                          {S::Error, {}},
                                          {S::Ready, {E::None, "One.", 1}},
                                          {S::Speaking, {}},
                                          {S::Error, {}},
                                          {S::Ready, {E::None, "One.", 2}},
                                          {S::Speaking, {}},
                                          {S::Ready, {E::None, "Two.", 0}},
                                          {S::Speaking, {}},
                                          {S::Ready, {E::Completed}}});
    QList<std::pair<Action, Expect>> everyRate = {{Start{"One. Two."}, {E::None, "One.", 0}},
                                                  {S::Speaking, {E::Started}}};
    // Around 0.0 there are seven rates. The first attempt above used index 0, so six repeats with
    // indexes 1 to 6 use up the list.
    for (int rate = 1; rate < 7; ++rate)
        everyRate << std::pair<Action, Expect>{S::Error, {}}
                  << std::pair<Action, Expect>{S::Ready, {E::None, "One.", rate}}
                  << std::pair<Action, Expect>{S::Speaking, {}};
    // The seventh error finds no rate left and is reported at once, without waiting for Ready. The
    // Ready that follows must stay silent: "Two." is not said after its text has failed.
    everyRate << std::pair<Action, Expect>{S::Error, {E::Failed}} << std::pair<Action, Expect>{S::Ready, {}};
    play("failing at every rate", everyRate);
    // No audio device: the engine fails without starting, and another rate would not help.
    play("failing before the start", {{Start{"One. Two."}, {E::None, "One."}},
                                      {S::Error, {E::Failed}},
                                      {S::Ready, {}},
                                      {Start{"Three."}, {E::None, "Three."}},
                                      {S::Error, {E::Failed}}});
}

// stop() itself reports nothing; the cancellation comes with the Ready that ends the old
// utterance. A new text may be started before that, so the run must keep the old utterance's
// states apart from the new one's. Where the failed sentence had already ended in an error, the
// late Ready is swallowed without an event.
TEST(SentenceRun, AStopEndsTheRunAndItsLastUtteranceIsNotTakenForTheNext) {
    play("stopped while a sentence is heard", {{Start{"One. Two."}, {E::None, "One."}},
                                               {S::Speaking, {E::Started}},
                                               {Stop{}, {}},
                                               {S::Ready, {E::Cancelled}}});
    // The screen stops and speaks the next step at once: the old sentence's end arrives after
    // the new text was handed over.
    play("stopped, then the next text", {{Start{"One. Two."}, {E::None, "One."}},
                                         {S::Speaking, {E::Started}},
                                         {Stop{}, {}},
                                         {Start{"Three. Four."}, {E::None, "Three."}},
                                         {S::Ready, {E::Cancelled}},
                                         {S::Speaking, {E::Started}},
                                         {S::Ready, {E::None, "Four."}},
                                         {S::Speaking, {}},
                                         {S::Ready, {E::Completed}}});
    // Stopped between two sentences: the next one was already on its way to the engine, which
    // will start it and then stop it. That start and end belong to the stopped run.
    play("stopped between sentences", {{Start{"One. Two."}, {E::None, "One."}},
                                       {S::Speaking, {E::Started}},
                                       {S::Ready, {E::None, "Two."}},
                                       {Stop{}, {}},
                                       {Start{"Three. Four."}, {E::None, "Three."}},
                                       {S::Speaking, {}},
                                       {S::Ready, {E::Cancelled}},
                                       {S::Speaking, {E::Started}},
                                       {S::Ready, {E::None, "Four."}},
                                       {S::Speaking, {}},
                                       {S::Ready, {E::Completed}}});
    // The repeat was handed over but had not begun when the stop came. Its Speaking gives no
    // second Started, and its Ready ends the run as cancelled.
    play("stopped while a failed sentence is said again", {{Start{"One."}, {E::None, "One."}},
                                                           {S::Speaking, {E::Started}},
                                                           {S::Error, {}},
                                                           {S::Ready, {E::None, "One.", 1}},
                                                           {Stop{}, {}},
                                                           {S::Speaking, {}},
                                                           {S::Ready, {E::Cancelled}}});
    // Stopped after the failure, before the engine was ready: the next text is not mistaken
    // for the sentence to say again.
    play("stopped before a failed sentence is said again", {{Start{"One."}, {E::None, "One."}},
                                                            {S::Speaking, {E::Started}},
                                                            {S::Error, {}},
                                                            {Stop{}, {}},
                                                            {Start{"Two."}, {E::None, "Two."}},
                                                            {S::Ready, {}},
                                                            {S::Speaking, {E::Started}},
                                                            {S::Ready, {E::Completed}}});
    // The stop must leave no trace, or the Ready at the end of "One." would be reported as a
    // cancellation.
    play("a stop with nothing running", {{Stop{}, {}},
                                         {Start{"One."}, {E::None, "One."}},
                                         {S::Speaking, {E::Started}},
                                         {S::Ready, {E::Completed}}});
}

// The memory belongs to the sentence, not to the run or the text: "One." resumes at index 2 while
// "Two." still begins at 0. A further failure moves the remembered index on to 3. Setting the rate
// clears the memory even when the value is the same, as the last two actions show.
TEST(SentenceRun, ASentenceIsSaidFirstAtTheRateThatLastWorkedForIt) {
    play("remembered until the rate changes", {{SetRate{-0.1}, {}},
                                               {Start{"One. Two."}, {E::None, "One.", 0}},
                                               {S::Speaking, {E::Started}},
                                               {S::Error, {}},
                                               {S::Ready, {E::None, "One.", 1}},
                                               {S::Speaking, {}},
                                               {S::Error, {}},
                                               {S::Ready, {E::None, "One.", 2}},
                                               {S::Speaking, {}},
                                               {S::Ready, {E::None, "Two.", 0}},
                                               {S::Speaking, {}},
                                               {S::Ready, {E::Completed}},
                                               // Said again: at the rate that worked; failing
                                               // there, it goes on down the list.
                                               {Start{"Two. One."}, {E::None, "Two.", 0}},
                                               {S::Speaking, {E::Started}},
                                               {S::Ready, {E::None, "One.", 2}},
                                               {S::Speaking, {}},
                                               {S::Error, {}},
                                               {S::Ready, {E::None, "One.", 3}},
                                               {S::Speaking, {}},
                                               {S::Ready, {E::Completed}},
                                               {Start{"One."}, {E::None, "One.", 3}},
                                               {S::Speaking, {E::Started}},
                                               {S::Ready, {E::Completed}},
                                               {SetRate{-0.1}, {}},
                                               {Start{"One."}, {E::None, "One.", 0}}});
}

TEST(SentenceRun, ATextWithNothingToSpeakIsRefused) {
    SentenceRun run;
    // A lone pause mark splits into no sentences. Without the exception the run would wait for an
    // engine state that no utterance would bring.
    EXPECT_THROW(run.start(QStringLiteral(" ... ")), SpeechError);
    // The refusal must not leave the run marked as busy.
    EXPECT_FALSE(run.running());
}

TEST(QtSpeechServiceSetup, AMissingEngineFailsSetup) {
    // The failure has to surface in the constructor, as an exception the caller can catch, so no
    // half-working service comes into being.
    EXPECT_THROW(QtSpeechService(QStringLiteral("no-such-engine")), SpeechError);
#if defined(Q_OS_LINUX)
    EXPECT_EQ(QtSpeechService::platformEngine(), QStringLiteral("flite"));
#endif
}
