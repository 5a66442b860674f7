/*
 * Makes picture files in memory from raw pixels and turns such files back into pixels, using
 * FreeImage both ways. Callers see tightly packed rows with the top row first; FreeImage's padded,
 * bottom-up rows stay inside these functions.
 */
#include "picturefiles.h"

#include <FreeImage.h>

#include <cstring>

namespace testpictures {

std::vector<uint8_t> encode(const std::string& format, int width, int height, int bpp,
                            const std::vector<uint8_t>& pixels, int jpegQuality)
{
    FIBITMAP* image = FreeImage_Allocate(width, height, bpp);
    // The ramp makes each index mean the grey level of the same value, so the caller's bytes can
    // be copied as they are.
    if (bpp == 8) {
        RGBQUAD* palette = FreeImage_GetPalette(image);
        for (int i = 0; i < 256; ++i)
            palette[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    }
    const size_t rowBytes = size_t(width) * size_t(bpp / 8);
    // Rows are copied one at a time because FreeImage pads its rows and the input does not: 3
    // pixels at 24 bits are 9 bytes in pixels but 12 in a scan line.
    for (int y = 0; y < height; ++y)
        memcpy(FreeImage_GetScanLine(image, height - 1 - y), &pixels[size_t(y) * rowBytes], rowBytes);
    // Any format name not matched below gives a BMP.
    FREE_IMAGE_FORMAT fif = FIF_BMP;
    int flags = 0;
    if (format == "jpg") {
        fif = FIF_JPEG;
        // For JPEG the quality number is itself the save flag.
        flags = jpegQuality;
    } else if (format == "gif") {
        fif = FIF_GIF;
    } else if (format == "png") {
        fif = FIF_PNG;
    }
    // GIF pixels are palette indices, so a colour image has to be reduced to at most 256 colours
    // before saving. 8-bit images already fit.
    if (fif == FIF_GIF && bpp != 8) {
        // Exact colours: a palette of the colours present.
        FIBITMAP* quantised = FreeImage_ColorQuantizeEx(image, FIQ_NNQUANT, 256, 0, nullptr);
        FreeImage_Unload(image);
        image = quantised;
    }
    FIMEMORY* memory = FreeImage_OpenMemory();
    FreeImage_SaveToMemory(fif, image, memory, flags);
    BYTE* data = nullptr;
    DWORD size = 0;
    FreeImage_AcquireMemory(memory, &data, &size);
    // The acquired pointer belongs to the memory stream, so the bytes are copied out before it is
    // closed.
    std::vector<uint8_t> file(data, data + size);
    FreeImage_CloseMemory(memory);
    FreeImage_Unload(image);
    return file;
}

bool decode(const std::vector<uint8_t>& file, int& width, int& height, std::vector<uint8_t>& bgr)
{
    // The stream reads the caller's bytes in place, so file must outlive it. The cast only
    // satisfies the parameter type.
    FIMEMORY* memory = FreeImage_OpenMemory(const_cast<BYTE*>(file.data()), DWORD(file.size()));
    const FREE_IMAGE_FORMAT fif = FreeImage_GetFileTypeFromMemory(memory, 0);
    // Unrecognised data gives a null image, which takes the same false return as a failed load and
    // leaves the outputs unchanged.
    FIBITMAP* image = fif == FIF_UNKNOWN ? nullptr : FreeImage_LoadFromMemory(fif, memory, 0);
    FreeImage_CloseMemory(memory);
    if (!image)
        return false;
    FIBITMAP* rgb = FreeImage_ConvertTo24Bits(image);
    width = int(FreeImage_GetWidth(rgb));
    height = int(FreeImage_GetHeight(rgb));
    // No padding here: each row takes exactly width * 3 bytes.
    bgr.resize(size_t(width) * size_t(height) * 3);
    for (int y = 0; y < height; ++y)
        memcpy(&bgr[size_t(y) * size_t(width) * 3], FreeImage_GetScanLine(rgb, height - 1 - y), size_t(width) * 3);
    FreeImage_Unload(rgb);
    FreeImage_Unload(image);
    return true;
}

} // namespace testpictures
