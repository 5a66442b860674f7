#pragma once

#include <QThread>

#include <atomic>

class RkImageFilterPipe;

// Takes finished frames from the pipe in input order, paces video frames at the medium's frame
// rate and posts them to the pipe in the GUI thread.
class RkDeliverThread : public QThread
{
    Q_OBJECT

public:
    explicit RkDeliverThread(RkImageFilterPipe* pipe);

    // Stops the thread: wakes it once and waits up to 1000 ms.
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
    // Written in the GUI thread, read in this one.
    std::atomic<unsigned> m_interval{20};
};
