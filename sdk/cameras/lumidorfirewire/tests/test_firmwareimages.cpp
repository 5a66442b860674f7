#include "firmwareimages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kFirmware = "/* FIRMWARE of the camera */\r\n"
                              "#define VERSION_HIGH 3\r\n"
                              "#define VERSION_LOW 17\r\n"
                              "#define _ACTUAL_DATE_INCLUDED\r\n"
                              "#define VERSION_DAY \"14\"\r\n"
                              "#define VERSION_MONTH \"12\"\r\n"
                              "#define VERSION_YEAR \"2026\"\r\n"
                              ":020000040000FA\r\n:00000001FF\r\n";

const std::string kIdRom = "; FPGA ID ROM\r\n"
                           "; Version\r\n"
                           "; 7.11.2025\r\n"
                           "memory_initialization_radix = 16;\r\n"
                           "memory_initialization_vector = ,\r\n"
                           "09 02 ,\r\n"
                           "00 00 ,\r\n";

struct Version
{
    int high, low, day, month, year;
};

Version versionOf(const uint8_t* r) { return {r[4], r[5], r[8], r[9], r[10] | r[11] << 8}; }

void expectVersion(const uint8_t* record, const Version& v)
{
    const Version got = versionOf(record);
    EXPECT_EQ(got.high, v.high);
    EXPECT_EQ(got.low, v.low);
    EXPECT_EQ(got.day, v.day);
    EXPECT_EQ(got.month, v.month);
    EXPECT_EQ(got.year, v.year);
}

TEST(FirmwareImages, FirmwareHeaderGivesVersionAndDate)
{
    uint8_t record[kFireWireVersionRecordSize];
    parseFirmwareVersion(kFirmware.c_str(), record);
    expectVersion(record, {3, 17, 14, 12, 2026});

    // Without the date marker the date stays 0.
    std::string noDate = kFirmware;
    noDate.replace(noDate.find("_ACTUAL_DATE_INCLUDED"), 21, "_NO_DATE");
    parseFirmwareVersion(noDate.c_str(), record);
    expectVersion(record, {3, 17, 0, 0, 0});
}

TEST(FirmwareImages, IdRomGivesVersionLowFirstAndItsDate)
{
    uint8_t record[kFireWireVersionRecordSize];
    parseIdRomVersion(kIdRom.c_str(), record);
    expectVersion(record, {2, 9, 7, 11, 2025});
}

struct ImageCase
{
    std::string name;
    std::string image;
    int32_t component;
    int32_t result;
};

class VersionFromImage : public ::testing::TestWithParam<ImageCase>
{
};

TEST_P(VersionFromImage, ChecksTheImageAgainstTheComponent)
{
    const ImageCase& c = GetParam();
    uint8_t record[kFireWireVersionRecordSize] = {};
    const std::string before = c.image;
    EXPECT_EQ(versionFromImage(c.component, c.image.empty() ? nullptr : c.image.data(), c.image.size(), record),
              c.result);
    EXPECT_EQ(c.image, before);
}

INSTANTIATE_TEST_SUITE_P(
    Images, VersionFromImage,
    ::testing::Values(ImageCase{"FirmwareAsFirmware", kFirmware, 0, 0},
                      ImageCase{"FirmwareAsFpga", kFirmware, 1, -120104},
                      ImageCase{"IdRomAsFpga", kIdRom, 1, 0},
                      ImageCase{"IdRomAsFirmware", kIdRom, 0, -120105},
                      ImageCase{"Both", kFirmware + kIdRom, 0, -120106},
                      ImageCase{"Neither", "hello\r\n", 0, -120106},
                      ImageCase{"NoBuffer", "", 0, -120106}),
    [](const ::testing::TestParamInfo<ImageCase>& info) { return info.param.name; });

TEST(FirmwareImages, VersionFromImageReadsTheParsedRecord)
{
    uint8_t record[kFireWireVersionRecordSize] = {};
    ASSERT_EQ(versionFromImage(0, kFirmware.data(), kFirmware.size(), record), 0);
    expectVersion(record, {3, 17, 14, 12, 2026});
}

struct BitsCase
{
    std::string name;
    std::string text;
    std::vector<uint8_t> bytes;
};

class FpgaText : public ::testing::TestWithParam<BitsCase>
{
};

TEST_P(FpgaText, LeadingBitsOfEachLineLeastSignificantFirst)
{
    const BitsCase& c = GetParam();
    EXPECT_EQ(fpgaTextToBitstream(c.text.data(), c.text.size()), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FpgaText,
    ::testing::Values(BitsCase{"StopsAtTheFirstOtherCharacter", "FPGA\r\n0110\r\n1xyz0\r\n", {0x16}},
                      BitsCase{"TwoBytes", "10000000\n0000000011\n", {0x01, 0x00, 0x03}},
                      BitsCase{"HeaderOnly", "FPGA design\r\n", {}}),
    [](const ::testing::TestParamInfo<BitsCase>& info) { return info.param.name; });

} // namespace

#include "t27images.h"

namespace {

TEST(EmbeddedImages, HaveTheirLengthsAndParseAsTheirFormats)
{
    EXPECT_EQ(sizeof kT27Firmware - 1, 499228u);
    EXPECT_EQ(sizeof kT27FpgaBitstream - 1, 234456u);
    EXPECT_EQ(sizeof kT27IdRom - 1, 889u);
    EXPECT_EQ(classifyFireWireImage(kT27Firmware), FireWireImageKind::Firmware);
    EXPECT_EQ(classifyFireWireImage(kT27IdRom), FireWireImageKind::Fpga);

    uint8_t record[kFireWireVersionRecordSize] = {};
    ASSERT_EQ(versionFromImage(0, kT27Firmware, sizeof kT27Firmware, record), 0);
    expectVersion(record, {2, 14, 14, 12, 2026});
    ASSERT_EQ(versionFromImage(1, kT27IdRom, sizeof kT27IdRom, record), 0);
    expectVersion(record, {2, 3, 14, 12, 2026});

    // Intel HEX behind the header: extended linear address first, 16-byte records, end last,
    // every line ending in CR LF.
    const std::string text(kT27Firmware, sizeof kT27Firmware - 1);
    const size_t first = text.find("\r\n:");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(text.compare(first + 2, 9, ":02000004"), 0);
    EXPECT_EQ(text.substr(text.size() - 13), ":00000001FF\r\n");
    EXPECT_EQ(text.find(":1", first) - first, 2u + 17u);
    EXPECT_EQ(text.find('\n') - 1, text.find('\r'));
}

} // namespace
