#include "core/error_hooks.h"

#include "core/log.h"

#include <cstdio>
#include <cstring>

#if defined(__GLIBC__)
#include <execinfo.h>
#include <unistd.h>
#endif

namespace bk {

namespace {
// The stack of a reported error is printed only on request (BK_TRACE=1): on the night one line
// says what went wrong.
bool traceWanted() {
    return qEnvironmentVariableIntValue("BK_TRACE") == 1;
}

void printStack() {
    if (!traceWanted()) return;
#if defined(__GLIBC__)
    void *frames[32];
    const int n = backtrace(frames, 32);
    std::fputs("Stack:\n", stderr);
    std::fflush(stderr);
    backtrace_symbols_fd(frames + 2 < frames + n ? frames + 2 : frames, n > 2 ? n - 2 : n, STDERR_FILENO);
#else
    std::fputs("Stack: (not available on this platform)\n", stderr);
#endif
}

QtMessageHandler previousHandler = nullptr;

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    // The program's own lines are printed as they are written: their words are what the host
    // and the handbook look for.
    if (isProgramCategory(context.category)) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::fflush(stderr);
        return;
    }
    if (type == QtDebugMsg || type == QtInfoMsg) {
        if (previousHandler)
            previousHandler(type, context, message);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
        return;
    }
    // A warning of the toolkit: one line, with its category when it has one.
    const bool named = context.category && std::strcmp(context.category, "default") != 0;
    std::fprintf(stderr, "%s%s%s%s\n", kToolkitErrorPrefix, named ? context.category : "", named ? ": " : "",
                 qPrintable(message));
    std::fflush(stderr);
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

void installErrorHooks() {
    previousHandler = qInstallMessageHandler(&messageHandler);
}

void reportRuntimeError(const QString &message, const QLoggingCategory &category) {
    qCWarning(category).noquote().nospace() << kRuntimeErrorPrefix << message;
    printStack();
}

void reportRuntimeError(std::exception_ptr error, const QLoggingCategory &category) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception &e) {
        reportRuntimeError(QString::fromUtf8(e.what()), category);
    } catch (...) {
        reportRuntimeError(QStringLiteral("unknown error"), category);
    }
}

void startDetached(QCoro::Task<> task) {
    guarded(std::move(task));
}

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
