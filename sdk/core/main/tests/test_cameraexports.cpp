/*
 * Drives the exported C calls end to end against a fake camera module and checks the codes,
 * handles, pixels and events that come back. The base fixture opens the module file itself before
 * initialising the SDK, so both share one loaded instance and its control functions steer what the
 * SDK sees. Cameras are therefore set first, then the SDK is initialised, then a camera is opened.
 * One derived fixture adds an opened camera and a pixel check; the other leaves initialisation to
 * the one-camera calls. Teardown shuts the SDK down before giving up the module reference.
 */
#include "Vexcam.h"

#include "common/base/errorcodes.h"
#include "common/parameterif/parameterid.h"
#include "core/main/tests/modulefolder.h"
#include "core/main/tests/modules/fakecam.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>

#include <cstdio>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// VmSize of this process in bytes.
uint64_t readVirtualSize()
{
    // The kernel writes a line such as "VmSize:    2048 kB". Dropping the 7 characters of the
    // label leaves a number that stoull reads past the blanks and up to the unit, here 2048 * 1024
    // = 2097152 bytes.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // With position 0, rfind can match at the start of the line and nowhere else, which makes
        // it a prefix test.
        if (line.rfind("VmSize:", 0) == 0)
            return std::stoull(line.substr(7)) * 1024;
    }
    // Reached when the file cannot be read or has no such line.
    return 0;
}

// The fake module as the SDK loaded it, and the device events the application received.
class CameraExports : public testing::Test
{
protected:
    // One callback as it arrived. The identifier is held as a string of its own, so it does not
    // depend on the callback's buffer, and the calling thread is noted so a test can tell it from
    // its own.
    struct DeviceEvent
    {
        std::string guid;
        int32_t event;
        void* userData;
        std::thread::id thread;
    };

    // Puts the module in place without initialising the SDK, so a test can still set cameras, a
    // log file or its own way of initialising first.
    void SetUp() override { m_fakecamPath = m_folder.add(FAKECAM_MODULE_PATH, "fakecam.so"); }
    void TearDown() override
    {
        // The result is ignored because several tests have already shut the SDK down. It runs
        // while the fixture still exists, since the fixture is the userData of the device
        // callback.
        Vexcam_Exit();
        if (m_fakecam)
            dlclose(m_fakecam);
    }

    // Init with the fake's cameras of class 0 set before the first scan.
    int32_t init(const std::vector<const char*>& cameras)
    {
        // The module is loaded by the SDK; keep it loaded here to set its cameras first.
        m_fakecam = dlopen(m_fakecamPath.c_str(), RTLD_NOW | RTLD_LOCAL);
        // ASSERT_NE returns without a value and so cannot be used in a function that returns a
        // code.
        EXPECT_NE(m_fakecam, nullptr) << dlerror();
        setCameras(0, cameras);
        return Vexcam_Init(&CameraExports::onDeviceEvent, this);
    }

    // Looks the function up through the test's own module handle, which must be open. Function has
    // to match the signature of the exported name, as the cast checks nothing.
    template <typename Function>
    Function control(const char* name)
    {
        return reinterpret_cast<Function>(dlsym(m_fakecam, name));
    }
    // Replaces the list of one class inside the fake. After the first scan the SDK learns of the
    // change through sendEvent, so tests that simulate plugging call this first and send the event
    // second.
    void setCameras(int32_t classIndex, const std::vector<const char*>& cameras)
    {
        control<FakecamSetCameras>("fakecamSetCameras")(classIndex, cameras.data(),
                                                         static_cast<int32_t>(cameras.size()));
    }
    void sendEvent(int32_t classIndex, const char* guid, int32_t event)
    {
        control<FakecamSendEvent>("fakecamSendEvent")(classIndex, guid, event);
    }

    // Lists the cameras that fit the mask, with room for the given number of identifiers. The code
    // is handed out through result, because the returned list alone cannot tell a refusal from an
    // empty answer.
    std::vector<std::string> find(const char* mask, int32_t room = 8, int32_t* result = nullptr)
    {
        // A slot is 128 bytes wide. The extra byte keeps the buffer from being empty when room is
        // 0, and the zero fill makes a slot that was not written read as an empty string.
        std::vector<char> buffer(static_cast<std::size_t>(room) * 128 + 1, 0);
        // Goes in as the number of slots and comes back as the number of identifiers written.
        int32_t count = room;
        const int32_t code = Vexcam_FindCameras(reinterpret_cast<char(*)[128]>(buffer.data()), &count, mask);
        if (result)
            *result = code;
        std::vector<std::string> guids;
        // Identifiers sit at fixed steps, not packed: the third starts at byte 2 * 128 = 256.
        for (int32_t i = 0; i < count; ++i)
            guids.emplace_back(buffer.data() + i * 128);
        return guids;
    }

    // A plain C callback has no object, so it is static and finds the fixture through userData.
    static void onDeviceEvent(const char guid[128], int32_t event, void* userData)
    {
        auto* self = static_cast<CameraExports*>(userData);
        // The callback runs on a thread of the SDK while the test may be reading the list.
        std::lock_guard<std::mutex> lock(self->m_eventMutex);
        self->m_events.push_back({guid, event, userData, std::this_thread::get_id()});
    }

    // Returns a copy taken under the lock, so the caller can index it while further events are
    // being added.
    std::vector<DeviceEvent> events()
    {
        std::lock_guard<std::mutex> lock(m_eventMutex);
        return m_events;
    }

    ModuleFolder m_folder;
    std::string m_fakecamPath;
    // The test's own reference to the module. It keeps the control functions callable after
    // Vexcam_Exit. A test that closes it must set it back to null, or TearDown would close it a
    // second time.
    void* m_fakecam = nullptr;
    std::mutex m_eventMutex;
    std::vector<DeviceEvent> m_events;
};

