#include "cimfirmwareversionfromfile.h"

#include "cameras/common/cameraclasslog.h"
#include "common/base/errorcodes.h"
#include "common/utils/miscfunctions.h"

#include <cstring>

namespace {

constexpr uint32_t kVersionTextLength = 22;
constexpr uint32_t kDateTextLength = 32;

struct FixedCharacter
{
    int position;
    char character;
};
const FixedCharacter kFixed[] = {{4, ':'},  {5, ' '},  {9, ' '},  {12, ' '}, {17, ' '},
                                 {22, ':'}, {23, ' '}, {26, ':'}, {29, ':'}, {0, 0}};

bool digit(char c)
{
    return c >= '0' && c <= '9';
}

// Two digits from 0 to maximum, or -1.
int32_t twoDigits(const char* p, int32_t maximum)
{
    if (!digit(p[0]) || !digit(p[1]))
        return -1;
    const int32_t value = (p[0] - '0') * 10 + (p[1] - '0');
    return value <= maximum ? value : -1;
}

int32_t month(const char* m)
{
    switch (m[0]) {
    case 'J':
        return m[1] == 'a' ? 1 : (m[2] == 'l' ? 7 : 6);
    case 'F':
        return 2;
    case 'M':
        return m[2] == 'r' ? 3 : 5;
    case 'A':
        return m[1] == 'p' ? 4 : 8;
    case 'S':
        return 9;
    case 'O':
        return 10;
    case 'N':
        return 11;
    case 'D':
        return 12;
    default:
        return -1;
    }
}

int32_t day(const char* p)
{
    if (p[0] == ' ' && digit(p[1]))
        return p[1] - '0';
    if (p[0] >= '1' && p[0] <= '3' && digit(p[1])) {
        const int32_t value = (p[0] - '0') * 10 + (p[1] - '0');
        return value <= 31 ? value : -1;
    }
    return -1;
}

} // namespace

int32_t CimFirmwareVersionFromFile::parseDate(const char* text, uint32_t length, FirmwareFileVersion& version)
{
    if (strnlen(text, length) != kDateTextLength || length == kDateTextLength)
        return E_CIM_FW_VERS_FILE_DATETIME_INVALID_LENGTH;
    for (int i = 0; kFixed[i].position; ++i)
        if (text[kFixed[i].position] != kFixed[i].character)
            return E_CIM_FW_VERS_FILE_INVALID_FORMAT;
    FirmwareFileVersion v = version;
    if ((v.month = month(text + 6)) < 0)
        return E_CIM_FW_VERS_FILE_INVALID_MONTH;
    if ((v.day = day(text + 10)) < 0)
        return E_CIM_FW_VERS_FILE_INVALID_DAY;
    const int32_t century = twoDigits(text + 13, 99);
    const int32_t year = twoDigits(text + 15, 99);
    if (century < 20 || century > 29 || year < 0)
        return E_CIM_FW_VERS_FILE_INVALID_YEAR;
    v.year = century * 100 + year;
    if ((v.hour = twoDigits(text + 24, 23)) < 0)
        return E_CIM_FW_VERS_FILE_INVALID_HOUR;
    if ((v.minute = twoDigits(text + 27, 59)) < 0)
        return E_CIM_FW_VERS_FILE_INVALID_MINUTE;
    if ((v.second = twoDigits(text + 30, 59)) < 0)
        return E_CIM_FW_VERS_FILE_INVALID_SECOND;
    version = v;
    return E_OK;
}

int32_t CimFirmwareVersionFromFile::readVersion(const uint8_t* image, uint32_t length, FirmwareFileVersion& version)
{
    const char* text = reinterpret_cast<const char*>(image);
    int32_t offset = 0;
    int32_t result = findMarkerInBuffer(image, int32_t(length), "FIRMWARE_VERSION", &offset);
    if (result < 0) {
        result = E_CIM_FW_VERS_FILE_NO_DATE_TIME_VERSION;
    } else if (strnlen(text + offset, length - uint32_t(offset)) != kVersionTextLength
               || length - uint32_t(offset) == kVersionTextLength) {
        result = E_CIM_FW_VERS_FILE_VERSION_INVALID_LENGTH;
    } else {
        const char* v = text + offset;
        version.major = v[17] - '0';
        version.minor = (v[19] - '0') * 100 + (v[20] - '0') * 10 + (v[21] - '0');
        result = findMarkerInBuffer(image, int32_t(length), "DATE: ", &offset);
        if (result < 0)
            result = E_CIM_FW_VERS_FILE_NO_DATE_TIME_VERSION;
        else
            result = parseDate(text + offset, length - uint32_t(offset), version);
    }
    if (CLASS_CHECK(result))
        return E_OK;
    return E_CIM_FW_VERS_FILE_NO_DATE_TIME_VERSION;
}

int32_t CimFirmwareVersionFromFile::checkIdMarker(const uint8_t* image, uint32_t length, const char* id)
{
    static const char kMarker[] = "FIRMWARE_ID_MARKER:";
    const uint32_t markerLength = sizeof kMarker - 1;
    for (uint32_t i = 0; i + 32 < length; ++i) {
        if (i + markerLength > length || std::memcmp(image + i, kMarker, markerLength) != 0)
            continue;
        const char* text = reinterpret_cast<const char*>(image + i + markerLength);
        const uint32_t room = length - i - markerLength;
        const size_t textLength = strnlen(text, room);
        if (textLength < room && std::strcmp(text, id) == 0)
            return E_OK;
        return E_CIM_FW_VERS_FILE_INVALID_ID_MARKER;
    }
    return E_CIM_FW_VERS_FILE_ID_MARKER_NOT_FOUND;
}
