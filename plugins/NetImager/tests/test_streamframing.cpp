/*
 * Drives the receiving side of the stream protocol with bytes built in memory instead of a socket.
 * In the StreamFraming tests feed() appends slices to a byte device, the framing hands blocks from
 * it to the frame creator, and the receiver collects pictures, descriptions and snapshots once the
 * posted events are sent. The segmentation tests go past the framing and check block sizes
 * directly on processBlock and segmentPacket. Damaged and mutated streams then check that later
 * valid input is still handled. A picture with timestamp 666 belongs to a damaged part and must
 * not show up in the receiver's list.
 */
#include "devhubevents.h"
#include "netcamcodec.h"
#include "netcamlimits.h"
#include "netcamwire.h"
#include "rkavframecreator.h"
#include "rkmediainfo.h"
#include "rkpixellocker.h"
#include "rkproconqueue.h"
#include "rkstreamframing.h"
#include "streamtestsupport.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace netcam;
using namespace streamtest;

namespace {

// The locker wants a pointer to a non-const image, hence the local copy. The bytes are taken as
// they lie in memory, getByteSize() of them, so they compare equal only to a picture with the same
// row layout.
QByteArray pixelsOf(const RkImage& image)
{
    RkImage copy(image);
    RkPixelLocker pixels(&copy);
    return QByteArray(reinterpret_cast<const char*>(pixels.getData()), int(copy.getByteSize()));
}

// Frame creator, framing and receiver as the reader wires them, fed from a byte device.
class StreamFraming : public ::testing::Test
{
protected:
    StreamFraming()
    {
        framing.setReceiver(&receiver);
        framing.setSuspended(false);
    }

    // Feeds the bytes in slices of `slice` and lets the posted events arrive; false once the
    // framing asked to close the stream.
    bool feed(const QByteArray& bytes, int slice = 1 << 30)
    {
        // Once the framing asks to close, open stays false and both loops stop, so the rest of the
        // bytes is never appended. What was appended but not consumed remains in `in`, where a
        // test can count it or a later feed continues from it.
        bool open = true;
        // The default slice of 1 << 30 gives a single pass: at goes from 0 to 1 << 30, which still
        // fits an int and ends the loop.
        for (int at = 0; at < bytes.size() && open; at += slice) {
            in.append(bytes.mid(at, slice));
            open = framing.consume(&in);
            // Tagged bodies end a read: the next arrival of bytes continues.
            for (int i = 0; open && i < 4; ++i)
                open = framing.consume(&in);
        }
        // No event loop runs here, so events posted for all slices arrive together at this point.
        // Until then pictures stay in the creator's queue, so one call cannot bring more than
        // kFrameQueueCapacity of them to the receiver.
        QCoreApplication::sendPostedEvents();
        return open;
    }

