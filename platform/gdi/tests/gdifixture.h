/*
 * Gives a GDI test a drawing surface whose memory it can inspect directly. DibHeader describes the
 * bitmap, and DibCanvas creates the DC and DIB section from it, keeps the bitmap selected for its
 * whole life and undoes everything in its destructor.
 */
#pragma once

// A memory DC holding a DIB section of a chosen shape, for the GDI tests.
#include "gdi.h"

#include <cstring>
#include <vector>

// The colour table must follow the header directly with nothing before either, because info()
// reinterprets the whole object as a BITMAPINFO with 256 colours.
struct DibHeader
{
    BITMAPINFOHEADER header{};
    RGBQUAD colours[256]{};

    DibHeader(int width, int height, int bpp)
    {
        header.biSize = sizeof header;
        header.biWidth = width;
        header.biHeight = height;
        header.biPlanes = 1;
        header.biBitCount = WORD(bpp);
        header.biCompression = BI_RGB;
        if (bpp == 8) {
            // Gives 8-bit bitmaps a grey ramp, so a pixel's byte equals its grey level.
            header.biClrUsed = 256;
            for (int i = 0; i < 256; ++i)
                colours[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
        }
    }
    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(this); }
    // Rounds a row up to whole 4-byte words: 5 pixels at 8 bits are 40 bits, so 8 bytes.
    int stride() const { return ((header.biWidth * header.biBitCount + 31) / 32) * 4; }
};

class DibCanvas
{
public:
    // A negative height makes a top-down bitmap. A failed creation is not reported here; bits is
    // then null.
    DibCanvas(int width, int height, int bpp) : shape(width, height, bpp)
    {
        dc = CreateCompatibleDC(nullptr);
        void* p = nullptr;
        bitmap = CreateDIBSection(dc, shape.info(), DIB_RGB_COLORS, &p, nullptr, 0);
        bits = static_cast<uint8_t*>(p);
        previous = SelectObject(dc, bitmap);
    }
    ~DibCanvas()
    {
        // The old bitmap goes back first, because GDI does not delete a bitmap that is still
        // selected into a DC.
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // A copy would release the same DC and bitmap a second time.
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    // Memory row of logical row y.
    uint8_t* row(int y) const
    {
        // With a positive height the bottom row is first in memory: at height 32, row(0) starts 31
        // strides in. With a negative height it starts at bits.
        const int h = shape.header.biHeight < 0 ? -shape.header.biHeight : shape.header.biHeight;
        return bits + size_t(shape.header.biHeight < 0 ? y : h - 1 - y) * size_t(shape.stride());
    }

    DibHeader shape;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    uint8_t* bits = nullptr;
};
