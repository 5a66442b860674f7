/*
 * Keeps one picture in a DIB section selected into a memory DC and moves it between files, memory
 * streams, the clipboard and other DCs. Create builds the header, DC, file mapping and bitmap as
 * one set, and Destroy takes them down; Create starts with Destroy, so a new picture replaces the
 * old one. Loading runs from Load through StreamToPic and FromBitmap to Create, and FromPackedDib
 * then draws the decoded pixels into the new section. Saving goes from Save to SaveAs, which takes
 * its layout from the header it is given. The frame counter and rate meter depend on the tick
 * count and not on the pixels.
 */
#include "dib.h"

#include "clipboard.h"
#include "kitjpeg.h"
#include "kitlog.h"
#include "kitsystem.h"
#include "olepicture.h"
#include "win32.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {
// A COLORREF has blue in its third byte, so this is blue at 128 with no red or green.
const COLORREF kDarkBlue = 0x800000;

// The palette follows the header directly, at the distance the header's own biSize gives, so
// biSize must be set before this is called. The cast drops const because the ramp is written
// through this pointer.
RGBQUAD* paletteOf(const BITMAPINFOHEADER* header)
{
    return reinterpret_cast<RGBQUAD*>(reinterpret_cast<uint8_t*>(const_cast<BITMAPINFOHEADER*>(header))
                                      + header->biSize);
}

void fillDarkBlue(HDC dc, const RECT& rect)
{
    HBRUSH brush = CreateSolidBrush(kDarkBlue);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}
} // namespace

// The two DrawDib handles live as long as the object and outlast Create and Destroy. Handle 0
// draws into this image and handle 1 draws from it, so the two directions do not share a handle's
// drawing state.
Dib::Dib()
{
    m_drawDib[0] = DrawDibOpen();
    m_drawDib[1] = DrawDibOpen();
    m_timer.Reset();
    m_rateTick = GetTickCount();
}

Dib::~Dib()
{
    for (HDRAWDIB& handle : m_drawDib) {
        if (handle)
            DrawDibClose(handle);
        handle = nullptr;
    }
    // The qualified name states what happens in a destructor anyway: Dib's own Destroy runs, not
    // an override.
    Dib::Destroy();
    m_fileName.clear();
}

// Only moves the timer on, from which the frame rates are read; the pixels are untouched and the
// answer is false on every call.
bool Dib::Acquire()
{
    m_timer.Update();
    return false;
}

int Dib::Width() { return m_header ? m_header->biWidth : 0; }

// Create stores a negative height for top-down rows, hence the absolute value. Width, Height and
// BitsPerPixel read the header and drop to 0 after Destroy, whereas the stored sizes keep their
// last values.
int Dib::Height() { return m_header ? std::abs(m_header->biHeight) : 0; }

int Dib::BitsPerPixel() { return m_header ? m_header->biBitCount : 0; }

// Only a request with bit 0x20000 depends on state, namely on whether the frame counter is frozen;
// other requests are answered with true.
bool Dib::QueryOption(int, int, int, int, int, int option, int)
{
    return (option & 0x20000) ? m_frozen != 0 : true;
}

