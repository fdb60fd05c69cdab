#pragma once
// An in-test NDI runtime: five plain functions that record what the frame sink hands them (a copy
// of every record and of every frame's pixels), with switches for failures.

#include "ndi_runtime_library.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bk::ndi::testing {

struct RecordedFrame {
    NdiVideoFrameV2 record{};
    std::vector<uint8_t> pixels; // line_stride_in_bytes x yres bytes from p_data
};

struct RecordingRuntime {
    bool initializeResult = true;
    bool createFails = false;
    int initializeCalls = 0;
    int destroyCalls = 0;
    std::vector<std::string> createdNames;
    std::vector<NdiSendCreate> createRecords; // p_ndi_name is only valid during the call
    int sendDestroyCalls = 0;
    std::vector<RecordedFrame> frames;

    // The recorder the five functions write to; reset() before each test.
    static RecordingRuntime &current();
    static void reset();
    static RuntimeFunctions functions();
    // A binding of the five functions, for the frame sink.
    static RuntimeBinding binding();
};

} // namespace bk::ndi::testing
