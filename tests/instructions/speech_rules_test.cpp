// The rules around the speech service: the pause marks of a spoken step, the scale conversion of
// rate and pitch, how Qt's speech states become the four events, and a missing engine.
#include "instructions/qt_speech_service.h"
#include "instructions/speech_service.h"

#include <gtest/gtest.h>

using namespace bk;

TEST(SpokenText, MarksAPauseAfterEverySentenceAndClause) {
    const QList<std::array<QString, 3>> cases = {
        {"THE END", "One, two. Three! Four? Five.", "THE END. ... One, ... two. ... Three! ... Four? ... Five."},
        // Each mark is placed once: the ". " inside "... " added by one pass is not marked again.
        {"A", "Yes! No? Maybe.", "A. ... Yes! ... No? ... Maybe."},
        {"B", "no marks at the end.", "B. ... no marks at the end."},
        // Only a mark followed by a blank counts.
        {"C", "3.5 kg,no space!x", "C. ... 3.5 kg,no space!x"},
    };
    for (const auto &[title, text, spoken] : cases) EXPECT_EQ(spokenText(title, text), spoken) << text.toStdString();
}

TEST(SpeechScale, MapsValuesAroundTheirNormalOntoQtsScale) {
    const QList<std::array<double, 3>> cases = {
        {0.45, 0.5, -0.1}, {0.5, 0.5, 0.0}, {0.0, 0.5, -1.0}, {1.0, 0.5, 1.0},  {2.0, 0.5, 1.0},
        {0.95, 1.0, -0.05}, {1.0, 1.0, 0.0}, {0.5, 1.0, -0.5}, {2.0, 1.0, 1.0}, {-3.0, 1.0, -1.0},
    };
    for (const auto &[value, normal, qt] : cases)
        EXPECT_NEAR(toQtSpeechScale(value, normal), qt, 1e-12) << value << " around " << normal;
}

TEST(SpeechEvents, QtStatesBecomeStartCompletionCancellationAndError) {
    using S = QTextToSpeech::State;
    using E = SpeechEventTranslator::Event;
    struct Step {
        bool stopFirst;
        S state;
        E event;
    };
    const QList<std::pair<const char *, QList<Step>>> cases = {
        {"spoken to the end", {{false, S::Speaking, E::Started}, {false, S::Ready, E::Completed}}},
        {"stopped by the screen", {{false, S::Speaking, E::Started}, {true, S::Ready, E::Cancelled}}},
        {"a stop of nothing marks nothing",
         {{true, S::Ready, E::None}, {false, S::Speaking, E::Started}, {false, S::Ready, E::Completed}}},
        {"restarted after a stop", {{false, S::Speaking, E::Started}, {true, S::Ready, E::Cancelled},
                                    {false, S::Speaking, E::Started}, {false, S::Ready, E::Completed}}},
        {"an error while speaking, then recovered",
         {{false, S::Speaking, E::Started}, {false, S::Error, E::Failed}, {false, S::Ready, E::None},
          {false, S::Speaking, E::Started}}},
        {"an error before any speech", {{false, S::Error, E::Failed}}},
        {"paused, then stopped", {{false, S::Speaking, E::Started}, {false, S::Paused, E::None},
                                  {true, S::Ready, E::Cancelled}}},
    };
    for (const auto &[name, steps] : cases) {
        SpeechEventTranslator t;
        int i = 0;
        for (const Step &s : steps) {
            if (s.stopFirst) t.stopRequested();
            EXPECT_EQ(int(t.onState(s.state)), int(s.event)) << name << ", step " << i++;
        }
    }
}

TEST(QtSpeechServiceSetup, AMissingEngineFailsSetup) {
    EXPECT_THROW(QtSpeechService(QStringLiteral("no-such-engine")), SpeechError);
#if defined(Q_OS_LINUX)
    EXPECT_EQ(QtSpeechService::platformEngine(), QStringLiteral("flite"));
#endif
}