// A positive height makes top-down rows, a negative one bottom-up rows. The old picture is
// destroyed first, so a refused shape or a failed step leaves no image at all. At 24 bits a width
// of 3 makes 9-byte rows and is refused, while a width of 4 makes 12 and is accepted.
bool Dib::Create(int width, int height, int bits, int, int, int)
{
    Destroy();
    if (!m_drawDib[0] || !m_drawDib[1])
        return KitLog(false, "error: Dib:Create:DibOpen\n");
    const int rows = std::abs(height);
    // Packed rows must also be the section's rows (4-byte aligned); other shapes are refused.
    const bool shapeOk = width > 0 && rows > 0 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)
        && (int64_t(width) * bits / 8) % 4 == 0 && int64_t(width) * rows * (bits / 8) <= 0x7FFFFFFF;
    // One colour entry is allocated even without a palette, because CreateDIBSection is given this
    // block as a BITMAPINFO, which includes one.
    const size_t colours = bits == 8 ? 256 : 1;
    if (shapeOk)
        m_header = static_cast<BITMAPINFOHEADER*>(calloc(1, sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD)));
    if (shapeOk && !m_header)
        return KitLog(false, "error: Dib:Create:AllocBitmapInfo\n");
    // A refused shape skips this block and ends in the check for a missing bitmap below, which
    // reports the width, height and depth.
    if (m_header) {
        BITMAPINFOHEADER& h = *m_header;
        h.biSize = sizeof(BITMAPINFOHEADER);
        h.biWidth = width;
        h.biHeight = -height;
        h.biPlanes = 1;
        h.biBitCount = WORD(bits);
        h.biCompression = BI_RGB;
        h.biSizeImage = DWORD(rows) * DWORD(bits / 8) * DWORD(width);
        h.biClrUsed = bits == 8 ? 256 : 0;
        if (bits == 8)
            MakeRampPalette(m_header, RGB(255, 255, 255), 1, true);
        m_width = width;
        m_height = rows;
        m_bpp = bits;
        m_dc = CreateCompatibleDC(nullptr);
        if (!m_dc) {
            Destroy();
            return KitLog(false, "error: Dib:Create:CreateCompatibleDC\n");
        }
        GdiFlush();
        m_mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, h.biSizeImage, nullptr);
        // CreateFileMapping reports failure with null, but this class marks "no mapping" with
        // INVALID_HANDLE_VALUE, the value Destroy tests. Without a mapping CreateDIBSection gets
        // null and allocates the pixel memory itself.
        if (!m_mapping)
            m_mapping = INVALID_HANDLE_VALUE;
        void* pixels = nullptr;
        m_bitmap = CreateDIBSection(m_dc, reinterpret_cast<const BITMAPINFO*>(m_header), DIB_RGB_COLORS, &pixels,
                                    m_mapping == INVALID_HANDLE_VALUE ? nullptr : m_mapping, 0);
        m_bits = static_cast<uint8_t*>(pixels);
    }
    if (!m_bitmap || !m_bits) {
        Destroy();
        return KitLog(false, "Dib:Create:DIBSection error W(%d) H(%d) BPP(%d)\n", width, height, bits);
    }
    // The DC's original bitmap is kept because Destroy must select it back before it can delete
    // this one.
    m_previous = SelectObject(m_dc, m_bitmap);
    return true;
}

// May run repeatedly or on a partly built image, since each handle is tested and then reset. The
// order matters: a bitmap still selected into a DC cannot be deleted, so the old object goes back
// in first. m_bits points into the section and becomes invalid with it.
void Dib::Destroy()
{
    m_fileName.clear();
    free(m_header);
    m_header = nullptr;
    if (m_dc && m_previous)
        SelectObject(m_dc, m_previous);
    m_previous = nullptr;
    if (m_bitmap)
        DeleteObject(m_bitmap);
    m_bitmap = nullptr;
    m_bits = nullptr;
    delete[] m_jpegBuffer;
    m_jpegBuffer = nullptr;
    m_jpegBufferSize = 0;
    m_jpegWord = 1;
    if (m_mapping != INVALID_HANDLE_VALUE)
        CloseHandle(m_mapping);
    m_mapping = INVALID_HANDLE_VALUE;
    if (m_dc)
        DeleteDC(m_dc);
    m_dc = nullptr;
}

void Dib::ResetTimer()
{
    m_frameIndex = 0;
    m_timer.Reset();
}

// A null, missing or empty file is not a failure: the existing image, if there is one, turns dark
// blue and the result is true. FileName() then stays empty, which sets this case apart from a real
// load.
bool Dib::Load(const char* file)
{
    m_fileName.clear();
    struct stat info{};
    const off_t size = file && stat(file, &info) == 0 ? info.st_size : 0;
    if (size == 0) {
        if (m_dc)
            fillDarkBlue(m_dc, RECT{0, 0, m_width, m_height});
        KitLog(true, "warning: Dib:Load %s dont exists\n", file ? file : "");
        return true;
    }
    FILE* in = fopen(file, "rb");
    if (!in)
        return KitLog(false, "error: Dib:Load %s cant open file\n", file);
    std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[size_t(size)]);
    if (!bytes) {
        fclose(in);
        return KitLog(false, "error: Dib:Load cant alloc file bufferd[%d]\n", int(size));
    }
    const size_t read = fread(bytes.get(), 1, size_t(size), in);
    fclose(in);
    const bool ok = StreamToPic(bytes.get(), read, false);
    if (!ok)
        return KitLog(false, "error: Dib:Load StreamToPic\n");
    // Set only now, because Create, reached through StreamToPic, clears the name by way of
    // Destroy.
    m_fileName = file;
    return true;
}

