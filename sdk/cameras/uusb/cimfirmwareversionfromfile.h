#pragma once

#include <cstdint>

// Version and build time a firmware image carries in its texts.
struct FirmwareFileVersion
{
    int32_t major;
    int32_t minor;
    int32_t year;
    int32_t month;
    int32_t day;
    int32_t hour;
    int32_t minute;
    int32_t second;
};

// Reads the "FIRMWARE_VERSION" and "DATE: " texts of a firmware image.
class CimFirmwareVersionFromFile
{
public:
    virtual ~CimFirmwareVersionFromFile() = default;
    // -114112 for any failure; the specific code is logged.
    virtual int32_t readVersion(const uint8_t* image, uint32_t length, FirmwareFileVersion& version);
    // 0 when the text behind "FIRMWARE_ID_MARKER:" equals id; -114111 another text, -114110 none.
    virtual int32_t checkIdMarker(const uint8_t* image, uint32_t length, const char* id);

    // "DATE: Mmm dd yyyy TIME: hh:mm:ss", NUL-terminated within length; -114102 to -114109.
    static int32_t parseDate(const char* text, uint32_t length, FirmwareFileVersion& version);
};
