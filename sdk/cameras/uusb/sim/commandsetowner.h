#pragma once

#include "uusbcameraioctl.h"
#include "uusbcommandset.h"
#include "uusbparameterowner.h"

#include <vector>

// Hands the parameters' requests to the real command set and ioctl, as the protocol object does,
// and keeps the image formats they report (tests and fuzz targets over the simulated camera).
class CommandSetOwner : public UUsbParameterOwner
{
public:
    CommandSetOwner(UUsbCommandSet& commands, UUsbCameraIoctl& ioctl) : m_commands(commands), m_ioctl(ioctl) {}
    int32_t readRegisters(const uint32_t* ids, uint32_t count, int32_t* values) override
    {
        return m_commands.readRegisters(ids, count, values);
    }
    int32_t writeRegisters(const uint32_t* ids, const int32_t* values, uint32_t count) override
    {
        return m_commands.writeRegisters(ids, values, count);
    }
    int32_t readCameraInfoItem(uint32_t index, uint8_t* buffer, uint32_t minimum, uint32_t* capacity) override
    {
        return m_commands.readCameraInfoItem(index, buffer, minimum, capacity);
    }
    int32_t ioctl(uint32_t code, void* b1, uint32_t* l1, void* b2, uint32_t* l2) override
    {
        return m_ioctl.ioctl(code, b1, l1, b2, l2);
    }
    int32_t readSensorModes(std::vector<UUsbSensorMode>& modes, uint32_t capacity) override
    {
        return m_commands.readSensorModes(modes, capacity);
    }
    void setImageFormat(const UUsbImageFormat& format) override { formats.push_back(format); }

    std::vector<UUsbImageFormat> formats;

private:
    UUsbCommandSet& m_commands;
    UUsbCameraIoctl& m_ioctl;
};
