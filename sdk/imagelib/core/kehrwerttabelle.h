#pragma once
// The process-wide table of single-precision reciprocals: T[0] = 1, T[i] = 1/i below
// 0x40000. Filled once on the first call (safe under concurrent first calls), only read
// afterwards.

#include <cstdint>

constexpr std::int32_t kKehrwertAnzahl = 0x40000;

const float* KehrwertTabelle();

// x / i as a multiplication; indices beyond the table are divided directly (same values).
inline float Kehrwert(const float* tabelle, std::int64_t i)
{
    return i < kKehrwertAnzahl ? tabelle[i] : 1.0f / static_cast<float>(i);
}
