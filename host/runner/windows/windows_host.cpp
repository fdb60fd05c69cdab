/*
 * Wraps the Win32 calls for console output, COM lifetime, the argument list and the title-bar
 * theme behind plain C++ signatures. Failures are absorbed, not reported: the caller is left with
 * unredirected output, an empty list or an unchanged title bar. The message handler goes through
 * the same theme function that is used for a new window.
 */
#include "windows_host.h"

#include "../utf16_arguments.h"

#include <windows.h>

#include <dwmapi.h>
#include <shellapi.h>

#include <cstdio>
#include <iostream>

namespace bk::win {

namespace {
// The desktop window manager's "immersive dark mode" attribute (Windows 10 20H1 and later).
constexpr DWORD kDwmUseImmersiveDarkMode = 20;
} // namespace

void attachConsole() {
    if (AttachConsole(ATTACH_PARENT_PROCESS) || (IsDebuggerPresent() && AllocConsole())) {
        FILE *unused = nullptr;
        freopen_s(&unused, "CONOUT$", "w", stdout);
        freopen_s(&unused, "CONOUT$", "w", stderr);
        // The C++ streams follow the reopened C streams.
        std::ios::sync_with_stdio(true);
        // Output tried before a console existed may have left an error state, which would suppress
        // all later output.
        std::cout.clear();
        std::cerr.clear();
    }
}

ComApartment::ComApartment() {
    const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    _initialised = SUCCEEDED(result); // S_FALSE (already initialised) also needs the matching call
}

ComApartment::~ComApartment() {
    // A failed CoInitializeEx, for instance on a thread that already uses the other apartment
    // model, must not be balanced by a CoUninitialize.
    if (_initialised) CoUninitialize();
}

std::vector<std::string> commandLineArguments() {
    int count = 0;
    wchar_t **split = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::u16string> wide;
    if (split) {
        // wchar_t is 16 bits wide on Windows, so the units can be read as char16_t; each string is
        // copied before the block is freed.
        for (int i = 0; i < count; ++i)
            wide.emplace_back(reinterpret_cast<const char16_t *>(split[i]));
        // The pointer array and its strings are one allocation, so one call frees both.
        LocalFree(split);
    }
    return bk::runner::argumentsWithoutProgram(wide);
}

void applyTitleBarTheme(void *window) {
    DWORD light = 1;
    DWORD size = sizeof(light);
    // The type flag makes a value that is not a DWORD fail, so light is never filled from other
    // data.
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
    if (status != ERROR_SUCCESS) return;
    const BOOL dark = light == 0 ? TRUE : FALSE;
    DwmSetWindowAttribute(static_cast<HWND>(window), kDwmUseImmersiveDarkMode, &dark, sizeof(dark));
}

void handleWindowMessage(void *message) {
    const MSG *msg = static_cast<const MSG *>(message);
    // GetParent is null only for a window without parent or owner, so messages to child windows
    // are ignored.
    if (msg && msg->message == WM_DWMCOLORIZATIONCOLORCHANGED && GetParent(msg->hwnd) == nullptr)
        applyTitleBarTheme(msg->hwnd);
}

} // namespace bk::win
