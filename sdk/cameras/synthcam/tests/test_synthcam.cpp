/*
 * Tests the synthetic camera through its class table and camera interface, and the pattern
 * functions directly. The image tests start an acquisition, fetch, release and abort, and
 * recognise each picture from a few pixels; the pattern tests compute the expected cells
 * themselves. Both kinds meet in the process-wide pattern counter, whose value carries over from
 * one test to the next in the same process. Expectations are therefore taken from its current
 * value, and nothing else may advance it between that reading and the fetch.
 */
#include "defaultsettext.h"
#include "synthcamdefaultset.h"
#include "synthcamfixture.h"
#include "synthcampatterns.h"
#include "cameras/common/camerafileinfo.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace {

using SynthCamTest = SynthCamFixture;

TEST_F(SynthCamTest, LibraryListsItsOneCamera)
{
    EXPECT_STREQ(library->getCameraClassName(0), "SynthCam");
    EXPECT_EQ(library->getCameraClassName(1), nullptr);
    EXPECT_EQ(library->getNumCameraClasses(), 1);
    ConnectedCameraList list;
    ASSERT_EQ(library->listConnectedCameras(0, &list), 0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_STREQ(list[0].guid, "SynthCam::SynthCam::00000000");
}

TEST_F(SynthCamTest, HandsOutItsDefaultSetWhole)
{
    const char* text = nullptr;
    int32_t length = 0;
    ASSERT_EQ(camera->getDefaultParameterSet(&text, &length), 0);
    expectValidDefaultSet(text, length, "synthetic");
    // The reported length leaves out the terminating zero that sizeof counts.
    EXPECT_EQ(length, int32_t(sizeof kSynthCamDefaultSet - 1));
}

TEST_F(SynthCamTest, AnswersItsFileIoctls)
{
    Vexcam_SIoctlCameraFileInfo info{};
    info.size = sizeof info;
    int32_t size = sizeof info;
    ASSERT_EQ(camera->ioctl(0x201, nullptr, 0, &info, &size), 0);
    EXPECT_STREQ(info.name, "synthcam.dll");
    // Now only the size field inside the struct is wrong, which alone must make the call fail.
    info.size = 523;
    EXPECT_EQ(camera->ioctl(0x201, nullptr, 0, &info, &size), E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED);
    int32_t files = 0;
    size = 4;
    ASSERT_EQ(camera->ioctl(0x200, nullptr, 0, &files, &size), 0);
    EXPECT_EQ(files, 1);
    // One byte too few for the 32-bit file count.
    size = 3;
    EXPECT_EQ(camera->ioctl(0x200, nullptr, 0, &files, &size), E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED);
}

// The kind of pattern an image shows, told from its pixels.
SynthPattern kindOf(const InternImage& image)
{
    const auto* p = static_cast<const uint16_t*>(image.getPixelData());
    // Row 0 cannot tell bars from a flat field, because the bars' level is the row number and so 0
    // there. Row 2 of a full frame has level 2. At width 1920 bar 1 starts at column 240, giving 2
    // beside 0, while the other two patterns write equal pixels across a cell.
    const uint16_t* row2 = p + 2 * image.width();
    const int32_t bar1 = image.width() / 8; // first cell of bar 1: only its top-left pixel is lit
    if (row2[bar1] != row2[bar1 + 1])
        return SynthPattern::ColourBars;
    // Columns 0 and 2 belong to neighbouring cells, whose column numbers differ in one bit, so XOR
    // gives them different values and the flat field the same.
    return p[2] != p[0] ? SynthPattern::Xor : SynthPattern::FlatField;
}

TEST_F(SynthCamTest, RotatesThroughThePatterns)
{
    ASSERT_EQ(setInt(ParameterIdFrameFeaturesListRepetitions, 0), 0);
    // One microsecond gives the shortest pace, 1 / 1000 + 1 = 1 ms an image.
    ASSERT_EQ(setInt(ParameterIdImageCaptureExposureTimeUsec, 1), 0);
    ASSERT_EQ(camera->startAcquisition(), 0);
    for (int i = 0; i < 6; ++i) {
        // Read before the fetch, because the image uses up this value and leaves the counter one
        // further. For example, 5 gives 5 % 3 = 2, the XOR pattern.
        const int32_t k = synthCamCounter();
        InternImage* image = nullptr;
        ASSERT_EQ(camera->getImage(&image, 5000), 0);
        EXPECT_EQ(image->width(), 1920);
        EXPECT_EQ(image->height(), 1080);
        EXPECT_EQ(int32_t(kindOf(*image)), k % 3) << k;
        EXPECT_EQ(camera->releaseImage(image), 0);
    }
    // As the SDK's image thread does, a fetch waits while the acquisition is aborted.
    std::thread fetch([this] {
        InternImage* image = nullptr;
        camera->getImage(&image, 0);
    });
    EXPECT_EQ(camera->abortAcquisition(0), 0);
    camera->cancelGetImage();
    // The cancel comes first so that a fetch still waiting is let go. The join is needed because
    // the thread uses the fixture's camera, and destroying a joinable std::thread ends the
    // program.
    fetch.join();
}

TEST_F(SynthCamTest, ImagesInFlightHaveTheirOwnMemoryAndReleasedOnesLendTheirsOn)
{
    ASSERT_EQ(setInt(ParameterIdFrameFeaturesListRepetitions, 0), 0);
    ASSERT_EQ(setInt(ParameterIdImageCaptureExposureTimeUsec, 1), 0);
    ASSERT_EQ(camera->startAcquisition(), 0);
    auto next = [this] {
        const int32_t k = synthCamCounter();
        InternImage* image = nullptr;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this lambda
        // returns a pointer; the caller checks for null.
        EXPECT_EQ(camera->getImage(&image, 5000), 0);
        if (image) {
            EXPECT_EQ(int32_t(kindOf(*image)), k % 3) << k;
        }
        return image;
    };
    InternImage* first = next();
    InternImage* second = next();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->getPixelData(), second->getPixelData());
    // Noted before the release, after which the image must not be touched.
    void* const released = first->getPixelData();
    EXPECT_EQ(camera->releaseImage(first), 0);
    InternImage* third = next();
    ASSERT_TRUE(third);
    // The second image is still held, so the first one's block is the one free to be used again.
    EXPECT_EQ(third->getPixelData(), released);
    EXPECT_EQ(camera->releaseImage(second), 0);
    EXPECT_EQ(camera->releaseImage(third), 0);
    EXPECT_EQ(camera->abortAcquisition(0), 0);
}

