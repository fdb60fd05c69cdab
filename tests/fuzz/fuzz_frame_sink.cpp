// The NDI frame sink on arbitrary calls: a short program of starts (name, width, height, rate),
// frames (width, height and a pixel buffer of any length) and stops is read from the input, as
// a window makes them over its life. Every call returns success or one of the sink's errors;
// a frame it accepts is read whole from the caller's buffer and from the conversion buffer the
// runtime gets, so a short buffer shows up as an out-of-bounds read.
#include "ndi_frame_sink.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

volatile uint8_t g_sink = 0;
int g_sender = 0;

bool initialize() {
    return true;
}
NdiSendInstance sendCreate(const NdiSendCreate *description) {
    if (!description || !description->p_ndi_name) std::abort();
    return &g_sender;
}
void sendVideo(NdiSendInstance, const NdiVideoFrameV2 *frame) {
    if (frame->xres <= 0 || frame->yres <= 0 || frame->line_stride_in_bytes < frame->xres * 4) std::abort();
    const size_t bytes = size_t(frame->line_stride_in_bytes) * size_t(frame->yres);
    uint8_t x = 0;
    for (size_t i = 0; i < bytes; ++i)
        x ^= frame->p_data[i];
    g_sink = x;
}
void sendDestroy(NdiSendInstance) {}
void destroy() {}

class Input {
public:
    Input(const uint8_t *data, size_t size) : _p(data), _end(data + size) {}
    bool empty() const { return _p >= _end; }
    uint8_t byte() { return empty() ? 0 : *_p++; }
    int32_t integer() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | byte();
        return int32_t(v);
    }
    // A length (two bytes) and that many bytes, in a buffer of exactly that size.
    std::vector<uint8_t> bytes() {
        const size_t n = std::min<size_t>(size_t(byte()) << 8 | byte(), size_t(_end - _p));
        std::vector<uint8_t> b(_p, _p + n);
        _p += n;
        return b;
    }

private:
    const uint8_t *_p;
    const uint8_t *_end;
};

bool isError(const bk::FrameSinkResult &result, const char *code, const char *message) {
    return !result.ok() && result.error().code == QLatin1String(code) &&
           result.error().message == QLatin1String(message);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    bk::ndi::NdiFrameSink sink([] {
        bk::ndi::RuntimeBinding binding;
        binding.functions = {initialize, sendCreate, sendVideo, sendDestroy, destroy};
        binding.path = "in-process";
        return binding;
    });
    Input in(data, size);
    for (int calls = 0; calls < 16 && !in.empty(); ++calls) {
        switch (in.byte() % 3) {
        case 0: {
            bk::SourceConfig source;
            source.width = in.integer();
            source.height = in.integer();
            source.fps = in.integer();
            const std::vector<uint8_t> name = in.bytes();
            source.name =
                QString::fromUtf8(reinterpret_cast<const char *>(name.data()), qsizetype(name.size()));
            if (!sink.start(source).ok() || !sink.hasSender()) std::abort();
            break;
        }
        case 1: {
            const int32_t width = in.integer();
            const int32_t height = in.integer();
            const std::vector<uint8_t> rgba = in.bytes();
            const bool hadSender = sink.hasSender();
            const bk::FrameSinkResult result =
                sink.send({width, height, QByteArrayView(rgba.data(), qsizetype(rgba.size()))});
            if (result.ok()) {
                // Accepted: a sender, a real size, and enough bytes for it.
                if (!hadSender || width < 1 || height < 1 ||
                    int64_t(rgba.size()) < int64_t(width) * height * 4)
                    std::abort();
            } else if (!isError(result, "bad_args", "rgba is empty") &&
                       !isError(result, "ndi_send_failed", "NDI send failed") &&
                       !isError(result, "bad_args", "rgba is smaller than width x height x 4")) {
                std::abort();
            }
            break;
        }
        default:
            if (!sink.stop().ok() || sink.hasSender()) std::abort();
        }
    }
    sink.shutdown();
    return 0;
}
