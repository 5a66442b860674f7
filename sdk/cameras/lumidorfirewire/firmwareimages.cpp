#include "firmwareimages.h"

#include "cameras/common/cameraclasslog.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
constexpr int32_t kNoFirmware = -120104;
constexpr int32_t kNoFpga = -120105;
constexpr int32_t kUnknownFormat = -120106;

void putYear(uint8_t* record, int year)
{
    record[10] = static_cast<uint8_t>(year);
    record[11] = static_cast<uint8_t>(year >> 8);
}
} // namespace

FireWireImageKind classifyFireWireImage(const char* text)
{
    const bool firmware = std::strstr(text, "FIRMWARE") != nullptr;
    const bool fpga = std::strstr(text, "FPGA") != nullptr;
    if (firmware && !fpga)
        return FireWireImageKind::Firmware;
    if (fpga && !firmware)
        return FireWireImageKind::Fpga;
    return FireWireImageKind::Unknown;
}

void parseFirmwareVersion(const char* text, uint8_t* record)
{
    std::memset(record, 0, kFireWireVersionRecordSize);
    int value = 0;
    const char* high = std::strstr(text, "VERSION_HIGH ");
    if (!high)
        return;
    if (std::sscanf(high, "VERSION_HIGH %d", &value) == 1)
        record[4] = static_cast<uint8_t>(value);
    const char* low = std::strstr(high, "VERSION_LOW");
    if (low && std::sscanf(low, "VERSION_LOW %d", &value) == 1)
        record[5] = static_cast<uint8_t>(value);
    const char* date = std::strstr(text, "_ACTUAL_DATE_INCLUDED");
    if (!date)
        return;
    const struct
    {
        const char* name;
        const char* format;
        int index;
    } items[] = {{"VERSION_DAY", "VERSION_DAY \"%d\"", 8},
                 {"VERSION_MONTH", "VERSION_MONTH \"%d\"", 9},
                 {"VERSION_YEAR", "VERSION_YEAR \"%d\"", 10}};
    for (const auto& item : items) {
        const char* at = std::strstr(date, item.name);
        if (!at || std::sscanf(at, item.format, &value) != 1)
            continue;
        if (item.index == 10)
            putYear(record, value);
        else
            record[item.index] = static_cast<uint8_t>(value);
    }
}

void parseIdRomVersion(const char* text, uint8_t* record)
{
    std::memset(record, 0, kFireWireVersionRecordSize);
    const char* vector = std::strstr(text, "memory_initialization_vector");
    if (vector) {
        // Behind the vector line's end (CR LF) the first data line holds low and high.
        const char* line = vector + std::strcspn(vector, "\r\n");
        for (int ends = 0; ends < 2 && (*line == '\r' || *line == '\n'); ++ends)
            ++line;
        int low = 0;
        int high = 0;
        if (std::sscanf(line, "%d %d", &low, &high) == 2) {
            record[5] = static_cast<uint8_t>(low);
            record[4] = static_cast<uint8_t>(high);
        }
    }
    const char* version = std::strstr(text, "Version");
    const char* comment = version ? std::strchr(version, ';') : nullptr;
    int day = 0;
    int month = 0;
    int year = 0;
    if (comment && std::sscanf(comment + 1, "%d.%d.%d", &day, &month, &year) == 3) {
        record[8] = static_cast<uint8_t>(day);
        record[9] = static_cast<uint8_t>(month);
        putYear(record, year);
    }
}

int32_t versionFromImage(int32_t component, const void* buffer, size_t length, uint8_t* record)
{
    if (!buffer || length == 0)
        return CLASS_FAIL(kUnknownFormat);
    // A private terminated copy: the caller's image is never written.
    const std::string text(static_cast<const char*>(buffer), length - 1);
    switch (classifyFireWireImage(text.c_str())) {
    case FireWireImageKind::Firmware:
        if (component != 0)
            return CLASS_FAIL(kNoFirmware);
        parseFirmwareVersion(text.c_str(), record);
        return 0;
    case FireWireImageKind::Fpga:
        if (component != 1)
            return CLASS_FAIL(kNoFpga);
        parseIdRomVersion(text.c_str(), record);
        return 0;
    default:
        return CLASS_FAIL(kUnknownFormat);
    }
}

std::vector<uint8_t> fpgaTextToBitstream(const char* text, size_t length)
{
    std::vector<uint8_t> bytes((length + 7) / 8, 0);
    size_t bit = 0;
    bool inBits = true; // at the start of a line
    for (size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            inBits = true;
            continue;
        }
        if (!inBits)
            continue;
        if (c != '0' && c != '1') {
            inBits = false;
            continue;
        }
        if (c == '1')
            bytes[bit / 8] = static_cast<uint8_t>(bytes[bit / 8] | (1u << (bit % 8)));
        ++bit;
    }
    bytes.resize((bit + 7) / 8);
    return bytes;
}
