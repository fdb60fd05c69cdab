/*
 * Runs starts and stops of the output process as coroutines that share one turn, and publishes the
 * outcome as a status. startOutput() and stopOutput() wait in takeTurn(), act on _process, then
 * give the turn back through freeTurn(), whose signal wakes the waiters. The controller may be
 * destroyed during a wait, so each co_await goes through whileAlive and its result is checked
 * before a member is touched.
 */
#include "outputs/output_controller.h"

#include "core/error_hooks.h"
#include "core/while_alive.h"

#include <QCoreApplication>
#include <QCoroSignal>

#include <stdexcept>

namespace bk {

OutputController::OutputController(Ports ports, QObject *parent)
    : QObject(parent), _ports(std::move(ports)) {}

OutputController::~OutputController() = default;

namespace {
OutputController *installedLauncher = nullptr;
} // namespace

OutputController *OutputController::instance() {
    if (installedLauncher) return installedLauncher;
    // Initialised when control first gets here, so while a launcher is installed the real ports
    // are not built.
    static OutputController *const launcher =
        new OutputController({systemProcessStarter(), SyncBus::forUserDocuments(), realClock(), {}});
    return launcher;
}

void OutputController::setInstance(OutputController *launcher) {
    installedLauncher = launcher;
}

OutputController *OutputController::create(QQmlEngine *, QJSEngine *) {
    // Without this the QML engine would own the singleton it gets from create() and delete it on
    // shutdown.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void OutputController::start(int mode) {
    startDetached(startOutput(mode));
}

void OutputController::stop() {
    startDetached(stopOutput());
}

QCoro::Task<> OutputController::takeTurn() {
    // A loop, because one turnFreed wakes all waiters: the first to resume sets _busy, and the
    // others must find it set and wait again.
    while (_busy) {
        const auto freed = co_await whileAlive(this, qCoro(this, &OutputController::turnFreed));
        if (!freed) co_return;
    }
    _busy = true;
}

void OutputController::freeTurn() {
    // Cleared before the signal, since a woken waiter tests the flag at once.
    _busy = false;
    emit turnFreed();
}

QCoro::Task<> OutputController::startOutput(int modeNumber) {
    const bool alive = co_await whileAlive(this, takeTurn());
    if (!alive) co_return;

    const auto mode = NdiOutputMode(modeNumber);
    // A number such as 6 ends here, with the turn given back so that waiting calls can go on.
    if (modeNumber <= int(NdiOutputMode::Full) || modeNumber > int(NdiOutputMode::LowerThird)) {
        setStatus(OutputStatus::failed(QStringLiteral("Invalid output mode.")));
        freeTurn();
        co_return;
    }

    _stopNow();

    try {
        const QString program =
            _ports.program.isEmpty() ? QCoreApplication::applicationFilePath() : _ports.program;
        if (program.isEmpty()) throw std::runtime_error("the path of the running program is unknown");

        int64_t seed = _ports.bus.findLatestSeed();
        // With no session found (-1), the low 31 bits of the clock serve as seed: 1800000000000 ms
        // gives 408702976.
        if (seed < 1) seed = _ports.clock->nowMs() & 0x7FFFFFFF;

        const QStringList arguments{QStringLiteral("--bk-output=") + outputModeWord(mode),
                                    QStringLiteral("--bk-seed=") + QString::number(seed)};
        // The turn stays taken during this wait, so no other start or stop can change _process
        // meanwhile.
        std::optional<ProcessStartResult> started =
            co_await whileAlive(this, _ports.starter->startDetached(program, arguments));
        if (!started) co_return;
        if (!started->process) {
            setStatus(OutputStatus::failed(QStringLiteral("Failed to start output: ") + started->error));
        } else {
            _process = std::move(started->process);
            setStatus({true, mode,
                       QStringLiteral("Output running: %1 (seed %2)").arg(ndiSourceName(mode)).arg(seed)});
        }
    } catch (const std::exception &e) {
        qCWarning(logOutputs).noquote() << "Failed to start output:" << QString::fromUtf8(e.what());
        setStatus(
            OutputStatus::failed(QStringLiteral("Failed to start output: ") + QString::fromUtf8(e.what())));
    }
    // Reached after success, failure and a caught exception alike; skipping it would leave _busy
    // set and later calls waiting forever.
    freeTurn();
}

QCoro::Task<> OutputController::stopOutput() {
    const bool alive = co_await whileAlive(this, takeTurn());
    if (!alive) co_return;
    _stopNow();
    freeTurn();
}

void OutputController::_stopNow() {
    // Taking the handle out first leaves _process empty whatever follows. The local handle is
    // released on return, without waiting for the process to end.
    std::unique_ptr<OutputProcess> process = std::move(_process);
    if (process) process->terminate();
    setStatus(OutputStatus::stopped());
}

void OutputController::setStatus(OutputStatus status) {
    _status = std::move(status);
    emit statusChanged();
}

} // namespace bk
