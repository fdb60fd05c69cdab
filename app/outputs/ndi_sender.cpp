/*
 * Turns each NDI operation into one method call on the channel, and its reply into a return value
 * or an exception. The public coroutines pack their parameters into a map and hand it to call(),
 * which sends it, waits for the reply and sorts it by kind. No state is kept between calls, so
 * nothing here enforces an order of start, frames and stop.
 */
#include "outputs/ndi_sender.h"

#include "shell/method_channel.h"

#include <QCoroSignal>
#include <QVariantMap>

namespace bk {

namespace {
// Message "No source", code "init" and details "busy" give "No source (init): busy"; without
// details the colon part is dropped.
std::string describe(const QString &code, const QString &message, const QString &details) {
    QString text = QStringLiteral("%1 (%2)").arg(message, code);
    if (!details.isEmpty()) text += QStringLiteral(": ") + details;
    return text.toStdString();
}

QCoro::Task<QVariant> call(QString method, QVariant arguments) {
    const std::shared_ptr<PendingReply> pending =
        invokeMethod(QString::fromLatin1(kNdiSenderChannel), method, arguments);
    // A reply may be there already. Its signal would then have fired before anyone listened, and
    // awaiting it would never resume.
    if (!pending->isFinished()) co_await qCoro(pending.get(), &PendingReply::finished);
    const MethodReply &reply = pending->reply();
    switch (reply.kind) {
    case MethodReply::Kind::Success:
        co_return reply.value;
    case MethodReply::Kind::Error:
        throw NdiChannelError(reply.code, reply.message, reply.details.toString());
    case MethodReply::Kind::NotImplemented:
        break;
    }
    throw NdiChannelError(QStringLiteral("not_implemented"),
                          QStringLiteral("The host does not implement %1").arg(method), {});
}
} // namespace

// The base class is initialised before the members, so describe() still reads the parameters
// whole; the moves that empty them come after.
NdiChannelError::NdiChannelError(QString code_, QString message_, QString details_)
    : std::runtime_error(describe(code_, message_, details_)), code(std::move(code_)),
      message(std::move(message_)), details(std::move(details_)) {}

namespace NdiSender {

QCoro::Task<QVariant> start(QString name, int width, int height, int fps) {
    QVariantMap arguments;
    arguments.insert(QStringLiteral("name"), name);
    arguments.insert(QStringLiteral("width"), width);
    arguments.insert(QStringLiteral("height"), height);
    arguments.insert(QStringLiteral("fps"), fps);
    co_return co_await call(QStringLiteral("start"), arguments);
}

QCoro::Task<QVariant> sendFrameRgba(QByteArray rgba, int width, int height) {
    QVariantMap arguments;
    arguments.insert(QStringLiteral("width"), width);
    arguments.insert(QStringLiteral("height"), height);
    // Only the handle moves into the map; QByteArray shares its data, so the pixels are not
    // copied.
    arguments.insert(QStringLiteral("rgba"), std::move(rgba));
    co_return co_await call(QStringLiteral("sendFrameRgba"), arguments);
}

QCoro::Task<QVariant> stop() {
    co_return co_await call(QStringLiteral("stop"), QVariant());
}

} // namespace NdiSender
} // namespace bk
