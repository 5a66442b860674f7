#pragma once

#include "cameras/common/cameracontrolif.h"
#include "common/base/errorcodes.h"

#include <cstdint>
#include <vector>

class UUsbCameraIf;

// The multi-channel illumination of a USB camera: its properties are read once, intensities are
// camera registers 0x1200 + channel. Every call first answers the stored initialisation error.
class CimIllumination : public IlluminationIf
{
public:
    explicit CimIllumination(UUsbCameraIf& camera) : m_camera(camera) {}

    int32_t init();
    int32_t getChannelCount() override;
    int32_t getWavelengths(std::vector<int32_t>& wavelengths);
    int32_t getIntensityRange(std::vector<int32_t>& minimum, std::vector<int32_t>& maximum) override;
    // Answered from the cache once it holds every channel.
    int32_t readIntensities(std::vector<int32_t>& intensities) override;
    int32_t writeIntensities(const std::vector<int32_t>& intensities) override;

private:
    int32_t checkInit();

    UUsbCameraIf& m_camera;
    int32_t m_initResult = E_CIM_ILLUMINATION_NOT_INITIALIZED;
    uint32_t m_channels = 0;
    int32_t m_minimum = 0;
    int32_t m_maximum = 0;
    std::vector<int32_t> m_wavelengths;
    std::vector<uint32_t> m_registers;
    std::vector<int32_t> m_cache;
};

// The motorised focus drive of a USB camera: its range is read once, the position is register
// 0x1300.
class CimZControl : public ZControlIf
{
public:
    explicit CimZControl(UUsbCameraIf& camera) : m_camera(camera) {}

    int32_t init();
    int32_t getRange(int32_t* minimum, int32_t* maximum) override;
    // Always asks the device.
    int32_t readPosition(int32_t* position) override;
    // The position last set (0 before any).
    int32_t getSetPosition(int32_t* position);
    int32_t moveTo(int32_t position) override;

private:
    int32_t checkInit();

    UUsbCameraIf& m_camera;
    int32_t m_initResult = E_CIM_ZCONTROL_NOT_INITIALIZED;
    int32_t m_minimum = 0;
    int32_t m_maximum = 0;
    int32_t m_setPosition = 0;
};
