#pragma once
// Starting the output window's process: the program is started detached with an argument list
// (never through a shell), so it outlives the host window, and the launcher keeps a handle that
// can tell whether that very process still runs and terminate it. On Linux the handle is a
// pidfd taken right after the start, so a later terminate never reaches another program that
// happens to reuse the process id; on Windows it is the process handle.

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>

namespace bk {

// One started process. Destroying the handle leaves the process running.
class OutputProcess {
public:
    virtual ~OutputProcess() = default;
    virtual qint64 pid() const = 0;
    virtual bool isRunning() const = 0;
    // Asks the system to end the process; failures (it has ended already) are ignored.
    virtual void terminate() = 0;
};

struct ProcessStartResult {
    std::unique_ptr<OutputProcess> process; // none when the start failed
    QString error;                          // why it failed
};

// The port through which the launcher starts processes; tests replace it.
class ProcessStarter {
public:
    virtual ~ProcessStarter() = default;
    // Starts `program` with exactly `arguments`, not waiting for it to end.
    virtual QCoro::Task<ProcessStartResult> startDetached(QString program, QStringList arguments) = 0;
};

// Starts real processes (QProcess::startDetached on a worker thread, so the window keeps
// drawing while the system forks).
std::shared_ptr<ProcessStarter> systemProcessStarter();

} // namespace bk
