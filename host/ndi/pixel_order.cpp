#include "pixel_order.h"

#include <cstring>

namespace bk::ndi {

// Works on 32-bit words: on a little-endian machine a pixel R,G,B,A reads as 0xAABBGGRR and
// must become 0xAARRGGBB. The compiler vectorises this loop (SSE2 shifts and masks).
void rgbaToBgra(const uint8_t *rgba, uint8_t *bgra, size_t pixels) {
    constexpr size_t kBlock = 256;
    uint32_t words[kBlock];
    for (size_t done = 0; done < pixels;) {
        const size_t n = pixels - done < kBlock ? pixels - done : kBlock;
        std::memcpy(words, rgba + done * 4, n * 4);
        for (size_t i = 0; i < n; ++i) {
            const uint32_t p = words[i];
            words[i] = (p & 0xFF00FF00u) | ((p & 0x000000FFu) << 16) | ((p >> 16) & 0x000000FFu);
        }
        std::memcpy(bgra + done * 4, words, n * 4);
        done += n;
    }
}

} // namespace bk::ndi
