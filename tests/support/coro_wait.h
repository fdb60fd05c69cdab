#pragma once
// Runs a coroutine to its end on a local event loop and hands back its value or rethrows its
// error. (bk::testing::waitFor of QCoro 0.8 never returns when the awaited task throws.)

#include "coro_wait.h"
#include <QCoroTask>
#include <QEventLoop>

#include <exception>
#include <optional>

namespace bk::testing {

template <typename T> T waitFor(QCoro::Task<T> task) {
    std::optional<T> result;
    std::exception_ptr error;
    bool done = false;
    QEventLoop loop;
    auto runner = [&]() -> QCoro::Task<> {
        try {
            result.emplace(co_await std::move(task));
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    runner();
    if (!done) loop.exec();
    if (error) std::rethrow_exception(error);
    return std::move(*result);
}

inline void waitFor(QCoro::Task<> task) {
    std::exception_ptr error;
    bool done = false;
    QEventLoop loop;
    auto runner = [&]() -> QCoro::Task<> {
        try {
            co_await std::move(task);
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    runner();
    if (!done) loop.exec();
    if (error) std::rethrow_exception(error);
}

} // namespace bk::testing
