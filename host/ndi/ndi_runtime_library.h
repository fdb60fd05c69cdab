#pragma once
// Finds and binds the NDI runtime at run time, so the program starts and runs without it.
// Search order: the file named by BK_NDI_RUNTIME; the runtime folders named by
// NDI_RUNTIME_DIR_V6, then NDI_RUNTIME_DIR_V5; the program's own folder; the system's library
// search path. A library that lacks one of the five functions counts as absent and the search
// goes on.

#include "ndi_runtime_api.h"

#include <memory>
#include <string>
#include <vector>

namespace bk::ndi {

struct SearchEnvironment {
    std::string runtimeFile;  // BK_NDI_RUNTIME
    std::string runtimeDirV6; // NDI_RUNTIME_DIR_V6
    std::string runtimeDirV5; // NDI_RUNTIME_DIR_V5
    std::string programDir;   // the folder of the executable
};

// The environment variables of this process, and the given program folder (UTF-8).
SearchEnvironment searchEnvironment(std::string programDir);

// The runtime's file names on this platform: Processing.NDI.Lib.x64.dll on Windows, libndi.so.6
// then libndi.so.5 elsewhere.
const std::vector<std::string> &runtimeFileNames();

// Every place to try, in order: paths, then bare file names for the system's search.
std::vector<std::string> runtimeCandidates(const SearchEnvironment &environment);

// The outcome of a search: the bound functions (all five), or none and why.
struct RuntimeBinding {
    RuntimeFunctions functions;
    std::string path;                // the candidate that was bound
    std::string failure;             // empty when bound
    std::shared_ptr<void> keepAlive; // unloads the library when the last holder lets go
};

RuntimeBinding bindRuntime(const std::vector<std::string> &candidates);

} // namespace bk::ndi