TEST_F(SynthCamTest, EveryModesPixelCoversItsShareOfTheWholeSensor)
{
    // The pattern spans the picture at every mode: the field is the sensor's, so the pixel size
    // times the mode's size is the sensor's extent, whatever the skip and average factors.
    double sensorPixel[2] = {};
    int32_t sensor[2] = {};
    ASSERT_EQ(camera->parameters()->getDoubleParameter(ParameterIdSensorPixelSizeUm, sensorPixel, 0, 2, 0), 0);
    ASSERT_EQ(camera->parameters()->getIntParameter(ParameterIdSensorSize, sensor, 0, 2, 0), 0);
    for (int32_t mode = 0; mode < 8; ++mode) {
        ASSERT_EQ(setInt(ParameterIdImageModeVirtualIndex, mode), 0);
        int32_t size[2] = {};
        double pixel[2] = {};
        ASSERT_EQ(camera->parameters()->getIntParameter(ParameterIdImageModeSize, size, 0, 2, 0), 0);
        ASSERT_EQ(camera->parameters()->getDoubleParameter(ParameterIdImageModePixelSizeMicroMeter, pixel, 0, 2, 0),
                  0);
        // A mode that halves 4000 columns to 2000, for instance, must state a pixel twice as wide
        // as the sensor's.
        EXPECT_DOUBLE_EQ(pixel[0] * size[0], sensorPixel[0] * sensor[0]) << mode;
        EXPECT_DOUBLE_EQ(pixel[1] * size[1], sensorPixel[1] * sensor[1]) << mode;
    }
}

