/*
 * Writes and reads the fixed-layout headers of the video stream and cuts one packet into wire
 * blocks. Header fields pass through put and get, least significant byte first, at offsets that
 * the encoding and decoding methods must keep in step. segmentPacket asks chunkCount for the
 * number of blocks, stores it in the packet header that opens the first block and puts a short
 * chunk header before each later one. The decoders check the length, and the tag where there is
 * one, before they touch their output.
 */
#include "netcamwire.h"

#include "netcamlimits.h"
#include "rkmediainfo.h"

#include <algorithm>
#include <cstring>

namespace netcam {

const unsigned char kStreamHeaderId[kTagSize] = {0x7c, 0x56, 0x98, 0x03, 0x13, 0x35, 0x43, 0xf9,
                                                 0xa3, 0x15, 0xbc, 0x9b, 0x34, 0xa9, 0x15, 0x7f};
const unsigned char kPacketHeaderId[kTagSize] = {0xe3, 0x59, 0xc4, 0x21, 0x40, 0x5d, 0x4f, 0x7a,
                                                 0x8e, 0x94, 0x77, 0xff, 0xf0, 0x14, 0xc3, 0x17};
const unsigned char kSnapshotDataId[kTagSize] = {0x59, 0x5d, 0x30, 0x01, 0x68, 0xa9, 0x49, 0xc0,
                                                 0x3e, 0xd0, 0x16, 0x61, 0x87, 0xf9, 0x98, 0xf8};

const unsigned char* metadataHeaderId()
{
    return RkMediaInfo::kMetadataHeaderId;
}

bool startsWithTag(const QByteArray& data, const unsigned char* tag)
{
    return data.size() >= kTagSize && std::memcmp(data.constData(), tag, kTagSize) == 0;
}

namespace {

// Fields go out byte by byte so the layout never depends on the host's order or padding.
template <typename T> void put(char* out, int offset, T value)
{
    // Shifting the unsigned form keeps negative values well defined: -2 as int32_t goes out as fe
    // ff ff ff.
    auto u = static_cast<typename std::make_unsigned<T>::type>(value);
    for (size_t i = 0; i < sizeof(T); ++i)
        out[offset + int(i)] = char((u >> (8 * i)) & 0xff);
}

template <typename T> T get(const char* in, int offset)
{
    typename std::make_unsigned<T>::type u = 0;
    // Going through unsigned char stops a byte such as 0xfe from being sign-extended over the
    // bytes above it, and widening before the shift lets a 64-bit field shift by up to 56.
    for (size_t i = 0; i < sizeof(T); ++i)
        u |= static_cast<decltype(u)>(static_cast<unsigned char>(in[offset + int(i)])) << (8 * i);
    return static_cast<T>(u);
}

} // namespace

QByteArray StreamHeader::encode() const
{
    char p[kStreamHeaderSize];
    std::memcpy(p, kStreamHeaderId, kTagSize);
    put<int32_t>(p, 16, codecId);
    put<int32_t>(p, 20, gopSize);
    put<int32_t>(p, 24, width);
    put<int32_t>(p, 28, height);
    put<uint16_t>(p, 32, maxBlockSize);
    put<uint16_t>(p, 34, version);
    return QByteArray(p, kStreamHeaderSize);
}

bool StreamHeader::decode(const QByteArray& data, StreamHeader& out)
{
    if (data.size() < kStreamHeaderSize || !startsWithTag(data, kStreamHeaderId))
        return false;
    const char* p = data.constData();
    out.codecId = get<int32_t>(p, 16);
    out.gopSize = get<int32_t>(p, 20);
    out.width = get<int32_t>(p, 24);
    out.height = get<int32_t>(p, 28);
    out.maxBlockSize = get<uint16_t>(p, 32);
    out.version = get<uint16_t>(p, 34);
    return true;
}

void PacketHeader::encodeInto(char* p) const
{
    std::memcpy(p, kPacketHeaderId, kTagSize);
    put<uint16_t>(p, 16, chunkCount);
    // The reserved bytes are cleared because encode and segmentPacket pass uninitialised stack
    // memory, whose contents would otherwise go out.
    std::memset(p + 18, 0, 6);
    put<int64_t>(p, 24, imageTimestamp);
    put<int64_t>(p, 32, pts);
    put<int64_t>(p, 40, dts);
    put<int32_t>(p, 48, size);
    put<int32_t>(p, 52, streamIndex);
    put<int32_t>(p, 56, flags);
    put<int32_t>(p, 60, sideDataCount);
    put<int64_t>(p, 64, duration);
    put<int64_t>(p, 72, pos);
}

QByteArray PacketHeader::encode() const
{
    char p[kPacketHeaderSize];
    encodeInto(p);
    return QByteArray(p, kPacketHeaderSize);
}

bool PacketHeader::decode(const QByteArray& data, PacketHeader& out)
{
    if (data.size() < kPacketHeaderSize || !startsWithTag(data, kPacketHeaderId))
        return false;
    const char* p = data.constData();
    out.chunkCount = get<uint16_t>(p, 16);
    out.imageTimestamp = get<int64_t>(p, 24);
    out.pts = get<int64_t>(p, 32);
    out.dts = get<int64_t>(p, 40);
    out.size = get<int32_t>(p, 48);
    out.streamIndex = get<int32_t>(p, 52);
    out.flags = get<int32_t>(p, 56);
    out.sideDataCount = get<int32_t>(p, 60);
    out.duration = get<int64_t>(p, 64);
    out.pos = get<int64_t>(p, 72);
    return true;
}

void ChunkHeader::encodeInto(char* p) const
{
    put<int32_t>(p, 0, packetId);
    put<uint16_t>(p, 4, index);
    put<uint16_t>(p, 6, 0);
}

bool ChunkHeader::decode(const QByteArray& data, ChunkHeader& out)
{
    // With no tag to compare, any 8 bytes decode; the caller must already know that a chunk starts
    // here.
    if (data.size() < kChunkHeaderSize)
        return false;
    out.packetId = get<int32_t>(data.constData(), 0);
    out.index = get<uint16_t>(data.constData(), 4);
    return true;
}

int effectiveBlockSize(int maxBlockSize)
{
    return maxBlockSize == 0 ? kEncodedBlockSize : maxBlockSize;
}

int chunkCount(int64_t payloadSize, int maxBlockSize)
{
    const int64_t b = effectiveBlockSize(maxBlockSize);
    const int64_t total = payloadSize + kPacketHeaderSize;
    if (total <= b)
        return 1;
    const int64_t per = b - kChunkHeaderSize;
    // Rounds up what is left after the first block. With 4921 payload bytes and blocks of 5000,
    // total is 5001 and per is 4992, giving 1 + (1 + 4991) / 4992 = 2; one byte less fits a single
    // block.
    return int(1 + (total - b + per - 1) / per);
}

// The header comes by value, so the caller's own keeps its count and size. An empty payload still
// gives one block, the bare 80-byte header.
QVector<QByteArray> segmentPacket(PacketHeader header, const char* payload, int payloadSize,
                                  int maxBlockSize)
{
    const int b = effectiveBlockSize(maxBlockSize);
    const int n = chunkCount(payloadSize, b);
    header.chunkCount = uint16_t(n);
    header.size = payloadSize;

    QVector<QByteArray> blocks;
    blocks.reserve(n);
    // The packet header shares the first block, so the payload gets 80 bytes less there; the block
    // size must be at least that large.
    int first = std::min(payloadSize, b - kPacketHeaderSize);
    // Headers are built on the stack: the compiler cannot see the size of a QByteArray's buffer.
    char head[kPacketHeaderSize];
    header.encodeInto(head);
    QByteArray block;
    block.reserve(kPacketHeaderSize + first);
    block.append(head, kPacketHeaderSize);
    block.append(payload, first);
    blocks.append(block);

    int offset = first;
    ChunkHeader chunk;
    // Only the low 32 bits of pts fit: 0x100000005 becomes 5, so the id alone does not tell apart
    // packets whose pts differ by a multiple of 2^32.
    chunk.packetId = int32_t(uint32_t(uint64_t(header.pts) & 0xffffffffu));
    for (int i = 1; i < n; ++i) {
        // The last piece is whatever remains, a single byte for the 4921-byte payload, which makes
        // a block of 9.
        const int piece = std::min(b - kChunkHeaderSize, payloadSize - offset);
        chunk.index = uint16_t(i);
        char ch[kChunkHeaderSize];
        chunk.encodeInto(ch);
        QByteArray c;
        c.reserve(kChunkHeaderSize + piece);
        c.append(ch, kChunkHeaderSize);
        c.append(payload + offset, piece);
        offset += piece;
        blocks.append(c);
    }
    return blocks;
}

} // namespace netcam
