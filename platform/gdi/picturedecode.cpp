/*
 * Decodes BMP, GIF and JPEG bytes through FreeImage into bottom-up rows, and refuses files that
 * are damaged or too large. decodePicture finds the format from the content, then runs a check for
 * that format before the full load: bmpFits compares the header with the file size, gifComplete
 * counts the pixels that the LZW data yields, and a JPEG has its header loaded alone. The full
 * load counts as good only if the message callback stayed silent, so the per-thread message must
 * be cleared just before it.
 */
#include "picturedecode.h"

#include <FreeImage.h>

#include <cstdio>
#include <cstring>

namespace gdi {

namespace {
// The decoder reports damage only through its message callback.
thread_local std::string t_message;

// Keeps the first message until the text is cleared. A null message is replaced by fixed text,
// because an empty string would read as no damage.
void onMessage(FREE_IMAGE_FORMAT, const char* message)
{
    if (t_message.empty())
        t_message = message ? message : "decoder message";
}

// Far beyond any camera frame; keeps a forged header from asking for gigabytes.
const uint64_t kMaxPixels = uint64_t(1) << 25;

// Built byte by byte, so p needs no alignment and the host's byte order does not matter. Bytes 36
// 00 00 00 (hex) give 54.
uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// Uncompressed pixels must lie inside the file.
bool bmpFits(const uint8_t* d, size_t n, std::string& reason)
{
    // 26 bytes are the 14-byte file header plus the smallest information header, 12 bytes, so the
    // reads in that branch stay inside the data.
    if (n < 26) {
        reason = "BMP header truncated";
        return false;
    }
    const uint32_t offset = le32(d + 10);
    const uint32_t headerSize = le32(d + 14);
    int64_t width, height;
    unsigned bpp, compression = 0;
    // The 12-byte header has 16-bit sizes and no compression field, so compression stays 0.
    if (headerSize == 12) {
        width = le16(d + 18);
        height = int16_t(le16(d + 20));
        bpp = le16(d + 24);
    } else {
        // 54 is 14 plus the 40 bytes of the longer header, which covers every field read below.
        if (headerSize < 40 || n < 54) {
            reason = "BMP header truncated";
            return false;
        }
        width = int32_t(le32(d + 18));
        height = int32_t(le32(d + 22));
        bpp = le16(d + 28);
        compression = le32(d + 30);
    }
    // A negative height only means that the top row comes first; the amount of data is the same.
    // In 64 bits even the lowest 32-bit value can be negated.
    if (height < 0)
        height = -height;
    if (width <= 0 || height <= 0 || bpp == 0 || bpp > 32 || uint64_t(width) * uint64_t(height) > kMaxPixels) {
        reason = "BMP size out of range";
        return false;
    }
    // Compression 0 (plain) and 3 (bit masks) have rows of fixed length, so the space needed
    // follows from the header. Other kinds are left to the decoder. A 3 by 2 picture at 24 bits
    // has a stride of 12 and, from offset 54, needs 78 bytes.
    if (compression == 0 || compression == 3) {
        const uint64_t stride = ((uint64_t(width) * bpp + 31) / 32) * 4;
        if (uint64_t(offset) + stride * uint64_t(height) > n) {
            reason = "BMP pixels run past the end of the file";
            return false;
        }
    }
    return true;
}

// How many pixels an LZW image stream yields, counting up to `limit`; codes that cannot occur end it.
uint64_t lzwPixels(const std::vector<uint8_t>& data, int minimumCodeSize, uint64_t limit)
{
    // Follows the LZW codes without building any pixels: for each code only the length of its
    // string is kept. The caller must pass a minimum code size of 2 to 8.
    const int clear = 1 << minimumCodeSize;
    const int end = clear + 1;
    // Colour codes stand for one pixel and are never overwritten, since new entries start at clear
    // + 2. Lengths left from before a clear code do no harm: a code above next is refused until
    // its entry is set again.
    std::vector<uint32_t> length(4096, 1);
    int codeSize = minimumCodeSize + 1;
    int next = clear + 2;
    int previous = -1;
    uint64_t pixels = 0;
    uint32_t bits = 0;
    int bitCount = 0;
    size_t at = 0;
    while (pixels < limit) {
        // Codes are packed from the lowest bit up and may cross byte borders.
        while (bitCount < codeSize && at < data.size()) {
            bits |= uint32_t(data[at++]) << bitCount;
            bitCount += 8;
        }
        if (bitCount < codeSize)
            break;
        const int code = int(bits & ((1u << codeSize) - 1));
        bits >>= codeSize;
        bitCount -= codeSize;
        if (code == clear) {
            codeSize = minimumCodeSize + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        if (code == end)
            break;
        uint32_t produced;
        if (previous < 0) {
            // Right after a clear code no string exists to extend, so only a plain colour can
            // come, and it adds no table entry.
            if (code > clear)
                break;
            produced = 1;
        } else {
            if (code > next || (code == next && next >= 4096))
                break;
            // A code equal to next names the entry being made now: the previous string plus one
            // pixel. With a minimum size of 2, the codes 4 (clear), 1, 6, 7 yield 1, 2 and 3
            // pixels, 6 in all.
            produced = code == next ? length[size_t(previous)] + 1 : length[size_t(code)];
            // At 4096 entries the table is full: codes stay 12 bits wide and nothing is added
            // until a clear code comes.
            if (next < 4096) {
                length[size_t(next)] = length[size_t(previous)] + 1;
                ++next;
                if (next == (1 << codeSize) && codeSize < 12)
                    ++codeSize;
            }
        }
        pixels += produced;
        previous = code;
    }
    return pixels;
}

// Walks the blocks to the end of the first image, whose data must yield all of its pixels.
bool gifComplete(const uint8_t* d, size_t n, std::string& reason)
{
    // Preset so that each plain return false below reports truncation. On success the text stays
    // behind, so it has meaning only with a false result.
    reason = "GIF truncated";
    if (n < 13)
        return false;
    size_t pos = 13;
    // The low three bits give the colour table's size: 0 means 2 entries (6 bytes), 7 means 256
    // (768 bytes). A table past the end of the file makes the loop below stop at once.
    if (d[10] & 0x80)
        pos += 3u * (2u << (d[10] & 7));
    std::vector<uint8_t> data;
    // Moves the shared pos over a chain of length-prefixed blocks up to its zero length byte. It
    // answers false if the data ends before that byte.
    auto readSubBlocks = [&](bool keep) {
        while (pos < n) {
            const size_t length = d[pos++];
            if (length == 0)
                return true;
            // Compared with what is left rather than added to pos, so the test holds for any
            // length.
            if (length > n - pos)
                return false;
            if (keep)
                data.insert(data.end(), d + pos, d + pos + length);
            pos += length;
        }
        return false;
    };
    while (pos < n) {
        const uint8_t block = d[pos++];
        if (block == 0x21) {
            ++pos; // label
            if (!readSubBlocks(false))
                return false;
        } else if (block == 0x2C) {
            // The image descriptor is 9 bytes: position in the first four, then width, height and
            // flags.
            if (pos + 9 > n)
                return false;
            const uint64_t pixels = uint64_t(le16(d + pos + 4)) * le16(d + pos + 6);
            const uint8_t flags = d[pos + 8];
            pos += 9;
            if (flags & 0x80)
                pos += 3u * (2u << (flags & 7));
            if (pos >= n)
                return false;
            const int codeSize = d[pos++];
            // The range of codeSize also protects lzwPixels, whose shifts and table rely on it.
            if (pixels > kMaxPixels || codeSize < 2 || codeSize > 8) {
                reason = "GIF size out of range";
                return false;
            }
            if (!readSubBlocks(true))
                return false;
            if (lzwPixels(data, codeSize, pixels) < pixels) {
                reason = "GIF image data holds fewer pixels than its header claims";
                return false;
            }
            return true;
        } else {
            reason = "GIF holds no image";
            return false;
        }
    }
    return false;
}
} // namespace

bool decodePicture(const uint8_t* data, size_t size, DecodedPicture& picture, std::string& reason)
{
    // A static initialiser runs once even with several threads. The callback is shared by the
    // whole process, while the text it stores belongs to the thread it runs on.
    static const bool installed = (FreeImage_SetOutputMessage(onMessage), true);
    (void)installed;
    // FreeImage gets the size as DWORD and as int, so anything above the largest int is refused.
    if (!data || size == 0 || size > 0x7FFFFFFF) {
        reason = "empty picture";
        return false;
    }
    FIMEMORY* memory = FreeImage_OpenMemory(const_cast<BYTE*>(data), DWORD(size));
    if (!memory) {
        reason = "no memory";
        return false;
    }
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeFromMemory(memory, int(size));
    bool ok = true;
    if (format == FIF_BMP)
        ok = bmpFits(data, size, reason);
    else if (format == FIF_GIF)
        ok = gifComplete(data, size, reason);
    else if (format != FIF_JPEG) {
        reason = "not a BMP, JPEG or GIF picture";
        ok = false;
    }
    // Loading without pixels gives the dimensions at little cost, so an oversized JPEG is refused
    // before its pixels are decoded.
    if (ok && format == FIF_JPEG) {
        FIBITMAP* header = FreeImage_LoadFromMemory(format, memory, FIF_LOAD_NOPIXELS);
        const uint64_t pixels = header ? uint64_t(FreeImage_GetWidth(header)) * FreeImage_GetHeight(header) : 0;
        if (header)
            FreeImage_Unload(header);
        if (pixels == 0 || pixels > kMaxPixels) {
            reason = "JPEG size out of range";
            ok = false;
        }
    }
    FIBITMAP* image = nullptr;
    if (ok) {
        // The header pass may have moved the read position, and the load starts from wherever it
        // stands.
        FreeImage_SeekMemory(memory, 0, SEEK_SET);
        // Messages from earlier calls or from the header pass must not count against this load.
        t_message.clear();
        image = FreeImage_LoadFromMemory(format, memory, format == FIF_JPEG ? JPEG_ACCURATE : 0);
        // The decoder can return an image and still have reported damage; such an image is refused
        // and released below.
        if (!image || !t_message.empty()) {
            reason = t_message.empty() ? "decoder failed" : t_message;
            ok = false;
        }
    }
    FreeImage_CloseMemory(memory);
    if (!ok) {
        if (image)
            FreeImage_Unload(image);
        return false;
    }
    // An 8-bit picture stays 8-bit only if its values run from black to white. Other palettes go
    // through the 24-bit conversion, since the palette is not handed on.
    const bool grey = FreeImage_GetBPP(image) == 8 && FreeImage_GetColorType(image) == FIC_MINISBLACK;
    const bool wide = FreeImage_GetBPP(image) == 32 && FreeImage_GetImageType(image) == FIT_BITMAP;
    // converted may be image itself, which is why it is compared before being released below.
    FIBITMAP* converted = grey || wide ? image : FreeImage_ConvertTo24Bits(image);
    if (!converted) {
        FreeImage_Unload(image);
        reason = "conversion failed";
        return false;
    }
    picture.width = int(FreeImage_GetWidth(converted));
    picture.height = int(FreeImage_GetHeight(converted));
    picture.bpp = grey ? 8 : wide ? 32 : 24;
    // A grey row of 10 pixels is 80 bits, which rounds up to 3 words, 12 bytes.
    picture.stride = ((picture.width * picture.bpp + 31) / 32) * 4;
    picture.rows.assign(size_t(picture.stride) * size_t(picture.height), 0);
    // Only real pixel bytes are copied; the padding keeps the zeros from assign.
    const size_t rowBytes = size_t(picture.width) * size_t(picture.bpp / 8);
    for (int y = 0; y < picture.height; ++y)
        memcpy(&picture.rows[size_t(y) * size_t(picture.stride)], FreeImage_GetScanLine(converted, y), rowBytes);
    if (converted != image)
        FreeImage_Unload(converted);
    FreeImage_Unload(image);
    return true;
}

} // namespace gdi
