// YUV conversions for the video paths: hand-worked BT.601 limited-range samples, odd sizes,
// plane bounds, and agreement with swscale's default conversions.
#include "rkpixengine.h"
#include "sampleimages.h"
#include "yuvencoderow.h"
#include "yuvrow.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace sampleimages;

// 0xEE is 238, above the highest limited-range luma of 235, so a luma byte the encoder never wrote
// cannot look like a written one. Chroma reaches 240 and has no such gap.
constexpr std::uint8_t kGuard = 0xEE;

// A 4:2:0 frame with padded rows and one spare row per plane, all bytes preset to kGuard, so
// writes past a plane's width or height show up.
struct Frame420
{
    // The declaration order matters: the strides are computed from width, and the vectors are
    // sized from the strides, cr even from cb.size(). Members are initialised in this order
    // whatever the constructor's list says.
    int width;
    int height;
    bool nv12;
    int yStride;
    int cStride; // I420: each chroma plane; NV12: the interleaved plane
    std::vector<std::uint8_t> y, cb, cr, uv;

    // A 3 x 3 I420 frame with padding 5 gets yStride 8 and 4 luma rows, 32 bytes, and two chroma
    // planes of stride 7 with 3 rows, 21 bytes each. As NV12 it has one plane of stride 2 * 2 + 5
    // = 9 with 3 rows, and cb and cr stay empty.
    Frame420(int w, int h, bool interleaved, int padding = 5)
        : width(w), height(h), nv12(interleaved), yStride(w + padding),
          cStride((interleaved ? 2 : 1) * chromaWidth() + padding),
          y(std::size_t(yStride * (h + 1)), kGuard),
          cb(interleaved ? 0 : std::size_t(cStride * (chromaHeight() + 1)), kGuard),
          cr(cb.size(), kGuard),
          uv(interleaved ? std::size_t(cStride * (chromaHeight() + 1)) : 0, kGuard)
    {
    }

    // Rounded up, so an odd last column keeps a chroma sample of its own: width 3 gives 2.
    int chromaWidth() const { return (width + 1) / 2; }
    int chromaHeight() const { return (height + 1) / 2; }
    // Null until table() fills them. They point into this object's vectors, so they must be filled
    // again if the frame is copied or a vector is resized.
    std::uint8_t* planes[3] = {};
    int lineSizes[3] = {};

    // Plane table as FFmpeg hands it out.
    void table()
    {
        // NV12 has two planes, so the third entry is null with a line size of 0.
        planes[0] = y.data();
        planes[1] = nv12 ? uv.data() : cb.data();
        planes[2] = nv12 ? nullptr : cr.data();
        lineSizes[0] = yStride;
        lineSizes[1] = cStride;
        lineSizes[2] = nv12 ? 0 : cStride;
    }

    // Returned as int so that differences can be negative and a failing check prints a number, not
    // a character.
    int lumaAt(int x, int r) const { return y[std::size_t(r * yStride + x)]; }
    // In the interleaved plane Cb comes first and Cr follows: for x = 1 they are bytes 2 and 3 of
    // the row.
    int cbAt(int x, int r) const { return nv12 ? uv[std::size_t(r * cStride + 2 * x)] : cb[std::size_t(r * cStride + x)]; }
    int crAt(int x, int r) const { return nv12 ? uv[std::size_t(r * cStride + 2 * x + 1)] : cr[std::size_t(r * cStride + x)]; }

    // Every byte outside the planes' w x h areas still holds the guard.
    ::testing::AssertionResult guardsIntact() const
    {
        auto check = [](const std::vector<std::uint8_t>& plane, int stride, int usedBytes, int rows,
                        const char* name) -> ::testing::AssertionResult {
            for (std::size_t i = 0; i < plane.size(); ++i) {
                const int r = int(i) / stride;
                const int x = int(i) % stride;
                // With stride 8 and 3 used bytes, byte 11 is row 1, column 3, hence padding that
                // must still hold the guard. Rows from the given count on are the spare row, where
                // no column may change.
                if ((r >= rows || x >= usedBytes) && plane[i] != kGuard)
                    return ::testing::AssertionFailure() << name << " written at " << x << "," << r;
            }
            return ::testing::AssertionSuccess();
        };
        auto result = check(y, yStride, width, height, "Y");
        if (!result)
            return result;
        if (nv12)
            return check(uv, cStride, 2 * chromaWidth(), chromaHeight(), "UV");
        result = check(cb, cStride, chromaWidth(), chromaHeight(), "Cb");
        return result ? check(cr, cStride, chromaWidth(), chromaHeight(), "Cr") : result;
    }
};

// Runs the encoder that fits the frame's layout and passes on its status, 0 for success. With bgr
// set, the image's first channel is taken as blue. The I420 branch refreshes the plane table
// itself, so callers need table() only for decoding or for calling the engine directly.
int encode(const RkImage& img, Frame420& f, bool bgr = false)
{
    if (f.nv12)
        return engine().convertToNv12(&img, f.y.data(), f.yStride, f.uv.data(), f.cStride, bgr);
    f.table();
    return engine().convertToYuv420p(&img, f.planes, f.lineSizes, bgr);
}

