// The test camera module through the exports of libVexcam, loaded from a cameras folder of the
// test's own.
#include "testcamsession.h"
#include "testcammodel.h"

#include "Vexcam.h"
#include "common/base/errorcodes.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Drives the test camera module through the public Vexcam calls and checks the answers against the
// module's own control functions and its frame model. A fixture holds one session; a test changes
// a copy of its setup, hands it over before the library or camera is opened, then sets parameters
// and acquires. Images come back through Vexcam_GetImage, their metadata is read from the image
// handle, and the raw frame behind them is fetched with the Ioctl below. The expected raw samples
// come from the noise-free model, so comparisons are exact. An image is released only after its
// pixels have been read.
constexpr uint32_t kAttachedImageIoctl = 0x490;

// Filled by the library as plain memory, so field order and widths are fixed: two 32-bit values,
// then two 64-bit ones, 24 bytes without padding.
struct AttachedRecord
{
    uint32_t index;
    uint32_t count;
    // An address carried as an integer; the tests cast it back to a pointer to 16-bit samples.
    uint64_t pixels;
    uint64_t userHandle;
};

class TestcamExports : public testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so the tests may rely on a loaded
    // module. The loader's error text is added only on failure.
    void SetUp() override { ASSERT_TRUE(m_session.loaded()) << dlerror(); }

    TestcamSetup setup() const { return m_session.setup(); }
    const char* path() const { return m_session.path(); }
    Vexcam_CameraHandle camera() const { return m_session.camera(); }
    void open(const TestcamSetup& value) { ASSERT_EQ(m_session.open(value), E_OK); }
    // The count goes in as the capacity, 16 entries of 128 characters, and comes back as the
    // number found. Entry i starts at byte i * 128, so the third name is read from byte 256 up to
    // its terminating zero.
    std::vector<std::string> find(const char* mask)
    {
        std::vector<char> buffer(16 * 128, 0);
        int32_t count = 16;
        EXPECT_EQ(Vexcam_FindCameras(reinterpret_cast<char(*)[128]>(buffer.data()), &count, mask), E_OK);
        std::vector<std::string> guids;
        for (int32_t i = 0; i < count; ++i)
            guids.emplace_back(buffer.data() + i * 128);
        return guids;
    }
    // Gives the samples of the whole sensor, whatever image mode is selected. The control function
    // answers the number of samples, which must equal the buffer's: 320 * 240 = 76800 with the
    // default size.
    std::vector<uint16_t> noiseFree(int32_t exposureUs, double gain) const
    {
        const TestcamSetup current = setup();
        std::vector<uint16_t> samples(static_cast<std::size_t>(current.width) * current.height);
        EXPECT_EQ(TESTCAM_CONTROL(path(), testcamNoiseFreeFrame)(exposureUs, gain, samples.data(),
                                                                 static_cast<int32_t>(samples.size())),
                  static_cast<int32_t>(samples.size()));
        return samples;
    }

    TestcamSession m_session;
};

TEST_F(TestcamExports, ListsItsCamerasUnderTheTextsSet)
{
    TestcamSetup value = setup();
    value.cameraCount = 3;
    ASSERT_EQ(TESTCAM_CONTROL(path(), testcamSetSetup)(&value), 0);
    ASSERT_EQ(Vexcam_Init(nullptr, nullptr), E_OK);
    EXPECT_EQ(find("TestCam"), (std::vector<std::string>{"TestCam::TestCam::12345", "TestCam::TestCam::12346",
                                                         "TestCam::TestCam::12347"}));
    // The library is shut down before the texts change, so the next listing comes from a fresh
    // Vexcam_Init with the new setup.
    Vexcam_Exit();

    std::strcpy(value.className, "OddCam");
    std::strcpy(value.model, "Model 7-b");
    // The single colon in the serial must survive next to the double colons that separate the
    // parts of a name.
    std::strcpy(value.serial, "X:1");
    value.cameraCount = 2;
    ASSERT_EQ(TESTCAM_CONTROL(path(), testcamSetSetup)(&value), 0);
    ASSERT_EQ(Vexcam_Init(nullptr, nullptr), E_OK);
    // A numeric serial counts up, 12345 to 12346, but this one is text: the second camera gets its
    // index appended, X:1 to X:11.
    EXPECT_EQ(find("OddCam"), (std::vector<std::string>{"OddCam::Model 7-b::X:1", "OddCam::Model 7-b::X:11"}));

    // Only the bit depth differs from the setup just accepted, so the refusal can have no other
    // cause.
    value.bits = 17;
    EXPECT_EQ(TESTCAM_CONTROL(path(), testcamSetSetup)(&value), -1);
}

