#pragma once

#include "framedata.h"
#include "rkimage.h"
#include "rkimagefilter.h"
#include "rkimagefilterpipe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <vector>

#include <sys/resource.h>

// Filters and a pipe for the pipe tests: a gate that holds chosen frames until released, a
// filter that drops chosen frames, and a pipe that opens its thread side to the tests.
namespace pipetest {

constexpr int kFilterType = 7000;

// Holds frames whose numbers are closed until they are opened; records the worker's priority.
class GateFilter : public RkImageFilter
{
public:
    GateFilter() : RkImageFilter(0) {}
    int getFilterType() const override { return kFilterType; }

    RkImage* process(RkImage* image, qint64 frame, int, double, QRect*) override
    {
        niceness = getpriority(PRIO_PROCESS, 0);
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_entered;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_closed.count(frame) == 0; });
        return image;
    }

    void close(qint64 frame)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closed.insert(frame);
    }
    void open(qint64 frame)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closed.erase(frame);
        m_changed.notify_all();
    }
    // Waits until `count` frames have entered the filter.
    bool waitEntered(int count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(30), [&] { return m_entered >= count; });
    }

    std::atomic<int> niceness{0};

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::set<qint64> m_closed;
    int m_entered = 0;
};

// Drops the chosen frames; a filter that drops a frame deletes its image.
class DropFilter : public RkImageFilter
{
public:
    explicit DropFilter(std::set<qint64> frames) : RkImageFilter(1), m_frames(std::move(frames)) {}
    int getFilterType() const override { return kFilterType; }
    RkImage* process(RkImage* image, qint64 frame, int, double, QRect*) override
    {
        if (m_frames.count(frame) == 0)
            return image;
        delete image;
        return nullptr;
    }

private:
    std::set<qint64> m_frames;
};

class TestPipe : public RkImageFilterPipe
{
public:
    using RkImageFilterPipe::getDeliverInterval;
    using RkImageFilterPipe::popImageFromInput;
    using RkImageFilterPipe::pushImageToOutput;
    using RkImageFilterPipe::removeNullFrameFromList;

    TestPipe()
    {
        // Takes every delivered frame, records its number and frees its image.
        QObject::connect(this, &RkImageFilterPipe::signalImageProcessed, [this](FrameData frame) {
            delivered.push_back(frame.frame);
            channels.push_back(frame.image ? frame.image->getChannelNum() : 0);
            delete frame.image;
        });
    }

    // Processes events until `count` frames have been delivered in all, or 30 s have passed.
    bool waitDelivered(std::size_t count)
    {
        return waitUntil([&] { return delivered.size() >= count; });
    }

    // Processes events until the condition holds, or 30 s have passed; whether it holds.
    static bool waitUntil(const std::function<bool()>& done)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
        return done();
    }

    // Processes events for a while, for checks that nothing arrives.
    static void settle(int ms = 100)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
    }

    static int workerCount() { return std::max(1, QThread::idealThreadCount() / 2); }

    std::vector<qint64> delivered;
    std::vector<int> channels;
};

inline FrameData frameOf(qint64 number, int flags = 1, int channels = 3)
{
    return FrameData(new RkImage(8, 4, channels, RkImage::Depth8), number, flags);
}

} // namespace pipetest
