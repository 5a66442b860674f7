#pragma once

// Picture files made by the picture library itself, for decoding tests (kept apart from the GDI
// headers, whose Windows types the library's header also defines).
#include <cstdint>
#include <string>
#include <vector>

namespace testpictures {

// `pixels`: top row first, blue, green, red per pixel (one grey byte when bpp is 8).
// format: "bmp", "jpg", "gif" or "png". A GIF keeps exact colours for up to 256 of them.
std::vector<uint8_t> encode(const std::string& format, int width, int height, int bpp,
                            const std::vector<uint8_t>& pixels, int jpegQuality = 100);
// Decodes any of those formats into 24-bit blue, green, red rows, top row first.
bool decode(const std::vector<uint8_t>& file, int& width, int& height, std::vector<uint8_t>& bgr);

} // namespace testpictures