// The ranges the exposure controllers read as queries 1 and 2, and the defaults.
TEST_F(TestcamExports, CaptureRangesAndDefaults)
{
    open(setup());
    int32_t exposure[3] = {};
    double gain[3] = {};
    // Query 0 reads the current value, 1 the minimum and 2 the maximum.
    for (int32_t query = 0; query < 3; ++query) {
        EXPECT_EQ(Vexcam_GetIntParameter(camera(), ParameterIdImageCaptureExposureTimeUsec, &exposure[query], 1, query),
                  E_OK);
        EXPECT_EQ(Vexcam_GetDoubleParameter(camera(), ParameterIdImageCaptureGain, &gain[query], 1, query), E_OK);
    }
    EXPECT_EQ(exposure[0], 10000);
    EXPECT_EQ(exposure[1], 10);
    EXPECT_EQ(exposure[2], 120000000);
    EXPECT_EQ(gain[0], 1.0);
    EXPECT_EQ(gain[1], 1.0);
    EXPECT_EQ(gain[2], 16.0);
    // Both values lie just outside the limits read above: 16.5 over 16.0, and 9 under 10. Errors
    // are negative, so the sign is enough.
    EXPECT_LT(Vexcam_SetDoubleParameter(camera(), ParameterIdImageCaptureGain, 16.5), 0);
    EXPECT_LT(Vexcam_SetIntParameter(camera(), ParameterIdImageCaptureExposureTimeUsec, 9), 0);
}

