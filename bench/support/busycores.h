#pragma once
// Background threads that keep every core busy while a benchmark runs beside them in the same
// process, as the GUI, pipe, delivery and live-view threads do in the program.
#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace benchsupport {

class BusyCores
{
public:
    // One spinning thread per core when `on`, none otherwise.
    explicit BusyCores(bool on)
    {
        if (!on)
            return;
        const unsigned count = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < count; ++i)
            m_threads.emplace_back([this] {
                volatile unsigned long long sink = 0;
                while (!m_stop.load(std::memory_order_relaxed))
                    sink = sink + 1;
            });
    }
    ~BusyCores()
    {
        m_stop = true;
        for (std::thread& thread : m_threads)
            thread.join();
    }
    // Processor seconds the busy threads have used so far, for a benchmark that measures its
    // process's time without them.
    double cpuSeconds() const
    {
        double total = 0;
        for (const std::thread& thread : m_threads) {
            clockid_t clock;
            timespec used{};
            if (pthread_getcpuclockid(const_cast<std::thread&>(thread).native_handle(), &clock) == 0 &&
                clock_gettime(clock, &used) == 0)
                total += double(used.tv_sec) + double(used.tv_nsec) * 1e-9;
        }
        return total;
    }
    BusyCores(const BusyCores&) = delete;
    BusyCores& operator=(const BusyCores&) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

} // namespace benchsupport
