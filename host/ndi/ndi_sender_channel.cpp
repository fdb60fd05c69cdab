/*
 * Answers the calls start, sendFrameRgba and stop by checking loosely typed arguments and then
 * calling the NDI functions through a table that is bound on first need. Start and stop trigger
 * that binding; a frame relies on the sender a successful start left behind, so a frame without
 * one is refused and no library is searched for. Accepted frames are converted into one reused
 * buffer and handed to the runtime from there. Stop and shutdown share one release path, which
 * destroys the sender before the runtime.
 */
#include "ndi_sender_channel.h"

#include "pixel_order.h"

#include <QByteArray>
#include <QVariantMap>

#include <limits>

namespace bk::ndi {

namespace {

// The code for malformed arguments; a well-formed frame that has no sender or an impossible size
// gets ndi_send_failed instead.
const QString kBadArgs = QStringLiteral("bad_args");

MethodReply startFailed(const std::string &reason) {
    return MethodReply::error(QStringLiteral("ndi_start_failed"), QStringLiteral("NDI start failed"),
                              QString::fromStdString(reason));
}

MethodReply sendFailed() {
    return MethodReply::error(QStringLiteral("ndi_send_failed"), QStringLiteral("NDI send failed"));
}

// A missing key, or a value of another kind, reads as the empty text.
QString textArgument(const QVariantMap &map, const char *key) {
    const QVariant value = map.value(QString::fromLatin1(key));
    // The kind is compared first because toString() would also convert other kinds, for example
    // the number 5 to "5".
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

// A 32-bit integer, or a 64-bit one that fits in 32 bits; anything else reads as 0.
int32_t intArgument(const QVariantMap &map, const char *key) {
    const QVariant value = map.value(QString::fromLatin1(key));
    if (value.typeId() == QMetaType::Int) return value.toInt();
    if (value.typeId() == QMetaType::LongLong) {
        const qlonglong wide = value.toLongLong();
        // Without this range test the cast would wrap: 4294967297 would become 1 and pass as a
        // valid width. It reads as 0 instead, which sendFrameRgba refuses.
        if (wide >= std::numeric_limits<int32_t>::min() && wide <= std::numeric_limits<int32_t>::max())
            return int32_t(wide);
    }
    return 0;
}

} // namespace

NdiSenderChannel::NdiSenderChannel(RuntimeBinder binder) : _binder(std::move(binder)) {}

NdiSenderChannel::~NdiSenderChannel() {
    shutdown();
}

void NdiSenderChannel::shutdown() {
    if (_shutDown) return;
    _shutDown = true;
    // Tests _bound instead of calling binding(), so that an exit without any start or stop does
    // not load the library only to release it.
    if (_bound && _binding.functions.complete()) release();
    // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
    std::vector<uint8_t>().swap(_buffer);
}

void NdiSenderChannel::registerOn(Messenger &messenger) {
    // The handler captures this, so the object must outlive every call the messenger can still
    // make to it.
    messenger.setHandler(QStringLiteral("ndi_sender"),
                         [this](const QString &method, const QVariant &arguments, ReplyCallback reply) {
                             reply(handle(method, arguments));
                         });
}

const RuntimeBinding &NdiSenderChannel::binding() {
    if (!_bound) {
        // Set before the search, so a failed search is remembered too and later calls get the same
        // failure without searching again.
        _bound = true;
        // Calling an empty std::function would throw; an empty binding takes its place and
        // receives the general failure text below.
        _binding = _binder ? _binder() : RuntimeBinding{};
        if (!_binding.functions.complete() && _binding.failure.empty())
            _binding.failure = "NDI runtime not available";
    }
    return _binding;
}

MethodReply NdiSenderChannel::handle(const QString &method, const QVariant &arguments) {
    if (method == QLatin1String("start")) return start(arguments);
    if (method == QLatin1String("sendFrameRgba")) return sendFrameRgba(arguments);
    if (method == QLatin1String("stop")) return stop();
    return MethodReply::notImplemented();
}

MethodReply NdiSenderChannel::start(const QVariant &arguments) {
    if (arguments.typeId() != QMetaType::QVariantMap)
        return MethodReply::error(kBadArgs, QStringLiteral("Expected map"));
    const QVariantMap map = arguments.toMap();
    const QString name = textArgument(map, "name");
    const int32_t width = intArgument(map, "width");
    const int32_t height = intArgument(map, "height");
    const int32_t fps = intArgument(map, "fps");
    if (_sender) return MethodReply::success(true); // the first start's name and rate stay

    const RuntimeFunctions &runtime = binding().functions;
    if (!runtime.complete()) return startFailed(_binding.failure);
    if (!runtime.initialize()) return startFailed("NDIlib_initialize returned false");

    // The description holds a bare pointer into _name, so the text is stored in the member before
    // the description is built.
    _name = name.toStdString();
    const NdiSendCreate description{_name.c_str(), nullptr, true, false};
    _sender = runtime.sendCreate(&description);
    _width = width;
    _height = height;
    // A missing rate reads as 0 and becomes 1, so the numerator given to the runtime is at least
    // 1.
    _frameRate = fps < 1 ? 1 : fps;
    // With no sender stored, frames are still refused and the next start tries again.
    if (!_sender) return startFailed("NDIlib_send_create created no sender");
    return MethodReply::success(true);
}

MethodReply NdiSenderChannel::sendFrameRgba(const QVariant &arguments) {
    if (arguments.typeId() != QMetaType::QVariantMap)
        return MethodReply::error(kBadArgs, QStringLiteral("Expected map"));
    const QVariantMap map = arguments.toMap();
    const int32_t width = intArgument(map, "width");
    const int32_t height = intArgument(map, "height");
    const QVariant rgbaValue = map.value(QStringLiteral("rgba"));
    if (rgbaValue.typeId() != QMetaType::QByteArray)
        return MethodReply::error(kBadArgs, QStringLiteral("Expected rgba as Uint8List"));
    const QByteArray rgba = rgbaValue.toByteArray();
    if (rgba.isEmpty()) return MethodReply::error(kBadArgs, QStringLiteral("rgba is empty"));
    // (A row longer than the runtime's 32-bit stride can describe is no frame either.)
    if (!_sender || width < 1 || height < 1 || width > std::numeric_limits<int32_t>::max() / 4)
        return sendFailed();
    // 64-bit arithmetic, because 40000 x 40000 x 4 is 6400000000 and would overflow 32 bits. The
    // width limit above keeps even the largest height within range.
    const int64_t bytes = int64_t(width) * int64_t(height) * 4;
    // Extra bytes are accepted and ignored: 1920 x 1080 needs 8294400 bytes, and whatever follows
    // them is not read.
    if (int64_t(rgba.size()) < bytes)
        return MethodReply::error(kBadArgs, QStringLiteral("rgba is smaller than width x height x 4"));

    // Frames of an unchanged size reuse the same allocation.
    _buffer.resize(size_t(bytes));
    rgbaToBgra(reinterpret_cast<const uint8_t *>(rgba.constData()), _buffer.data(),
               size_t(width) * size_t(height));

    NdiVideoFrameV2 frame{};
    frame.xres = width;
    frame.yres = height;
    frame.FourCC = kNdiFourCcBgra;
    frame.frame_rate_N = _frameRate;
    frame.frame_rate_D = 1;
    // Treats pixels as square: 1920 x 1080 gives about 1.778.
    frame.picture_aspect_ratio = float(width) / float(height);
    frame.frame_format_type = kNdiFrameFormatProgressive;
    frame.timecode = kNdiTimecodeSynthesize;
    frame.p_data = _buffer.data();
    // Rows are packed without padding. The greatest width let through, 536870911, gives
    // 2147483644, which still fits in 32 bits.
    frame.line_stride_in_bytes = width * 4;
    frame.p_metadata = nullptr;
    frame.timestamp = 0;
    // Needs no check of the function table, because _sender is set only after start found the
    // table complete.
    _binding.functions.sendVideoV2(_sender, &frame);
    return MethodReply::success(true);
}

MethodReply NdiSenderChannel::stop() {
    // A stop before any start also runs the search, and a runtime that cannot be found still
    // counts as stopped.
    if (binding().functions.complete()) release();
    return MethodReply::success(true);
}

void NdiSenderChannel::release() {
    if (_sender) {
        _binding.functions.sendDestroy(_sender);
        // Cleared so that a second release, such as shutdown after stop, does not destroy the same
        // sender twice.
        _sender = nullptr;
    }
    _binding.functions.destroy();
}

} // namespace bk::ndi
