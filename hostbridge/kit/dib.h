#pragma once

// One image as a DIB section selected into a memory DC: written by code, drawn by GDI, loaded
// from BMP, JPEG and GIF, saved as BMP or JPEG, exchanged with the clipboard. Rows have no filler
// bytes: Create refuses widths whose row length is not a multiple of 4 bytes, so the pixels, the
// section, BMP files and JPEG conversion agree. Not locked: it belongs to the thread using it.
#include "drawdib.h"
#include "kitframetimer.h"
#include "kitimagesource.h"
#include "olepicture.h"
#include "win32memory.h"

#include <cstddef>
#include <cstdint>
#include <string>

class Dib : public CKitImageSource
{
public:
    Dib();
    // Virtual so that OpenImageSource's sources of every kind are deleted through a Dib.
    virtual ~Dib();
    Dib(const Dib&) = delete;
    Dib& operator=(const Dib&) = delete;

    bool Acquire() override;
    int Draw(HDC dc, void* pixels, const RECT* rect) override;
    bool Save(const char* file, void* pixels) override;
    uint8_t* Bits() override { return m_bits; }
    HDC MemoryDC() override { return m_dc; }
    double FrameRate() override { return 1.0 / m_timer.Interval(); }
    int Width() override;
    int Height() override;
    int StoredWidth() override { return m_width; }
    int StoredHeight() override { return m_height; }
    int StoredBits() override { return m_bpp; }
    int BitsPerPixel() override;
    HBITMAP BitmapHandle() override { return m_bitmap; }
    bool QueryOption(int, int, int, int, int, int option, int) override;
    bool Create(int width, int height, int bits, int = 0, int = 0, int = 0) override;
    void Destroy() override;
    void ResetTimer() override;
    bool Load(const char* file) override;
    int Command(int code) override;
    double CurrentRate() override { return m_timer.CurrentRate(); }
    uint8_t* GetFrame(int, int) override { return m_bits; }
    bool PasteClipboard() override;
    bool CopyClipboard() override;
    void GetSize(int* width, int* height, int* bits) override;
    int FrameIndex() override;
    bool SetFrameIndex(int n) override;
    bool SetFrozen(bool frozen) override;

    // Decodes an in-memory BMP, JPEG or GIF and takes it over; false when it does not decode or
    // the decoded picture cannot become this image.
    bool StreamToPic(const uint8_t* bytes, size_t size, bool flip);
    // Takes over a DIB section's picture at its size and depth; 0 without pixel memory or on failure.
    int FromBitmap(HBITMAP bitmap, bool flip);
    // Draws the given image into this one, scaled to this image's size.
    int FromPackedDib(const void* pixels, const BITMAPINFOHEADER* header);
    // ".jpg" in the name (case-sensitive) writes JPEG, anything else BMP.
    bool SaveAs(const char* file, const BITMAPINFOHEADER* header, const void* pixels);
    // Palette entries in steps of `step` (rounded down to 8, else 1) ramping up to `colour`; null
    // header: this image's. With `fill`, the grey table follows.
    void MakeRampPalette(BITMAPINFOHEADER* header, COLORREF colour, int step, bool fill);
    // A global block with the bitmap as a packed DIB (header, palette, pixels); null on failure.
    static HGLOBAL PackDib(HBITMAP bitmap, HPALETTE palette = nullptr);

