/*
 * Finds an NDI runtime on the machine and binds its five functions at run time, so the program
 * starts without one. The environment and the program's folder become an ordered list of paths,
 * and each is loaded in turn until one offers every function. That library is handed over together
 * with its function pointers; otherwise the result carries a text saying what was tried or
 * lacking.
 */
#include "ndi_runtime_library.h"

#include <QString>
#include <QtGlobal>

#if defined(_WIN32)
#include <filesystem>
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace bk::ndi {

namespace {

// An unset variable gives an empty string, which runtimeCandidates() skips.
std::string variable(const char *name) {
    return qEnvironmentVariable(name).toStdString();
}

// Either slash counts as a separator already there, so "/opt/ndi" and "/opt/ndi/" give the same
// path.
std::string joinPath(const std::string &folder, const std::string &file) {
    if (folder.empty()) return file;
    const char last = folder.back();
    if (last == '/' || last == '\\') return folder + file;
#if defined(_WIN32)
    return folder + '\\' + file;
#else
    return folder + '/' + file;
#endif
}

// Owns one library handle and closes it on destruction. Copying is disabled because two owners
// would close the same handle twice.
class LoadedLibrary {
public:
    explicit LoadedLibrary(const std::string &path) {
#if defined(_WIN32)
        _handle = LoadLibraryW(std::filesystem::path(std::u8string(path.begin(), path.end())).c_str());
#else
        // RTLD_NOW makes a library with unresolvable functions fail here, where the next candidate
        // can be tried, instead of at a later call.
        _handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
#endif
    }
    ~LoadedLibrary() {
        if (!_handle) return;
#if defined(_WIN32)
        FreeLibrary(static_cast<HMODULE>(_handle));
#else
        dlclose(_handle);
#endif
    }
    LoadedLibrary(const LoadedLibrary &) = delete;
    LoadedLibrary &operator=(const LoadedLibrary &) = delete;

    bool loaded() const {
        return _handle != nullptr;
    }
    // Call only when loaded() is true: for dlsym a null handle can mean a search through the whole
    // program.
    void *symbol(const char *name) const {
#if defined(_WIN32)
        return reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(_handle), name));
#else
        return dlsym(_handle, name);
#endif
    }

private:
    void *_handle = nullptr;
};

// Only the first absent name is kept in `missing`, so the message names one function even if
// several are lacking.
template <typename Fn>
bool bindOne(const LoadedLibrary &library, const char *name, Fn &slot, std::string &missing) {
    slot = reinterpret_cast<Fn>(library.symbol(name));
    if (!slot && missing.empty()) missing = name;
    return slot != nullptr;
}

} // namespace

SearchEnvironment searchEnvironment(std::string programDir) {
    return {variable("BK_NDI_RUNTIME"), variable("NDI_RUNTIME_DIR_V6"), variable("NDI_RUNTIME_DIR_V5"),
            std::move(programDir)};
}

const std::vector<std::string> &runtimeFileNames() {
#if defined(_WIN32)
    static const std::vector<std::string> names{"Processing.NDI.Lib.x64.dll"};
#else
    static const std::vector<std::string> names{"libndi.so.6", "libndi.so.5"};
#endif
    return names;
}

// The order is the priority: the explicit file, the V6, V5 and program folders, then bare names,
// which the system's loader searches for. On Linux with only the V6 folder set to /opt/ndi, the
// list is /opt/ndi/libndi.so.6, /opt/ndi/libndi.so.5, libndi.so.6, libndi.so.5.
std::vector<std::string> runtimeCandidates(const SearchEnvironment &environment) {
    std::vector<std::string> candidates;
    if (!environment.runtimeFile.empty()) candidates.push_back(environment.runtimeFile);
    for (const std::string *folder :
         {&environment.runtimeDirV6, &environment.runtimeDirV5, &environment.programDir}) {
        if (folder->empty()) continue;
        for (const std::string &name : runtimeFileNames())
            candidates.push_back(joinPath(*folder, name));
    }
    for (const std::string &name : runtimeFileNames())
        candidates.push_back(name);
    return candidates;
}

RuntimeBinding bindRuntime(const std::vector<std::string> &candidates) {
    std::string incomplete; // the libraries found without all five functions
    for (const std::string &candidate : candidates) {
        auto library = std::make_shared<LoadedLibrary>(candidate);
        if (!library->loaded()) continue;
        RuntimeFunctions functions;
        std::string missing;
        bindOne(*library, kInitializeName, functions.initialize, missing);
        bindOne(*library, kSendCreateName, functions.sendCreate, missing);
        bindOne(*library, kSendVideoV2Name, functions.sendVideoV2, missing);
        bindOne(*library, kSendDestroyName, functions.sendDestroy, missing);
        bindOne(*library, kDestroyName, functions.destroy, missing);
        // The function pointers are valid only while the library is loaded, so its owner travels
        // with them. A rejected library is closed when its loop pass ends.
        if (functions.complete()) return {functions, candidate, {}, std::move(library)};
        if (!incomplete.empty()) incomplete += "; ";
        incomplete += candidate + " lacks " + missing;
    }
    std::string names;
    for (const std::string &name : runtimeFileNames())
        names += (names.empty() ? "" : " or ") + name;
    RuntimeBinding none;
    // A library that loaded but was incomplete is reported in preference to "not found", for
    // example as "libndi.so.5 lacks NDIlib_destroy".
    none.failure = incomplete.empty() ? "NDI runtime not found (no " + names + ")"
                                      : "no usable NDI runtime (" + incomplete + ", treated as absent)";
    return none;
}

} // namespace bk::ndi
