/*
 * Swaps red and blue in packed 4-byte pixels, with a byte-shuffle loop chosen once per process on
 * x86-64 and a plain loop elsewhere. The vector loops take whole blocks and leave the remainder to
 * the scalar loop, so any pixel count works without touching bytes past the end.
 */
#include "pixel_order.h"

#include <cstring>

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>
#define BK_X86 1
#if defined(__GNUC__)
// Lets a single function use an instruction set that the rest of the build does not assume; such a
// function may run only after pick() has found the processor supports it.
#define BK_TARGET(isa) __attribute__((target(isa)))
#else
#define BK_TARGET(isa)
#endif
#endif

namespace bk::ndi {

namespace {

// One pixel at a time: on a little-endian machine R,G,B,A reads as 0xAABBGGRR and must become
// 0xAARRGGBB.
void convertScalar(const uint8_t *rgba, uint8_t *bgra, size_t pixels) {
    for (size_t i = 0; i < pixels; ++i) {
        uint32_t p;
        // memcpy allows a pixel at any address, where a cast to uint32_t* would require alignment.
        std::memcpy(&p, rgba + i * 4, 4);
        // Bytes 11 22 33 44 read as 0x44332211; the mask keeps 0x44002200, red moves up to
        // 0x00110000 and blue down to 0x00000033, which gives 0x44112233.
        p = (p & 0xFF00FF00u) | ((p & 0x000000FFu) << 16) | ((p >> 16) & 0x000000FFu);
        std::memcpy(bgra + i * 4, &p, 4);
    }
}

#if defined(BK_X86)
// Byte shuffles: 8 (AVX2) or 4 (SSSE3) pixels per instruction.
BK_TARGET("avx2") void convertAvx2(const uint8_t *rgba, uint8_t *bgra, size_t pixels) {
    // Each entry is the source index of an output byte. The AVX2 shuffle works within each 16-byte
    // half, so the pattern repeats instead of counting on from 16.
    const __m256i order = _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15, //
                                           2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    size_t i = 0;
    // Of 37 pixels, two rounds convert 32 and the scalar call takes 5. Adding to i avoids pixels -
    // 16, which would wrap for small counts.
    for (; i + 16 <= pixels; i += 16) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(rgba + i * 4));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(rgba + i * 4 + 32));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(bgra + i * 4), _mm256_shuffle_epi8(a, order));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(bgra + i * 4 + 32), _mm256_shuffle_epi8(b, order));
    }
    convertScalar(rgba + i * 4, bgra + i * 4, pixels - i);
}

BK_TARGET("ssse3") void convertSsse3(const uint8_t *rgba, uint8_t *bgra, size_t pixels) {
    const __m128i order = _mm_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    size_t i = 0;
    for (; i + 4 <= pixels; i += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(rgba + i * 4));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(bgra + i * 4), _mm_shuffle_epi8(a, order));
    }
    convertScalar(rgba + i * 4, bgra + i * 4, pixels - i);
}

using Converter = void (*)(const uint8_t *, uint8_t *, size_t);

Converter pick() {
#if defined(__GNUC__)
    __builtin_cpu_init();
    // Widest first, since a processor with AVX2 also reports SSSE3.
    if (__builtin_cpu_supports("avx2")) return &convertAvx2;
    if (__builtin_cpu_supports("ssse3")) return &convertSsse3;
    return &convertScalar;
#else
    return &convertSsse3; // every 64-bit Windows machine that runs the NDI runtime has SSSE3
#endif
}
#endif

} // namespace

void rgbaToBgra(const uint8_t *rgba, uint8_t *bgra, size_t pixels) {
#if defined(BK_X86)
    // A local static is initialised once, even when several threads make the first call together.
    static const Converter convert = pick();
    convert(rgba, bgra, pixels);
#else
    convertScalar(rgba, bgra, pixels);
#endif
}

void rgbaToBgraPortable(const uint8_t *rgba, uint8_t *bgra, size_t pixels) {
    convertScalar(rgba, bgra, pixels);
}

} // namespace bk::ndi
