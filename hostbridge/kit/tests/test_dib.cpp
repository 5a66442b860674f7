/*
 * Exercises Dib from creation through files, clipboard, drawing and frame timing, on a platform
 * layer whose failures, clock and debug output the tests control. The base fixture collects log
 * lines and gives each test its own temporary folder; the parameterised fixtures build on it.
 * Round trips paint a known picture, write it out, read it into a second Dib and compare. The
 * manual clock and the refused clipboard are switched outside the fixture, so a test that uses
 * them must switch them back itself.
 */
#include "dib.h"
#include "kitlog.h"
#include "picturefiles.h"

#include "clipboard.h"
#include "win32.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Reads least significant byte first on any host: 36 10 0E 00 (hex) gives 0x0E1036 = 921654. The
// caller makes sure that at + 3 is inside the buffer.
uint32_t le32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

class DibTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KitSetLogging(true);
        // The sink holds this fixture's address, so TearDown must reset it before the fixture is
        // destroyed.
        win32SetDebugSink([this](const char* text) { lines.push_back(text); });
        // mkdtemp overwrites the X's in place, so this must be a writable array and not a pointer
        // to a string literal.
        char pattern[] = "/tmp/kestrix-dib-XXXXXX";
        folder = mkdtemp(pattern);
    }
    void TearDown() override
    {
        win32ResetDebugSink();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    bool logged(const std::string& text) const
    {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    std::string path(const std::string& name) const { return folder + "/" + name; }

    // Four flat 16 x 16 quadrants (blue, green, red, slate) in a 24-bit or 8-bit image.
    static void paintQuadrants(Dib& dib)
    {
        // Rows of 16 choose the pair and columns of 16 the side: (20, 4) gives index 1, green; (4,
        // 20) gives 2, red. Up to 32 x 32 pixels the index stays within the four colours.
        const COLORREF colours[4] = {RGB(0, 0, 255), RGB(0, 255, 0), RGB(255, 0, 0), RGB(120, 80, 40)};
        for (int y = 0; y < dib.Height(); ++y)
            for (int x = 0; x < dib.Width(); ++x)
                SetPixel(dib.MemoryDC(), x, y, colours[(y / 16) * 2 + x / 16]);
    }
    // Tolerance 0 compares every pixel. A failed ASSERT here ends this helper, not the calling
    // test.
    static void expectSamePixels(Dib& a, Dib& b, int tolerance)
    {
        ASSERT_EQ(a.Width(), b.Width());
        ASSERT_EQ(a.Height(), b.Height());
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x) {
                // Keeps columns and rows 2 to 13 of each quadrant, its 12 x 12 centre.
                if (tolerance > 0 && (x % 16 < 2 || x % 16 > 13 || y % 16 < 2 || y % 16 > 13))
                    continue; // JPEG blends colours across the quadrant edges
                const COLORREF p = GetPixel(a.MemoryDC(), x, y), q = GetPixel(b.MemoryDC(), x, y);
                ASSERT_NEAR(GetRValue(p), GetRValue(q), tolerance) << x << "," << y;
                ASSERT_NEAR(GetGValue(p), GetGValue(q), tolerance) << x << "," << y;
                ASSERT_NEAR(GetBValue(p), GetBValue(q), tolerance) << x << "," << y;
            }
    }

    std::vector<std::string> lines;
    std::string folder;
};