// Live colour frames developed into output format 2: each carries the raw frame of the exposure
// and gain it was made with, as the model gives it without noise.
TEST_F(TestcamExports, LiveFramesFollowExposureAndGain)
{
    TestcamSetup value = setup();
    value.redOffset = 2;
    open(value);
    ASSERT_EQ(Vexcam_SetIntParameter(camera(), ParameterIdImageCaptureExposureTimeUsec, 1000), E_OK);
    ASSERT_EQ(Vexcam_SetIntParameter(camera(), ParameterIdImageProcessingOutputFormat, 2), E_OK);
    ASSERT_EQ(Vexcam_SetIntParameter(camera(), ParameterIdImageProcessingAttachRawImages, 1), E_OK);
    // Mode 0 runs until it is aborted, so the steps below change settings on a running stream.
    ASSERT_EQ(Vexcam_StartAcquisition(camera(), 0), E_OK);

    const struct
    {
        int32_t exposureUs;
        double gain;
    } steps[] = {{1000, 1.0}, {2000, 1.0}, {2000, 2.0}};
    for (const auto& step : steps) {
        ASSERT_EQ(Vexcam_SetIntParameter(camera(), ParameterIdImageCaptureExposureTimeUsec, step.exposureUs), E_OK);
        ASSERT_EQ(Vexcam_SetDoubleParameter(camera(), ParameterIdImageCaptureGain, step.gain), E_OK);
        const std::vector<uint16_t> expected = noiseFree(step.exposureUs, step.gain);
        // The search is bounded: a setting that never reaches the frames fails the check after 40
        // images instead of looping for ever.
        bool seen = false;
        // Frames made before the change may still be queued.
        for (int i = 0; i < 40 && !seen; ++i) {
            Vexcam_ImageHandle image = nullptr;
            void* pixels = nullptr;
            ASSERT_EQ(Vexcam_GetImage(camera(), &image, &pixels, 30000), E_OK);
            int32_t exposure = 0, format = 0, size[2] = {}, black16 = 0, redOffset = -1;
            double gain = 0.0;
            EXPECT_EQ(Vexcam_GetIntParameter(image, ParameterIdImageCaptureExposureTimeUsec, &exposure, 1, 0), E_OK);
            EXPECT_EQ(Vexcam_GetDoubleParameter(image, ParameterIdImageCaptureGain, &gain, 1, 0), E_OK);
            // Comparing the gain exactly is fine, as 1.0 and 2.0 have exact binary forms. Images
            // with other settings are just released.
            if (exposure == step.exposureUs && gain == step.gain) {
                seen = true;
                EXPECT_EQ(Vexcam_GetIntParameter(image, ParameterIdImageProcessingOutputFormat, &format, 1, 0), E_OK);
                EXPECT_EQ(format, 2);
                EXPECT_EQ(Vexcam_GetIntParameter(image, ParameterIdImageModeSize, size, 2, 0), E_OK);
                EXPECT_EQ(size[0], 320);
                EXPECT_EQ(size[1], 240);
                EXPECT_EQ(Vexcam_GetIntParameter(image, ParameterIdImageProcessingRawBlackOffset16, &black16, 1, 0),
                          E_OK);
                // The offset is reported four bits up: 64 becomes 1024.
                EXPECT_EQ(black16, 64 << 4);
                EXPECT_EQ(Vexcam_GetIntParameter(image, ParameterIdSensorRedOffset, &redOffset, 1, 0), E_OK);
                EXPECT_EQ(redOffset, 2);
                // A developed, evenly lit grey: every pixel alike and neither black nor white.
                const auto* rgb = static_cast<const uint8_t*>(pixels);
                // Row 120, column 160, three bytes a pixel. The pixel compared with it has an odd
                // column, so the two sit at different places of a two-by-two colour pattern.
                const std::size_t centre = (120 * 320 + 160) * 3;
                EXPECT_GT(rgb[centre + 1], 0);
                EXPECT_LT(rgb[centre + 1], 255);
                EXPECT_EQ(rgb[centre + 1], rgb[(10 * 320 + 11) * 3 + 1]);

                AttachedRecord record{};
                int32_t recordSize = sizeof record;
                const uint32_t index = 0;
                ASSERT_EQ(Vexcam_Ioctl(image, kAttachedImageIoctl, &index, 4, &record, &recordSize), E_OK);
                ASSERT_EQ(record.count, 1u);
                const auto* raw = reinterpret_cast<const uint16_t*>(record.pixels);
                // Exact equality needs a setup without noise. The length is taken from the
                // expected frame, so the attached one must have as many samples.
                EXPECT_TRUE(std::equal(expected.begin(), expected.end(), raw))
                    << step.exposureUs << " us, gain " << step.gain;
                // The stream is still running, so the last frame may be newer than this image;
                // only the black offset, the same for all steps, is compared.
                TestcamFrameInfo last{};
                EXPECT_EQ(TESTCAM_CONTROL(path(), testcamLastFrame)(0, &last), 0);
                EXPECT_EQ(last.blackOffset, 64);
            }
            Vexcam_ReleaseImage(image);
        }
        EXPECT_TRUE(seen) << step.exposureUs << " us, gain " << step.gain;
    }
    EXPECT_EQ(Vexcam_AbortAcquisition(camera()), E_OK);
    TestcamFrameInfo none{};
    EXPECT_EQ(TESTCAM_CONTROL(path(), testcamLastFrame)(1, &none), -1) << "no second camera";
}

