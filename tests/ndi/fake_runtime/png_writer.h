#pragma once
// A minimal PNG writer for the test runtime: 8-bit RGBA, stored (uncompressed) deflate blocks,
// written to a temporary file and renamed into place so readers never see half a picture.

#include <cstdint>
#include <string>

namespace fake_ndi {

// `rgba`: width x height pixels, 4 bytes each (R, G, B, A), rows without gaps.
bool writePng(const std::string &path, const uint8_t *rgba, int width, int height);

// Writes `text` to `path` the same way (temporary file, then rename).
bool writeTextFile(const std::string &path, const std::string &text);

} // namespace fake_ndi
