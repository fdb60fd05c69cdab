#include "core/ports.h"

#include <QCoreApplication>

namespace bk {

// Leaves the event loop at once; main() returns the code after the usual clean-up.
void QtProcessControl::exitNow(int code) {
    QCoreApplication::exit(code);
}

} // namespace bk
