#pragma once
// What the executable does on Windows beyond what the UI toolkit does: console attachment,
// COM, the command line, the dark title bar. No Qt and no Windows headers here, so the
// program's portable files can include it.

#include <string>
#include <vector>

namespace bk::win {

// Attaches to the console of the parent process; without one, and with a debugger attached,
// opens a console and sends standard output and error to it.
void attachConsole();

// COM for this thread as a single-threaded apartment, for as long as the object lives.
class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment &) = delete;
    ComApartment &operator=(const ComApartment &) = delete;

private:
    bool _initialised = false;
};

// The program's arguments: the wide command line split the Windows way, without the
// executable's path, each converted to UTF-8 (the empty text when it is not valid UTF-16).
std::vector<std::string> commandLineArguments();

// Sets the window's title bar dark when the user's apps use the dark theme (the registry value
// "AppsUseLightTheme" is 0), light when it is not 0; changes nothing when it cannot be read.
// `window` is an HWND.
void applyTitleBarTheme(void *window);

// Offered every window message (`message` is a MSG*): a change of the colourisation colour
// applies the title-bar theme of that window again.
void handleWindowMessage(void *message);

} // namespace bk::win
