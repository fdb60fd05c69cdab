// The ndi_sender channel on arbitrary calls: the method name and an argument tree of every type
// (texts, 32/64-bit integers, doubles, booleans, byte arrays, lists, maps, null) are read from
// the input. Every call gets exactly one reply, and a frame handed to the runtime is read whole,
// so a short pixel buffer shows up as an out-of-bounds read.
#include "ndi_sender_channel.h"

#include <QByteArray>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

volatile uint8_t g_sink = 0;
int g_sender = 0;

bool initialize() { return true; }
NdiSendInstance sendCreate(const NdiSendCreate *description) {
    if (!description || !description->p_ndi_name) std::abort();
    return &g_sender;
}
void sendVideo(NdiSendInstance, const NdiVideoFrameV2 *frame) {
    if (frame->xres <= 0 || frame->yres <= 0 || frame->line_stride_in_bytes < frame->xres * 4) std::abort();
    const size_t bytes = size_t(frame->line_stride_in_bytes) * size_t(frame->yres);
    uint8_t x = 0;
    for (size_t i = 0; i < bytes; ++i) x ^= frame->p_data[i];
    g_sink = x;
}
void sendDestroy(NdiSendInstance) {}
void destroy() {}

class Input {
public:
    Input(const uint8_t *data, size_t size) : _p(data), _end(data + size) {}
    bool empty() const { return _p >= _end; }
    uint8_t byte() { return empty() ? 0 : *_p++; }
    int64_t integer(int bytes) {
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v = (v << 8) | byte();
        return int64_t(v);
    }
    QByteArray bytes() {
        const size_t n = std::min<size_t>(size_t(integer(2)), size_t(_end - _p));
        QByteArray b(reinterpret_cast<const char *>(_p), qsizetype(n));
        _p += n;
        return b;
    }
    QVariant value(int depth) {
        static const char *keys[] = {"name", "width", "height", "fps", "rgba", "Name", ""};
        switch (depth > 4 ? byte() % 7 : byte() % 10) {
        case 0: return QString::fromUtf8(bytes());
        case 1: return qint32(integer(4));
        case 2: return qint64(integer(8));
        case 3: return bytes();
        case 4: return double(integer(8)) / 7.0;
        case 5: return bool(byte() & 1);
        case 6: return QVariant();
        case 7: {
            QVariantList list;
            for (int n = byte() % 8; n > 0 && !empty(); --n) list << value(depth + 1);
            return list;
        }
        default: {
            QVariantMap map;
            for (int n = byte() % 6; n > 0 && !empty(); --n) {
                const uint8_t k = byte();
                const QString key = k < 200 ? QString::fromLatin1(keys[k % 7]) : QString::fromUtf8(bytes());
                map.insert(key, value(depth + 1));
            }
            return map;
        }
        }
    }

private:
    const uint8_t *_p;
    const uint8_t *_end;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const char *methods[] = {"start", "sendFrameRgba", "stop", "Start", "dispose", ""};
    bk::ndi::NdiSenderChannel channel([] {
        bk::ndi::RuntimeBinding binding;
        binding.functions = {initialize, sendCreate, sendVideo, sendDestroy, destroy};
        binding.path = "in-process";
        return binding;
    });
    Input in(data, size);
    // A short program of calls on one channel, as a window makes them over its life.
    for (int calls = 0; calls < 8 && !in.empty(); ++calls) {
        const QString method = QString::fromLatin1(methods[in.byte() % 6]);
        (void)channel.handle(method, in.value(0));
    }
    channel.shutdown();
    return 0;
}
