/*
 * Produces gradient frames on a worker thread and hands them to a queue, by the clock, by step
 * requests or from images pushed in by a caller. The control methods change shared state under
 * m_mutex and signal m_wake; run() reacts, makes or takes a frame and passes it to deliver().
 * After each delivered frame it signals m_stepsDone, on which stepFrames() and pushFrame() block.
 * Stopping or pausing signals m_stepsDone too, so these callers return early instead of hanging.
 */
#include "simcamframes.h"

#include "devhubevents.h"
#include "rkimage.h"
#include "rkphotodevicedriver.h"
#include "rkpixellocker.h"
#include "rkproconqueue.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace {

// The display queue of the live target holds at most this many frames.
constexpr unsigned kQueueCapacity = 5;

// The offset of a row is masked to 0..255, which the pattern's period of 256 pixels allows and its
// 256 spare pixels cover. In frame 3, row 2 starts at pixel 5. The shift lifts the 8-bit pattern
// into the sample's range: 200 shifted by 8 becomes 51200.
template <typename Sample>
void fillGradient(uchar* data, int step, const QSize& size, int channels, unsigned frameNumber, int shift)
{
    // One long row of the pattern; row y starts (y + frame) pixels into it. Kept per thread for
    // the next frame of the same layout, so a live run allocates nothing per frame.
    const int width = size.width();
    thread_local std::vector<Sample> pattern;
    thread_local int patternChannels = 0;
    const std::size_t length = std::size_t(width + 256) * std::size_t(channels);
    // A change of channel count alters the interleaving and forces a refill. A narrower frame with
    // the same count reuses the longer pattern, as the vector does not shrink.
    if (pattern.size() < length || patternChannels != channels) {
        pattern.resize(std::max(length, pattern.size()));
        patternChannels = channels;
        for (std::size_t x = 0; x < pattern.size() / std::size_t(channels); ++x) {
            // The channels run 85 steps apart, so pixel 0 holds 0, 85 and 170 in a three-channel
            // image.
            for (int c = 0; c < channels; ++c)
                pattern[x * channels + c] = Sample(((int(x) + 85 * c) & 0xFF) << shift);
        }
    }
    const std::size_t rowBytes = std::size_t(width) * channels * sizeof(Sample);
    for (int y = 0; y < size.height(); ++y) {
        const std::size_t offset = std::size_t((unsigned(y) + frameNumber) & 0xFF) * channels;
        std::memcpy(data + std::size_t(y) * step, pattern.data() + offset, rowBytes);
    }
    // Written after the rows, which would otherwise overwrite it. The bytes are stored unshifted
    // even in 16-bit frames: frame 300 gives 44 in channel 0 and 1 in channel 1.
    auto* first = reinterpret_cast<Sample*>(data);
    first[0] = Sample(frameNumber & 0xFF);
    if (channels > 1)
        first[1] = Sample((frameNumber >> 8) & 0xFF);
}

} // namespace

// Bits other than 16 fall back to an 8-bit image. The caller owns the result.
RkImage* makeGradientFrame(const QSize& size, int channels, int bits, unsigned frameNumber)
{
    const auto depth = bits == 16 ? RkImage::Depth16 : RkImage::Depth8;
    auto* image = new RkImage(size.width(), size.height(), channels, depth);
    RkPixelLocker locker(image);
    if (bits == 16)
        fillGradient<quint16>(locker.getData(), image->getStep(), size, channels, frameNumber, 8);
    else
        fillGradient<quint8>(locker.getData(), image->getStep(), size, channels, frameNumber, 0);
    return image;
}

// Preview events hold a reference to the queue as well, so it can outlive this object. That is why
// the cleanup sits in the deleter and not in the destructor.
SimFrameThread::SimFrameThread(RkPhotoDeviceDriver* driver)
    : m_driver(driver), m_queue(new RkProConQueue(kQueueCapacity), [](RkProConQueue* queue) {
          // Whoever drops the last reference frees the frames still waiting.
          for (void* entry : queue->clear())
              deleteTransferRecord(static_cast<TransferData*>(entry));
          delete queue;
      })
{
}

// The thread has to end first because run() takes frames from m_pushed. What is left there was
// handed over but not delivered, and is still owned here.
SimFrameThread::~SimFrameThread()
{
    stopThread();
    qDeleteAll(m_pushed);
}

// The lock is released before wait(), because run() needs it to leave its own waits and see
// m_stop.
void SimFrameThread::stopThread()
{
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        m_stop = true;
        m_running = false;
        m_wake.notify_all();
        m_stepsDone.notify_all();
    }
    wait();
}

// Starting resets the counter, so the first frame is number 1, and also lifts a pause. Stopping
// closes an open recording.
void SimFrameThread::setRunning(bool running, QObject* target)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_running = running;
    m_paused = false;
    m_target = target;
    if (running)
        m_frameNumber = 0;
    else if (m_recordFile.isOpen())
        m_recordFile.close();
    m_wake.notify_all();
    m_stepsDone.notify_all();
}

void SimFrameThread::setPaused(bool paused)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_paused = paused;
    m_wake.notify_all();
    m_stepsDone.notify_all();
}

// Applies from the next generated frame on. One that is already being made keeps the copy run()
// took.
void SimFrameThread::setFormat(const Format& format)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_format = format;
}

