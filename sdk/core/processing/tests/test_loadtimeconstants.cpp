/*
 * Checks constants and tables that the processing code looks up: the exposure factors against the
 * power function, the illumination table against its own positions, and the orientation table code
 * by code. Two small helpers turn an orientation entry into an output size and an in-place answer,
 * and findOrientation() returning null marks a code outside the table.
 */
#include "core/processing/autoexposure/exposurefactors.h"
#include "core/processing/filter/orientationtable.h"
#include "core/processing/illumination/illuminationtable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace {

TEST(ExposureFactorsTest, ComputedWithThePowerFunction)
{
    // Exact equality holds only if the constant has the very bits that std::pow gives here; a
    // rounded literal would fail. The decimal checks below guard the exponents independently.
    EXPECT_EQ(kExposureFactor10Pow0005, std::pow(10.0, 0.005));
    EXPECT_EQ(kExposureFactor10Pow001, std::pow(10.0, 0.01));
    EXPECT_EQ(kExposureFactor10Pow00045, std::pow(10.0, 0.0045));
    EXPECT_NEAR(kExposureFactor10Pow0005, 1.0115795, 1e-7);
    EXPECT_NEAR(kExposureFactor10Pow001, 1.0232930, 1e-7);
    EXPECT_NEAR(kExposureFactor10Pow00045, 1.0104155, 1e-7);
}

TEST(IlluminationTableTest, ThreeEntries)
{
    ASSERT_EQ(kIlluminationTableSize, 3);
    // An entry's index equals its position, so the table can be indexed directly.
    for (int32_t i = 0; i < kIlluminationTableSize; ++i)
        EXPECT_EQ(kIlluminationTable[i].index, i);
}

// The output size of the orientation filter: width and height exchanged when the axes swap.
std::pair<int, int> orientedSize(const OrientationEntry& entry, int width, int height)
{
    return entry.swapsAxes ? std::pair{height, width} : std::pair{width, height};
}

// The in-place answer of the filter: false for a code not in the table.
bool inPlace(int32_t code)
{
    const OrientationEntry* entry = findOrientation(code);
    // The null test comes first, so an unknown code answers false and is not dereferenced.
    return entry && entry->inPlace;
}

TEST(OrientationTableTest, EveryCode)
{
    for (int32_t code = 0; code < kOrientationTableSize; ++code) {
        const OrientationEntry* entry = findOrientation(code);
        ASSERT_NE(entry, nullptr) << code;
        EXPECT_EQ(entry->code, code);
        EXPECT_EQ(entry->transformCode, code);
        // The axes swap for the codes with the bit of value 2 set: 2, 3, 6 and 7. Code 0 is the
        // one that works in place and needs no transform.
        EXPECT_EQ(entry->swapsAxes, code == 2 || code == 3 || code == 6 || code == 7) << code;
        EXPECT_EQ(entry->inPlace, code == 0) << code;
        EXPECT_EQ(entry->transform, code != 0) << code;
    }
}

TEST(OrientationTableTest, SizesAndInPlaceAnswers)
{
    EXPECT_EQ(orientedSize(*findOrientation(2), 1920, 1080), (std::pair{1080, 1920}));
    EXPECT_EQ(orientedSize(*findOrientation(4), 1920, 1080), (std::pair{1920, 1080}));
    EXPECT_TRUE(inPlace(0));
    EXPECT_FALSE(findOrientation(0)->transform);
    // 8 and -1 lie just outside the table at either end.
    EXPECT_EQ(findOrientation(8), nullptr);
    EXPECT_EQ(findOrientation(-1), nullptr);
    EXPECT_FALSE(inPlace(8));
}

} // namespace
