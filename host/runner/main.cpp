// bible_kelvora: opens the window of the host or of an output, hands the application logic
// its launch arguments, and exits with 0 when the window closes, 1 when it cannot be built.

#include "shell/entry.h"
#include "shell/error_hooks.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(BibleKelvoraPlugin)

int main(int argc, char *argv[]) {
    bk::prepareProcess();
    bk::BkApplication application(argc, argv);
    QStringList arguments = application.arguments();
    if (!arguments.isEmpty()) arguments.removeFirst(); // the program's own path

    bk::AppEntry entry;
    if (!entry.start(arguments)) return 1;
    return application.exec() == 0 ? 0 : 1;
}
