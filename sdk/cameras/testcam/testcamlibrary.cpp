// The test camera-class module: one class whose cameras the test configures through
// testcam_control.h, and the module interface the SDK's loader looks up.
#include "testcam_control.h"
#include "testcamera.h"
#include "testcammodel.h"
#include "testcamstate.h"

#include "cameras/common/cameraclasslog.h"
#include "cameras/common/cameraclassversion.h"
#include "cameras/common/connectedcamera.h"
#include "common/base/errorcodes.h"
#include "common/utils/stopwatch.h"

#include <cstring>
#include <new>
#include <set>
#include <string>
#include <vector>

// C linkage keeps the names unmangled for the lookup by name, and default visibility exports them
// even if the module is built with hidden symbols.
#define TESTCAM_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

class VexcamLogger;

namespace {

struct Listed
{
    std::string guid;
    std::string serial;
};

// Built afresh from the setup on each call, so listConnectedCameras and createCameraClassInstance
// agree as long as the setup stays the same between them.
std::vector<Listed> listing(const TestcamSetup& setup)
{
    std::vector<Listed> cameras;
    for (int32_t i = 0; i < setup.cameraCount; ++i) {
        // Without a serial in the setup the cameras get 12345, 12346 and so on. With "A7" the
        // first keeps it as it is and the next ones become A71 and A72.
        std::string serial = setup.serial[0] ? std::string(setup.serial) : std::to_string(12345 + i);
        if (setup.serial[0] && i > 0)
            serial += std::to_string(i);
        cameras.push_back({std::string(setup.className) + "::" + setup.model + "::" + serial, serial});
    }
    return cameras;
}

} // namespace

// Cameras that already exist keep their own copy of the setup, but they read the scene, the
// schedule, the period and the hold live, so a reset changes those for them too.
void TestcamState::reset()
{
    std::lock_guard<std::mutex> lock(mutex);
    setup = testcamDefaultSetup();
    scene = testcamDefaultScene();
    lastFrames.clear();
    referenceData.clear();
    scaleSchedule.clear();
    framePeriodUs.store(2000);
    holdAfter.store(-1);
}

TestcamScene TestcamState::sceneForFrame(int32_t frameCounter)
{
    std::lock_guard<std::mutex> lock(mutex);
    TestcamScene current = scene;
    // Entries are in ascending order, so the last one that matches wins. With {3, 0.5} and {10,
    // 2.0}, frame 2 keeps the scene's own scale, frames 3 to 9 use 0.5 and later ones 2.0.
    for (const auto& [first, scale] : scaleSchedule) {
        if (frameCounter >= first)
            current.scale = scale;
    }
    return current;
}

// Copies the data out under the lock, so the caller can use it while a test replaces the original;
// out is left alone when nothing is stored.
bool TestcamState::referenceFor(uint32_t code, std::vector<uint8_t>& out)
{
    std::lock_guard<std::mutex> lock(mutex);
    const auto found = referenceData.find(code);
    if (found == referenceData.end())
        return false;
    out = found->second;
    return true;
}

TestcamScene TestcamState::currentScene()
{
    std::lock_guard<std::mutex> lock(mutex);
    return scene;
}

void TestcamState::noteFrame(int32_t camera, const TestcamFrameInfo& info)
{
    std::lock_guard<std::mutex> lock(mutex);
    // Only the latest frame of each camera index is kept.
    lastFrames[camera] = info;
}

TestcamState& testcamState()
{
    // Built on first use, which the language makes safe between threads, and shared by the
    // exported functions and all cameras of the module.
    static TestcamState state;
    return state;
}

TESTCAM_MODULE_EXPORT uint32_t getCameraClassVersion()
{
    return kCameraClassInterfaceVersion;
}

TESTCAM_MODULE_EXPORT int32_t initCameraClassLibrary(VexcamLogger* logger)
{
    setCameraClassErrorLogger(logger);
    return 0;
}

