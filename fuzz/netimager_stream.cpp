// The remote camera's video stream as the client reads it from the socket: the input's first byte
// sets the size of the pieces the bytes arrive in, the rest is the stream. The framing cuts it into
// stream headers, packets, metadata and snapshots, the frame creator reassembles and decodes the
// pictures; every picture, description and snapshot handed to the receiver is then read.
//
// With KESTRIX_NETIMAGER_SEED_OUT naming a folder, the seeds are written there instead, framed as
// the server's writer frames them (how the seeds were made).
#include "netcamcodec.h"
#include "rkmediainfo.h"
#include "rkavframecreator.h"
#include "rkpixellocker.h"
#include "rkstreamframing.h"
#include "streamtestsupport.h"

#include "fuzzsupport.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using streamtest::StreamBuilder;

void writeSeeds(const char* folder)
{
    const auto write = [folder](const char* name, const QByteArray& stream) {
        std::ofstream out(std::string(folder) + "/" + name, std::ios::binary);
        out.put(char(0));
        out.write(stream.constData(), stream.size());
    };
    const QByteArray picture = streamtest::rawPicture(16, 8, 3);
    StreamBuilder raw;
    raw.header(netcam::kWireCodecRaw, 16, 8).packet(0, picture, 100).packet(1, picture, 200);
    write("raw_pictures", raw.bytes);
    StreamBuilder tagged;
    tagged.header(netcam::kWireCodecRaw, 16, 8)
        .metadata(streamtest::describeImage(16, 8, 24, "RGB2", 50))
        .packet(0, picture, 100)
        .metadata(streamtest::describeImage(4, 2, 24, "RGB2"))
        .snapshot(QByteArray(24, 's'));
    write("metadata_and_snapshot", tagged.bytes);
    // 60,000 levels inside the description: refused by the nesting bound, under the frame cap.
    QByteArray deepPacket = streamtest::describeImage(16, 8, 24, "RGB2", 50);
    const int inside = deepPacket.indexOf('>', deepPacket.indexOf("<rdf:Description")) + 1;
    deepPacket.insert(inside, QByteArray("<a>").repeated(60000) + QByteArray("</a>").repeated(60000));
    StreamBuilder deep;
    deep.header(netcam::kWireCodecRaw, 16, 8).metadata(deepPacket);
    write("deep_metadata", deep.bytes);
}

quint64 readPixels(const RkImage& image)
{
    RkImage copy(image);
    RkPixelLocker pixels(&copy);
    quint64 total = 0;
    const unsigned char* data = pixels.getData();
    for (std::size_t i = 0; data && i < copy.getByteSize(); ++i)
        total += data[i];
    return total;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (const char* out = std::getenv("KESTRIX_NETIMAGER_SEED_OUT")) {
        writeSeeds(out);
        return 0;
    }
    if (size < 1)
        return 0;
    fuzzsupport::ensureApplication();
    const int piece = data[0] == 0 ? int(size) : data[0];
    const QByteArray stream(reinterpret_cast<const char*>(data + 1), int(size - 1));

    // One frame creator for the run, reset for each input: its picture queue takes 100 ms to go.
    static RkAVFrameCreator* creator = new RkAVFrameCreator;
    creator->reset();
    RkStreamFraming framing(creator);
    streamtest::Receiver receiver;
    framing.setReceiver(&receiver);
    framing.setSuspended(false);
    streamtest::ByteFeed in;
    bool open = true;
    for (int at = 0; at < stream.size() && open; at += piece) {
        in.append(stream.mid(at, piece));
        // A read ends after a tagged body, as at the arrival of more bytes on the socket.
        for (int i = 0; open && i < 4; ++i)
            open = framing.consume(&in);
    }
    QCoreApplication::sendPostedEvents();

    volatile quint64 total = 0;
    for (const RkImage& picture : receiver.pictures)
        total += readPixels(picture);
    for (const RkImage& snapshot : receiver.snapshots)
        total += readPixels(snapshot);
    for (const auto& description : receiver.descriptions)
        total += quint64(description->getParameter(RkMediaInfo::ParamSize).toSize().width());
    return 0;
}
