#pragma once
// Background threads that keep every core busy while a benchmark runs beside them in the same
// process, as the GUI, pipe, delivery and live-view threads do in the program.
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
    BusyCores(const BusyCores&) = delete;
    BusyCores& operator=(const BusyCores&) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

} // namespace benchsupport