TEST_F(SynthCamTest, EvenRoiSizesAndNarrowBars)
{
    ASSERT_EQ(setInt(ParameterIdFrameFeaturesRoiWidth, 1001), 0);
    ASSERT_EQ(camera->startAcquisition(), 0);
    InternImage* image = nullptr;
    ASSERT_EQ(camera->getImage(&image, 5000), 0);
    // The odd width is rounded down to an even one, as the patterns are written in cells two
    // pixels wide.
    EXPECT_EQ(image->width(), 1000);
    camera->releaseImage(image);

    // The filler lies above 4095, the highest bar level, so a pixel left unwritten cannot pass for
    // a lit one.
    std::vector<uint16_t> pixels(4 * 4, 0xFFFF);
    writeSynthPattern(pixels.data(), 4, 4, 0, 2, SynthPattern::ColourBars, 0);
    // Bars one column wide: cell 0 is bar 0 (black), cell 1 bar 2 (middle pixels only).
    EXPECT_EQ(pixels[0], 0);
    EXPECT_EQ(pixels[2], 0);
    // Pixels 3 and 6 are the top-right and bottom-left of cell 1. Its bar number 2 has only the
    // middle bit set, and the start row 2 gives the level.
    EXPECT_EQ(pixels[3], 2);
    EXPECT_EQ(pixels[6], 2);
    EXPECT_EQ(pixels[7], 0);
}

TEST(SynthCamPatterns, FlatAndXorUseTheLevelAndCoordinates)
{
    std::vector<uint16_t> pixels(4 * 2);
    writeSynthPattern(pixels.data(), 4, 2, 10, 6, SynthPattern::Xor, 100);
    // 100 ^ 6 ^ 10 is 104. Pixel 5 lies in the second row and second column, yet takes the
    // coordinates of its cell's top-left pixel; pixel 2 starts the next cell, at column 12, and
    // gives 110.
    EXPECT_EQ(pixels[0], 100 ^ 6 ^ 10);
    EXPECT_EQ(pixels[5], 100 ^ 6 ^ 10);
    EXPECT_EQ(pixels[2], 100 ^ 6 ^ 12);
    writeSynthPattern(pixels.data(), 4, 2, 10, 6, SynthPattern::FlatField, 77);
    for (uint16_t p : pixels)
        EXPECT_EQ(p, 77);
}

