#include "mp4header.h"

#include "descriptorio.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <unistd.h>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

constexpr AVRational kMicroseconds{1, 1000000};

constexpr uint32_t fourcc(const char (&name)[5])
{
    return uint32_t(uint8_t(name[0])) << 24 | uint32_t(uint8_t(name[1])) << 16 | uint32_t(uint8_t(name[2])) << 8 |
           uint32_t(uint8_t(name[3]));
}

// The header of a fragmented file is a few KiB; one far larger is no header this muxer wrote.
constexpr int64_t kLargestMoov = 1 << 20;
constexpr int kBoxHeader = 8;
constexpr int kLargeBoxHeader = 16;

// Where the duration of the movie header and of a track header stands after the box header, by
// the box's version (0: 32 bits; 1: 64 bits); the movie header's time scale stands 4 bytes before.
constexpr int kMvhdDuration[] = {24, 32};
constexpr int kTkhdDuration[] = {28, 36};

uint64_t readBig(const uint8_t* bytes, int count)
{
    uint64_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

struct Box
{
    uint32_t type = 0;
    int64_t offset = 0; // of its header, in the bytes read
    int64_t size = 0;   // header included
};

// The box at offset in bytes[0, end); false when no whole box header fits, or its size does not.
bool boxAt(const uint8_t* bytes, int64_t offset, int64_t end, int64_t sizeLimit, Box* box)
{
    if (end - offset < kBoxHeader)
        return false;
    const uint8_t* at = bytes + offset;
    box->offset = offset;
    box->type = uint32_t(readBig(at + 4, 4));
    box->size = int64_t(readBig(at, 4));
    if (box->size == 1 && end - offset >= kLargeBoxHeader)
        box->size = int64_t(readBig(at + kBoxHeader, 8));
    return box->size >= kBoxHeader && box->size <= sizeLimit;
}

// A duration written into the file: its place and width.
struct Field
{
    int64_t offset;
    int bytes;
};

// The duration fields of the movie header and its track headers in the moov's bytes, and the
// movie's time scale; false when the moov is not as the muxer writes it.
bool findDurations(const std::vector<uint8_t>& moov, int64_t moovOffset, std::vector<Field>* fields,
                   uint32_t* timeScale)
{
    const auto end = int64_t(moov.size());
    const uint8_t* bytes = moov.data();
    Box box;
    for (int64_t at = kBoxHeader; boxAt(bytes, at, end, end - at, &box); at += box.size) {
        const bool movie = box.type == fourcc("mvhd");
        if (movie || box.type == fourcc("trak")) {
            Box header = box;
            if (!movie && !boxAt(bytes, at + kBoxHeader, at + box.size, box.size - kBoxHeader, &header))
                return false;
            if (!movie && header.type != fourcc("tkhd"))
                continue;
            if (header.size <= kBoxHeader)
                return false;
            const int version = bytes[header.offset + kBoxHeader];
            if (version > 1)
                return false;
            const int place = (movie ? kMvhdDuration : kTkhdDuration)[version];
            const int width = version == 0 ? 4 : 8;
            if (header.size < place + width)
                return false;
            if (movie)
                *timeScale = uint32_t(readBig(bytes + header.offset + place - 4, 4));
            fields->push_back({moovOffset + header.offset + place, width});
        }
    }
    return *timeScale != 0 && !fields->empty();
}

bool readAt(int fd, int64_t offset, uint8_t* bytes, size_t count)
{
    return ::pread(fd, bytes, count, off_t(offset)) == ssize_t(count);
}

// The top-level box at offset of a file of fileSize bytes; false when none fits there.
bool fileBoxAt(int fd, int64_t offset, int64_t fileSize, int64_t sizeLimit, Box* box)
{
    uint8_t header[kLargeBoxHeader];
    const auto count = size_t(std::min<int64_t>(kLargeBoxHeader, fileSize - offset));
    if (offset >= fileSize || !readAt(fd, offset, header, count) || !boxAt(header, 0, int64_t(count), sizeLimit, box))
        return false;
    box->offset = offset;
    return true;
}

// The moov before the first fragment, read whole; its offset in *offset. Empty when there is none.
std::vector<uint8_t> readMoov(int fd, int64_t fileSize, int64_t* offset)
{
    Box box;
    for (int64_t at = 0; fileBoxAt(fd, at, fileSize, fileSize - at, &box); at += box.size) {
        if (box.type == fourcc("moof") || box.type == fourcc("mdat"))
            break;
        if (box.type == fourcc("moov") && box.size <= kLargestMoov) {
            std::vector<uint8_t> moov(static_cast<size_t>(box.size));
            *offset = at;
            if (readAt(fd, at, moov.data(), moov.size()))
                return moov;
            break;
        }
    }
    return {};
}

int writeBig(int fd, const Field& field, uint64_t value)
{
    uint8_t bytes[8];
    for (int i = 0; i < field.bytes; ++i)
        bytes[i] = uint8_t(value >> (8 * (field.bytes - 1 - i)));
    const ssize_t put = ::pwrite(fd, bytes, size_t(field.bytes), off_t(field.offset));
    return put == field.bytes ? 0 : AVERROR(put < 0 ? errno : EIO);
}

} // namespace

void WrittenSpan::add(const AVPacket& packet, const AVStream& stream)
{
    if (packet.pts == AV_NOPTS_VALUE)
        return;
    int64_t duration = 0;
    if (packet.duration > 0)
        duration = av_rescale_q(packet.duration, stream.time_base, kMicroseconds);
    else if (stream.avg_frame_rate.num > 0)
        duration = av_rescale_q(1, av_inv_q(stream.avg_frame_rate), kMicroseconds);
    const int64_t at = av_rescale_q(packet.pts, stream.time_base, kMicroseconds);
    start = std::min(start, at);
    end = std::max(end, at + duration);
}

int stateDurationInHeader(AVFormatContext* format, const WrittenSpan& span)
{
    const int fd = format ? descriptorOf(format->pb) : -1;
    if (fd < 0 || std::strcmp(format->oformat->name, "mp4") != 0 || span.end <= span.start)
        return 0;
    // The moov was written with the first fragment; writing beside the context leaves its place.
    avio_flush(format->pb);
    if (format->pb->error < 0)
        return format->pb->error;
    int64_t moovOffset = 0;
    const std::vector<uint8_t> moov = readMoov(fd, avio_tell(format->pb), &moovOffset);
    std::vector<Field> fields;
    uint32_t timeScale = 0;
    if (!findDurations(moov, moovOffset, &fields, &timeScale))
        return 0;
    const auto duration = uint64_t(av_rescale_rnd(span.end - span.start, timeScale, kMicroseconds.den, AV_ROUND_UP));
    for (const Field& field : fields) {
        const int code = field.bytes == 4 && duration > UINT32_MAX ? 0 : writeBig(fd, field, duration);
        if (code < 0)
            return code;
    }
    return 0;
}

int64_t wholeMp4Length(int fd, int64_t fileSize)
{
    Box box;
    int64_t at = 0;
    while (fileBoxAt(fd, at, fileSize, INT64_MAX, &box)) {
        if (box.size > fileSize - at)
            return box.type == fourcc("mdat") ? fileSize : at;
        at += box.size;
    }
    return at;
}