TEST_F(DibTest, CreateBuildsATopDownImageWithItsHeader)
{
    Dib dib;
    ASSERT_TRUE(dib.Create(640, 480, 24));
    const BITMAPINFOHEADER* h = dib.Header();
    EXPECT_EQ(h->biHeight, -480);
    EXPECT_EQ(h->biSizeImage, 921600u);
    EXPECT_EQ(h->biClrUsed, 0u);
    EXPECT_EQ(dib.Height(), 480);
    EXPECT_EQ(dib.StoredHeight(), 480);
    int w = 0, hh = 0, bits = 0;
    dib.GetSize(&w, &hh, &bits);
    EXPECT_EQ(w * 10000 + hh * 10 + bits / 8, 640 * 10000 + 4800 + 3);
    // Code writes the first row, GDI sees it at the top.
    dib.Bits()[2] = 255;
    EXPECT_EQ(GetPixel(dib.MemoryDC(), 0, 0), RGB(255, 0, 0));

    ASSERT_TRUE(dib.Create(100, 100, 8));
    // The colour table follows the header directly; an 8-bit image starts with a grey ramp, entry
    // 200 being (200, 200, 200).
    const auto* palette = reinterpret_cast<const RGBQUAD*>(dib.Header() + 1);
    EXPECT_EQ(palette[200].rgbRed, 200);
    EXPECT_EQ(palette[200].rgbGreen, 200);
    EXPECT_EQ(palette[200].rgbBlue, 200);
    EXPECT_EQ(dib.GreyTable()[200], 200u);
    dib.Destroy();
    EXPECT_EQ(dib.Bits(), nullptr);
    EXPECT_EQ(dib.Width(), 0);
}

struct RefusedShape
{
    const char* name;
    int width;
    int height;
    int bits;
};

class DibRefusedShape : public DibTest, public ::testing::WithParamInterface<RefusedShape>
{
};

TEST_P(DibRefusedShape, FailsWithTheSectionLine)
{
    const RefusedShape s = GetParam();
    Dib dib;
    // Starting from a valid image shows that a refused Create also drops the old one.
    ASSERT_TRUE(dib.Create(8, 8, 24));
    EXPECT_FALSE(dib.Create(s.width, s.height, s.bits));
    EXPECT_TRUE(logged("Dib:Create:DIBSection error W(" + std::to_string(s.width) + ") H(" + std::to_string(s.height)
                       + ") BPP(" + std::to_string(s.bits) + ")"));
    EXPECT_EQ(dib.Bits(), nullptr);
    EXPECT_EQ(dib.Header(), nullptr);
}

// A row must fill whole 4-byte units: 17 x 3 = 51 and 6 x 1 = 6 do not. Eight pixels of 12 bits
// make 12 bytes, which would fit, so that case is refused for its depth.
INSTANTIATE_TEST_SUITE_P(Dib, DibRefusedShape,
                         ::testing::Values(RefusedShape{"RowOf51Bytes", 17, 17, 24}, RefusedShape{"RowOf6Bytes", 6, 2, 8},
                                           RefusedShape{"NoWidth", 0, 10, 24}, RefusedShape{"TwelveBits", 8, 8, 12}),
                         [](const ::testing::TestParamInfo<RefusedShape>& info) { return info.param.name; });

TEST_F(DibTest, PlatformFailuresLogTheirStepAndLeaveNoImage)
{
    drawDibFailNextOpen(1);
    {
        Dib withoutDrawDib;
        EXPECT_FALSE(withoutDrawDib.Create(8, 8, 24));
        EXPECT_TRUE(logged("error: Dib:Create:DibOpen\n"));
    }
    Dib dib;
    // An armed failure hits one call. The last Create, on the same object, succeeds, so a failed
    // attempt leaves it usable.
    gdiFailNext(GdiCall::CreateCompatibleDC);
    EXPECT_FALSE(dib.Create(8, 8, 24));
    EXPECT_TRUE(logged("error: Dib:Create:CreateCompatibleDC\n"));
    gdiFailNext(GdiCall::CreateDIBSection);
    EXPECT_FALSE(dib.Create(8, 8, 24));
    EXPECT_TRUE(logged("Dib:Create:DIBSection error W(8) H(8) BPP(24)\n"));
    EXPECT_EQ(dib.MemoryDC(), nullptr);
    EXPECT_TRUE(dib.Create(8, 8, 24));
}

