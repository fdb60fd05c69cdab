#pragma once
// Named method channels between the application logic and the host executable, in process.
// A call is a method name plus one argument value; the encoding is QVariant: text (QString),
// 32- and 64-bit integers (int, qlonglong), byte arrays (QByteArray) and maps (QVariantMap),
// nested freely. The reply is a success with a value, an error with code, message and details,
// or "not implemented". The handler may reply at once or later, exactly once.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace bk {

struct MethodReply {
    enum class Kind { Success, Error, NotImplemented };
    Kind kind = Kind::NotImplemented;
    QVariant value;   // success
    QString code;     // error
    QString message;  // error
    QVariant details; // error; invalid when there are none

    static MethodReply success(QVariant value) { return {Kind::Success, std::move(value), {}, {}, {}}; }
    static MethodReply error(QString code, QString message, QVariant details = {}) {
        return {Kind::Error, {}, std::move(code), std::move(message), std::move(details)};
    }
    static MethodReply notImplemented() { return {}; }
};

using ReplyCallback = std::function<void(MethodReply)>;
using MethodHandler =
    std::function<void(const QString &method, const QVariant &arguments, ReplyCallback reply)>;

// The process-wide messenger. Handlers and calls belong to the main thread.
class Messenger {
public:
    static Messenger &instance();
    // Installs (or, with an empty handler, removes) the handler of `channel`.
    void setHandler(const QString &channel, MethodHandler handler);
    bool hasHandler(const QString &channel) const;
    // Calls `method` on `channel`; `reply` is called once, now or later. A channel without a
    // handler replies with the error ("channel_unavailable", "No handler on channel <name>").
    void invoke(const QString &channel, const QString &method, const QVariant &arguments,
                ReplyCallback reply);

private:
    struct Handlers;
    Messenger();
    std::unique_ptr<Handlers> _handlers;
};

// A reply awaited by a coroutine: finished() is emitted once when it arrives.
class PendingReply : public QObject {
    Q_OBJECT
public:
    bool isFinished() const { return _finished; }
    const MethodReply &reply() const { return _reply; }
    void finish(MethodReply reply);
signals:
    void finished();

private:
    bool _finished = false;
    MethodReply _reply;
};

// Starts a call whose reply fills the returned object (which stays valid until the reply even
// when the caller lets go of it earlier).
std::shared_ptr<PendingReply> invokeMethod(const QString &channel, const QString &method,
                                           const QVariant &arguments);

} // namespace bk
