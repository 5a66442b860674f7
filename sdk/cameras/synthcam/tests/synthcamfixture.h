/*
 * Gives each test its own camera from the table in slot 2: the library is initialised first, then
 * the instance is created, then init runs on it. The pointer is owned by the fixture until
 * TearDown releases it.
 */
#pragma once

#include "Vexcam.h"
#include "cameraclasssynthcam.h"
#include "common/base/errorcodes.h"
#include "common/utils/internimage.h"
#include "cameras/common/builtincameraclasses.h"

#include <gtest/gtest.h>

// A synthetic camera created through its library's table and initialised as the SDK does.
class SynthCamFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        library = builtInCameraClassTable(2);
        ASSERT_EQ(library->initCameraClassLibrary(nullptr), 0);
        camera = library->createCameraClassInstance("SynthCam::SynthCam::00000000", 9);
        ASSERT_NE(camera, nullptr);
        ASSERT_EQ(camera->init(), 0);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, when there may be no camera.
        if (camera)
            camera->release();
    }
    int32_t setInt(ParameterId id, int32_t value)
    {
        return camera->parameters()->setIntParameter(id, &value, 0, 1);
    }
    const CameraClassTable* library = nullptr;
    AbstractCamera* camera = nullptr;
};
