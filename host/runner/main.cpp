// bible_kelvora: opens the window of the host or of an output, hands the application logic
// its launch arguments and the NDI sender the window publishes on, and exits with 0 when the
// window closes, 1 when it cannot be built. With --bk-import-questions it imports a file of
// questions instead, without a window, and exits with the import's status.

#include "core/error_hooks.h"
#include "ndi_frame_sink.h"
#include "shell/entry.h"
#include "shell/import_command.h"

#include <cstdio>
#include <cstdlib>

#if defined(_WIN32)
#include "windows/windows_host.h"

#include <QAbstractNativeEventFilter>
#include <QWindow>
#endif

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define BK_LEAK_CHECKED 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define BK_LEAK_CHECKED 1
#endif
#if defined(BK_LEAK_CHECKED)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Ends the process once the window, the NDI sender and the application object are gone, without
// the libraries' exit-time destructors: Qt Multimedia's PulseAudio engine disconnects its context
// from an exit handler while its mainloop thread still runs, and libpulse then aborts now and then
// ("io_events_please_scan > 0"). Everything of the program is closed and written by then; the
// leak check of a sanitizer build still runs.
#if !defined(_WIN32)
[[noreturn]] void endProcess(int code) {
    std::fflush(nullptr);
#if defined(BK_LEAK_CHECKED)
    __lsan_do_leak_check();
#endif
    std::_Exit(code);
}
#endif

// The arguments for the application logic, without the program's own path.
QStringList launchArguments(const QCoreApplication &application) {
    QStringList arguments;
#if defined(_WIN32)
    Q_UNUSED(application);
    for (const std::string &argument : bk::win::commandLineArguments())
        arguments << QString::fromStdString(argument);
#else
    arguments = application.arguments();
    if (!arguments.isEmpty()) arguments.removeFirst();
#endif
    return arguments;
}

// The process's one NDI sender. A static, so that it is released at process exit however the
// process ends (sender destroyed, then the runtime).
bk::ndi::NdiFrameSink &ndiSender(const QString &programDir) {
    static bk::ndi::NdiFrameSink sender([programDir] {
        using namespace bk::ndi;
        return bindRuntime(runtimeCandidates(searchEnvironment(programDir.toStdString())));
    });
    return sender;
}

#if defined(_WIN32)
// Window messages reach the title-bar theme (a change of the colourisation colour).
class WindowMessages : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
        if (type == "windows_generic_MSG") bk::win::handleWindowMessage(message);
        return false;
    }
};
#endif

} // namespace

int main(int argc, char *argv[]) {
#if defined(_WIN32)
    bk::win::attachConsole();
    bk::win::ComApartment com;
#endif
    if (bk::asksForQuestionImport(argc, argv)) {
        // The command-line import opens no window and needs no display.
        QCoreApplication application(argc, argv);
        return bk::runQuestionImport(launchArguments(application), stdout, stderr);
    }
    bk::prepareProcess();
    int code = 1;
    {
        bk::BkApplication application(argc, argv);
        const QStringList arguments = launchArguments(application);
        bk::ndi::NdiFrameSink &ndi = ndiSender(QCoreApplication::applicationDirPath());
        {
            bk::AppEntry entry(ndi);
            if (entry.start(arguments)) {
#if defined(_WIN32)
                WindowMessages windowMessages;
                application.installNativeEventFilter(&windowMessages);
                for (QWindow *window : QGuiApplication::topLevelWindows())
                    bk::win::applyTitleBarTheme(reinterpret_cast<void *>(window->winId()));
#endif
                code = application.exec() == 0 ? 0 : 1;
            }
        } // the window closes: its surface stops the sender
        ndi.shutdown();
    }
#if defined(_WIN32)
    return code;
#else
    endProcess(code);
#endif
}