struct Rgb
{
    // Plain int, so the scaling to 16 bits, 255 * 257 = 65535, needs no cast.
    int r, g, b;
};

RkImage flatImage(int w, int h, Rgb c)
{
    Samples s;
    for (int i = 0; i < w * h; ++i)
        s.insert(s.end(), {c.r, c.g, c.b});
    return makeImage(w, h, 3, D8, s);
}

// GoogleTest finds PrintTo by the argument's type, so it has to stay in the same namespace as Rgb.
void PrintTo(const Rgb& c, std::ostream* os)
{
    *os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A flat colour and its BT.601 limited-range Y', Cb, Cr worked out by hand.
struct YccCase
{
    const char* name;
    Rgb rgb;
    int y, cb, cr;
};

void PrintTo(const YccCase& c, std::ostream* os)
{
    *os << c.name;
}

// Red, for example: Y' is 16 + 65.5 = 81, Cb is 128 - 37.8 = 90 and Cr is 128 + 112 = 240. Greys
// have no colour difference, so both chroma values stay at 128, and 128 grey gives 16 + 219 * 128
// / 255 = 126.
const YccCase kYccCases[] = {
    {"Black", {0, 0, 0}, 16, 128, 128},     {"White", {255, 255, 255}, 235, 128, 128},
    {"Grey128", {128, 128, 128}, 126, 128, 128}, {"Red", {255, 0, 0}, 81, 90, 240},
    {"Green", {0, 255, 0}, 145, 54, 34},    {"Blue", {0, 0, 255}, 41, 240, 110},
};

// Every input form a caller may hand in gives the same planes for the same colour.
enum class Form { Rgb8I420, Rgb8Nv12, Bgr8Nv12, Bgr8I420, Rgba8I420, Rgb16I420 };

// Builds a flat 4 x 4 image of the colour, stored the way the form asks. The I420 or NV12 half of
// the form does not matter here; the test picks the frame layout from it.
RkImage imageInForm(Rgb c, Form form)
{
    const int w = 4, h = 4;
    Samples s;
    for (int i = 0; i < w * h; ++i) {
        switch (form) {
        case Form::Bgr8Nv12:
        case Form::Bgr8I420: s.insert(s.end(), {c.b, c.g, c.r}); break;
        // The fourth channel changes from pixel to pixel, 0 up to 195, so an encoder that let it
        // leak into a plane would not give the expected flat values.
        case Form::Rgba8I420: s.insert(s.end(), {c.r, c.g, c.b, i * 13 % 256}); break;
        // 257 is 65535 / 255, so 8-bit values map exactly onto the 16-bit range: 255 becomes 65535
        // and 128 becomes 32896.
        case Form::Rgb16I420: s.insert(s.end(), {c.r * 257, c.g * 257, c.b * 257}); break;
        default: s.insert(s.end(), {c.r, c.g, c.b}); break;
        }
    }
    if (form == Form::Rgba8I420)
        return makeImage(w, h, 4, D8, s);
    return makeImage(w, h, 3, form == Form::Rgb16I420 ? D16 : D8, s);
}

class YuvEncode : public ::testing::TestWithParam<YccCase>
{
};

TEST_P(YuvEncode, EveryInputFormGivesHandWorkedSamples)
{
    const YccCase& c = GetParam();
    for (Form form : {Form::Rgb8I420, Form::Rgb8Nv12, Form::Bgr8Nv12, Form::Bgr8I420, Form::Rgba8I420,
                      Form::Rgb16I420}) {
        SCOPED_TRACE(int(form));
        const RkImage img = imageInForm(c.rgb, form);
        Frame420 f(4, 4, form == Form::Rgb8Nv12 || form == Form::Bgr8Nv12);
        ASSERT_EQ(encode(img, f, form == Form::Bgr8Nv12 || form == Form::Bgr8I420), 0);
        // The last pixel and the last chroma sample are read: in a flat image they differ from the
        // expected value if the encoder stops early.
        EXPECT_EQ(f.lumaAt(3, 3), c.y);
        EXPECT_EQ(f.cbAt(1, 1), c.cb);
        EXPECT_EQ(f.crAt(1, 1), c.cr);
        EXPECT_TRUE(f.guardsIntact());
    }
}

TEST_P(YuvEncode, DecodesBackWithinThree)
{
    const YccCase& c = GetParam();
    Frame420 f(2, 2, false);
    // Fills padding and spare rows too, so no position has to be computed. The planes come
    // straight from the table, which tests the decoder without the encoder.
    std::fill(f.y.begin(), f.y.end(), std::uint8_t(c.y));
    std::fill(f.cb.begin(), f.cb.end(), std::uint8_t(c.cb));
    std::fill(f.cr.begin(), f.cr.end(), std::uint8_t(c.cr));
    f.table();
    RkImage rgb = filled(2, 2, 3, D8, 0);
    ASSERT_EQ(engine().convertFromYuv420(f.planes, f.lineSizes, &rgb), 0);
    const Samples p = pixel(rgb, 1, 1);
    // Rounding to 8 bits in the limited range loses a little: red, stored as 81, 90, 240, comes
    // back as 254, 0, 0. Hence a tolerance instead of equality.
    EXPECT_NEAR(p[0], c.rgb.r, 3);
    EXPECT_NEAR(p[1], c.rgb.g, 3);
    EXPECT_NEAR(p[2], c.rgb.b, 3);
}

INSTANTIATE_TEST_SUITE_P(Colours, YuvEncode, ::testing::ValuesIn(kYccCases),
                         [](const ::testing::TestParamInfo<YccCase>& info) { return std::string(info.param.name); });

TEST(YuvEncode, GreySourceGivesNeutralChroma)
{
    // A single channel still uses the limited luma range: 0 gives 16, 128 gives 126 and 255 gives
    // 235, while chroma stays neutral.
    const RkImage grey = makeImage(2, 2, 1, D8, {0, 128, 255, 128});
    Frame420 f(2, 2, false);
    ASSERT_EQ(encode(grey, f), 0);
    EXPECT_EQ(f.lumaAt(0, 0), 16);
    EXPECT_EQ(f.lumaAt(1, 0), 126);
    EXPECT_EQ(f.lumaAt(0, 1), 235);
    EXPECT_EQ(f.cbAt(0, 0), 128);
    EXPECT_EQ(f.crAt(0, 0), 128);

    // The same greys at 16 bits, this time into NV12: 128 * 257 = 32896 must give the same 126 as
    // 128 does at 8 bits.
    const RkImage grey16 = makeImage(2, 2, 1, D16, {0, 128 * 257, 65535, 128 * 257});
    Frame420 n(2, 2, true);
    ASSERT_EQ(encode(grey16, n), 0);
    EXPECT_EQ(n.lumaAt(1, 1), 126);
    EXPECT_EQ(n.cbAt(0, 0), 128);
    EXPECT_EQ(n.crAt(0, 0), 128);
}

TEST(YuvEncode, ChromaIsTheMeanOfTheBlock)
{
    // Red over black: the block's mean is (127.5, 0, 0) -> Cb 128 - 18.9, Cr 128 + 56.
    const RkImage img = makeImage(2, 2, 3, D8, {255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0});
    Frame420 f(2, 2, false);
    ASSERT_EQ(encode(img, f), 0);
    // Luma is kept per pixel, so the red row and the black row stay apart although they share one
    // chroma sample.
    EXPECT_EQ(f.lumaAt(1, 0), 81);
    EXPECT_EQ(f.lumaAt(0, 1), 16);
    // Taking only the top left pixel would give 90 and 240, and only the bottom row 128 and 128.
    // The mean gives 109.1 and 184, rounded to 109 and 184.
    EXPECT_EQ(f.cbAt(0, 0), 109);
    EXPECT_EQ(f.crAt(0, 0), 184);
}

// 3 x 3: rows 0-1 red, red, blue; row 2 black, black, white. The odd last column and row
// form blocks of their own.
RkImage oddImage()
{
    return makeImage(3, 3, 3, D8,
                     {255, 0, 0, 255, 0, 0, 0, 0, 255,   //
                      255, 0, 0, 255, 0, 0, 0, 0, 255,   //
                      0, 0, 0, 0, 0, 0, 255, 255, 255});
}

// The parameter picks the layout: true for NV12, false for I420.
class YuvOddSize : public ::testing::TestWithParam<bool>
{
};

TEST_P(YuvOddSize, EncodesCeilHalfChromaWithinThePlanes)
{
    // Three columns and rows make 2 x 2 chroma samples, the last ones covering a block cut off by
    // the image's edge.
    Frame420 f(3, 3, GetParam());
    ASSERT_EQ(encode(oddImage(), f), 0);
    const int luma[3][3] = {{81, 81, 41}, {81, 81, 41}, {16, 16, 235}};
    for (int r = 0; r < 3; ++r)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(f.lumaAt(x, r), luma[r][x]) << x << "," << r;
    EXPECT_EQ(f.cbAt(0, 0), 90);
    EXPECT_EQ(f.crAt(0, 0), 240);
    // This block has only the two blue pixels of column 2. The values are those of pure blue, so
    // nothing from the red neighbours or from beyond the edge may enter the mean.
    EXPECT_EQ(f.cbAt(1, 0), 240);
    EXPECT_EQ(f.crAt(1, 0), 110);
    // The bottom blocks hold black, black and a lone white pixel. These have no colour, so their
    // chroma is neutral.
    EXPECT_EQ(f.cbAt(0, 1), 128);
    EXPECT_EQ(f.crAt(1, 1), 128);
    EXPECT_TRUE(f.guardsIntact());
}

INSTANTIATE_TEST_SUITE_P(Layouts, YuvOddSize, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Nv12" : "I420"; });

TEST(YuvDecode, OddSizeIntoTheDestinationRegionOnly)
{
    Frame420 f(3, 3, false);
    ASSERT_EQ(encode(oddImage(), f), 0);
    f.table();
    RkImage dst = filled(5, 4, 3, D8, 7);
    // The region starts at (1, 1) and has the frame's size, leaving a border of one pixel above,
    // left and right. It ends on the image's last row.
    dst.setRoi(1, 1, 3, 3);
    ASSERT_EQ(engine().convertFromYuv420(f.planes, f.lineSizes, &dst), 0);

    // Red comes back as 254 because its luma was rounded down from 81.5 to 81; the other colours
    // return exactly.
    const Samples red{254, 0, 0}, blue{0, 0, 255}, black{0, 0, 0}, white{255, 255, 255}, untouched{7, 7, 7};
    const Samples expected[3][3] = {{red, red, blue}, {red, red, blue}, {black, black, white}};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            // No upper bound for y is needed, as the region reaches the bottom row.
            const bool inside = x >= 1 && x <= 3 && y >= 1;
            EXPECT_EQ(pixel(dst, x, y), inside ? expected[y - 1][x - 1] : untouched) << x << "," << y;
        }
    }
}

