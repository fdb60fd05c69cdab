/*
 * Writes toolkit messages and escaped exceptions to stderr, each report followed by a stack. Qt's
 * messages come in through messageHandler; exceptions come from event handlers through notify and
 * from detached tasks through guarded, and both end in reportRuntimeError.
 */
#include "shell/error_hooks.h"

#include <cstdio>

#if defined(__GLIBC__)
#include <execinfo.h>
#include <unistd.h>
#endif

namespace bk {

namespace {
void printStack() {
#if defined(__GLIBC__)
    void *frames[32];
    const int n = backtrace(frames, 32);
    std::fputs("Stack:\n", stderr);
    // backtrace_symbols_fd writes straight to the descriptor, past stdio's buffer, so the heading
    // is flushed first to stay above the frames.
    std::fflush(stderr);
    // Leaves out the two innermost frames: of 10 captured, 8 are printed from index 2; with 2 or
    // fewer, all are printed.
    backtrace_symbols_fd(frames + 2 < frames + n ? frames + 2 : frames, n > 2 ? n - 2 : n, STDERR_FILENO);
#else
    std::fputs("Stack: (not available on this platform)\n", stderr);
#endif
}

QtMessageHandler previousHandler = nullptr;

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    // The toolkit's own report first, exactly as it would be printed without the hook.
    if (previousHandler) previousHandler(type, context, message);
    else std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    std::fprintf(stderr, "%s%s\n", kToolkitErrorPrefix, qPrintable(message));
    printStack();
}

QCoro::Task<> guarded(QCoro::Task<> task) {
    try {
        co_await std::move(task);
    } catch (...) {
        reportRuntimeError(std::current_exception());
    }
}
} // namespace

// Call once: a second call would get messageHandler back as its own predecessor, and it would then
// call itself endlessly.
void installErrorHooks() { previousHandler = qInstallMessageHandler(&messageHandler); }

void reportRuntimeError(const QString &message) {
    std::fprintf(stderr, "%s%s\n", kRuntimeErrorPrefix, qPrintable(message));
    printStack();
}

void reportRuntimeError(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception &e) {
        reportRuntimeError(QString::fromUtf8(e.what()));
    } catch (...) {
        reportRuntimeError(QStringLiteral("unknown error"));
    }
}

// guarded takes the task by value, so its coroutine frame keeps the task alive after this call
// returns.
void startDetached(QCoro::Task<> task) { guarded(std::move(task)); }

BkApplication::BkApplication(int &argc, char **argv) : QGuiApplication(argc, argv) {}

bool BkApplication::notify(QObject *receiver, QEvent *event) {
    try {
        return QGuiApplication::notify(receiver, event);
    } catch (...) {
        reportRuntimeError(std::current_exception());
        return false;
    }
}

} // namespace bk
