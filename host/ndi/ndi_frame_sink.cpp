/*
 * Sends RGBA pictures as BGRA video frames through an NDI runtime that is looked up when first
 * needed. The lookup's result is kept, good or bad, and the sender exists only between a
 * successful start and the next release. Stop and shutdown share that release, which ends the
 * sender before the runtime. Failures are returned as error records with a fixed code and message.
 */
#include "ndi_frame_sink.h"

#include "pixel_order.h"

#include <limits>

namespace bk::ndi {

namespace {

FrameSinkError badArgs(const char *message) {
    return {QStringLiteral("bad_args"), QString::fromLatin1(message), {}};
}

FrameSinkError startFailed(const std::string &reason) {
    return {QStringLiteral("ndi_start_failed"), QStringLiteral("NDI start failed"),
            QString::fromStdString(reason)};
}

FrameSinkError sendFailed() {
    return {QStringLiteral("ndi_send_failed"), QStringLiteral("NDI send failed"), {}};
}

} // namespace

NdiFrameSink::NdiFrameSink(RuntimeBinder binder) : _binder(std::move(binder)) {}

NdiFrameSink::~NdiFrameSink() {
    shutdown();
}

// Reads _bound instead of calling binding(), so that ending a program that never used NDI does not
// load the runtime.
void NdiFrameSink::shutdown() {
    if (_shutDown) return;
    _shutDown = true;
    if (_bound && _binding.functions.complete()) release();
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<uint8_t>().swap(_buffer);
}

// The flag is set before the binder runs and is not reset, so a missing runtime is not searched
// for again. An incomplete binding always leaves with a reason for start() to report.
const RuntimeBinding &NdiFrameSink::binding() {
    if (!_bound) {
        _bound = true;
        _binding = _binder ? _binder() : RuntimeBinding{};
        if (!_binding.functions.complete() && _binding.failure.empty())
            _binding.failure = "NDI runtime not available";
    }
    return _binding;
}

FrameSinkResult NdiFrameSink::start(const SourceConfig &source) {
    if (_sender) return {}; // the first start's name and rate stay

    const RuntimeFunctions &runtime = binding().functions;
    if (!runtime.complete()) return startFailed(_binding.failure);
    if (!runtime.initialize()) return startFailed("NDIlib_initialize returned false");

    // Kept in a member so that the pointer in the description refers to text that outlives this
    // call.
    _name = source.name.toStdString();
    const NdiSendCreate description{_name.c_str(), nullptr, true, false};
    _sender = runtime.sendCreate(&description);
    _frameRate = source.fps < 1 ? 1 : source.fps;
    if (!_sender) return startFailed("NDIlib_send_create created no sender");
    return {};
}

FrameSinkResult NdiFrameSink::send(const Frame &frame) {
    const int32_t width = frame.width;
    const int32_t height = frame.height;
    if (frame.rgba.isEmpty()) return badArgs("rgba is empty");
    // (A row longer than the runtime's 32-bit stride can describe is no frame either.)
    if (!_sender || width < 1 || height < 1 || width > std::numeric_limits<int32_t>::max() / 4)
        return sendFailed();
    // With the width at most 536870911 the product stays below 2^62, so it cannot overflow 64
    // bits, and the stride of width x 4 fits 32 bits.
    const int64_t bytes = int64_t(width) * int64_t(height) * 4;
    if (int64_t(frame.rgba.size()) < bytes) return badArgs("rgba is smaller than width x height x 4");

    // Frames of an unchanged size reuse the memory: 1920 x 1080 needs 8294400 bytes each time, in
    // rows of 7680.
    _buffer.resize(size_t(bytes));
    rgbaToBgra(reinterpret_cast<const uint8_t *>(frame.rgba.data()), _buffer.data(),
               size_t(width) * size_t(height));

    NdiVideoFrameV2 video{};
    video.xres = width;
    video.yres = height;
    video.FourCC = kNdiFourCcBgra;
    video.frame_rate_N = _frameRate;
    video.frame_rate_D = 1;
    video.picture_aspect_ratio = float(width) / float(height);
    video.frame_format_type = kNdiFrameFormatProgressive;
    video.timecode = kNdiTimecodeSynthesize;
    video.p_data = _buffer.data();
    video.line_stride_in_bytes = width * 4;
    video.p_metadata = nullptr;
    video.timestamp = 0;
    // The functions need no check here, because a sender exists only when the binding was
    // complete.
    _binding.functions.sendVideoV2(_sender, &video);
    return {};
}

FrameSinkResult NdiFrameSink::stop() {
    if (binding().functions.complete()) release();
    return {};
}

// Requires complete functions, which both callers check. The runtime is released even without a
// sender, which also covers a start that initialised it but got no sender.
void NdiFrameSink::release() {
    if (_sender) {
        _binding.functions.sendDestroy(_sender);
        _sender = nullptr;
    }
    _binding.functions.destroy();
}

} // namespace bk::ndi
