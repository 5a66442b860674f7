/*
 * Reads samples from a source reader on a worker thread, turns them into images and posts them.
 * Each wake starts a run of playOnce() calls: with a target of 0 or more the run ends after at
 * most one delivered frame, with -1 it goes on until something such as the stream's end, a failed
 * read or a request stops it. The last time read is kept across wakes, so a new target can be
 * compared with it.
 */
#include "rkplayerthread.h"

#include "mfguids.h"
#include "mfsourcereader.h"
#include "rkimage.h"
#include "rkmfsampleimage.h"

RkPlayerThread::RkPlayerThread(QObject* receiver, IMFSourceReader* reader, IMFMediaType* type, int pixelFormat,
                               bool nv12, const QPair<int, int>& ratio)
    : RkPlayerHandshake(receiver), m_reader(reader), m_type(type), m_pixelFormat(pixelFormat), m_nv12(nv12),
      m_ratio(ratio)
{
    if (m_reader)
        m_reader->AddRef();
    if (m_type)
        m_type->AddRef();
}

RkPlayerThread::~RkPlayerThread()
{
    safeRelease(m_reader);
    safeRelease(m_type);
}

void RkPlayerThread::run()
{
    m_stopRequest = 0;
    m_interruptRequest = 0;
    QElapsedTimer pacing;
    qint64 lastTime = 0;
    int pacingMs = 0;
    while (waitForWake()) {
        m_interruptRequest = 0;
        // A duration from before the pause must not delay the first frame after a wake; zero also
        // selects the 30 ms default in playOnce().
        pacingMs = 0;
        while (playOnce(lastTime, pacingMs, pacing)) {
        }
    }
    m_interruptRequest = 0;
}

bool RkPlayerThread::playOnce(qint64& lastTime, int& pacingMs, QElapsedTimer& pacing)
{
    if (!m_reader || !m_type || m_stopRequest.load() || m_interruptRequest.load())
        return false;
    const qint64 target = m_seekTarget.load();
    if (target >= 0) {
        const qint64 frameLength = qint64(pacingMs == 0 ? 30 : pacingMs) * 10000;
        const qint64 distance = target - lastTime;
        // Seeks only backwards or more than 15 frame lengths ahead; nearer targets are reached by
        // reading on. With the 30 ms default, 4000000 units ahead gives 13 and reads on, 5000000
        // gives 16 and seeks.
        if (distance < 0 || int(distance / frameLength) > 15) {
            PROPVARIANT position;
            position.vt = VT_I8;
            position.hVal = target;
            if (FAILED(m_reader->SetCurrentPosition(GUID_NULL, position)))
                return false;
        }
    }
    DWORD flags = 0;
    LONGLONG time = 0;
    IMFSample* sample = nullptr;
    if (FAILED(m_reader->ReadSample(MF_SOURCE_READER_FIRST_VIDEO_STREAM, 0, nullptr, &flags, &time, &sample)))
        return false;
    bool ended = flags & MF_SOURCE_READERF_ENDOFSTREAM;
    // A read at the end of the stream can report time 0, which would overwrite the last real
    // position.
    if (!(ended && time == 0))
        lastTime = time;
    // Catching up: read on to the target, keeping only the newest sample.
    while (target >= 0 && lastTime < target && sample && !m_interruptRequest.load()) {
        IMFSample* next = nullptr;
        if (FAILED(m_reader->ReadSample(MF_SOURCE_READER_FIRST_VIDEO_STREAM, 0, nullptr, &flags, &time, &next)))
            break;
        ended = flags & MF_SOURCE_READERF_ENDOFSTREAM;
        if (!next)
            break;
        safeRelease(sample);
        sample = next;
        lastTime = time;
    }
    // The end of the stream without a sample still goes on, to post an event with a null image.
    if (m_interruptRequest.load() || (!sample && !ended)) {
        safeRelease(sample);
        return false;
    }
    if (pacingMs > 0 && target < 0 && pacing.isValid()) {
        // Waits out the rest of the previous frame's duration: 40 ms with 12 ms already elapsed
        // leaves 28 ms.
        const qint64 remaining = pacingMs - pacing.elapsed();
        if (remaining > 0)
            msleep(unsigned(remaining));
    }
    RkImage* image = nullptr;
    if (sample) {
        LONGLONG duration = 0;
        sample->GetSampleDuration(&duration);
        pacingMs = int(duration / 10000);
        UINT32 width = 0, height = 0;
        MFGetAttributeSize(m_type, MF_MT_FRAME_SIZE, &width, &height);
        sample->GetSampleTime(&time);
        lastTime = time;
        image = mfSampleToImage(sample, int(width), int(height), quint32(m_pixelFormat), m_nv12, m_ratio);
        safeRelease(sample);
        if (!image)
            return false;
    }
    const bool positioned = ended || target >= 0;
    // Converts 100-ns units to microseconds after adding half a millisecond: 400000 gives 40500.
    // Flag 1 marks continuous play, 0 a positioned frame or the end.
    deliver(image, (lastTime + 5000) / 10, positioned ? 0 : 1);
    if (positioned)
        return false;
    pacing.restart();
    return !m_stopRequest.load() && !m_interruptRequest.load() && m_seekTarget.load() < 0;
}
