#include "t27modetables.h"

namespace {

// The optional values of a row, with the values most rows have.
struct RowExtras
{
    int32_t modeInteger = 1;
    int32_t summing = 1;
    int32_t valueB = 1;
};

// A row as the table columns give it: the flag is 0, the pixel ratio equals the step quadruple.
constexpr T27ModeEntry row(const char* name, int32_t shading, int32_t acq, int32_t bits, int32_t kind,
                           int32_t scan, int32_t width, int32_t height, const int32_t (&steps)[4],
                           const int32_t (&colour)[4], int32_t valueA, RowExtras extras = {})
{
    return {shading,
            acq,
            0,
            steps[0],
            steps[1],
            steps[2],
            steps[3],
            bits,
            kind,
            extras.summing,
            extras.summing,
            scan,
            extras.modeInteger,
            {steps[0], steps[1], steps[2], steps[3]},
            {colour[0], colour[1], colour[2], colour[3]},
            valueA,
            extras.valueB,
            width,
            height,
            0,
            name};
}

constexpr int32_t kSteps1111[] = {1, 1, 1, 1};
constexpr int32_t kSteps2323[] = {2, 3, 2, 3};
constexpr int32_t kSteps1212[] = {1, 2, 1, 2};
constexpr int32_t kSteps1313[] = {1, 3, 1, 3};
constexpr int32_t kSteps2121[] = {2, 1, 2, 1};

constexpr int32_t kLive5757[] = {5, 7, 5, 7};
constexpr int32_t kLive1313[] = {1, 3, 1, 3};
constexpr int32_t kShot0202[] = {0, 2, 0, 2};
constexpr int32_t kScan60[] = {60, 60, 60, 60};
constexpr int32_t kScan61[] = {61, 61, 61, 61};
constexpr int32_t kScan62[] = {62, 62, 62, 62};

constexpr RowExtras kInteger2{2, 1, 1};
constexpr RowExtras kSumming2{1, 2, 1};
constexpr RowExtras kSumming2ValueB2{1, 2, 2};

} // namespace

// clang-format off
const T27ModeEntry kT27ModeTable[kT27ModeCount] = {
    row("full frame 1360 x 1024 - live", 0, 1, 8, 4, 1, 0, 0, kSteps1111, kLive5757, 1),
    row("full frame 1360 x 1024 - shot", 1, 2, 16, 4, 1, 0, 0, kSteps1111, kShot0202, 1),
    row("1360 x 1020 - shot", 0, 2, 16, 4, 1, 1360, 1020, kSteps1111, kShot0202, 1),
    row("1360 x 1020 - live", 0, 1, 8, 4, 1, 1360, 1020, kSteps1111, kLive5757, 1),
    row("1280 x 720 - shot", 0, 2, 16, 4, 1, 1280, 720, kSteps1111, kShot0202, 1),
    row("1280 x 720 - live", 0, 1, 8, 4, 1, 1280, 720, kSteps1111, kLive5757, 1),
    row("1360 x 1020 - 4 shot", 0, 4, 16, 2, 4, 1360, 1020, kSteps1111, kScan60, 2),
    row("2040 x 1530 - 9 shot", 0, 4, 16, 3, 9, 2040, 1530, kSteps2323, kScan60, 2),
    row("2720 x 2040 - 16 shot", 0, 4, 16, 2, 16, 2720, 2040, kSteps1212, kScan61, 2),
    row("4080 x 3060 - 9 shot", 0, 4, 16, 3, 9, 4080, 3060, kSteps1313, kScan60, 1, kInteger2),
    row("4080 x 3060 - 36 shot", 0, 4, 16, 2, 36, 4080, 3060, kSteps1313, kScan62, 2),
};

const T27ModeEntry kR27ModeTable[kR27ModeCount] = {
    row("full frame 1360 x 1024 - live", 0, 1, 8, 4, 1, 0, 0, kSteps1111, kLive1313, 1),
    row("full frame 1360 x 1024 - shot", 1, 2, 16, 4, 1, 0, 0, kSteps1111, kShot0202, 1),
    row("1360 x 1020 - shot", 0, 2, 16, 4, 1, 1360, 1020, kSteps1111, kShot0202, 1),
    row("1360 x 1020 - live", 0, 1, 8, 4, 1, 1360, 1020, kSteps1111, kLive1313, 1),
    row("640 x 480 - shot", 0, 2, 16, 4, 1, 640, 480, kSteps2121, kShot0202, 1, kSumming2),
    row("640 x 480 - live", 0, 1, 8, 4, 1, 640, 480, kSteps2121, kLive1313, 2, kSumming2ValueB2),
    row("1280 x 720 - shot", 0, 2, 16, 4, 1, 1280, 720, kSteps1111, kShot0202, 1),
    row("1280 x 720 - live", 0, 1, 8, 4, 1, 1280, 720, kSteps1111, kLive1313, 1),
    row("2040 x 1530 - 9 shot", 0, 4, 16, 1, 9, 0, 0, kSteps2323, kScan60, 2),
    row("2720 x 2040 - 16 shot", 0, 4, 16, 1, 16, 0, 0, kSteps1212, kScan60, 2),
    row("4080 x 3060 - 9 shot", 0, 4, 16, 1, 9, 0, 0, kSteps1313, kScan60, 1, kInteger2),
    row("4080 x 3060 - 36 shot", 0, 4, 16, 1, 36, 0, 0, kSteps1313, kScan60, 2),
};
// clang-format on
