// The Dib operations nothing in the bridge calls: drawing variants, picture and file helpers
// and the packed DIB helpers.
#include "dib.h"

#include "jpegencoder.h"
#include "kitsystem.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
const COLORREF kDarkBlue = 0x800000;

const uint8_t* packedPixels(const BITMAPINFO* info)
{
    return reinterpret_cast<const uint8_t*>(info) + info->bmiHeader.biSize + Dib::PaletteBytes(&info->bmiHeader);
}
} // namespace

bool Dib::RotateIn(const void* pixels)
{
    if (!pixels || !m_header)
        return false;
    Dib turned;
    if (!turned.Create(Width(), Height(), BitsPerPixel()))
        return false;
    memcpy(turned.Bits(), pixels, m_header->biSizeImage);
    // Top-left to (0, width), top-right to (0, 0), bottom-left to (height, width).
    const POINT corners[3] = {{0, Width()}, {0, 0}, {Height(), Width()}};
    return PlgBlt(m_dc, corners, turned.MemoryDC(), 0, 0, Width(), Height(), nullptr, 0, 0) != 0;
}

int Dib::StretchDraw(HDC dc, const void* pixels, const RECT& destination, DWORD rop)
{
    return StretchDraw(dc, pixels, destination, RECT{0, 0, Width(), Height()}, rop);
}

int Dib::StretchDraw(HDC dc, const void* pixels, const RECT& destination, const RECT& source, DWORD rop)
{
    if (!m_header) {
        HBRUSH brush = CreateSolidBrush(kDarkBlue);
        FillRect(dc, &destination, brush);
        DeleteObject(brush);
        return 0;
    }
    SetStretchBltMode(dc, COLORONCOLOR);
    const int sourceHeight = source.bottom - source.top;
    return StretchDIBits(dc, destination.left, destination.top, destination.right - destination.left,
                         destination.bottom - destination.top, source.left, Height() - sourceHeight - source.top,
                         source.right - source.left, sourceHeight, pixels ? pixels : m_bits,
                         reinterpret_cast<const BITMAPINFO*>(m_header), DIB_RGB_COLORS, rop);
}

int Dib::DeviceDraw(HDC dc, int x, int y, const RECT& source, const void* pixels)
{
    if (!m_header)
        return 0;
    return SetDIBitsToDevice(dc, x, y, DWORD(source.right - source.left), DWORD(source.bottom - source.top),
                             source.left, source.top, 0, UINT(Height()), pixels ? pixels : m_bits,
                             reinterpret_cast<const BITMAPINFO*>(m_header), DIB_RGB_COLORS);
}

void Dib::TransparentBlit(HDC dc, HBITMAP bitmap, int x, int y, COLORREF background, HPALETTE palette)
{
    BITMAP description{};
    if (!dc || !GetObjectA(bitmap, sizeof description, &description))
        return;
    const int w = description.bmWidth, h = description.bmHeight;
    HDC source = CreateCompatibleDC(dc);
    HDC mask = CreateCompatibleDC(dc);
    HBITMAP maskBitmap = CreateBitmap(w, h, 1, 1, nullptr);
    HGDIOBJ oldSource = SelectObject(source, bitmap);
    HGDIOBJ oldMask = SelectObject(mask, maskBitmap);
    HPALETTE oldPalette = palette ? SelectPalette(dc, palette, FALSE) : nullptr;
    if (palette)
        RealizePalette(dc);
    // Mask: 1 where the bitmap shows the background colour.
    SetBkColor(source, background);
    BitBlt(mask, 0, 0, w, h, source, 0, 0, SRCCOPY);
    const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF back = SetBkColor(dc, RGB(255, 255, 255));
    BitBlt(dc, x, y, w, h, mask, 0, 0, SRCAND);
    // The bitmap with its background blackened, ORed over the hole.
    HDC copy = CreateCompatibleDC(dc);
    HBITMAP copyBitmap = CreateCompatibleBitmap(dc, w, h);
    HGDIOBJ oldCopy = SelectObject(copy, copyBitmap);
    BitBlt(copy, 0, 0, w, h, source, 0, 0, SRCCOPY);
    SetTextColor(copy, RGB(255, 255, 255));
    SetBkColor(copy, RGB(0, 0, 0));
    BitBlt(copy, 0, 0, w, h, mask, 0, 0, SRCAND);
    BitBlt(dc, x, y, w, h, copy, 0, 0, SRCPAINT);
    SetTextColor(dc, text);
    SetBkColor(dc, back);
    if (oldPalette)
        SelectPalette(dc, oldPalette, FALSE);
    SelectObject(copy, oldCopy);
    SelectObject(mask, oldMask);
    SelectObject(source, oldSource);
    DeleteObject(copyBitmap);
    DeleteObject(maskBitmap);
    DeleteDC(copy);
    DeleteDC(mask);
    DeleteDC(source);
}

