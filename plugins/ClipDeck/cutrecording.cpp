#include "cutrecording.h"

#include "descriptorio.h"
#include "mp4header.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

// The system's error numbers stay below this; FFmpeg's own codes are tags far above it.
constexpr int kLargestSystemError = 4096;

// An ASF file: a header object, then a data object of packets of one size, which its file
// properties state. Each object starts with its GUID and its 64-bit size.
constexpr uint8_t kAsfHeaderGuid[16] = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                        0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
constexpr uint8_t kAsfFilePropertiesGuid[16] = {0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11,
                                                0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
constexpr int kAsfObjectHeader = 24;
constexpr int kAsfHeaderObjectHeader = 30; // and the count of its objects, two reserved bytes
constexpr int kAsfDataObjectHeader = 50;   // and the file's id, its packet count, two reserved bytes
constexpr int kAsfMinimumPacketSize = 92;  // in the file properties; the maximum follows
constexpr int64_t kLargestAsfHeader = 1 << 20;

// FFmpeg's error as the system's number.
int systemError(int code)
{
    if (code >= 0)
        return 0;
    const int error = AVUNERROR(code);
    if (error > 0 && error < kLargestSystemError)
        return error;
    switch (code) {
    case AVERROR_INVALIDDATA:
        return EBADMSG;
    case AVERROR_EOF:
        return ENODATA;
    case AVERROR_DEMUXER_NOT_FOUND:
    case AVERROR_MUXER_NOT_FOUND:
    case AVERROR_DECODER_NOT_FOUND:
    case AVERROR_STREAM_NOT_FOUND:
    case AVERROR_PATCHWELCOME:
        return ENOTSUP;
    default:
        return EIO;
    }
}

uint64_t readLittle(const uint8_t* bytes, int count)
{
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

// An ASF file up to its last whole data packet: its demuxer hands on what a torn packet holds of
// a frame as if it were the whole frame. The file's size when it is no ASF of packets of one size.
int64_t wholeAsfLength(int fd, int64_t fileSize)
{
    uint8_t start[kAsfObjectHeader];
    if (::pread(fd, start, sizeof start, 0) != ssize_t(sizeof start) ||
        std::memcmp(start, kAsfHeaderGuid, sizeof kAsfHeaderGuid) != 0)
        return fileSize;
    const auto headerSize = int64_t(readLittle(start + 16, 8));
    if (headerSize < kAsfHeaderObjectHeader || headerSize > std::min(fileSize, kLargestAsfHeader))
        return fileSize;
    std::vector<uint8_t> header(static_cast<size_t>(headerSize));
    if (::pread(fd, header.data(), header.size(), 0) != ssize_t(header.size()))
        return fileSize;
    int64_t size = 0;
    for (int64_t at = kAsfHeaderObjectHeader; at + kAsfObjectHeader <= headerSize; at += size) {
        const uint8_t* object = header.data() + at;
        size = int64_t(readLittle(object + 16, 8));
        if (size < kAsfObjectHeader || size > headerSize - at)
            return fileSize;
        if (std::memcmp(object, kAsfFilePropertiesGuid, sizeof kAsfFilePropertiesGuid) != 0)
            continue;
        if (size < kAsfMinimumPacketSize + 8)
            return fileSize;
        const auto packet = int64_t(readLittle(object + kAsfMinimumPacketSize, 4));
        const int64_t data = headerSize + kAsfDataObjectHeader;
        if (packet == 0 || packet != int64_t(readLittle(object + kAsfMinimumPacketSize + 4, 4)) || fileSize < data)
            return fileSize;
        return data + (fileSize - data) / packet * packet;
    }
    return fileSize;
}

// The part of the cut file that the demuxer is to read.
int64_t wholeLength(int fd, int64_t fileSize, const AVOutputFormat* format)
{
    if (std::strcmp(format->name, "mp4") == 0)
        return wholeMp4Length(fd, fileSize);
    if (std::strcmp(format->name, "asf") == 0)
        return wholeAsfLength(fd, fileSize);
    return fileSize;
}

bool copied(AVMediaType type)
{
    return type == AVMEDIA_TYPE_VIDEO || type == AVMEDIA_TYPE_AUDIO || type == AVMEDIA_TYPE_SUBTITLE;
}

class Rewrite
{
public:
    Rewrite() = default;
    Rewrite(const Rewrite&) = delete;
    Rewrite& operator=(const Rewrite&) = delete;
    ~Rewrite()
    {
        av_packet_free(&m_packet);
        if (m_out)
            closeDescriptorIo(&m_out->pb);
        avformat_free_context(m_out);
        avformat_close_input(&m_in);
        closeDescriptorIo(&m_input);
    }

    // 0 or FFmpeg's error.
    int run(int cutFd, int64_t length, const char* cutName, const AVOutputFormat* format, int outFd)
    {
        m_input = openDescriptorReader(cutFd, length);
        m_in = avformat_alloc_context();
        m_packet = av_packet_alloc();
        if (!m_input || !m_in || !m_packet)
            return AVERROR(ENOMEM);
        m_in->pb = m_input;
        int code = avformat_open_input(&m_in, cutName, nullptr, nullptr);
        if (code >= 0)
            code = avformat_find_stream_info(m_in, nullptr);
        if (code >= 0)
            code = avformat_alloc_output_context2(&m_out, format, nullptr, nullptr);
        if (code < 0)
            return code;
        m_out->pb = openDescriptorWriter(outFd);
        if (!m_out->pb)
            return AVERROR(ENOMEM);
        code = copyStreams();
        if (code >= 0)
            code = avformat_write_header(m_out, nullptr);
        int packets = 0;
        if (code >= 0)
            code = copyPackets(&packets);
        if (code >= 0 && packets == 0)
            code = AVERROR_EOF;
        if (code >= 0)
            code = av_write_trailer(m_out);
        const int closed = closeDescriptorIo(&m_out->pb);
        return code < 0 ? code : closed;
    }

private:
    int copyStreams()
    {
        for (unsigned i = 0; i < m_in->nb_streams; ++i) {
            const AVStream* from = m_in->streams[i];
            if (!copied(from->codecpar->codec_type)) {
                m_streamOf.push_back(-1);
                continue;
            }
            AVStream* to = avformat_new_stream(m_out, nullptr);
            if (!to)
                return AVERROR(ENOMEM);
            const int code = avcodec_parameters_copy(to->codecpar, from->codecpar);
            if (code < 0)
                return code;
            // The tag of the cut file's container may mean nothing in the new one's.
            to->codecpar->codec_tag = 0;
            to->time_base = from->time_base;
            to->avg_frame_rate = from->avg_frame_rate;
            to->sample_aspect_ratio = from->sample_aspect_ratio;
            to->disposition = from->disposition;
            m_streamOf.push_back(to->index);
        }
        return m_out->nb_streams > 0 ? 0 : AVERROR_STREAM_NOT_FOUND;
    }

    // Every whole packet up to the tear: a packet cut short, or a read that met the end inside a
    // box, a cluster or a page. A failed read of the file itself fails the rewrite.
    int copyPackets(int* packets)
    {
        for (;;) {
            if (av_read_frame(m_in, m_packet) < 0)
                return std::min(m_in->pb->error, 0);
            const int from = m_packet->stream_index;
            const int to = from < int(m_streamOf.size()) ? m_streamOf[size_t(from)] : -1;
            if (m_packet->flags & AV_PKT_FLAG_CORRUPT) {
                av_packet_unref(m_packet);
                return 0;
            }
            if (to < 0) {
                av_packet_unref(m_packet);
                continue;
            }
            av_packet_rescale_ts(m_packet, m_in->streams[from]->time_base, m_out->streams[to]->time_base);
            m_packet->stream_index = to;
            m_packet->pos = -1;
            const int code = av_interleaved_write_frame(m_out, m_packet);
            if (code < 0)
                return code;
            ++*packets;
        }
    }

    AVIOContext* m_input = nullptr;
    AVFormatContext* m_in = nullptr;
    AVFormatContext* m_out = nullptr;
    AVPacket* m_packet = nullptr;
    // The new file's stream of each of the cut file's streams; -1 for one not copied.
    std::vector<int> m_streamOf;
};

} // namespace

int rewriteWhole(const QString& cutFile, int outFd)
{
    const QByteArray name = QFile::encodeName(cutFile);
    const AVOutputFormat* format = av_guess_format(nullptr, name.constData(), nullptr);
    if (!format)
        return ENOTSUP;
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat info {};
    int error = ::fstat(fd, &info) == 0 ? 0 : errno;
    if (error == 0) {
        Rewrite rewrite;
        error = systemError(rewrite.run(fd, wholeLength(fd, info.st_size, format), name.constData(), format, outFd));
    }
    ::close(fd);
    return error;
}
