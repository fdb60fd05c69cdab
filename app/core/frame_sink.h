#pragma once
// Where a window's picture goes: a video source that is started once with the window's name and
// format, then fed frames of raw RGBA pixels, then stopped. The program's sink is the NDI
// sender, which the executable creates and hands to the window; tests hand in their own. Every
// call completes before it returns and says whether it worked.

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <utility>

namespace bk {

// The source a window publishes.
struct SourceConfig {
    QString name; // the NDI source name of the window's mode, for example "BibleKelvora-FULL"
    int width = 1280;
    int height = 720;
    int fps = 60;
};

// One picture: width x height pixels, 4 bytes each in the order red, green, blue, alpha
// (straight alpha), rows top to bottom without gaps. The bytes are lent for the call only.
struct Frame {
    int width = 0;
    int height = 0;
    QByteArrayView rgba;
};

// Why a call failed: a stable code ("ndi_start_failed", "bad_args", ...), a message, and the
// reason behind it when there is one.
struct FrameSinkError {
    QString code;
    QString message;
    QString details; // empty when there are none

    // "<message> (<code>)", followed by ": <details>" when there are details.
    QString describe() const;
};

// Success, or the error that stopped the call.
class [[nodiscard]] FrameSinkResult {
public:
    FrameSinkResult() = default; // success
    FrameSinkResult(FrameSinkError error) : _error(std::move(error)) {}

    bool ok() const { return !_error.has_value(); }
    // Only for a failed result.
    const FrameSinkError &error() const { return *_error; }

private:
    std::optional<FrameSinkError> _error;
};

class FrameSink {
public:
    virtual ~FrameSink() = default;
    // Creates the source. While one exists, a further start succeeds and changes nothing.
    virtual FrameSinkResult start(const SourceConfig &source) = 0;
    // Publishes one frame; a failed frame is simply not shown.
    virtual FrameSinkResult send(const Frame &frame) = 0;
    // Removes the source, if there is one. A later start creates it again.
    virtual FrameSinkResult stop() = 0;
};

} // namespace bk
