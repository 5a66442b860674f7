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
        return createAs<CameraClassUUsb>("uUSB::Sim FX3::" + serial, serial);
    }
    template <class Class>
    int32_t createAs(const std::string& guid, const std::string& serial)
    {
        plug(serial);
        object = new Class(7, guid.c_str());
        return object->init();
    }
    int32_t setInt(ParameterId id, int32_t value)
    {
        return object->parameters()->setIntParameter(id, &value, 0, 1);
    }
    CameraClassUUsb* object = nullptr;
};
