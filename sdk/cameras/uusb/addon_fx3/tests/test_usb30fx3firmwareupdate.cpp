#include "firmwareimage.h"
#include "usb30fx3firmwareupdate.h"
#include "uusbcamerafixture.h"

namespace {

struct ListCase
{
    const char* name;
    const char* list;
    const char* text;
    int32_t result;
};

class MarkedEntryTest : public ::testing::TestWithParam<ListCase>
{
};

TEST_P(MarkedEntryTest, OnlyAWholeEntryNamesTheCamera)
{
    const auto image = firmwareImage({std::string("PRODUCT_NAME_ID:") + GetParam().list});
    EXPECT_EQ(findMarkedEntry(image.data(), uint32_t(image.size()), "PRODUCT_NAME_ID:", GetParam().text),
              GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, MarkedEntryTest,
    ::testing::Values(ListCase{"FirstEntry", "ABC;XYZ", "ABC", 0}, ListCase{"LastEntry", "ABC;XYZ", "XYZ", 0},
                      ListCase{"TailOfAnEntry", "ABC;XYZ", "BC", -115702},
                      ListCase{"LaterWholeEntry", "ABCD;ABC", "ABC", 0},
                      ListCase{"HeadOfAnEntry", "ABCD;XYZ", "ABC", -115702},
                      ListCase{"NotListed", "ABC;XYZ", "QRS", -115702}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST(MarkedEntryEdgeTest, MarkerAndTerminator)
{
    const auto none = firmwareImage({"OTHER:ABC"});
    EXPECT_EQ(findMarkedEntry(none.data(), uint32_t(none.size()), "PRODUCT_NAME_ID:", "ABC"), -115701);
    // No NUL within 256 bytes behind the marker.
    std::string marker = "PRODUCT_NAME_ID:ABC;" + std::string(300, 'x');
    std::vector<uint8_t> image(40, 0);
    image.insert(image.end(), marker.begin(), marker.end());
    image.push_back(0);
    image.resize(image.size() + 40, 0);
    EXPECT_EQ(findMarkedEntry(image.data(), uint32_t(image.size()), "PRODUCT_NAME_ID:", "ABC"), -115702);
    // Random and truncated lists yield codes, never a crash.
    const auto good = firmwareImage({"PRODUCT_NAME_ID:ABC;XYZ"});
    uint32_t seed = 57;
    for (size_t length = 0; length <= good.size(); ++length) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + long(length));
        for (int k = 0; k < 3 && !cut.empty(); ++k) {
            seed = seed * 1103515245u + 12345u;
            cut[(seed >> 8) % cut.size()] = uint8_t(seed >> 20);
        }
        const int32_t r = findMarkedEntry(cut.data(), uint32_t(cut.size()), "PRODUCT_NAME_ID:", "XYZ");
        EXPECT_TRUE(r == 0 || r == -115701 || r == -115702) << length;
    }
}

class Usb30Fx3FirmwareUpdateTest : public UUsbCameraFixture
{
protected:
    int32_t check(const std::vector<std::string>& texts, bool crc = true)
    {
        const auto image = firmwareImage(texts, crc);
        return updater->checkImage(image.data(), uint32_t(image.size()));
    }
    void SetUp() override
    {
        UUsbCameraFixture::SetUp();
        openCamera();
        updater = std::make_unique<Usb30Fx3FirmwareUpdate>(nullptr, *camera, "0300123", "PID7", "T1");
    }
    void TearDown() override
    {
        updater.reset();
        UUsbCameraFixture::TearDown();
    }
    std::unique_ptr<Usb30Fx3FirmwareUpdate> updater;
};

TEST_F(Usb30Fx3FirmwareUpdateTest, SerialListDecidesBeforeProductList)
{
    EXPECT_EQ(updater->permissions(), 0);
    EXPECT_EQ(check({"SERIAL_NUMBER_TRIPLES:T0;T1", "PRODUCT_NAME_ID:OTHER"}), 0);
    EXPECT_EQ(check({"SERIAL_NUMBER_TRIPLES:T0;T2", "PRODUCT_NAME_ID:PID7"}), -115702);
    EXPECT_EQ(check({"PRODUCT_NAME_ID:PID6;PID7"}), 0);
    EXPECT_EQ(check({"NO LIST"}), -115701);
}

TEST_F(Usb30Fx3FirmwareUpdateTest, ImageCarriesItsOwnChecksum)
{
    auto image = firmwareImage({"PRODUCT_NAME_ID:PID7", kVersionText, kDateText}, true);
    EXPECT_EQ(updater->checkImage(image.data(), uint32_t(image.size())), 0);
    image[3] ^= 0x10;
    EXPECT_EQ(updater->checkImage(image.data(), uint32_t(image.size())), -115703);
    EXPECT_EQ(check({"PRODUCT_NAME_ID:PID7"}, false), -115703);
}

TEST_F(Usb30Fx3FirmwareUpdateTest, OnlyACheckedImageIsSent)
{
    auto refused = firmwareImage({"PRODUCT_NAME_ID:PID6", kVersionText, kDateText}, true);
    FirmwareImageRequest request{};
    request.size = int32_t(sizeof request);
    request.imageAddress = reinterpret_cast<uintptr_t>(refused.data());
    request.imageLength = int32_t(refused.size());
    EXPECT_EQ(updater->update(&request), -115702);
    EXPECT_TRUE(sim->firmware().empty());

    auto image = firmwareImage({"PRODUCT_NAME_ID:PID7", kVersionText, kDateText}, true);
    request.imageAddress = reinterpret_cast<uintptr_t>(image.data());
    request.imageLength = int32_t(image.size());
    ASSERT_EQ(updater->update(&request), 0);
    EXPECT_EQ(sim->firmware(), image);
    EXPECT_EQ(updater->verify(&request, nullptr, nullptr), 0);
}

} // namespace
