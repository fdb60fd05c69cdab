#pragma once
// The two top-level error hooks of every window: one for errors the UI toolkit reports, one for
// errors that reach the top of the event loop unhandled. Each prints one line with a prefix that
// tells the two apart, then the stack, and the program keeps running.

#include <QCoroTask>
#include <QGuiApplication>

#include <exception>

namespace bk {

inline constexpr const char *kToolkitErrorPrefix = "[bible_kelvora] UI toolkit error: ";
inline constexpr const char *kRuntimeErrorPrefix = "[bible_kelvora] Runtime error: ";

// Installs the Qt message handler (toolkit errors: warnings, critical and fatal messages).
void installErrorHooks();
// The runtime error hook.
void reportRuntimeError(std::exception_ptr error);
void reportRuntimeError(const QString &message);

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
