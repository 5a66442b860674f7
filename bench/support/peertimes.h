#pragma once

// Times of a benchmark's own work and of its peers in the same iterations, reported as ratios.
#include <chrono>

using Clock = std::chrono::steady_clock;

inline double seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// Our time over the peer's; 0 when the peer took no measurable time.
inline double peerRatio(double ours, double peer) { return peer > 0 ? ours / peer : 0; }