    RkAVFrameCreator creator;
    // Takes the address of creator, which therefore has to be declared first: members are built in
    // this order and destroyed in reverse, so the creator outlives the framing.
    RkStreamFraming framing{&creator};
    ByteFeed in;
    Receiver receiver;
};

// One payload length cut at one block size. The first block also holds the 80-byte packet header,
// so 5000 leaves room for 4920 payload bytes in it.
struct SegmentCase
{
    const char* name;
    int blockSize;
    int payload;
};

void PrintTo(const SegmentCase& c, std::ostream* os)
{
    *os << c.name;
}

class Segmentation : public ::testing::TestWithParam<SegmentCase>
{
};

// Each answer names the size of the block the writer sends next; a complete packet asks for
// the next packet header.
TEST_P(Segmentation, AnswersNameTheNextBlock)
{
    const SegmentCase& c = GetParam();
    RkAVFrameCreator creator;
    StreamHeader header;
    header.codecId = kWireCodecMpeg4;
    header.gopSize = 15;
    header.width = header.height = 64;
    header.maxBlockSize = uint16_t(c.blockSize);
    // A stream header is answered with the size of a packet header, since that is what the writer
    // sends next.
    ASSERT_EQ(creator.processBlock(header.encode()), kPacketHeaderSize);

    PacketHeader packet;
    const QByteArray payload(c.payload, 'x');
    // For 4921 bytes at block size 5000 this gives blocks of 5000 and 9 bytes. Splitting the
    // header off the first makes 80, 4920 and 9, so the expected answers are 4920, 9 and finally
    // 80 for the next packet header.
    QVector<QByteArray> blocks = segmentPacket(packet, payload.constData(), payload.size(), c.blockSize);
    // The reader reads the header and its first piece apart.
    blocks.insert(1, blocks[0].mid(kPacketHeaderSize));
    blocks[0].truncate(kPacketHeaderSize);
    // Without payload the first block is the header alone, and the split has added an empty block.
    // It has to go, because the header by itself already completes the packet and must be answered
    // with kPacketHeaderSize.
    if (c.payload == 0)
        blocks.removeAt(1);
    for (int i = 0; i < blocks.size(); ++i) {
        const int expected = i + 1 < blocks.size() ? blocks[i + 1].size() : kPacketHeaderSize;
        EXPECT_EQ(creator.processBlock(blocks[i]), expected) << "block " << i;
    }
}

// 4920 bytes are exactly 5000 - 80, and one byte more forces a second block. With block size 0
// both the stream header and segmentPacket get the 0, so the creator and the segmenting code have
// to take it for the same default.
INSTANTIATE_TEST_SUITE_P(Packets, Segmentation,
                         ::testing::Values(SegmentCase{"FillsTheFirstBlock", 5000, 4920},
                                           SegmentCase{"OneByteMore", 5000, 4921},
                                           SegmentCase{"DefaultBlockSize", 0, 4921},
                                           SegmentCase{"ManyChunks", 1000, 7000},
                                           SegmentCase{"Empty", 5000, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first block is 80 bytes of header and 4920 of payload. The second holds the one byte left
// over behind 8 bytes of its own, which makes 5000 + 9 = 5009.
TEST(FrameCreator, AFourThousandNineHundredTwentyOneBytePacketTravelsInFiveThousandAndNineBytes)
{
    PacketHeader packet;
    const QByteArray payload(4921, 'x');
    const QVector<QByteArray> blocks = segmentPacket(packet, payload.constData(), payload.size(), 5000);
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_EQ(blocks[0].size(), 5000);
    EXPECT_EQ(blocks[1].size(), 9);
}

TEST_F(StreamFraming, UncompressedPicturesArriveWithTheirPixelsAndTimestamps)
{
    StreamBuilder s;
    // Blocks of 100 leave 20 bytes beside the 80-byte header, and 10 x 4 pixels of 3 bytes need at
    // least 120, so each picture has to be put together from several pieces. Slices of 7 bytes
    // also split every header over several reads.
    s.header(kWireCodecRaw, 10, 4, 1, 100);
    s.packet(0, rawPicture(10, 4, 1), 1001).packet(1, rawPicture(10, 4, 2), 1002);
    ASSERT_TRUE(feed(s.bytes + QByteArray(24, '\0'), 7));
    ASSERT_EQ(receiver.timestamps, (QVector<qint64>{1001, 1002}));
    EXPECT_EQ(receiver.pictures[1].getQSize(), QSize(10, 4));
    EXPECT_EQ(pixelsOf(receiver.pictures[1]), rawPicture(10, 4, 2));
    EXPECT_TRUE(creator.hasStreamHeader());
    EXPECT_EQ(creator.streamSize(), QSize(10, 4));
}

// Packets whose last piece is shorter than the look-ahead: with nothing after them, their
// pictures still arrive.
TEST_F(StreamFraming, APictureEndingInAShortPieceArrivesWithoutLaterBytes)
{
    StreamBuilder s;
    // 2 x 2: a 16-byte payload in its first piece; 4 x 2 in blocks of 89: pieces of 9 and 15 bytes.
    s.header(kWireCodecRaw, 2, 2).packet(0, rawPicture(2, 2, 1), 7);
    ASSERT_TRUE(feed(s.bytes));
    // The second feed must carry only the new stream. It goes to the same framing without any
    // padding in between, so it also needs the first picture to have left the framing ready for a
    // new header.
    s.bytes.clear();
    s.header(kWireCodecRaw, 4, 2, 1, 89).packet(0, rawPicture(4, 2, 2), 8);
    ASSERT_TRUE(feed(s.bytes));
    ASSERT_EQ(receiver.timestamps, (QVector<qint64>{7, 8}));
    EXPECT_EQ(pixelsOf(receiver.pictures[1]), rawPicture(4, 2, 2));
}

TEST_F(StreamFraming, DecodingWaitsForTheStartOfAGroup)
{
    StreamBuilder s;
    // With groups of 3, packets 1 and 2 lie inside a group whose start was never seen and are
    // dropped. Packet 3 starts a group (3 % 3 == 0), so it and packet 4 arrive.
    s.header(kWireCodecRaw, 4, 2, 3);
    for (int pts = 1; pts <= 4; ++pts)
        s.packet(pts, rawPicture(4, 2, pts), pts);
    ASSERT_TRUE(feed(s.bytes + QByteArray(24, '\0')));
    EXPECT_EQ(receiver.timestamps, (QVector<qint64>{3, 4}));
}

TEST_F(StreamFraming, WithoutDeliveryOrWithAFullQueueNoPicturesAreAdded)
{
    StreamBuilder s;
    s.header(kWireCodecRaw, 4, 2);
    for (int pts = 0; pts < 12; ++pts)
        s.packet(pts, rawPicture(4, 2, pts), pts);
    // The receiver leaves the pictures in the queue, so it fills up: of the 12 packets only
    // kFrameQueueCapacity are added and announced, and the stream still stays open.
    receiver.take = false;
    ASSERT_TRUE(feed(s.bytes + QByteArray(24, '\0')));
    EXPECT_EQ(receiver.previewEvents, kFrameQueueCapacity);
    EXPECT_EQ(creator.pictureQueue()->getSize(), kFrameQueueCapacity);

    receiver.take = true;
    receiver.previewEvents = 0;
    // The queue stores plain void pointers, and whoever clears it owns the entries, so each is
    // cast back and deleted here. Emptying it also makes the size of 0 at the end mean that
    // nothing was added.
    for (void* entry : creator.pictureQueue()->clear())
        deleteTransferRecord(static_cast<TransferData*>(entry));
    framing.setNoDelivery(true);
    ASSERT_TRUE(feed(StreamBuilder().header(kWireCodecRaw, 4, 2).packet(0, rawPicture(4, 2, 0)).bytes +
                     QByteArray(24, '\0')));
    EXPECT_EQ(receiver.previewEvents, 0);
    EXPECT_EQ(creator.pictureQueue()->getSize(), 0);
}

// A damaged block costs at most its own packet or encoder run: the next usable block is found.
struct DamageCase
{
    const char* name;
    StreamBuilder damage;
};

void PrintTo(const DamageCase& c, std::ostream* os)
{
    *os << c.name;
}

// Builds a stream header with one or more unusable fields, followed by a packet whose picture
// would arrive as 666 if the header were accepted.
StreamBuilder oddHeader(int codec, int width, int height, int gop, int block = 16384, int version = 1)
{
    StreamBuilder s;
    // The builder would cut the packet below by the header's block size, and a value such as 50
    // cannot even hold the 80-byte packet header. The usual size is put back for that reason.
    s.header(codec, width, height, gop, block, version);
    // What follows an unusable header is not read as packets.
    s.blockSize = 16384;
    s.packet(0, rawPicture(4, 2, 9), 666);
    return s;
}

// Announces any size for a 4 x 2 raw picture, which really takes 24 bytes. The body is limited to
// between 0 and 200 bytes: 20 sends 20, -5 sends none, and 0x7fffffff sends 200 rather than 2 GB.
StreamBuilder rawWithPacket(int size)
{
    StreamBuilder s;
    s.header(kWireCodecRaw, 4, 2, 1, 64);
    PacketHeader h;
    h.size = size;
    h.imageTimestamp = 666;
    s.raw(h.encode()).raw(QByteArray(std::max(0, std::min(size, 200)), 'p'));
    return s;
}

StreamBuilder overlongChunk()
{
    StreamBuilder s;
    s.header(kWireCodecRaw, 4, 2, 1, 100);
    PacketHeader h;
    h.size = 24;
    h.imageTimestamp = 666;
    // A piece of 30 bytes where 24 are missing.
    const QVector<QByteArray> blocks = segmentPacket(h, QByteArray(30, 'c').constData(), 30, 100);
    // Overwrites bytes 48 to 51 of the encoded header with 24, low byte first. The explicit length
    // of 4 is needed because the literal contains zero bytes.
    return s.raw(blocks[0].left(kPacketHeaderSize).replace(48, 4, QByteArray("\x18\0\0\0", 4))).raw(blocks[0].mid(80));
}

StreamBuilder encodedBeyondBound()
{
    StreamBuilder s;
    s.header(kWireCodecMpeg4, 16, 16, 1, 5000);
    PacketHeader h;
    // One byte above three bytes per pixel plus 1 MiB: 768 + 1048576 + 1 = 1049345. Only 500 bytes
    // of body follow, so a reader that waited for the announced size would swallow the valid
    // stream after it.
    h.size = 3 * 16 * 16 + (1 << 20) + 1;
    return s.raw(h.encode()).raw(QByteArray(500, 'e'));
}

class DamagedStream : public StreamFraming, public ::testing::WithParamInterface<DamageCase>
{
};

TEST_P(DamagedStream, TheNextValidInputIsHandled)
{
    StreamBuilder s = GetParam().damage;
    // Both pictures must arrive, and nothing else: a 666 in the list would mean that damaged input
    // was decoded, a missing 1 that the search for the next header ran past it.
    s.header(kWireCodecRaw, 4, 2).packet(0, rawPicture(4, 2, 1), 1).packet(1, rawPicture(4, 2, 2), 2);
    ASSERT_TRUE(feed(s.bytes + QByteArray(24, '\0'), 13));
    EXPECT_EQ(receiver.timestamps, (QVector<qint64>{1, 2}));
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, DamagedStream,
    ::testing::Values(DamageCase{"UnknownCodec", oddHeader(12, 4, 2, 1)},
                      DamageCase{"ZeroWidth", oddHeader(kWireCodecRaw, 0, 2, 1)},
                      DamageCase{"ZeroGop", oddHeader(kWireCodecRaw, 4, 2, 0)},
                      DamageCase{"WrongVersion", oddHeader(kWireCodecRaw, 4, 2, 1, 16384, 2)},
                      DamageCase{"OddEncodedWidth", oddHeader(kWireCodecMpeg4, 15, 2, 1)},
                      DamageCase{"TinyBlocks", oddHeader(kWireCodecRaw, 4, 2, 1, 50)},
                      DamageCase{"RawPacketOfWrongSize", rawWithPacket(20)},
                      DamageCase{"NegativePacketSize", rawWithPacket(-5)},
                      DamageCase{"HugePacketSize", rawWithPacket(0x7fffffff)},
                      DamageCase{"ChunkLongerThanMissing", overlongChunk()},
                      DamageCase{"EncodedPacketBeyondBound", encodedBeyondBound()},
                      DamageCase{"Garbage", StreamBuilder().raw(QByteArray(333, 'g'))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StreamFraming, AnOverlongMetadataBlockClosesTheStreamUnread)
{
    StreamBuilder s;
    // Keeps only the tag of a real metadata block and puts a length of its own behind it, 0x200000
    // or 2097152 when read low byte first.
    s.raw(StreamBuilder().metadata(QByteArray()).bytes.left(kTagSize)).raw(QByteArray("\0\0\x20\0", 4));
    s.raw(QByteArray(100, 'm'));
    EXPECT_FALSE(feed(s.bytes));
    // Tag and length are consumed, but all 100 bytes of the body are still in the device: the
    // length is refused before any of the body is read.
    EXPECT_EQ(in.bytesAvailable(), 100);
}

TEST_F(StreamFraming, SnapshotsNeedADescriptionTheyMatch)
{
    // 4 x 2 pixels of 3 bytes make 24 bytes, the length that the last description calls for.
    const QByteArray pixels = QByteArray("\x01\x02\x03", 3).repeated(4 * 2);
    StreamBuilder s;
    // No description yet: skipped, and the stream goes on.
    s.snapshot(pixels).header(kWireCodecRaw, 4, 2).packet(0, rawPicture(4, 2, 0), 7);
    // Too large to be kept: its block is skipped too.
    s.metadata(describeImage(20000, 2, 24, "RGB2")).snapshot(pixels).packet(1, rawPicture(4, 2, 1), 8);
    s.metadata(describeImage(4, 2, 24, "RGB2")).snapshot(pixels).packet(2, rawPicture(4, 2, 2), 9);
    ASSERT_TRUE(feed(s.bytes + QByteArray(24, '\0')));
    // A picture follows each snapshot, so the three timestamps show that the skipped snapshot
    // blocks were passed over by exactly their length. Only the third snapshot has a usable
    // description, hence one entry in each list below.
    EXPECT_EQ(receiver.timestamps, (QVector<qint64>{7, 8, 9}));
    ASSERT_EQ(receiver.snapshots.size(), 1);
    ASSERT_EQ(receiver.descriptions.size(), 1);
    EXPECT_EQ(receiver.descriptions[0]->getParameter(RkMediaInfo::ParamSize).toSize(), QSize(4, 2));
    EXPECT_EQ(receiver.snapshots[0].getQSize(), QSize(4, 2));
    EXPECT_EQ(pixelsOf(receiver.snapshots[0]).left(3), QByteArray("\x01\x02\x03", 3));
}

TEST_F(StreamFraming, ASnapshotOfAnotherLengthThanItsDescriptionClosesTheStream)
{
    // 24 bytes of pixels against a description of 4 x 2 at 8 bits, which is 8 bytes. Unlike a
    // snapshot without a description, this one ends the stream.
    const QByteArray pixels(4 * 2 * 3, 'p');
    EXPECT_FALSE(feed(StreamBuilder().metadata(describeImage(4, 2, 8, "Y800")).snapshot(pixels).bytes));
    EXPECT_TRUE(receiver.snapshots.isEmpty());
}

TEST_F(StreamFraming, DescriptionsOfOtherMediaGoToTheReceiver)
{
    ASSERT_TRUE(feed(StreamBuilder().metadata(describeImage(4, 2, 24, "RGB2", 50)).bytes + QByteArray(24, '\0')));
    ASSERT_EQ(receiver.descriptions.size(), 1);
    EXPECT_EQ(receiver.descriptions[0]->getParameter(RkMediaInfo::ParamMediaType).toInt(), 50);
    // The description was handed on at once and is not held back for a snapshot to come.
    EXPECT_FALSE(framing.hasPendingDescription());
}

// Mutated and random streams: no fault, no leak (under the sanitizer build), and the framing
// keeps accepting input.
TEST_F(StreamFraming, SurvivesMutatedStreams)
{
    StreamBuilder valid;
    valid.header(kWireCodecRaw, 6, 4, 2, 120);
    for (int pts = 0; pts < 6; ++pts)
        valid.packet(pts, rawPicture(6, 4, pts), pts);
    valid.metadata(describeImage(2, 2, 24, "RGB2")).snapshot(QByteArray(12, 's'));
    valid.header(kWireCodecMpeg4, 16, 16, 1, 200).packet(0, QByteArray(300, 'm'));

    // The fixed seed makes each run produce the same streams, so a failing round can be repeated.
    QRandomGenerator random(20261215);
    for (int round = 0; round < 120; ++round) {
        QByteArray bytes = valid.bytes;
        // At most 8 edits of up to 39 removed bytes take away 312 bytes. The packet headers of the
        // six pictures alone are 480, so bytes never becomes empty and bounded() always gets a
        // positive range.
        const int edits = 1 + int(random.bounded(8));
        for (int e = 0; e < edits; ++e) {
            const int at = int(random.bounded(bytes.size()));
            switch (random.bounded(3)) {
            case 0: bytes[at] = char(random.bounded(256)); break;
            case 1: bytes.remove(at, int(random.bounded(40))); break;
            default: bytes.insert(at, QByteArray(int(random.bounded(40)), char(random.bounded(256))));
            }
        }
        // Every tenth round, 12 of the 120, replaces the whole stream with random bytes and keeps
        // only its length.
        if (round % 10 == 0)
            for (char& c : bytes)
                c = char(random.bounded(256));
        RkAVFrameCreator fresh;
        RkStreamFraming framer(&fresh);
        framer.setReceiver(&receiver);
        framer.setSuspended(false);
        // Hides the fixture's feed() inside the loop. The call after the loop is the fixture's
        // again, with its own creator and framing that no mutated bytes have reached.
        ByteFeed feed;
        for (int at = 0; at < bytes.size(); at += 37) {
            feed.append(bytes.mid(at, 37));
            if (!framer.consume(&feed) || !framer.consume(&feed))
                break;
        }
        // Has to run inside the round, while the creator whose queue holds the pictures still
        // exists. The receiver is the fixture's and gathers from all rounds.
        QCoreApplication::sendPostedEvents();
    }
    EXPECT_TRUE(feed(valid.bytes + QByteArray(24, '\0')));
    EXPECT_GE(receiver.timestamps.size(), 3);
}

} // namespace
