// An output window's feed on the fake clock and a temporary sync folder: which seed it follows,
// when it reads, what it shows, and that no file a host (or anything else) leaves in the folder
// stops it.

#include "fake_clock.h"
#include "outputs/synced_output_feed.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace bk;

namespace {

class FeedTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString documents = tmp.filePath(QStringLiteral("Documents"));
    SyncBus host{documents};
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();

    // Polling only: file events would arrive in real time, outside the fake clock.
    std::unique_ptr<SyncedOutputFeed> openFeed(qint64 seed, bool watch = false) {
        auto feed = std::make_unique<SyncedOutputFeed>(documents, clock);
        feed->setConfiguredSeed(seed);
        feed->setWatchFiles(watch);
        feed->open();
        return feed;
    }
    void publish(int64_t seed, const Json &payload) { host.write(seed, payload, clock->nowMs()); }
    void put(const QString &path, const QByteArray &bytes) const {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    static Json prompt(const std::string &text) { return Json::object({{"prompt", text}}); }
    void advanceTo(int64_t elapsedMs) { clock->advance(Ms(elapsedMs - clock->elapsedMs())); }
};

} // namespace

TEST_F(FeedTest, WithoutSeedOrIndexItWaitsUntilAHostPublishesThenFollowsIt) {
    auto feed = openFeed(0);
    EXPECT_TRUE(feed->waiting());
    EXPECT_EQ(feed->waitingText(), "Waiting for host...");
    EXPECT_EQ(feed->seed(), -1);

    advanceTo(500);
    publish(5, prompt("first"));
    // The index was last read at the first poll (0 ms); it is read again after more than 600 ms.
    advanceTo(719);
    EXPECT_TRUE(feed->waiting());
    advanceTo(720);
    EXPECT_FALSE(feed->waiting());
    EXPECT_EQ(feed->seed(), 5);
    EXPECT_EQ(feed->prompt(), "first");
}

TEST_F(FeedTest, AGivenSeedGivesWayToANewerSeedNamedByTheIndex) {
    publish(42, prompt("old host"));
    put(host.seedIndexFile(), "77"); // a host started later, nothing published yet
    auto feed = openFeed(42);
    // At the first poll the view moves to 77 and waits for its snapshot.
    EXPECT_EQ(feed->seed(), 77);
    EXPECT_TRUE(feed->waiting());
    EXPECT_EQ(feed->waitingText(), "Waiting for host (seed 77)...");

    advanceTo(100);
    publish(77, prompt("new host"));
    advanceTo(119);
    EXPECT_TRUE(feed->waiting());
    advanceTo(120);
    EXPECT_EQ(feed->prompt(), "new host");
}

TEST_F(FeedTest, ReadsEvery120MsAndTheIndexAtMostEvery600Ms) {
    publish(5, prompt("one"));
    auto feed = openFeed(5);
    EXPECT_EQ(feed->prompt(), "one");

    advanceTo(130);
    publish(5, prompt("two"));
    advanceTo(239);
    EXPECT_EQ(feed->prompt(), "one");
    advanceTo(240);
    EXPECT_EQ(feed->prompt(), "two");

    // Another host takes the index over at 250 ms; the index is next read at 720 ms (the poll
    // at 600 ms is exactly 600 ms after the last read, not more).
    advanceTo(250);
    publish(9, prompt("nine"));
    advanceTo(719);
    EXPECT_EQ(feed->seed(), 5);
    EXPECT_EQ(feed->prompt(), "two");
    advanceTo(720);
    EXPECT_EQ(feed->seed(), 9);
    EXPECT_EQ(feed->prompt(), "nine");
}

TEST_F(FeedTest, OnlyAPayloadThatDiffersRedraws) {
    publish(5, prompt("same"));
    auto feed = openFeed(5);
    QSignalSpy redraws(feed.get(), &SyncedOutputFeed::questionChanged);
    for (int i = 1; i <= 5; ++i) {
        publish(5, prompt("same")); // a new envelope time, the same payload
        clock->advance(Ms(120));
    }
    EXPECT_EQ(redraws.count(), 0);
    publish(5, prompt("changed"));
    clock->advance(Ms(120));
    EXPECT_EQ(redraws.count(), 1);
}

