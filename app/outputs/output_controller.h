#pragma once
// The launcher of the output window: starts this same program again as an output window
// ("--bk-output=<word>" "--bk-seed=<n>"), stops it, and keeps the status the output settings
// page shows. One output process at most per host process; it is not stopped when the host
// window closes.
//
// Starts and stops run one after the other: a second press of START while a start is still
// under way waits for it and then replaces its window, so exactly one process is left running
// and owned.

#include "core/clock.h"
#include "core/launch_args.h"
#include "core/sync_bus.h"
#include "outputs/output_process.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>

#include <memory>
#include <optional>

namespace bk {

class OutputStatus {
    Q_GADGET
    QML_VALUE_TYPE(outputStatus)
    Q_PROPERTY(bool running MEMBER running)
    Q_PROPERTY(int mode READ modeIndex) // NdiOutputMode as a number, -1 when none
    Q_PROPERTY(QString message MEMBER message)

public:
    bool running = false;
    std::optional<NdiOutputMode> mode;
    QString message = QStringLiteral("Output stopped");

    static OutputStatus stopped() { return {}; }
    static OutputStatus failed(QString message) { return {false, std::nullopt, std::move(message)}; }
    int modeIndex() const { return mode ? int(*mode) : -1; }
    bool operator==(const OutputStatus &) const = default;
};

class OutputController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bk::OutputController *instance READ instance CONSTANT)
    Q_PROPERTY(bk::OutputStatus status READ status NOTIFY statusChanged)

public:
    struct Ports {
        std::shared_ptr<ProcessStarter> starter;
        SyncBus bus;                  // where the host's latest session seed is found
        std::shared_ptr<Clock> clock; // the wall clock of the fallback seed
        QString program;              // empty: the running executable, taken at each start
    };

    explicit OutputController(Ports ports, QObject *parent = nullptr);
    ~OutputController() override;

    // The process-wide launcher, made on first use with the real ports. Never destroyed, so
    // the output window it started outlives the host window.
    static OutputController *instance();
    // Tests put a launcher with fake ports in its place (nullptr brings back the real one).
    // Call it before QML first asks for the instance.
    static void setInstance(OutputController *launcher);
    static OutputController *create(QQmlEngine *, QJSEngine *);

    OutputStatus status() const { return _status; }
    bool hasProcess() const { return _process != nullptr; }
    const OutputProcess *process() const { return _process.get(); }

    // `mode` is an NdiOutputMode number (1 contestant .. 5 lowerThird). Neither waits; failures
    // land in the status.
    Q_INVOKABLE void start(int mode);
    Q_INVOKABLE void stop();

    // The same as awaitable operations.
    QCoro::Task<> startOutput(int mode);
    QCoro::Task<> stopOutput();

signals:
    void statusChanged();
    void turnFreed(); // the running start or stop has finished

private:
    QCoro::Task<> takeTurn();
    void freeTurn();
    void _stopNow();
    void setStatus(OutputStatus status);

    Ports _ports;
    OutputStatus _status;
    std::unique_ptr<OutputProcess> _process;
    bool _busy = false;
};

} // namespace bk
