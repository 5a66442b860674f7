// What a network camera's peer sends: a control connection's bytes as the camera server reads
// them, and the stream's block headers as a client reads them.
//
// Input: byte 0 sets the size of the pieces the bytes arrive in, byte 1 the line cap (small, so
// the overlong-line path is reached). The rest goes through the bounded line splitter, which
// must hand out exactly the complete lines a plain scan finds before the first overlong one;
// each line is parsed as a request and its value checked against the kinds of parameter a
// client is told about. The same bytes are then read as stream, packet and chunk headers, and
// what was decoded must survive being written and read again.
#include "mvrequestcheck.h"
#include "netcamjson.h"
#include "netcamlimits.h"
#include "netcamlinesplitter.h"
#include "netcamwire.h"

#include <QJsonValue>
#include <QRect>
#include <QRectF>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The complete lines of `bytes` up to the first one longer than `cap`, as the splitter promises.
std::vector<QByteArray> referenceLines(const QByteArray& bytes, int cap, bool& overflow)
{
    std::vector<QByteArray> lines;
    overflow = false;
    int start = 0;
    for (int i = 0; i < bytes.size(); ++i) {
        if (i - start + 1 > cap && bytes.at(i) != '\n') {
            overflow = true;
            return lines;
        }
        if (bytes.at(i) == '\n') {
            lines.push_back(bytes.mid(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

const std::vector<MvDescribedParam>& describedParams()
{
    static const std::vector<MvDescribedParam> params = [] {
        std::vector<MvDescribedParam> list(8);
        list[0].valueType = QMetaType::Int;
        list[0].minMax = {0, 100};
        list[1].valueType = QMetaType::Double;
        list[1].minMax = {-1.0, 1.0};
        list[2].valueType = QMetaType::Int;
        list[2].choices = {{QStringLiteral("off"), 0}, {QStringLiteral("on"), 1}};
        list[3].valueType = QMetaType::QString;
        list[4].valueType = QMetaType::Bool;
        list[5].valueType = QMetaType::QRect;
        list[6].valueType = QMetaType::QVariantList;
        list[6].accessory = true;
        list[6].minMax = {0, 1000};
        list[7].valueType = QMetaType::QVariantList;
        return list;
    }();
    return params;
}

// A value a request may set stays inside what the client was told.
void checkRequestValue(const QJsonValue& value)
{
    for (const MvDescribedParam& param : describedParams()) {
        QVariant result;
        if (!valueFromRequest(value, param, result))
            continue;
        if (result.userType() != param.valueType && !(param.valueType == QMetaType::QVariantList))
            abort();
        if (param.minMax.first.isValid() && param.valueType != QMetaType::QVariantList) {
            const double v = result.toDouble();
            if (v < param.minMax.first.toDouble() - 1e-6 || v > param.minMax.second.toDouble() + 1e-6)
                abort();
        }
        if (param.valueType == QMetaType::QString && result.toString().size() > netcam::kMaxStringChars)
            abort();
        if (param.valueType == QMetaType::QVariantList) {
            const QVariantList list = result.toList();
            if (list.size() > netcam::kMaxListElements || (param.accessory && list.size() != 2))
                abort();
        }
    }
    double rect[4];
    if (fourNumbers(value, rect) && !(std::isfinite(rect[0]) && std::isfinite(rect[3])))
        abort();
}

void readRequest(const QByteArray& line)
{
    if (line.contains('\n'))
        abort();
    const QJsonObject request = netcam::parseLine(line);
    netcam::intMember(request, QStringLiteral("dev"));
    netcam::intMember(request, QStringLiteral("p_typ"));
    netcam::intMember(request, QStringLiteral("p_set"));
    checkRequestValue(request.value(QStringLiteral("p_val")));
    checkRequestValue(request.value(QStringLiteral("OptMod")));
}

void readHeaders(const QByteArray& bytes)
{
    netcam::StreamHeader stream;
    if (netcam::StreamHeader::decode(bytes, stream)) {
        netcam::StreamHeader again;
        if (!netcam::StreamHeader::decode(stream.encode(), again) || again.codecId != stream.codecId
            || again.gopSize != stream.gopSize || again.width != stream.width || again.height != stream.height
            || again.maxBlockSize != stream.maxBlockSize || again.version != stream.version)
            abort();
        if (netcam::effectiveBlockSize(stream.maxBlockSize) <= 0)
            abort();
    }
    netcam::PacketHeader packet;
    if (netcam::PacketHeader::decode(bytes, packet)) {
        netcam::PacketHeader again;
        if (!netcam::PacketHeader::decode(packet.encode(), again) || again.chunkCount != packet.chunkCount
            || again.imageTimestamp != packet.imageTimestamp || again.pts != packet.pts || again.dts != packet.dts
            || again.size != packet.size || again.streamIndex != packet.streamIndex || again.flags != packet.flags
            || again.sideDataCount != packet.sideDataCount || again.duration != packet.duration
            || again.pos != packet.pos)
            abort();
        if (netcam::chunkCount(packet.size, 0) < 0)
            abort();
    }
    netcam::ChunkHeader chunk;
    if (netcam::ChunkHeader::decode(bytes, chunk)) {
        char encoded[netcam::kChunkHeaderSize];
        chunk.encodeInto(encoded);
        netcam::ChunkHeader again;
        if (!netcam::ChunkHeader::decode(QByteArray(encoded, sizeof encoded), again)
            || again.packetId != chunk.packetId || again.index != chunk.index)
            abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int piece = 1 + data[0];
    const int cap = 8 + data[1];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 2), int(size - 2));

    netcam::LineSplitter splitter(cap);
    std::vector<QByteArray> lines;
    bool refused = false;
    for (int at = 0; at < bytes.size() && !refused; at += piece) {
        refused = !splitter.append(bytes.mid(at, piece));
        QByteArray line;
        while (splitter.takeLine(line))
            lines.push_back(line);
        if (splitter.pendingBytes() < 0 || (!refused && splitter.pendingBytes() > cap))
            abort();
    }
    bool overflow = false;
    if (lines != referenceLines(bytes, cap, overflow) || refused != overflow || splitter.overflowed() != overflow)
        abort();
    for (const QByteArray& line : lines)
        readRequest(line);

    readHeaders(bytes);
    return 0;
}
