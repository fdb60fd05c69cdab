// The output launcher: which program it starts with which arguments, the status it shows, the
// seed it picks, starts that overlap, and one real child process started and terminated.

#include "outputs/output_controller.h"

#include "coro_wait.h"
#include "fake_clock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace bk;
using bk::testing::waitFor;

namespace {

// startOutput() takes the mode as a plain integer, which also lets the tests pass numbers that are
// no mode at all.
constexpr int kContestant = int(NdiOutputMode::Contestant);
constexpr int kLowerThird = int(NdiOutputMode::LowerThird);

// What the fake starter saw and did, in order: "start <args>", "end <args>", "terminate <pid>".
struct Journal {
    QStringList events;
    QString program;
    QStringList arguments;
    // Counts the fake windows alive at this moment, so a leaked window shows as 2 and an early
    // stop as 0.
    int running = 0;
};

class FakeProcess : public OutputProcess {
public:
    FakeProcess(std::shared_ptr<Journal> journal, qint64 pid) : _journal(std::move(journal)), _pid(pid) {
        ++_journal->running;
    }
    qint64 pid() const override { return _pid; }
    bool isRunning() const override { return !_terminated; }
    void terminate() override {
        // A repeated terminate() changes nothing, so the count cannot drop twice for one window
        // and the journal shows one event per process ended.
        if (_terminated) return;
        _terminated = true;
        --_journal->running;
        _journal->events << QStringLiteral("terminate %1").arg(_pid);
    }

private:
    std::shared_ptr<Journal> _journal;
    qint64 _pid;
    bool _terminated = false;
};

// Takes `startMs` of fake time per start; fails with `failure` when it is set.
class FakeStarter : public ProcessStarter {
public:
    FakeStarter(std::shared_ptr<Journal> journal, std::shared_ptr<FakeClock> clock)
        : journal(std::move(journal)), clock(std::move(clock)) {}
    // The arguments are taken by value because the coroutine may suspend in the sleep below and
    // still needs them afterwards for the "end" event.
    QCoro::Task<ProcessStartResult> startDetached(QString program, QStringList arguments) override {
        journal->program = program;
        journal->arguments = arguments;
        journal->events << "start " + arguments.join(u' ');
        // With startMs at 0 the start finishes without suspending, so most tests need not move the
        // clock. Otherwise it hangs here until the fake clock is advanced.
        if (startMs > 0) co_await clock->sleep(Ms(startMs));
        journal->events << "end " + arguments.join(u' ');
        if (!failure.isEmpty()) co_return ProcessStartResult{nullptr, failure};
        // The number is raised before use, so the first process gets pid 101 and the second 102. A
        // failed start uses up no number.
        co_return ProcessStartResult{std::make_unique<FakeProcess>(journal, ++lastPid), {}};
    }
    std::shared_ptr<Journal> journal;
    std::shared_ptr<FakeClock> clock;
    int startMs = 0;
    QString failure;
    qint64 lastPid = 100;
};

class OutputControllerTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<FakeStarter> starter = std::make_shared<FakeStarter>(journal, clock);
    // Declared last because it is built from the members above it; it is also destroyed first,
    // while they still exist.
    OutputController launcher{{starter, SyncBus(tmp.path()), clock, QStringLiteral("/opt/bk/bible_kelvora")}};

