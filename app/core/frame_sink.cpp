/*
 * Joins the parts of a sink error into one line of text.
 */
#include "core/frame_sink.h"

namespace bk {

QString FrameSinkError::describe() const {
    QString text = QStringLiteral("%1 (%2)").arg(message, code);
    if (!details.isEmpty()) text += QStringLiteral(": ") + details;
    return text;
}

} // namespace bk
