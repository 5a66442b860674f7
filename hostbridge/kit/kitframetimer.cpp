#include "kitframetimer.h"

#include "win32clock.h"

#include <algorithm>

int64_t KitFrameTimer::now() const
{
    LARGE_INTEGER counter{};
    if (m_frequency != 1000 && QueryPerformanceCounter(&counter))
        return counter.QuadPart;
    return int64_t(GetTickCount());
}

void KitFrameTimer::Reset()
{
    m_frames = 0;
    m_interval = 1.0;
    LARGE_INTEGER frequency{};
    m_frequency = QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0 ? frequency.QuadPart : 1000;
    m_last = m_start = now();
}

void KitFrameTimer::Update()
{
    const int64_t t = now();
    ++m_frames;
    m_interval = std::max(double(t - m_last) / double(m_frequency), 0.001);
    m_last = t;
}

double KitFrameTimer::CurrentRate() const
{
    const double seconds = double(now() - m_last) / double(m_frequency);
    return seconds > 0.0 ? 1.0 / seconds : 0.0;
}

double KitFrameTimer::AbsoluteSeconds() const { return double(now()) / double(m_frequency); }

bool KitFrameTimer::Elapsed(double milliseconds)
{
    const int64_t t = now();
    m_accumulated += 1000.0 * double(t - m_start) / double(m_frequency);
    m_start = t;
    if (m_accumulated < milliseconds)
        return false;
    m_accumulated = 0.0;
    return true;
}