    void writeLatestSeed(const QByteArray &text) {
        // The folder is created on demand, and truncating the file lets a later call replace the
        // seed. A test that skips this helper runs without a published seed.
        QDir().mkpath(tmp.filePath(QStringLiteral("bk_sync")));
        QFile f(tmp.filePath(QStringLiteral("bk_sync/latest_seed.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
};

TEST_F(OutputControllerTest, StartsTheProgramWithTheModeWordAndTheHostsLatestSeed) {
    struct Case {
        NdiOutputMode mode;
        const char *word;
        const char *source;
    } cases[] = {
        {NdiOutputMode::Contestant, "contestant", "BibleKelvora-CONTESTANT"},
        {NdiOutputMode::Question, "question", "BibleKelvora-QUESTION"},
        {NdiOutputMode::Answers, "answers", "BibleKelvora-ANSWERS"},
        {NdiOutputMode::Timer, "timer", "BibleKelvora-TIMER"},
        {NdiOutputMode::LowerThird, "lowerthird", "BibleKelvora-LOWERTHIRD"},
    };
    // The blank and the newline must be trimmed for the argument to read --bk-seed=5.
    writeLatestSeed(" 5\n");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.word);
        waitFor(launcher.startOutput(int(c.mode)));
        EXPECT_EQ(journal->program, "/opt/bk/bible_kelvora");
        EXPECT_EQ(journal->arguments, QStringList({QStringLiteral("--bk-output=") + c.word, "--bk-seed=5"}));
        const OutputStatus s = launcher.status();
        EXPECT_TRUE(s.running);
        EXPECT_EQ(s.modeIndex(), int(c.mode));
        EXPECT_EQ(s.message, QStringLiteral("Output running: %1 (seed 5)").arg(c.source));
    }
    // Five starts have run, so four earlier windows must have been terminated.
    EXPECT_EQ(journal->running, 1) << "each start replaces the previous window";
}

TEST_F(OutputControllerTest, WithoutAPublishedSeedTheWallClockMaskedTo31BitsIsUsed) {
    // 0x1_8000_0ABC: bit 31 and above must go, the low bits stay.
    const int64_t now = 0x180000ABCLL;
    clock = std::make_shared<FakeClock>(now);
    starter->clock = clock;
    OutputController onClock{{starter, SyncBus(tmp.path()), clock, QStringLiteral("/bk")}};
    // The texts are unusable seeds: empty, zero, negative and not a number. The null entry writes
    // no file, and it relies on the removal at the end of the previous round.
    for (const char *index : std::initializer_list<const char *>{"", "0", "-3", "abc", nullptr}) {
        SCOPED_TRACE(index ? index : "no index file");
        if (index) writeLatestSeed(index);
        waitFor(onClock.startOutput(kContestant));
        EXPECT_EQ(journal->arguments.value(1), "--bk-seed=2748"); // 0xABC
        EXPECT_EQ(onClock.status().message, "Output running: BibleKelvora-CONTESTANT (seed 2748)");
        QFile::remove(tmp.filePath(QStringLiteral("bk_sync/latest_seed.txt")));
    }
}

TEST_F(OutputControllerTest, ANewStartStopsTheRunningWindowFirstAndPassesThroughStopped) {
    writeLatestSeed("9");
    waitFor(launcher.startOutput(kContestant));
    QStringList messages;
    // Connected after the first start, so the list holds just the messages of the replacement.
    QObject::connect(&launcher, &OutputController::statusChanged,
                     [&] { messages << launcher.status().message; });
    waitFor(launcher.startOutput(kLowerThird));
    // The terminate of 101 has to stand before the second start, which proves that two windows are
    // not open at once.
    EXPECT_EQ(journal->events, QStringList({"start --bk-output=contestant --bk-seed=9",
                                            "end --bk-output=contestant --bk-seed=9", "terminate 101",
                                            "start --bk-output=lowerthird --bk-seed=9",
                                            "end --bk-output=lowerthird --bk-seed=9"}));
    EXPECT_EQ(messages, QStringList({"Output stopped", "Output running: BibleKelvora-LOWERTHIRD (seed 9)"}));
    EXPECT_EQ(launcher.process()->pid(), 102);
}

TEST_F(OutputControllerTest, TheHostModeOrAnUnknownNumberStartsAndStopsNothing) {
    waitFor(launcher.startOutput(kContestant));
    // Full is a real mode but belongs to the host, while -1 and 6 lie outside the modes. All three
    // get the same failed status.
    for (int mode : {int(NdiOutputMode::Full), -1, 6}) {
        SCOPED_TRACE(mode);
        waitFor(launcher.startOutput(mode));
        EXPECT_EQ(launcher.status(), OutputStatus::failed("Invalid output mode."));
    }
    // The two events are the start and the end of the first launch; a refused mode adds neither a
    // start nor a terminate.
    EXPECT_EQ(journal->events.size(), 2) << journal->events.join(", ").toStdString();
    EXPECT_EQ(journal->running, 1);
    waitFor(launcher.stopOutput()); // the window started before is still owned and stops
    EXPECT_EQ(journal->running, 0);
}

TEST_F(OutputControllerTest, StopTerminatesTheWindowOnceAndAlwaysReportsStopped) {
    // Nothing has been started yet, and the status still becomes stopped.
    waitFor(launcher.stopOutput());
    EXPECT_EQ(launcher.status(), OutputStatus::stopped());
    EXPECT_EQ(launcher.status().message, "Output stopped");

    waitFor(launcher.startOutput(kContestant));
    waitFor(launcher.stopOutput());
    waitFor(launcher.stopOutput());
    EXPECT_EQ(journal->events.filter("terminate"), QStringList{"terminate 101"});
    EXPECT_FALSE(launcher.hasProcess());
    EXPECT_EQ(launcher.status(), OutputStatus::stopped());
}

TEST_F(OutputControllerTest, AFailedStartLeavesNothingRunningAndSaysWhy) {
    waitFor(launcher.startOutput(kContestant));
    starter->failure = "execve: No such file or directory";
    waitFor(launcher.startOutput(kLowerThird));
    const OutputStatus s = launcher.status();
    EXPECT_FALSE(s.running);
    // A failed status names no mode, so its index is -1 even though a valid mode was asked for.
    EXPECT_EQ(s.modeIndex(), -1);
    EXPECT_EQ(s.message, "Failed to start output: execve: No such file or directory");
    EXPECT_EQ(journal->running, 0) << "the old window was stopped before the attempt";
    EXPECT_FALSE(launcher.hasProcess());
}

TEST_F(OutputControllerTest, OverlappingStartsAndStopsRunOneAfterTheOther) {
    writeLatestSeed("3");
    starter->startMs = 40;
    launcher.start(kContestant); // under way until 40 ms
    launcher.start(kLowerThird); // waits for it, then replaces its window
    // At 39 ms the first start is still asleep, so the second has not begun. The next millisecond
    // ends the first start, terminates its window and begins the second start, which runs until 80
    // ms.
    clock->advance(Ms(39));
    EXPECT_EQ(journal->events, QStringList{"start --bk-output=contestant --bk-seed=3"});
    clock->advance(Ms(1));
    EXPECT_EQ(journal->events.last(), "start --bk-output=lowerthird --bk-seed=3");
    // The first window is already gone and the second is not up yet, so the status in between is
    // stopped.
    EXPECT_TRUE(launcher.status().message == "Output stopped");
    clock->advance(Ms(40));
    EXPECT_EQ(journal->running, 1);
    EXPECT_EQ(launcher.status().message, "Output running: BibleKelvora-LOWERTHIRD (seed 3)");

    // A stop pressed during a start ends the window that start brings up.
    launcher.start(kContestant);
    // The stop waits behind the start. When that start ends after 40 ms, the stop runs in the same
    // advance and ends the new window.
    launcher.stop();
    clock->advance(Ms(40));
    EXPECT_EQ(journal->running, 0);
    EXPECT_FALSE(launcher.hasProcess());
    EXPECT_EQ(launcher.status(), OutputStatus::stopped());
}

// The real starter: a helper program runs detached with exactly the two arguments, and stop
// ends that very process.
TEST(OutputControllerProcess, StartsARealChildAndTerminatesIt) {
    QTemporaryDir tmp;
    // The temporary folder has no published seed, so the seed comes from the clock, and the check
    // below looks at the argument's prefix alone.
    OutputController launcher{{systemProcessStarter(), SyncBus(tmp.path()), std::make_shared<FakeClock>(),
                               QStringLiteral(BK_OUTPUT_CHILD)}};
    waitFor(launcher.startOutput(kLowerThird));
    ASSERT_TRUE(launcher.status().running) << launcher.status().message.toStdString();
    const qint64 pid = launcher.process()->pid();
    EXPECT_TRUE(launcher.process()->isRunning());

    // Its command line, as the system sees it (the start returns after the exec).
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
    // Linux ends each argument with a zero byte, so the split gives the arguments plus one empty
    // piece at the end.
    const QList<QByteArray> argv = cmdline.readAll().split('\0');
    ASSERT_GE(argv.size(), 3);
    EXPECT_EQ(argv[0], BK_OUTPUT_CHILD);
    EXPECT_EQ(argv[1], "--bk-output=lowerthird");
    EXPECT_TRUE(argv[2].startsWith("--bk-seed=")) << argv[2].toStdString();

    // Detached: not our child, so it outlives this process.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    ASSERT_TRUE(stat.open(QIODevice::ReadOnly));
    // The program name stands in parentheses and may itself contain blanks or a parenthesis, so
    // the fields are counted from the last one. Field 0 is then the state and field 1 the parent's
    // pid.
    const QByteArray afterName = stat.readAll().split(')').last(); // " S <ppid> ..."
    EXPECT_NE(afterName.simplified().split(' ').value(1).toLongLong(), qint64(::getpid()));

    // The descriptor is opened before the stop and stays tied to this very process, even if its
    // pid is reused later. As the process is not our child, waitpid() could not wait for it.
    const int fd = int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
    ASSERT_GE(fd, 0);
    waitFor(launcher.stopOutput());
    pollfd ended{fd, POLLIN, 0};
    // A pidfd becomes readable when its process ends, so poll() returns 1 then and 0 if ten
    // seconds pass first.
    EXPECT_EQ(::poll(&ended, 1, 10'000), 1) << "the child is still running after stop";
    ::close(fd);
    EXPECT_EQ(launcher.status(), OutputStatus::stopped());
}

TEST(OutputControllerProcess, AProgramThatCannotStartBecomesTheStatusMessage) {
    QTemporaryDir tmp;
    // The path lies in a fresh, empty folder, so the program cannot exist.
    OutputController launcher{{systemProcessStarter(), SyncBus(tmp.path()), std::make_shared<FakeClock>(),
                               tmp.filePath(QStringLiteral("missing_program"))}};
    waitFor(launcher.startOutput(kContestant));
    EXPECT_FALSE(launcher.status().running);
    EXPECT_TRUE(launcher.status().message.startsWith("Failed to start output: "))
        << launcher.status().message.toStdString();
    // The message must be longer than its prefix, so the system's reason is present, without tying
    // the test to its wording.
    EXPECT_GT(launcher.status().message.size(), QStringLiteral("Failed to start output: ").size());
    EXPECT_FALSE(launcher.hasProcess());
}

} // namespace
