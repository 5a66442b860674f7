#pragma once

#include <QByteArray>
#include <QVector>

#include <cstdint>

namespace netcam {

constexpr int kTagSize = 16;
constexpr int kStreamHeaderSize = 36;
constexpr int kPacketHeaderSize = 80;
constexpr int kChunkHeaderSize = 8;
// The reader looks at a block only once this much is buffered.
constexpr int kMinPeekBytes = 24;

// The metadata tag is the kernel's own constant.
const unsigned char* metadataHeaderId();
extern const unsigned char kStreamHeaderId[kTagSize];
extern const unsigned char kPacketHeaderId[kTagSize];
extern const unsigned char kSnapshotDataId[kTagSize];

bool startsWithTag(const QByteArray& data, const unsigned char* tag);

struct StreamHeader
{
    int32_t codecId = 0;
    int32_t gopSize = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t maxBlockSize = 0;
    uint16_t version = 1;

    QByteArray encode() const;
    // False when the data is short or the tag differs.
    static bool decode(const QByteArray& data, StreamHeader& out);
};

struct PacketHeader
{
    uint16_t chunkCount = 1;
    int64_t imageTimestamp = 0;
    int64_t pts = 0;
    int64_t dts = 0;
    int32_t size = 0;
    int32_t streamIndex = 0;
    int32_t flags = 0;
    int32_t sideDataCount = 0;
    int64_t duration = 0;
    int64_t pos = -1;

    void encodeInto(char* out) const;
    QByteArray encode() const;
    static bool decode(const QByteArray& data, PacketHeader& out);
};

struct ChunkHeader
{
    int32_t packetId = 0;
    uint16_t index = 0;

    void encodeInto(char* out) const;
    static bool decode(const QByteArray& data, ChunkHeader& out);
};

// B = 0 stands for the encoded block size.
int effectiveBlockSize(int maxBlockSize);
// Number of blocks that carry a packet of payloadSize bytes.
int chunkCount(int64_t payloadSize, int maxBlockSize);

// Splits one packet into the blocks that travel on the wire, header fields taken from
// `header` (its chunk count and size are filled in here).
QVector<QByteArray> segmentPacket(PacketHeader header, const char* payload, int payloadSize,
                                  int maxBlockSize);

} // namespace netcam
