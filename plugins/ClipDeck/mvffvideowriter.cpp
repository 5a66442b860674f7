/*
 * Encodes images with FFmpeg and muxes them into a hidden working file, which gets its proper name
 * when the recording ends. The order of calls is initialize, startRecording, writeFrame for each
 * image, closeWriter; m_initialized and m_started turn away calls out of turn. An image is brought
 * to the encoder's width and pixel format in m_frame, and writePackets muxes at once what the
 * encoder yields. A failed write sets m_cut, which closeWriter turns into the ending it hands to
 * releaseFfmpegObjects, where the file is closed and the FFmpeg objects are freed.
 */
#include "mvffvideowriter.h"

#include "descriptorio.h"
#include "mfh264encoder.h"
#include "mp4fragments.h"
#include "mvffmpegstatus.h"
#include "recordingfiles.h"
#include "rkimage.h"
#include "rkpixengine.h"

#include <QFile>
#include <QFileInfo>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

namespace {

// Picks the branch of fillOptions: Mpeg4 and H264 return early with a setting of their own,
// Quality goes on to the rate and size rules that depend on the quality number.
enum class Options { Mpeg4, H264, Quality };

struct CodecRow
{
    FourCC code;
    AVCodecID id;
    AVPixelFormat pixelFormat;
    Options options;
};

// writeFrameToFfmpegStream fills any format but NV12 as planar 4:2:0, so a row with a third format
// needs a conversion of its own there.
const CodecRow kCodecRows[] = {
    {u"FMP4"_4cc, AV_CODEC_ID_MPEG4, AV_PIX_FMT_YUV420P, Options::Mpeg4},
    {u"X264"_4cc, AV_CODEC_ID_H264, AV_PIX_FMT_NV12, Options::H264},
    {u"THEO"_4cc, AV_CODEC_ID_THEORA, AV_PIX_FMT_YUV420P, Options::Quality},
    {u"VP80"_4cc, AV_CODEC_ID_VP8, AV_PIX_FMT_YUV420P, Options::Quality},
    {u"VP90"_4cc, AV_CODEC_ID_VP9, AV_PIX_FMT_YUV420P, Options::Quality},
};

// Points into the static table, so the row stays valid; nullptr for an unlisted code, which
// initialize reports before it allocates anything.
const CodecRow* findRow(FourCC code)
{
    for (const CodecRow& row : kCodecRows) {
        if (row.code == code)
            return &row;
    }
    return nullptr;
}

// avcodec_find_encoder gives null when the FFmpeg build has no encoder for the id, so the caller
// must check.
const AVCodec* findEncoder(const CodecRow& row)
{
    return row.id == AV_CODEC_ID_H264 ? findSoftwareH264Encoder() : avcodec_find_encoder(row.id);
}

// A higher crf means a coarser picture and a smaller file: 4 gives the finest here (20), 3 gives
// 30, 0 to 2 give 40, and a number outside 0 to 4 gives the coarsest, 50.
int crfForQuality(int quality)
{
    switch (quality) {
    case 0:
    case 1:
    case 2:
        return 40;
    case 3:
        return 30;
    case 4:
        return 20;
    default:
        return 50;
    }
}

// Fills the dictionary; the result is that of the last option call.
int fillOptions(AVDictionary** options, const CodecRow& row, AVCodecContext* context, const QSize& size,
                int bitRate, int quality)
{
    switch (row.options) {
    case Options::Mpeg4:
        av_dict_set_int(options, "b", bitRate, 0);
        return av_dict_set(options, "vtag", "xvid", 0);
    case Options::H264:
        return av_dict_set(options, "preset", "fast", 0);
    case Options::Quality:
        break;
    }
    // Equal lower and upper limits ask the encoder for a constant bit rate.
    if (quality == 0) {
        av_dict_set_int(options, "minrate", bitRate, 0);
        av_dict_set_int(options, "maxrate", bitRate, 0);
    } else if (quality == 1 && size.width() > 0) {
        // Quality 1 fixes the width at 1280 and keeps the proportions, also when that enlarges:
        // 640x480 becomes 1280x960. The context must be changed before avcodec_open2, and later
        // code has to take the size from it, not from the size asked for.
        context->width = 1280;
        context->height = int(1280.0 / size.width() * size.height());
    }
    av_dict_set_int(options, "crf", crfForQuality(quality), 0);
    av_dict_set_int(options, "b", bitRate, 0);
    av_dict_set(options, "deadline", "realtime", 0);
    return av_dict_set_int(options, "cpu-used", 5, 0);
}

} // namespace