using Guids = std::vector<std::string>;

// The built-in synthetic camera, listed ahead of every module camera.
const char* const kSynth = "SynthCam::SynthCam::00000000";

TEST_F(CameraExports, FindListsThroughMasksAndRoom)
{
    ASSERT_EQ(init({"FakeCam::M1::1", "FakeCam::M2::2", "FakeCam::M2::3"}), E_OK);
    EXPECT_EQ(find(nullptr), (Guids{kSynth, "FakeCam::M1::1", "FakeCam::M2::2", "FakeCam::M2::3"}));
    // A mask need not begin with the class: this one picks by model and leaves out both M1 and the
    // synthetic camera.
    EXPECT_EQ(find("::M2"), (Guids{"FakeCam::M2::2", "FakeCam::M2::3"}));
    EXPECT_EQ(find("FakeCam"), (Guids{"FakeCam::M1::1", "FakeCam::M2::2", "FakeCam::M2::3"}));
    EXPECT_EQ(find(nullptr), find(""));
    EXPECT_TRUE(find("FakeCamB").empty());
    // Four cameras are known but there are two slots, so the list is cut to 2 and the buffer is
    // not overrun.
    EXPECT_EQ(find(nullptr, 2).size(), 2u);

    int32_t result = -1;
    EXPECT_TRUE(find(nullptr, 0, &result).empty());
    // No room is a valid request: success with nothing written.
    EXPECT_EQ(result, E_OK);

    // A long mask is cut to 127 characters: its class part no longer names a class.
    const std::string longMask = "FakeCam::M1::" + std::string(187, '1');
    // The mask has 13 + 187 = 200 characters, so 73 are dropped. What is left must select nothing.
    EXPECT_TRUE(find(longMask.c_str()).empty());
}

TEST_F(CameraExports, FindWritesOneLeaveLinePerIdentifier)
{
    TempDir logs;
    const std::string log = logs.file("api.log");
    // The log file is set without a handle and before Vexcam_Init, so this setting does not need
    // an initialised SDK.
    ASSERT_EQ(Vexcam_SetStringParameter(nullptr, ParameterIdGlobalSettingsApiLoggerFileName, log.c_str()), E_OK);
    ASSERT_EQ(init({"FakeCam::M1::1", "FakeCam::M2::2"}), E_OK);
    find(nullptr);
    // The setting is global and was made outside Init, so the test takes it back itself, before it
    // reads the file.
    Vexcam_SetStringParameter(nullptr, ParameterIdGlobalSettingsApiLoggerFileName, nullptr);
    const std::string text = readFile(log);
    // Three identifiers are the synthetic camera and the two fakes. The lines per identifier count
    // from 0 and the synthetic camera holds 0, which is why the fakes appear as 1 and 2.
    EXPECT_NE(text.find("Leave Vexcam_FindCameras(numGuids: 3), result = 0"), std::string::npos) << text;
    EXPECT_NE(text.find("Leave Vexcam_FindCameras(1: FakeCam::M1::1), result = 0"), std::string::npos);
    EXPECT_NE(text.find("Leave Vexcam_FindCameras(2: FakeCam::M2::2), result = 0"), std::string::npos);
}

TEST_F(CameraExports, ArrivalAndRemovalReachTheApplicationOnTheClassThread)
{
    ASSERT_EQ(init({"FakeCam::M1::1"}), E_OK);
    EXPECT_TRUE(events().empty()); // the first scan reports nothing

    setCameras(1, {"FakeCamB::M9::9"});
    // The last argument is the kind of event: 1 for an arrival, 0 for a removal.
    sendEvent(1, "FakeCamB::M9::9", 1);
    // Read without waiting, so this relies on the callback having finished by the time sendEvent
    // returns.
    auto seen = events();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].guid, "FakeCamB::M9::9");
    EXPECT_EQ(seen[0].event, 1);
    EXPECT_EQ(seen[0].userData, this);
    EXPECT_NE(seen[0].thread, std::this_thread::get_id());
    EXPECT_EQ(find(nullptr), (Guids{kSynth, "FakeCam::M1::1", "FakeCamB::M9::9"}));

    // An arrival the rescan does not confirm is not passed on.
    sendEvent(1, "FakeCamB::M9::10", 1);
    // The identifier ends in 10, which is not on the list of class 1, so the count stays at 1.
    EXPECT_EQ(events().size(), 1u);

    setCameras(0, {});
    sendEvent(0, "FakeCam::M1::1", 0);
    seen = events();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].guid, "FakeCam::M1::1");
    EXPECT_EQ(seen[1].event, 0);
    // The removal takes away the one camera of class 0 and leaves class 1 as it was.
    EXPECT_EQ(find(nullptr), (Guids{kSynth, "FakeCamB::M9::9"}));
}

