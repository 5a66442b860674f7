/*
 * Feeds encoded picture files through an in-memory stream into OleLoadPicture and checks the
 * bitmap that comes out, or that a damaged file yields none. Further tests use the stream by
 * itself and pass a packed image through the clipboard. The picture and clipboard tests compare
 * the count of live GDI objects before and after, so ownership matters throughout: the picture or
 * the clipboard owns the bitmap it hands out, and a test must only deselect it before its owner
 * lets it go.
 */
#include "clipboard.h"
#include "gdi.h"
#include "olepicture.h"
#include "picturefiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>

namespace {

// 32 x 32 in four flat quadrants, each one whole JPEG block of colour samples (so JPEG keeps
// them nearly unchanged).
std::vector<uint8_t> quadrants(int bpp)
{
    // Components are in the order blue, green, red, as in a bitmap's rows, so the first quadrant
    // is red.
    const uint8_t colours[4][3] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {40, 80, 120}};
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The quadrant index comes from integer division: (20, 5) gives 0 * 2 + 1 = 1, the top
            // right one. With 8 bits the green component alone becomes the grey value.
            const uint8_t* c = colours[(y / 16) * 2 + x / 16];
            if (bpp == 8)
                pixels.push_back(c[1]);
            else
                pixels.insert(pixels.end(), c, c + 3);
        }
    return pixels;
}

// Returns a picture the caller must release, or null when loading failed; the result code is
// passed on if asked for.
IPicture* load(const std::vector<uint8_t>& file, HRESULT* result = nullptr)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, file.size());
    if (!file.empty())
        memcpy(GlobalLock(block), file.data(), file.size());
    IStream* stream = nullptr;
    // TRUE hands the block to the stream, so the final release of the stream frees it and nothing
    // here calls GlobalFree.
    EXPECT_EQ(CreateStreamOnHGlobal(block, TRUE, &stream), S_OK);
    IPicture* picture = nullptr;
    const HRESULT hr = OleLoadPicture(stream, LONG(file.size()), TRUE, IID_IPicture, reinterpret_cast<void**>(&picture));
    if (result)
        *result = hr;
    stream->Release();
    return picture;
}

struct FormatCase
{
    const char* format;
    int bpp;
    int loadedBpp;
    // Largest difference allowed for a colour component; zero demands exact pixels and also turns
    // on the comparison near the quadrant edges.
    int tolerance;
};

class PictureFormat : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(PictureFormat, LoadsAsABottomUpSectionWithThePixelsKept)
{
    const FormatCase c = GetParam();
    // Taken before loading, so that a bitmap left behind after the release shows up as a
    // difference at the end.
    const int before = gdiObjectCount();
    IPicture* picture = load(testpictures::encode(c.format, 32, 32, c.bpp, quadrants(c.bpp)));
    ASSERT_NE(picture, nullptr) << "[" << oleLastPictureError() << "]";
    SHORT type = 0;
    picture->get_Type(&type);
    EXPECT_EQ(type, PICTYPE_BITMAP);
    OLE_HANDLE handle = 0;
    ASSERT_EQ(picture->get_Handle(&handle), S_OK);
    // OLE_HANDLE is a 32-bit integer, so it is widened to pointer size before it is turned into a
    // handle.
    auto bitmap = reinterpret_cast<HBITMAP>(uintptr_t(handle));
    DIBSECTION ds{};
    // GetObject fills the full DIBSECTION only for a section; for an ordinary bitmap it would
    // return the smaller size of BITMAP.
    ASSERT_EQ(GetObjectA(bitmap, sizeof ds, &ds), int(sizeof ds));
    EXPECT_EQ(ds.dsBmih.biWidth, 32);
    // A positive height marks the rows as stored bottom-up.
    EXPECT_EQ(ds.dsBmih.biHeight, 32);
    EXPECT_EQ(ds.dsBm.bmBitsPixel, c.loadedBpp);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // Three bytes a pixel whatever the source depth. For 8-bit pictures the green byte is then
    // expected in all three components.
    const std::vector<uint8_t> expected = quadrants(24);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // JPEG's colour upsampling blends across the quadrant edges.
            const bool nearEdge = x % 16 < 2 || x % 16 > 13 || y % 16 < 2 || y % 16 > 13;
            if (c.tolerance > 0 && nearEdge)
                continue;
            const COLORREF got = GetPixel(dc, x, y);
            const uint8_t* e = &expected[size_t(y * 32 + x) * 3];
            const int want[3] = {c.bpp == 8 ? e[1] : e[2], e[1], c.bpp == 8 ? e[1] : e[0]};
            EXPECT_NEAR(GetRValue(got), want[0], c.tolerance) << x << "," << y;
            EXPECT_NEAR(GetGValue(got), want[1], c.tolerance) << x << "," << y;
            EXPECT_NEAR(GetBValue(got), want[2], c.tolerance) << x << "," << y;
        }
    // The bitmap belongs to the picture, so it is deselected here and freed by the release, not by
    // DeleteObject.
    SelectObject(dc, old);
    DeleteDC(dc);
    picture->Release();
    EXPECT_EQ(gdiObjectCount(), before);
}

