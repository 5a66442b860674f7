#include "t27modetables.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using Quad = std::array<int32_t, 4>;

// A row as documented: name, shading, acquisition, bits, scanner kind, scan images, size, steps,
// colour arrangement, value a, and the values that differ from the usual ones.
struct Row
{
    const char* name;
    int32_t shading;
    int32_t acq;
    int32_t bits;
    int32_t kind;
    int32_t scan;
    int32_t width;
    int32_t height;
    Quad steps;
    Quad colour;
    int32_t valueA;
    int32_t modeInteger = 1;
    int32_t summing = 1;
    int32_t valueB = 1;
};

const Row kT27[] = {
    {"full frame 1360 x 1024 - live", 0, 1, 8, 4, 1, 0, 0, {1, 1, 1, 1}, {5, 7, 5, 7}, 1},
    {"full frame 1360 x 1024 - shot", 1, 2, 16, 4, 1, 0, 0, {1, 1, 1, 1}, {0, 2, 0, 2}, 1},
    {"1360 x 1020 - shot", 0, 2, 16, 4, 1, 1360, 1020, {1, 1, 1, 1}, {0, 2, 0, 2}, 1},
    {"1360 x 1020 - live", 0, 1, 8, 4, 1, 1360, 1020, {1, 1, 1, 1}, {5, 7, 5, 7}, 1},
    {"1280 x 720 - shot", 0, 2, 16, 4, 1, 1280, 720, {1, 1, 1, 1}, {0, 2, 0, 2}, 1},
    {"1280 x 720 - live", 0, 1, 8, 4, 1, 1280, 720, {1, 1, 1, 1}, {5, 7, 5, 7}, 1},
    {"1360 x 1020 - 4 shot", 0, 4, 16, 2, 4, 1360, 1020, {1, 1, 1, 1}, {60, 60, 60, 60}, 2},
    {"2040 x 1530 - 9 shot", 0, 4, 16, 3, 9, 2040, 1530, {2, 3, 2, 3}, {60, 60, 60, 60}, 2},
    {"2720 x 2040 - 16 shot", 0, 4, 16, 2, 16, 2720, 2040, {1, 2, 1, 2}, {61, 61, 61, 61}, 2},
    {"4080 x 3060 - 9 shot", 0, 4, 16, 3, 9, 4080, 3060, {1, 3, 1, 3}, {60, 60, 60, 60}, 1, 2},
    {"4080 x 3060 - 36 shot", 0, 4, 16, 2, 36, 4080, 3060, {1, 3, 1, 3}, {62, 62, 62, 62}, 2},
};

const Row kR27[] = {
    {"full frame 1360 x 1024 - live", 0, 1, 8, 4, 1, 0, 0, {1, 1, 1, 1}, {1, 3, 1, 3}, 1},
    {"full frame 1360 x 1024 - shot", 1, 2, 16, 4, 1, 0, 0, {1, 1, 1, 1}, {0, 2, 0, 2}, 1},
    {"1360 x 1020 - shot", 0, 2, 16, 4, 1, 1360, 1020, {1, 1, 1, 1}, {0, 2, 0, 2}, 1},
    {"1360 x 1020 - live", 0, 1, 8, 4, 1, 1360, 1020, {1, 1, 1, 1}, {1, 3, 1, 3}, 1},
    {"640 x 480 - shot", 0, 2, 16, 4, 1, 640, 480, {2, 1, 2, 1}, {0, 2, 0, 2}, 1, 1, 2},
    {"640 x 480 - live", 0, 1, 8, 4, 1, 640, 480, {2, 1, 2, 1}, {1, 3, 1, 3}, 2, 1, 2, 2},
    {"1280 x 720 - shot", 0, 2, 16, 4, 1, 1280, 720, {1, 1, 1, 1}, {0, 2, 0, 2}, 1},
    {"1280 x 720 - live", 0, 1, 8, 4, 1, 1280, 720, {1, 1, 1, 1}, {1, 3, 1, 3}, 1},
    {"2040 x 1530 - 9 shot", 0, 4, 16, 1, 9, 0, 0, {2, 3, 2, 3}, {60, 60, 60, 60}, 2},
    {"2720 x 2040 - 16 shot", 0, 4, 16, 1, 16, 0, 0, {1, 2, 1, 2}, {60, 60, 60, 60}, 2},
    {"4080 x 3060 - 9 shot", 0, 4, 16, 1, 9, 0, 0, {1, 3, 1, 3}, {60, 60, 60, 60}, 1, 2},
    {"4080 x 3060 - 36 shot", 0, 4, 16, 1, 36, 0, 0, {1, 3, 1, 3}, {60, 60, 60, 60}, 2},
};

Quad quad(const int32_t (&v)[4])
{
    return {v[0], v[1], v[2], v[3]};
}

template <size_t N>
void expectTable(const T27ModeEntry* table, int32_t count, const Row (&rows)[N])
{
    ASSERT_EQ(static_cast<size_t>(count), N);
    for (size_t i = 0; i < N; ++i) {
        const Row& row = rows[i];
        const T27ModeEntry& e = table[i];
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(e.name, row.name);
        EXPECT_EQ(e.shading, row.shading);
        EXPECT_EQ(e.acquisitionMode, row.acq);
        EXPECT_EQ(e.flag, 0);
        EXPECT_EQ((Quad{e.stepXDivisor, e.stepXMultiplier, e.stepYDivisor, e.stepYMultiplier}), row.steps);
        EXPECT_EQ(e.bits, row.bits);
        EXPECT_EQ(e.scannerKind, row.kind);
        EXPECT_EQ(e.summingX, row.summing);
        EXPECT_EQ(e.summingY, row.summing);
        EXPECT_EQ(e.scanImages, row.scan);
        EXPECT_EQ(e.modeInteger, row.modeInteger);
        EXPECT_EQ(quad(e.pixelRatio), row.steps);
        EXPECT_EQ(quad(e.colourArrangement), row.colour);
        EXPECT_EQ(e.valueA, row.valueA);
        EXPECT_EQ(e.valueB, row.valueB);
        EXPECT_EQ(e.width, row.width);
        EXPECT_EQ(e.height, row.height);
        EXPECT_EQ(e.reserved, 0);
    }
}

// The index of the last row marked for shading, as the camera classes report it.
int32_t shadingIndex(const T27ModeEntry* table, int32_t count)
{
    int32_t index = -1;
    for (int32_t i = 0; i < count; ++i)
        if (table[i].shading)
            index = i;
    return index;
}

TEST(T27ModeTablesTest, T27RowsAsDocumented)
{
    expectTable(kT27ModeTable, kT27ModeCount, kT27);
}

TEST(T27ModeTablesTest, R27RowsAsDocumented)
{
    expectTable(kR27ModeTable, kR27ModeCount, kR27);
}

TEST(T27ModeTablesTest, RowOneIsTheShadingRowOfBoth)
{
    EXPECT_EQ(shadingIndex(kT27ModeTable, kT27ModeCount), 1);
    EXPECT_EQ(shadingIndex(kR27ModeTable, kR27ModeCount), 1);
    // The shading rows are of scanner kind 4, which every scanner type accepts.
    EXPECT_EQ(kT27ModeTable[1].scannerKind, 4);
    EXPECT_EQ(kR27ModeTable[1].scannerKind, 4);
}

} // namespace