MvFfVideoWriter::MvFfVideoWriter()
{
    // The suffixes here are also the ones initialize accepts, compared in lower case.
    m_codecList = {{"mp4", u"FMP4"_4cc}, {"mp4", u"X264"_4cc}, {"ogv", u"THEO"_4cc}, {"ivf", u"VP80"_4cc},
                   {"ivf", u"VP90"_4cc}, {"webm", u"VP80"_4cc}, {"webm", u"VP90"_4cc}};
}

MvFfVideoWriter::~MvFfVideoWriter()
{
    // A running recording is ended and kept. The release after it serves an initialize that failed
    // midway: closeWriter frees nothing while m_initialized is false.
    if (m_started)
        closeWriter(false);
    releaseFfmpegObjects(recordingfiles::Ending::Discarded);
}

RkAppStatus MvFfVideoWriter::initialize(const QString& path, const QSize& size, int frameRateNum, int frameRateDen,
                                        int bitRate, FourCC compression, int quality)
{
    const QString source = QStringLiteral("MvFfVideoWriter::initialize");
    // The encoders' notes on their settings are no conditions for the console; errors still are.
    av_log_set_level(AV_LOG_ERROR);
    const CodecRow* row = findRow(compression);
    if (!row)
        return ffmpegErrorStatus("Video codec fourcc not supported", source);
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool suffixKnown = std::any_of(m_codecList.cbegin(), m_codecList.cend(),
                                         [&](const QPair<QString, FourCC>& e) { return e.first == suffix; });
    if (!suffixKnown)
        return ffmpegErrorStatus("Video file format not supported", source);

    QString step;
    // Captures step by reference and reads it at the moment of failure, so step must be set before
    // the call it names. A code of 0, when a call gave no object yet no error, becomes -1 so that
    // the status does not carry the number of success.
    auto failed = [&](int code) {
        return ffmpegErrorStatus("ffmpeg initialization failed", source, code == 0 ? -1 : code, step);
    };

    step = QStringLiteral("avformat_alloc_output_context2");
    // The container format is guessed from the suffix of the path; no file is opened yet.
    int code = avformat_alloc_output_context2(&m_formatContext, nullptr, nullptr, path.toLocal8Bit().constData());
    if (code < 0 || !m_formatContext)
        return failed(code);
    writeFragmentsAsTheyEnd(m_formatContext);

    step = QStringLiteral("avcodec_find_encoder");
    const AVCodec* codec = findEncoder(*row);
    if (!codec)
        return failed(-1);

    step = QStringLiteral("avformat_new_stream");
    m_stream = avformat_new_stream(m_formatContext, nullptr);
    if (!m_stream)
        return failed(-1);

    step = QStringLiteral("stream->codec");
    m_codecContext = avcodec_alloc_context3(codec);
    if (!m_codecContext)
        return failed(-1);

    step = QStringLiteral("av_opt_set");
    m_codecContext->bit_rate = bitRate;
    m_codecContext->width = size.width();
    m_codecContext->height = size.height();
    // The time base is the inverse of the frame rate, so one tick is one frame: 30000/1001 frames
    // per second give ticks of 1001/30000 s. That lets writeFrameToFfmpegStream simply count pts
    // up by one.
    m_stream->time_base = AVRational{frameRateDen, frameRateNum};
    m_stream->avg_frame_rate = AVRational{frameRateNum, frameRateDen};
    m_codecContext->time_base = m_stream->time_base;
    m_codecContext->framerate = m_stream->avg_frame_rate;
    // A group size of 0 makes each frame a key frame; otherwise at most 15 frames pass from one
    // key frame to the next. Without B frames, packets leave the encoder in display order.
    m_codecContext->gop_size = quality == 4 ? 0 : 15;
    m_codecContext->max_b_frames = 0;
    m_codecContext->pix_fmt = row->pixelFormat;
    AVDictionary* options = nullptr;
    code = fillOptions(&options, *row, m_codecContext, size, bitRate, quality);
    addPromptEncoderOptions(codec, &options);
    if (code < 0) {
        av_dict_free(&options);
        return failed(code);
    }
    // Such containers keep the codec's parameter sets in their own header instead of in the
    // packets. The encoder must know this before it is opened.
    if (m_formatContext->oformat->flags & AVFMT_GLOBALHEADER)
        m_codecContext->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

    step = QStringLiteral("avcodec_open2");
    code = avcodec_open2(m_codecContext, codec, &options);
    av_dict_free(&options);
    // Copied after opening, because opening is what fills in the encoder's extradata that the
    // container header needs.
    if (code >= 0)
        code = avcodec_parameters_from_context(m_stream->codecpar, m_codecContext);
    if (code < 0)
        return failed(code);

    if (!(m_formatContext->oformat->flags & AVFMT_NOFILE)) {
        // The name is taken before a frame is written: a recording whose file cannot be made and
        // locked does not start.
        step = QStringLiteral("open");
        const recordingfiles::Reservation reserved = recordingfiles::open(path);
        if (reserved.error != 0)
            return failed(AVERROR(reserved.error));
        step = QStringLiteral("avio_open");
        code = openFileIo(&m_formatContext->pb, QFile::encodeName(reserved.working).constData());
        if (code < 0) {
            // m_openPath is not set yet, so a later release would not know of this reservation; it
            // has to be given back here.
            recordingfiles::close(path, recordingfiles::Ending::Discarded);
            return failed(code);
        }
        // From here on releaseFfmpegObjects is responsible for ending the file.
        m_openPath = path;
        m_workingFile = QFile::encodeName(reserved.working);
    }

    step = QStringLiteral("av_frame_alloc");
    m_frame = av_frame_alloc();
    m_packet = av_packet_alloc();
    if (!m_frame || !m_packet)
        return failed(-1);
    // The sizes come from the context, which fillOptions may have changed. The pts counts the
    // frames sent so far.
    m_frame->pts = 0;
    m_frame->format = m_codecContext->pix_fmt;
    m_frame->width = m_codecContext->width;
    m_frame->height = m_codecContext->height;

    step = QStringLiteral("av_image_alloc");
    // One buffer holds all the planes, with data[0] at its start. It is not reference counted, so
    // av_frame_free would not free it; releaseFfmpegObjects does that first.
    code = av_image_alloc(m_frame->data, m_frame->linesize, m_frame->width, m_frame->height,
                          AVPixelFormat(m_frame->format), 32);
    if (code < 0)
        return failed(code);

    m_initialized = true;
    return RkAppStatus();
}

