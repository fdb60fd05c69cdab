/*
 * Starts a program detached and wraps its process id in a handle that can query and end it. The
 * platform selects one of three classes at compile time, all under the same name, so startNow()
 * builds the handle without knowing which. SystemProcessStarter runs startNow() on the thread pool
 * and brings the result back to the awaiting coroutine through a promise.
 */
#include "outputs/output_process.h"

#include <QCoroFuture>
#include <QFuture>
#include <QProcess>
#include <QPromise>
#include <QThreadPool>

#if defined(Q_OS_LINUX)
#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>
#elif defined(Q_OS_UNIX)
#include <csignal>
#elif defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace bk {

namespace {

#if defined(Q_OS_LINUX)
// A pidfd refers to the process itself, not to its number.
class SystemOutputProcess final : public OutputProcess {
public:
    // When the system call fails, _fd is -1: pid() still answers, but isRunning() gives false and
    // terminate() does nothing.
    explicit SystemOutputProcess(qint64 pid)
        : _pid(pid), _fd(int(::syscall(SYS_pidfd_open, pid_t(pid), 0))) {}
    ~SystemOutputProcess() override {
        if (_fd >= 0) ::close(_fd);
    }
    qint64 pid() const override { return _pid; }
    bool isRunning() const override {
        if (_fd < 0) return false;
        pollfd p{_fd, POLLIN, 0};
        // The zero timeout makes poll answer at once: 0 ready descriptors means running, 1 means
        // ended, and an error (-1) also counts as not running.
        return ::poll(&p, 1, 0) == 0; // readable once the process has ended
    }
    void terminate() override {
        if (_fd >= 0) ::syscall(SYS_pidfd_send_signal, _fd, SIGTERM, nullptr, 0);
    }

private:
    qint64 _pid;
    int _fd;
};
#elif defined(Q_OS_WIN)
class SystemOutputProcess final : public OutputProcess {
public:
    // Terminating needs the first right and waiting on the handle the second. A failed open leaves
    // a null handle, which reads as not running.
    explicit SystemOutputProcess(qint64 pid)
        : _pid(pid), _handle(::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, DWORD(pid))) {}
    ~SystemOutputProcess() override {
        if (_handle) ::CloseHandle(_handle);
    }
    qint64 pid() const override { return _pid; }
    // A wait of 0 ms only asks: a timeout means the process has not ended yet.
    bool isRunning() const override { return _handle && ::WaitForSingleObject(_handle, 0) == WAIT_TIMEOUT; }
    void terminate() override {
        // Ends the process at once with exit code 0; unlike SIGTERM, it cannot be handled for a
        // tidy exit.
        if (_handle) ::TerminateProcess(_handle, 0);
    }

private:
    qint64 _pid;
    HANDLE _handle;
};
#else
// Other systems have no process handle for a detached child; the id is all there is.
class SystemOutputProcess final : public OutputProcess {
public:
    explicit SystemOutputProcess(qint64 pid) : _pid(pid) {}
    qint64 pid() const override { return _pid; }
    // Signal 0 delivers nothing; kill only checks that the id exists and may be signalled.
    bool isRunning() const override { return ::kill(pid_t(_pid), 0) == 0; }
    void terminate() override { ::kill(pid_t(_pid), SIGTERM); }

private:
    qint64 _pid;
};
#endif

ProcessStartResult startNow(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    qint64 pid = 0;
    if (!process.startDetached(&pid)) {
        QString error = process.errorString();
        // QProcess's default text tells the user nothing, so a message naming the program replaces
        // it.
        if (error.isEmpty() || error == QLatin1String("Unknown error"))
            error = QStringLiteral("could not start %1").arg(program);
        return {nullptr, error};
    }
    return {std::make_unique<SystemOutputProcess>(pid), {}};
}

class SystemProcessStarter final : public ProcessStarter {
public:
    QCoro::Task<ProcessStartResult> startDetached(QString program, QStringList arguments) override {
        // The pool stores the task as a copyable function, but QPromise can only be moved, hence
        // the shared pointer. The result is shared too, because its unique_ptr member rules out
        // copying it from the future.
        auto promise = std::make_shared<QPromise<std::shared_ptr<ProcessStartResult>>>();
        QFuture<std::shared_ptr<ProcessStartResult>> future = promise->future();
        promise->start();
        // The task holds its own copies of promise, program and arguments, so it does not depend
        // on the coroutine's frame.
        QThreadPool::globalInstance()->start([promise, program, arguments] {
            promise->addResult(std::make_shared<ProcessStartResult>(startNow(program, arguments)));
            promise->finish();
        });
        std::shared_ptr<ProcessStartResult> result = co_await future;
        // Moves the process handle out of the shared result, making the caller its sole owner.
        co_return std::move(*result);
    }
};

} // namespace

std::shared_ptr<ProcessStarter> systemProcessStarter() {
    return std::make_shared<SystemProcessStarter>();
}

} // namespace bk
