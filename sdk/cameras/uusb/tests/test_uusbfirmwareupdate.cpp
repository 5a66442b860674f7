#include "cimfirmwareversionfromfile.h"
#include "firmwareimage.h"
#include "uusbcamerafixture.h"
#include "uusbfirmwareupdate.h"

#include <algorithm>
#include <cstring>

namespace {

FirmwareImageRequest imageRequest(const std::vector<uint8_t>& image, int32_t component = 0)
{
    FirmwareImageRequest r{};
    r.size = int32_t(sizeof r);
    r.reserved = component;
    r.imageAddress = reinterpret_cast<uintptr_t>(image.data());
    r.imageLength = int32_t(image.size());
    return r;
}

struct DateCase
{
    const char* name;
    const char* text;
    int32_t result;
};

class FirmwareDateTest : public ::testing::TestWithParam<DateCase>
{
};

TEST_P(FirmwareDateTest, ParsesOrNamesTheField)
{
    const std::string text = GetParam().text;
    FirmwareFileVersion v{};
    EXPECT_EQ(CimFirmwareVersionFromFile::parseDate(text.c_str(), uint32_t(text.size() + 1), v), GetParam().result);
    // Every reader failure is one code for the caller.
    const auto image = firmwareImage({kVersionText, text});
    CimFirmwareVersionFromFile reader;
    EXPECT_EQ(reader.readVersion(image.data(), uint32_t(image.size()), v), GetParam().result < 0 ? -114112 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, FirmwareDateTest,
    ::testing::Values(DateCase{"Hour23", "DATE: Feb 20 2019 TIME: 23:30:44", 0},
                      DateCase{"BlankDay", "DATE: Jul  5 2019 TIME: 11:30:44", 0},
                      DateCase{"LeadingZeroDay", "DATE: Feb 05 2019 TIME: 11:30:44", -114105},
                      DateCase{"Day32", "DATE: Feb 32 2019 TIME: 11:30:44", -114105},
                      DateCase{"Year1999", "DATE: Feb 20 1999 TIME: 11:30:44", -114106},
                      DateCase{"Hour24", "DATE: Feb 20 2019 TIME: 24:30:44", -114107},
                      DateCase{"Minute60", "DATE: Feb 20 2019 TIME: 11:60:44", -114108},
                      DateCase{"Second60", "DATE: Feb 20 2019 TIME: 11:30:60", -114109},
                      DateCase{"BadMonth", "DATE: Xyz 20 2019 TIME: 11:30:44", -114104},
                      DateCase{"MissingColon", "DATE: Feb 20 2019 TIME: 11-30:44", -114103},
                      DateCase{"TooShort", "DATE: Feb 20 2019 TIME: 11:30:4", -114102}),
    [](const ::testing::TestParamInfo<DateCase>& info) { return std::string(info.param.name); });

TEST(FirmwareVersionReaderTest, ReadsVersionAndMonths)
{
    CimFirmwareVersionFromFile reader;
    FirmwareFileVersion v{};
    const auto image = firmwareImage({kVersionText, kDateText});
    ASSERT_EQ(reader.readVersion(image.data(), uint32_t(image.size()), v), 0);
    EXPECT_EQ(v.major, 2);
    EXPECT_EQ(v.minor, 15);
    EXPECT_EQ(UUsbFirmwareUpdate::versionText(v.major, v.minor), "2.015");
    EXPECT_EQ(v.year, 2019);
    EXPECT_EQ(v.month, 2);
    EXPECT_EQ(v.day, 20);
    EXPECT_EQ(v.hour, 23);

    const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 0; m < 12; ++m) {
        const std::string text = std::string("DATE: ") + months[m] + " 20 2019 TIME: 11:30:44";
        ASSERT_EQ(CimFirmwareVersionFromFile::parseDate(text.c_str(), 33, v), 0) << months[m];
        EXPECT_EQ(v.month, m + 1) << months[m];
    }
    for (const char* bad : {"FIRMWARE_VERSION 2.0150", "FIRMWARE_VERSION 2.01"}) {
        const auto wrong = firmwareImage({bad, kDateText});
        EXPECT_EQ(reader.readVersion(wrong.data(), uint32_t(wrong.size()), v), -114112) << bad;
    }
    const auto noVersion = firmwareImage({kDateText});
    EXPECT_EQ(reader.readVersion(noVersion.data(), uint32_t(noVersion.size()), v), -114112);

    const auto marked = firmwareImage({"FIRMWARE_ID_MARKER:ABC"});
    EXPECT_EQ(reader.checkIdMarker(marked.data(), uint32_t(marked.size()), "ABC"), 0);
    EXPECT_EQ(reader.checkIdMarker(marked.data(), uint32_t(marked.size()), "AB"), -114111);
    EXPECT_EQ(reader.checkIdMarker(image.data(), uint32_t(image.size()), "ABC"), -114110);
}

// Random and truncated images give codes, never a crash.
TEST(FirmwareVersionReaderTest, RandomAndTruncatedImages)
{
    CimFirmwareVersionFromFile reader;
    FirmwareFileVersion v{};
    const auto image = firmwareImage({kVersionText, kDateText});
    for (size_t length = 0; length <= image.size(); ++length) {
        std::vector<uint8_t> cut(image.begin(), image.begin() + long(length));
        const int32_t r = reader.readVersion(cut.data(), uint32_t(cut.size()), v);
        EXPECT_TRUE(r == 0 || r == -114112) << length;
    }
    uint32_t seed = 114;
    for (int i = 0; i < 200; ++i) {
        std::vector<uint8_t> noise = image;
        for (int k = 0; k < 8; ++k) {
            seed = seed * 1103515245u + 12345u;
            noise[(seed >> 8) % noise.size()] = uint8_t(seed >> 20);
        }
        const int32_t r = reader.readVersion(noise.data(), uint32_t(noise.size()), v);
        EXPECT_TRUE(r == 0 || r == -114112);
    }
}

using UUsbFirmwareUpdateTest = UUsbCameraFixture;

TEST_F(UUsbFirmwareUpdateTest, ValidImageReachesTheCameraWholeAndReadsBackEqual)
{
    openCamera();
    UUsbFirmwareUpdate updater(nullptr, *camera, "SIM1");
    EXPECT_EQ(updater.permissions(), 4);
    std::vector<uint8_t> image = firmwareImage({kVersionText, kDateText});
    image.resize(1500, 0x33);
    const FirmwareImageRequest request = imageRequest(image);
    ASSERT_EQ(updater.update(&request), 0);
    EXPECT_EQ(sim->firmware(), image);
    EXPECT_EQ(updater.verify(&request, nullptr, nullptr), 0);

    std::vector<uint8_t> other = image;
    other[700] ^= 1;
    const FirmwareImageRequest otherRequest = imageRequest(other);
    EXPECT_EQ(updater.verify(&otherRequest, nullptr, nullptr), -114014);
    const FirmwareImageRequest component1 = imageRequest(image, 1);
    EXPECT_EQ(updater.verify(&component1, nullptr, nullptr), -114013);
    EXPECT_EQ(updater.updateComponent(&component1), -114012);

    // The camera delivers fewer bytes than the image: never taken as equal.
    sim->firmwareReadLimit = 100;
    EXPECT_EQ(updater.verify(&request, nullptr, nullptr), -114014);
}

TEST_F(UUsbFirmwareUpdateTest, VerifyOfACameraThatDeliversNothingFails)
{
    openCamera();
    UUsbFirmwareUpdate updater(nullptr, *camera, "SIM1");
    const std::vector<uint8_t> image = firmwareImage({kVersionText, kDateText});
    const FirmwareImageRequest request = imageRequest(image);
    EXPECT_EQ(updater.verify(&request, nullptr, nullptr), -114014);
}

TEST_F(UUsbFirmwareUpdateTest, ImageWithoutVersionIsNeverSent)
{
    openCamera();
    UUsbFirmwareUpdate updater(nullptr, *camera, "SIM1");
    for (const auto& image : {firmwareImage({kDateText}), firmwareImage({kVersionText}),
                              firmwareImage({kVersionText, "DATE: Feb 05 2019 TIME: 11:30:44"})}) {
        const FirmwareImageRequest request = imageRequest(image);
        EXPECT_EQ(updater.update(&request), -114112);
    }
    const std::vector<uint8_t> none;
    const FirmwareImageRequest empty = imageRequest(none);
    EXPECT_EQ(updater.update(&empty), -114009);
    EXPECT_TRUE(sim->firmware().empty());
}

TEST_F(UUsbFirmwareUpdateTest, VersionInfoOfCameraAndImage)
{
    openCamera();
    UUsbFirmwareUpdate updater(nullptr, *camera, "SIM1");
    FirmwareVersionRequest request{};
    request.size = int32_t(sizeof request);
    FirmwareVersionReply reply{};
    ASSERT_EQ(updater.getVersionInfo(&request, &reply, nullptr), 0);
    EXPECT_EQ(reply.count, 1);
    EXPECT_STREQ(reply.version, "1.002"); // the simulator's version 1, 2 built 2026-12-14 03:59
    int32_t time[6];
    std::memcpy(time, reply.version + 64, sizeof time);
    EXPECT_EQ(time[0], 2026);
    EXPECT_EQ(time[4], 59);
    EXPECT_STREQ(reply.name, "Firmware");

    const auto image = firmwareImage({kVersionText, kDateText});
    request.location = 2;
    request.imageAddress = reinterpret_cast<uintptr_t>(image.data());
    request.imageLength = int32_t(image.size());
    ASSERT_EQ(updater.getVersionInfo(&request, &reply, nullptr), 0);
    EXPECT_STREQ(reply.version, "2.015");
    request.location = 1;
    EXPECT_EQ(updater.getVersionInfo(&request, &reply, nullptr), -114011);
    EXPECT_STREQ(reply.name, "Firmware");
    request.component = 1;
    EXPECT_EQ(updater.getVersionInfo(&request, &reply, nullptr), -114010);

    int32_t status = 0;
    int32_t size = 4;
    ASSERT_EQ(updater.getStatus(&status, &size), 0);
    EXPECT_EQ(status, 0x55);
}

TEST_F(UUsbFirmwareUpdateTest, SilentCameraGivesEmptyVersionAndStatusOne)
{
    sim->commands.erase(std::find(sim->commands.begin(), sim->commands.end(), 4));
    openCamera();
    UUsbFirmwareUpdate updater(nullptr, *camera, "SIM1");
    FirmwareVersionRequest request{};
    request.size = int32_t(sizeof request);
    FirmwareVersionReply reply{};
    std::memset(&reply, 0x7F, sizeof reply);
    ASSERT_EQ(updater.getVersionInfo(&request, &reply, nullptr), 0);
    EXPECT_EQ(reply.count, 0);
    EXPECT_STREQ(reply.version, "");
    EXPECT_STREQ(reply.name, "Firmware");
    int32_t status = 0;
    int32_t size = 4;
    EXPECT_EQ(updater.getStatus(&status, &size), 0);
    EXPECT_EQ(status, 1);
}

} // namespace
