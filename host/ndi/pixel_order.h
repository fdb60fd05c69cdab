#pragma once
// RGBA to BGRA: every 4-byte pixel keeps its green and alpha and swaps red and blue.

#include <cstddef>
#include <cstdint>

namespace bk::ndi {

// Converts `pixels` pixels from `rgba` into `bgra` (the two must not overlap), with the widest
// byte shuffle the processor has.
void rgbaToBgra(const uint8_t *rgba, uint8_t *bgra, size_t pixels);
// The same, one pixel at a time (the reference the fast paths are compared with).
void rgbaToBgraPortable(const uint8_t *rgba, uint8_t *bgra, size_t pixels);

} // namespace bk::ndi
