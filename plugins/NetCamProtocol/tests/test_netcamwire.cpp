/*
 * Checks the binary layout of the stream at fixed byte offsets, then by decoding what was encoded.
 * The helpers read raw bytes without the code under test, so an encoder and a decoder that are
 * wrong in the same way still fail. Segmentation is tested by cutting a patterned payload and
 * joining the blocks again, with block counts and sizes worked out beforehand. The codec table at
 * the end is checked in both directions.
 */
#include "netcamcodec.h"
#include "netcamwire.h"
#include "rkmediainfo.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace netcam;

namespace {

QByteArray tagBytes(const unsigned char* tag)
{
    return QByteArray(reinterpret_cast<const char*>(tag), kTagSize);
}

uint64_t readLE(const QByteArray& data, int offset, int width)
{
    uint64_t v = 0;
    for (int i = 0; i < width; ++i)
        v |= uint64_t(uint8_t(data[offset + i])) << (8 * i);
    return v;
}

} // namespace

TEST(NetCamTags, AreTheProtocolBytesAndTheKernelsMetadataTag)
{
    EXPECT_EQ(tagBytes(kStreamHeaderId).toHex(), QByteArray("7c569803133543f9a315bc9b34a9157f"));
    EXPECT_EQ(tagBytes(kPacketHeaderId).toHex(), QByteArray("e359c421405d4f7a8e9477fff014c317"));
    EXPECT_EQ(tagBytes(kSnapshotDataId).toHex(), QByteArray("595d300168a949c03ed0166187f998f8"));
    // This compares addresses, so even an identical copy of the kernel's tag would fail.
    EXPECT_EQ(metadataHeaderId(), RkMediaInfo::kMetadataHeaderId);
    EXPECT_EQ(tagBytes(metadataHeaderId()).toHex(), QByteArray("598d300169a949c09dd0160687f998f8"));
    EXPECT_NE(tagBytes(metadataHeaderId()), tagBytes(kSnapshotDataId));
}

struct StreamHeaderCase
{
    const char* name;
    int codec;
    int blockSize;
    // The block size and version read as one little-endian number, with the version in the upper
    // 16 bits.
    uint32_t word32;
};

class StreamHeaderLayout : public ::testing::TestWithParam<StreamHeaderCase>
{
};

TEST_P(StreamHeaderLayout, EncodesFieldByFieldAndRoundTrips)
{
    const StreamHeaderCase& c = GetParam();
    StreamHeader h;
    h.codecId = c.codec;
    h.gopSize = c.codec == 0 ? 1 : 15;
    h.width = 1920;
    // A negative height shows that the sign survives: -2 is fffffffe on the wire and -2 again
    // after decoding.
    h.height = -2;
    h.maxBlockSize = uint16_t(c.blockSize);
    const QByteArray bytes = h.encode();
    ASSERT_EQ(bytes.size(), 36);
    EXPECT_TRUE(startsWithTag(bytes, kStreamHeaderId));
    EXPECT_EQ(readLE(bytes, 16, 4), uint64_t(c.codec));
    EXPECT_EQ(readLE(bytes, 24, 4), 1920u);
    EXPECT_EQ(readLE(bytes, 28, 4), 0xfffffffeu);
    EXPECT_EQ(readLE(bytes, 32, 4), c.word32);

    StreamHeader back;
    ASSERT_TRUE(StreamHeader::decode(bytes, back));
    EXPECT_EQ(back.codecId, h.codecId);
    EXPECT_EQ(back.gopSize, h.gopSize);
    EXPECT_EQ(back.height, -2);
    EXPECT_EQ(back.maxBlockSize, h.maxBlockSize);
    EXPECT_EQ(back.version, 1);
    // One byte short of the full 36 is refused, even though the tag matches.
    EXPECT_FALSE(StreamHeader::decode(bytes.left(35), back));
}

