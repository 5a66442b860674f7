#pragma once

#include <cstdint>

// The decoded form of the camera's image-status packet (event type 1), copied by value.
struct ImageStatusRecord
{
    struct Entry
    {
        int32_t value;
        bool valid;
    };

    static constexpr int kEntryCount = 24;
    static constexpr int kRawSize = 128;

    Entry entries[kEntryCount];
    uint8_t raw[kRawSize];
    int32_t rawLength;

    ImageStatusRecord() { clear(); }
    void clear();
    // Clears the record, then decodes a 20-byte (entries 0 to 7) or 64-byte (0 to 23) packet;
    // any other length leaves it cleared. Reads only the given bytes.
    void decode(const uint8_t* packet, int32_t length);
};