TESTCAM_MODULE_EXPORT int32_t exitCameraClassLibrary()
{
    // Drops the pointer given at initialisation, so that it is not used after the module has been
    // shut down.
    setCameraClassErrorLogger(nullptr);
    return 0;
}

TESTCAM_MODULE_EXPORT int32_t getNumCameraClasses()
{
    return 1;
}

TESTCAM_MODULE_EXPORT const char* getCameraClassName(int32_t classIndex)
{
    // The SDK keeps the pointer: every name handed out lives, unchanged, as long as the module.
    static std::set<std::string> names;
    if (classIndex != 0)
        return nullptr;
    TestcamState& state = testcamState();
    // Guards the set of names as well as the setup. Inserting into a std::set does not move its
    // elements, so earlier pointers stay good, and a repeated name yields the pointer already
    // handed out.
    std::lock_guard<std::mutex> lock(state.mutex);
    return names.insert(state.setup.className).first->c_str();
}

TESTCAM_MODULE_EXPORT int32_t listConnectedCameras(int32_t classIndex, ConnectedCameraList* list)
{
    if (!list)
        return CLASS_FAIL(E_GENERAL_POINTER_ZERO);
    // Emptied before the index is checked, so a refused index also leaves an empty list.
    list->clear();
    if (classIndex != 0)
        return CLASS_FAIL(E_GENERAL_INVALID_PARAMETER);
    TestcamState& state = testcamState();
    std::lock_guard<std::mutex> lock(state.mutex);
    for (const Listed& camera : listing(state.setup)) {
        ConnectedCameraEntry entry{};
        // The entry starts zeroed and the copy stops one short of the field, so a guid that is too
        // long is cut but still terminated.
        std::strncpy(entry.guid, camera.guid.c_str(), sizeof entry.guid - 1);
        list->push_back(entry);
    }
    return 0;
}

TESTCAM_MODULE_EXPORT AbstractCamera* createCameraClassInstance(const char* guid, uint64_t handle)
{
    TestcamState& state = testcamState();
    std::lock_guard<std::mutex> lock(state.mutex);
    const std::vector<Listed> cameras = listing(state.setup);
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        // Compares no more than the characters a listed entry can hold, so a guid cut by
        // listConnectedCameras still finds its camera. A null guid matches none. The new camera
        // copies the setup, so a later testcamSetSetup affects only cameras made after it.
        if (guid && cameras[i].guid.compare(0, sizeof(ConnectedCameraEntry::guid) - 1, guid) == 0)
            return new (std::nothrow) TestCamera(handle, state.setup, static_cast<int32_t>(i), cameras[i].serial);
    }
    return nullptr;
}

TESTCAM_MODULE_EXPORT int32_t setEventCallback(int32_t classIndex, ClassDeviceEventCallback, void*)
{
    // The callback is not stored; class 0 is merely accepted and any other index refused.
    return classIndex == 0 ? 0 : -1;
}

void testcamReset(void)
{
    testcamState().reset();
}

void testcamGetSetup(TestcamSetup* setup)
{
    if (!setup)
        return;
    TestcamState& state = testcamState();
    std::lock_guard<std::mutex> lock(state.mutex);
    *setup = state.setup;
}

int32_t testcamSetSetup(const TestcamSetup* setup)
{
    // Checked before anything is stored, so a refused setup leaves the old one in force.
    if (!setup || testcamCheckSetup(*setup) < 0)
        return -1;
    TestcamState& state = testcamState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.setup = *setup;
    // Texts always end inside their fields.
    state.setup.className[sizeof state.setup.className - 1] = 0;
    state.setup.model[sizeof state.setup.model - 1] = 0;
    state.setup.serial[sizeof state.setup.serial - 1] = 0;
    return 0;
}

void testcamGetScene(TestcamScene* scene)
{
    if (!scene)
        return;
    *scene = testcamState().currentScene();
}

void testcamSetScene(const TestcamScene* scene)
{
    if (!scene)
        return;
    TestcamState& state = testcamState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.scene = *scene;
}

