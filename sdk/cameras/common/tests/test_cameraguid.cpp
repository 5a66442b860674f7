/*
 * Checks how camera identifiers of the form class::model::serial are taken apart, stored and
 * compared with masks. One table feeds the same text to the single-part helpers and to splitGuid,
 * because they answer differently when separators are absent. Further tests cover buffers shorter
 * than the text, the fixed-size CameraGuid and masks that leave parts open. No state is shared, so
 * the order of the tests does not matter.
 */
#include "cameras/common/cameraguid.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// One identifier with the expected parts. The class has two columns: for "Solo", which has no
// separator, getClassNameFromGuid finds nothing while splitGuid takes the whole text as class.
struct GuidCase
{
    const char* name;
    const char* guid;
    const char* className; // getClassNameFromGuid
    const char* model;
    const char* serial;
    const char* splitClass; // splitGuid's class part
};

void PrintTo(const GuidCase& c, std::ostream* out)
{
    *out << c.name;
}

class GuidParts : public testing::TestWithParam<GuidCase>
{
};

TEST_P(GuidParts, HelpersAndSplit)
{
    const GuidCase& c = GetParam();
    char buffer[128];
    getClassNameFromGuid(c.guid, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, c.className);
    getModelFromGuid(c.guid, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, c.model);
    getSerialFromGuid(c.guid, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, c.serial);

    char className[128] = {}, model[128] = {}, serial[128] = {};
    splitGuid(c.guid, className, model, serial);
    EXPECT_STREQ(className, c.splitClass);
    // Used as its own mask, an identifier has to match, even when parts are absent.
    EXPECT_TRUE(matchGuidMask(c.guid, c.guid));
}

INSTANTIATE_TEST_SUITE_P(Identifiers, GuidParts,
                         testing::Values(GuidCase{"ThreeParts", "A::B::C", "A", "B", "C", "A"},
                                         GuidCase{"TwoParts", "A::B", "A", "", "", "A"},
                                         GuidCase{"NoSeparator", "Solo", "", "", "", "Solo"},
                                         GuidCase{"Synthetic", "SynthCam::SynthCam::00000000", "SynthCam",
                                                  "SynthCam", "00000000", "SynthCam"}),
                         [](const testing::TestParamInfo<GuidCase>& info) { return std::string(info.param.name); });

// The length includes the terminating zero. Lengths 0 and 1 leave the buffer untouched; length 2
// stores "A" and the zero, and byte 2 keeps its x.
TEST(CameraGuid, ShortBuffersAreCutOrLeftAlone)
{
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(getClassNameFromGuid("Abc::M::S", buffer, 0), 0);
    EXPECT_EQ(getClassNameFromGuid("Abc::M::S", buffer, 1), 0);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(getClassNameFromGuid("Abc::M::S", buffer, 2), 0);
    EXPECT_EQ(buffer[0], 'A');
    EXPECT_EQ(buffer[1], 0);
    EXPECT_EQ(buffer[2], 'x');
}

TEST(CameraGuid, FromTextCutsAndZeroFills)
{
    const std::string longText(200, 'q');
    const CameraGuid guid = CameraGuid::fromText(longText.c_str());
    EXPECT_EQ(std::strlen(guid.bytes), 127u);
    EXPECT_TRUE(CameraGuid::fromText(nullptr).empty());
    const CameraGuid a = CameraGuid::fromText("A::B::C");
    EXPECT_TRUE(a == CameraGuid::fromText("A::B::C"));
    CameraGuid b = a;
    b.bytes[100] = 'z'; // differs only in the zero fill: another camera
    EXPECT_FALSE(a == b);
}

TEST(CameraGuid, Masks)
{
    // A part left open in the mask accepts any value: "::M2" fixes the model alone, so class and
    // serial may differ.
    EXPECT_TRUE(matchGuidMask("A::M2::1", "::M2"));
    EXPECT_TRUE(matchGuidMask("B::M2::7", "::M2"));
    EXPECT_FALSE(matchGuidMask("A::M1::1", "::M2"));
    EXPECT_TRUE(matchGuidMask("SynthCam::SynthCam::00000000", "SynthCam"));
    // A mask without separators is compared with the class, so the equal model name does not help.
    EXPECT_FALSE(matchGuidMask("Other::SynthCam::00000000", "SynthCam"));
    EXPECT_TRUE(matchGuidMask("A::M::S1", "::::S1"));
    EXPECT_FALSE(matchGuidMask("A::M::S1", "A::M::S2"));
    EXPECT_TRUE(matchGuidMask("A::M::S1", ""));
}

} // namespace
