/*
 * Checks the Dib class through what can be observed from outside: pixels read back with GetPixel,
 * raw bytes from Bits, and headers of packed DIBs in global memory. Pictures are painted into the
 * memory DC of one Dib, drawn or converted by the method under test, and compared at a few chosen
 * pixels. The static helpers hand out global memory, bitmaps and palettes that the tests free
 * themselves. Files go to the temporary folder and are removed at the end of their test.
 */
#include "dib.h"
#include "kitlog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The name is fixed for a given argument, so two runs at the same time would share one file.
std::string scratchFile(const char* name)
{
    return (std::filesystem::temp_directory_path() / (std::string("kestrix-dibextras-") + name)).string();
}

TEST(DibExtras, RotateInTurnsTheBlockAQuarter)
{
    Dib dib;
    ASSERT_TRUE(dib.Create(4, 4, 24));
    // A row takes 4 * 3 = 12 bytes, already a multiple of four, so the block has no row padding.
    std::vector<uint8_t> block(4 * 4 * 3);
    // Red is the third byte of a BGR pixel. Its value encodes the source position: x = 2, y = 1
    // gives 21.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            block[size_t(y * 4 + x) * 3 + 2] = uint8_t(10 * x + y); // red channel
    ASSERT_TRUE(dib.RotateIn(block.data()));
    // Target pixel (x, y) must hold source column 3 - y of row x. Target (0, 0) therefore shows
    // source (3, 0), which is 30, and target (3, 0) shows source (3, 3), which is 33.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(GetRValue(GetPixel(dib.MemoryDC(), x, y)), 10 * (3 - y) + x) << x << "," << y;
}

TEST(DibExtras, DrawingVariantsReachTheTargetAndTransparentBlitKeepsTheBackground)
{
    Dib dib, target;
    ASSERT_TRUE(dib.Create(4, 4, 24));
    ASSERT_TRUE(target.Create(8, 8, 24));
    SetPixel(dib.MemoryDC(), 0, 0, RGB(9, 9, 9));
    SetPixel(dib.MemoryDC(), 3, 3, RGB(1, 2, 3));
    // Doubling the size turns each source pixel into a 2 x 2 square, so (1, 1) comes from (0, 0)
    // and (7, 7) from (3, 3). The result is 4, the height of the source and not the 8 rows
    // painted.
    EXPECT_EQ(dib.StretchDraw(target.MemoryDC(), nullptr, RECT{0, 0, 8, 8}), 4);
    EXPECT_EQ(GetPixel(target.MemoryDC(), 1, 1), RGB(9, 9, 9));
    EXPECT_EQ(GetPixel(target.MemoryDC(), 7, 7), RGB(1, 2, 3));
    EXPECT_EQ(dib.DeviceDraw(target.MemoryDC(), 4, 0, RECT{0, 0, 4, 4}), 4);
    EXPECT_EQ(GetPixel(target.MemoryDC(), 4, 0), RGB(9, 9, 9));

    Dib empty;
    // A Dib without a picture still paints its rectangle, here in dark blue over the (9, 9, 9)
    // left by the stretch above.
    empty.StretchDraw(target.MemoryDC(), nullptr, RECT{0, 0, 2, 2});
    EXPECT_EQ(GetPixel(target.MemoryDC(), 1, 1), RGB(0, 0, 128));

    // Everything but the key colour is copied (the bitmap may sit in no other DC).
    const COLORREF key = RGB(255, 0, 255);
    HDC paint = CreateCompatibleDC(nullptr);
    HBITMAP sprite = CreateCompatibleBitmap(nullptr, 4, 4);
    HGDIOBJ old = SelectObject(paint, sprite);
    // The two left columns get the key colour, the two right ones a visible colour.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            SetPixel(paint, x, y, x < 2 ? key : RGB(50, 60, 70));
    SelectObject(paint, old);
    DeleteDC(paint);
    const RECT all{0, 0, 8, 8};
    HBRUSH grey = CreateSolidBrush(RGB(200, 200, 200));
    FillRect(target.MemoryDC(), &all, grey);
    DeleteObject(grey);
    // At (2, 2) the sprite covers columns 2 to 5. Columns 2 and 3 are key and leave the grey, 4
    // and 5 are painted, and column 6 lies outside.
    Dib::TransparentBlit(target.MemoryDC(), sprite, 2, 2, key);
    EXPECT_EQ(GetPixel(target.MemoryDC(), 2, 2), RGB(200, 200, 200));
    EXPECT_EQ(GetPixel(target.MemoryDC(), 4, 2), RGB(50, 60, 70));
    EXPECT_EQ(GetPixel(target.MemoryDC(), 6, 2), RGB(200, 200, 200));
    DeleteObject(sprite);
}

