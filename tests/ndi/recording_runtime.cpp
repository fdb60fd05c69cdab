/*
 * Stands in for the NDI library: the five functions write their calls into one shared recorder,
 * which tests read through current(). binding() hands those functions to the frame sink, while the
 * failure switches in the recorder decide what they answer.
 */
#include "recording_runtime.h"

namespace bk::ndi::testing {

namespace {
RecordingRuntime g_runtime;
int g_sender = 0; // the address of this is "the" send instance

bool initialize() {
    ++g_runtime.initializeCalls;
    return g_runtime.initializeResult;
}
NdiSendInstance sendCreate(const NdiSendCreate *description) {
    g_runtime.createRecords.push_back(*description);
    g_runtime.createdNames.emplace_back(description->p_ndi_name ? description->p_ndi_name : "<null>");
    return g_runtime.createFails ? nullptr : &g_sender;
}
void sendVideo(NdiSendInstance, const NdiVideoFrameV2 *frame) {
    RecordedFrame copy{*frame, {}};
    // Rows are copied with their full stride, padding included. Null data or a non-positive stride
    // or height leaves pixels empty, but the frame is still recorded.
    if (frame->p_data && frame->line_stride_in_bytes > 0 && frame->yres > 0)
        copy.pixels.assign(frame->p_data,
                           frame->p_data + size_t(frame->line_stride_in_bytes) * size_t(frame->yres));
    g_runtime.frames.push_back(std::move(copy));
}
void sendDestroy(NdiSendInstance) {
    ++g_runtime.sendDestroyCalls;
}
void destroy() {
    ++g_runtime.destroyCalls;
}
} // namespace

RecordingRuntime &RecordingRuntime::current() {
    return g_runtime;
}
void RecordingRuntime::reset() {
    // Assigning in place keeps references from current() valid.
    g_runtime = RecordingRuntime{};
}

RuntimeFunctions RecordingRuntime::functions() {
    return {&initialize, &sendCreate, &sendVideo, &sendDestroy, &destroy};
}

RuntimeBinding RecordingRuntime::binding() {
    return {functions(), "recording runtime", {}, {}};
}

} // namespace bk::ndi::testing