// OLE decodes from a stream, so the bytes are first copied into a global block; the caller's
// buffer is not needed after the call.
bool Dib::StreamToPic(const uint8_t* bytes, size_t size, bool flip)
{
    HGLOBAL block = bytes && size ? GlobalAlloc(GMEM_FIXED, size) : nullptr;
    if (!block)
        return KitLog(false, "error: Dib:StreamToPic cant alloc processheap for image stream\n");
    memcpy(GlobalLock(block), bytes, size);
    IStream* stream = nullptr;
    // FALSE means that releasing the stream does not free the block, so this method frees it on
    // every path, after the stream is gone.
    if (CreateStreamOnHGlobal(block, FALSE, &stream) != S_OK) {
        GlobalFree(block);
        return KitLog(false, "error: Dib:StreamToPic cant CreateStreamOnHGlobal\n");
    }
    IPicture* picture = nullptr;
    const HRESULT hr = OleLoadPicture(stream, LONG(size), TRUE, IID_IPicture, reinterpret_cast<void**>(&picture));
    bool taken = SUCCEEDED(hr);
    if (!taken) {
        KitLog(false, "error: Dib:StreamToPic cant OleLoadPicture\n");
    } else {
        SHORT type = PICTYPE_NONE;
        picture->get_Type(&type);
        if (type == PICTYPE_BITMAP) {
            OLE_HANDLE handle = 0;
            if (picture->get_Handle(&handle) != S_OK || !handle) {
                taken = KitLog(false, "error: Dib:StreamToPic get_Handle\n");
            } else {
                auto bitmap = reinterpret_cast<HBITMAP>(uintptr_t(handle));
                // A decoded picture that cannot become this image is a failed load, not a success.
                taken = FromBitmap(bitmap, flip) != 0;
                DeleteObject(bitmap);
            }
        }
    }
    stream->Release();
    GlobalFree(block);
    if (picture)
        picture->Release();
    return taken;
}

// Accepts only bitmaps whose pixels lie in memory, as those of a DIB section do; a device bitmap
// has null bmBits and gives 0. It must not be given this image's own bitmap, since Create destroys
// that before its pixels are read.
int Dib::FromBitmap(HBITMAP bitmap, bool flip)
{
    BITMAP description{};
    if (!GetObjectA(bitmap, sizeof description, &description) || !description.bmBits)
        return 0;
    if (!Create(description.bmWidth, description.bmHeight, description.bmBitsPixel))
        return 0;
    // PackedHeader leaves room for 256 colours behind the header, which BitmapHeader fills for an
    // 8-bit picture.
    PackedHeader source{};
    BitmapHeader(description, &source.header);
    // The flip is applied to the source bitmap's own pixel memory. The row length may leave out
    // padding because Create has already refused shapes that would have any.
    if (flip)
        FlipRows(static_cast<uint8_t*>(description.bmBits), description.bmBitsPixel * description.bmWidth / 8,
                 description.bmHeight);
    return FromPackedDib(description.bmBits, &source.header);
}

void Dib::BitmapHeader(const BITMAP& description, BITMAPINFOHEADER* header)
{
    BITMAPINFOHEADER& h = *header;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = description.bmWidth;
    h.biHeight = description.bmHeight;
    h.biPlanes = description.bmPlanes;
    h.biBitCount = description.bmBitsPixel;
    h.biCompression = BI_RGB;
    h.biSizeImage = DWORD(description.bmBitsPixel / 8) * DWORD(description.bmWidth) * DWORD(description.bmHeight);
    h.biClrUsed = description.bmBitsPixel == 8 ? 256 : 0;
    // Writes 256 entries behind the header, so the caller must supply that space. The last
    // argument is false to leave this image's grey table alone.
    if (h.biClrUsed)
        MakeRampPalette(header, RGB(255, 255, 255), 1, false);
}

int Dib::FromPackedDib(const void* pixels, const BITMAPINFOHEADER* header)
{
    if (!pixels || !header || !m_header)
        return 0;
    // The stored size and depth follow the source, while the drawing target is measured by this
    // image's header. When called from FromBitmap the two agree, because Create has just used the
    // same values.
    m_width = header->biWidth;
    m_height = std::abs(header->biHeight);
    m_bpp = header->biBitCount;
    return DrawDibDraw(m_drawDib[0], m_dc, 0, 0, Width(), Height(), header, pixels, 0, 0, header->biWidth,
                       std::abs(header->biHeight), 0);
}

