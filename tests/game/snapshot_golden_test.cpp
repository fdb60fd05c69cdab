// The bytes of the snapshot file for a table of game states, compared with the files under
// golden/. Output windows of every version read these files, so a change of a byte here is a
// change of the contract between windows. The time stamp is the only value left out.
//
// BK_WRITE_GOLDEN=<folder> writes the files of this run there instead of comparing.

#include "logic_harness.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

using namespace bk;
using namespace bk::testing;

namespace {

// Plays right answers up to the given level (1: nothing to play).
void climbTo(LogicHarness &h, int level) {
    while (h.logic->level() < level) {
        h.answer(true);
        h.advance(4000);
        h.logic->handleNext();
        h.advance(1000);
    }
}

// Queued resumptions run and time moves on past every pending publication.
void settle(LogicHarness &h) {
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        h.advance(100);
    }
}

AppSettings timerOff() {
    return AppSettings::defaults().copyWith({}, false);
}

struct GoldenCase {
    const char *name;
    std::function<void(LogicHarness &)> setUp; // before the screen opens
    std::function<void(LogicHarness &)> play;  // after it opened
};
void PrintTo(const GoldenCase &c, std::ostream *os) {
    *os << c.name;
}

const std::vector<GoldenCase> &cases() {
    static const std::vector<GoldenCase> table = {
        {"idle", nullptr, [](LogicHarness &) {}},
        {"selected", nullptr, [](LogicHarness &h) { h.logic->handleSelect(2); }},
        {"locked", nullptr,
         [](LogicHarness &h) {
             h.logic->handleSelect(1);
             h.logic->handleLock();
         }},
        {"revealed_right", nullptr, [](LogicHarness &h) { h.answer(true), h.advance(1500); }},
        {"revealed_wrong", nullptr, [](LogicHarness &h) { h.answer(false), h.advance(300); }},
        {"fifty_fifty", nullptr, [](LogicHarness &h) { h.logic->use5050(); }},
        {"phone", [](LogicHarness &h) { h.dialogs->autoClose = false; },
         [](LogicHarness &h) { h.logic->usePhone(); }},
        {"audience_poll", [](LogicHarness &h) { h.dialogs->autoClose = false; },
         [](LogicHarness &h) {
             h.logic->useAudience();
             settle(h);
             h.dialogs->close(); // the choice: the computer's poll, which stays open
         }},
        {"switch", nullptr, [](LogicHarness &h) { h.logic->useSwitch(); }},
        {"level_7", nullptr, [](LogicHarness &h) { climbTo(h, 7); }},
        {"success", [](LogicHarness &h) { h.storeSettings(timerOff().copyWith(3)); },
         [](LogicHarness &h) {
             climbTo(h, 3);
             h.answer(true);
             h.advance(4000);
             h.logic->handleNext();
         }},
        {"failed_after_safe_haven", nullptr,
         [](LogicHarness &h) {
             climbTo(h, 7);
             h.answer(false);
             h.advance(4000);
         }},
        {"failed_with_nothing", nullptr,
         [](LogicHarness &h) {
             h.answer(false);
             h.advance(4000);
         }},
        {"ended_by_host", nullptr,
         [](LogicHarness &h) {
             climbTo(h, 2);
             h.logic->handleEnd();
         }},
        {"timer_off", [](LogicHarness &h) { h.storeSettings(timerOff()); }, [](LogicHarness &) {}},
        {"five_levels", [](LogicHarness &h) { h.storeSettings(AppSettings::defaults().copyWith(5)); },
         [](LogicHarness &h) { climbTo(h, 2); }},
        {"other_currency",
         [](LogicHarness &h) {
             h.storeSettings(AppSettings::defaults().copyWith(
                 {}, {}, 45, QuestionMode::Hybrid, {}, CurrencySettings{"EUR", QStringLiteral("€"), false}));
         },
         [](LogicHarness &h) { h.logic->handleSelect(0); }},
    };
    return table;
}

QByteArray withoutTimeStamps(QByteArray bytes) {
    static const QRegularExpression ts(QStringLiteral("\"ts\":-?[0-9]+"));
    return QString::fromUtf8(bytes).replace(ts, QStringLiteral("\"ts\":0")).toUtf8();
}

class SnapshotGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(SnapshotGolden, TheFileIsByteForByteTheGoldenOne) {
    const GoldenCase &c = GetParam();
    LogicHarness h;
    if (c.setUp) c.setUp(h);
    // The files were written with questions drawn in shuffled order; the synthetic bank's
    // questions all have the same level, which the draw by level would pick differently.
    SettingsStore store(h.kv);
    AppSettings settings = store.loadSettingsNow();
    settings.gradedDraw = false;
    store.saveSettingsNow(settings);
    h.start();
    c.play(h);
    settle(h); // every answer resumes its waiter and pending publications are written
    QFile written(h.bus->seedFile(h.seed));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray actual = withoutTimeStamps(written.readAll());

    const QString name = QString::fromLatin1(c.name) + QStringLiteral(".json");
    if (const QByteArray out = qgetenv("BK_WRITE_GOLDEN"); !out.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(out));
        QFile f(QDir(QString::fromLocal8Bit(out)).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(actual);
        return;
    }
    QFile golden(QStringLiteral(BK_GOLDEN_DIR "/") + name);
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << "missing golden file " << c.name;
    EXPECT_EQ(actual.toStdString(), golden.readAll().toStdString());
}

INSTANTIATE_TEST_SUITE_P(States, SnapshotGolden, ::testing::ValuesIn(cases()),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
