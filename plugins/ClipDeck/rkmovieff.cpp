/*
 * Plays and reads video files through FFmpeg behind the clip interface. setMovieFile opens the
 * file and fills the movie info; activateMovie opens the decoder, checks the stated frame rate
 * against two decoded pictures and starts the player thread. Transport calls hand the player a
 * time in microseconds, and customEvent later receives the frame, updates the current position and
 * emits the signal. The decoding state is shared with the player, so a direct read first waits for
 * a busy player. Deactivating an active movie closes the input, after which setMovieFile must run
 * before the next activation.
 */
#include "rkmovieff.h"

#include "fourcc.h"
#include "mvpixelratio.h"
#include "rkffplayerthread.h"
#include "rkimage.h"
#include "rkmediainfo.h"
#include "rkmovieframeevent.h"
#include "rkmoviestatus.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {
// libavformat polls this during blocking calls and gives up on a nonzero answer. opaque is the raw
// pointer set in determineMedia, so the decoding must outlive its format context.
int answerAbort(void* opaque)
{
    return static_cast<RkFfDecoding*>(opaque)->abort.load() ? 1 : 0;
}
} // namespace

RkMovieFf::RkMovieFf()
{
    registerPixelAspectType();
}

RkMovieFf::~RkMovieFf()
{
    deactivateMovie();
    delete m_movieInfo;
    m_movieInfo = nullptr;
    releasePlayer();
    delete m_currentImage;
}

// A player that will not stop still shares the decoding state: its blocking reads give up.
void RkMovieFf::releasePlayer()
{
    if (RkPlayerHandshake::release(m_player) && m_decoding)
        m_decoding->abort = true;
    m_player = nullptr;
}

// A nonzero result takes precedence over code: the status then reports MovieFfmpegError with the
// FFmpeg error nested in it. With result 0 the given code and its text are used, and code 0 gives
// an ok status without logging.
RkAppStatus RkMovieFf::makeStatus(int code, const QString& source, int result)
{
    RkAppStatus status;
    if (code == 0)
        return status;
    if (result != 0) {
        char text[256] = {0};
        const QString description =
            av_strerror(result, text, sizeof text) < 0 ? QStringLiteral("?") : QString::fromUtf8(text);
        status.setAndLogStatus(RkAppStatus::Error, MovieFfmpegError, movieStatusText(MovieFfmpegError), source,
                               RkAppStatus(RkAppStatus::Error, result, description, QString()));
    } else {
        status.setAndLogStatus(RkAppStatus::Error, code, movieStatusText(code), source);
    }
    return status;
}

// An inactive movie is reported first, as an error. On an active one the call ends in a logged
// warning and the position stays.
RkAppStatus RkMovieFf::notImplemented(const char* operation)
{
    if (!m_active)
        return makeStatus(MovieInactive, QString("RkMovieFf::") + operation, 0);
    RkAppStatus status;
    status.setAndLogStatus(RkAppStatus::Warning, -1, "Not implemented", QString("RkMovieFf::") + operation);
    return status;
}

// Gives 0 without movie info or a known length. playFwd and stepFwd then do nothing, because their
// limit becomes -1.
qint64 RkMovieFf::frameCount() const
{
    return m_movieInfo ? m_movieInfo->getParameter(RkMediaInfo::ParamVideoFrames).toLongLong() : 0;
}

// Seconds per tick of the video stream, or 0 when there is none, so a caller that divides by it
// must check first.
double RkMovieFf::timeBase() const
{
    if (!m_decoding || m_decoding->stream < 0)
        return 0;
    const AVRational base = m_decoding->format->streams[m_decoding->stream]->time_base;
    return base.den ? double(base.num) / base.den : 0;
}

// The previous movie is closed before the path is checked, so a wrong path ends the old movie as
// well.
RkAppStatus RkMovieFf::setMovieFile(const QString& path, bool activate)
{
    deactivateMovie();
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return makeStatus(MovieFileNotFound, "setMovieFile()", 0);
    m_moviePath = QDir::toNativeSeparators(info.absoluteFilePath());
    m_movieName = info.fileName();
    RkAppStatus status = determineMedia();
    if (status.isOk() && activate)
        status = activateMovie();
    return status;
}