int Dib::DrawPacked(const BITMAPINFOHEADER* header, const void* pixels)
{
    if (!header || !pixels || !m_dc)
        return 0;
    return DrawDibDraw(m_drawDib[0], m_dc, 0, 0, Width(), Height(), header, pixels, 0, 0, -1, -1, 0);
}

void Dib::AlphaFill(uint8_t value)
{
    if (!m_bits || BitsPerPixel() != 32)
        return;
    const size_t pixels = size_t(Width()) * size_t(Height());
    for (size_t i = 0; i < pixels; ++i)
        m_bits[i * 4 + 3] = value;
}

int Dib::FromPicture(IPicture* picture)
{
    OLE_HANDLE handle = 0;
    if (!picture || picture->get_Handle(&handle) != S_OK || !handle)
        return 0;
    auto copy = static_cast<HBITMAP>(
        CopyImage(reinterpret_cast<HBITMAP>(uintptr_t(handle)), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!copy)
        return 0;
    const int result = FromBitmap(copy, false);
    DeleteObject(copy);
    return result;
}

bool Dib::SaveBitmap(const char* file, HBITMAP bitmap)
{
    BITMAP description{};
    if (!GetObjectA(bitmap, sizeof description, &description) || !description.bmBits)
        return false;
    PackedHeader image{};
    BitmapHeader(description, &image.header);
    return SaveAs(file, &image.header, description.bmBits);
}

bool Dib::SaveCompactJpeg(const char* file, const BITMAPINFOHEADER* header, const void* pixels)
{
    if (!file || !header || !pixels || header->biBitCount != 24)
        return false;
    const int width = header->biWidth, height = std::abs(header->biHeight);
    const int capacity = int(header->biSizeImage);
    std::unique_ptr<uint8_t[]> stream(new (std::nothrow) uint8_t[size_t(capacity)]);
    int count = 0;
    CJpegEncoder encoder(50);
    if (!stream || !encoder.Encode(static_cast<const uint8_t*>(pixels), stream.get(), capacity, width, height, &count))
        return false;
    return KitReplaceFile(file, stream.get(), size_t(count));
}

void Dib::CopyPalette(const RGBQUAD* colours)
{
    if (colours && m_header && m_header->biClrUsed == 256)
        memcpy(m_header + 1, colours, 256 * sizeof(RGBQUAD));
}

bool Dib::FileDimensions(const char* file, int* width, int* height, int* bits)
{
    Dib probe;
    const bool ok = probe.Load(file) && probe.Header();
    *width = probe.Width();
    *height = probe.Height();
    *bits = probe.BitsPerPixel();
    return ok;
}

int Dib::PixelOffset(int x, int y) { return (x + y * Width()) * BitsPerPixel() / 8; }

int Dib::PaletteColours(const BITMAPINFOHEADER* header)
{
    if (!header)
        return 0;
    const int bits = header->biSize == 12 ? reinterpret_cast<const WORD*>(header)[5] : header->biBitCount;
    if (header->biSize >= sizeof(BITMAPINFOHEADER) && header->biClrUsed)
        return int(header->biClrUsed);
    return bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
}

int Dib::PaletteBytes(const BITMAPINFOHEADER* header)
{
    return PaletteColours(header) * (header && header->biSize == 12 ? 3 : 4);
}

HGLOBAL Dib::PackDibAtDepth(HBITMAP bitmap, int bits, HPALETTE palette)
{
    BITMAP description{};
    if (!bitmap || !GetObjectA(bitmap, sizeof description, &description))
        return nullptr;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = description.bmWidth;
    header.biHeight = description.bmHeight;
    header.biPlanes = 1;
    header.biBitCount = WORD(bits);
    header.biCompression = BI_RGB;
    const size_t paletteBytes = size_t(PaletteBytes(&header));
    if (!palette)
        palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    HDC screen = GetDC(nullptr);
    HPALETTE previous = SelectPalette(screen, palette, FALSE);
    RealizePalette(screen);
    HGLOBAL block = GlobalAlloc(GHND, sizeof header + paletteBytes);
    bool ok = block != nullptr;
    if (ok) {
        auto* info = static_cast<BITMAPINFO*>(GlobalLock(block));
        info->bmiHeader = header;
        GetDIBits(screen, bitmap, 0, UINT(header.biHeight), nullptr, info, DIB_RGB_COLORS);
        if (info->bmiHeader.biSizeImage == 0)
            info->bmiHeader.biSizeImage = DWORD(((bits * header.biWidth + 31) / 32) * 4 * header.biHeight);
        HGLOBAL grown = GlobalReAlloc(block, sizeof header + paletteBytes + info->bmiHeader.biSizeImage, GMEM_MOVEABLE);
        ok = grown != nullptr;
        if (ok) {
            block = grown;
            info = static_cast<BITMAPINFO*>(GlobalLock(block));
            ok = GetDIBits(screen, bitmap, 0, UINT(header.biHeight),
                           reinterpret_cast<uint8_t*>(info) + sizeof header + paletteBytes, info, DIB_RGB_COLORS)
                != 0;
        }
    }
    if (previous)
        SelectPalette(screen, previous, FALSE);
    ReleaseDC(nullptr, screen);
    if (!ok && block) {
        GlobalFree(block);
        block = nullptr;
    }
    return block;
}

HBITMAP Dib::BitmapFromPackedDib(HGLOBAL packed, HPALETTE palette)
{
    const auto* info = static_cast<const BITMAPINFO*>(GlobalLock(packed));
    if (!info || GlobalSize(packed) < sizeof(BITMAPINFOHEADER))
        return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const size_t needed = h.biSize + size_t(PaletteBytes(&h))
        + size_t(((h.biWidth * h.biBitCount + 31) / 32) * 4) * size_t(std::abs(h.biHeight));
    if (h.biSize < sizeof(BITMAPINFOHEADER) || needed > GlobalSize(packed))
        return nullptr;
    HDC screen = GetDC(nullptr);
    HPALETTE previous = palette ? SelectPalette(screen, palette, FALSE) : nullptr;
    if (palette)
        RealizePalette(screen);
    HBITMAP bitmap = CreateDIBitmap(screen, &h, CBM_INIT, packedPixels(info), info, DIB_RGB_COLORS);
    if (previous)
        SelectPalette(screen, previous, FALSE);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

HGLOBAL Dib::ConvertPackedDib(HGLOBAL packed, int bits, HPALETTE palette)
{
    HBITMAP bitmap = BitmapFromPackedDib(packed, palette);
    if (!bitmap)
        return nullptr;
    HGLOBAL converted = PackDibAtDepth(bitmap, bits, palette);
    DeleteObject(bitmap);
    return converted;
}

HPALETTE Dib::PaletteFromPackedDib(HGLOBAL packed)
{
    const auto* info = static_cast<const BITMAPINFO*>(GlobalLock(packed));
    if (!info || GlobalSize(packed) < sizeof(BITMAPINFOHEADER))
        return nullptr;
    const int count = PaletteColours(&info->bmiHeader);
    if (count == 0 || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)
        || GlobalSize(packed) < info->bmiHeader.biSize + size_t(count) * 4)
        return nullptr;
    std::vector<uint8_t> block(sizeof(LOGPALETTE) + size_t(count) * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(block.data());
    log->palVersion = 0x300;
    log->palNumEntries = WORD(count);
    const auto* colours = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const uint8_t*>(info) + info->bmiHeader.biSize);
    for (int i = 0; i < count; ++i)
        log->palPalEntry[i] = PALETTEENTRY{colours[i].rgbRed, colours[i].rgbGreen, colours[i].rgbBlue, 0};
    return CreatePalette(log);
}

HPALETTE Dib::SystemPalette()
{
    std::vector<uint8_t> block(sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(block.data());
    log->palVersion = 0x300;
    log->palNumEntries = 256;
    HDC screen = GetDC(nullptr);
    GetSystemPaletteEntries(screen, 0, 256, log->palPalEntry);
    ReleaseDC(nullptr, screen);
    return CreatePalette(log);
}

HGLOBAL Dib::EmptyPackedDib(int width, int height, int bits)
{
    bits = bits <= 1 ? 1 : bits <= 4 ? 4 : bits <= 8 ? 8 : 24;
    if (width <= 0 || height <= 0)
        return nullptr;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = WORD(bits);
    header.biCompression = BI_RGB;
    header.biSizeImage = DWORD(((bits * width + 31) / 32) * 4 * height);
    HGLOBAL block = GlobalAlloc(GHND, sizeof header + size_t(PaletteBytes(&header)) + header.biSizeImage);
    if (block)
        *static_cast<BITMAPINFOHEADER*>(GlobalLock(block)) = header;
    return block;
}