TEST_F(CameraExports, ExitShutsTheModuleDownAndInitLoadsAnew)
{
    ASSERT_EQ(init({"FakeCam::M1::1"}), E_OK);
    // The pointer stays valid across Vexcam_Exit because the test's own reference keeps the module
    // loaded. Without that, the count could not be read afterwards.
    const auto exits = control<FakecamCount>("fakecamExits");
    EXPECT_EQ(exits(), 0);
    EXPECT_EQ(Vexcam_Exit(), E_OK);
    EXPECT_EQ(exits(), 1);
    int32_t result = 0;
    find(nullptr, 8, &result);
    EXPECT_EQ(result, E_VEXCAM_INIT_NOT_CALLED);

    // Only this test keeps the module loaded; the SDK's own reference is gone.
    dlclose(m_fakecam);
    m_fakecam = nullptr;
    // RTLD_NOLOAD gives a handle if the module is still in the process and does not load it. Null
    // therefore shows that no reference is left. A handle would count as a new reference, so it is
    // closed again.
    void* still = dlopen(m_fakecamPath.c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(still, nullptr);
    if (still)
        dlclose(still);

    // A different camera from before, so that a list left over from the first run would be
    // noticed.
    ASSERT_EQ(init({"FakeCam::M5::5"}), E_OK);
    EXPECT_EQ(find(nullptr), (Guids{kSynth, "FakeCam::M5::5"}));
}

TEST(CameraExportsWithoutFolder, BuiltInClassesOnly)
{
    // The temporary folder exists but its child "missing" does not: initialising has to succeed
    // with no module folder at all.
    TempDir empty;
    ::setenv("VEXCAM_CAMERAS_DIR", (empty.path() / "missing").c_str(), 1);
    EXPECT_EQ(Vexcam_Init(nullptr, nullptr), E_OK);
    // More room than there are cameras, so the call must lower the count from 4 to 1.
    int32_t count = 4;
    char guids[4][128];
    EXPECT_EQ(Vexcam_FindCameras(guids, &count, nullptr), E_OK);
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(guids[0], kSynth);
    Vexcam_Exit();
    ::unsetenv("VEXCAM_CAMERAS_DIR");
}

} // namespace

namespace {

TEST(CameraExportsIoctl, ServiceModeCodeWithoutHandle)
{
    // The call needs an initialised SDK even when no camera is named.
    EXPECT_EQ(Vexcam_Ioctl(nullptr, 0x3C91D0E6, nullptr, 0, nullptr, nullptr), E_VEXCAM_INIT_NOT_CALLED);
    TempDir empty;
    ::setenv("VEXCAM_CAMERAS_DIR", empty.path().c_str(), 1);
    ASSERT_EQ(Vexcam_Init(nullptr, nullptr), E_OK);
    EXPECT_EQ(Vexcam_Ioctl(nullptr, 0x3C91D0E6, nullptr, 0, nullptr, nullptr), E_OK);
    EXPECT_EQ(Vexcam_Ioctl(nullptr, 0x100, nullptr, 0, nullptr, nullptr), E_CAM_NANAGER_INVALID_IOCTL);
    // The value was not handed out by an open. With the same code, a null handle gives the invalid
    // Ioctl error while an unknown handle gives camera not found.
    EXPECT_EQ(Vexcam_Ioctl(reinterpret_cast<void*>(0x1000), 0x100, nullptr, 0, nullptr, nullptr),
              E_VEXCAM_CAMERA_NOT_FOUND);
    Vexcam_Exit();
    ::unsetenv("VEXCAM_CAMERAS_DIR");
}

} // namespace

namespace {

// One fake camera of the given sensor, opened through the exports.
class OpenCamera : public CameraExports
{
protected:
    // Initialises the SDK and opens the first fake camera. The sensor and pace are set before the
    // opening. An ASSERT in here ends this helper but not the calling test, so a caller that
    // depends on the camera can check m_camera.
    void open(int32_t channels, int32_t bits, int32_t width = 64, int32_t height = 48)
    {
        ASSERT_EQ(init({"FakeCam::M1::1", "FakeCam::M2::2"}), E_OK);
        control<FakecamSetSensor>("fakecamSetSensor")(channels, bits, width, height);
        // With 1 as the second argument no frame arrives and waits run out; 0 lets frames flow.
        control<FakecamSetPace>("fakecamSetPace")(5, 0);
        ASSERT_EQ(Vexcam_OpenCamera("FakeCam::M1::1", &m_camera), E_OK);
        m_bits = bits;
        m_width = width;
        m_height = height;
    }
    void TearDown() override
    {
        // Tests may leave frames held back, so they flow again before the base class shuts the SDK
        // down. The module handle is null when a test has closed it itself.
        if (m_fakecam)
            control<FakecamSetPace>("fakecamSetPace")(5, 0);
        CameraExports::TearDown();
    }
    // Checks the pixels of a delivered image against the fake's frame of its counter: 8-bit
    // frames develop in place into grey 8, deeper ones are asked raw (format 6) and widened to
    // 16 bits by bit replication.
    void expectFramePixels(Vexcam_ImageHandle image, const void* pixels)
    {
        // The expected pixels depend on the frame number, so it is read from the image. The
        // delivered frame need not be the first one.
        int32_t counter = 0;
        ASSERT_EQ(Vexcam_GetIntParameter(image, ParameterIdSensorImageCounter, &counter, 1, 0), E_OK);
        const int64_t samples = static_cast<int64_t>(m_width) * m_height;
        // Checks a sample of the pixels: 64 * 48 = 3072 gives 32 checks. A step of 97 is no
        // multiple of the widths used, so the checks move across the columns.
        for (int64_t i = 0; i < samples; i += 97) {
            const uint16_t v = fakecamSample(i, counter, m_bits);
            // The value moves to the top of the 16 bits and its own high bits fill the gap below.
            // With 12 bits, 0xABC becomes 0xABC0 | 0xA = 0xABCA. 8-bit values are compared as they
            // are.
            const uint16_t expected =
                m_bits > 8 ? static_cast<uint16_t>((v << (16 - m_bits)) | (2 * m_bits >= 16 ? v >> (2 * m_bits - 16) : 0)) : v;
            const uint16_t actual = m_bits > 8 ? static_cast<const uint16_t*>(pixels)[i]
                                               : static_cast<const uint8_t*>(pixels)[i];
            ASSERT_EQ(actual, expected) << "sample " << i;
        }
    }

