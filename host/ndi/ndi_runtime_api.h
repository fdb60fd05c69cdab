#pragma once
// Our own declarations of the part of the NDI runtime's C interface that the program uses: the
// five functions and the two records they take, laid out as the runtime expects them on 64-bit
// Windows and Linux. Nothing here comes from the vendor; the layout checks below pin it.

#include <cstddef>
#include <cstdint>

extern "C" {

struct NdiSendCreate {
    const char *p_ndi_name; // UTF-8 source name
    const char *p_groups;   // nullptr: the default groups
    bool clock_video;
    bool clock_audio;
};

inline constexpr int32_t kNdiFourCcBgra = 0x41524742; // 'B' 'G' 'R' 'A' read as little-endian
inline constexpr int32_t kNdiFrameFormatProgressive = 1;
inline constexpr int64_t kNdiTimecodeSynthesize = INT64_MAX;

struct NdiVideoFrameV2 {
    int32_t xres;
    int32_t yres;
    int32_t FourCC;
    int32_t frame_rate_N;
    int32_t frame_rate_D;
    float picture_aspect_ratio;
    int32_t frame_format_type;
    int64_t timecode;
    uint8_t *p_data;
    int32_t line_stride_in_bytes;
    const char *p_metadata;
    int64_t timestamp;
};

using NdiSendInstance = void *;

using NdiInitializeFn = bool (*)();
using NdiSendCreateFn = NdiSendInstance (*)(const NdiSendCreate *description);
using NdiSendVideoV2Fn = void (*)(NdiSendInstance instance, const NdiVideoFrameV2 *frame);
using NdiSendDestroyFn = void (*)(NdiSendInstance instance);
using NdiDestroyFn = void (*)();

} // extern "C"

static_assert(sizeof(void *) == 8, "the NDI records are declared for 64-bit programs");
static_assert(sizeof(NdiSendCreate) == 24);
static_assert(offsetof(NdiVideoFrameV2, frame_format_type) == 24);
static_assert(offsetof(NdiVideoFrameV2, timecode) == 32);
static_assert(offsetof(NdiVideoFrameV2, p_data) == 40);
static_assert(offsetof(NdiVideoFrameV2, line_stride_in_bytes) == 48);
static_assert(offsetof(NdiVideoFrameV2, p_metadata) == 56);
static_assert(offsetof(NdiVideoFrameV2, timestamp) == 64);
static_assert(sizeof(NdiVideoFrameV2) == 72);

namespace bk::ndi {

// The names the runtime exports, in the order the functions are bound.
inline constexpr const char *kInitializeName = "NDIlib_initialize";
inline constexpr const char *kSendCreateName = "NDIlib_send_create";
inline constexpr const char *kSendVideoV2Name = "NDIlib_send_send_video_v2";
inline constexpr const char *kSendDestroyName = "NDIlib_send_destroy";
inline constexpr const char *kDestroyName = "NDIlib_destroy";

// The bound runtime: all five functions, or none.
struct RuntimeFunctions {
    NdiInitializeFn initialize = nullptr;
    NdiSendCreateFn sendCreate = nullptr;
    NdiSendVideoV2Fn sendVideoV2 = nullptr;
    NdiSendDestroyFn sendDestroy = nullptr;
    NdiDestroyFn destroy = nullptr;

    bool complete() const { return initialize && sendCreate && sendVideoV2 && sendDestroy && destroy; }
};

} // namespace bk::ndi