RkAppStatus RkMovieFf::determineMedia()
{
    const QString source = QStringLiteral("RkMovieFf::determineMedia");
    auto decoding = std::make_shared<RkFfDecoding>();
    decoding->format = avformat_alloc_context();
    if (!decoding->format)
        return makeStatus(MovieFfmpegError, source, AVERROR(ENOMEM));
    // The context is allocated by hand so that the callback is in place before
    // avformat_open_input, which frees the context itself when it fails.
    decoding->format->interrupt_callback.callback = answerAbort;
    decoding->format->interrupt_callback.opaque = decoding.get();
    const QByteArray path = QDir::fromNativeSeparators(m_moviePath).toLocal8Bit();
    int code = avformat_open_input(&decoding->format, path.constData(), nullptr, nullptr);
    if (code < 0)
        return makeStatus(MovieFileNotFound, source, code);
    RkAppStatus status;
    if (avformat_find_stream_info(decoding->format, nullptr) < 0) {
        status.setAndLogStatus(RkAppStatus::Error, -1, "avformat_find_stream_info", source);
        return status;
    }
    for (unsigned i = 0; i < decoding->format->nb_streams; ++i) {
        if (decoding->format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
            decoding->stream = int(i);
            break;
        }
    }
    if (decoding->stream < 0) {
        status.setAndLogStatus(RkAppStatus::Error, -1, "video stream not found", source);
        return status;
    }
    // Stored before the figures are worked out, since timeBase() below reads m_decoding. The error
    // returns above leave the member as it was.
    m_decoding = decoding;
    const AVStream* stream = decoding->format->streams[decoding->stream];
    const double rate = stream->r_frame_rate.den ? double(stream->r_frame_rate.num) / stream->r_frame_rate.den : 0;
    // Microseconds per frame: a rate of 25 gives 40000. 0 marks an unknown rate and switches off
    // the conversions between frames and times.
    m_frameDuration = rate > 0 ? qint64(1000000 / rate) : 0;
    // Ticks times seconds per tick times frames per second: 163840 ticks at 1/16384 s are 10 s,
    // which at 25 frames per second make 250.
    qint64 frames = qint64(double(stream->duration) * (timeBase() * rate));
    // Without a usable stream duration the container's is taken, which is in microseconds and
    // counted here in whole seconds.
    if (stream->duration == AV_NOPTS_VALUE || frames <= 0)
        frames = decoding->format->duration > 0 ? qint64(double(decoding->format->duration / 1000000) * rate) : 0;
    const int width = stream->codecpar->width;
    const int height = stream->codecpar->height;
    QPair<int, int> ratio(stream->sample_aspect_ratio.num, stream->sample_aspect_ratio.den);
    // An unknown aspect has a zero term. Square pixels replace it, which also keeps the division
    // below from meeting a zero.
    if (ratio.first == 0 || ratio.second == 0)
        ratio = qMakePair(1, 1);
    delete m_movieInfo;
    // The info's main size is the display size, while ParamVideoFrameSize keeps the stored one:
    // 720 x 576 with a ratio of 16:15 is shown as 768 x 576. getImageFrame converts with the
    // stored size.
    m_movieInfo = new RkMediaInfo(RkMediaInfo::createVideoInfo(
        QSize(int(unsigned(width) * unsigned(ratio.first) / unsigned(ratio.second)), height), frames, rate, 1.8,
        m_moviePath, RkMediaInfo::PixelFormatRGB2, RkMediaInfo::TimeFormat(0)));
    m_movieInfo->setParameter(RkMediaInfo::ParamVideoPixelAspectRatio, QVariant::fromValue(ratio));
    m_movieInfo->setParameter(RkMediaInfo::ParamVideoFrameSize, QSize(width, height));
    m_movieInfo->setParameter(RkMediaInfo::ParamTimeFormat,
                              frames != 0 ? RkMediaInfo::TimeFrames : RkMediaInfo::TimeMilliseconds);
    return RkAppStatus();
}

