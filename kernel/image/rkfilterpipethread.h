#pragma once

#include <QThread>

#include <atomic>

class RkImageFilterPipe;

// One worker of the filter pipe: takes waiting frames, runs them through the mask filter and the
// chain, and places the results on the pipe's ticket list. Runs at the lowest priority.
class RkFilterPipeThread : public QThread
{
public:
    explicit RkFilterPipeThread(RkImageFilterPipe* pipe);

    // Marks the thread to stop at its next turn without waking it.
    void requestStop() { m_stop = true; }
    // Stops the thread: wakes it once and waits until it has ended.
    bool stopProcessing();

protected:
    void run() override;

private:
    void postState(int state);

    RkImageFilterPipe* m_pipe;
    std::atomic<bool> m_stop{false};
};
