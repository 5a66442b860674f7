#include "cameraif/cameraclasstable.h"
#include "common/base/errorcodes.h"
#include "core/main/tests/modules/fakecamera.h"
#include "main/camera.h"
#include "main/cameramanager.h"
#include "processing/processingmanager.h"
#include "processing/processingthread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

// A built-in table with one class of the fake camera, linked into this program.
const char* const kGuid = "Flush::M1::1";

int32_t oneClass()
{
    return 1;
}

const char* className(int32_t)
{
    return "Flush";
}

int32_t listOne(int32_t, ConnectedCameraList* list)
{
    ConnectedCameraEntry entry{};
    std::strcpy(entry.guid, kGuid);
    list->assign(1, entry);
    return 0;
}

void forget(FakeCamera*) {}

AbstractCamera* create(const char*, uint64_t handle)
{
    return new FakeCamera(handle, FakeSensor{1, 12, 32, 24}, forget);
}

int32_t noCallback(int32_t, ClassDeviceEventCallback, void*)
{
    return 0;
}

const CameraClassTable kTable = {nullptr, nullptr, nullptr, oneClass, className, listOne, create, noCallback};

std::atomic<int32_t> g_developments{0};

// The first development takes a while, so that a flush meets it.
void slowFirstDevelopment()
{
    if (g_developments.fetch_add(1) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

TEST(ProcessingFlush, ReturnsOnlyAfterTheImageInDevelopmentWasDelivered)
{
    ProcessingManager processing;
    CameraManager manager(&processing);
    ASSERT_EQ(manager.loadCameras().addBuiltInLibrary(&kTable), E_OK);
    ASSERT_EQ(manager.scanCameras(nullptr), E_OK);
    void* handle = nullptr;
    ASSERT_EQ(manager.openCamera(CameraGuid::fromText(kGuid), &handle), E_OK);
    Camera* camera = manager.cameraSync().findEntry(handle)->camera;
    ASSERT_NE(camera, nullptr);

    FakeCamera::setPace(5, false);
    g_developments = 0;
    ProcessingThread::setDevelopmentHook(slowFirstDevelopment);
    ASSERT_EQ(camera->startAcquisition(0), E_OK);
    while (g_developments.load() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const int32_t before = camera->imageFifo().received();
    EXPECT_EQ(processing.flushCamera(camera), E_OK);
    EXPECT_GT(camera->imageFifo().received(), before);

    ProcessingThread::setDevelopmentHook(nullptr);
    EXPECT_EQ(camera->abortAcquisition(0), E_OK);
    EXPECT_EQ(manager.closeCamera(handle), E_OK);
}

} // namespace