RkAppStatus RkMovieFf::activateMovie()
{
    const QString source = QStringLiteral("RkMovieFf::activateMovie");
    // The warning is only logged. Deactivating drops m_decoding, so the check below then returns
    // MovieFfmpegError and the file has to be set again.
    if (m_active) {
        RkAppStatus warning;
        warning.setAndLogStatus(RkAppStatus::Warning, MovieNotReleased, movieStatusText(MovieNotReleased), source);
        deactivateMovie();
    }
    // A deactivated reader has closed its input: it is opened again by setMovieFile only.
    if (!m_decoding || !m_decoding->format)
        return makeStatus(MovieFfmpegError, source, 0);
    const AVStream* stream = m_decoding->format->streams[m_decoding->stream];
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    // The codec context is made once per opened file. It stays null without a matching decoder or
    // when the allocation fails, which the check below reports.
    if (decoder && !m_decoding->codec) {
        m_decoding->codec = avcodec_alloc_context3(decoder);
        if (m_decoding->codec) {
            avcodec_parameters_to_context(m_decoding->codec, stream->codecpar);
            avcodec_open2(m_decoding->codec, decoder, nullptr);
        }
    }
    if (!m_decoding->codec)
        return makeStatus(MovieFfmpegError, source, AVERROR_DECODER_NOT_FOUND);
    const QString name = decoder && decoder->name ? QString::fromLatin1(decoder->name) : QString();
    m_movieInfo->setParameter(RkMediaInfo::ParamVideoCompressor,
                              name.isEmpty() ? FourCC(char32_t(stream->codecpar->codec_tag)).toString() : name);
    const quint32 code = ffPixelFormatCode(m_decoding->codec->pix_fmt);
    m_movieInfo->setParameter(RkMediaInfo::ParamPixelFormat, int(code));

    // Must run before the player thread starts, since it seeks and decodes on the state that the
    // thread will share.
    const qint64 measured = measureFrameDuration();
    // The stated duration stands unless the measured one is more than 10 ms away: 40000 against
    // 33366 differs by 6634 and changes nothing, 40000 against 20000 replaces it.
    if (measured > 0 && qAbs(measured - m_frameDuration) > 10000) {
        qint64 frames = qint64(timeBase() * double(stream->duration) * 1000000 / double(measured));
        if (stream->duration == AV_NOPTS_VALUE || frames <= 0)
            frames = (m_decoding->format->duration / 1000000 * 1000000) / measured;
        m_frameDuration = measured;
        if (frames > 0) {
            m_movieInfo->setParameter(RkMediaInfo::ParamVideoFrameRate, double(1000000 / measured));
            m_movieInfo->setParameter(RkMediaInfo::ParamVideoFrames, frames);
        }
    }
    const QPair<int, int> ratio = pixelAspectFrom(m_movieInfo->getParameter(RkMediaInfo::ParamVideoPixelAspectRatio));
    m_player = new RkFfPlayerThread(this, m_decoding, m_frameDuration, code, ratio);
    m_player->start(QThread::InheritPriority);
    m_active = true;
    // An activated movie counts as stopped, which is what playFwd and the step methods require
    // before they act.
    m_stopped = true;
    return RkAppStatus();
}

// Decodes the first two pictures and returns the distance of their stamps in microseconds, or 0
// when it cannot be measured. Stamps 0 and 512 at 1/16384 s per tick give 31250.
qint64 RkMovieFf::measureFrameDuration()
{
    AVFrame* frame = av_frame_alloc();
    if (!frame)
        return 0;
    av_seek_frame(m_decoding->format, m_decoding->stream, 0, AVSEEK_FLAG_BACKWARD);
    // A seek leaves old pictures in the decoder, so the flush and the reset of drained go with it,
    // here and after each of the other seeks.
    avcodec_flush_buffers(m_decoding->codec);
    m_decoding->drained = false;
    qint64 stamps[2] = {0, 0};
    bool readFailed = false;
    int pictures = 0;
    for (qint64& stamp : stamps) {
        qint64 packetTime = 0;
        if (ffNextPicture(*m_decoding, frame, packetTime, readFailed) < 0)
            break;
        // An unset pkt_dts is AV_NOPTS_VALUE, a negative number, so the test also sends that case
        // to the packet's time.
        stamp = frame->pkt_dts >= 0 ? frame->pkt_dts : packetTime;
        av_frame_unref(frame);
        ++pictures;
    }
    av_frame_free(&frame);
    // Back to the start, so that the player does not begin after the two pictures used up here.
    av_seek_frame(m_decoding->format, m_decoding->stream, 0, AVSEEK_FLAG_BACKWARD);
    avcodec_flush_buffers(m_decoding->codec);
    m_decoding->drained = false;
    // A file of one frame has no distance between two: the stated rate stands.
    if (pictures < 2)
        return 0;
    return qint64(timeBase() * double(stamps[1] - stamps[0]) * 1000000);
}

