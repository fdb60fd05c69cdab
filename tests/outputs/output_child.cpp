// A stand-in for the output window in the launcher's process test: runs until it is terminated.
#include <unistd.h>

int main() {
    for (;;)
        pause();
}
