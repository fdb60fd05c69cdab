// Starts a program and measures, from just before its exec, how long it takes until a window of
// the given title is mapped and shows a non-uniform picture (its first drawn frame), by polling
// the X server every 2 ms. Prints "first_frame_ms <ms>" and "pid <pid>", then leaves the program
// running (the caller measures its memory and ends it).
// Usage: first_frame_probe <title> <timeout s> <program> [args...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

Window findMapped(Display *d, Window w, const char *title) {
    char *name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        const bool match = std::strcmp(name, title) == 0;
        XFree(name);
        XWindowAttributes a;
        if (match && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) return w;
    }
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < n && !found; ++i)
        found = findMapped(d, children[i], title);
    if (children) XFree(children);
    return found;
}

// True when the window's picture is not one flat colour (sampled on a grid).
bool drawn(Display *d, Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.width < 2 || a.height < 2) return false;
    XImage *img = XGetImage(d, w, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    if (!img) return false;
    const unsigned long first = XGetPixel(img, 0, 0);
    bool varied = false;
    for (int y = 0; y < a.height && !varied; y += 7)
        for (int x = 0; x < a.width && !varied; x += 7)
            varied = XGetPixel(img, x, y) != first;
    XDestroyImage(img);
    return varied;
}

int ignoreErrors(Display *, XErrorEvent *) {
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <title> <timeout s> <program> [args...]\n", argv[0]);
        return 2;
    }
    Display *d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "cannot open display\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors); // windows may vanish while we look at them
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // The program's output goes to the probe's stderr, so the caller's pipe on stdout
        // closes when the probe ends.
        dup2(2, 1);
        execv(argv[3], argv + 3);
        _exit(127);
    }
    const auto limit = t0 + std::chrono::seconds(std::atoi(argv[2]));
    while (std::chrono::steady_clock::now() < limit) {
        const Window w = findMapped(d, DefaultRootWindow(d), argv[1]);
        if (w && drawn(d, w)) {
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            std::printf("first_frame_ms %.1f\npid %d\nwindow %lu\n", ms, int(pid), w);
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::printf("pid %d\n", int(pid));
    std::fprintf(stderr, "no drawn window titled '%s'\n", argv[1]);
    return 1;
}
