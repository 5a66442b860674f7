#include "fireids.h"
#include "../firewirecompanyids.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const uint64_t kVendorTable[] = {kFireWireCompanyA, 0x000DBA, 0x000F46, 0x0011D1, kFireWireCompanyB, 0xFFFFFF};

// Left-padded to eight digits, non-hex characters skipped, the last eight digits read, and the
// 32-bit value byte-reversed: the reading of paths written by older systems.
uint32_t legacyPart(const std::string& part)
{
    std::string padded = part.size() < 8 ? std::string(8 - part.size(), '0') + part : part;
    uint32_t value = 0;
    for (char c : padded) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            continue;
        value = (value << 4) | uint32_t(digit);
    }
    return __builtin_bswap32(value);
}

bool parse(const char* path, uint64_t* nodeId, const OSVERSIONINFOA* os, std::string* tokensOut)
{
    if (!path || strlen(path) > 255 || !nodeId)
        return false;
    // At most four tokens: the fourth keeps the rest of the path.
    std::string tokens[4];
    int count = 0;
    const std::string text(path);
    size_t start = 0;
    while (count < 4) {
        const size_t hash = count < 3 ? text.find('#', start) : std::string::npos;
        tokens[count++] = text.substr(start, hash == std::string::npos ? std::string::npos : hash - start);
        if (hash == std::string::npos)
            break;
        start = hash + 1;
    }
    if (tokensOut)
        *tokensOut = text;
    if (count < 3 || tokens[0] != "\\\\?\\1394")
        return false;
    const std::string& token = tokens[2];
    uint64_t value = 0;
    const bool read = sscanf(token.c_str(), "%" SCNx64, &value) == 1;
    const bool current = os && isCurrentSystem(*os);
    if (read && current && isKnownCameraVendor(value)) {
        *nodeId = value;
        return true;
    }
    if (!read && current)
        return false;
    if (token.size() <= 6 || token.size() - 6 > 15)
        return false;
    const uint32_t low = legacyPart(token.substr(0, token.size() - 6));
    const uint32_t high = legacyPart(token.substr(token.size() - 6));
    *nodeId = (uint64_t(high) << 32) | low;
    return true;
}

} // namespace

bool isKnownCameraVendor(uint64_t nodeId)
{
    const uint64_t vendor = (nodeId & 0xFFFFFF0000000000ull) >> 40;
    for (uint64_t v : kVendorTable)
        if (v == vendor)
            return true;
    return false;
}

bool isCurrentSystem(const OSVERSIONINFOA& os)
{
    return (os.dwMajorVersion == 6 && os.dwMinorVersion >= 1) || (os.dwMajorVersion >= 7 && os.dwMajorVersion <= 9);
}

bool MyGet1394GUID(const char* path, uint64_t* nodeId, const OSVERSIONINFOA* os)
{
    return parse(path, nodeId, os, nullptr);
}

bool MyGet1394GUID(const char* path, uint64_t expected, char* tokens, size_t tokenBufferSize, const OSVERSIONINFOA* os)
{
    uint64_t id = 0;
    std::string copy;
    const bool ok = parse(path, &id, os, &copy);
    if (tokens && tokenBufferSize > 0) {
        const size_t n = std::min(copy.size(), tokenBufferSize - 1);
        memcpy(tokens, copy.data(), n);
        tokens[n] = '\0';
    }
    return ok && id == expected;
}

void formatWindowsGuid(char* text, const GUID& g)
{
    snprintf(text, 64, "guidwin={%8.8X-%4.4X-%4.4X-%2.2X%2.2X-%2.2X%2.2X%2.2X%2.2X%2.2X%2.2X}\n", g.Data1, g.Data2,
             g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
}
