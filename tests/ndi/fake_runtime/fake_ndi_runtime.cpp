// A stand-in for the NDI runtime, for tests: it exports the five functions the program binds,
// checks every record it is given, counts frames per source name and keeps each source's last
// frame. With BK_FAKE_NDI_OUT naming a folder it writes there, every BK_FAKE_NDI_EVERY frames
// (30 unless set; 0: only when a sender or the runtime is destroyed):
//   <source name>.txt  the counts of the source (see report()), one "key value" per line
//   <source name>.png  its last frame as a receiver sees it (unless BK_FAKE_NDI_PNG=0)
//   runtime.txt        initialize/destroy counts and record faults outside frames
// BK_FAKE_NDI_INIT=fail makes NDIlib_initialize return false; BK_FAKE_NDI_CREATE=fail makes
// NDIlib_send_create return no sender. Built twice: the second variant lacks
// NDIlib_send_destroy (FAKE_NDI_WITHOUT_SEND_DESTROY), so the program must treat it as absent.

#include "ndi_runtime_api.h"
#include "png_writer.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#if defined(_WIN32)
#define FAKE_NDI_EXPORT extern "C" __declspec(dllexport)
#else
#define FAKE_NDI_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

struct Source {
    long frames = 0;
    long created = 0;
    long destroyed = 0;
    long violations = 0;
    std::string firstViolation = "-";
    int width = 0;
    int height = 0;
    int rateN = 0;
    int rateD = 0;
    int64_t firstFrameNs = 0;
    int64_t lastFrameNs = 0;
    std::vector<uint8_t> lastRgba; // converted back to R, G, B, A as a receiver shows it
};

struct Sender {
    std::string name;
};

struct State {
    std::mutex mutex;
    long initializeCalls = 0;
    long destroyCalls = 0;
    long runtimeViolations = 0;
    std::string firstRuntimeViolation = "-";
    std::set<Sender *> live;
    std::map<std::string, Source> sources;
};

// Never destroyed: the program may call NDIlib_destroy from its own exit handlers, after this
// library's static objects would have been torn down.
State &state() {
    static State *s = new State;
    return *s;
}

std::string env(const char *name) {
    const char *value = std::getenv(name);
    return value ? value : "";
}

int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void runtimeViolation(State &s, const std::string &what) {
    if (s.runtimeViolations++ == 0) s.firstRuntimeViolation = what;
}

void violation(Source &source, const std::string &what) {
    if (source.violations++ == 0) source.firstViolation = what;
}

std::string report(const std::string &name, const Source &source) {
    std::ostringstream out;
    out << "source " << name << "\nframes " << source.frames << "\nwidth " << source.width << "\nheight "
        << source.height << "\nframe_rate " << source.rateN << "/" << source.rateD << "\ncreated "
        << source.created << "\ndestroyed " << source.destroyed << "\nviolations " << source.violations
        << "\nfirst_violation " << source.firstViolation << "\nfirst_frame_ns " << source.firstFrameNs
        << "\nlast_frame_ns " << source.lastFrameNs << "\n";
    return out.str();
}

void writeRuntime(State &s) {
    const std::string folder = env("BK_FAKE_NDI_OUT");
    if (folder.empty()) return;
    std::ostringstream out;
    out << "initialize " << s.initializeCalls << "\ndestroy " << s.destroyCalls << "\nviolations "
        << s.runtimeViolations << "\nfirst_violation " << s.firstRuntimeViolation << "\n";
    fake_ndi::writeTextFile(folder + "/runtime.txt", out.str());
}

void writeSource(const std::string &name, const Source &source) {
    const std::string folder = env("BK_FAKE_NDI_OUT");
    if (folder.empty()) return;
    fake_ndi::writeTextFile(folder + "/" + name + ".txt", report(name, source));
    if (env("BK_FAKE_NDI_PNG") != "0" && !source.lastRgba.empty())
        fake_ndi::writePng(folder + "/" + name + ".png", source.lastRgba.data(), source.width, source.height);
}

long everyFrames() {
    const std::string every = env("BK_FAKE_NDI_EVERY");
    return every.empty() ? 30 : std::strtol(every.c_str(), nullptr, 10);
}

} // namespace

FAKE_NDI_EXPORT bool NDIlib_initialize() {
    State &s = state();
    std::lock_guard lock(s.mutex);
    ++s.initializeCalls;
    return env("BK_FAKE_NDI_INIT") != "fail";
}

FAKE_NDI_EXPORT NdiSendInstance NDIlib_send_create(const NdiSendCreate *description) {
    State &s = state();
    std::lock_guard lock(s.mutex);
    if (!description || !description->p_ndi_name || !*description->p_ndi_name) {
        runtimeViolation(s, "send_create without a source name");
        return nullptr;
    }
    if (description->p_groups) runtimeViolation(s, "send_create with groups");
    if (!description->clock_video) runtimeViolation(s, "send_create without clock_video");
    if (description->clock_audio) runtimeViolation(s, "send_create with clock_audio");
    if (env("BK_FAKE_NDI_CREATE") == "fail") return nullptr;
    auto *sender = new Sender{description->p_ndi_name};
    s.live.insert(sender);
    ++s.sources[sender->name].created;
    writeRuntime(s);
    return sender;
}

