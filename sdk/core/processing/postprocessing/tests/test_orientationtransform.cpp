// The orientation transform against its source-pixel table, for every code and pixel size.
#include "processing/postprocessing/orientationtransform.h"

#include "core/streifenlauf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <string>
#include <vector>

namespace {

struct Case
{
    int32_t code;
    uint32_t bytesPerPixel;
    uint32_t width;
    uint32_t height;
    uint32_t parts;
};

// The source pixel (column, row) that destination (x, y) takes; false where nothing is written.
bool sourceOf(int32_t code, uint32_t w, uint32_t h, uint32_t x, uint32_t y, uint32_t* sx, uint32_t* sy)
{
    switch (code) {
    case 1: *sx = w - 1 - x; *sy = y; return true;
    case 2: *sx = y; *sy = h - 1 - x; return true;
    case 3: *sx = w - 1 - y; *sy = h - 1 - x; return true;
    case 4: *sx = w - 1 - x; *sy = h - 1 - y; return true;
    case 5: *sx = x; *sy = h - 1 - y; return true;
    case 6: *sx = w - 1 - y; *sy = x; return true;
    case 7: *sx = y; *sy = x; return true;
    default: return false;
    }
}

class OrientationTransform : public testing::TestWithParam<Case>
{
};

TEST_P(OrientationTransform, EveryPixelFromItsSourcePixel)
{
    const Case c = GetParam();
    const uint32_t bpp = c.bytesPerPixel, w = c.width, h = c.height;
    // Every byte of the source distinct (mod 251), so a sample moved out of order shows.
    std::vector<uint8_t> source(w * h * bpp);
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<uint8_t>(i % 251 + 1);
    std::vector<uint8_t> destination(source.size() + bpp, 0xEE);

    transformOrientation(c.code, source.data(), w, h, bpp, destination.data(), c.parts);

    const bool swaps = c.code == 2 || c.code == 3 || c.code == 6 || c.code == 7;
    const uint32_t dw = swaps ? h : w, dh = swaps ? w : h;
    for (uint32_t y = 0; y < dh; ++y) {
        for (uint32_t x = 0; x < dw; ++x) {
            const uint8_t* got = &destination[(y * dw + x) * bpp];
            uint32_t sx = 0, sy = 0;
            if (!sourceOf(c.code, w, h, x, y, &sx, &sy)) {
                for (uint32_t b = 0; b < bpp; ++b)
                    ASSERT_EQ(got[b], 0xEE) << "written at " << x << "," << y;
                continue;
            }
            ASSERT_EQ(std::memcmp(got, &source[(sy * w + sx) * bpp], bpp), 0)
                << "destination " << x << "," << y << " source " << sx << "," << sy;
        }
    }
    EXPECT_EQ(destination.back(), 0xEE) << "written past the image";
}

std::vector<Case> allCases()
{
    std::vector<Case> cases;
    for (int32_t code : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8})
        for (uint32_t bpp : {1u, 2u, 3u, 4u, 6u})
            cases.push_back({code, bpp, 5, 3, 8});
    // Fewer rows than parts (some parts empty), uneven splits and one part, on both row kinds.
    for (int32_t code : {1, 4, 5, 2, 7})
        for (uint32_t parts : {1u, 3u, 8u}) {
            cases.push_back({code, 3, 3, 5, parts});
            cases.push_back({code, 6, 70, 37, parts});
        }
    return cases;
}

std::string caseName(const testing::TestParamInfo<Case>& info)
{
    const Case& c = info.param;
    return "Code" + (c.code < 0 ? "Minus" + std::to_string(-c.code) : std::to_string(c.code)) + "_Bytes"
           + std::to_string(c.bytesPerPixel) + "_" + std::to_string(c.width) + "x" + std::to_string(c.height)
           + "_Parts" + std::to_string(c.parts);
}

INSTANTIATE_TEST_SUITE_P(Codes, OrientationTransform, testing::ValuesIn(allCases()), caseName);

TEST(OrientationTransformExample, ThreeByTwoRotatedClockwise)
{
    // 3 x 2: rows {1, 2, 3} and {4, 5, 6}; the first output row is the first column read upwards.
    const uint8_t source[6] = {1, 2, 3, 4, 5, 6};
    uint8_t destination[6] = {};
    transformOrientation(2, source, 3, 2, 1, destination, 8);
    const uint8_t expected[6] = {4, 1, 5, 2, 6, 3};
    EXPECT_EQ(std::memcmp(destination, expected, 6), 0);
}

// Every core taken, as the kernel would count it with one busy thread per core.
int everyCoreBusy()
{
    return 1000;
}

// A frame large enough to wake the workers gives the same bytes when no core is free and the
// parts run on the calling thread alone.
TEST(OrientationTransformLoad, SameBytesWhetherCoresAreFreeOrBusy)
{
    constexpr uint32_t w = 640, h = 480, bpp = 3;
    std::vector<uint8_t> source(w * h * bpp);
    std::iota(source.begin(), source.end(), uint8_t{1});
    for (int32_t code : {1, 2, 4, 7}) {
        std::vector<uint8_t> free(source.size()), busy(source.size(), 0xEE);
        transformOrientation(code, source.data(), w, h, bpp, free.data(), 8);
        SetzeLaufendeAufgabenQuelle(everyCoreBusy);
        transformOrientation(code, source.data(), w, h, bpp, busy.data(), 8);
        SetzeLaufendeAufgabenQuelle(nullptr);
        EXPECT_EQ(free, busy) << "code " << code;
    }
}

} // namespace
