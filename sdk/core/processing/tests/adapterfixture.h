#pragma once

// One fake camera of a class linked into the test program, opened by a camera manager of its
// own, with the sensor and class features the test sets before opening.

#include "cameras/common/cameraclasstable.h"
#include "core/main/tests/modules/fakecamera.h"
#include "main/camera.h"
#include "main/cameramanager.h"
#include "processing/imageprocessinginterface.h"
#include "processing/processingmanager.h"

#include <gtest/gtest.h>

// The identifier of the camera the fixture opens.
inline constexpr const char* kAdapterGuid = "Adapter::M1::1";

class OpenedAdapter : public testing::Test
{
protected:
    void TearDown() override;
    // Opens the camera with the sensor: the open's result.
    int32_t open(const FakeSensor& sensor);

    ImageProcessingInterface& adapter() { return *m_camera->adapter(); }
    FakeCamera& fake() { return *static_cast<FakeCamera*>(m_camera->classObject()); }

    ProcessingManager m_processing;
    CameraManager m_manager{&m_processing};
    void* m_handle = nullptr;
    Camera* m_camera = nullptr;
};