// A monochrome camera in single acquisition: one frame, developed into output format 5, its
// metadata the frame's own.
TEST_F(TestcamExports, SummingModeSumsFourPixelsOfEachColour)
{
    open(setup());
    // Both indices are needed to select the summing mode, which halves 320 by 240 to 160 by 120.
    ASSERT_EQ(Vexcam_SetIntParameter(camera(), ParameterIdImageModeIndex, 1), E_OK);
    ASSERT_EQ(Vexcam_SetIntParameter(camera(), ParameterIdImageModeVirtualIndex, 1), E_OK);
    ASSERT_EQ(Vexcam_SetIntParameter(camera(), ParameterIdImageCaptureExposureTimeUsec, 3000), E_OK);
    ASSERT_EQ(Vexcam_SetIntParameter(camera(), ParameterIdImageProcessingAttachRawImages, 1), E_OK);
    int32_t summing[2] = {}, shadingIndex = -1;
    EXPECT_EQ(Vexcam_GetIntParameter(camera(), ParameterIdImageModeSumming, summing, 2, 0), E_OK);
    EXPECT_EQ(summing[0], 2);
    EXPECT_EQ(summing[1], 2);
    EXPECT_EQ(Vexcam_GetIntParameter(camera(), ParameterIdImageModeShadingIndex, &shadingIndex, 1, 0), E_OK);
    EXPECT_EQ(shadingIndex, 0) << "references over the whole sensor";
    ASSERT_EQ(Vexcam_StartAcquisition(camera(), 1), E_OK);
    Vexcam_ImageHandle image = nullptr;
    void* pixels = nullptr;
    ASSERT_EQ(Vexcam_GetImage(camera(), &image, &pixels, 30000), E_OK);
    int32_t size[2] = {};
    EXPECT_EQ(Vexcam_GetIntParameter(image, ParameterIdImageModeSize, size, 2, 0), E_OK);
    EXPECT_EQ(size[0], 160);
    EXPECT_EQ(size[1], 120);
    AttachedRecord record{};
    int32_t recordSize = sizeof record;
    const uint32_t index = 0;
    ASSERT_EQ(Vexcam_Ioctl(image, kAttachedImageIoctl, &index, 4, &record, &recordSize), E_OK);
    // 300 DN of light above the black offset of 64 on each pixel; four of them summed.
    const std::vector<uint16_t> sensor = noiseFree(3000, 1.0);
    std::vector<uint16_t> expected(160 * 120);
    // The model sums the full sensor frame the way the camera should, giving one sample for four.
    sumTestcamFrame(setup(), sensor.data(), expected.data());
    // The offset counts once, not four times: 64 + 1200 = 1264, where a plain sum of four samples
    // of 364 would give 1456.
    EXPECT_EQ(expected[0], 64 + 4 * 300);
    const auto* raw = reinterpret_cast<const uint16_t*>(record.pixels);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), raw));
    Vexcam_ReleaseImage(image);
}

TEST_F(TestcamExports, MonochromeSingleFrame)
{
    TestcamSetup value = setup();
    value.colour = 0;
    // Offset and base gain differ from those the other tests expect or leave alone, so the
    // metadata must follow this setup.
    value.blackOffset = 100;
    value.baseGain = 1.5;
    open(value);
    ASSERT_EQ(Vexcam_SetIntParameter(camera(), ParameterIdImageCaptureExposureTimeUsec, 5000), E_OK);
    ASSERT_EQ(Vexcam_SetIntParameter(camera(), ParameterIdImageProcessingOutputFormat, 5), E_OK);
    ASSERT_EQ(Vexcam_StartAcquisition(camera(), 1), E_OK);
    Vexcam_ImageHandle image = nullptr;
    void* pixels = nullptr;
    ASSERT_EQ(Vexcam_GetImage(camera(), &image, &pixels, 30000), E_OK);
    int32_t exposure = 0, black16 = 0, type = 0;
    EXPECT_EQ(Vexcam_GetIntParameter(image, ParameterIdImageCaptureExposureTimeUsec, &exposure, 1, 0), E_OK);
    EXPECT_EQ(exposure, 5000);
    EXPECT_EQ(Vexcam_GetIntParameter(image, ParameterIdImageProcessingRawBlackOffset16, &black16, 1, 0), E_OK);
    EXPECT_EQ(black16, 100 << 4);
    EXPECT_EQ(Vexcam_GetIntParameter(image, ParameterIdImageProcessingImageType, &type, 1, 0), E_OK);
    EXPECT_EQ(type, 1);
    const auto* grey = static_cast<const uint16_t*>(pixels);
    // Format 5 has one 16-bit sample a pixel, so the centre is index 38560 without a factor of
    // three.
    EXPECT_GT(grey[120 * 320 + 160], 0);
    EXPECT_LT(grey[120 * 320 + 160], 65535);
    Vexcam_ReleaseImage(image);
    TestcamFrameInfo last{};
    // Only one frame was asked for, so the last frame is the image just read and its fields can be
    // compared in full.
    ASSERT_EQ(TESTCAM_CONTROL(path(), testcamLastFrame)(0, &last), 0);
    EXPECT_EQ(last.exposureUs, 5000);
    // The gain set by parameter and the base gain of the setup are reported apart, not multiplied
    // together.
    EXPECT_EQ(last.gain, 1.0);
    EXPECT_EQ(last.baseGain, 1.5);
    EXPECT_EQ(last.blackOffset, 100);
    // The counter starts at 1, so this also shows that the single acquisition made no further
    // frame.
    EXPECT_EQ(last.frameCounter, 1);
}

} // namespace
