#include "usbwireformat.h"

namespace UsbWire {

namespace {

constexpr int32_t kCameraErrorOffset = -112000;

} // namespace

void writeCommandHeader(uint8_t* out, uint16_t code, uint16_t paramLength, uint16_t replyLength,
                        uint16_t dataPhase, uint32_t dataPhaseLength)
{
    put16(out, code);
    put16(out + 2, paramLength);
    put16(out + 4, replyLength);
    put16(out + 6, dataPhase);
    put32(out + 8, dataPhaseLength);
}

void writeDataPhaseHeader(uint8_t* out, uint16_t code, uint32_t dataLength)
{
    put16(out, code);
    put16(out + 2, 0);
    put32(out + 4, dataLength);
}

ReplyHeader readReplyHeader(const uint8_t* reply)
{
    return {get16(reply), int16_t(get16(reply + 4))};
}

int32_t mapCameraStatus(int32_t status)
{
    return kCameraErrorOffset + status;
}

} // namespace UsbWire
