/*
 * Builds a PNG in memory without a compression library, then saves it. The rows get their filter
 * bytes, are wrapped in a zlib stream and framed as chunks. Two checksums guard different layers:
 * Adler-32 covers the raw rows, CRC-32 each chunk. Pictures and plain text leave through the same
 * writeFile.
 */
#include "png_writer.h"

#include <array>
#include <cstdio>
#include <vector>

namespace fake_ndi {

namespace {

// The inversion on entry and exit lets an earlier result be passed as crc to continue over more
// data.
uint32_t crc32(const uint8_t *data, size_t size, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Highest byte first, as PNG and the Adler-32 need: 0x01020304 becomes 1, 2, 3, 4.
void put32(std::vector<uint8_t> &out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(v >> shift));
}

// The length counts the data alone, while the CRC also covers the type. For the 13 bytes of IHDR
// that is length 13 and a CRC over 17 bytes.
void chunk(std::vector<uint8_t> &out, const char type[4], const std::vector<uint8_t> &data) {
    put32(out, uint32_t(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

bool writeFile(const std::string &path, const uint8_t *data, size_t size) {
    const std::string temporary = path + ".part";
    FILE *file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    // Closing flushes buffered bytes and can fail too. It comes first in the condition so that the
    // file is closed even after a short write.
    if (std::fclose(file) != 0 || !written) return false;
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

} // namespace

bool writePng(const std::string &path, const uint8_t *rgba, int width, int height) {
    if (width < 1 || height < 1) return false;
    // The raw picture: a filter byte (0, none) before every row.
    const size_t row = size_t(width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((row + 1) * size_t(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), rgba + size_t(y) * row, rgba + size_t(y + 1) * row);
    }
    // zlib stream of stored blocks (at most 65535 bytes each) and its Adler-32.
    std::vector<uint8_t> z{0x78, 0x01};
    // A 200 x 100 picture has 100 rows of 801 bytes, 80100 in all, giving blocks of 65535 and
    // 14565.
    for (size_t done = 0; done < raw.size() || raw.empty();) {
        const size_t n = std::min<size_t>(65535, raw.size() - done);
        const bool last = done + n == raw.size();
        z.push_back(last ? 1 : 0);
        // The length and its complement go lowest byte first, unlike the numbers from put32.
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + long(done), raw.begin() + long(done + n));
        done += n;
        if (last) break;
    }
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);

    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, uint32_t(width));
    put32(header, uint32_t(height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter, no interlace
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", {});
    return writeFile(path, png.data(), png.size());
}

bool writeTextFile(const std::string &path, const std::string &text) {
    return writeFile(path, reinterpret_cast<const uint8_t *>(text.data()), text.size());
}

} // namespace fake_ndi
