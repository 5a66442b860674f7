#pragma once

// Frame timing on the high-resolution counter (the millisecond tick count where there is none).
#include <cstdint>

class KitFrameTimer
{
public:
    KitFrameTimer() { Reset(); }
    // Frame count 0, interval 1 s, last and start at now.
    void Reset();
    // One more frame; the interval since the last one, at least 1 ms.
    void Update();
    double Interval() const { return m_interval; }
    int64_t Frames() const { return m_frames; }
    // 1 / the time since the last update.
    double CurrentRate() const;
    double AbsoluteSeconds() const;
    // Adds the time since the previous call; true (and starts over) once `milliseconds` have gathered.
    bool Elapsed(double milliseconds);

private:
    int64_t now() const;

    int64_t m_frames = 0;
    double m_interval = 1.0;
    int64_t m_last = 0;
    int64_t m_start = 0;
    int64_t m_frequency = 1000;
    double m_accumulated = 0.0;
};
