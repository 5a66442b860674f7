#pragma once

#include <cstdint>

// The image-mode rows of the FireWire cameras (T27 and R27), which the FireWire mode builder
// turns into image-mode records. Constant data, complete before the first export runs.
struct T27ModeEntry
{
    int32_t shading;          // 1 in the row whose mode serves for shading (the last such row counts)
    int32_t acquisitionMode;  // 1 live, 2 snapshot, 4 multi-shot
    int32_t flag;             // one byte handed to the mode record
    int32_t stepXDivisor;
    int32_t stepXMultiplier;
    int32_t stepYDivisor;
    int32_t stepYMultiplier;
    int32_t bits;         // transfer bits per pixel: 8 or 16
    int32_t scannerKind;  // 1 to 4
    int32_t summingX;
    int32_t summingY;
    int32_t scanImages;
    int32_t modeInteger;
    int32_t pixelRatio[4];
    int32_t colourArrangement[4];
    int32_t valueA;
    int32_t valueB;
    int32_t width;  // 0 x 0: the whole sensor
    int32_t height;
    int32_t reserved;
    const char* name;
};

constexpr int32_t kT27ModeCount = 11;
constexpr int32_t kR27ModeCount = 12;
extern const T27ModeEntry kT27ModeTable[kT27ModeCount];
extern const T27ModeEntry kR27ModeTable[kR27ModeCount];
