#include "adapterfixture.h"

#include "common/base/errorcodes.h"

#include <cstring>

namespace {

const char* const kGuid = "Adapter::M1::1";
FakeSensor g_sensor;

int32_t oneClass()
{
    return 1;
}

const char* className(int32_t)
{
    return "Adapter";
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
    return new FakeCamera(handle, g_sensor, forget);
}

int32_t noCallback(int32_t, ClassDeviceEventCallback, void*)
{
    return 0;
}

const CameraClassTable kTable = {nullptr, nullptr, nullptr, oneClass, className, listOne, create, noCallback};

} // namespace

int32_t OpenedAdapter::open(const FakeSensor& sensor)
{
    g_sensor = sensor;
    EXPECT_EQ(m_manager.loadCameras().addBuiltInLibrary(&kTable), E_OK);
    EXPECT_EQ(m_manager.scanCameras(nullptr), E_OK);
    const int32_t result = m_manager.openCamera(CameraGuid::fromText(kGuid), &m_handle);
    if (result >= 0)
        m_camera = m_manager.cameraSync().findEntry(m_handle)->camera;
    return result;
}

void OpenedAdapter::TearDown()
{
    if (m_camera) {
        EXPECT_EQ(m_manager.closeCamera(m_handle), E_OK);
    }
}
