#pragma once

#include <cstdint>

// The synthetic camera's test patterns, written in 2 x 2 cells whose top-left pixel has the
// sensor coordinates (startX + 2i, startY + 2j).
enum class SynthPattern : int32_t
{
    ColourBars = 0,
    FlatField = 1,
    Xor = 2,
};

// Writes one pattern over a width x height image (both even, at least 2); value is the flat and
// XOR level.
void writeSynthPattern(uint16_t* pixels, int32_t width, int32_t height, int32_t startX, int32_t startY,
                       SynthPattern pattern, uint16_t value);

// The milliseconds an image of that exposure takes.
constexpr int32_t synthCamPaceMs(int32_t exposureUs)
{
    return exposureUs / 1000 + 1;
}

// Takes the next value of the process-wide pattern counter (0 to 4095, then 0 again): the old
// value picks the pattern, the new one is the level.
int32_t synthCamNextCounter(int32_t* newValue);
// The counter's value now (tests read it to know the next pattern).
int32_t synthCamCounter();