// 5000 is 0x1388 and 16384 is 0x4000; version 1 adds 0x10000, which gives 0x11388 and 0x14000.
INSTANTIATE_TEST_SUITE_P(, StreamHeaderLayout,
                         ::testing::Values(StreamHeaderCase{"Encoded", kWireCodecMpeg4, 5000, 0x11388},
                                           StreamHeaderCase{"Uncompressed", kWireCodecRaw, 16384, 0x14000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NetCamPacketHeader, HasReservedZeroBytesAndLittleEndianFields)
{
    PacketHeader h;
    // Two different bytes reveal a wrong byte order, which equal ones would hide.
    h.chunkCount = 0x0102;
    h.imageTimestamp = 0x1122334455667788LL;
    h.pts = 30;
    h.dts = 29;
    h.size = 4921;
    h.flags = 1;
    h.duration = 1;
    h.pos = -1;
    QByteArray bytes = h.encode();
    ASSERT_EQ(bytes.size(), 80);
    EXPECT_EQ(readLE(bytes, 16, 2), 0x0102u);
    EXPECT_EQ(bytes.mid(18, 6), QByteArray(6, '\0'));
    EXPECT_EQ(readLE(bytes, 24, 8), 0x1122334455667788ull);
    EXPECT_EQ(readLE(bytes, 32, 8), 30u);
    EXPECT_EQ(readLE(bytes, 48, 4), 4921u);
    EXPECT_EQ(readLE(bytes, 56, 4), 1u);
    EXPECT_EQ(readLE(bytes, 72, 8), ~0ull);

    bytes[18] = 'x'; // readers ignore the reserved bytes
    PacketHeader back;
    ASSERT_TRUE(PacketHeader::decode(bytes, back));
    EXPECT_EQ(back.chunkCount, h.chunkCount);
    EXPECT_EQ(back.imageTimestamp, h.imageTimestamp);
    EXPECT_EQ(back.pts, 30);
    EXPECT_EQ(back.dts, 29);
    EXPECT_EQ(back.size, 4921);
    EXPECT_EQ(back.flags, 1);
    EXPECT_EQ(back.duration, 1);
    EXPECT_EQ(back.pos, -1);
    // A single changed tag byte is enough for refusal.
    bytes[0] = 0;
    EXPECT_FALSE(PacketHeader::decode(bytes, back));
}

struct SegmentCase
{
    const char* name;
    int payload;
    int blockSize;
    int blocks;
    // Both sizes are those of whole blocks, headers included; with one block, first and last are
    // the same.
    int firstSize;
    int lastSize;
};

class Segmentation : public ::testing::TestWithParam<SegmentCase>
{
};

TEST_P(Segmentation, SplitsIntoBlocksThatReassembleThePayload)
{
    const SegmentCase& c = GetParam();
    QByteArray payload(c.payload, Qt::Uninitialized);
    // The pattern repeats only every 256 bytes, so a piece taken from a wrong offset is likely to
    // show in the joined payload.
    for (int i = 0; i < payload.size(); ++i)
        payload[i] = char(i * 7 + 3);
    PacketHeader h;
    // This pts needs more than 32 bits, so the chunks must carry just its low half, 5.
    h.pts = 0x100000005LL;
    EXPECT_EQ(chunkCount(c.payload, c.blockSize), c.blocks);
    const QVector<QByteArray> blocks = segmentPacket(h, payload.constData(), payload.size(), c.blockSize);
    ASSERT_EQ(blocks.size(), c.blocks);
    EXPECT_EQ(blocks.first().size(), c.firstSize);
    EXPECT_EQ(blocks.last().size(), c.lastSize);

    PacketHeader head;
    ASSERT_TRUE(PacketHeader::decode(blocks.first(), head));
    EXPECT_EQ(head.chunkCount, c.blocks);
    EXPECT_EQ(head.size, c.payload);
    // The payload is rebuilt by dropping the packet header from the first block and the chunk
    // header from each later one.
    QByteArray joined = blocks.first().mid(kPacketHeaderSize);
    const int b = effectiveBlockSize(c.blockSize);
    for (int i = 1; i < blocks.size(); ++i) {
        EXPECT_LE(blocks[i].size(), b);
        ChunkHeader chunk;
        ASSERT_TRUE(ChunkHeader::decode(blocks[i], chunk));
        EXPECT_EQ(chunk.packetId, 5);
        EXPECT_EQ(chunk.index, i);
        EXPECT_EQ(readLE(blocks[i], 6, 2), 0u);
        joined += blocks[i].mid(kChunkHeaderSize);
    }
    EXPECT_EQ(joined, payload);
}

// The uncompressed frame has 921600 bytes, 921680 with the packet header. The first block takes
// 16384, leaving 905296 for chunks of 16376: 55 full ones and a rest of 4616, which with its
// 8-byte header makes 4624. That is 1 + 55 + 1 = 57 blocks.
INSTANTIATE_TEST_SUITE_P(
    , Segmentation,
    ::testing::Values(SegmentCase{"FitsOneBlock", 4920, 5000, 1, 5000, 5000},
                      SegmentCase{"OneByteOver", 4921, 5000, 2, 5000, 9},
                      SegmentCase{"EmptyPacket", 0, 5000, 1, 80, 80},
                      SegmentCase{"ZeroBlockSizeMeans5000", 4921, 0, 2, 5000, 9},
                      SegmentCase{"Uncompressed640x480", 640 * 480 * 3, 16384, 57, 16384, 4624}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NetCamCodecTable, MapsWireIdsToTheInstalledNumbering)
{
    const struct
    {
        int wire;
        AVCodecID av;
    } rows[] = {{0, AV_CODEC_ID_NONE}, {13, AV_CODEC_ID_MPEG4}, {28, AV_CODEC_ID_H264}};
    for (const auto& r : rows) {
        EXPECT_EQ(avCodecIdFromWire(r.wire), r.av) << r.wire;
        EXPECT_EQ(wireIdFromAvCodec(r.av), r.wire) << r.wire;
    }
    // FFmpeg's own values for MPEG-4 and H.264 are 12 and 27, one below the wire ids, so an
    // AVCodecID sent without conversion is not recognised.
    EXPECT_EQ(avCodecIdFromWire(12), AV_CODEC_ID_NONE);
    EXPECT_EQ(avCodecIdFromWire(27), AV_CODEC_ID_NONE);
    // Raw video has no id in this direction; -1 says so, as 0 already belongs to AV_CODEC_ID_NONE.
    EXPECT_EQ(wireIdFromAvCodec(AV_CODEC_ID_RAWVIDEO), -1);
}
