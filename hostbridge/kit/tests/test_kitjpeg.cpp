#include "kitjpeg.h"

#include "win32.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string tempFile(const char* name) { return "/tmp/kitjpeg-" + std::to_string(getpid()) + "-" + name; }

// Smooth colour ramps: JPEG keeps them close.
std::vector<uint8_t> ramp(int width, int height)
{
    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
            p[0] = static_cast<uint8_t>(x * 255 / width);
            p[1] = static_cast<uint8_t>(y * 255 / height);
            p[2] = 100;
        }
    return rgb;
}

int maxDifference(const uint8_t* a, const uint8_t* b, size_t n)
{
    int worst = 0;
    for (size_t i = 0; i < n; ++i)
        worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    return worst;
}

} // namespace

struct JpegCase
{
    const char* name;
    bool colour;
};

class KitJpeg : public ::testing::TestWithParam<JpegCase>
{
};

TEST_P(KitJpeg, SavesAndLoadsBack)
{
    const int w = 64, h = 48;
    std::vector<uint8_t> rgb = ramp(w, h);
    const std::string path = tempFile(GetParam().name);
    uint32_t size = 0;
    ASSERT_EQ(JpegSave(path.c_str(), rgb.data(), w, h, GetParam().colour, 90, &size), 1);
    int width = 0, height = 0;
    EXPECT_TRUE(JpegReadSize(path.c_str(), &width, &height));
    EXPECT_EQ(width, w);
    EXPECT_EQ(height, h);
    std::unique_ptr<uint8_t[]> loaded(JpegLoad(path.c_str(), &width, &height));
    ASSERT_TRUE(loaded);
    std::vector<uint8_t> expected = rgb;
    if (!GetParam().colour) {
        RgbToGrey(expected.data(), w, h);
        for (size_t i = 0; i < size_t(w) * h; ++i) {
            EXPECT_EQ(loaded[3 * i], loaded[3 * i + 1]);
            EXPECT_EQ(loaded[3 * i], loaded[3 * i + 2]);
        }
    }
    EXPECT_LE(maxDifference(loaded.get(), expected.data(), expected.size()), 12);
    unlink(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Kit, KitJpeg, ::testing::Values(JpegCase{"Colour", true}, JpegCase{"Grey", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KitJpegFile, CopiesTheFileBackOnlyWhenItFits)
{
    const std::string path = tempFile("back.jpg");
    std::vector<uint8_t> rgb = ramp(32, 32);
    uint32_t size = 1;
    ASSERT_EQ(JpegSave(path.c_str(), rgb.data(), 32, 32, true, 75, &size), 1);
    EXPECT_EQ(size, static_cast<uint32_t>(std::ifstream(path, std::ios::ate | std::ios::binary).tellg()));
    EXPECT_EQ(rgb[0], 0xFF); // a JPEG file starts FF D8
    EXPECT_EQ(rgb[1], 0xD8);

    // Noise at the best quality does not fit in 8 x 8 x 3 bytes: refused, pixels untouched.
    std::vector<uint8_t> noise(8 * 8 * 3);
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<uint8_t>((i * 7919) ^ (i >> 1));
    const std::vector<uint8_t> before = noise;
    size = 1;
    EXPECT_EQ(JpegSave(path.c_str(), noise.data(), 8, 8, true, 100, &size), 0);
    EXPECT_GT(size, 8u * 8 * 3);
    EXPECT_EQ(noise, before);
    unlink(path.c_str());
}

TEST(KitJpegFile, MissingAndCorruptFilesLoadNothing)
{
    int width = 5, height = 5;
    EXPECT_EQ(JpegLoad("/no/such.jpg", &width, &height), nullptr);
    EXPECT_EQ(width, 0);
    const std::string path = tempFile("corrupt.jpg");
    std::ofstream(path) << "not a jpeg at all";
    win32ClearMessageBoxes();
    EXPECT_EQ(JpegLoad(path.c_str(), &width, &height), nullptr);
    EXPECT_FALSE(JpegReadSize(path.c_str(), &width, &height));
    const auto boxes = win32MessageBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].caption, "JPEG Fatal Error");
    unlink(path.c_str());
}

TEST(KitRows, FlipPadUnpadGreyAndSwap)
{
    uint8_t rows[3][2] = {{1, 1}, {2, 2}, {3, 3}};
    EXPECT_EQ(FlipRows(&rows[0][0], 2, 3), 1);
    EXPECT_EQ(rows[0][0], 3);
    EXPECT_EQ(rows[1][0], 2);
    EXPECT_EQ(rows[2][0], 1);
    EXPECT_EQ(FlipRows(nullptr, 2, 3), 0);

    std::vector<uint8_t> rgb = ramp(5, 3);
    int stride = 0;
    std::unique_ptr<uint8_t[]> padded(PadRows(rgb.data(), 5, 3, &stride));
    EXPECT_EQ(stride, 16);
    std::unique_ptr<uint8_t[]> packed(UnpadRows(padded.get(), 5, stride, 3));
    EXPECT_TRUE(std::equal(rgb.begin(), rgb.end(), packed.get()));

    uint8_t pixel[3] = {10, 20, 30};
    EXPECT_EQ(SwapRedBlue(pixel, 1, 1), 1);
    EXPECT_EQ(pixel[0], 30);
    EXPECT_EQ(pixel[2], 10);
    uint8_t red[3] = {255, 0, 0};
    EXPECT_EQ(RgbToGrey(red, 1, 1), 1);
    EXPECT_EQ(red[0], 76); // 0.299 x 255, cut
    EXPECT_EQ(red[2], 76);
    EXPECT_EQ(RgbToGrey(nullptr, 1, 1), 0);
}