QList<QPair<QString, FourCC>> MvFfVideoWriter::getCodecList()
{
    return m_codecList;
}

RkAppStatus MvFfVideoWriter::startRecording()
{
    const QString source = QStringLiteral("MvFfVideoWriter::startRecording");
    if (!m_initialized)
        return ffmpegErrorStatus("Video writer not initialized", source);
    if (m_started)
        return ffmpegErrorStatus("Video writer is already started", source);
    RkExclusiveLocker locker(&m_lock);
    AVDictionary* options = nullptr;
    addFragmentedMp4Flags(m_formatContext->oformat->name, &options);
    // Writing the header may replace the stream's time base with one the container prefers. On
    // failure m_started stays false, and closeWriter then discards the file.
    const int code = avformat_write_header(m_formatContext, &options);
    av_dict_free(&options);
    if (code < 0)
        return ffmpegErrorStatus("Cannot start video writer", source, code, "avformat_write_header");
    m_started = true;
    return RkAppStatus();
}

RkAppStatus MvFfVideoWriter::writeFrame(RkImage* image, qint64 /*timestamp*/, qint64 /*duration*/)
{
    const QString source = QStringLiteral("MvFfVideoWriter::writeFrame");
    if (!m_initialized)
        return ffmpegErrorStatus("Video writer not initialized", source);
    if (!m_started)
        return ffmpegErrorStatus("Video writer hasn't been started", source);
    if (!image || image->isNull())
        return ffmpegErrorStatus("Cannot allocate frame", source);

    // At another width the working image starts as an empty one of the encoder's size with the
    // source's channels and depth, for resizeImage to fill.
    RkImage working = image->getWidth() != m_codecContext->width
                          ? RkImage(m_codecContext->width, m_codecContext->height, image->getChannelNum(),
                                    image->getBitDepth(), nullptr, 4)
                          : RkImage(*image);
    if (working.isNull())
        return ffmpegErrorStatus("Cannot allocate frame", source);
    // A failed resize leaves m_cut alone: nothing has gone to the encoder, so the recording can go
    // on without this frame.
    if (image->getWidth() != m_codecContext->width && RkPixEngine::getInstance()->resizeImage(image, &working, 0) < 0)
        return ffmpegErrorStatus("Cannot write frame", source, -1, "writeFrameToFfmpegStream");

    int code = writeFrameToFfmpegStream(&working, m_frame);
    if (code < 0) {
        m_cut = true;
        return ffmpegErrorStatus("Cannot write frame", source, code, "writeFrameToFfmpegStream");
    }
    // Writes can go on succeeding into a file that was deleted or moved away, so the working file
    // is looked up by name after each frame.
    code = m_openPath.isEmpty() ? 0 : recordingfiles::lostError(m_workingFile);
    if (code != 0) {
        m_cut = true;
        return ffmpegErrorStatus("Cannot write frame", source, AVERROR(code), "stat");
    }
    return RkAppStatus();
}