    // Operations of the class that the bridge itself does not call.
    // Draws `pixels` (a block of this image's size) back into the image turned by 90 degrees.
    bool RotateIn(const void* pixels);
    // StretchDIBits (COLORONCOLOR) of this header with `pixels` (own when null) onto a DC, the
    // whole image or a source rectangle; without a header the destination turns dark blue.
    int StretchDraw(HDC dc, const void* pixels, const RECT& destination, DWORD rop = SRCCOPY);
    int StretchDraw(HDC dc, const void* pixels, const RECT& destination, const RECT& source, DWORD rop = SRCCOPY);
    // SetDIBitsToDevice of a source rectangle at (x, y).
    int DeviceDraw(HDC dc, int x, int y, const RECT& source, const void* pixels = nullptr);
    // Copies a bitmap onto a DC leaving out its pixels of the background colour.
    static void TransparentBlit(HDC dc, HBITMAP bitmap, int x, int y, COLORREF background, HPALETTE palette = nullptr);
    // DrawDib of a given image into this one at this image's size.
    int DrawPacked(const BITMAPINFOHEADER* header, const void* pixels);
    // The fourth byte of every 32-bit pixel.
    void AlphaFill(uint8_t value);
    // FromBitmap on a DIB-section copy of a picture's bitmap.
    int FromPicture(IPicture* picture);
    // A header built from the bitmap as FromBitmap builds it, then SaveAs.
    bool SaveBitmap(const char* file, HBITMAP bitmap);
    // A 24-bit image through the compact encoder at quality 50, written to a file.
    bool SaveCompactJpeg(const char* file, const BITMAPINFOHEADER* header, const void* pixels);
    // 256 palette entries into the header of an 8-bit image.
    void CopyPalette(const RGBQUAD* colours);
    static bool FileDimensions(const char* file, int* width, int* height, int* bits);
    int PixelOffset(int x, int y);

    // Packed DIB helpers: a bitmap at a chosen depth (1, 4, 8 or 24), a packed DIB at another
    // depth, palettes from a packed DIB's colour table or the system palette, a device bitmap
    // from a packed DIB, the colour count, and an empty packed DIB.
    static HGLOBAL PackDibAtDepth(HBITMAP bitmap, int bits, HPALETTE palette = nullptr);
    static HGLOBAL ConvertPackedDib(HGLOBAL packed, int bits, HPALETTE palette = nullptr);
    static HPALETTE PaletteFromPackedDib(HGLOBAL packed);
    static HPALETTE SystemPalette();
    static HBITMAP BitmapFromPackedDib(HGLOBAL packed, HPALETTE palette = nullptr);
    // biClrUsed, else 2, 16 or 256 for 1, 4 or 8 bits, else 0; entries of 3 bytes after a
    // 12-byte core header and 4 after a 40-byte one.
    static int PaletteColours(const BITMAPINFOHEADER* header);
    static int PaletteBytes(const BITMAPINFOHEADER* header);
    static HGLOBAL EmptyPackedDib(int width, int height, int bits);

    // The image header, followed by its palette; null without an image.
    const BITMAPINFOHEADER* Header() const { return m_header; }
    const uint32_t* GreyTable() const { return m_grey; }
    KitFrameTimer& Timer() { return m_timer; }

    // Calls counted per second: once 1000 ms have passed the rate becomes count / seconds.
    float RateMeter();
    const std::string& FileName() const { return m_fileName; }
    // What OpenImageSource made of its path (KitSourceKind); 0 for a source made otherwise.
    int SourceKind() const { return m_sourceKind; }
    void SetSourceKind(int kind) { m_sourceKind = kind; }
    void SetFileName(const std::string& name) { m_fileName = name; }

protected:
    struct PackedHeader
    {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    };
    // The header of a DIB section's pixels, bottom-up at its size and depth (grey ramp for 8 bits).
    void BitmapHeader(const BITMAP& description, BITMAPINFOHEADER* header);

    KitFrameTimer m_timer;
    uint8_t* m_bits = nullptr;
    uint8_t* m_jpegBuffer = nullptr;
    size_t m_jpegBufferSize = 0;
    uint32_t m_jpegWord = 1;
    int m_frozen = 1;
    DWORD m_stepTick = 0;
    int m_frameIndex = 0;
    HBITMAP m_bitmap = nullptr;
    HANDLE m_mapping = INVALID_HANDLE_VALUE;
    HDC m_dc = nullptr;
    uint32_t m_grey[256] = {};
    HDRAWDIB m_drawDib[2] = {nullptr, nullptr};
    HGDIOBJ m_previous = nullptr;
    BITMAPINFOHEADER* m_header = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_bpp = 0;
    std::string m_fileName;
    DWORD m_rateTick = 0;
    int m_rateCount = 0;
    float m_rate = 0.0f;
    int m_sourceKind = 0;
};