TEST_F(DibTest, CommandsAndOptionsAnswerAsAStillImage)
{
    Dib dib;
    EXPECT_EQ(dib.Command(10), 268435455);
    EXPECT_EQ(dib.Command(-10), 1);
    EXPECT_EQ(dib.Command(-3), 0);
    EXPECT_TRUE(dib.QueryOption(0, 0, 0, 0, 0, 0x20000, 0)); // frozen after construction
    // The 0x20000 flag is answered by the frozen state; with no flags the answer is true even when
    // not frozen.
    dib.SetFrozen(false);
    EXPECT_FALSE(dib.QueryOption(0, 0, 0, 0, 0, 0x20000, 0));
    EXPECT_TRUE(dib.QueryOption(0, 0, 0, 0, 0, 0, 0));
}

struct BmpCase
{
    int width;
    int height;
    int bits;
    uint32_t size;
    uint32_t offset;
};

class DibBmpFile : public DibTest, public ::testing::WithParamInterface<BmpCase>
{
};

TEST_P(DibBmpFile, HasTheHeaderSizesAndLoadsBackUnchanged)
{
    const BmpCase c = GetParam();
    Dib dib;
    ASSERT_TRUE(dib.Create(c.width, c.height, c.bits));
    // i * 7 alone repeats every 256 bytes; i / 1000 breaks the cycle, so misplaced rows are more
    // likely to show.
    for (size_t i = 0; i < dib.Header()->biSizeImage; ++i)
        dib.Bits()[i] = uint8_t(i * 7 + i / 1000);
    const std::string file = path("image.bmp");
    ASSERT_TRUE(dib.Save(file.c_str(), nullptr));
    EXPECT_EQ(dib.FileName(), file);
    const auto bytes = readFile(file);
    ASSERT_EQ(bytes.size(), c.size);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(le32(bytes, 2), c.size);
    EXPECT_EQ(le32(bytes, 10), c.offset);

    Dib loaded;
    ASSERT_TRUE(loaded.Load(file.c_str()));
    EXPECT_EQ(loaded.FileName(), file);
    EXPECT_EQ(loaded.BitsPerPixel(), c.bits);
    ASSERT_EQ(loaded.Header()->biSizeImage, dib.Header()->biSizeImage);
    EXPECT_EQ(std::vector<uint8_t>(loaded.Bits(), loaded.Bits() + c.size - c.offset),
              std::vector<uint8_t>(dib.Bits(), dib.Bits() + c.size - c.offset));
}

// Headers take 14 + 40 = 54 bytes and an 8-bit table 256 x 4 more, so 1078. Sizes follow: 921600 +
// 54, 10000 + 1078, and 4 x 3 x 4 + 54 = 102.
INSTANTIATE_TEST_SUITE_P(Dib, DibBmpFile,
                         ::testing::Values(BmpCase{640, 480, 24, 921654, 54}, BmpCase{100, 100, 8, 11078, 1078},
                                           BmpCase{4, 3, 32, 102, 54}),
                         [](const ::testing::TestParamInfo<BmpCase>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "x"
                                 + std::to_string(info.param.bits);
                         });

