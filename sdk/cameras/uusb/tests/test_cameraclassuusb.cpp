/*
 * Tests the USB camera class from end to end: the fixture plugs a simulated camera into the fake
 * bus and creates the object, which then talks to it by commands and image transfers. A test sets
 * up the simulator, mostly before create() because the modes are read while the object
 * initialises, then calls the object and checks its results. Some tests look at the commands
 * recorded on the bus instead, to see what was really sent. Acquisition follows one order
 * throughout: set repetitions, start, get and release each image.
 */
#include "cameraclassfixture.h"

#include "cameras/common/camerafileinfo.h"
#include "cameras/common/cameraevent.h"

#include <algorithm>
#include <cstring>

namespace {

using CameraClassUUsbTest = CameraClassFixture;

TEST_F(CameraClassUUsbTest, OpensWithOneImageModePerCameraMode)
{
    sim->sensorModes = {{0, 0, 64, 32, 0, 12, 16, {0, 0}, 0},
                        {0, 1, 32, 16, 0, 12, 16, {0, 0}, 0},
                        {0, 2, 16, 8, 0, 12, 16, {0, 0}, 0}};
    ASSERT_EQ(create(), 0);
    const ImageModeList& modes = object->imageModes();
    ASSERT_EQ(modes.size(), sim->sensorModes.size());
    for (std::size_t i = 0; i < modes.size(); ++i) {
        const auto* data = static_cast<const CameraClassUUsb::SImageModeCameraData*>(modes[i].cameraData.get());
        // The image mode's id, its camera mode and the id in its camera data are all the position
        // in the sensor-mode list, so the order of that list matters.
        EXPECT_EQ(modes[i].id, int32_t(i));
        EXPECT_EQ(data->cameraMode, int32_t(i));
        EXPECT_EQ(data->imageModeId, int32_t(i));
    }
}

TEST_F(CameraClassUUsbTest, DeliversLiveImagesOfTheModeSize)
{
    ASSERT_EQ(create(), 0);
    // Zero repetitions of the list means endless, which makes the camera run live until the abort.
    ASSERT_EQ(setInt(ParameterIdFrameFeaturesListRepetitions, 0), 0);
    ASSERT_EQ(object->startAcquisition(), 0);
    // Starts below zero so that a first frame counter of 0 passes the strictly rising check.
    int32_t lastCounter = -1;
    for (int i = 0; i < 5; ++i) {
        InternImage* image = nullptr;
        ASSERT_EQ(object->getImage(&image, 5000), 0);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width(), object->imageModes()[0].resultWidth.value);
        EXPECT_EQ(image->height(), object->imageModes()[0].resultHeight.value);
        EXPECT_GT(image->metaData().frameCounter.value, lastCounter);
        lastCounter = image->metaData().frameCounter.value;
        EXPECT_EQ(object->releaseImage(image), 0);
    }
    EXPECT_EQ(object->abortAcquisition(0), 0);
    InternImage* image = nullptr;
    // The abort leaves one cancellation behind: the first wait takes it, and the second is an
    // ordinary wait that times out.
    EXPECT_EQ(object->getImage(&image, 100), E_UUSBCAM_GET_IMAGE_CANCELED);
    EXPECT_EQ(object->getImage(&image, 100), E_UUSBCAM_GET_IMAGE_TIMEOUT);
}

TEST_F(CameraClassUUsbTest, SingleAcquisitionDeliversOneImage)
{
    ASSERT_EQ(create(), 0);
    ASSERT_EQ(object->startAcquisition(), 0);
    InternImage* image = nullptr;
    ASSERT_EQ(object->getImage(&image, 5000), 0);
    EXPECT_EQ(object->releaseImage(image), 0);
    // Without a repetition setting the acquisition ends after one image, so a further wait finds
    // nothing.
    EXPECT_EQ(object->getImage(&image, 100), E_UUSBCAM_GET_IMAGE_TIMEOUT);
}

} // namespace