    // Keeps its value after the camera is closed; several tests use that stale handle on purpose.
    Vexcam_CameraHandle m_camera = nullptr;
    int32_t m_bits = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
};

TEST_F(OpenCamera, HandleRules)
{
    open(1, 12);
    Vexcam_CameraHandle other = nullptr;
    EXPECT_EQ(Vexcam_OpenCamera("FakeCam::M9::9", &other), E_CAM_MANAGER_CAMERA_NOT_FOUND);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(Vexcam_OpenCamera("FakeCam::M1::1", &other), E_CAM_MANAGER_CAMERA_ALREADY_OPEN);
    int32_t exposure = 0;
    EXPECT_EQ(Vexcam_GetIntParameter(m_camera, ParameterIdImageCaptureExposureTimeUsec, &exposure, 1, 0), E_OK);
    EXPECT_EQ(Vexcam_SetIntParameter(m_camera, ParameterIdImageCaptureExposureTimeUsec, 1000), E_OK);

    ASSERT_EQ(Vexcam_StartAcquisition(m_camera, 0), E_OK);
    Vexcam_ImageHandle image = nullptr;
    void* pixels = nullptr;
    // The 30 seconds are an upper bound, since the call returns as soon as an image is ready.
    ASSERT_EQ(Vexcam_GetImage(m_camera, &image, &pixels, 30000), E_OK);
    // An image handle goes to the image for reads and array writes, never to camera-only calls.
    EXPECT_EQ(Vexcam_SetIntParameter(image, ParameterIdImageCaptureExposureTimeUsec, 1000), E_VEXCAM_CAMERA_NOT_FOUND);
    Vexcam_ImageHandle nested = nullptr;
    EXPECT_EQ(Vexcam_GetImage(image, &nested, &pixels, 10), E_CAM_MANAGER_CAMERA_NOT_FOUND_IMAGE);
    const int32_t one = 1;
    EXPECT_EQ(Vexcam_SetIntParameterArray(image, ParameterIdImageCaptureExposureTimeUsec, &one, 1), E_OK);

    // Closes the camera while an image of it is still held. That image goes with the camera, which
    // is why releasing it below fails.
    EXPECT_EQ(Vexcam_CloseCamera(m_camera), E_OK);
    int32_t event = 0;
    // One stale camera handle is refused with a different code by parameter, image, event and
    // close calls. The checks below pin down which.
    EXPECT_EQ(Vexcam_SetIntParameter(m_camera, 0x20000000, 1000), E_VEXCAM_CAMERA_NOT_FOUND);
    EXPECT_EQ(Vexcam_GetImage(m_camera, &nested, &pixels, 10), E_CAM_MANAGER_CAMERA_NOT_FOUND_IMAGE);
    EXPECT_EQ(Vexcam_WaitForCameraEvent(m_camera, &event, 10, nullptr, nullptr), E_CAM_MANAGER_CAMERA_NOT_FOUND_EVENT);
    EXPECT_EQ(Vexcam_CloseCamera(m_camera), E_CAM_MANAGER_CLOSE_CAMERA_HANDLE_NOT_FOUND);
    EXPECT_EQ(Vexcam_ReleaseImage(image), E_USER_IMAGE_MANAGER_INVALID_IMAGE);
    // Null is told apart from a handle that is no longer valid.
    EXPECT_EQ(Vexcam_ReleaseImage(nullptr), E_USER_IMAGE_MANAGER_INVALID_HANDLE);
}

TEST_F(OpenCamera, LiveAcquisitionDeliversTheRawFrame)
{
    open(1, 12);
    // expectFramePixels compares raw values for frames deeper than 8 bits, so the raw format has
    // to be chosen before the start.
    ASSERT_EQ(Vexcam_SetIntParameter(m_camera, ParameterIdImageProcessingOutputFormat, 6), E_OK);
    ASSERT_EQ(Vexcam_StartAcquisition(m_camera, 0), E_OK);
    EXPECT_EQ(Vexcam_StartAcquisition(m_camera, 0), E_CAMERA_ACQ_ALREADY_RUNNING);
    // The acquisition is already running, yet the answer is about the mode: the mode is checked
    // before the running state.
    EXPECT_EQ(Vexcam_StartAcquisition(m_camera, 2), E_VEXCAM_INVALID_ACQ_MODE);
    Vexcam_ImageHandle image = nullptr;
    void* pixels = nullptr;
    ASSERT_EQ(Vexcam_GetImage(m_camera, &image, &pixels, 30000), E_OK);
    ASSERT_NE(image, nullptr);
    expectFramePixels(image, pixels);
    int32_t format = 0;
    int32_t size[2] = {};
    EXPECT_EQ(Vexcam_GetIntParameter(image, ParameterIdImageProcessingOutputFormat, &format, 1, 0), E_OK);
    EXPECT_EQ(format, 6);
    EXPECT_EQ(Vexcam_GetIntParameter(image, ParameterIdImageModeSize, size, 2, 0), E_OK);
    EXPECT_EQ(size[0], m_width);
    EXPECT_EQ(size[1], m_height);
    EXPECT_EQ(Vexcam_ReleaseImage(image), E_OK);
    // The first release ended the handle, so a second one is refused.
    EXPECT_EQ(Vexcam_ReleaseImage(image), E_USER_IMAGE_MANAGER_INVALID_IMAGE);

    EXPECT_EQ(Vexcam_AbortAcquisition(m_camera), E_OK);
    // After an abort the call is refused at once with its own code and does not wait for its 100
    // ms to end in a timeout.
    EXPECT_EQ(Vexcam_GetImage(m_camera, &image, &pixels, 100), E_CAMERA_IMAGE_FIFO_WAIT_DISABLED);

    control<FakecamSetPace>("fakecamSetPace")(5, 1);
    ASSERT_EQ(Vexcam_StartAcquisition(m_camera, 0), E_OK);
    // A value other than null, so the check after the timeout shows that the call itself cleared
    // it.
    image = reinterpret_cast<Vexcam_ImageHandle>(1);
    EXPECT_EQ(Vexcam_GetImage(m_camera, &image, &pixels, 100), E_CAMERA_IMAGE_FIFO_GET_IMAGE_TIMEOUT);
    EXPECT_EQ(image, nullptr);
    EXPECT_EQ(Vexcam_AbortAcquisition(m_camera), E_OK);
}

TEST_F(OpenCamera, EightBitFramesAndSingleAcquisition)
{
    open(1, 8, 40, 30);
    ASSERT_EQ(Vexcam_StartAcquisition(m_camera, 1), E_OK);
    Vexcam_ImageHandle image = nullptr;
    void* pixels = nullptr;
    ASSERT_EQ(Vexcam_GetImage(m_camera, &image, &pixels, 30000), E_OK);
    expectFramePixels(image, pixels);
    int32_t format = 0;
    EXPECT_EQ(Vexcam_GetIntParameter(image, ParameterIdImageProcessingOutputFormat, &format, 1, 0), E_OK);
    // No output format was set here, so this is what an 8-bit camera delivers by default.
    EXPECT_EQ(format, 4);
    int32_t type = 0;
    EXPECT_EQ(Vexcam_GetIntParameter(image, ParameterIdImageProcessingImageType, &type, 1, 0), E_OK);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(Vexcam_ReleaseImage(image), E_OK);
    // One image (ImageModeScan 1), then the camera is idle again and a new start is accepted
    // without an abort and delivers its image.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int32_t restarted = E_CAMERA_ACQ_ALREADY_RUNNING;
    // The start itself is the probe: it is repeated every 5 ms until it is no longer refused as
    // running, and the accepted call is already the restart. If the 10 seconds pass first, the
    // refusal stays in restarted and the next check fails on it.
    while ((restarted = Vexcam_StartAcquisition(m_camera, 1)) == E_CAMERA_ACQ_ALREADY_RUNNING &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(restarted, E_OK);
    ASSERT_EQ(Vexcam_GetImage(m_camera, &image, &pixels, 30000), E_OK);
    EXPECT_EQ(Vexcam_ReleaseImage(image), E_OK);
    EXPECT_EQ(Vexcam_AbortAcquisition(m_camera), E_OK);
}

TEST_F(OpenCamera, ColourFrameDevelopedToGreyRunsWithoutSaturation)
{
    open(4, 12);
    struct Case
    {
        int32_t outputFormat;
        double saturation;
    };
    // Grey output must report a saturation of -1, while format 2 on the same colour sensor keeps
    // 0.
    for (const Case& c : {Case{4, -1.0}, Case{2, 0.0}}) {
        ASSERT_EQ(Vexcam_SetIntParameter(m_camera, ParameterIdImageProcessingOutputFormat, c.outputFormat), E_OK);
        ASSERT_EQ(Vexcam_StartAcquisition(m_camera, 1), E_OK);
        Vexcam_ImageHandle image = nullptr;
        void* pixels = nullptr;
        ASSERT_EQ(Vexcam_GetImage(m_camera, &image, &pixels, 30000), E_OK);
        // Starts at a value neither case expects, so a call that writes nothing is noticed.
        double saturation = 5;
        EXPECT_EQ(Vexcam_GetDoubleParameter(image, ParameterIdImageProcessingSaturation, &saturation, 1, 0), E_OK);
        EXPECT_DOUBLE_EQ(saturation, c.saturation) << "format " << c.outputFormat;
        EXPECT_EQ(Vexcam_ReleaseImage(image), E_OK);
        EXPECT_EQ(Vexcam_AbortAcquisition(m_camera), E_OK);
    }
}

TEST_F(OpenCamera, UnsupportedDepthDeliversNoImage)
{
    // One depth below and one above the supported range. Starting is accepted in both; the failure
    // shows as an image that does not come.
    for (int32_t bits : {0, 17}) {
        open(1, bits);
        ASSERT_EQ(Vexcam_StartAcquisition(m_camera, 0), E_OK);
        Vexcam_ImageHandle image = nullptr;
        void* pixels = nullptr;
        EXPECT_EQ(Vexcam_GetImage(m_camera, &image, &pixels, 300), E_CAMERA_IMAGE_FIFO_GET_IMAGE_TIMEOUT) << bits;
        EXPECT_EQ(image, nullptr);
        EXPECT_EQ(Vexcam_AbortAcquisition(m_camera), E_OK);
        // open() initialises the SDK and loads the module, so both are undone before the next
        // round. The null handle keeps TearDown from closing it again.
        Vexcam_Exit();
        dlclose(m_fakecam);
        m_fakecam = nullptr;
    }
}

TEST_F(OpenCamera, AttachedRawCopies)
{
    open(1, 12);
    ASSERT_EQ(Vexcam_SetIntParameter(m_camera, ParameterIdImageProcessingAttachRawImages, 1), E_OK);
    ASSERT_EQ(Vexcam_StartAcquisition(m_camera, 0), E_OK);
    Vexcam_ImageHandle image = nullptr;
    void* pixels = nullptr;
    ASSERT_EQ(Vexcam_GetImage(m_camera, &image, &pixels, 30000), E_OK);
    uint8_t record[24] = {};
    int32_t size = sizeof record;
    const uint32_t index = 0;
    // The input is the 4-byte index of the attached image; size goes in as the room in record.
    ASSERT_EQ(Vexcam_Ioctl(image, 0x490, &index, 4, record, &size), E_OK);
    uint64_t attachedHandle = 0;
    // The handle takes 8 bytes from offset 16. It is copied because a byte array need not be
    // aligned for a 64-bit read.
    std::memcpy(&attachedHandle, record + 16, 8);
    auto* raw = reinterpret_cast<Vexcam_ImageHandle>(attachedHandle);
    // The handle of attached image 0 is the value of its owner's handle plus 1.
    EXPECT_EQ(static_cast<uint8_t*>(raw) - static_cast<uint8_t*>(image), 1);
    int32_t format = 0;
    EXPECT_EQ(Vexcam_GetIntParameter(raw, ParameterIdImageProcessingOutputFormat, &format, 1, 0), E_OK);
    EXPECT_EQ(format, 6);
    // One raw image is attached, at index 0, so index 1 is the first one out of range.
    const uint32_t beyond = 1;
    EXPECT_EQ(Vexcam_Ioctl(image, 0x490, &beyond, 4, record, &size), E_RESULT_IMAGE_ATTACHED_IMAGE_INDEX);
    EXPECT_EQ(Vexcam_Ioctl(image, 0x491, nullptr, 0, record, &size), E_RESULT_IMAGE_IOCTL_CODE);
    // An attached image cannot be released by itself; it belongs to the image it came with.
    EXPECT_EQ(Vexcam_ReleaseImage(raw), E_CAM_MANAGER_ATTACHED_IMAGE);
    EXPECT_EQ(Vexcam_ReleaseImage(image), E_OK);
    EXPECT_EQ(Vexcam_AbortAcquisition(m_camera), E_OK);
}

TEST_F(OpenCamera, ReferenceDataAnswersTheEnginesRefusal)
{
    // A camera without shading holds no reference data and takes none; a refusal passes
    // through the exports unchanged (only successes become 201).
    open(1, 12);
    uint8_t buffer[64] = {};
    int32_t length = sizeof buffer;
    EXPECT_EQ(Vexcam_GetReferenceData(m_camera, 1, buffer, &length), E_SHADING_DATA_NO_DATA_AVAILABLE);
    EXPECT_EQ(Vexcam_SetReferenceData(m_camera, 1, 0, buffer, length), E_CAMERA_WHITESHADING_NOT_SUPPORTED);
    ASSERT_EQ(Vexcam_StartAcquisition(m_camera, 0), E_OK);
    Vexcam_ImageHandle image = nullptr;
    void* pixels = nullptr;
    ASSERT_EQ(Vexcam_GetImage(m_camera, &image, &pixels, 30000), E_OK);
    // It has no image mode for shading data either.
    EXPECT_EQ(Vexcam_GetReferenceDataFromImage(image, buffer, &length), E_PARAMETER_GET_NOT_FOUND);
    // The missing length is reported before the lookup that fails in the call above.
    EXPECT_EQ(Vexcam_GetReferenceDataFromImage(image, buffer, nullptr), E_VEXCAM_NULL_POINTER_PASSED);
    // Camera-only: an image handle is no camera.
    EXPECT_EQ(Vexcam_GetReferenceData(image, 1, buffer, &length), E_VEXCAM_CAMERA_NOT_FOUND);
    EXPECT_EQ(Vexcam_ReleaseImage(image), E_OK);
    EXPECT_EQ(Vexcam_AbortAcquisition(m_camera), E_OK);
    EXPECT_EQ(Vexcam_CloseCamera(m_camera), E_OK);
    EXPECT_EQ(Vexcam_GetReferenceData(m_camera, 1, buffer, &length), E_VEXCAM_CAMERA_NOT_FOUND);
}

TEST_F(OpenCamera, ServiceModeOpensTheServiceParametersAndIoctls)
{
    // Outside service mode a service Ioctl (group 2) is refused before the class, and the
    // processing engine's service parameters are absent.
    open(1, 12);
    int32_t cores = 0;
    EXPECT_EQ(Vexcam_Ioctl(m_camera, 0x180, nullptr, 0, nullptr, nullptr), E_NOT_IMPLEMENTED);
    EXPECT_LT(Vexcam_GetIntParameter(m_camera, ParameterIdImageProcessingCoresImageProcessing, &cores, 1, 0), 0);
    // Service mode affects cameras opened after it is switched on, so this one has to be closed
    // and opened again.
    ASSERT_EQ(Vexcam_CloseCamera(m_camera), E_OK);

    // Service mode, switched on without a handle, holds for every camera opened afterwards.
    ASSERT_EQ(Vexcam_Ioctl(nullptr, 0x3C91D0E6, nullptr, 0, nullptr, nullptr), E_OK);
    ASSERT_EQ(Vexcam_OpenCamera("FakeCam::M1::1", &m_camera), E_OK);
    // Still a refusal, but from a different place: the code has now passed the gate and reached
    // the camera class.
    EXPECT_EQ(Vexcam_Ioctl(m_camera, 0x180, nullptr, 0, nullptr, nullptr), E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED);
    EXPECT_EQ(Vexcam_GetIntParameter(m_camera, ParameterIdImageProcessingCoresImageProcessing, &cores, 1, 0), E_OK);
    // The two read the thread rule: every processor below 4, else three in four.
    int32_t processors = 0;
    EXPECT_EQ(Vexcam_GetIntParameter(m_camera, ParameterIdImageProcessingProcessorCores, &processors, 1, 0), E_OK);
    EXPECT_GE(processors, 1);
    // 8 processors give 8 - 2 = 6, and 6 give 6 - 1 = 5 because the division rounds down; 3 stay
    // 3.
    EXPECT_EQ(cores, processors >= 4 ? processors - processors / 4 : processors);
    // Images still flow from a camera opened in service mode.
    ASSERT_EQ(Vexcam_SetIntParameter(m_camera, ParameterIdImageProcessingOutputFormat, 6), E_OK);
    ASSERT_EQ(Vexcam_StartAcquisition(m_camera, 0), E_OK);
    Vexcam_ImageHandle image = nullptr;
    void* pixels = nullptr;
    ASSERT_EQ(Vexcam_GetImage(m_camera, &image, &pixels, 30000), E_OK);
    expectFramePixels(image, pixels);
    EXPECT_EQ(Vexcam_ReleaseImage(image), E_OK);
    EXPECT_EQ(Vexcam_AbortAcquisition(m_camera), E_OK);
}

TEST_F(OpenCamera, HandleTableFullRefusesTheNextImage)
{
    // Small frames keep the 128 images held at once cheap.
    open(1, 8, 16, 16);
    ASSERT_EQ(Vexcam_SetIntParameter(m_camera, ParameterIdImageProcessingOutputFifoSize, 50), E_OK);
    control<FakecamSetPace>("fakecamSetPace")(0, 0);
    ASSERT_EQ(Vexcam_StartAcquisition(m_camera, 0), E_OK);
    std::vector<Vexcam_ImageHandle> held;
    void* pixels = nullptr;
    // Nothing is released in this loop, so the handles fill the table exactly.
    for (int i = 0; i < 128; ++i) {
        Vexcam_ImageHandle image = nullptr;
        ASSERT_EQ(Vexcam_GetImage(m_camera, &image, &pixels, 30000), E_OK) << i;
        held.push_back(image);
    }
    Vexcam_ImageHandle image = reinterpret_cast<Vexcam_ImageHandle>(1);
    // Image 129 finds no free handle. The call fails and clears the handle.
    EXPECT_EQ(Vexcam_GetImage(m_camera, &image, &pixels, 2000), E_USER_IMAGE_MANAGER_INVALID_INDEX);
    EXPECT_EQ(image, nullptr);
    // One release frees one place, enough for the next image. The images still held at the end are
    // left to TearDown.
    EXPECT_EQ(Vexcam_ReleaseImage(held.back()), E_OK);
    held.pop_back();
    EXPECT_EQ(Vexcam_GetImage(m_camera, &image, &pixels, 30000), E_OK);
    EXPECT_EQ(Vexcam_AbortAcquisition(m_camera), E_OK);
}

TEST_F(OpenCamera, ParameterEventsReachTheWaiter)
{
    open(1, 12);
    // Reports parameter 0x20000000 as changed to 3000. The exposure time read below then gives
    // 3000, so the event updates the SDK's own value besides reaching the waiter.
    control<FakecamSendCameraEvent>("fakecamSendCameraEvent")(1, 0x20000000, 3000, 0);
    int32_t event = 0, data1 = 0, data2 = 0;
    ASSERT_EQ(Vexcam_WaitForCameraEvent(m_camera, &event, 100, &data1, &data2), E_OK);
    EXPECT_EQ(event, 1);
    EXPECT_EQ(static_cast<uint32_t>(data1), 0x20000000u);
    EXPECT_EQ(data2, 3000);
    int32_t exposure = 0;
    EXPECT_EQ(Vexcam_GetIntParameter(m_camera, ParameterIdImageCaptureExposureTimeUsec, &exposure, 1, 0), E_OK);
    EXPECT_EQ(exposure, 3000);
    control<FakecamSendCameraEvent>("fakecamSendCameraEvent")(1, 0x20000111, 1, 0);
    // The change reported for 0x20000111 is not passed on, so the wait runs out.
    EXPECT_EQ(Vexcam_WaitForCameraEvent(m_camera, &event, 100, &data1, &data2), E_CAMERA_EVENT_WAIT_TIMEOUT);
}

TEST_F(OpenCamera, ClosingReleasesWaitersAndExitInvalidatesHandles)
{
    open(1, 12);
    // Frames are held back so that the image waiter cannot finish with an image.
    control<FakecamSetPace>("fakecamSetPace")(5, 1);
    ASSERT_EQ(Vexcam_StartAcquisition(m_camera, 0), E_OK);
    // 1 stands for no answer yet.
    std::atomic<int32_t> eventResult{1};
    std::atomic<int32_t> imageResult{1};
    std::thread eventWaiter([&] {
        int32_t event = 0;
        // No timeout code is accepted below, so a wait of 0 must last until the closing ends it.
        eventResult = Vexcam_WaitForCameraEvent(m_camera, &event, 0, nullptr, nullptr);
    });
    std::thread imageWaiter([&] {
        Vexcam_ImageHandle image = nullptr;
        void* pixels = nullptr;
        imageResult = Vexcam_GetImage(m_camera, &image, &pixels, 0);
    });
    // Gives both threads time to get inside their calls but cannot guarantee it, which is why the
    // checks accept more than one code.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(Vexcam_CloseCamera(m_camera), E_OK);
    // Both threads read m_camera by reference, so they must have ended before it is overwritten
    // below.
    eventWaiter.join();
    imageWaiter.join();
    // A waiter inside is released; one that came after the closing finds no camera.
    EXPECT_TRUE(eventResult == E_CAMERA_EVENT_WAIT_ABORTED || eventResult == E_CAM_MANAGER_CAMERA_NOT_FOUND_EVENT)
        << eventResult;
    EXPECT_TRUE(imageResult == E_CAMERA_IMAGE_FIFO_GET_ABORTED || imageResult == E_CAMERA_IMAGE_FIFO_ABORTED
                || imageResult == E_CAM_MANAGER_CAMERA_NOT_FOUND_IMAGE)
        << imageResult;

    ASSERT_EQ(Vexcam_OpenCamera("FakeCam::M2::2", &m_camera), E_OK);
    ASSERT_EQ(Vexcam_Exit(), E_OK);
    EXPECT_EQ(Vexcam_SetIntParameter(m_camera, ParameterIdImageCaptureExposureTimeUsec, 1000), E_VEXCAM_INIT_NOT_CALLED);
    // Initialises directly because init() would load the module again and overwrite the handle
    // already held.
    ASSERT_EQ(Vexcam_Init(nullptr, nullptr), E_OK);
    // A new initialisation does not revive a handle from before the shutdown.
    EXPECT_EQ(Vexcam_SetIntParameter(m_camera, ParameterIdImageCaptureExposureTimeUsec, 1000), E_VEXCAM_CAMERA_NOT_FOUND);
    // The test's reference kept the module loaded across the shutdown, so the fake still has its
    // cameras.
    EXPECT_EQ(find(nullptr), (Guids{kSynth, "FakeCam::M1::1", "FakeCam::M2::2"}));
}

TEST_F(OpenCamera, ExitShutsTheLibraryDownBeforeReleasingCameras)
{
    open(1, 12);
    ASSERT_EQ(Vexcam_StartAcquisition(m_camera, 0), E_OK);
    EXPECT_EQ(Vexcam_Exit(), E_OK);
    // The fake records its calls in order. The text can still be read after the shutdown because
    // the test holds its own module reference.
    EXPECT_STREQ(control<FakecamHistory>("fakecamHistory")(), "exit release ");
}

TEST_F(OpenCamera, RemovalOfAnOpenCameraClosesItFirst)
{
    open(1, 12);
    setCameras(0, {"FakeCam::M2::2"});
    sendEvent(0, "FakeCam::M1::1", 0);
    const auto seen = events();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].event, 0);
    int32_t exposure = 0;
    // The application did not close the camera; the removal alone has ended its handle.
    EXPECT_EQ(Vexcam_GetIntParameter(m_camera, ParameterIdImageCaptureExposureTimeUsec, &exposure, 1, 0),
              E_VEXCAM_CAMERA_NOT_FOUND);
}

} // namespace

