#pragma once

#include <thread>

namespace Threading {

// The SDK's thread base: one standard thread running run(). A derived class starts it from its
// constructor and joins it in its destructor, before the base part goes.
class Thread
{
public:
    Thread() = default;
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Launches the thread and returns once it runs; the thread must not be running.
    virtual void start();
    // Returns at once when no thread runs; from the thread itself it throws the standard
    // resource-deadlock error.
    virtual void join();

    bool isRunning() const { return m_thread.joinable(); }

protected:
    virtual void run() = 0;

private:
    std::thread m_thread;
};

} // namespace Threading
