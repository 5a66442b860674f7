#pragma once

#include "uusbfirmwareupdate.h"

#include <string>

// 0 when text equals a whole ';'-separated entry of the list behind marker (NUL-terminated within
// 256 bytes); -115701 no marker, -115702 not listed.
int32_t findMarkedEntry(const uint8_t* image, uint32_t length, const char* marker, const char* text);

// The FX3 camera's updater: takes only images that list the camera and carry a sound CRC-32.
class Usb30Fx3FirmwareUpdate : public UUsbFirmwareUpdate
{
public:
    // productNameId and serialTriple come from the camera's model record.
    Usb30Fx3FirmwareUpdate(AbstractCamera* camera, UUsbCameraIf& protocol, const std::string& serialNumber,
                           const std::string& productNameId, const std::string& serialTriple);

    int32_t checkImage(const uint8_t* image, uint32_t length) override;

private:
    std::string m_productNameId;
    std::string m_serialTriple;
};
