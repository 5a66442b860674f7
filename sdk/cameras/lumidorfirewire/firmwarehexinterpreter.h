#pragma once

// Reads Intel HEX text and writes its data records into the flash of a FireWire camera that
// runs its boot loader.
#include <cstddef>
#include <cstdint>

class FirmwareHexInterpreter
{
public:
    struct Record
    {
        uint16_t address;
        uint8_t type;
        uint8_t count;
        uint8_t data[16];
        uint8_t checksum;
    };

    explicit FirmwareHexInterpreter(uint64_t guid) : mGuid(guid) {}

    // One record from position (moved behind it), at most limit characters of it; 0, or -120202
    // for bad data, the end of the text or a record without its end.
    int32_t readRecord(const char*& position, const char* end, Record& record, uint32_t limit = 255);
    // Every data record of the text into flash; -120201 when a record is bad, a data record has
    // no base address or a write fails.
    int32_t writeHexToFlash(const char* text, size_t length);
    // In commands of at most 26 bytes.
    int32_t writeFlash(const uint8_t* data, uint32_t address, uint32_t length);

private:
    enum State : int32_t
    {
        LookingForColon = 0,
        ByteCount,
        AddressHigh,
        AddressLow,
        RecordType,
        Data,
        Checksum,
        Complete,
        Done,
        Failed,
    };

    int32_t fail();
    void takeByte(uint8_t value, Record& record);

    uint64_t mGuid;
    char mDigits[2] = {};
    uint8_t mDigitCount = 0;
    uint8_t mCharacters = 0;
    int32_t mState = LookingForColon;
    uint8_t mChecksum = 0;
    uint8_t mDataIndex = 0;
};