// Each vector form of the row against the scalar one over every Y', Cb, Cr: one row per chroma
// pair, its luma running through 0..255, then 16 pixels for a narrower step and a tail of 7
// that no vector step covers.
template <typename Row>
struct RowForm
{
    const char* name;
    Row row;
    // Whether this processor can run the row. Tests must look at it before calling, since an
    // unsupported instruction would end the whole program.
    bool available;
};

template <typename Row>
void PrintTo(const RowForm<Row>& f, std::ostream* os)
{
    *os << f.name;
}

template <typename Row>
std::string formName(const ::testing::TestParamInfo<RowForm<Row>>& info)
{
    return info.param.name;
}

class YuvRow : public ::testing::TestWithParam<RowForm<pixengine::Row420>>
{
};

TEST_P(YuvRow, VectorMatchesScalarForEverySample)
{
    if (!GetParam().available)
        GTEST_SKIP() << "this processor lacks " << GetParam().name;
    // 279 pixels: 256 to see each luma value once, then the 16 and the 7. The width is odd, so the
    // last chroma sample serves a single pixel.
    constexpr int kWidth = 256 + 16 + 7;
    std::vector<std::uint8_t> y(kWidth), cb((kWidth + 1) / 2), cr(cb.size());
    std::vector<std::uint8_t> vec(3 * kWidth), ref(3 * kWidth);
    // 97 is odd, so its multiples run through 256 different values before repeating, and
    // neighbours differ, which exposes pixels swapped within a vector.
    for (int i = 0; i < kWidth; ++i)
        y[std::size_t(i)] = std::uint8_t(i * 97 % 256);
    // The high byte is Cb and the low byte Cr: pair 23280 is 90 * 256 + 240, the chroma of red.
    for (int pair = 0; pair < 65536; ++pair) {
        std::fill(cb.begin(), cb.end(), std::uint8_t(pair >> 8));
        std::fill(cr.begin(), cr.end(), std::uint8_t(pair & 0xFF));
        for (const bool bgr : {false, true}) {
            GetParam().row(y.data(), cb.data(), cr.data(), vec.data(), kWidth, bgr);
            pixengine::decodeRow420Scalar(y.data(), cb.data(), cr.data(), ref.data(), 0, kWidth, bgr);
            // Stops at the first mismatch, as a wrong coefficient would otherwise fail for
            // thousands of pairs.
            ASSERT_EQ(vec, ref) << "Cb " << (pair >> 8) << " Cr " << (pair & 0xFF) << (bgr ? " BGR" : " RGB");
        }
    }
}

