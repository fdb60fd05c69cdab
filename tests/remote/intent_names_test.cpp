/*
 * Checks that remote actions and their text names map to each other in both directions. An action
 * holds either a HostIntent or a RemoteStep, and both kinds share one set of names. One test walks
 * the enum through Qt's meta-object, so a new intent is covered without being listed; another pins
 * the literal names that callers send; the last rejects near misses.
 */
#include "remote/intent_names.h"

#include <QMetaEnum>
#include <QSet>
#include <gtest/gtest.h>

using namespace bk;

TEST(IntentNames, EveryIntentHasOneNameAndEveryNameOneAction) {
    const QMetaEnum meta = QMetaEnum::fromType<HostIntent>();
    // An intent added without raising kHostIntentCount stops the test here, before the loop and
    // the total below rely on the count.
    ASSERT_EQ(meta.keyCount(), kHostIntentCount);
    QSet<QString> seen;
    for (int i = 0; i < meta.keyCount(); ++i) {
        const auto intent = HostIntent(meta.value(i));
        const QString name = nameOfIntent(intent);
        EXPECT_FALSE(name.isEmpty()) << meta.key(i);
        EXPECT_FALSE(seen.contains(name)) << name.toStdString();
        seen.insert(name);
        const auto back = actionFromName(name);
        ASSERT_TRUE(back) << name.toStdString();
        // The action must hold a HostIntent: std::get throws if the name led to a RemoteStep
        // instead.
        EXPECT_EQ(std::get<HostIntent>(*back), intent) << name.toStdString();
    }
    for (RemoteStep step : {RemoteStep::Continue, RemoteStep::StartQuiz}) {
        const auto back = actionFromName(nameOfStep(step));
        ASSERT_TRUE(back);
        EXPECT_EQ(std::get<RemoteStep>(*back), step);
        // The set already holds the intents' names, so a step that reuses one of them fails here.
        EXPECT_FALSE(seen.contains(nameOfStep(step)));
        seen.insert(nameOfStep(step));
    }
    const QStringList all = allActionNames();
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()), seen);
    // The set comparison finds missing and extra names but hides repeats. The size finds those:
    // the intents plus the two steps.
    EXPECT_EQ(all.size(), kHostIntentCount + 2);
}

TEST(IntentNames, ThePublishedNamesMapToTheirActions) {
    // Literal names, because the round trip above would still pass if a name changed in both
    // directions at once.
    const std::pair<const char *, RemoteAction> cases[] = {
        {"select-a", HostIntent::SelectA},
        {"select-d", HostIntent::SelectD},
        {"lock", HostIntent::Lock},
        {"reveal", HostIntent::Reveal},
        {"next", HostIntent::Next},
        {"end", HostIntent::End},
        {"restart", HostIntent::Restart},
        {"mute", HostIntent::Mute},
        {"fifty-fifty", HostIntent::FiftyFifty},
        {"phone", HostIntent::Phone},
        {"audience", HostIntent::Audience},
        {"switch", HostIntent::Switch},
        {"audience-computer", HostIntent::AudienceComputer},
        {"audience-human", HostIntent::AudienceHuman},
        {"timer-start", HostIntent::TimerStart},
        {"timer-stop", HostIntent::TimerStop},
        {"timer-close", HostIntent::TimerClose},
        {"poll-close", HostIntent::PollClose},
        {"retry", HostIntent::Retry},
        {"exit", HostIntent::Exit},
        {"play-last", HostIntent::PlayLast},
        {"continue", RemoteStep::Continue},
        {"start-quiz", RemoteStep::StartQuiz},
    };
    for (const auto &[name, action] : cases) {
        const auto found = actionFromName(QString::fromLatin1(name));
        ASSERT_TRUE(found) << name;
        EXPECT_EQ(*found, action) << name;
        EXPECT_EQ(nameOfAction(action), QString::fromLatin1(name));
    }
}

TEST(IntentNames, NamesMatchExactly) {
    // Lookup does not trim, fold case, accept other separators or take an enum number such as "0".
    for (const char *name : {"", "Lock", "LOCK", "lock ", " lock", "select-e", "fiftyfifty", "fifty_fifty",
                             "lock/", "select-a\n", "undo-redo", "0"})
        EXPECT_FALSE(actionFromName(QString::fromLatin1(name))) << name;
}