FAKE_NDI_EXPORT void NDIlib_send_send_video_v2(NdiSendInstance instance, const NdiVideoFrameV2 *frame) {
    State &s = state();
    std::lock_guard lock(s.mutex);
    auto *sender = static_cast<Sender *>(instance);
    if (!s.live.count(sender)) {
        runtimeViolation(s, "frame for an unknown sender");
        return;
    }
    Source &source = s.sources[sender->name];
    if (!frame) {
        violation(source, "no frame record");
        return;
    }
    const int w = frame->xres, h = frame->yres;
    bool usable = w >= 1 && h >= 1 && frame->p_data && frame->line_stride_in_bytes == w * 4;
    if (w < 1 || h < 1) violation(source, "size " + std::to_string(w) + "x" + std::to_string(h));
    if (frame->FourCC != kNdiFourCcBgra) violation(source, "FourCC " + std::to_string(frame->FourCC));
    if (frame->line_stride_in_bytes != w * 4)
        violation(source, "stride " + std::to_string(frame->line_stride_in_bytes));
    if (frame->frame_rate_N < 1 || frame->frame_rate_D != 1)
        violation(source, "frame rate " + std::to_string(frame->frame_rate_N) + "/" +
                              std::to_string(frame->frame_rate_D));
    if (h >= 1 && std::fabs(frame->picture_aspect_ratio - float(w) / float(h)) > 1e-5f)
        violation(source, "aspect ratio " + std::to_string(frame->picture_aspect_ratio));
    if (frame->frame_format_type != kNdiFrameFormatProgressive)
        violation(source, "frame format " + std::to_string(frame->frame_format_type));
    if (frame->timecode != kNdiTimecodeSynthesize)
        violation(source, "timecode " + std::to_string(frame->timecode));
    if (!frame->p_data) violation(source, "no pixels");
    if (frame->p_metadata) violation(source, "metadata");
    if (frame->timestamp != 0) violation(source, "timestamp " + std::to_string(frame->timestamp));

    ++source.frames;
    source.lastFrameNs = nowNs();
    if (source.frames == 1) source.firstFrameNs = source.lastFrameNs;
    source.rateN = frame->frame_rate_N;
    source.rateD = frame->frame_rate_D;
    if (usable) {
        source.width = w;
        source.height = h;
        source.lastRgba.resize(size_t(w) * size_t(h) * 4);
        const uint8_t *in = frame->p_data;
        uint8_t *out = source.lastRgba.data();
        for (size_t i = 0, n = size_t(w) * size_t(h); i < n; ++i, in += 4, out += 4) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            out[3] = in[3];
        }
    }
    const long every = everyFrames();
    if (every > 0 && source.frames % every == 0) writeSource(sender->name, source);
}

#if !defined(FAKE_NDI_WITHOUT_SEND_DESTROY)
FAKE_NDI_EXPORT void NDIlib_send_destroy(NdiSendInstance instance) {
    State &s = state();
    std::lock_guard lock(s.mutex);
    auto *sender = static_cast<Sender *>(instance);
    if (!s.live.erase(sender)) {
        runtimeViolation(s, "send_destroy of an unknown sender");
        return;
    }
    Source &source = s.sources[sender->name];
    ++source.destroyed;
    writeSource(sender->name, source);
    delete sender;
}
#endif

FAKE_NDI_EXPORT void NDIlib_destroy() {
    State &s = state();
    std::lock_guard lock(s.mutex);
    ++s.destroyCalls;
    for (const auto &[name, source] : s.sources)
        writeSource(name, source);
    writeRuntime(s);
}

// For tests in the same process: what this copy of the runtime has seen.
FAKE_NDI_EXPORT long fake_ndi_count(const char *what, const char *source) {
    State &s = state();
    std::lock_guard lock(s.mutex);
    const std::string key = what;
    if (key == "initialize") return s.initializeCalls;
    if (key == "destroy") return s.destroyCalls;
    if (key == "live") return long(s.live.size());
    if (key == "runtime_violations") return s.runtimeViolations;
    const auto found = s.sources.find(source ? source : "");
    if (found == s.sources.end()) return -1;
    if (key == "frames") return found->second.frames;
    if (key == "created") return found->second.created;
    if (key == "destroyed") return found->second.destroyed;
    if (key == "violations") return found->second.violations;
    if (key == "width") return found->second.width;
    if (key == "height") return found->second.height;
    if (key == "rate") return found->second.rateN;
    return -1;
}

// Copies the last frame of `source` (R, G, B, A) into `out` when it fits; its size in bytes.
FAKE_NDI_EXPORT long fake_ndi_last_frame(const char *source, uint8_t *out, long capacity) {
    State &s = state();
    std::lock_guard lock(s.mutex);
    const auto found = s.sources.find(source ? source : "");
    if (found == s.sources.end()) return -1;
    const auto &bytes = found->second.lastRgba;
    if (out && capacity >= long(bytes.size())) std::memcpy(out, bytes.data(), bytes.size());
    return long(bytes.size());
}

// Forgets everything (between tests).
FAKE_NDI_EXPORT void fake_ndi_reset() {
    State &s = state();
    std::lock_guard lock(s.mutex);
    for (Sender *sender : s.live)
        delete sender;
    s.live.clear();
    s.sources.clear();
    s.initializeCalls = s.destroyCalls = s.runtimeViolations = 0;
    s.firstRuntimeViolation = "-";
}
