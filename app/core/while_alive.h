// Awaiting something on behalf of a QObject that may be destroyed before it completes.
//
// A coroutine of a QObject that awaits a sound, a dialog, a timer or a process start can resume
// after its object is gone. It awaits through whileAlive() and ends at once when told so:
//
//     const bool alive = co_await whileAlive(this, _audio->playBgm(track));
//     if (!alive) co_return;
//     const std::optional<Answer> answer = co_await whileAlive(this, dialogs->ask());
//     if (!answer) co_return;
//
// The answer goes into a variable, never straight into a condition, and the awaited task is one
// call, never a choice between two (`c ? a() : b()`): g++ 12 destroys the operands of a co_await
// inside an if condition (with && or ||, or in a try block) or of a conditional expression a second
// time after the coroutine resumes, which frees the awaited task's frame while it is finishing.
//
// The awaited task always runs to its end, and the coroutine always resumes once and then returns
// by itself: both frames end in the ordinary way, none is left suspended. The owner is watched
// through a QPointer, so the answer "gone" never touches the destroyed object; the code that
// returns on it must touch nothing of the owner either.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace bk {

namespace detail {
template <typename T> struct WhileAliveResult { using type = std::optional<T>; };
template <> struct WhileAliveResult<void> { using type = bool; };
} // namespace detail

// What whileAlive() hands back for a task of T: for a task without a result, whether the owner
// still lives; otherwise the result, or none when the owner is gone.
template <typename T> using WhileAlive = typename detail::WhileAliveResult<T>::type;

// Awaits `task`, then reports whether `owner` still lives and, when it does, whether `stillWanted`
// (asked only then, so it may read the owner) holds. A failure of the task is rethrown while the
// owner lives; once it is gone the failure has nobody to reach and counts as "gone".
//
// The awaiter is no coroutine of its own: the task resumes the awaiting coroutine directly, as a
// plain co_await of the task would, and the answer is worked out as it resumes.
template <typename T> class [[nodiscard]] WhileAliveAwaiter {
public:
    WhileAliveAwaiter(QObject *owner, QCoro::Task<T> task, std::function<bool()> stillWanted)
        : _owner(owner), _task(std::move(task)), _stillWanted(std::move(stillWanted)) {}

    bool await_ready() const noexcept { return _task.isReady(); }
    void await_suspend(std::coroutine_handle<> waiting) { _task.operator co_await().await_suspend(waiting); }
    WhileAlive<T> await_resume() {
        try {
            if constexpr (std::is_void_v<T>) {
                _task.operator co_await().await_resume();
                return _lives();
            } else {
                T result = _task.operator co_await().await_resume();
                if (!_lives()) return std::nullopt;
                return std::optional<T>(std::move(result));
            }
        } catch (...) {
            if (_lives()) throw;
        }
        return WhileAlive<T>{};
    }

private:
    bool _lives() const { return !_owner.isNull() && (!_stillWanted || _stillWanted()); }

    QPointer<QObject> _owner;
    QCoro::Task<T> _task;
    std::function<bool()> _stillWanted;
};

template <typename T>
WhileAliveAwaiter<T> whileAlive(QObject *owner, QCoro::Task<T> task, std::function<bool()> stillWanted = {}) {
    return {owner, std::move(task), std::move(stillWanted)};
}

} // namespace bk
