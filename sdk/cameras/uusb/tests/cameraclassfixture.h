#pragma once

#include "Vexcam.h"
#include "common/base/errorcodes.h"
#include "cameraclassuusb.h"
#include "common/utils/internimage.h"
#include "uusbcamerafixture.h"

// A plain USB camera object over a simulated camera on the fake bus.
class CameraClassFixture : public UUsbCameraFixture
{
protected:
    void TearDown() override
    {
        if (object)
            object->release();
        object = nullptr;
        UUsbCameraFixture::TearDown();
    }
    // Creates and initialises the camera object as the SDK does.
    int32_t create(const std::string& serial = "SIM1")
    {
        plug(serial);
        object = new CameraClassUUsb(7, ("uUSB::Sim FX3::" + serial).c_str());
        return object->init();
    }
    int32_t setInt(ParameterId id, int32_t value)
    {
        return object->parameters()->setIntParameter(id, &value, 0, 1);
    }
    CameraClassUUsb* object = nullptr;
};
