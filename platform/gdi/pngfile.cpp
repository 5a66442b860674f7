/*
 * Saves and loads PNG files through a 24-bit FreeImage bitmap. Both functions turn the row order
 * over, because FreeImage counts scan lines from the bottom, and both release their bitmaps on
 * failure as well as on success.
 */
#include "pngfile.h"

#include <FreeImage.h>

bool gdiWritePng(const char* path, int width, int height, const std::vector<uint32_t>& pixels)
{
    // The pixel count must match exactly, since the loops below index the vector by width and
    // height without further checks.
    if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height))
        return false;
    FIBITMAP* image = FreeImage_Allocate(width, height, 24);
    if (!image)
        return false;
    for (int y = 0; y < height; ++y) {
        BYTE* row = FreeImage_GetScanLine(image, height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const uint32_t c = pixels[size_t(y) * size_t(width) + size_t(x)];
            // The FI_RGBA constants give each colour's byte offset within the pixel, which depends
            // on the platform. 0x00112233 stores 0x11 as red, 0x22 as green and 0x33 as blue; the
            // top byte is dropped.
            row[x * 3 + FI_RGBA_RED] = BYTE(c >> 16);
            row[x * 3 + FI_RGBA_GREEN] = BYTE(c >> 8);
            row[x * 3 + FI_RGBA_BLUE] = BYTE(c);
        }
    }
    const bool saved = FreeImage_Save(FIF_PNG, image, path, 0) != 0;
    FreeImage_Unload(image);
    return saved;
}

bool gdiReadPng(const char* path, int& width, int& height, std::vector<uint32_t>& pixels)
{
    FIBITMAP* loaded = FreeImage_Load(FIF_PNG, path, 0);
    if (!loaded)
        return false;
    // Brings any colour depth to three bytes per pixel, the layout the loop reads. The result is a
    // separate bitmap, so the loaded one can go at once.
    FIBITMAP* image = FreeImage_ConvertTo24Bits(loaded);
    FreeImage_Unload(loaded);
    if (!image)
        return false;
    // The caller's variables are written only from here on, so a failed read leaves them
    // unchanged.
    width = int(FreeImage_GetWidth(image));
    height = int(FreeImage_GetHeight(image));
    pixels.assign(size_t(width) * size_t(height), 0);
    for (int y = 0; y < height; ++y) {
        const BYTE* row = FreeImage_GetScanLine(image, height - 1 - y);
        for (int x = 0; x < width; ++x)
            pixels[size_t(y) * size_t(width) + size_t(x)] = (uint32_t(row[x * 3 + FI_RGBA_RED]) << 16) |
                (uint32_t(row[x * 3 + FI_RGBA_GREEN]) << 8) | row[x * 3 + FI_RGBA_BLUE];
    }
    FreeImage_Unload(image);
    return true;
}