TEST_F(FeedTest, DecodesWhatTheViewsShow) {
    auto feed = openFeed(5);
    const auto show = [&](const char *payload) {
        publish(5, Json::parse(payload));
        clock->advance(Ms(120));
    };
    // The result screens, in any case.
    for (const char *screen : {"success", "Success", "SUCCESS"}) {
        show((std::string(R"({"uiScreen":")") + screen + R"(","payout":1000})").c_str());
        EXPECT_TRUE(feed->showsEndCard() && feed->success()) << screen;
    }
    show(R"({"uiScreen":"FaILeD"})");
    EXPECT_TRUE(feed->showsEndCard());
    EXPECT_FALSE(feed->success());
    show(R"({"uiScreen":"settings"})");
    EXPECT_FALSE(feed->showsEndCard());

    // Always four options: the first four of a longer list, empty texts for missing ones.
    show(R"({"options":["a","b","c","d","e"]})");
    EXPECT_EQ(feed->options(), QStringList({"a", "b", "c", "d"}));
    show(R"({"options":["a","b"]})");
    EXPECT_EQ(feed->options(), QStringList({"a", "b", "", ""}));
    show(R"({"options":"abcd"})");
    EXPECT_EQ(feed->options(), QStringList(4, QString()));

    // The contestant's ladder: fifteen "0" without prize levels.
    EXPECT_EQ(feed->ladderLabels(), QStringList(15, QStringLiteral("0")));
    show(R"({"prizeLevels":["$100","$200"],"selectedIndex":null,"disabledOptions":[0,"3",9]})");
    EXPECT_EQ(feed->ladderLabels(), QStringList({"$100", "$200"}));
    EXPECT_EQ(feed->selectedIndex(), -1);
    EXPECT_EQ(feed->disabledOptions(), QVariantList({qint64(0), qint64(3)}));
}

// Which groups of the views' properties a new payload redraws: only those whose values changed.
TEST_F(FeedTest, EachPayloadRedrawsOnlyTheGroupsThatChanged) {
    const Json start =
        Json::parse(R"({"uiScreen":"game","level":3,"prompt":"Who?","options":["a","b","c","d"],
        "correctIndex":1,"selectedIndex":null,"revealState":"idle","timerEnabled":true,"secondsLeft":30,
        "lifeline5050Available":true,"prizeLevels":["$1","$2"],"animPhase":"idle","animTick":4})");
    const struct {
        const char *what;
        Json changes;
        QStringList redrawn;
    } cases[] = {
        {"a second of countdown", {{"secondsLeft", 29}}, {"timer"}},
        {"a new time stamp only", {{"ts", 99}}, {}},
        {"a selection", {{"selectedIndex", 2}}, {"answers"}},
        {"a lock with its cue",
         {{"selectedIndex", 2}, {"revealState", "locked"}, {"animPhase", "lock"}, {"animTick", 5}},
         {"answers", "animation"}},
        {"the 50:50",
         {{"disabledOptions", {0, 3}}, {"lifeline5050Available", false}},
         {"answers", "lifelines"}},
        {"the next question", {{"level", 4}, {"prompt", "Where?"}}, {"question"}},
        {"a new ladder", {{"prizeLevels", {"$5"}}}, {"ladder"}},
        {"the end card", {{"uiScreen", "failed"}, {"payout", 0}}, {"game"}},
    };
    for (const auto &c : cases) {
        auto feed = openFeed(5);
        publish(5, start);
        clock->advance(Ms(120));
        ASSERT_EQ(feed->prompt(), "Who?");
        QMap<QString, std::shared_ptr<QSignalSpy>> spies;
        spies["game"] = std::make_shared<QSignalSpy>(feed.get(), &SyncedOutputFeed::gameChanged);
        spies["question"] = std::make_shared<QSignalSpy>(feed.get(), &SyncedOutputFeed::questionChanged);
        spies["answers"] = std::make_shared<QSignalSpy>(feed.get(), &SyncedOutputFeed::answersChanged);
        spies["timer"] = std::make_shared<QSignalSpy>(feed.get(), &SyncedOutputFeed::timerChanged);
        spies["ladder"] = std::make_shared<QSignalSpy>(feed.get(), &SyncedOutputFeed::ladderChanged);
        spies["lifelines"] = std::make_shared<QSignalSpy>(feed.get(), &SyncedOutputFeed::lifelinesChanged);
        spies["animation"] = std::make_shared<QSignalSpy>(feed.get(), &SyncedOutputFeed::animationChanged);
        Json next = start;
        next.update(c.changes);
        publish(5, next);
        clock->advance(Ms(120));
        QStringList redrawn;
        for (auto it = spies.cbegin(); it != spies.cend(); ++it) {
            EXPECT_LE(it.value()->count(), 1) << c.what << ": " << it.key().toStdString();
            if (it.value()->count()) redrawn << it.key();
        }
        QStringList want = c.redrawn;
        want.sort();
        EXPECT_EQ(redrawn, want) << c.what;
    }
}

