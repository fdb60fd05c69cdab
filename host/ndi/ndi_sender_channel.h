#pragma once
// The host side of the `ndi_sender` channel: "start" creates the process's NDI source, each
// "sendFrameRgba" converts a frame from RGBA to BGRA into a retained buffer and hands it to the
// runtime, "stop" destroys the source and releases the runtime. One object per process; its
// destruction at exit releases the sender and the runtime once more.

#include "ndi_runtime_library.h"
#include "shell/method_channel.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <string>
#include <vector>

namespace bk::ndi {

// Finds the runtime; called at the first "start" or "stop" that needs it, once per process.
using RuntimeBinder = std::function<RuntimeBinding()>;

class NdiSenderChannel {
public:
    explicit NdiSenderChannel(RuntimeBinder binder);
    // Runs shutdown() unless it ran.
    ~NdiSenderChannel();
    NdiSenderChannel(const NdiSenderChannel &) = delete;
    NdiSenderChannel &operator=(const NdiSenderChannel &) = delete;

    // Every call gets exactly one reply, whatever its argument.
    MethodReply handle(const QString &method, const QVariant &arguments);

    // Installs this object as the handler of "ndi_sender" on `messenger`; replies come before
    // the call returns.
    void registerOn(Messenger &messenger);

    // At process exit, once: destroys the sender if there is one, releases the runtime and frees
    // the conversion buffer. The program calls it when its event loop has ended, while the
    // runtime library is certainly intact; later calls answer "stop" and nothing else.
    void shutdown();

    bool hasSender() const { return _sender != nullptr; }

private:
    MethodReply start(const QVariant &arguments);
    MethodReply sendFrameRgba(const QVariant &arguments);
    MethodReply stop();
    const RuntimeBinding &binding();
    void release();

    RuntimeBinder _binder;
    bool _bound = false;
    bool _shutDown = false;
    RuntimeBinding _binding;
    NdiSendInstance _sender = nullptr;
    std::string _name;
    int32_t _width = 0;
    int32_t _height = 0;
    int32_t _frameRate = 30;
    std::vector<uint8_t> _buffer;
};

} // namespace bk::ndi
