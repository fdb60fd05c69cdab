#pragma once
// The client side of the `ndi_sender` channel: start an NDI source, send it RGBA frames, stop
// it. Each operation completes when the host executable has replied, and throws
// NdiChannelError when the reply is an error or "not implemented".

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QVariant>

#include <stdexcept>

namespace bk {

inline constexpr const char *kNdiSenderChannel = "ndi_sender";

class NdiChannelError : public std::runtime_error {
public:
    NdiChannelError(QString code, QString message, QString details);
    QString code;
    QString message;
    QString details; // the host's reason, when it gave one
};

namespace NdiSender {
QCoro::Task<QVariant> start(QString name, int width, int height, int fps);
// `rgba`: width x height pixels, 4 bytes each in the order red, green, blue, alpha, rows top to
// bottom without gaps. The bytes must stay valid until the call completes.
QCoro::Task<QVariant> sendFrameRgba(QByteArray rgba, int width, int height);
QCoro::Task<QVariant> stop();
} // namespace NdiSender

} // namespace bk
