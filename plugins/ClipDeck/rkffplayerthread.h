#pragma once

#include "rkffdecoding.h"
#include "rkplayerhandshake.h"

#include <QElapsedTimer>

struct AVFrame;

// Plays the FFmpeg reader's file: one positioned picture per wake, or continuous pictures paced
// by their durations, posted to the reader as events.
class RkFfPlayerThread : public RkPlayerHandshake
{
public:
    RkFfPlayerThread(QObject* receiver, RkFfDecodingPtr decoding, qint64 frameDurationUs, quint32 code,
                     const QPair<int, int>& ratio);
    ~RkFfPlayerThread() override;

    // Positions on a time in microseconds.
    void seekTo(qint64 timeUs);
    // Positions on the picture found near the end of the file.
    void seekToEnd();

protected:
    void run() override;

private:
    bool playOnce(AVFrame* frame, qint64& lastTime, int& pacingMs, QElapsedTimer& pacing);

    RkFfDecodingPtr m_decoding;
    qint64 m_frameDuration;
    quint32 m_code;
    QPair<int, int> m_ratio;
    double m_timeBase;
    std::atomic<bool> m_endRequest{false};
};