// GIF holds at most 256 colours, but the test image has four, so it can be compared exactly
// although it loads with 24 bits.
INSTANTIATE_TEST_SUITE_P(Gdi, PictureFormat,
                         ::testing::Values(FormatCase{"bmp", 24, 24, 0}, FormatCase{"bmp", 8, 8, 0},
                                           FormatCase{"jpg", 24, 24, 6}, FormatCase{"jpg", 8, 8, 3},
                                           FormatCase{"gif", 24, 24, 0}),
                         [](const ::testing::TestParamInfo<FormatCase>& info) {
                             return std::string(info.param.format) + std::to_string(info.param.bpp);
                         });

// A name and a function that builds the bytes, so a file is encoded when its test runs and not
// when the cases are registered.
struct BrokenCase
{
    const char* name;
    std::vector<uint8_t> (*make)();
};

std::vector<uint8_t> truncatedAt(const char* format, double part)
{
    // A flat grey 64 x 48 image; these dimensions reappear in the byte pattern used to find the
    // GIF header.
    std::vector<uint8_t> file = testpictures::encode(format, 64, 48, 24, std::vector<uint8_t>(64 * 48 * 3, 90));
    file.resize(size_t(double(file.size()) * part));
    return file;
}

// The file with its rows patched where `marker` starts: a header claiming more pixels than it holds.
std::vector<uint8_t> claimingMoreRows(const char* format, const std::vector<uint8_t>& marker, size_t offset,
                                      bool bigEndian)
{
    auto file = truncatedAt(format, 1.0);
    const auto at = std::search(file.begin(), file.end(), marker.begin(), marker.end());
    if (at == file.end())
        return file;
    // The offset counts from the start of the marker to the row count, which becomes 0x1000 = 4096
    // in the byte order of the format.
    const size_t rows = size_t(at - file.begin()) + offset;
    file[rows] = bigEndian ? 0x10 : 0x00;
    file[rows + 1] = bigEndian ? 0x00 : 0x10;
    return file;
}

class BrokenPicture : public ::testing::TestWithParam<BrokenCase>
{
};

TEST_P(BrokenPicture, IsRefusedWithoutABitmap)
{
    const int before = gdiObjectCount();
    // Starts as success, so the E_FAIL expected below must really have come from the load.
    HRESULT hr = S_OK;
    EXPECT_EQ(load(GetParam().make(), &hr), nullptr);
    EXPECT_EQ(hr, E_FAIL);
    EXPECT_STRNE(oleLastPictureError(), "");
    EXPECT_EQ(gdiObjectCount(), before);
}