TEST_F(FeedTest, AnswersAreTheLooksOfThePictureInThePaletteOnShow) {
    auto feed = openFeed(5);
    publish(5, Json::parse(R"({"options":["a","b","c","d"],"selectedIndex":1,"revealState":"revealed",
        "correctIndex":3,"disabledOptions":[0]})"));
    clock->advance(Ms(120));
    const BkTheme before = AppTheme::instance()->bk();
    EXPECT_EQ(feed->answers(), answerLooks(feed->snapshot(), before));
    EXPECT_EQ(feed->answers()[1].fill, before.red);
    EXPECT_TRUE(feed->answers()[0].removed);

    // A change of theme redraws the answers alone, through the fade, ending in the new palette.
    QSignalSpy answers(feed.get(), &SyncedOutputFeed::answersChanged);
    QSignalSpy question(feed.get(), &SyncedOutputFeed::questionChanged);
    AppTheme::instance()->toggle();
    const BkTheme target = AppTheme::instance()->isDark() ? BkTheme::dark() : BkTheme::light();
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppTheme::instance()->bk() == target; }, 2000));
    EXPECT_GE(answers.count(), 1);
    EXPECT_EQ(question.count(), 0);
    EXPECT_EQ(feed->answers(), answerLooks(feed->snapshot(), target));
    AppTheme::instance()->toggle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppTheme::instance()->bk() == before; }, 2000));
}

TEST_F(FeedTest, BadFilesLeaveTheLastPictureAndThePollGoesOn) {
    const Json good = Json::parse(R"({"prompt":"kept","level":4,"options":["a","b","c","d"]})");
    publish(5, good);
    auto feed = openFeed(5);
    ASSERT_EQ(feed->prompt(), "kept");
    QSignalSpy redraws(feed.get(), &SyncedOutputFeed::questionChanged);

    const std::string full = SyncBus::encodeEnvelope(5, Json::parse(R"({"prompt":"new"})"), 1);
    const struct {
        const char *what;
        std::optional<QByteArray> snapshot; // none: the file is deleted
    } cases[] = {
        {"empty", QByteArray()},
        {"cut mid-write", QByteArray::fromStdString(full.substr(0, full.size() / 2))},
        {"garbage", QByteArray("\xff\x00{[\"x", 6)},
        {"ten megabytes", QByteArray(10 * 1024 * 1024, '[')},
        {"deeply nested within the cap",
         "{\"payload\":" + QByteArray(400000, '[') + QByteArray(400000, ']') + "}"},
        {"an array", "[1,2,3]"},
        {"payload of the wrong type", "{\"payload\":\"prompt\"}"},
        {"deleted", std::nullopt},
    };
    for (const auto &c : cases) {
        if (c.snapshot)
            put(host.seedFile(5), *c.snapshot);
        else
            QFile::remove(host.seedFile(5));
        clock->advance(Ms(700)); // several polls and an index check
        EXPECT_EQ(feed->prompt(), "kept") << c.what;
        EXPECT_EQ(feed->level(), 4) << c.what;
        EXPECT_FALSE(feed->waiting()) << c.what;
    }
    // A broken index file changes nothing either.
    for (const QByteArray &index : {QByteArray("abc"), QByteArray(1024 * 1024, '9'), QByteArray("-3")}) {
        put(host.seedIndexFile(), index);
        clock->advance(Ms(700));
        EXPECT_EQ(feed->seed(), 5);
    }
    EXPECT_EQ(redraws.count(), 0);

    put(host.seedFile(5), QByteArray::fromStdString(full));
    clock->advance(Ms(120));
    EXPECT_EQ(feed->prompt(), "new") << "the poll still runs";
    EXPECT_EQ(redraws.count(), 1);
}

TEST_F(FeedTest, AClosedFeedStopsReading) {
    auto feed = openFeed(5);
    EXPECT_EQ(clock->activeTimers(), 1);
    feed->close();
    EXPECT_EQ(clock->activeTimers(), 0);
    publish(5, prompt("late"));
    clock->advance(Ms(1000));
    EXPECT_TRUE(feed->waiting());
}

// File events arrive in real time: the fake clock stands still, so only the watcher can deliver
// these payloads.
TEST_F(FeedTest, TheWatcherReadsAChangeWithoutWaitingForThePoll) {
    // Neither the documents folder nor the sync folder exists yet.
    auto feed = openFeed(5, true);
    ASSERT_FALSE(feed->watchedPaths().isEmpty()) << "it watches the nearest folder that exists";
    QSignalSpy redraws(feed.get(), &SyncedOutputFeed::questionChanged);

    publish(5, prompt("first"));
    ASSERT_TRUE(redraws.wait(5000));
    EXPECT_EQ(feed->prompt(), "first");
    EXPECT_TRUE(feed->watchedPaths().contains(QDir::cleanPath(host.seedFile(5))));

    // A half-written file yields nothing; the completed write is read at once.
    const std::string full = SyncBus::encodeEnvelope(5, prompt("second"), 1);
    put(host.seedFile(5), QByteArray::fromStdString(full.substr(0, 10)));
    put(host.seedFile(5), QByteArray::fromStdString(full));
    ASSERT_TRUE(redraws.wait(5000));
    EXPECT_EQ(feed->prompt(), "second");
    EXPECT_EQ(clock->elapsedMs(), 0);
}
