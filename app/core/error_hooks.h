#pragma once
// The two top-level error hooks of every window: one for errors the UI toolkit reports, one for
// errors that reach the top of the event loop unhandled. Each prints one line with a prefix that
// tells the two apart (the stack too when BK_TRACE=1), and the program keeps running. The
// program's own log lines (categories "bk.*") are printed as they are.

#include "core/log.h"

#include <QCoroTask>
#include <QGuiApplication>

#include <exception>

namespace bk {

inline constexpr const char *kToolkitErrorPrefix = "[bible_kelvora] UI toolkit error: ";
inline constexpr const char *kRuntimeErrorPrefix = "[bible_kelvora] Runtime error: ";

// Installs the Qt message handler (toolkit errors: warnings, critical and fatal messages).
void installErrorHooks();
// The runtime error hook: one line, "[bible_kelvora] Runtime error: <message>", in the category of
// the area it comes from.
void reportRuntimeError(std::exception_ptr error, const QLoggingCategory &category = logShell());
void reportRuntimeError(const QString &message, const QLoggingCategory &category = logShell());

// Starts a task that nobody awaits; an error it ends with goes to the runtime error hook.
void startDetached(QCoro::Task<> task);

// The application object: an exception thrown out of an event handler reaches the runtime
// error hook instead of ending the program.
class BkApplication : public QGuiApplication {
public:
    BkApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace bk
