/*
 * Routes each call by channel name to a handler in one process-wide table and brings the answer
 * back through a callback. invokeMethod wraps that callback in a PendingReply, which keeps the
 * first reply and signals it. The table has no lock, so registration and calls must share one
 * thread.
 */
#include "shell/method_channel.h"

#include <QHash>

namespace bk {

struct Messenger::Handlers {
    QHash<QString, MethodHandler> byChannel;
};

Messenger::Messenger() : _handlers(std::make_unique<Handlers>()) {}

Messenger &Messenger::instance() {
    static Messenger messenger;
    return messenger;
}

void Messenger::setHandler(const QString &channel, MethodHandler handler) {
    if (handler)
        _handlers->byChannel.insert(channel, std::move(handler));
    else
        _handlers->byChannel.remove(channel);
}

bool Messenger::hasHandler(const QString &channel) const {
    return _handlers->byChannel.contains(channel);
}

void Messenger::invoke(const QString &channel, const QString &method, const QVariant &arguments,
                       ReplyCallback reply) {
    const auto found = _handlers->byChannel.constFind(channel);
    if (found == _handlers->byChannel.cend()) {
        reply(MethodReply::error(QStringLiteral("channel_unavailable"),
                                 QStringLiteral("No handler on channel %1").arg(channel)));
        return;
    }
    // A copy: the handler may replace itself while it runs.
    const MethodHandler handler = found.value();
    handler(method, arguments, std::move(reply));
}

void PendingReply::finish(MethodReply reply) {
    // Later replies are ignored; flag and reply are set before the signal so that its slots can
    // read them.
    if (_finished) return;
    _finished = true;
    _reply = std::move(reply);
    emit finished();
}

// A handler that replies at once emits finished() before this returns, so callers must check
// isFinished() before waiting.
std::shared_ptr<PendingReply> invokeMethod(const QString &channel, const QString &method,
                                           const QVariant &arguments) {
    auto pending = std::make_shared<PendingReply>();
    Messenger::instance().invoke(channel, method, arguments,
                                 [pending](MethodReply reply) { pending->finish(std::move(reply)); });
    return pending;
}

} // namespace bk
