#include "cameras/common/cameraclasstable.h"
#include "common/base/errorcodes.h"
#include "core/main/tests/modules/fakecameraclass.h"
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

const FakeSensor kSensor{1, 12, 32, 24};

std::atomic<int32_t> g_developments{0};

// The first development takes a while, so that a flush meets it.
int32_t slowFirstDevelopment()
{
    if (g_developments.fetch_add(1) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return E_OK;
}

int32_t failingDevelopment()
{
    return E_PROCESSING_THREAD_NO_PIPELINE;
}

// One fake camera of the linked-in class, opened by a camera manager of its own.
class OpenFakeCamera : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_manager.loadCameras().addBuiltInLibrary(singleFakeCameraTable(kGuid, &kSensor)), E_OK);
        ASSERT_EQ(m_manager.scanCameras(nullptr), E_OK);
        ASSERT_EQ(m_manager.openCamera(CameraGuid::fromText(kGuid), &m_handle), E_OK);
        m_camera = m_manager.cameraSync().findEntry(m_handle)->camera;
        ASSERT_NE(m_camera, nullptr);
        FakeCamera::setPace(5, false);
    }
    void TearDown() override
    {
        ProcessingThread::setDevelopmentHook(nullptr);
        if (m_camera) {
            if (m_camera->acquisitionMode() != -1) {
                EXPECT_EQ(m_camera->abortAcquisition(0), E_OK);
            }
            EXPECT_EQ(m_manager.closeCamera(m_handle), E_OK);
        }
    }

    ProcessingManager m_processing;
    CameraManager m_manager{&m_processing};
    void* m_handle = nullptr;
    Camera* m_camera = nullptr;
};

TEST_F(OpenFakeCamera, FlushReturnsOnlyAfterTheImageInDevelopmentWasDelivered)
{
    g_developments = 0;
    ProcessingThread::setDevelopmentHook(slowFirstDevelopment);
    ASSERT_EQ(m_camera->startAcquisition(0), E_OK);
    while (g_developments.load() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const int32_t before = m_camera->imageFifo().received();
    EXPECT_EQ(m_processing.flushCamera(m_camera), E_OK);
    EXPECT_GT(m_camera->imageFifo().received(), before);
}

TEST_F(OpenFakeCamera, FailedDevelopmentReachesTheGetterWithoutImage)
{
    ProcessingThread::setDevelopmentHook(failingDevelopment);
    ASSERT_EQ(m_camera->startAcquisition(0), E_OK);
    ResultImage* image = reinterpret_cast<ResultImage*>(1);
    EXPECT_EQ(m_camera->imageFifo().getNextImage(&image, 2000), E_PROCESSING_THREAD_NO_PIPELINE);
    EXPECT_EQ(image, nullptr);
    // Once developments succeed again, images flow.
    ProcessingThread::setDevelopmentHook(nullptr);
    int32_t result = E_PROCESSING_THREAD_NO_PIPELINE;
    for (int i = 0; i < 20 && result == E_PROCESSING_THREAD_NO_PIPELINE; ++i)
        result = m_camera->imageFifo().getNextImage(&image, 2000);
    ASSERT_EQ(result, E_OK);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(m_camera->imageFifo().releaseUserImage(image), E_OK);
}

TEST_F(OpenFakeCamera, OneBackgroundJobAtATime)
{
    // The jobs are opaque to the camera: it only keeps and hands out their addresses.
    int first = 0, second = 0;
    auto* firstJob = reinterpret_cast<BackgroundProcess*>(&first);
    auto* secondJob = reinterpret_cast<BackgroundProcess*>(&second);
    EXPECT_EQ(m_camera->getBackgroundProcessRef().job(), nullptr);
    ASSERT_EQ(m_camera->setBackgroundProcess(firstJob), E_OK);
    EXPECT_EQ(m_camera->setBackgroundProcess(secondJob), E_CAMERA_BACKGROUND_OPERATION_ACTIVE);
    EXPECT_EQ(m_camera->getBackgroundProcessRef().job(), firstJob);
    ASSERT_EQ(m_camera->setBackgroundProcess(nullptr), E_OK);
    EXPECT_EQ(m_camera->getBackgroundProcessRef().job(), nullptr);
    EXPECT_EQ(m_camera->getLastBackgroundProcessRef().job(), firstJob);
    EXPECT_EQ(m_camera->setBackgroundProcess(secondJob), E_OK);
    EXPECT_EQ(m_camera->getLastBackgroundProcessRef().job(), secondJob);
    EXPECT_EQ(m_camera->setBackgroundProcess(nullptr), E_OK);
}

} // namespace
