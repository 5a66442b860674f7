/*
 * Opens one fake camera through the fixture's own manager and closes it again after the test,
 * provided the open succeeded.
 */
#include "adapterfixture.h"

#include "common/base/errorcodes.h"
#include "core/main/tests/modules/fakecameraclass.h"


namespace {

const char* const kGuid = kAdapterGuid;
FakeSensor g_sensor;

} // namespace

int32_t OpenedAdapter::open(const FakeSensor& sensor)
{
    // The camera table gets a pointer, so it points at this file-level copy and not at the
    // caller's possibly temporary argument.
    g_sensor = sensor;
    EXPECT_EQ(m_manager.loadCameras().addBuiltInLibrary(singleFakeCameraTable(kGuid, &g_sensor)), E_OK);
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