// The AVX2 function is listed even where the processor lacks it; only its address is taken here,
// and the flag keeps the test from calling it.
INSTANTIATE_TEST_SUITE_P(InstructionSets, YuvRow,
                         ::testing::Values(RowForm<pixengine::Row420>{"Vector128", &pixengine::decodeRow420, true},
                                           RowForm<pixengine::Row420>{"Avx2", &pixengine::decodeRow420Avx2,
                                                                      pixengine::hasAvx2Rows()}),
                         formName<pixengine::Row420>);

// Each vector form of the encoding row pair against the scalar one: noisy rows (with runs of 0
// and 255) of odd and even widths around the vector steps, both channel orders, three and four
// channels, separate and interleaved chroma, and the odd last row that pairs with itself. The
// whole output buffers are compared, so a write past the row shows too.
using EncodeForm = RowForm<pixengine::VectorRows420>;

class YuvEncodeRows : public ::testing::TestWithParam<EncodeForm>
{
};

TEST_P(YuvEncodeRows, VectorMatchesScalarOnRandomRows)
{
    if (!GetParam().available)
        GTEST_SKIP() << "this processor lacks " << GetParam().name;
    // A fixed seed, so a failure comes back with the same rows on the next run.
    std::mt19937 noise(98);
    const auto sample = [&noise] {
        const unsigned v = noise();
        // About half the samples are 0 or 255, where rounding and saturation errors are most
        // likely to show. The others use bits 8 to 15, which do not depend on the two bits that
        // made the choice.
        return std::uint8_t(v % 4 == 0 ? 0 : v % 4 == 1 ? 255 : v >> 8);
    };
    struct Output
    {
        // chroma holds both chroma planes in one buffer, for either layout.
        std::vector<std::uint8_t> y0, y1, chroma;
    };
    // Mostly multiples of 16 and 32 with their neighbours, so that a row ends just before, on and
    // just after a vector step. Widths 1 and 2 are shorter than a step.
    for (const int width : {1, 2, 15, 16, 17, 30, 31, 32, 33, 47, 48, 49, 63, 64, 65, 95, 1919, 1920, 1921}) {
        for (const int channels : {3, 4}) {
            std::vector<std::uint8_t> src0(std::size_t(width * channels)), src1(src0.size());
            for (int round = 0; round < 4; ++round) {
                // The generator runs on, so each of the four rounds has new noise. The eight
                // combinations of order, layout and single row below share one pair of rows.
                std::generate(src0.begin(), src0.end(), sample);
                std::generate(src1.begin(), src1.end(), sample);
                for (const bool bgr : {false, true})
                    for (const int chromaStep : {1, 2})
                        for (const bool single : {false, true}) {
                            const auto run = [&](pixengine::VectorRows420 form) {
                                // Room for both chroma rows plus 16 spare bytes. Width 17 has 9
                                // samples per plane, so 18 + 16 = 34 bytes.
                                const std::size_t chromaBytes = std::size_t((width + 1) / 2 * 2 + 16);
                                Output out{std::vector<std::uint8_t>(std::size_t(width + 16), kGuard),
                                           std::vector<std::uint8_t>(std::size_t(width + 16), kGuard),
                                           std::vector<std::uint8_t>(chromaBytes, kGuard)};
                                std::uint8_t* cb = out.chroma.data();
                                // Interleaved, Cr starts one byte after Cb and both advance by 2.
                                // Separate, Cr starts at the middle: for width 17 at byte 17,
                                // which leaves 8 guard bytes after the 9 of each plane.
                                std::uint8_t* cr = chromaStep == 2 ? cb + 1 : cb + chromaBytes / 2;
                                // For a single row both sources are the same row and both luma
                                // targets the same buffer. y1 then keeps its guards, and the
                                // comparison below checks that too.
                                const pixengine::RowPair420 rows{src0.data(),
                                                                 single ? src0.data() : src1.data(),
                                                                 out.y0.data(),
                                                                 single ? out.y0.data() : out.y1.data(),
                                                                 cb,
                                                                 cr,
                                                                 width,
                                                                 chromaStep};
                                pixengine::encodeRowPair420(rows, channels, bgr, form);
                                return out;
                            };
                            const Output vec = run(GetParam().row);
                            // Without a vector form the row pair is encoded by the scalar code
                            // alone, which gives the reference.
                            const Output ref = run(nullptr);
                            // Names the combination, as the nested loops give no other hint which
                            // of them failed.
                            const std::string where = std::to_string(width) + " wide, " +
                                                      std::to_string(channels) + " channels" +
                                                      (bgr ? ", BGR" : ", RGB") +
                                                      (chromaStep == 2 ? ", NV12" : ", I420") +
                                                      (single ? ", single row" : "");
                            ASSERT_EQ(vec.y0, ref.y0) << where;
                            ASSERT_EQ(vec.y1, ref.y1) << where;
                            ASSERT_EQ(vec.chroma, ref.chroma) << where;
                        }
            }
        }
    }
}

