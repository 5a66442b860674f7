#pragma once

// Times of a benchmark's own work and of its peers in the same iterations, reported as ratios.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

using Clock = std::chrono::steady_clock;

inline double seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// Seconds of one run of `work`, its writes done.
template <typename Work>
double secondsOf(Work&& work)
{
    const auto t0 = Clock::now();
    work();
    benchmark::ClobberMemory();
    return seconds(t0, Clock::now());
}

// Our time over the peer's; 0 when the peer took no measurable time.
inline double peerRatio(double ours, double peer) { return peer > 0 ? ours / peer : 0; }

// Total seconds of a benchmark's work and of its peer over the same iterations.
struct PeerTimes
{
    double ours = 0;
    double peer = 0;
};

// Runs `work` and then `peer` in every iteration; the row's time is the work's.
template <typename Work, typename Peer>
PeerTimes timeBesidePeer(benchmark::State& state, Work&& work, Peer&& peer)
{
    PeerTimes t;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        work();
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        peer();
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        t.ours += seconds(t0, t1);
        t.peer += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
    }
    return t;
}

// Runs `work` and a memcpy of `bytes` from `source` into a reused buffer in the same iterations;
// the row's time is the work's, its vs_memcpy counter the work's time over the copy's.
template <typename Work>
void timeBesideMemcpy(benchmark::State& state, const void* source, std::size_t bytes, Work&& work)
{
    std::vector<unsigned char> copy(bytes);
    const PeerTimes t = timeBesidePeer(state, work, [&] { std::memcpy(copy.data(), source, bytes); });
    state.counters["vs_memcpy"] = peerRatio(t.ours, t.peer);
}

// Runs `lauf(team)` (one run on `team` threads, in seconds) every iteration and, when `paired`,
// `lauf(1)`, the same route on one thread (its own serial form, never another serial algorithm),
// in the same iterations and under the same load, the two going first in turns; the row's time
// is the team run's. Sets vs_serial, the serial runs' time over the team runs' (the row's speed
// as a fraction of its serial form's), when paired. Returns the team runs' total seconds.
template <typename Run>
double timeBesideSerialForm(benchmark::State& state, int team, bool paired, Run&& lauf)
{
    double ours = 0, serial = 0;
    bool serialFirst = false;
    for (auto _ : state) {
        if (paired && serialFirst)
            serial += lauf(1);
        const double t = lauf(team);
        if (paired && !serialFirst)
            serial += lauf(1);
        serialFirst = !serialFirst;
        ours += t;
        state.SetIterationTime(t);
    }
    if (paired)
        state.counters["vs_serial"] = peerRatio(serial, ours);
    return ours;
}