// In a BMP the width is at byte 18 and the height at byte 22. A GIF image descriptor has its
// height 7 bytes after the 0x2C separator, low byte first; a JPEG frame header has it 5 bytes
// after FF C0, high byte first. The PNG is complete and must still be refused.
INSTANTIATE_TEST_SUITE_P(
    Gdi, BrokenPicture,
    ::testing::Values(
        BrokenCase{"TruncatedBmp", [] { return truncatedAt("bmp", 0.5); }},
        BrokenCase{"BmpClaimingMoreRows",
                   [] {
                       auto file = truncatedAt("bmp", 1.0);
                       const int32_t rows = 4800;
                       memcpy(&file[22], &rows, 4);
                       return file;
                   }},
        BrokenCase{"BmpOfAGiganticSize",
                   [] {
                       auto file = truncatedAt("bmp", 1.0);
                       // The largest signed 32-bit value for both sides, so a size computed in 32
                       // bits would overflow.
                       const int32_t side = 0x7FFFFFFF;
                       memcpy(&file[18], &side, 4);
                       memcpy(&file[22], &side, 4);
                       return file;
                   }},
        BrokenCase{"TruncatedJpeg", [] { return truncatedAt("jpg", 0.6); }},
        BrokenCase{"JpegCutAfterItsHeader", [] { return truncatedAt("jpg", 0.2); }},
        BrokenCase{"TruncatedGif", [] { return truncatedAt("gif", 0.5); }},
        BrokenCase{"GifClaimingMoreRows",
                   [] { return claimingMoreRows("gif", {0x2C, 0, 0, 0, 0, 64, 0, 48, 0}, 7, false); }},
        BrokenCase{"JpegClaimingMoreRows", [] { return claimingMoreRows("jpg", {0xFF, 0xC0}, 5, true); }},
        BrokenCase{"Png", [] { return truncatedAt("png", 1.0); }},
        BrokenCase{"Empty", [] { return std::vector<uint8_t>(); }},
        BrokenCase{"Text", [] { return std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}; }}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

TEST(OleStream, ReadsSeeksAndGrowsItsBlock)
{
    IStream* stream = nullptr;
    // Without a block the stream allocates its own, which has to grow as data is written.
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    ULONG count = 0;
    EXPECT_EQ(stream->Write("abcdef", 6, &count), S_OK);
    EXPECT_EQ(count, 6u);
    LARGE_INTEGER to{};
    to.QuadPart = 2;
    ULARGE_INTEGER at{};
    EXPECT_EQ(stream->Seek(to, STREAM_SEEK_SET, &at), S_OK);
    EXPECT_EQ(at.QuadPart, 2u);
    char buffer[8] = {};
    // Eight bytes are asked for and only four remain after position 2, so the read is short:
    // S_FALSE with a count of 4. The zeroed buffer supplies the terminator for the string
    // comparison.
    EXPECT_EQ(stream->Read(buffer, 8, &count), S_FALSE);
    EXPECT_EQ(count, 4u);
    EXPECT_STREQ(buffer, "cdef");
    to.QuadPart = -7;
    // Six bytes minus seven would put the position before the start.
    EXPECT_EQ(stream->Seek(to, STREAM_SEEK_END, nullptr), E_INVALIDARG);
    stream->Release();
}

TEST(Clipboard, APackedImageIsOfferedAsABitmapAndEmptyingFreesIt)
{
    const int before = gdiObjectCount();
    // A packed 2 x 1 24-bit DIB: red, blue.
    HGLOBAL packed = GlobalAlloc(GHND, sizeof(BITMAPINFOHEADER) + 8);
    auto* h = static_cast<BITMAPINFOHEADER*>(GlobalLock(packed));
    *h = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 2, 1, 1, 24, BI_RGB, 8, 0, 0, 0, 0};
    // Two pixels take 6 bytes and the row is padded to 8, which is also the image size given in
    // the header.
    const uint8_t pixels[8] = {0, 0, 255, 255, 0, 0, 0, 0};
    memcpy(h + 1, pixels, 8);

    EXPECT_EQ(SetClipboardData(CF_DIB, packed), nullptr); // not open
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(EmptyClipboard());
    // From here on the clipboard owns the block. The refused call above did not take it, so the
    // same handle can be offered again.
    EXPECT_EQ(SetClipboardData(CF_DIB, packed), packed);
    // The clipboard is held by this thread, so an attempt from another one must fail. Joining
    // before the close makes sure it happens while it is still held.
    std::thread([] { EXPECT_FALSE(OpenClipboard(nullptr)); }).join();
    EXPECT_TRUE(CloseClipboard());

    // Only CF_DIB was stored; the bitmap format is offered because it can be made from it.
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    ASSERT_TRUE(OpenClipboard(nullptr));
    auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    ASSERT_NE(bitmap, nullptr);
    // Asking again returns the same handle, so the conversion is kept by the clipboard and the
    // caller must not delete it.
    EXPECT_EQ(GetClipboardData(CF_BITMAP), bitmap);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 255));
    // Must come before the clipboard is emptied, as that deletes the bitmap.
    SelectObject(dc, old);
    DeleteDC(dc);
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_TRUE(CloseClipboard());
    // A size of zero shows that the handle no longer refers to a live block.
    EXPECT_EQ(GlobalSize(packed), 0u);
    EXPECT_EQ(gdiObjectCount(), before);

    clipboardRefuseOpen(true);
    EXPECT_FALSE(OpenClipboard(nullptr));
    // The refusal is a process-wide switch and would otherwise make later tests fail to open the
    // clipboard.
    clipboardRefuseOpen(false);
}

} // namespace
