#pragma once

#include "rkimage.h"
#include "rkpixellocker.h"

#include <FreeImage.h>

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

// Small helpers for the image file tests: bitmaps made and read with FreeImage itself, pixels
// of RkImage, and the frame header and quantisation tables of a JPEG file.
namespace imagefiles {

struct BitmapDeleter
{
    void operator()(FIBITMAP* bitmap) const { FreeImage_Unload(bitmap); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapDeleter>;

inline QByteArray utf8(const QString& path)
{
    return path.toUtf8();
}

inline bool saveBitmap(FIBITMAP* bitmap, FREE_IMAGE_FORMAT format, const QString& path, int flags = 0)
{
    return FreeImage_Save(format, bitmap, utf8(path).constData(), flags) != FALSE;
}

inline Bitmap loadBitmap(const QString& path)
{
    const QByteArray name = utf8(path);
    return Bitmap(FreeImage_Load(FreeImage_GetFileType(name.constData()), name.constData(), 0));
}

// A 24-bit bitmap whose pixel (x, y), counted from the top, is (r, g, b) = (x, y, x + y) x step.
inline Bitmap gradientBitmap(int width, int height, int step = 1)
{
    Bitmap bitmap(FreeImage_Allocate(width, height, 24));
    for (int y = 0; y < height; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap.get(), height - 1 - y);
        for (int x = 0; x < width; ++x) {
            row[3 * x + FI_RGBA_RED] = BYTE(x * step);
            row[3 * x + FI_RGBA_GREEN] = BYTE(y * step);
            row[3 * x + FI_RGBA_BLUE] = BYTE((x + y) * step);
        }
    }
    return bitmap;
}

// A TIFF whose packet tag is given byte for byte, count included.
inline QString tiffWithTag(const QString& file, const QByteArray& value, DWORD count)
{
    Bitmap bitmap = gradientBitmap(8, 8);
    FITAG* tag = FreeImage_CreateTag();
    FreeImage_SetTagKey(tag, "XMLPacket");
    FreeImage_SetTagType(tag, FIDT_ASCII);
    FreeImage_SetTagLength(tag, count);
    FreeImage_SetTagCount(tag, count);
    FreeImage_SetTagValue(tag, value.constData());
    FreeImage_SetMetadata(FIMD_XMP, bitmap.get(), "XMLPacket", tag);
    FreeImage_DeleteTag(tag);
    return saveBitmap(bitmap.get(), FIF_TIFF, file) ? file : QString();
}

// The bytes of the packet tag a file carries, up to its terminating zero.
inline QByteArray packetTagBytes(const QString& file)
{
    const Bitmap bitmap = loadBitmap(file);
    FITAG* tag = nullptr;
    if (!bitmap || !FreeImage_GetMetadata(FIMD_XMP, bitmap.get(), "XMLPacket", &tag) || !tag)
        return QByteArray();
    const auto* value = static_cast<const char*>(FreeImage_GetTagValue(tag));
    return value ? QByteArray(value, int(qstrnlen(value, FreeImage_GetTagLength(tag)))) : QByteArray();
}

// Sample c of pixel (x, y) counted from the top.
template <typename T>
T sample(const RkImage& image, int x, int y, int c)
{
    RkPixelLocker locker(const_cast<RkImage*>(&image));
    const unsigned char* row = locker.getData() + std::size_t(y) * std::size_t(image.getStep());
    return reinterpret_cast<const T*>(row)[x * image.getChannelNum() + c];
}

// Fills the image with (x, y, x + y) x step in channels 0, 1, 2.
inline void fillGradient(RkImage& image, int step)
{
    RkPixelLocker locker(&image);
    for (int y = 0; y < image.getHeight(); ++y) {
        unsigned char* row = locker.getData() + std::size_t(y) * std::size_t(image.getStep());
        for (int x = 0; x < image.getWidth(); ++x) {
            const int values[3] = {x * step, y * step, (x + y) * step};
            for (int c = 0; c < image.getChannelNum() && c < 3; ++c) {
                if (image.getBitDepth() == RkImage::Depth16)
                    reinterpret_cast<quint16*>(row)[x * image.getChannelNum() + c] = quint16(values[c]);
                else
                    row[x * image.getChannelNum() + c] = uchar(values[c]);
            }
        }
    }
}

// The component sampling bytes (H << 4 | V) of the frame header and all quantisation entries.
struct JpegHeader
{
    std::vector<int> sampling;
    std::vector<int> quantisation;
};

inline JpegHeader readJpegHeader(const QByteArray& file)
{
    JpegHeader header;
    const auto byte = [&file](int at) { return at < file.size() ? int(uchar(file[at])) : 0; };
    int at = 2; // after the start-of-image marker
    while (at + 4 <= file.size() && byte(at) == 0xFF) {
        const int marker = byte(at + 1);
        const int length = (byte(at + 2) << 8) | byte(at + 3);
        const int body = at + 4;
        if (marker == 0xDB) {
            for (int p = body; p < at + 2 + length;) {
                const bool wide = (byte(p) >> 4) != 0;
                ++p;
                for (int i = 0; i < 64; ++i, p += wide ? 2 : 1)
                    header.quantisation.push_back(wide ? (byte(p) << 8) | byte(p + 1) : byte(p));
            }
        } else if (marker >= 0xC0 && marker <= 0xC2) {
            const int components = byte(body + 5);
            for (int i = 0; i < components; ++i)
                header.sampling.push_back(byte(body + 6 + 3 * i + 1));
        } else if (marker == 0xDA) {
            break; // the scan follows
        }
        at += 2 + length;
    }
    return header;
}

} // namespace imagefiles
