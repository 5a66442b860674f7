#include "common/utils/stopwatch.h"

#include <atomic>
#include <chrono>

namespace {

std::atomic<bool> g_manual{false};
std::atomic<int64_t> g_manualNs{0};
// What manual time ran ahead of the steady clock, kept once back in real time.
std::atomic<int64_t> g_aheadNs{0};

int64_t steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
               .count()
        + g_aheadNs.load(std::memory_order_acquire);
}

} // namespace

namespace StopwatchClock {

int64_t nowNs()
{
    return g_manual.load(std::memory_order_acquire) ? g_manualNs.load(std::memory_order_acquire) : steadyNs();
}

void setManualTime(bool manual)
{
    if (manual == g_manual.load())
        return;
    // Manual time starts where the steady clock stands, and real time goes on from where manual
    // time stood, so no stopwatch ever runs backwards.
    if (manual) {
        g_manualNs.store(steadyNs(), std::memory_order_release);
    } else {
        const int64_t ahead = g_manualNs.load() - steadyNs();
        if (ahead > 0)
            g_aheadNs.fetch_add(ahead, std::memory_order_acq_rel);
    }
    g_manual.store(manual, std::memory_order_release);
}

bool isManualTime()
{
    return g_manual.load(std::memory_order_acquire);
}

void advanceUs(int64_t microseconds)
{
    if (microseconds > 0 && g_manual.load(std::memory_order_acquire))
        g_manualNs.fetch_add(microseconds * 1000, std::memory_order_acq_rel);
}

} // namespace StopwatchClock

void Stopwatch::restart()
{
    m_startNs = StopwatchClock::nowNs();
}

double Stopwatch::elapsed() const
{
    return static_cast<double>((StopwatchClock::nowNs() - m_startNs) / 1000) * 0.001;
}