// A non-null fastestVectorRows420() stands for SSE4.1 being available, while AVX2 has its own
// query.
INSTANTIATE_TEST_SUITE_P(InstructionSets, YuvEncodeRows,
                         ::testing::Values(EncodeForm{"Sse41", &pixengine::encodeRows420Sse41,
                                                      pixengine::fastestVectorRows420() != nullptr},
                                           EncodeForm{"Avx2", &pixengine::encodeRows420Avx2,
                                                      pixengine::hasAvx2Rows()}),
                         formName<pixengine::VectorRows420>);

// Whole frames of odd and vector-sized widths with padded rows and noise: both orders equal the
// scalar rows, and nothing outside the destination region is touched.
class YuvDecodeSize : public ::testing::TestWithParam<std::pair<int, int>>
{
};

TEST_P(YuvDecodeSize, BothOrdersMatchTheScalarRows)
{
    const auto [w, h] = GetParam();
    Frame420 f(w, h, false, 3);
    // Seeded from the size, so sizes differ in their noise but repeat it from run to run.
    std::mt19937 noise(unsigned(w * 131 + h));
    // Padding and spare rows get noise as well. The frame is only read here, and a decoder that
    // strays into the padding meets values unlike the right ones.
    for (auto* plane : {&f.y, &f.cb, &f.cr})
        for (auto& b : *plane)
            b = std::uint8_t(noise());
    f.table();
    for (const bool bgr : {false, true}) {
        // A new image for each order, with one more row above the region and one more column on
        // either side, preset to 7. There is none below, so the region ends at the image's edge.
        RkImage dst = filled(w + 2, h + 1, 3, D8, 7);
        dst.setRoi(1, 1, w, h);
        ASSERT_EQ(engine().convertFromYuv420(f.planes, f.lineSizes, &dst, bgr), 0);
        std::vector<std::uint8_t> row(std::size_t(3 * w));
        for (int r = 0; r < h; ++r) {
            // Two luma rows share a chroma row: r / 2 is 0 for rows 0 and 1, and 1 for rows 2 and
            // 3. The division comes before the multiplication by the stride, so the offset always
            // lands on a row start.
            pixengine::decodeRow420Scalar(f.planes[0] + r * f.yStride, f.planes[1] + r / 2 * f.cStride,
                                          f.planes[2] + r / 2 * f.cStride, row.data(), 0, w, bgr);
            for (int x = 0; x < w; ++x) {
                const std::size_t at = std::size_t(3 * x);
                ASSERT_EQ(pixel(dst, x + 1, r + 1), (Samples{row[at], row[at + 1], row[at + 2]}))
                    << x << "," << r << (bgr ? " BGR" : " RGB");
            }
        }
        // The border is the top row and the two outer columns. Row 0 is checked over its full
        // width, so the loop over the columns starts at 1.
        const Samples untouched{7, 7, 7};
        for (int x = 0; x < w + 2; ++x)
            EXPECT_EQ(pixel(dst, x, 0), untouched);
        for (int r = 1; r <= h; ++r) {
            EXPECT_EQ(pixel(dst, 0, r), untouched);
            EXPECT_EQ(pixel(dst, w + 1, r), untouched);
        }
    }
}

