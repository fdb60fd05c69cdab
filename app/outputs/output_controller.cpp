#include "outputs/output_controller.h"

#include "core/error_hooks.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QPointer>

#include <stdexcept>

namespace bk {

OutputController::OutputController(Ports ports, QObject *parent) : QObject(parent), _ports(std::move(ports)) {}

OutputController::~OutputController() = default;

namespace {
OutputController *installedLauncher = nullptr;
} // namespace

OutputController *OutputController::instance() {
    if (installedLauncher) return installedLauncher;
    static OutputController *const launcher =
        new OutputController({systemProcessStarter(), SyncBus::forUserDocuments(), realClock(), {}});
    return launcher;
}

void OutputController::setInstance(OutputController *launcher) { installedLauncher = launcher; }

OutputController *OutputController::create(QQmlEngine *, QJSEngine *) {
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void OutputController::start(int mode) { startDetached(startOutput(mode)); }

void OutputController::stop() { startDetached(stopOutput()); }

QCoro::Task<> OutputController::takeTurn() {
    QPointer<OutputController> self(this);
    while (self && _busy) co_await qCoro(this, &OutputController::_turnFreed);
    if (self) _busy = true;
}

void OutputController::freeTurn() {
    _busy = false;
    emit _turnFreed();
}

QCoro::Task<> OutputController::startOutput(int modeNumber) {
    QPointer<OutputController> self(this);
    co_await takeTurn();
    if (!self) co_return;

    const auto mode = NdiOutputMode(modeNumber);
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
        if (seed < 1) seed = _ports.clock->nowMs() & 0x7FFFFFFF;

        const QStringList arguments{QStringLiteral("--bk-output=") + outputModeWord(mode),
                                    QStringLiteral("--bk-seed=") + QString::number(seed)};
        ProcessStartResult started = co_await _ports.starter->startDetached(program, arguments);
        if (!self) co_return;
        if (!started.process) {
            setStatus(OutputStatus::failed(QStringLiteral("Failed to start output: ") + started.error));
        } else {
            _process = std::move(started.process);
            setStatus({true, mode,
                       QStringLiteral("Output running: %1 (seed %2)").arg(ndiSourceName(mode)).arg(seed)});
        }
    } catch (const std::exception &e) {
        if (!self) co_return;
        qCWarning(logOutputs).noquote() << "Failed to start output:" << QString::fromUtf8(e.what());
        setStatus(OutputStatus::failed(QStringLiteral("Failed to start output: ") + QString::fromUtf8(e.what())));
    }
    freeTurn();
}

QCoro::Task<> OutputController::stopOutput() {
    QPointer<OutputController> self(this);
    co_await takeTurn();
    if (!self) co_return;
    _stopNow();
    freeTurn();
}

void OutputController::_stopNow() {
    std::unique_ptr<OutputProcess> process = std::move(_process);
    if (process) process->terminate();
    setStatus(OutputStatus::stopped());
}

void OutputController::setStatus(OutputStatus status) {
    _status = std::move(status);
    emit statusChanged();
}

} // namespace bk
