// The image tools' reader of image files held in memory; it needs no kernel state, so it stands
// apart from the tools object.
#include "rkimagetools.h"

#include "rkfreeimagehelpers.h"
#include "rkimageheader.h"
#include "rkimage.h"

#include <algorithm>
#include <cstring>
#include <limits>

using namespace rkfreeimage;

namespace {

// What a file may cost is known before its pixels are decoded: from the header FreeImage reads
// alone, or, for the formats it decodes only whole, from our own reading of the header (formats
// that File > Open does not offer are refused). The bitmap holds at most 64 megapixels and 256 MiB
// (8192 x 8192 at 32 bits); decoders that keep planes of their own besides it stay within 512 MiB.
// With the copies the loaders make afterwards (24-bit form, rows, the image) a load peaks below
// 1 GiB.
constexpr quint64 kMaximumPixels = quint64(1) << 26;
constexpr quint64 kMaximumBitmapBytes = quint64(256) << 20;
constexpr quint64 kMaximumDecodeBytes = quint64(512) << 20;
// No format read here packs more pixels into a byte (deflate on 1-bit pixels gives about 8000,
// fax coding of blank lines about 14000); a header claiming more describes pixels that are not
// there, which the decoders would fill in at full cost.
constexpr quint64 kMaximumPixelsPerByte = quint64(1) << 14;

bool isTooLarge(const HeaderSize& size, std::size_t length)
{
    return size.pixels > kMaximumPixels || size.pixels / kMaximumPixelsPerByte > length
           || size.bitmapBytes > kMaximumBitmapBytes || size.decodeBytes > kMaximumDecodeBytes;
}

bool isTooLarge(FIBITMAP* bitmap, std::size_t length)
{
    HeaderSize size;
    size.pixels = quint64(FreeImage_GetWidth(bitmap)) * FreeImage_GetHeight(bitmap);
    size.bitmapBytes = (quint64(FreeImage_GetWidth(bitmap)) * FreeImage_GetBPP(bitmap) + 7) / 8
                       * FreeImage_GetHeight(bitmap);
    size.decodeBytes = size.bitmapBytes;
    return isTooLarge(size, length);
}

// libpng allocates and clears what a chunk's length field claims before it reads the chunk, so a
// few bytes can cost gigabytes and minutes. A PNG whose chunk claims more than the buffer holds is
// damaged and refused before it reaches the decoder, as is one that does not begin with its header
// chunk or has a chunk libpng would refuse by its type.
bool pngChunksFit(const BYTE* data, std::size_t length)
{
    constexpr std::size_t kSignature = 8;
    constexpr std::size_t kFrame = 12;  // length, type and CRC
    std::size_t position = kSignature;
    while (position + kFrame <= length) {
        const BYTE* chunk = data + position;
        const std::size_t size = (std::size_t(chunk[0]) << 24) | (std::size_t(chunk[1]) << 16)
                                 | (std::size_t(chunk[2]) << 8) | std::size_t(chunk[3]);
        if (size > length - position - kFrame || !isChunkType(chunk + 4))
            return false;
        if (position == kSignature && std::memcmp(chunk + 4, "IHDR", 4) != 0)
            return false;
        if (std::memcmp(chunk + 4, "IEND", 4) == 0)
            return true;
        position += kFrame + size;
    }
    return position == length;
}

// FreeImage's JPEG reader takes a size in the flags' upper half and decodes through libjpeg's
// scaled DCT at the largest factor that keeps the longer side at that size; the size asked for
// here keeps the width at `minimumWidth`. Zero: decode at full size.
int reducedSizeHint(FIBITMAP* header, int minimumWidth)
{
    const quint64 width = FreeImage_GetWidth(header);
    const quint64 height = FreeImage_GetHeight(header);
    if (minimumWidth <= 0 || width < 2 * quint64(minimumWidth))
        return 0;
    const quint64 hint = (std::max(width, height) * quint64(minimumWidth) + width - 1) / width;
    return hint < 0x7FFF ? int(hint) : 0;
}

} // namespace