int MvFfVideoWriter::writeFrameToFfmpegStream(const RkImage* image, AVFrame* frame)
{
    RkPixEngine* engine = RkPixEngine::getInstance();
    const int converted = frame->format == AV_PIX_FMT_NV12
                              ? engine->convertToNv12(image, frame->data[0], frame->linesize[0], frame->data[1],
                                                      frame->linesize[1], false)
                              : engine->convertToYuv420p(image, frame->data, frame->linesize);
    if (converted < 0)
        return AVERROR(EINVAL);
    // The frame's buffer is not reference counted, so FFmpeg copies the picture and m_frame can be
    // filled again for the next image. Because writePackets empties the encoder after each frame,
    // there is room for this one.
    int code = avcodec_send_frame(m_codecContext, frame);
    if (code < 0)
        return code;
    // Counted on only once the encoder took the frame, so a refused one leaves no gap in time. At
    // 30 frames per second, pts 90 lies at 3 s.
    frame->pts += 1;
    return writePackets();
}

// Writes every packet the encoder has ready; 0 once it wants more input or has ended.
int MvFfVideoWriter::writePackets()
{
    for (;;) {
        int code = avcodec_receive_packet(m_codecContext, m_packet);
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF)
            return 0;
        if (code < 0)
            return code;
        m_packet->stream_index = m_stream->index;
        // The encoder counts in frames, the container in the base it settled on when the header
        // was written: pts 3 at 1/30 becomes 1536 at 1/15360.
        av_packet_rescale_ts(m_packet, m_codecContext->time_base, m_stream->time_base);
        // Must come before the write, which takes over the packet's data and leaves the packet
        // blank.
        m_span.add(*m_packet, *m_stream);
        code = av_interleaved_write_frame(m_formatContext, m_packet);
        av_packet_unref(m_packet);
        if (code < 0)
            return code;
    }
}

int MvFfVideoWriter::drainEncoder()
{
    // A null frame tells the encoder that the input has ended. It then hands out what it still
    // holds until AVERROR_EOF and takes no more frames.
    const int code = avcodec_send_frame(m_codecContext, nullptr);
    return code < 0 ? code : writePackets();
}