void SimFrameThread::setManual(bool manual)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_manual = manual;
    m_wake.notify_all();
}

// The old file is closed first, since QFile does not take a new name while open. If opening fails,
// deliver() finds the file closed and writes nothing.
bool SimFrameThread::startRecording(const QString& path)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_recordFile.close();
    m_recordFile.setFileName(path);
    return m_recordFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
}

void SimFrameThread::stopRecording()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_recordFile.close();
}

// Blocks the caller until the frames are made or live view stops or pauses. If 5 are asked for and
// a pause comes after 2, it returns 2, and clearing m_stepsWanted keeps the other 3 from appearing
// on resume.
int SimFrameThread::stepFrames(int count)
{
    std::unique_lock<std::mutex> locker(m_mutex);
    if (!m_running || m_paused || count <= 0)
        return 0;
    m_stepsWanted = count;
    m_stepsMade = 0;
    m_wake.notify_all();
    while (m_stepsWanted > 0 && m_running && !m_paused && !m_stop)
        m_stepsDone.wait(locker);
    m_stepsWanted = 0;
    return m_stepsMade;
}

// The image is consumed even when it is refused. The ticket is the value m_pushedTaken reaches
// once this image has been handled: with 7 taken and one waiting, it is 9. This relies on run()
// taking images from the front. True means the image reached deliver(), not that a queue accepted
// it.
bool SimFrameThread::pushFrame(RkImage* image)
{
    std::unique_lock<std::mutex> locker(m_mutex);
    if (!m_running || m_paused || !image) {
        delete image;
        return false;
    }
    m_pushed.append(image);
    const int ticket = m_pushedTaken + m_pushed.size();
    m_wake.notify_all();
    while (m_pushedTaken < ticket && m_running && !m_paused && !m_stop)
        m_stepsDone.wait(locker);
    return m_pushedTaken >= ticket;
}

bool SimFrameThread::frameWanted() const
{
    if (!m_running || m_paused)
        return false;
    return !m_pushed.isEmpty() || m_stepsWanted > 0;
}

// The lock is held throughout, except while waiting and while a gradient is generated.
void SimFrameThread::run()
{
    QElapsedTimer clock;
    clock.start();
    qint64 nextFrameMs = 0;
    std::unique_lock<std::mutex> locker(m_mutex);
    while (!m_stop) {
        bool byClock = false;
        if (!frameWanted()) {
            if (m_running && !m_paused && !m_manual) {
                const qint64 wait = nextFrameMs - clock.elapsed();
                if (wait > 0) {
                    m_wake.wait_for(locker, std::chrono::milliseconds(wait));
                    continue;
                }
                byClock = true;
            } else {
                // Moving the due time to the moment of waking makes the first clock frame after an
                // idle spell due at once.
                m_wake.wait(locker);
                nextFrameMs = clock.elapsed();
                continue;
            }
        }

        RkImage* frame = nullptr;
        const bool pushed = !byClock && !m_pushed.isEmpty();
        if (pushed) {
            frame = m_pushed.takeFirst();
        } else {
            // Format and number are copied because the lock is dropped for the slow part, during
            // which other threads may change the settings.
            const Format format = m_format;
            const unsigned number = m_frameNumber + 1;
            locker.unlock();
            frame = makeGradientFrame(format.size, format.channels, format.bits, number);
            locker.lock();
        }
        // Live view may have stopped while the frame was made.
        if (!m_running || m_paused) {
            delete frame;
            continue;
        }
        ++m_frameNumber;
        deliver(frame);
        if (pushed) {
            // A frame begun by the clock also counts as a step if stepFrames() was called while it
            // was being made.
            ++m_pushedTaken;
        } else if (m_stepsWanted > 0) {
            --m_stepsWanted;
            ++m_stepsMade;
        }
        if (byClock) {
            // A late frame does not make the next ones come in a burst.
            const qint64 interval = qint64(1000.0 / m_format.fps);
            // At 25 fps the interval is 40 ms. A frame due at 400 ms but finished at 1000 sets the
            // next one to 960 rather than 440, which drops the backlog.
            nextFrameMs = std::max(nextFrameMs + interval, clock.elapsed() - interval);
        }
        m_stepsDone.notify_all();
    }
}

// Takes ownership of the frame. The recording line is written before queueing, so a frame that a
// queue then refuses is still recorded. A target queue of the driver takes precedence and gets no
// preview event.
void SimFrameThread::deliver(RkImage* frame)
{
    if (m_recordFile.isOpen()) {
        m_recordFile.write(QStringLiteral("frame %1 %2x%3\n")
                               .arg(m_frameNumber)
                               .arg(frame->getWidth())
                               .arg(frame->getHeight())
                               .toLatin1());
        m_recordFile.flush();
    }

    auto* record = new TransferData(frame);
    if (RkProConQueue* target = m_driver->getTargetQueue()) {
        if (!target->push(record))
            deleteTransferRecord(record);
        return;
    }
    // The event is posted only after a successful push, so each one stands for a record that was
    // queued.
    if (!m_target || !m_queue->push(record)) {
        deleteTransferRecord(record);
        return;
    }
    auto* event = new PreviewReadyEvent;
    event->theQueue = m_queue;
    event->theFrameRate = float(m_format.fps);
    QCoreApplication::postEvent(m_target, event);
}
