#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

class RkImageFilterPipe;

// Takes finished frames from the pipe in input order, paces video frames at the medium's frame
// rate and posts them to the pipe in the GUI thread.
class RkDeliverThread : public QThread
{
    Q_OBJECT

public:
    explicit RkDeliverThread(RkImageFilterPipe* pipe);

    // Marks the thread to stop and wakes it from the output semaphore and from pacing.
    void requestStop();
    // Stops the thread: wakes it and waits until it has ended.
    bool stopProcessing();
    // Milliseconds between two paced frames; 0 never holds frames back.
    unsigned getInterval() const { return m_interval; }

protected:
    void run() override;

private slots:
    // Takes the pacing interval from the new medium.
    void slotMediaLoadedInKernel();

private:
    RkImageFilterPipe* m_pipe;
    std::atomic<bool> m_stop{false};
    // Pacing waits on this instead of sleeping, so a stop request need not wait for the interval.
    QMutex m_pacingLock;
    QWaitCondition m_pacingWake;
    // Written in the GUI thread, read in this one.
    std::atomic<unsigned> m_interval{20};
};
