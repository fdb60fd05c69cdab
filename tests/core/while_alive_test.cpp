/*
 * Checks that a coroutine awaiting through whileAlive continues only while its owner exists and
 * still wants the result, and that its frame ends in every case. Gate holds the awaited operation
 * open until the test completes it, Owner has one step for tasks with a value and one for tasks
 * without, and Seen records the outcome. Seen and Gate live outside the owner, so they stay
 * readable after it is destroyed.
 */
#include "core/while_alive.h"

#include <gtest/gtest.h>

#include <coroutine>
#include <memory>
#include <stdexcept>
#include <utility>

namespace bk {
namespace {

// An operation that completes, with a value or a failure, when the test says so.
class Gate {
public:
    // The awaiter never reports ready, so the coroutine is sure to suspend and leave its handle in
    // the gate. It keeps a plain pointer, so the gate must outlive the wait.
    struct Wait {
        Gate *gate;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting) { gate->_waiting = waiting; }
        int await_resume() const {
            if (gate->_fails) throw std::runtime_error("the operation failed");
            return gate->_value;
        }
    };
    Wait wait() { return {this}; }
    bool pending() const { return bool(_waiting); }
    // The outcome is stored first because await_resume reads it during resume(). The handle is
    // cleared before resuming, so pending() is already false and the same handle cannot be resumed
    // twice. Call this only while pending() is true.
    void complete(int value, bool fails) {
        _value = value;
        _fails = fails;
        std::exchange(_waiting, {}).resume();
    }

private:
    std::coroutine_handle<> _waiting;
    int _value = 0;
    bool _fails = false;
};

QCoro::Task<int> valueOf(Gate &gate) {
    co_return co_await gate.wait();
}
QCoro::Task<> endOf(Gate &gate) {
    co_await gate.wait();
}

// What one step of the owner saw. `ended` counts the step's frames that were destroyed.
struct Seen {
    int ended = 0;
    bool resumed = false;
    std::optional<int> value;
    bool failed = false;
};

// Counts in its destructor, so a return, an exception and the destruction of a suspended frame are
// all noticed.
struct FrameEnd {
    int &ended;
    ~FrameEnd() { ++ended; }
};

// Steps written the way the program writes them: what follows the await touches the owner.
class Owner : public QObject {
public:
    bool wanted = true;
    int touched = 0;

    QCoro::Task<> awaitValue(Gate &gate, Seen &seen) {
        const FrameEnd end{seen.ended};
        try {
            const std::optional<int> value =
                co_await whileAlive(this, valueOf(gate), [this] { return wanted; });
            // Empty means the owner is gone or no longer wants the value, so nothing after this
            // may touch a member.
            if (!value) co_return;
            ++touched;
            seen.resumed = true;
            seen.value = value;
        } catch (const std::runtime_error &) {
            ++touched;
            seen.failed = true;
        }
    }

    QCoro::Task<> awaitEnd(Gate &gate, Seen &seen) {
        const FrameEnd end{seen.ended};
        try {
            const bool alive = co_await whileAlive(this, endOf(gate), [this] { return wanted; });
            if (!alive) co_return;
            ++touched;
            seen.resumed = true;
        } catch (const std::runtime_error &) {
            ++touched;
            seen.failed = true;
        }
    }
};

TEST(WhileAlive, ResumesOnlyWhileTheOwnerLivesAndEndsTheFrameEitherWay) {
    struct Case {
        const char *name;
        bool ownerDestroyed;
        bool stillWanted;
        bool fails;
        bool resumed; // the code after the await ran
        bool failed;  // the failure reached the owner
    };
    const Case cases[] = {
        {"owner lives", false, true, false, true, false},
        {"owner lives, the operation fails", false, true, true, false, true},
        {"owner lives but no longer wants the result", false, false, false, false, false},
        {"owner destroyed while awaiting", true, true, false, false, false},
        {"owner destroyed, then the operation fails", true, true, true, false, false},
    };
    for (const Case &c : cases) {
        for (const bool withValue : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (withValue ? ", a value" : ", no value"));
            Gate gate;
            Seen seen;
            auto owner = std::make_unique<Owner>();
            // The returned task is dropped: a QCoro coroutine starts at the call, runs up to the
            // gate and stays suspended there without its Task object.
            if (withValue)
                owner->awaitValue(gate, seen);
            else
                owner->awaitEnd(gate, seen);
            ASSERT_TRUE(gate.pending());
            EXPECT_EQ(seen.ended, 0);
            // Changed after the step has suspended, so the condition must be asked on completion,
            // not when the wait began.
            owner->wanted = c.stillWanted;
            if (c.ownerDestroyed) owner.reset();

            gate.complete(7, c.fails);

            EXPECT_EQ(seen.resumed, c.resumed);
            EXPECT_EQ(seen.failed, c.failed);
            EXPECT_EQ(seen.ended, 1) << "the step's frame must end, not stay suspended";
            if (c.resumed && withValue) {
                EXPECT_EQ(seen.value, 7);
            }
            // A destroyed owner has no counter left to read; for those cases the flags in Seen are
            // the evidence.
            if (owner) {
                EXPECT_EQ(owner->touched, (c.resumed || c.failed) ? 1 : 0);
            }
        }
    }
}

TEST(WhileAlive, ATaskThatIsAlreadyOverHandsBackItsResult) {
    Owner owner;
    Seen seen;
    const auto done = []() -> QCoro::Task<int> { co_return 3; };
    const auto step = [&]() -> QCoro::Task<> {
        const FrameEnd end{seen.ended};
        seen.value = co_await whileAlive(&owner, done());
    };
    // Nothing suspends for long here, so the step has finished when the call returns and the
    // result can be checked without an event loop.
    step();
    EXPECT_EQ(seen.value, 3);
    EXPECT_EQ(seen.ended, 1);
}

} // namespace
} // namespace bk
