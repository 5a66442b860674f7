#pragma once

#include "Vexcam.h"
#include "common/base/errorcodes.h"
#include "cameraclassuusb.h"
#include "common/utils/internimage.h"
#include "uusbcamerafixture.h"

#include <cstring>
#include <vector>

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
    // The commands with this code sent to the camera so far, each as its first parameter word.
    std::vector<uint32_t> commands(uint16_t code)
    {
        std::vector<uint32_t> words;
        for (const auto& r : bus.records()) {
            if (r.endpoint != 0x01 || r.bytes.size() < 12 || (r.bytes[0] | r.bytes[1] << 8) != code)
                continue;
            uint32_t word = 0;
            if (r.bytes.size() >= 16)
                std::memcpy(&word, r.bytes.data() + 12, 4);
            words.push_back(word);
        }
        return words;
    }
    // Acquisition commands: 2 live, 1 shot, 0 stop.
    std::vector<uint32_t> acquisitions() { return commands(32); }
    CameraClassUUsb* object = nullptr;
};