void testcamSetFramePeriod(int32_t microseconds)
{
    // Negative periods become 0, which makes waitForFrame skip the pacing in real time.
    testcamState().framePeriodUs.store(microseconds > 0 ? microseconds : 0);
}

void testcamHoldFramesAfter(int32_t lastFrame)
{
    // Any negative number lifts the hold; a camera being held notices within about a millisecond.
    testcamState().holdAfter.store(lastFrame < 0 ? -1 : lastFrame);
}

int32_t testcamHeldFrame(void)
{
    return testcamState().heldFrame.load();
}

int32_t testcamLastFrame(int32_t camera, TestcamFrameInfo* info)
{
    if (!info)
        return -1;
    TestcamState& state = testcamState();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Nothing is found until the camera has produced a frame, and again after a reset.
    const auto found = state.lastFrames.find(camera);
    if (found == state.lastFrames.end())
        return -1;
    *info = found->second;
    return 0;
}

int32_t testcamNoiseFreeFrame(int32_t exposureUs, double gain, uint16_t* samples, int32_t capacity)
{
    TestcamState& state = testcamState();
    TestcamSetup setup;
    TestcamScene scene;
    {
        // Copied under the lock and rendered outside it, so that running cameras are not held up
        // by the rendering.
        std::lock_guard<std::mutex> lock(state.mutex);
        setup = state.setup;
        scene = state.scene;
    }
    // Multiplied in 64 bits so that the product cannot overflow before it is compared. The
    // capacity counts samples, not bytes.
    const int64_t count = static_cast<int64_t>(setup.width) * setup.height;
    if (!samples || capacity < count)
        return -1;
    renderTestcamFrame16(setup, scene, exposureUs, gain, samples);
    return static_cast<int32_t>(count);
}

int32_t testcamSetReferenceData(uint32_t code, const void* data, int32_t length)
{
    if (code != 0x20001 && code != 0x20002 && code != 0x20004)
        return -1;
    TestcamState& state = testcamState();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Null data or a length of 0 or less removes the entry, after which ioctl passes the code to
    // the base class again.
    if (!data || length <= 0) {
        state.referenceData.erase(code);
        return 0;
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    state.referenceData[code].assign(bytes, bytes + length);
    return 0;
}

int32_t testcamNoiseFreeDarkFrame(int32_t exposureUs, double gain, uint16_t* samples, int32_t capacity)
{
    TestcamState& state = testcamState();
    TestcamSetup setup;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        setup = state.setup;
    }
    const int64_t count = static_cast<int64_t>(setup.width) * setup.height;
    if (!samples || capacity < count)
        return -1;
    TestcamScene dark = testcamDefaultScene();
    dark.scale = 0.0;
    // Seconds since the latest open, the same measure produceFrame uses, so that the drift in this
    // frame corresponds to that of a camera frame taken now.
    const double seconds = (StopwatchClock::nowNs() - state.openedAtNs.load()) * 1e-9;
    renderTestcamFrame16(setup, dark, exposureUs, gain, samples, seconds);
    return static_cast<int32_t>(count);
}

int32_t testcamSetScaleSchedule(const int32_t* firstFrames, const double* scales, int32_t count)
{
    constexpr int32_t kMaxEntries = 16;
    if (count < 0 || count > kMaxEntries || (count > 0 && (!firstFrames || !scales)))
        return -1;
    // sceneForFrame relies on strictly rising frame numbers. The whole input is checked before the
    // old schedule is cleared, so a refused call changes nothing, while a count of 0 removes the
    // schedule.
    for (int32_t i = 1; i < count; ++i) {
        if (firstFrames[i] <= firstFrames[i - 1])
            return -1;
    }
    TestcamState& state = testcamState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.scaleSchedule.clear();
    for (int32_t i = 0; i < count; ++i)
        state.scaleSchedule.emplace_back(firstFrames[i], scales[i]);
    return 0;
}