TEST_F(DibTest, OnlyALowerCaseJpgNameWritesJpegAndItIsSavedUpright)
{
    Dib dib;
    ASSERT_TRUE(dib.Create(32, 32, 24));
    paintQuadrants(dib);
    ASSERT_TRUE(dib.Save(path("x.jpg").c_str(), nullptr));
    // Needs a case-sensitive file system, or this save would overwrite the JPEG.
    ASSERT_TRUE(dib.Save(path("x.JPG").c_str(), nullptr));
    const auto jpeg = readFile(path("x.jpg"));
    ASSERT_GT(jpeg.size(), 2u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    EXPECT_EQ(readFile(path("x.JPG"))[0], 'B');

    int width = 0, height = 0;
    std::vector<uint8_t> bgr;
    ASSERT_TRUE(testpictures::decode(jpeg, width, height, bgr));
    // Top-left quadrant blue, bottom-left red.
    EXPECT_GT(bgr[(4 * 32 + 4) * 3 + 0], 200);
    EXPECT_GT(bgr[(28 * 32 + 4) * 3 + 2], 200);

    Dib loaded;
    ASSERT_TRUE(loaded.Load(path("x.jpg").c_str()));
    expectSamePixels(dib, loaded, 12);
}

TEST_F(DibTest, GreyImagesSaveAsGreyJpegAndGifPicturesLoadWithTheirColours)
{
    Dib grey;
    ASSERT_TRUE(grey.Create(32, 32, 8));
    // The first 512 bytes are the top 16 rows of 32, so the two pixels checked are far from the
    // edge where JPEG blends the greys.
    for (int i = 0; i < 32 * 32; ++i)
        grey.Bits()[i] = uint8_t(i < 512 ? 60 : 190);
    ASSERT_TRUE(grey.Save(path("g.jpg").c_str(), nullptr));
    Dib loaded;
    ASSERT_TRUE(loaded.Load(path("g.jpg").c_str()));
    EXPECT_EQ(loaded.BitsPerPixel(), 8);
    EXPECT_NEAR(loaded.Bits()[0], 60, 3);
    EXPECT_NEAR(loaded.Bits()[32 * 32 - 1], 190, 3);

    Dib colour;
    ASSERT_TRUE(colour.Create(32, 32, 24));
    paintQuadrants(colour);
    // 32 x 3 = 96 bytes a row has no padding, so the buffer can be handed over as it is.
    std::vector<uint8_t> bgr(colour.Bits(), colour.Bits() + 32 * 32 * 3);
    writeFile(path("c.gif"), testpictures::encode("gif", 32, 32, 24, bgr));
    Dib gif;
    ASSERT_TRUE(gif.Load(path("c.gif").c_str()));
    // Four flat colours fit a GIF palette and its compression is lossless, so the match must be
    // exact.
    expectSamePixels(colour, gif, 0);
}

TEST_F(DibTest, ClipboardRoundTripKeepsThePixels)
{
    Dib dib;
    ASSERT_TRUE(dib.Create(32, 32, 24));
    paintQuadrants(dib);
    ASSERT_TRUE(dib.CopyClipboard());
    Dib pasted;
    ASSERT_TRUE(pasted.PasteClipboard());
    expectSamePixels(dib, pasted, 0);

    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_FALSE(pasted.PasteClipboard());
    clipboardRefuseOpen(true);
    EXPECT_FALSE(dib.CopyClipboard());
    clipboardRefuseOpen(false);
}

TEST_F(DibTest, AMissingFileLoadsAsDarkBlueWithAWarning)
{
    Dib dib;
    ASSERT_TRUE(dib.Create(8, 8, 24));
    const std::string missing = path("missing.bmp");
    // A missing file counts as a successful load: the image is filled, a warning is logged and the
    // file name stays empty.
    EXPECT_TRUE(dib.Load(missing.c_str()));
    EXPECT_TRUE(logged("warning: Dib:Load " + missing + " dont exists\n"));
    EXPECT_EQ(GetPixel(dib.MemoryDC(), 7, 7), RGB(0, 0, 128));
    EXPECT_EQ(dib.FileName(), "");
}

struct Malformed
{
    const char* name;
    const char* format;
    double keep; // share of the file kept
    int patchAt; // a 32-bit height written there (BMP header), or -1
};

class DibMalformedFile : public DibTest, public ::testing::WithParamInterface<Malformed>
{
};

TEST_P(DibMalformedFile, FailsWithItsLineAndLeavesTheImageAlone)
{
    const Malformed m = GetParam();
    std::vector<uint8_t> file = testpictures::encode(m.format, 64, 48, 24, std::vector<uint8_t>(64 * 48 * 3, 70));
    file.resize(size_t(double(file.size()) * m.keep));
    // Byte 22 is the height, 14 bytes of file header plus 8 into the info header; it claims 48000
    // rows where the file holds 48.
    if (m.patchAt >= 0) {
        const int32_t rows = 48000;
        memcpy(&file[size_t(m.patchAt)], &rows, 4);
    }
    writeFile(path("bad"), file);
    Dib dib;
    ASSERT_TRUE(dib.Create(16, 8, 24));
    paintQuadrants(dib);
    // Unlike a refused Create, a failed decode must not touch the current image, so its bytes are
    // kept for comparison.
    const std::vector<uint8_t> before(dib.Bits(), dib.Bits() + 16 * 8 * 3);
    EXPECT_FALSE(dib.Load(path("bad").c_str()));
    EXPECT_TRUE(logged("error: Dib:StreamToPic cant OleLoadPicture\n"));
    EXPECT_TRUE(logged("error: Dib:Load StreamToPic\n"));
    ASSERT_EQ(dib.Width(), 16);
    EXPECT_EQ(std::vector<uint8_t>(dib.Bits(), dib.Bits() + 16 * 8 * 3), before);
}

// The PNG is complete, so it fails for its format and not for missing data.
INSTANTIATE_TEST_SUITE_P(Dib, DibMalformedFile,
                         ::testing::Values(Malformed{"TruncatedBmp", "bmp", 0.5, -1},
                                           Malformed{"BmpClaimingMoreRows", "bmp", 1.0, 22},
                                           Malformed{"TruncatedJpeg", "jpg", 0.5, -1},
                                           Malformed{"TruncatedGif", "gif", 0.6, -1},
                                           Malformed{"Png", "png", 1.0, -1}),
                         [](const ::testing::TestParamInfo<Malformed>& info) { return info.param.name; });

TEST_F(DibTest, APictureOfARefusedShapeIsAFailedLoad)
{
    // The picture itself decodes; its 51-byte row is then refused by Create, whose line is the one
    // logged.
    writeFile(path("odd.bmp"), testpictures::encode("bmp", 17, 17, 24, std::vector<uint8_t>(17 * 17 * 3, 5)));
    Dib dib;
    EXPECT_FALSE(dib.Load(path("odd.bmp").c_str()));
    EXPECT_TRUE(logged("Dib:Create:DIBSection error W(17) H(17) BPP(24)"));
}

TEST_F(DibTest, FlippedStreamsArriveUpsideDown)
{
    Dib dib;
    ASSERT_TRUE(dib.Create(32, 32, 24));
    paintQuadrants(dib);
    ASSERT_TRUE(dib.Save(path("q.bmp").c_str(), nullptr));
    const auto bytes = readFile(path("q.bmp"));
    Dib flipped;
    // The last argument asks for the flip, which brings the red bottom-left quadrant to the top.
    ASSERT_TRUE(flipped.StreamToPic(bytes.data(), bytes.size(), true));
    EXPECT_EQ(GetPixel(flipped.MemoryDC(), 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(flipped.MemoryDC(), 0, 31), RGB(0, 0, 255));
}

TEST_F(DibTest, DrawWithPixelsLeavesTheHeaderPositive)
{
    Dib dib, target;
    ASSERT_TRUE(dib.Create(8, 4, 24));
    ASSERT_TRUE(target.Create(8, 4, 24));
    const RECT all{0, 0, 8, 4};
    EXPECT_NE(dib.Draw(target.MemoryDC(), dib.Bits(), &all), 0);
    // Create stored -4 here and Draw turns it to 4; Height() reports 4 in both cases.
    EXPECT_EQ(dib.Header()->biHeight, 4);
    EXPECT_EQ(dib.Height(), 4);
    // Without pixels both DCs are filled dark blue.
    EXPECT_EQ(dib.Draw(target.MemoryDC(), nullptr, &all), 0);
    EXPECT_EQ(GetPixel(target.MemoryDC(), 3, 3), RGB(0, 0, 128));
    EXPECT_EQ(GetPixel(dib.MemoryDC(), 3, 3), RGB(0, 0, 128));
    Dib empty;
    EXPECT_EQ(empty.Draw(nullptr, nullptr, &all), 0);
}

TEST_F(DibTest, FrameIndexStandsWhileFrozenAndStepsAfterMoreThan14Ms)
{
    win32SetManualClock(true);
    Dib dib;
    EXPECT_EQ(dib.FrameIndex(), 0);
    win32AdvanceClock(100);
    EXPECT_EQ(dib.FrameIndex(), 0);
    dib.SetFrozen(false);
    dib.SetFrameIndex(5);
    // Pairs of milliseconds to advance and index expected. 14 ms is not enough, 14 + 1 is; 5 + 9 +
    // 1 makes the next step; 100 ms still gives one step, not several.
    const int steps[][2] = {{14, 5}, {1, 6}, {5, 6}, {9, 6}, {1, 7}, {100, 8}};
    for (const auto& s : steps) {
        win32AdvanceClock(s[0]);
        EXPECT_EQ(dib.FrameIndex(), s[1]) << "after " << s[0] << " ms";
    }
    dib.ResetTimer();
    dib.SetFrozen(true);
    EXPECT_EQ(dib.FrameIndex(), 0);
    win32SetManualClock(false);
}

TEST_F(DibTest, FrameTimerMeasuresIntervalsOnTheCounter)
{
    // Switched before the Dib exists, so its timer starts on manual time.
    win32SetManualClock(true);
    Dib dib;
    dib.ResetTimer();
    win32AdvanceClock(40);
    dib.Acquire();
    EXPECT_NEAR(dib.FrameRate(), 25.0, 1e-9);
    win32AdvanceClock(0.5);
    dib.Acquire();
    EXPECT_NEAR(dib.FrameRate(), 1000.0, 1e-9); // at least 1 ms
    win32AdvanceClock(100);
    // Taken from the time since the last Acquire, with no new frame: 1000 / 100.
    EXPECT_NEAR(dib.CurrentRate(), 10.0, 1e-9);
    KitFrameTimer& timer = dib.Timer();
    EXPECT_FALSE(timer.Elapsed(250));
    win32AdvanceClock(200);
    // A true answer restarts the interval, so asking again at once is false.
    EXPECT_TRUE(timer.Elapsed(250));
    EXPECT_FALSE(timer.Elapsed(250));
    win32AdvanceClock(1000);
    dib.RateMeter(); // starts a fresh second
    for (int i = 0; i < 9; ++i)
        dib.RateMeter();
    win32AdvanceClock(1000);
    // The call that opened the second and the nine after it make 10 frames in 1000 ms; this call
    // closes the second.
    EXPECT_NEAR(dib.RateMeter(), 10.0f, 1e-4);
    win32SetManualClock(false);
}

TEST_F(DibTest, RampPalettesStepInBlocks)
{
    // Places the table right behind the header, where the palette code looks for it; zeroed, so an
    // entry left alone reads 0.
    struct
    {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } image{};
    image.header.biSize = sizeof(BITMAPINFOHEADER);
    image.header.biClrUsed = 256;
    Dib dib;
    dib.MakeRampPalette(&image.header, RGB(255, 0, 0), 20, false);
    // Step 16: entries 0..15 black, 16..31 red 16, the last block (240..255) left alone.
    EXPECT_EQ(image.colours[15].rgbRed, 0);
    EXPECT_EQ(image.colours[16].rgbRed, 16);
    EXPECT_EQ(image.colours[31].rgbRed, 16);
    EXPECT_EQ(image.colours[224].rgbRed, 224);
    EXPECT_EQ(image.colours[240].rgbRed, 0);
    EXPECT_EQ(image.colours[16].rgbGreen, 0);
}

} // namespace
