#pragma once
// The canonical book names of each testament, in Bible order.

#include <QStringList>

namespace bk {

const QStringList &oldTestamentBooks(); // 39 names
const QStringList &newTestamentBooks(); // 27 names

// "old" and "new" (exactly, case counts) give the shared constant lists; any other text gives
// a new list of all 66 names.
QStringList booksForTestament(const QString &testament);

} // namespace bk