namespace {

// One pair of factors for the X axis and what the image mode should make of it. A 2 in both is
// averaging, in the first alone summing, in the second alone subsampling.
struct BinningCase
{
    const char* name;
    uint8_t first;  // parameter 110
    uint8_t second; // parameter 112
    int32_t subsampling, averaging, summing, modeKind;
};

class CameraClassBinningTest : public CameraClassFixture, public ::testing::WithParamInterface<BinningCase>
{
};

TEST_P(CameraClassBinningTest, ReadsTheModeFactorsPerAxis)
{
    const BinningCase& c = GetParam();
    // The second factor goes into the high four bits and the first into the low four: the summing
    // case {2, 1} gives 0x12. The other byte, 0x11, keeps the Y axis at factor 1.
    sim->sensorModes = {{0, 0, 64, 32, 0, 12, 16, {uint8_t(c.second << 4 | c.first), 0x11}, 0}};
    ASSERT_EQ(create(), 0);
    const SImageModeParameter& mode = object->imageModes()[0];
    EXPECT_EQ(mode.subsamplingX.value, c.subsampling);
    EXPECT_EQ(mode.averagingX.value, c.averaging);
    EXPECT_EQ(mode.summingX.value, c.summing);
    EXPECT_EQ(mode.summingY.value, 1);
    EXPECT_EQ(mode.modeKind.value, c.modeKind);
}

INSTANTIATE_TEST_SUITE_P(Axes, CameraClassBinningTest,
                         ::testing::Values(BinningCase{"Averaging", 2, 2, 1, 2, 1, 0},
                                           BinningCase{"Summing", 2, 1, 1, 1, 2, 1},
                                           BinningCase{"Subsampling", 1, 2, 2, 1, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraClassUUsbTest, NamesTheSensorFromTheStoreOrTheDefault)
{
    ASSERT_EQ(create(), 0);
    // Set after create(), so only the later reads of the sensor data meet the refusal. The default
    // name then applies until string 1 is written to the camera's store.
    sim->faults[17] = SimFx3Camera::Fault::NegativeStatus; // no sensor-name item
    SensorData sensor{};
    ASSERT_EQ(object->readSensorData(sensor), 0);
    EXPECT_STREQ(sensor.name, "uUSB Sensor");
    ASSERT_EQ(object->setStringInCamera(1, "IMX-Store"), 0);
    ASSERT_EQ(object->readSensorData(sensor), 0);
    EXPECT_STREQ(sensor.name, "IMX-Store");
}

TEST_F(CameraClassUUsbTest, HandsOutTheListOfItsColourChannels)
{
    // Each entry is a value and its read-only flag; with both registers at 3 the object reports
    // three colour channels.
    sim->registers[4] = {3, true};
    sim->registers[3] = {3, true};
    ASSERT_EQ(create(), 0);
    ASSERT_EQ(object->colourChannels(), 3);
    const char* text = nullptr;
    int32_t length = 0;
    EXPECT_EQ(object->getDefaultParameterSet(&text, &length), E_UUSBCAM_NO_IMAGE_PROCESSING_CONFIG);
}

TEST_F(CameraClassUUsbTest, AnswersItsIoctls)
{
    ASSERT_EQ(create(), 0);
    Vexcam_SIoctlCameraFileInfo info{};
    info.size = sizeof info;
    info.index = 1;
    int32_t size = sizeof info;
    ASSERT_EQ(object->ioctl(0x201, nullptr, 0, &info, &size), 0);
    EXPECT_STREQ(info.name, "winusb.sys");
    EXPECT_EQ(info.kind, 3u);
    // Both sizes are checked: first the buffer is one byte short, then the buffer is right and the
    // size field inside the structure is wrong.
    size = sizeof info - 1;
    EXPECT_EQ(object->ioctl(0x201, nullptr, 0, &info, &size), E_UUSBCAM_IOCTL_CAMERAFILEINFO_BUFFER);
    info.size = 100;
    size = sizeof info;
    EXPECT_EQ(object->ioctl(0x201, nullptr, 0, &info, &size), E_UUSBCAM_IOCTL_CAMERAFILEINFO_BUFFER);

    int32_t files = -5;
    // Too small a buffer is no error for this code: the call returns 0 and leaves the value alone,
    // so a caller can't tell from the result that nothing was written.
    size = 3;
    EXPECT_EQ(object->ioctl(0x200, nullptr, 0, &files, &size), 0);
    EXPECT_EQ(files, -5);
    size = 4;
    EXPECT_EQ(object->ioctl(0x200, nullptr, 0, &files, &size), 0);
    EXPECT_EQ(files, 2);

    uint8_t block[24] = {};
    EXPECT_EQ(object->ioctl(0x20020, block, 16, nullptr, nullptr), E_UUSBCAM_WRITE_PROC_DATA_SIZE);
    EXPECT_EQ(object->ioctl(0x20100, nullptr, 0, nullptr, nullptr), E_UUSBCAM_IOCTL_NO_SCANNER);
    EXPECT_EQ(object->ioctl(0x4711, nullptr, 0, nullptr, nullptr), E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED);
    EXPECT_EQ(object->setPersistentValue(std::string(32, 'T').c_str(), "v", 2), E_UUSBCAM_SET_PERSISTENT_TAG_TOO_LONG);
}

TEST_F(CameraClassUUsbTest, ReplacementImageReplacesThePixelsOfEveryFrame)
{
    sim->sensorModes = {{0, 0, 2, 2, 0, 12, 16, {0, 0}, 0}};
    ASSERT_EQ(create(), 0);
    // 32 bytes of header, with width and height in the first four, then 2 x 2 pixels of two bytes
    // each: 40 in all. One byte less is refused, and the image set before stays in force.
    std::vector<uint8_t> in(40, 0);
    const uint16_t header[2] = {2, 2};
    std::memcpy(in.data(), header, 4);
    const uint16_t pixels[4] = {0x1000, 0x2000, 0x3000, 0xFFF0};
    std::memcpy(in.data() + 32, pixels, 8);
    ASSERT_EQ(object->ioctl(0x20006, in.data(), 40, nullptr, nullptr), 0);
    EXPECT_EQ(object->ioctl(0x20006, in.data(), 39, nullptr, nullptr), E_GENERAL_INVALID_PARAMETER);
    ASSERT_EQ(object->startAcquisition(), 0);
    InternImage* image = nullptr;
    ASSERT_EQ(object->getImage(&image, 5000), 0);
    const auto* out = static_cast<const uint16_t*>(image->getPixelData());
    // The mode has 12 significant bits, so the 16-bit input is shifted down by four: 0x1000
    // arrives as 0x100 and 0xFFF0 as 0xFFF.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(out[i], pixels[i] >> 4) << i;
    EXPECT_EQ(object->releaseImage(image), 0);
}

// Collects events by value, so they can be read after the callback has returned. The static
// callback finds its sink through the user pointer, so the sink must live as long as events can
// arrive.
struct EventSink
{
    static void callback(const CameraEvent* event, void* user)
    {
        auto* sink = static_cast<EventSink*>(user);
        sink->events.push_back(*event);
    }
    std::vector<CameraEvent> events;
};

TEST_F(CameraClassUUsbTest, TranslatesCameraEvents)
{
    ASSERT_EQ(create(), 0);
    EventSink sink;
    ASSERT_EQ(object->setEventCallback(&EventSink::callback, &sink), 0);
    // An unknown event type is refused and must not reach the callback.
    EXPECT_EQ(object->cameraEventCallback(3, 0, 202, 98304), E_UUSBCAM_UNKNOWN_CAMERA_EVENT_ID);
    EXPECT_TRUE(sink.events.empty());
    // The gain comes in units of 1/65536: 98304 / 65536 = 1.5. It goes to the callback and also
    // into the object's record of the written frame.
    ASSERT_EQ(object->cameraEventCallback(1, 0, 202, 98304), 0);
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].eventId, 1);
    EXPECT_EQ(uint32_t(sink.events[0].data1), uint32_t(ParameterIdImageCaptureGain));
    EXPECT_DOUBLE_EQ(sink.events[0].doubleValue, 1.5);
    EXPECT_DOUBLE_EQ(object->writtenFrame().gain, 1.5);
    EXPECT_EQ(object->cameraEventCallback(1, 0, 210, 55), E_UUSBCAM_UNKNOWN_TEST_PATTERN_EVENT);
    EXPECT_EQ(object->cameraEventCallback(2, 0, 4711, 0), E_UUSBCAM_UNKNOWN_PROCESSING_DATA_TYPE);
    ASSERT_EQ(object->cameraEventCallback(2, 0, 513, 0), 0);
    EXPECT_EQ(sink.events.back().eventId, 2);
    EXPECT_EQ(sink.events.back().data1, 3);
}

TEST_F(CameraClassUUsbTest, CancelEndsOneWaitOnly)
{
    ASSERT_EQ(create(), 0);
    InternImage* image = nullptr;
    int32_t waited = 0;
    // A time-out of 0 waits until an image or a cancel comes, so without the cancel below the join
    // would hang.
    std::thread waiter([&] { waited = object->getImage(&image, 0); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(object->cancelGetImage(), 0);
    waiter.join();
    EXPECT_EQ(waited, E_UUSBCAM_GET_IMAGE_CANCELED);
    // The cancel was used up by the first wait; a later one runs to its own time-out.
    EXPECT_EQ(object->getImage(&image, 50), E_UUSBCAM_GET_IMAGE_TIMEOUT);
}

TEST(CameraClassUUsbRoi, ScalesToAModeOfOtherSize)
{
    // Both axes halve. 100 becomes 50, while 25.5, 100.5 and 49.5 become 26, 102 and 50: the
    // expected values are even and never below the exact half.
    int32_t roi[4] = {100, 51, 201, 99};
    CameraClassUUsb::scaleRoi(roi, 1000, 800, 500, 400);
    EXPECT_EQ(roi[0], 50);
    EXPECT_EQ(roi[1], 26);
    EXPECT_EQ(roi[2], 102);
    EXPECT_EQ(roi[3], 50);
}

} // namespace

namespace {

std::size_t count(const std::vector<uint32_t>& words, uint32_t value)
{
    return std::size_t(std::count(words.begin(), words.end(), value));
}

TEST_F(CameraClassUUsbTest, EndlessFrameStartsLiveOnceAndWritesOnlyChanges)
{
    ASSERT_EQ(create(), 0);
    ASSERT_EQ(setInt(ParameterIdFrameFeaturesListRepetitions, 0), 0);
    ASSERT_EQ(object->startAcquisition(), 0);
    InternImage* image = nullptr;
    ASSERT_EQ(object->getImage(&image, 5000), 0);
    object->releaseImage(image);
    // Counted after the first image, so the settings written for the start are included; four more
    // images with unchanged settings must add none.
    const std::size_t writes = commands(257).size();
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(object->getImage(&image, 5000), 0);
        object->releaseImage(image);
    }
    EXPECT_EQ(count(acquisitions(), 2), 1u);
    EXPECT_EQ(commands(257).size(), writes);
    object->abortAcquisition(0);
}

TEST_F(CameraClassUUsbTest, CountedFrameShootsOnePerImage)
{
    ASSERT_EQ(create(), 0);
    ASSERT_EQ(setInt(ParameterIdFrameFeaturesRepetitions, 3), 0);
    ASSERT_EQ(object->startAcquisition(), 0);
    for (int i = 0; i < 3; ++i) {
        InternImage* image = nullptr;
        ASSERT_EQ(object->getImage(&image, 5000), 0) << i;
        object->releaseImage(image);
    }
    // A counted frame is taken as single shots, one command for each image, and never switches the
    // camera to live.
    EXPECT_EQ(count(acquisitions(), 1), 3u);
    EXPECT_EQ(count(acquisitions(), 2), 0u);
    InternImage* image = nullptr;
    EXPECT_EQ(object->getImage(&image, 100), E_UUSBCAM_GET_IMAGE_TIMEOUT); // the list has ended
}

TEST_F(CameraClassUUsbTest, RecordWiderThanTheModeGivesNoImage)
{
    ASSERT_EQ(create(), 0);
    // The status says 128 x 16 for the 64 x 32 mode: as many bytes, twice the readout width.
    sim->editStatus = [](std::vector<uint8_t>& status) {
        status[8] = 128;
        status[10] = 16;
    };
    ASSERT_EQ(object->startAcquisition(), 0);
    InternImage* image = nullptr;
    // Both shapes hold 2048 pixels, so comparing byte counts would not tell them apart. The error
    // comes from getImage, not from the start, and leaves the pointer null, so there is nothing to
    // release.
    EXPECT_EQ(object->getImage(&image, 5000), E_UUSBCAM_INVALID_IMAGE_SIZE);
    EXPECT_EQ(image, nullptr);
}

} // namespace