namespace rkfreeimage {

FIBITMAP* loadScreened(FREE_IMAGE_FORMAT format, const BYTE* data, std::size_t length, int flags,
                       const char*& refusal, int minimumWidth, std::size_t* decoded)
{
    refusal = "File read error";
    if (!data || length == 0 || length > std::numeric_limits<DWORD>::max())
        return nullptr;
    length = decodedLength(format, data, length);
    if (decoded)
        *decoded = length;
    if (format == FIF_PNG && !pngChunksFit(data, length))
        return nullptr;
    // FreeImage only reads from a memory stream it is given to load.
    const std::unique_ptr<FIMEMORY, MemoryDeleter> memory(
        FreeImage_OpenMemory(const_cast<BYTE*>(data), DWORD(length)));
    if (!memory)
        return nullptr;
    if (FreeImage_FIFSupportsNoPixels(format)) {
        const BitmapPtr header(FreeImage_LoadFromMemory(format, memory.get(), FIF_LOAD_NOPIXELS));
        if (!header)
            return nullptr;
        if (isTooLarge(header.get(), length)) {
            refusal = "Image too large";
            return nullptr;
        }
        if (format == FIF_JPEG)
            flags |= reducedSizeHint(header.get(), minimumWidth) << 16;
        FreeImage_SeekMemory(memory.get(), 0, SEEK_SET);
    } else {
        HeaderSize size;
        if (!readHeaderSize(format, data, length, size)) {
            refusal = "Unsupported image format";
            return nullptr;
        }
        if (isTooLarge(size, length)) {
            refusal = "Image too large";
            return nullptr;
        }
    }
    BitmapPtr bitmap(FreeImage_LoadFromMemory(format, memory.get(), flags));
    if (!bitmap)
        return nullptr;
    // What a header said is checked again on what was decoded, before any copy.
    if (isTooLarge(bitmap.get(), length)) {
        refusal = "Image too large";
        return nullptr;
    }
    refusal = nullptr;
    return bitmap.release();
}

} // namespace rkfreeimage

RkImage* RkImageTools::loadImageBuffer(const void* buffer, std::size_t length, RkAppStatus& status)
{
    const QString source = QStringLiteral("RkImageTools::loadImageBuffer");
    if (!buffer || length == 0 || length > std::numeric_limits<DWORD>::max())
        return failure(status, "File read error", source);
    const auto* data = static_cast<const BYTE*>(buffer);
    const std::unique_ptr<FIMEMORY, MemoryDeleter> probe(FreeImage_OpenMemory(const_cast<BYTE*>(data), DWORD(length)));
    if (!probe)
        return failure(status, "File read error", source);
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeFromMemory(probe.get(), 0);
    if (format == FIF_UNKNOWN)
        return failure(status, "Unknown image format", source);
    const char* refusal = nullptr;
    const BitmapPtr bitmap(loadScreened(format, data, length, 0, refusal));
    if (!bitmap)
        return failure(status, refusal, source);
    if (FreeImage_GetWidth(bitmap.get()) < unsigned(kMinimumWidth))
        return failure(status, "Image too narrow (less than 4 pixels)", source);
    const BitmapPtr rgb(FreeImage_ConvertTo24Bits(bitmap.get()));
    if (!rgb)
        return failure(status, "Error during conversion", source);

    const int width = int(FreeImage_GetWidth(rgb.get()));
    const int height = int(FreeImage_GetHeight(rgb.get()));
    const unsigned pitch = FreeImage_GetPitch(rgb.get());
    std::unique_ptr<BYTE[]> rows(new BYTE[std::size_t(height) * pitch]);
    FreeImage_ConvertToRawBits(rows.get(), rgb.get(), int(pitch), 24, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK,
                               FI_RGBA_BLUE_MASK, TRUE);
    auto* image = new RkImage(width, height, 3, RkImage::Depth8, rows.get(), 4);
    // The raw bits keep FreeImage's B, G, R byte order.
    image->swapRB();
    return image;
}
