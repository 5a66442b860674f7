// Thumbnails of JPEG files decode at reduced size: never narrower than asked, and the same
// picture as the full decode scaled down, within JPEG's rounding.
#include "imagefilehelpers.h"
#include "rkimagetools.h"
#include "rkpixengine.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>

namespace {

using namespace imagefiles;

// Smooth ramps with a slow wave: detail that survives a reduction, as photographs have.
Bitmap photoBitmap(int width, int height)
{
    Bitmap bitmap(FreeImage_Allocate(width, height, 24));
    for (int y = 0; y < height; ++y) {
        // FreeImage counts scanlines from the bottom, so height - 1 - y makes y run down from the
        // top and green grow downwards.
        BYTE* row = FreeImage_GetScanLine(bitmap.get(), height - 1 - y);
        for (int x = 0; x < width; ++x) {
            // The division keeps the ramps inside a byte: at width 1600 the last column gives 1599
            // * 255 / 1600 = 254. Blue stays between 28 and 228, so no value wraps round and
            // leaves a hard edge in the picture.
            row[3 * x + FI_RGBA_RED] = BYTE(x * 255 / width);
            row[3 * x + FI_RGBA_GREEN] = BYTE(y * 255 / height);
            row[3 * x + FI_RGBA_BLUE] = BYTE(128 + 100 * std::sin(x / 37.0) * std::cos(y / 53.0));
        }
    }
    return bitmap;
}

struct ReducedCase
{
    const char* name;
    int width;
    int height;
    FREE_IMAGE_FORMAT format;
    // The width passed to the loader; 0 asks for no reduction.
    int asked;
    int expectedWidth;
};

std::ostream& operator<<(std::ostream& out, const ReducedCase& c)
{
    return out << c.name;
}

class ReducedDecode : public ::testing::TestWithParam<ReducedCase>
{
protected:
    QTemporaryDir m_dir;
};

// The width alone picks the scale. With 1600 pixels and 156 asked, an eighth gives 200 and is
// enough; with 900 asked, a half gives 800, which is too narrow, so the full 1600 come back.
TEST_P(ReducedDecode, IsTheSmallestScaleAtLeastAsWideAsAsked)
{
    const ReducedCase& c = GetParam();
    ASSERT_TRUE(m_dir.isValid());
    const QString file = m_dir.filePath(QString::fromLatin1(c.format == FIF_JPEG ? "picture.jpg" : "picture.png"));
    ASSERT_TRUE(saveBitmap(photoBitmap(c.width, c.height).get(), c.format, file, c.format == FIF_JPEG ? 90 : 0));
    RkAppStatus status;
    const std::unique_ptr<RkImage> image(RkImageTools::getInstance()->loadImageFile(file, status, c.asked));
    ASSERT_TRUE(image);
    EXPECT_TRUE(status.isOk());
    EXPECT_EQ(image->getWidth(), c.expectedWidth);
    // The height rounds up, as libjpeg does for reduced sizes: (1200 * 200 + 1599) / 1600 = 150.
    EXPECT_EQ(image->getHeight(), (c.height * c.expectedWidth + c.width - 1) / c.width);
    EXPECT_EQ(image->getChannelNum(), 3);
}

// The tall case has 320 columns and asks for 100: a quarter gives 80, so the half with 160 is
// expected, whatever the height. The PNG case expects the full 1600 although 156 are asked.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ReducedDecode,
    ::testing::Values(ReducedCase{"eighth", 1600, 1200, FIF_JPEG, 156, 200},
                      ReducedCase{"quarter", 1600, 1200, FIF_JPEG, 300, 400},
                      ReducedCase{"half", 1600, 1200, FIF_JPEG, 700, 800},
                      ReducedCase{"fullWhenHalfIsTooNarrow", 1600, 1200, FIF_JPEG, 900, 1600},
                      ReducedCase{"fullWhenNothingAsked", 1600, 1200, FIF_JPEG, 0, 1600},
                      ReducedCase{"portraitByItsWidth", 1200, 1600, FIF_JPEG, 156, 300},
                      ReducedCase{"narrowAndTallByItsWidth", 320, 2400, FIF_JPEG, 100, 160},
                      ReducedCase{"pngAtFullSize", 1600, 1200, FIF_PNG, 156, 1600}),
    [](const ::testing::TestParamInfo<ReducedCase>& info) { return std::string(info.param.name); });

TEST(ReducedThumbnail, EqualsTheFullDecodeScaledDown)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(saveBitmap(photoBitmap(4000, 3000).get(), FIF_JPEG, file, 90));
    RkImageTools* tools = RkImageTools::getInstance();

    RkImage* answer = nullptr;
    RkAppStatus status;
    tools->slotMediaGetImage(file, &answer, 156, status);
    // The slot answers with a raw pointer that the caller has to delete.
    const std::unique_ptr<RkImage> thumbnail(answer);
    ASSERT_TRUE(thumbnail);
    EXPECT_TRUE(status.isOk());
    // The height follows the aspect: 156 * 3000 / 4000 = 117.
    ASSERT_EQ(thumbnail->getQSize(), QSize(156, 117));

    const std::unique_ptr<RkImage> full(tools->loadImageFile(file, status));
    ASSERT_TRUE(full);
    RkImage scaled(156, 117, 3, RkImage::Depth8);
    ASSERT_EQ(RkPixEngine::getInstance()->resizeImage(full.get(), &scaled, 0), 0);

    int largest = 0;
    double total = 0;
    for (int y = 0; y < 117; ++y)
        for (int x = 0; x < 156; ++x)
            for (int c = 0; c < 3; ++c) {
                const int difference =
                    std::abs(int(sample<quint8>(*thumbnail, x, y, c)) - int(sample<quint8>(scaled, x, y, c)));
                largest = std::max(largest, difference);
                total += difference;
            }
    // One sample may be off by 3 steps, but the mean over 156 * 117 * 3 = 54756 samples only by
    // 0.75. The mean catches a slight shift of the whole picture that the first limit would let
    // through.
    EXPECT_LE(largest, 3);
    EXPECT_LE(total / (156 * 117 * 3), 0.75);
}

} // namespace
