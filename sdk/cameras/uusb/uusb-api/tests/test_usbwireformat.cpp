#include "imagestatusrecord.h"
#include "usbwireformat.h"

#include <gtest/gtest.h>

#include <vector>

using Bytes = std::vector<uint8_t>;

TEST(UsbWireFormat, HeadersAreLittleEndian)
{
    Bytes header(12, 0xEE);
    UsbWire::writeCommandHeader(header.data(), 0x30, 0, 0, UsbWire::NoDataPhase, 0);
    EXPECT_EQ(header, (Bytes{0x30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    UsbWire::writeCommandHeader(header.data(), 0x1010, 0, 0, UsbWire::NoDataPhase, 0);
    EXPECT_EQ(header, (Bytes{0x10, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    UsbWire::writeCommandHeader(header.data(), 264, 500, 504, UsbWire::HostToCamera, 0x01020308);
    EXPECT_EQ(header, (Bytes{0x08, 0x01, 0xF4, 0x01, 0xF8, 0x01, 0x01, 0x00, 0x08, 0x03, 0x02, 0x01}));

    Bytes dataHeader(8, 0xEE);
    UsbWire::writeDataPhaseHeader(dataHeader.data(), 0x1000, 70000);
    EXPECT_EQ(dataHeader, (Bytes{0x00, 0x10, 0, 0, 0x70, 0x11, 0x01, 0x00}));
}

TEST(UsbWireFormat, ReplyHeaderAndCameraStatus)
{
    const Bytes reply{0x02, 0x01, 0xAA, 0xBB, 0xFB, 0xFF, 0xCC, 0xDD};
    const UsbWire::ReplyHeader header = UsbWire::readReplyHeader(reply.data());
    EXPECT_EQ(header.echo, 0x0102);
    EXPECT_EQ(header.status, -5);
    EXPECT_EQ(UsbWire::mapCameraStatus(-5), -112005);
    EXPECT_EQ(UsbWire::mapCameraStatus(-27), -112027);
    EXPECT_EQ(UsbWire::mapCameraStatus(-40), -112040);
}

namespace {

// A type-1 packet whose byte at offset k is k, with entries 13 to 15 negative.
Bytes statusPacket(size_t length)
{
    Bytes packet(length);
    for (size_t i = 0; i < length; ++i)
        packet[i] = uint8_t(i);
    if (length >= 2) {
        packet[0] = 1;
        packet[1] = 0;
    }
    if (length >= 42) {
        packet[36] = 0xFE; // -2
        packet[37] = 0xFF;
        packet[38] = 0x00; // -32768
        packet[39] = 0x80;
        packet[40] = 0x05; // 5
        packet[41] = 0x00;
    }
    return packet;
}

} // namespace

TEST(ImageStatusRecord, LongPacketDecodesEveryEntry)
{
    const Bytes packet = statusPacket(64);
    ImageStatusRecord record;
    record.decode(packet.data(), int32_t(packet.size()));

    const int32_t expected[ImageStatusRecord::kEntryCount] = {
        0x07060504, 0x0908, 0x0B0A, 0x0F0E0D0C, 16, 17, 18, 19, 0x17161514, 0x1B1A1918,
        0x1D1C,     0x1F1E, 0x23222120, -2, -32768, 5, 42, 43, 44, 45, 46, 47, 0x3130, 50};
    for (int i = 0; i < ImageStatusRecord::kEntryCount; ++i) {
        EXPECT_TRUE(record.entries[i].valid) << i;
        EXPECT_EQ(record.entries[i].value, expected[i]) << i;
    }
    EXPECT_EQ(record.rawLength, 60);
    EXPECT_EQ(Bytes(record.raw, record.raw + 60), Bytes(packet.begin() + 4, packet.end()));
    EXPECT_EQ(record.raw[60], 0);
}

TEST(ImageStatusRecord, ShortPacketSetsEightEntriesAndOtherLengthsClear)
{
    const Bytes shortPacket = statusPacket(20);
    ImageStatusRecord record;
    record.decode(shortPacket.data(), 20);
    for (int i = 0; i < ImageStatusRecord::kEntryCount; ++i)
        EXPECT_EQ(record.entries[i].valid, i < 8) << i;
    EXPECT_EQ(record.entries[7].value, 19);
    EXPECT_EQ(record.rawLength, 16);

    for (size_t length : {0u, 4u, 19u, 21u, 63u}) {
        const Bytes packet = statusPacket(length);
        record.decode(statusPacket(64).data(), 64);
        record.decode(packet.data(), int32_t(length));
        EXPECT_EQ(record.rawLength, 0) << length;
        for (const auto& entry : record.entries)
            EXPECT_FALSE(entry.valid) << length;
        EXPECT_EQ(record.raw[0], 0) << length;
    }
}