// Does nothing for a file that was set but not activated: its input stays open, and a later
// activateMovie can use it. The movie info and the frame duration survive in both cases.
RkAppStatus RkMovieFf::deactivateMovie()
{
    if (m_active) {
        releasePlayer();
        // The input is closed once the player has let go of it too.
        m_decoding.reset();
        delete m_currentImage;
        m_currentImage = nullptr;
        m_active = false;
        m_currentFrame = 0;
    }
    return RkAppStatus();
}

// With no frame duration there is no frame grid: code 13 as for a closed file.
qint64 RkMovieFf::getFrameFromTime(qint64 time)
{
    if (m_frameDuration == 0) {
        makeStatus(MovieInactive, "RkMovieFf::getFrameFromTime", 0);
        return -1;
    }
    // Rounds down to the frame being shown at that time: 100000 us at 40000 per frame is frame 2.
    return time / m_frameDuration;
}

qint64 RkMovieFf::getTimeFromFrame(qint64 frame)
{
    if (m_frameDuration == 0) {
        makeStatus(MovieInactive, "RkMovieFf::getTimeFromFrame", 0);
        return -1;
    }
    return frame * m_frameDuration;
}

RkAppStatus RkMovieFf::playFwd()
{
    if (!m_active)
        return makeStatus(MovieInactive, "RkMovieFf::playFwd", 0);
    if (m_stopped && m_currentFrame < frameCount() - 1) {
        m_player->resumePlayback();
        m_stopped = false;
    }
    return RkAppStatus();
}

RkAppStatus RkMovieFf::playBack()
{
    return notImplemented("playBack");
}

RkAppStatus RkMovieFf::fastFwd(double)
{
    return notImplemented("fastFwd");
}

RkAppStatus RkMovieFf::fastBack(double)
{
    return notImplemented("fastBack");
}

// m_stopped changes only after a busy player has gone idle. If the wait fails, the movie still
// counts as playing and the caller gets MovieNoRenderOutput.
RkAppStatus RkMovieFf::stop()
{
    if (!m_active)
        return makeStatus(MovieInactive, "RkMovieFf::stop", 0);
    if (m_player->isBusy()) {
        if (!m_player->waitUntilIdle())
            return makeStatus(MovieNoRenderOutput, "RkMovieFf::stop", 0);
        m_stopped = true;
    }
    return RkAppStatus();
}

RkAppStatus RkMovieFf::stepFwd()
{
    if (!m_active)
        return makeStatus(MovieInactive, "RkMovieFf::stepFwd", 0);
    // m_currentFrame is not advanced here but in customEvent, when the frame arrives. Two steps
    // made before that ask for the same frame.
    if (m_stopped && m_currentFrame < frameCount() - 1)
        m_player->seekTo(getTimeFromFrame(m_currentFrame + 1));
    return RkAppStatus();
}

RkAppStatus RkMovieFf::stepBack()
{
    if (!m_active)
        return makeStatus(MovieInactive, "RkMovieFf::stepBack", 0);
    if (m_stopped && m_currentFrame > 0)
        m_player->seekTo(getTimeFromFrame(m_currentFrame - 1));
    return RkAppStatus();
}

RkAppStatus RkMovieFf::goToStart()
{
    if (!m_active)
        return makeStatus(MovieInactive, "RkMovieFf::goToStart", 0);
    m_player->seekTo(m_frameDuration);
    m_stopped = true;
    return RkAppStatus();
}

RkAppStatus RkMovieFf::goToEnd()
{
    if (!m_active)
        return makeStatus(MovieInactive, "RkMovieFf::goToEnd", 0);
    m_player->seekToEnd();
    m_stopped = true;
    return RkAppStatus();
}

RkAppStatus RkMovieFf::goToFrame(qint64 frame)
{
    return goToTime(getTimeFromFrame(frame));
}

