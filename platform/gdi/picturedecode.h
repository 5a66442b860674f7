#pragma once

// Decoding of BMP, JPEG and GIF pictures behind OleLoadPicture, kept apart because the decoder's
// header brings its own Windows types.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gdi {

struct DecodedPicture
{
    int width = 0;
    int height = 0;
    int bpp = 0;                // 8 for grey pictures, 32 for 32-bit ones, else 24 (blue, green, red)
    int stride = 0;             // rows aligned to 4 bytes
    std::vector<uint8_t> rows;  // bottom row first
};

// False, with the reason, for another format, a damaged or truncated file, or one whose header
// claims more pixels than it can hold.
bool decodePicture(const uint8_t* data, size_t size, DecodedPicture& picture, std::string& reason);

} // namespace gdi