// With pixels, they are drawn through this image's header, scaled to the rectangle. Without
// pixels, the rectangle is painted dark blue in the image and on the DC, and the result is 0.
int Dib::Draw(HDC dc, void* pixels, const RECT* rect)
{
    const RECT whole{0, 0, Width(), Height()};
    const RECT& r = rect ? *rect : whole;
    if (pixels) {
        if (!m_header)
            return 0;
        // DrawDib takes bottom-up images only: from here on the header stays positive.
        m_header->biHeight = std::abs(m_header->biHeight);
        return DrawDibDraw(m_drawDib[1], dc, r.left, r.top, r.right - r.left, r.bottom - r.top, m_header, pixels, 0,
                           0, Width(), Height(), 0);
    }
    if (!dc && !m_dc)
        return 0;
    if (m_dc)
        fillDarkBlue(m_dc, r);
    if (dc)
        fillDarkBlue(dc, r);
    return 0;
}

bool Dib::Save(const char* file, void* pixels)
{
    if (!file)
        return false;
    // Null stands for the image's own pixels; other pixels must have the layout of this image's
    // header.
    if (!pixels)
        pixels = m_bits;
    if (!SaveAs(file, m_header, pixels))
        return false;
    // The name changes only after a successful write, so FileName() does not name a file that
    // failed.
    m_fileName = file;
    return true;
}

bool Dib::SaveAs(const char* file, const BITMAPINFOHEADER* header, const void* pixels)
{
    if (!file || !header || !pixels)
        return false;
    const int width = header->biWidth;
    const int height = std::abs(header->biHeight);
    const int bytes = header->biBitCount / 8;
    // The search covers the whole path, not just its ending: "a.jpg.bmp" is written as JPEG too.
    if (strstr(file, ".jpg")) {
        const size_t size = size_t(width) * size_t(height) * 3;
        if (width <= 0 || height <= 0 || bytes < 1 || bytes > 4)
            return false;
        // The buffer only grows and is reused by later saves until Destroy frees it.
        if (!m_jpegBuffer || m_jpegBufferSize < size) {
            delete[] m_jpegBuffer;
            m_jpegBuffer = new (std::nothrow) uint8_t[size];
            m_jpegBufferSize = m_jpegBuffer ? size : 0;
            if (!m_jpegBuffer)
                return false;
        }
        const auto* source = static_cast<const uint8_t*>(pixels);
        const size_t rowBytes = size_t(width) * size_t(bytes);
        for (int y = 0; y < height; ++y) {
            // Bottom-up images hold their last row first; top-down ones are already upright.
            const uint8_t* in = source + rowBytes * size_t(header->biHeight > 0 ? height - 1 - y : y);
            uint8_t* out = m_jpegBuffer + size_t(y) * size_t(width) * 3;
            for (int x = 0; x < width; ++x, out += 3) {
                switch (bytes) {
                case 1:
                    // An 8-bit pixel is taken directly as a grey level; the palette is not
                    // consulted.
                    out[0] = out[1] = out[2] = in[x];
                    break;
                case 2: {
                    // Five bits per channel with blue lowest. Multiplying by 8 spreads 0 to 31
                    // over 0 to 248, so 0x7FFF gives 248 in all three channels.
                    const int v = in[2 * x] | (in[2 * x + 1] << 8);
                    out[0] = uint8_t((v & 31) * 8);
                    out[1] = uint8_t(((v >> 5) & 31) * 8);
                    out[2] = uint8_t(((v >> 10) & 31) * 8);
                    break;
                }
                default:
                    // Copies blue, green and red; the fourth byte of a 32-bit pixel is left out.
                    memcpy(out, in + size_t(x) * size_t(bytes), 3);
                    break;
                }
            }
        }
        SwapRedBlue(m_jpegBuffer, width, height);
        return JpegSave(file, m_jpegBuffer, width, height, bytes > 1, 50, &m_jpegWord) == 1;
    }
    // Assembled whole and written by replacement, so a failed write keeps the previous file.
    const DWORD paletteBytes = header->biClrUsed * 4;
    BITMAPFILEHEADER fileHeader{0x4D42, header->biSizeImage + paletteBytes + 54, 0, 0, paletteBytes + 54};
    std::string content(reinterpret_cast<const char*>(&fileHeader), sizeof fileHeader);
    content.append(reinterpret_cast<const char*>(header), sizeof(BITMAPINFOHEADER) + paletteBytes);
    content.append(reinterpret_cast<const char*>(pixels), header->biSizeImage);
    return KitReplaceFile(file, content.data(), content.size());
}