RkAppStatus MvFfVideoWriter::closeWriter(bool discard)
{
    m_recordedPath.clear();
    if (!m_initialized)
        return RkAppStatus();
    // Without a header the file holds no recording, so it is dropped and no error is reported.
    if (!m_started) {
        releaseFfmpegObjects(recordingfiles::Ending::Discarded);
        m_initialized = false;
        return RkAppStatus();
    }
    RkExclusiveLocker locker(&m_lock);
    const QString source = QStringLiteral("MvFfVideoWriter::closeWriter");
    RkAppStatus status;
    if (!discard) {
        int code = drainEncoder();
        if (code < 0) {
            status = ffmpegErrorStatus("Cannot write finishing frames", source, code, "writeFrameToFfmpegStream");
        } else {
            code = av_write_trailer(m_formatContext);
            // Needs the file still open, and the trailer before it, so it stands between
            // av_write_trailer and the release.
            if (code >= 0)
                code = stateDurationInHeader(m_formatContext, m_span);
            if (code < 0)
                status = ffmpegErrorStatus("Cannot finish writing", source, code, "av_write_trailer");
        }
    }
    m_initialized = false;
    m_started = false;
    // What a cut recording wrote plays, so it is kept as well.
    const bool whole = status.isOk() && !m_cut;
    // Copied now, because the release clears m_openPath and keptElsewhere needs the name asked
    // for.
    const QString asked = m_openPath;
    QString given;
    const int error =
        releaseFfmpegObjects(whole ? recordingfiles::Ending::Finished : recordingfiles::Ending::Cut, &given);
    // The user is told where the recording stays, hidden.
    if (error != 0 && status.isOk())
        status = RkAppStatus(RkAppStatus::Error, -1, QStringLiteral("Cannot finish writing"), source,
                             RkAppStatus(RkAppStatus::Error, AVERROR(error), recordingfiles::stillHidden(given, error),
                                         QStringLiteral("rename")));
    if (error == 0)
        m_recordedPath = given;
    const QString elsewhere = recordingfiles::keptElsewhere(asked, given);
    if (status.isOk() && !elsewhere.isEmpty())
        status = RkAppStatus(RkAppStatus::Information, 0, elsewhere, source);
    return status;
}

int MvFfVideoWriter::releaseFfmpegObjects(recordingfiles::Ending ending, QString* given)
{
    if (m_frame) {
        // The picture buffer has to go first: av_frame_free would lose the only pointer to it.
        av_freep(&m_frame->data[0]);
        av_frame_free(&m_frame);
    }
    av_packet_free(&m_packet);
    int closeCode = 0;
    if (m_formatContext && !(m_formatContext->oformat->flags & AVFMT_NOFILE))
        closeCode = closeDescriptorIo(&m_formatContext->pb);
    // A failed close can mean that the last bytes never reached the file, so it is not ended as
    // Finished.
    if (closeCode < 0 && ending == recordingfiles::Ending::Finished)
        ending = recordingfiles::Ending::Cut;
    int error = recordingfiles::close(m_openPath, ending, given);
    // An error from naming the file takes precedence over one from closing it. AVUNERROR turns
    // FFmpeg's negative code back into the system's number.
    if (error == 0 && closeCode < 0 && !m_openPath.isEmpty())
        error = AVUNERROR(closeCode);
    m_openPath.clear();
    m_workingFile.clear();
    m_cut = false;
    m_span = WrittenSpan();
    avcodec_free_context(&m_codecContext);
    if (m_formatContext)
        avformat_free_context(m_formatContext);
    // The stream belonged to the format context and was freed with it, so both pointers are
    // cleared together.
    m_formatContext = nullptr;
    m_stream = nullptr;
    return error;
}

QSize MvFfVideoWriter::encoderSize() const
{
    // Can differ from the size given to initialize, as with quality 1; an invalid QSize when there
    // is no encoder.
    return m_codecContext ? QSize(m_codecContext->width, m_codecContext->height) : QSize();
}

int MvFfVideoWriter::encoderGopSize() const
{
    // -1 stands for no encoder, since 0 is a real setting.
    return m_codecContext ? m_codecContext->gop_size : -1;
}