RkAppStatus RkMovieFf::goToTime(qint64 time)
{
    if (!m_active)
        return makeStatus(MovieInactive, "RkMovieFf::goToTime", 0);
    m_player->seekTo(time);
    m_stopped = true;
    return RkAppStatus();
}

// Hands out a copy of the last positioned frame; frames delivered during playback do not replace
// it. A null image merely asks whether there is one.
RkAppStatus RkMovieFf::getCurrentImageFrame(RkImage* image)
{
    if (!m_currentImage) {
        if (image)
            image->reset();
        return makeStatus(MovieImageBufferUninitialized, "RkMovieFf::getCurrentImageFrame", 0);
    }
    if (image)
        *image = *m_currentImage;
    return RkAppStatus();
}

RkAppStatus RkMovieFf::getImageFrame(qint64 frame, RkImage* image)
{
    const QString source = QStringLiteral("RkMovieFf::getImageFrame");
    if (!m_active)
        return makeStatus(MovieInactive, source, 0);
    // The seek and the decoding below use the same format and codec contexts as the player, hence
    // the wait.
    if (m_player->isBusy())
        m_player->waitUntilIdle();
    const double base = timeBase();
    // Microseconds to stream ticks: frame 50 at 40000 us is 2000000 us, which at 1/16384 s per
    // tick is tick 32768.
    const qint64 target = base > 0 ? qint64(getTimeFromFrame(frame) / (base * 1000000)) : 0;
    int code = av_seek_frame(m_decoding->format, m_decoding->stream, target, AVSEEK_FLAG_BACKWARD);
    if (code < 0)
        return makeStatus(MovieFfmpegError, source, code);
    avcodec_flush_buffers(m_decoding->codec);
    m_decoding->drained = false;
    AVFrame* picture = av_frame_alloc();
    qint64 packetTime = 0;
    bool readFailed = false;
    // Below any target that is not negative, so at least one picture is decoded even for frame 0.
    qint64 stamp = -1;
    // The seek lands on the key frame before: read on to the frame asked for.
    while (picture && stamp < target) {
        av_frame_unref(picture);
        code = ffNextPicture(*m_decoding, picture, packetTime, readFailed);
        if (code < 0)
            break;
        stamp = picture->pkt_dts >= 0 ? picture->pkt_dts : packetTime;
    }
    RkAppStatus status;
    // A failed allocation or read gives just a warning, while another decoding failure becomes an
    // error that wraps the FFmpeg code. In both cases image keeps its content.
    if (!picture || (code < 0 && readFailed)) {
        status = RkAppStatus(RkAppStatus::Warning, 0, "Cannot read frame", source);
    } else if (code < 0) {
        status = makeStatus(MovieNoRenderOutput, source, code);
    } else {
        const QSize size = m_movieInfo->getParameter(RkMediaInfo::ParamVideoFrameSize).toSize();
        std::unique_ptr<RkImage> converted(ffFrameToImage(
            picture, size.width(), size.height(), m_movieInfo->getParameter(RkMediaInfo::ParamPixelFormat).toUInt(),
            pixelAspectFrom(m_movieInfo->getParameter(RkMediaInfo::ParamVideoPixelAspectRatio))));
        // Swapping hands the pixels over without a copy; the caller's former pixels are freed with
        // converted.
        if (converted && image)
            image->swapData(converted.get());
    }
    av_frame_free(&picture);
    return status;
}

void RkMovieFf::customEvent(QEvent* event)
{
    if (event->type() != RkEvent::FrameTransfer)
        return;
    auto* frameEvent = dynamic_cast<RkMovieFrameEvent*>(event);
    if (!frameEvent)
        return;
    const FrameData& record = frameEvent->frame();
    const qint64 frame = getFrameFromTime(record.frame);
    m_inEvent = true;
    m_currentFrame = frame;
    // The image is taken out of the event, which would otherwise delete it. Flag 0 stores it in
    // m_currentImage and the signal carries null, so a receiver fetches it with
    // getCurrentImageFrame. With another flag the signal carries the image itself, and this object
    // does not free it.
    RkImage* image = keepPositionedFrame(m_currentImage, frameEvent->takeImage(), record.flags);
    emit signalMovieFrameReady(frame, record.flags != 0, image);
    m_inEvent = false;
}
