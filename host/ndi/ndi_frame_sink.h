#pragma once
// The program's frame sink: start creates the process's NDI source, each frame is converted
// from RGBA to BGRA into a retained buffer and handed to the runtime, stop destroys the source
// and releases the runtime. One object per process; its destruction at exit releases the sender
// and the runtime once more.

#include "core/frame_sink.h"
#include "ndi_runtime_library.h"

#include <functional>
#include <string>
#include <vector>

namespace bk::ndi {

// Finds the runtime; called at the first start or stop that needs it, once per process.
using RuntimeBinder = std::function<RuntimeBinding()>;

class NdiFrameSink : public FrameSink {
public:
    explicit NdiFrameSink(RuntimeBinder binder);
    // Runs shutdown() unless it ran.
    ~NdiFrameSink() override;
    NdiFrameSink(const NdiFrameSink &) = delete;
    NdiFrameSink &operator=(const NdiFrameSink &) = delete;

    // Fails with ("ndi_start_failed", "NDI start failed", <reason>) when the runtime is absent,
    // cannot be initialised or creates no sender.
    FrameSinkResult start(const SourceConfig &source) override;
    // Fails with ("bad_args", "rgba is empty"), ("ndi_send_failed", "NDI send failed") without a
    // sender or for a width or height below 1, or ("bad_args", "rgba is smaller than width x
    // height x 4"); only width x height x 4 bytes are read.
    FrameSinkResult send(const Frame &frame) override;
    // Always succeeds.
    FrameSinkResult stop() override;

    // At process exit, once: destroys the sender if there is one, releases the runtime and frees
    // the conversion buffer. The program calls it when its event loop has ended, while the
    // runtime library is certainly intact; later calls do nothing.
    void shutdown();

    bool hasSender() const { return _sender != nullptr; }

private:
    const RuntimeBinding &binding();
    void release();

    RuntimeBinder _binder;
    bool _bound = false;
    bool _shutDown = false;
    RuntimeBinding _binding;
    NdiSendInstance _sender = nullptr;
    std::string _name;
    int32_t _frameRate = 30;
    std::vector<uint8_t> _buffer;
};

} // namespace bk::ndi
