#pragma once

#include <cstdint>
#include <cstring>

// Fields of the outside module's records, read and written at byte offsets (the records are
// packed and little-endian, as this platform is).
inline uint16_t recordWord16(const unsigned char* at)
{
    uint16_t value;
    std::memcpy(&value, at, 2);
    return value;
}

inline uint32_t recordWord32(const unsigned char* at)
{
    uint32_t value;
    std::memcpy(&value, at, 4);
    return value;
}

inline void putRecordWord16(unsigned char* at, uint16_t value)
{
    std::memcpy(at, &value, 2);
}

inline void putRecordWord32(unsigned char* at, uint32_t value)
{
    std::memcpy(at, &value, 4);
}