// Only the biClrUsed entries are considered, so a header without a palette is left as it is. White
// with step 1 gives entry i the grey level i.
void Dib::MakeRampPalette(BITMAPINFOHEADER* header, COLORREF colour, int step, bool fill)
{
    if (!header)
        header = m_header;
    if (!header)
        return;
    // Rounds the step down to a multiple of 8: 20 becomes 16, and anything below 8 becomes 1. Each
    // run of n entries then shares the colour computed for its first one.
    int n = (step / 8) * 8;
    if (n < 8)
        n = 1;
    const int count = int(header->biClrUsed) - (n > 1 ? n : 0);
    RGBQUAD* palette = paletteOf(header);
    for (int i = 0; i < count; i += n) {
        const BYTE red = BYTE(float(GetRValue(colour)) * float(i) / 255.0f);
        const BYTE green = BYTE(float(GetGValue(colour)) * float(i) / 255.0f);
        const BYTE blue = BYTE(float(GetBValue(colour)) * float(i) / 255.0f);
        for (int k = i; k < i + n && k < 256; ++k) {
            palette[k] = RGBQUAD{blue, green, red, 0};
            if (fill)
                m_grey[k] = uint32_t((red + green + blue) / 3);
        }
    }
}

// Rounds the bitmap's depth up to 1, 4 or 8 bits and uses 24 for anything deeper, so 16-bit and
// 32-bit bitmaps both become 24-bit. The caller owns the returned block.
HGLOBAL Dib::PackDib(HBITMAP bitmap, HPALETTE palette)
{
    BITMAP description{};
    if (!bitmap || !GetObjectA(bitmap, sizeof description, &description))
        return nullptr;
    const int depth = description.bmPlanes * description.bmBitsPixel;
    return PackDibAtDepth(bitmap, depth <= 1 ? 1 : depth <= 4 ? 4 : depth <= 8 ? 8 : 24, palette);
}

int Dib::Command(int code)
{
    if (code == -10)
        return 1;
    if (code == 10)
        return 268435455;
    return 0;
}

bool Dib::CopyClipboard()
{
    if (!OpenClipboard(nullptr))
        return false;
    EmptyClipboard();
    if (HGLOBAL packed = PackDib(m_bitmap))
        SetClipboardData(CF_DIB, packed);
    CloseClipboard();
    return true;
}

bool Dib::PasteClipboard()
{
    if (!OpenClipboard(nullptr))
        return false;
    auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    if (!bitmap) {
        CloseClipboard();
        return false;
    }
    // The clipboard keeps its bitmap; a DIB-section copy is what this image takes over.
    auto copy = static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    CloseClipboard();
    if (copy) {
        FromBitmap(copy, false);
        DeleteObject(copy);
    }
    return true;
}

// Writes through all three pointers without testing them, so none may be null; without an image it
// writes zeros.
void Dib::GetSize(int* width, int* height, int* bits)
{
    *width = Width();
    *height = Height();
    *bits = BitsPerPixel();
}

// Reading is what advances the counter: a call adds one when at least 15 ms have passed since the
// last step, and still only one after a long gap. While frozen, which is the initial state, the
// number stands still.
int Dib::FrameIndex()
{
    if (m_frozen)
        return m_frameIndex;
    const DWORD now = GetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF6 to 5 it is
    // 15, which counts as a step.
    if (now - m_stepTick > 14) {
        ++m_frameIndex;
        m_stepTick = now;
    }
    return m_frameIndex;
}

bool Dib::SetFrameIndex(int n)
{
    m_frameIndex = n;
    // Restarts the waiting time, so a running counter keeps n for at least 15 ms.
    m_stepTick = GetTickCount();
    return true;
}

bool Dib::SetFrozen(bool frozen)
{
    m_frozen = frozen ? 1 : 0;
    return true;
}

// Call it once per event to be counted. It returns the last completed measurement, 0 at first, and
// renews it on the first call at least 1000 ms after the previous one: 31 calls in 1240 ms give 25
// per second.
float Dib::RateMeter()
{
    ++m_rateCount;
    const DWORD now = GetTickCount();
    const DWORD elapsed = now - m_rateTick;
    if (elapsed >= 1000) {
        m_rate = 1000.0f / float(elapsed) * float(m_rateCount);
        m_rateCount = 0;
        m_rateTick = now;
    }
    return m_rate;
}