namespace {

TEST_F(OpenCamera, StartNeedsFreeAddressSpace)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "an address-space limit cannot hold under a sanitizer";
#endif
    ::fflush(nullptr);
    // The limit would stay with the whole test process, so it is set in a child. The SDK is
    // initialised there too, since a fork carries over just the calling thread and would leave the
    // SDK's own threads behind.
    const pid_t child = ::fork();
    if (child == 0) {
        open(1, 12);
        if (!m_camera)
            ::_exit(10);
        // Leave 450 MiB of address space: less than the 500 MiB a first start needs.
        rlimit limit{};
        // Measured after the camera is open, so that what the SDK and the module have mapped is
        // counted as used.
        const rlim_t used = static_cast<rlim_t>(readVirtualSize());
        // 450 << 20 is 471859200 bytes on top of the present use.
        limit.rlim_cur = limit.rlim_max = used + (rlim_t(450) << 20);
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(11);
        ::_exit(Vexcam_StartAcquisition(m_camera, 0) == E_CAMERA_START_ACQ_NOT_ENOUGH_MEMORY ? 0 : 12);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Fails if a signal ended the child. Otherwise the exit code tells the outcome: 0 for the
    // expected refusal, 10 for no camera, 11 for no limit set, 12 for another result of the start.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The one-camera set initialises the SDK itself: the fake's cameras are set before.
class EasyCamera : public CameraExports
{
protected:
    // Like init() but without initialising the SDK, because the one-camera open does that itself
    // and refuses when it has been done before.
    void prepare(const std::vector<const char*>& cameras)
    {
        m_fakecam = dlopen(m_fakecamPath.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_fakecam, nullptr) << dlerror();
        setCameras(0, cameras);
    }
    // Which of the cameras the one-camera open took: opening it again is refused.
    std::string opened(const std::vector<const char*>& cameras)
    {
        // A camera that opens normally was not the one taken, so it is closed again before the
        // next is tried. An empty result means none of them was in use.
        for (const char* guid : cameras) {
            Vexcam_CameraHandle handle = nullptr;
            if (Vexcam_OpenCamera(guid, &handle) == E_CAM_MANAGER_CAMERA_ALREADY_OPEN)
                return guid;
            if (handle)
                Vexcam_CloseCamera(handle);
        }
        return std::string();
    }
};

TEST_F(EasyCamera, PrefersARealCameraToTheSyntheticOne)
{
    // The built-in synthetic camera is listed first.
    const std::vector<std::vector<const char*>> lists = {
        {},
        {"FakeCam::M1::1"},
        {"FakeCam::M1::1", "FakeCam::M2::2"},
    };
    // Runs parallel to lists: the synthetic camera when nothing else is there, otherwise the first
    // real one.
    const char* expected[] = {kSynth, "FakeCam::M1::1", "FakeCam::M1::1"};
    for (std::size_t i = 0; i < lists.size(); ++i) {
        prepare(lists[i]);
        ASSERT_EQ(Vexcam_Easy_OpenCamera(), E_OK);
        std::vector<const char*> candidates = lists[i];
        candidates.push_back(kSynth);
        EXPECT_EQ(opened(candidates), expected[i]) << "list " << i;
        int32_t exposure = 0;
        // The one-camera calls find their camera themselves, so null is accepted as the handle.
        EXPECT_EQ(Vexcam_Easy_GetIntParameter(nullptr, ParameterIdImageCaptureExposureTimeUsec, &exposure, 1, 0), E_OK);
        EXPECT_EQ(Vexcam_Easy_CloseCamera(), E_OK);
        int32_t count = 0;
        // Closing the one camera also shuts the SDK down, which the refusal proves. The next round
        // can then initialise it again.
        EXPECT_EQ(Vexcam_FindCameras(nullptr, &count, nullptr), E_VEXCAM_INIT_NOT_CALLED);
        dlclose(m_fakecam);
        m_fakecam = nullptr;
    }
}

TEST_F(EasyCamera, CloseWithoutCameraAndOpenAfterTheApplicationsInit)
{
    EXPECT_LT(Vexcam_Easy_CloseCamera(), 0);
    prepare({"FakeCam::M1::1"});
    ASSERT_EQ(Vexcam_Init(nullptr, nullptr), E_OK);
    // The application has initialised the SDK already, so the one-camera open refuses and does not
    // share that state.
    EXPECT_EQ(Vexcam_Easy_OpenCamera(), E_VEXCAM_INIT_ALREADY_DONE);
}

} // namespace
