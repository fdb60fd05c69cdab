/*
 * Keeps the answer to one request: the first finish() stores flag and result before emitting, so
 * slots can already read both.
 */
#include "game_screen/screen_request.h"

namespace bk {

ScreenRequest::ScreenRequest(ScreenRequestKind kind, QVariantMap args, QObject *parent)
    : QObject(parent), _kind(kind), _args(std::move(args)) {}

void ScreenRequest::finish(const QVariant &result) {
    if (_finished) return;
    _finished = true;
    _result = result;
    emit finished();
}

} // namespace bk
