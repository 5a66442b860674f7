#include "../../firewirecompanyids.h"
#include "firec.h"
#include "fireids.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdlib>
#include <string>

namespace {
OSVERSIONINFOA version(DWORD major, DWORD minor)
{
    OSVERSIONINFOA v{};
    v.dwOSVersionInfoSize = sizeof v;
    v.dwMajorVersion = major;
    v.dwMinorVersion = minor;
    return v;
}

std::string hex16(uint64_t v)
{
    char t[20];
    snprintf(t, sizeof t, "%016" PRIX64, v);
    return t;
}

const uint64_t kVendorA = kFireWireCompanyA << 40 | 0x00000A0001ull;
} // namespace

TEST(FireRecords, SizesGrowPerElementAndZeroCountsAsOne)
{
    struct Case { unsigned n; size_t acq, features, sequence; };
    for (const Case& c : {Case{0, 48, 16, 16}, Case{1, 48, 16, 16}, Case{2, 52, 24, 28}, Case{44, 220, 360, 532}}) {
        EXPECT_EQ(acqparaSize(c.n), c.acq) << c.n;
        EXPECT_EQ(frameFeaturesSize(c.n), c.features) << c.n;
        EXPECT_EQ(frameSequenceSize(c.n), c.sequence) << c.n;
    }
    ACQPARA* a = FireC_Alloc_ACQPARA(0);
    FRAME_FEATURES* f = FireC_Alloc_FRAME_FEATURES(3);
    FRAME_SEQUENCE* s = FireC_Alloc_FRAME_SEQUENCE(2);
    ASSERT_TRUE(a && f && s);
    s->entries[1].segmentSize = 7; // inside the record
    f->entries[2].value = 7;
    free(a);
    free(f);
    free(s);
}

struct PathCase
{
    const char* name;
    std::string path;
    DWORD major, minor;
    bool ok;
    uint64_t id;
};

class MyGet1394Guid : public ::testing::TestWithParam<PathCase>
{
};

TEST_P(MyGet1394Guid, ReadsNodeIds)
{
    const PathCase& c = GetParam();
    const OSVERSIONINFOA os = version(c.major, c.minor);
    uint64_t id = 0;
    EXPECT_EQ(MyGet1394GUID(c.path.c_str(), &id, &os), c.ok);
    if (c.ok) {
        EXPECT_EQ(id, c.id) << hex16(id);
    }
}

INSTANTIATE_TEST_SUITE_P(, MyGet1394Guid, ::testing::Values(
    PathCase{"VendorA", "\\\\?\\1394#VLT&CAM#" + hex16(kVendorA) + "#{x}", 6, 1, true, kVendorA},
    PathCase{"UnknownVendorLegacyOnCurrent", "\\\\?\\1394#a&b#123456789ABCDEF0#{x}", 6, 1, true, 0xF0DEBC009A785634ull},
    PathCase{"ShortToken", "\\\\?\\1394#a&b#0A1B2C3D#{x}", 6, 1, true, 0x3D2C1B000A000000ull},
    PathCase{"NotHexOnCurrent", "\\\\?\\1394#a&b#XY123456#{x}", 6, 1, false, 0},
    PathCase{"NotHexOnLegacy", "\\\\?\\1394#a&b#XY123456#{x}", 5, 1, true, 0x5634120000000000ull},
    PathCase{"Windows10IsLegacy", "\\\\?\\1394#a&b#" + hex16(kVendorA) + "#{x}", 10, 0, true,
             (uint64_t(__builtin_bswap32(uint32_t(kVendorA & 0xFFFFFF))) << 32) | __builtin_bswap32(uint32_t(kVendorA >> 24))},
    PathCase{"TwoTokens", "\\\\?\\1394#a&b", 6, 1, false, 0},
    PathCase{"WrongFirstToken", "\\\\?\\USB#a&b#" + hex16(kVendorA) + "#{x}", 6, 1, false, 0},
    PathCase{"TooLong", "\\\\?\\1394#a&b#" + hex16(kVendorA) + "#{" + std::string(240, 'x') + "}", 6, 1, false, 0},
    PathCase{"TokenOfSixChars", "\\\\?\\1394#a&b#ABCDEF#{x}", 5, 1, false, 0},
    PathCase{"LeadingPartTooLong", "\\\\?\\1394#a&b#" + std::string(16, 'G') + "123456#{x}", 5, 1, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FireIds, VendorTableExpectedFormAndGuidText)
{
    EXPECT_TRUE(isKnownCameraVendor(kFireWireCompanyB << 40));
    EXPECT_TRUE(isKnownCameraVendor(0xFFFFFF0000000000ull));
    EXPECT_FALSE(isKnownCameraVendor(0x00044D0000000000ull));
    const OSVERSIONINFOA os = version(6, 1);
    const std::string path = "\\\\?\\1394#VLT&CAM#" + hex16(kVendorA) + "#{x}";
    char tokens[1320];
    EXPECT_TRUE(MyGet1394GUID(path.c_str(), kVendorA, tokens, sizeof tokens, &os));
    EXPECT_FALSE(MyGet1394GUID(path.c_str(), kVendorA + 1, tokens, sizeof tokens, &os));
    uint64_t id;
    EXPECT_FALSE(MyGet1394GUID(path.c_str(), nullptr, &os));
    (void)id;
    char text[64];
    formatWindowsGuid(text, GUID{0xF0854930, 0x6A18, 0x4B85, {0xBA, 0x96, 0xED, 0xF1, 0xAE, 0x4D, 0x92, 0x59}});
    EXPECT_STREQ(text, "guidwin={F0854930-6A18-4B85-BA96-EDF1AE4D9259}\n");
}