TEST(DibExtras, PixelHelpers)
{
    Dib dib;
    ASSERT_TRUE(dib.Create(8, 2, 32));
    // One full row of 8 pixels plus 3 makes 11 pixels of 4 bytes, so offset 44.
    EXPECT_EQ(dib.PixelOffset(3, 1), (3 + 8) * 4);
    // Only the fourth byte of a pixel may change: bytes 3 and 63 are the first and last alpha
    // values, while byte 0 is a colour byte and keeps its zero.
    dib.AlphaFill(0x7F);
    EXPECT_EQ(dib.Bits()[3], 0x7F);
    EXPECT_EQ(dib.Bits()[8 * 2 * 4 - 1], 0x7F);
    EXPECT_EQ(dib.Bits()[0], 0);

    Dib grey;
    ASSERT_TRUE(grey.Create(4, 4, 8));
    RGBQUAD inverted[256];
    for (int i = 0; i < 256; ++i)
        inverted[i] = RGBQUAD{BYTE(255 - i), BYTE(255 - i), BYTE(255 - i), 0};
    grey.CopyPalette(inverted);
    // The colour table starts directly behind the header, hence Header() + 1. Entry 10 was set to
    // 255 - 10 = 245.
    EXPECT_EQ(reinterpret_cast<const RGBQUAD*>(grey.Header() + 1)[10].rgbRed, 245);
}

TEST(DibExtras, SavedBitmapsAndCompactJpegFilesAndTheirDimensions)
{
    Dib dib;
    ASSERT_TRUE(dib.Create(16, 8, 24));
    const std::string bmp = scratchFile("saved.bmp");
    EXPECT_TRUE(dib.SaveBitmap(bmp.c_str(), dib.BitmapHandle()));
    int w = 0, h = 0, bits = 0;
    EXPECT_TRUE(Dib::FileDimensions(bmp.c_str(), &w, &h, &bits));
    // Three results are folded into one number: 1600 + 80 + 3 = 1683 for 16 x 8 pixels at 24 bits.
    EXPECT_EQ(w * 100 + h * 10 + bits / 8, 16 * 100 + 80 + 3);

    const std::string compact = scratchFile("compact.jpg");
    ASSERT_TRUE(dib.SaveCompactJpeg(compact.c_str(), dib.Header(), dib.Bits()));
    std::ifstream in(compact, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GE(bytes.size(), 6u);
    // The three words are little-endian, low byte first, and stand ahead of the coded data.
    EXPECT_EQ(bytes[0] | bytes[1] << 8, 16); // width, height, quality
    EXPECT_EQ(bytes[2] | bytes[3] << 8, 8);
    EXPECT_EQ(bytes[4] | bytes[5] << 8, 50);
    std::remove(bmp.c_str());
    std::remove(compact.c_str());
}

TEST(DibExtras, PackedDibHelpersKeepThePicture)
{
    Dib dib;
    ASSERT_TRUE(dib.Create(4, 2, 24));
    SetPixel(dib.MemoryDC(), 0, 0, RGB(200, 200, 200));

    // The packed DIB comes back as a global memory handle that the caller frees; header below
    // points into that block and must not be used after GlobalFree.
    HGLOBAL grey = Dib::PackDibAtDepth(dib.BitmapHandle(), 8);
    ASSERT_NE(grey, nullptr);
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(grey));
    EXPECT_EQ(header->biBitCount, 8);
    EXPECT_EQ(Dib::PaletteColours(header), 256);
    HPALETTE palette = Dib::PaletteFromPackedDib(grey);
    ASSERT_NE(palette, nullptr);
    // With a null buffer GetPaletteEntries only reports how many entries the palette has.
    EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 256u);

    // Going from 24 to 8 bits and back must return 200 unchanged, so the 8-bit palette has to
    // contain that grey exactly.
    HGLOBAL wide = Dib::ConvertPackedDib(grey, 24);
    ASSERT_NE(wide, nullptr);
    HBITMAP bitmap = Dib::BitmapFromPackedDib(wide);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(200, 200, 200));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 0));
    // The bitmap has to leave the DC before DeleteObject, which fails for a bitmap that is still
    // selected.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    DeleteObject(palette);
    GlobalFree(wide);
    GlobalFree(grey);

    HPALETTE system = Dib::SystemPalette();
    EXPECT_EQ(GetPaletteEntries(system, 0, 0, nullptr), 256u);
    DeleteObject(system);

    // A depth of 5 is raised to 8. A row of 3 bytes is padded to 4, so two rows take 8 bytes, and
    // 256 palette entries of 4 bytes take 1024.
    HGLOBAL empty = Dib::EmptyPackedDib(3, 2, 5);
    ASSERT_NE(empty, nullptr);
    const auto* e = static_cast<const BITMAPINFOHEADER*>(GlobalLock(empty));
    EXPECT_EQ(e->biBitCount, 8);
    EXPECT_EQ(e->biSizeImage, 8u);
    EXPECT_EQ(GlobalSize(empty), sizeof(BITMAPINFOHEADER) + 1024 + 8);
    GlobalFree(empty);

    // Laid out like the old 12-byte core header, whose palette entries have 3 bytes instead of 4.
    // The leading size field tells the two header kinds apart, which is why the cast works: 4 bits
    // give 16 colours and 48 bytes.
    struct
    {
        DWORD size;
        WORD width, height, planes, bits;
    } core{12, 2, 2, 1, 4};
    EXPECT_EQ(Dib::PaletteBytes(reinterpret_cast<const BITMAPINFOHEADER*>(&core)), 16 * 3);
}

} // namespace