// Every pattern over whole frames and regions, of widths with and without whole blocks of cells,
// holds its rule cell by cell: colour bars of width / 8 (a cell in the bar of its top-left
// column, its level the row's), the flat level, and the level XOR the cell's coordinates.
TEST(SynthCamPatterns, EveryPatternAtFullSizeIsItsCellRule)
{
    struct Case
    {
        int32_t width, height, startX, startY;
        uint16_t value;
    };
    // Width 18 leaves one cell after two blocks of eight pixels, and width 2 has no whole block.
    // Width 1000 from column 14 has its first bar edge at i = 111, inside a cell. In the last case
    // the column passes 65535 at i = 6, within the first block, where 16-bit sums start again at
    // 0.
    const Case cases[] = {{1920, 1080, 0, 0, 4095}, {1000, 6, 14, 4090, 100}, {18, 4, 3, 1, 2}, {2, 2, 65534, 7, 9},
                          {4000, 4, 1234, 2, 12345}, {30, 2, 65530, 0, 65535}};
    for (const Case& c : cases)
        for (const SynthPattern pattern : {SynthPattern::ColourBars, SynthPattern::FlatField, SynthPattern::Xor}) {
            SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " at " << c.startX << "," << c.startY
                                              << ", pattern " << int32_t(pattern));
            std::vector<uint16_t> pixels(std::size_t(c.width) * std::size_t(c.height), 0xABCD);
            writeSynthPattern(pixels.data(), c.width, c.height, c.startX, c.startY, pattern, c.value);
            const int32_t barWidth = std::max(1, c.width / 8);
            // Mismatches are counted and checked once per pattern, so a broken pattern gives one
            // failure with its trace instead of up to two million.
            int wrong = 0;
            for (int32_t j = 0; j < c.height; j += 2)
                for (int32_t i = 0; i < c.width; i += 2) {
                    uint16_t cell[4] = {c.value, c.value, c.value, c.value};
                    if (pattern == SynthPattern::ColourBars) {
                        const uint16_t level = uint16_t((c.startY + j) % 4096);
                        // Worked out afresh for each cell, where the writer fills a whole span per
                        // bar, so a wrongly placed span end shows up here.
                        const int32_t bar = (c.startX + i) / barWidth;
                        const uint16_t tl = (bar & 1) ? level : 0;
                        const uint16_t mid = (bar & 2) ? level : 0;
                        const uint16_t br = (bar & 4) ? level : 0;
                        cell[0] = tl;
                        cell[1] = mid;
                        cell[2] = mid;
                        cell[3] = br;
                    } else if (pattern == SynthPattern::Xor) {
                        // The outer cast keeps the low 16 bits, so columns above 65535 wrap as
                        // they do in the writer.
                        const uint16_t v = uint16_t(uint16_t(c.value ^ (c.startY + j)) ^ (c.startX + i));
                        cell[0] = cell[1] = cell[2] = cell[3] = v;
                    }
                    const std::size_t at = std::size_t(j) * std::size_t(c.width) + std::size_t(i);
                    wrong += pixels[at] != cell[0];
                    wrong += pixels[at + 1] != cell[1];
                    wrong += pixels[at + std::size_t(c.width)] != cell[2];
                    wrong += pixels[at + std::size_t(c.width) + 1] != cell[3];
                }
            EXPECT_EQ(wrong, 0);
        }
}

TEST(SynthCamPatterns, CounterWrapsAfter4095)
{
    int32_t level = 0;
    // Earlier tests in the process may have left the counter anywhere, so it is stepped up to its
    // last value, at most 4095 steps away.
    while (synthCamCounter() != 4095)
        synthCamNextCounter(&level);
    EXPECT_EQ(synthCamNextCounter(&level), 4095);
    EXPECT_EQ(level, 0);
    // 4095 is 3 * 1365, so it picks colour bars, and so does the 0 that follows: the rotation
    // shows them twice in a row at the wrap.
    EXPECT_EQ(4095 % 3, int32_t(SynthPattern::ColourBars));
    EXPECT_EQ(synthCamNextCounter(&level), 0);
}

TEST(SynthCamPatterns, PaceIsExposureInMillisecondsPlusOne)
{
    // The division drops the fraction, so 999 us counts as 0 ms and the added one keeps the pace
    // above zero.
    EXPECT_EQ(synthCamPaceMs(999), 1);
    EXPECT_EQ(synthCamPaceMs(1000), 2);
}

TEST_F(SynthCamTest, CancelAndTimeOutProduceNoImage)
{
    // Right after construction no image is being produced: abort returns at once.
    EXPECT_EQ(camera->abortAcquisition(0), 0);
    InternImage* image = nullptr;
    // No acquisition was started, so the fetch can only run out its 50 ms.
    EXPECT_EQ(camera->getImage(&image, 50), E_SYNTHCAM_GET_IMAGE_TIMEOUT);
    EXPECT_EQ(image, nullptr);
    // The cancel comes before the fetch it ends, so it has to be remembered until then.
    ASSERT_EQ(camera->cancelGetImage(), 0);
    EXPECT_EQ(camera->getImage(&image, 0), E_SYNTHCAM_GET_IMAGE_ABORT);
    EXPECT_EQ(image, nullptr);
}

} // namespace
