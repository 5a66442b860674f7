#include "kitjpeg.h"

#include "kitsystem.h"
#include "win32.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <jpeglib.h>

namespace {

struct ErrorManager
{
    jpeg_error_mgr base;
    jmp_buf back;
};

void fatal(j_common_ptr info)
{
    char message[JMSG_LENGTH_MAX];
    info->err->format_message(info, message);
    MessageBoxA(nullptr, message, "JPEG Fatal Error", MB_OK | 0x10u);
    longjmp(reinterpret_cast<ErrorManager*>(info->err)->back, 1);
}

uint8_t greyOf(const uint8_t* p) { return static_cast<uint8_t>(0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]); }

// Decompresses the header (and the pixels when wanted); every exit path releases the decoder.
uint8_t* decode(const char* path, int* width, int* height, bool pixels)
{
    if (width)
        *width = 0;
    if (height)
        *height = 0;
    FILE* file = path ? fopen(path, "rb") : nullptr;
    if (!file)
        return nullptr;
    jpeg_decompress_struct info{};
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = fatal;
    uint8_t* volatile buffer = nullptr;
    volatile bool ok = false;
    if (setjmp(errors.back) == 0) {
        jpeg_create_decompress(&info);
        jpeg_stdio_src(&info, file);
        jpeg_read_header(&info, TRUE);
        if (width)
            *width = static_cast<int>(info.image_width);
        if (height)
            *height = static_cast<int>(info.image_height);
        if (pixels) {
            jpeg_start_decompress(&info);
            const size_t rowBytes = size_t{info.output_width} * 3;
            buffer = new (std::nothrow) uint8_t[rowBytes * info.output_height];
            if (buffer) {
                std::vector<uint8_t> line(size_t{info.output_width} * info.output_components);
                while (info.output_scanline < info.output_height) {
                    uint8_t* row = buffer + rowBytes * info.output_scanline;
                    JSAMPROW rows[1] = {line.data()};
                    jpeg_read_scanlines(&info, rows, 1);
                    if (info.output_components == 3) {
                        memcpy(row, line.data(), rowBytes);
                    } else {
                        for (JDIMENSION x = 0; x < info.output_width; ++x)
                            row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = line[x];
                    }
                }
                jpeg_finish_decompress(&info);
            }
        }
        ok = true;
    }
    jpeg_destroy_decompress(&info);
    fclose(file);
    if (!ok || (pixels && !buffer)) {
        delete[] buffer;
        if (width)
            *width = 0;
        if (height)
            *height = 0;
        return nullptr;
    }
    return pixels ? buffer : reinterpret_cast<uint8_t*>(1);
}

} // namespace

uint8_t* JpegLoad(const char* path, int* width, int* height) { return decode(path, width, height, true); }

bool JpegReadSize(const char* path, int* width, int* height) { return decode(path, width, height, false) != nullptr; }

int JpegSave(const char* path, uint8_t* pixels, int width, int height, bool colour, int quality, uint32_t* size)
{
    if (!pixels || width <= 0 || height <= 0 || !path)
        return 0;
    std::unique_ptr<uint8_t[]> grey;
    if (!colour) {
        grey.reset(new (std::nothrow) uint8_t[size_t(width) * height]);
        if (!grey)
            return 0;
        for (size_t i = 0; i < size_t(width) * height; ++i)
            grey[i] = greyOf(pixels + 3 * i);
    }
    // Encoded in memory and written whole, so a failed write keeps the previous file.
    unsigned char* encoded = nullptr;
    unsigned long length = 0;
    jpeg_compress_struct info{};
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = fatal;
    volatile bool ok = false;
    if (setjmp(errors.back) == 0) {
        jpeg_create_compress(&info);
        jpeg_mem_dest(&info, &encoded, &length);
        info.image_width = static_cast<JDIMENSION>(width);
        info.image_height = static_cast<JDIMENSION>(height);
        info.input_components = colour ? 3 : 1;
        info.in_color_space = colour ? JCS_RGB : JCS_GRAYSCALE;
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, quality, TRUE);
        jpeg_start_compress(&info, TRUE);
        const uint8_t* source = colour ? pixels : grey.get();
        const size_t rowBytes = size_t(width) * info.input_components;
        while (info.next_scanline < info.image_height) {
            JSAMPROW rows[1] = {const_cast<uint8_t*>(source + rowBytes * info.next_scanline)};
            jpeg_write_scanlines(&info, rows, 1);
        }
        jpeg_finish_compress(&info);
        ok = true;
    }
    jpeg_destroy_compress(&info);
    ok = ok && KitReplaceFile(path, encoded, length);
    if (ok && size && *size) {
        *size = static_cast<uint32_t>(length);
        // The caller's buffer holds width x height x 3 bytes; a larger file is not copied.
        if (length == 0 || length > size_t(width) * height * 3)
            ok = false;
        else
            memcpy(pixels, encoded, length);
    }
    free(encoded);
    return ok ? 1 : 0;
}

uint8_t* PadRows(const uint8_t* pixels, int width, int height, int* stride)
{
    if (!pixels || width <= 0 || height <= 0)
        return nullptr;
    const int padded = ((width * 24 + 31) / 32) * 4;
    auto* out = new (std::nothrow) uint8_t[size_t(padded) * height]();
    if (!out)
        return nullptr;
    for (int y = 0; y < height; ++y)
        memcpy(out + size_t(padded) * y, pixels + size_t(width) * 3 * y, size_t(width) * 3);
    if (stride)
        *stride = padded;
    return out;
}

uint8_t* UnpadRows(const uint8_t* pixels, int width, int stride, int height)
{
    if (!pixels || width <= 0 || height <= 0 || stride < width * 3)
        return nullptr;
    auto* out = new (std::nothrow) uint8_t[size_t(width) * 3 * height];
    if (!out)
        return nullptr;
    for (int y = 0; y < height; ++y)
        memcpy(out + size_t(width) * 3 * y, pixels + size_t(stride) * y, size_t(width) * 3);
    return out;
}

int FlipRows(uint8_t* pixels, int rowBytes, int rows)
{
    if (!pixels || rowBytes <= 0)
        return 0;
    std::unique_ptr<uint8_t[]> a(new (std::nothrow) uint8_t[size_t(rowBytes)]);
    std::unique_ptr<uint8_t[]> b(new (std::nothrow) uint8_t[size_t(rowBytes)]);
    if (!a || !b)
        return 0;
    for (int i = 0; i < (rows + 1) / 2; ++i) {
        uint8_t* top = pixels + size_t(rowBytes) * i;
        uint8_t* bottom = pixels + size_t(rowBytes) * (rows - 1 - i);
        memcpy(a.get(), top, size_t(rowBytes));
        memcpy(b.get(), bottom, size_t(rowBytes));
        memcpy(top, b.get(), size_t(rowBytes));
        memcpy(bottom, a.get(), size_t(rowBytes));
    }
    return 1;
}

int RgbToGrey(uint8_t* pixels, int width, int height)
{
    if (!pixels)
        return 0;
    for (size_t i = 0; i < size_t(width) * height; ++i) {
        uint8_t* p = pixels + 3 * i;
        p[0] = p[1] = p[2] = greyOf(p);
    }
    return 1;
}

int SwapRedBlue(uint8_t* pixels, int width, int height)
{
    if (!pixels)
        return 0;
    for (size_t i = 0; i < size_t(width) * height; ++i)
        std::swap(pixels[3 * i], pixels[3 * i + 2]);
    return 1;
}