// 1 x 1 has one pixel and a chroma sample to itself, 16 x 2 has no odd edge, and 1921 x 3 is one
// pixel beyond a full HD row.
INSTANTIATE_TEST_SUITE_P(Sizes, YuvDecodeSize,
                         ::testing::Values(std::pair{1, 1}, std::pair{15, 3}, std::pair{16, 2}, std::pair{17, 5},
                                           std::pair{33, 7}, std::pair{47, 4}, std::pair{1921, 3}),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

TEST(YuvDecode, LumaLineFormTakesHalfForChroma)
{
    // 4 x 2 frame, luma rows 8 bytes apart, chroma rows 4: red left block, blue right block.
    std::vector<std::uint8_t> y{81, 81, 41, 41, 0, 0, 0, 0, 81, 81, 41, 41, 0, 0, 0, 0};
    // One chroma row serves both luma rows. Its first two bytes are samples and the other two
    // padding.
    std::vector<std::uint8_t> cb{90, 240, 0, 0}, cr{240, 110, 0, 0};
    const std::uint8_t* planes[3] = {y.data(), cb.data(), cr.data()};
    RkImage dst = filled(4, 2, 3, D8, 7);
    // Only the luma line size is given, 8, from which the chroma line size follows as 8 / 2 = 4.
    ASSERT_EQ(engine().convertFromYuv420p(planes, 8, &dst), 0);
    // Pixels 1 and 2 of the lower row lie on either side of the colour change, so a chroma sample
    // off by one would show here.
    EXPECT_EQ(pixel(dst, 1, 1), (Samples{254, 0, 0}));
    EXPECT_EQ(pixel(dst, 2, 1), (Samples{0, 0, 255}));
}

TEST(YuvDecode, UyvyPairsShareChroma)
{
    // Source ceil(3/2) x 2 = 2 x 2 holding (U, Y0, V, Y1); the odd last Y1 has no pixel.
    const RkImage uyvy = makeImage(2, 2, 4, D8,
                                   {90, 81, 240, 81, 128, 235, 128, 16,    //
                                    240, 41, 110, 41, 128, 16, 128, 235});
    RkImage dst = filled(3, 2, 3, D8, 7);
    // (90, 81, 240, 81) is Cb 90 and Cr 240 with two lumas of 81, hence two red pixels. The second
    // group gives one white pixel from 235, and its 16 is dropped. Unlike in 4:2:0, the second row
    // brings its own chroma.
    ASSERT_EQ(engine().convertFromUyvy(&uyvy, &dst), 0);
    EXPECT_EQ(allSamples(dst), (Samples{254, 0, 0, 254, 0, 0, 255, 255, 255,   //
                                        0, 0, 255, 0, 0, 255, 0, 0, 0}));
}

TEST(YuvDecode, PackedVuyInPlace)
{
    // The channels are stored as Cr, Cb, Y': the first pixel, 240, 90, 81, is red. The result
    // replaces the input in the same image.
    RkImage img = makeImage(3, 1, 3, D8, {240, 90, 81, 128, 128, 235, 110, 240, 41});
    ASSERT_EQ(engine().convertYuvToRgb(&img, 0), 0);
    EXPECT_EQ(allSamples(img), (Samples{254, 0, 0, 255, 255, 255, 0, 0, 255}));
    // 0 is the accepted second argument; 1 is refused with -1.
    EXPECT_EQ(engine().convertYuvToRgb(&img, 1), -1);
}

TEST(Yuv, RejectsBadArguments)
{
    const RkImage rgb = flatImage(4, 4, {1, 2, 3});
    const RkImage null;
    Frame420 f(4, 4, false);
    // The calls below hand the planes to the engine directly, without encode(), so the table has
    // to be filled here.
    f.table();
    Frame420 n(4, 4, true);

    EXPECT_EQ(engine().convertToYuv420p(nullptr, f.planes, f.lineSizes), -1);
    EXPECT_EQ(engine().convertToYuv420p(&null, f.planes, f.lineSizes), -1);
    EXPECT_EQ(engine().convertToYuv420p(&rgb, nullptr, f.lineSizes), -1);
    std::uint8_t* missing[3] = {f.planes[0], nullptr, f.planes[2]};
    EXPECT_EQ(engine().convertToYuv420p(&rgb, missing, f.lineSizes), -1);
    // Four pixels need 4 luma bytes and 2 chroma bytes per row, so only the luma entry is too
    // small.
    const int narrow[3] = {3, 2, 2};
    EXPECT_EQ(engine().convertToYuv420p(&rgb, f.planes, narrow), -1);
    // Width 4 has two Cb, Cr pairs, thus 4 bytes per row, and 3 is one short.
    EXPECT_EQ(engine().convertToNv12(&rgb, n.y.data(), n.yStride, n.uv.data(), 3, false), -1);
    EXPECT_EQ(engine().convertToNv12(&rgb, n.y.data(), n.yStride, nullptr, n.cStride, false), -1);
    // A refused call may not write outside the image areas either, even where the line sizes were
    // wrong.
    EXPECT_TRUE(f.guardsIntact());
    EXPECT_TRUE(n.guardsIntact());

    RkImage rgba = filled(4, 4, 4, D8, 0);
    RkImage rgb16 = filled(4, 4, 3, D16, 0);
    const std::uint8_t* const* in = f.planes;
    // Decoding needs a target of three channels at 8 bits: four channels are refused, and so are
    // 16 bits.
    EXPECT_EQ(engine().convertFromYuv420(in, f.lineSizes, &rgba), -1);
    EXPECT_EQ(engine().convertFromYuv420(in, f.lineSizes, &rgb16), -1);
    RkImage rgb8 = filled(4, 4, 3, D8, 0);
    EXPECT_EQ(engine().convertFromYuv420(in, narrow, &rgb8), -1);
    EXPECT_EQ(engine().convertFromYuv420p(in, 4, nullptr), -1);
    // Wrong on both sides: the packed source must have four channels, this one has three, and the
    // target is 16 bits deep.
    EXPECT_EQ(engine().convertFromUyvy(&rgb, &rgb16), -1);
    EXPECT_EQ(engine().convertYuvToRgb(&rgba, 0), -1);
}

// ---- agreement with swscale's default conversion (BT.601, limited range) -------------------

struct SwsDeleter
{
    // Lets unique_ptr free the context, also when an assertion leaves swsConvert early.
    void operator()(SwsContext* c) const { sws_freeContext(c); }
};

// swscale at the same size, as the video paths use it with implementation type 2.
void swsConvert(int w, int h, AVPixelFormat from, const std::uint8_t* const src[], const int srcStride[],
                AVPixelFormat to, std::uint8_t* const dst[], const int dstStride[])
{
    std::unique_ptr<SwsContext, SwsDeleter> ctx(
        sws_getContext(w, h, from, w, h, to, SWS_BICUBIC, nullptr, nullptr, nullptr));
    // ASSERT returns only from this helper. The calling test goes on with planes still at zero,
    // but it is already marked as failed.
    ASSERT_TRUE(ctx);
    // sws_scale returns the number of rows it produced, so anything but h means an incomplete
    // conversion.
    ASSERT_EQ(sws_scale(ctx.get(), src, srcStride, 0, h, dst, dstStride), h);
}

// swscale's SIMD rows may read and write a little past a plane's last row: give them room.
std::vector<std::uint8_t> swsPlane(int bytes)
{
    return std::vector<std::uint8_t>(std::size_t(bytes + 256));
}

// Flat colours keep the resampling filter out of the comparison: averaging a constant block and
// filtering it bicubically give the same chroma, which leaves only the colour arithmetic and its
// rounding.
const Rgb kPatches[] = {{0, 0, 0},     {255, 255, 255}, {128, 128, 128}, {255, 0, 0},
                        {0, 255, 0},   {0, 0, 255},     {0, 255, 255},   {255, 0, 255},
                        {255, 255, 0}, {200, 100, 50},  {30, 60, 90},    {17, 240, 129}};

class YuvSwscale : public ::testing::TestWithParam<Rgb>
{
};

::testing::AssertionResult planeNear(const Frame420& ours, const std::vector<std::uint8_t>& theirs,
                                     int stride, int width, int rows, bool luma, int tolerance)
{
    for (int r = 0; r < rows; ++r) {
        for (int x = 0; x < width; ++x) {
            // For chroma, x counts bytes of the interleaved row, so even positions are Cb and odd
            // ones Cr: x = 5 is the Cr of sample 2.
            const int mine = luma ? ours.lumaAt(x, r) : (x % 2 ? ours.crAt(x / 2, r) : ours.cbAt(x / 2, r));
            const int other = theirs[std::size_t(r * stride + x)];
            if (std::abs(mine - other) > tolerance)
                return ::testing::AssertionFailure() << (luma ? "Y" : "UV") << " at " << x << "," << r
                                                     << ": " << mine << " vs swscale " << other;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_P(YuvSwscale, EncodeMatchesWithinTwo)
{
    const int w = 8, h = 8;
    const RkImage img = flatImage(w, h, GetParam());
    // Copied into rows of exactly 3 * w bytes, so the stride given to swscale holds however the
    // image lays out its own rows.
    std::vector<std::uint8_t> packed = swsPlane(3 * w * h);
    const Samples samples = allSamples(img);
    std::copy(samples.begin(), samples.end(), packed.begin());
    const std::uint8_t* src[1] = {packed.data()};
    const int srcStride[1] = {3 * w};

    // NV12 from swscale: compare Y and the interleaved chroma as one row of bytes.
    std::vector<std::uint8_t> sy = swsPlane(w * h), suv = swsPlane(w * h / 2);
    std::uint8_t* nvPlanes[2] = {sy.data(), suv.data()};
    const int nvStrides[2] = {w, w};
    swsConvert(w, h, AV_PIX_FMT_RGB24, src, srcStride, AV_PIX_FMT_NV12, nvPlanes, nvStrides);
    Frame420 nv(w, h, true);
    ASSERT_EQ(encode(img, nv), 0);
    // The chroma plane is as wide in bytes as the luma plane, four pairs making 8, but has half
    // the rows.
    EXPECT_TRUE(planeNear(nv, sy, w, w, h, true, 2));
    EXPECT_TRUE(planeNear(nv, suv, w, w, h / 2, false, 2));

    // I420 from swscale, chroma planes compared one by one.
    std::vector<std::uint8_t> iy = swsPlane(w * h), iu = swsPlane(w * h / 4), iv = swsPlane(w * h / 4);
    std::uint8_t* i420[3] = {iy.data(), iu.data(), iv.data()};
    const int iStrides[3] = {w, w / 2, w / 2};
    swsConvert(w, h, AV_PIX_FMT_RGB24, src, srcStride, AV_PIX_FMT_YUV420P, i420, iStrides);
    Frame420 ours(w, h, false);
    ASSERT_EQ(encode(img, ours), 0);
    EXPECT_TRUE(planeNear(ours, iy, w, w, h, true, 2));
    for (int r = 0; r < h / 2; ++r) {
        for (int x = 0; x < w / 2; ++x) {
            // r * w / 2 is r * 4 here, the start of the chroma row. It relies on w being even.
            EXPECT_NEAR(ours.cbAt(x, r), iu[std::size_t(r * w / 2 + x)], 2);
            EXPECT_NEAR(ours.crAt(x, r), iv[std::size_t(r * w / 2 + x)], 2);
        }
    }
}

TEST_P(YuvSwscale, DecodeMatchesWithinTwoAndRoundTripsWithinThree)
{
    const int w = 8, h = 8;
    const Rgb c = GetParam();
    Frame420 f(w, h, false);
    // Both decoders below get these same planes, so a difference between them comes from decoding
    // alone.
    ASSERT_EQ(encode(flatImage(w, h, c), f), 0);
    f.table();

    RkImage ours = filled(w, h, 3, D8, 0);
    ASSERT_EQ(engine().convertFromYuv420(f.planes, f.lineSizes, &ours), 0);

    std::vector<std::uint8_t> theirs = swsPlane(3 * w * h);
    std::uint8_t* dst[1] = {theirs.data()};
    const int dstStride[1] = {3 * w};
    const std::uint8_t* const* src = f.planes;
    swsConvert(w, h, AV_PIX_FMT_YUV420P, src, f.lineSizes, AV_PIX_FMT_RGB24, dst, dstStride);

    const Samples mine = allSamples(ours);
    const int original[3] = {c.r, c.g, c.b};
    for (std::size_t i = 0; i < mine.size(); ++i) {
        ASSERT_NEAR(mine[i], theirs[i], 2) << "sample " << i;
        // i % 3 picks the channel, as samples are interleaved R, G, B. The tolerance is wider than
        // against swscale because here the rounding of encoding and of decoding add up.
        ASSERT_NEAR(mine[i], original[i % 3], 3) << "sample " << i;
    }
}

// The name is made from the colour, for example R200G100B50, so a patch listed twice would give
// two tests the same name.
INSTANTIATE_TEST_SUITE_P(FlatPatches, YuvSwscale, ::testing::ValuesIn(kPatches),
                         [](const ::testing::TestParamInfo<Rgb>& info) {
                             const Rgb& c = info.param;
                             return "R" + std::to_string(c.r) + "G" + std::to_string(c.g) + "B" + std::to_string(c.b);
                         });

} // namespace
