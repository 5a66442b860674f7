#pragma once

#include "rkplayerhandshake.h"

#include <QElapsedTimer>
#include <QPair>

class IMFMediaType;
class IMFSourceReader;

// Plays the media framework reader's file: one positioned frame per wake, or continuous frames
// paced by their durations, posted to the reader as events.
class RkPlayerThread : public RkPlayerHandshake
{
public:
    RkPlayerThread(QObject* receiver, IMFSourceReader* reader, IMFMediaType* type, int pixelFormat, bool nv12,
                   const QPair<int, int>& ratio);
    ~RkPlayerThread() override;

protected:
    void run() override;

private:
    // One pass; false when the thread should wait for the next wake.
    bool playOnce(qint64& lastTime, int& pacingMs, QElapsedTimer& pacing);

    IMFSourceReader* m_reader;
    IMFMediaType* m_type;
    int m_pixelFormat;
    bool m_nv12;
    QPair<int, int> m_ratio;
};
