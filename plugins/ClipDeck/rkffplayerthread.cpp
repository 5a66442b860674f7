/*
 * Runs the decoder on its own thread and hands pictures to the receiver. A caller sets a target
 * and wakes the thread; run then calls playOnce until it returns false. A target of zero or more
 * yields one positioned picture, a negative one continuous play paced by picture durations. The
 * position last decoded is kept between wakes, so a short step forward reads on instead of
 * seeking.
 */
#include "rkffplayerthread.h"

#include "rkimage.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {
// The frame length assumed when the file states none.
constexpr qint64 kUnknownFrameUs = 30000;
} // namespace

RkFfPlayerThread::RkFfPlayerThread(QObject* receiver, RkFfDecodingPtr decoding, qint64 frameDurationUs,
                                   quint32 code, const QPair<int, int>& ratio)
    : RkPlayerHandshake(receiver), m_decoding(std::move(decoding)), m_frameDuration(frameDurationUs), m_code(code),
      m_ratio(ratio)
{
    const AVRational base = m_decoding->format->streams[m_decoding->stream]->time_base;
    m_timeBase = base.den ? double(base.num) / base.den : 0;
}

RkFfPlayerThread::~RkFfPlayerThread()
{
    // Stopped here because run uses members of this class, which are gone once a base destructor
    // runs.
    stopThread();
}

void RkFfPlayerThread::seekTo(qint64 timeUs)
{
    waitUntilIdle();
    m_endRequest = false;
    // From microseconds to stream ticks: with a time base of 1/90000, 2000000 becomes about
    // 180000.
    m_seekTarget = m_timeBase > 0 ? qint64(timeUs / (m_timeBase * 1000000)) : 0;
    wake();
}

void RkFfPlayerThread::seekToEnd()
{
    waitUntilIdle();
    m_endRequest = true;
    // Zero counts as a target and forces a seek in playOnce, where the end request replaces it
    // with the file's duration.
    m_seekTarget = 0;
    wake();
}

void RkFfPlayerThread::run()
{
    m_stopRequest = 0;
    m_interruptRequest = 0;
    AVFrame* frame = av_frame_alloc();
    QElapsedTimer pacing;
    qint64 lastTime = 0;
    int pacingMs = 0;
    while (frame && waitForWake()) {
        m_interruptRequest = 0;
        pacingMs = 0;
        while (playOnce(frame, lastTime, pacingMs, pacing)) {
        }
    }
    av_frame_free(&frame);
    m_interruptRequest = 0;
}

bool RkFfPlayerThread::playOnce(AVFrame* frame, qint64& lastTime, int& pacingMs, QElapsedTimer& pacing)
{
    if (m_stopRequest.load() || m_interruptRequest.load())
        return false;
    RkFfDecoding& decoding = *m_decoding;
    const qint64 target = m_seekTarget.load();
    const bool seeking = target >= 0;
    if (seeking) {
        // In microseconds: a frame shorter than a millisecond (a fast camera) is no zero length.
        const qint64 frameUs =
            pacingMs > 0 ? qint64(pacingMs) * 1000 : m_frameDuration > 0 ? m_frameDuration : kUnknownFrameUs;
        // Distance to the target in frames. With a 1/90000 time base, 40000 us frames, target
        // 180000 and last time 170000, it is 2: near enough to decode forward without a seek.
        const int ahead = int(qint64(m_timeBase * (target - lastTime) * 1000000) / frameUs);
        if (ahead > 5 || ahead < 0 || target == 0) {
            const bool end = m_endRequest.load();
            // With stream -1 the seek counts in microseconds, as duration does; otherwise in the
            // stream's ticks. The window is in the same unit, and ts as upper bound keeps the seek
            // from landing past the target.
            const qint64 ts = end ? decoding.format->duration : target;
            const qint64 window = end ? 15 * m_frameDuration
                                      : 15 * (m_timeBase > 0 ? qint64(m_frameDuration / (m_timeBase * 1000000)) : 0);
            if (avformat_seek_file(decoding.format, end ? -1 : decoding.stream, ts - window, ts, ts,
                                   AVSEEK_FLAG_BACKWARD)
                < 0)
                return false;
            // Drops what the decoder holds from the old position. It also lets a drained decoder
            // take packets again, so drained is reset with it.
            avcodec_flush_buffers(decoding.codec);
            decoding.drained = false;
        }
    }
    qint64 packetTime = 0;
    bool readFailed = false;
    if (ffNextPicture(decoding, frame, packetTime, readFailed) < 0)
        return false;
    lastTime = frame->pkt_dts >= 0 ? frame->pkt_dts : packetTime;
    // Reading on to the target: a seek lands on the key frame before it.
    while (seeking && !m_endRequest.load() && lastTime < target && !m_interruptRequest.load()) {
        av_frame_unref(frame);
        if (ffNextPicture(decoding, frame, packetTime, readFailed) < 0)
            return false;
        lastTime = frame->pkt_dts >= 0 ? frame->pkt_dts : packetTime;
    }
    // Decoding time counts towards the wait: 40 ms pacing with 15 ms gone sleeps 25 ms.
    if (pacingMs > 0 && !seeking && pacing.isValid()) {
        const qint64 remaining = pacingMs - pacing.elapsed();
        if (remaining > 0)
            msleep(unsigned(remaining));
    }
    pacingMs = int(frame->pkt_duration * m_timeBase * 1000);
    RkImage* image = ffFrameToImage(frame, frame->width, frame->height, m_code, m_ratio);
    // Only now, as the duration and the pixels are read from the frame above.
    av_frame_unref(frame);
    if (!image)
        return false;
    const bool positioned = m_seekTarget.load() >= 0 || m_interruptRequest.load();
    deliver(image, qint64(m_timeBase * lastTime * 1000000), positioned ? 0 : 1);
    if (positioned)
        return false;
    pacing.restart();
    return !m_stopRequest.load() && !m_interruptRequest.load() && m_seekTarget.load() < 0;
}
