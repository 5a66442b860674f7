#include "firmwarehexinterpreter.h"

#include "cameras/common/cameraclasslog.h"
#include "firewirecommand.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {
constexpr int32_t kWriteHexToFlash = -120201;
constexpr int32_t kWrongHexData = -120202;
constexpr uint8_t kMaxData = 16;
constexpr uint32_t kFlashChunk = 26;
constexpr uint32_t kFlashTimeoutMs = 10000;

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
} // namespace

int32_t FirmwareHexInterpreter::fail()
{
    mState = Failed;
    return CLASS_FAIL(kWrongHexData);
}

void FirmwareHexInterpreter::takeByte(uint8_t value, Record& record)
{
    mChecksum = static_cast<uint8_t>(mChecksum + value);
    switch (mState) {
    case ByteCount:
        record.count = value;
        mDataIndex = 0;
        mState = AddressHigh;
        break;
    case AddressHigh:
        record.address = static_cast<uint16_t>(value << 8);
        mState = AddressLow;
        break;
    case AddressLow:
        record.address = static_cast<uint16_t>(record.address | value);
        mState = RecordType;
        break;
    case RecordType:
        record.type = value;
        mState = record.count > 0 ? Data : Checksum;
        break;
    case Data:
        record.data[mDataIndex++] = value;
        if (mDataIndex == record.count)
            mState = Checksum;
        break;
    case Checksum:
        record.checksum = value;
        mState = Complete;
        break;
    default:
        break;
    }
}

int32_t FirmwareHexInterpreter::readRecord(const char*& position, const char* end, Record& record,
                                           uint32_t limit)
{
    record = Record{};
    mState = LookingForColon;
    mDigitCount = 0;
    mCharacters = 0;
    mChecksum = 0;
    mDataIndex = 0;
    // A record begins behind the previous one's line end or at the start of the text.
    bool lineStart = true;
    uint32_t used = 0;
    while (position < end) {
        const char c = *position++;
        if (mState == LookingForColon) {
            if (c == ':' && lineStart) {
                mState = ByteCount;
                used = 1;
            }
            lineStart = isLineEnd(c);
            continue;
        }
        if (++used > limit)
            return fail();
        mCharacters = static_cast<uint8_t>(std::min<uint32_t>(used, 255));
        if (isLineEnd(c)) {
            if (mState != Complete || mDigitCount != 0)
                return fail();
            mState = Done;
            return 0;
        }
        if (c == ':')
            return fail();
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            continue;
        // Digits behind the checksum, or more data than the record holds.
        if (mState == Complete)
            return fail();
        mDigits[mDigitCount++] = c;
        if (mDigitCount < 2)
            continue;
        mDigitCount = 0;
        const char pair[3] = {mDigits[0], mDigits[1], 0};
        takeByte(static_cast<uint8_t>(std::strtoul(pair, nullptr, 16)), record);
        if (mState == Data && record.count > kMaxData)
            return fail();
        if (mState == Complete && mChecksum != 0)
            return fail();
    }
    // The last record of a text may lack its line end.
    if (mState == Complete && mDigitCount == 0) {
        mState = Done;
        return 0;
    }
    return fail();
}

int32_t FirmwareHexInterpreter::writeHexToFlash(const char* text, size_t length)
{
    const char* position = text;
    const char* end = text + length;
    bool haveBase = false;
    uint32_t base = 0;
    for (;;) {
        Record record{};
        if (readRecord(position, end, record) != 0)
            return CLASS_FAIL(kWriteHexToFlash);
        const uint32_t high = record.count >= 2 ? (uint32_t(record.data[0]) << 8 | record.data[1]) : 0;
        switch (record.type) {
        case 0:
            if (!haveBase || writeFlash(record.data, base + record.address, record.count) != 0)
                return CLASS_FAIL(kWriteHexToFlash);
            break;
        case 1:
            return haveBase ? 0 : CLASS_FAIL(kWriteHexToFlash);
        case 2:
            base = high * 16;
            haveBase = true;
            break;
        case 4:
            base = high * 65536;
            haveBase = true;
            break;
        default:
            break;
        }
    }
}

int32_t FirmwareHexInterpreter::writeFlash(const uint8_t* data, uint32_t address, uint32_t length)
{
    for (uint32_t done = 0; done < length;) {
        const uint32_t chunk = std::min(kFlashChunk, length - done);
        uint8_t bytes[32] = {0xF1, static_cast<uint8_t>(chunk), static_cast<uint8_t>(address),
                             static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address >> 16),
                             static_cast<uint8_t>(address >> 24)};
        std::memcpy(bytes + 6, data + done, chunk);
        uint8_t answer[128];
        std::memset(answer, 0xFF, sizeof answer);
        const int32_t result =
            operateFireWireCommand(mGuid, {bytes, 6 + chunk, kFlashTimeoutMs, true}, answer);
        if (result != 0)
            return CLASS_FAIL(result);
        done += chunk;
        address += chunk;
    }
    return 0;
}
