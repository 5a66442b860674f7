#include "Vexcam.h"
#include "cameraclassfixture.h"
#include "uusbpersistentstore.h"
#include "uusbsettings.h"

#include <cstring>
#include <string>

namespace {

class UUsbSettingsTest : public CameraClassFixture
{
protected:
    // Store commands (0x1005) the camera received.
    size_t storeCommands()
    {
        size_t n = 0;
        for (const auto& r : bus.records())
            n += r.endpoint == 0x01 && r.bytes.size() >= 2 && (r.bytes[0] | r.bytes[1] << 8) == 0x1005;
        return n;
    }
};

TEST_F(UUsbSettingsTest, UserValuesLiveUnderTheirTags)
{
    ASSERT_EQ(create(), 0);
    CustomerSettingsUUsb settings(object);
    EXPECT_STREQ(settings.getClassName(), "CustomerSettings");
    ASSERT_EQ(settings.setStringParameter(ParameterIdCustomerSettingsUserValue16, "sixteen", 0), 0);
    char text[32] = {};
    uint32_t length = sizeof text;
    ASSERT_EQ(getPersistentValue(object->protocol(), "UserValue16", text, length), 0);
    EXPECT_EQ(length, 8u);
    EXPECT_STREQ(text, "sixteen");

    ASSERT_EQ(settings.writeSetting(0, "ACME", 5), 0);
    length = sizeof text;
    ASSERT_EQ(getPersistentValue(object->protocol(), "CustomerName", text, length), 0);
    EXPECT_STREQ(text, "ACME");

    char back[32] = {};
    int32_t backLength = sizeof back;
    ASSERT_EQ(settings.readSetting(16, back, &backLength), 0);
    EXPECT_EQ(backLength, 8);
    EXPECT_STREQ(back, "sixteen");

    const size_t before = storeCommands();
    for (int32_t kind : {-1, 17}) {
        EXPECT_EQ(settings.writeSetting(kind, "x", 2), -4102) << kind;
        backLength = sizeof back;
        EXPECT_EQ(settings.readSetting(kind, back, &backLength), -4102) << kind;
    }
    EXPECT_EQ(storeCommands(), before);
}

TEST_F(UUsbSettingsTest, ShortBufferFailsAndKeepsItsLength)
{
    ASSERT_EQ(create(), 0);
    CustomerSettingsUUsb settings(object);
    ASSERT_EQ(settings.writeSetting(3, "a longer value", 15), 0);
    char back[8];
    int32_t length = sizeof back;
    EXPECT_EQ(settings.readSetting(3, back, &length), -110013);
    EXPECT_EQ(length, 8);
}

TEST_F(UUsbSettingsTest, StoreLimitsAreCheckedBeforeAnyTransfer)
{
    ASSERT_EQ(create(), 0);
    const size_t before = storeCommands();
    const std::string tag31(31, 't');
    const std::string tag32(32, 't');
    char value[449] = {};
    uint32_t length = 448;
    EXPECT_EQ(setPersistentValue(object->protocol(), tag32.c_str(), "v", 2), -110009);
    EXPECT_EQ(setPersistentValue(object->protocol(), "tag", value, 449), -110010);
    EXPECT_EQ(getPersistentValue(object->protocol(), tag32.c_str(), value, length), -110011);
    length = 449;
    EXPECT_EQ(getPersistentValue(object->protocol(), "tag", value, length), -110012);
    EXPECT_EQ(storeCommands(), before);
    EXPECT_EQ(setPersistentValue(object->protocol(), tag31.c_str(), value, 448), 0);
    length = 448;
    EXPECT_EQ(getPersistentValue(object->protocol(), tag31.c_str(), value, length), 0);
    EXPECT_EQ(length, 448u);
}

TEST(UUsbFactorySettingsTest, FirmwareFilesMatchLdr)
{
    FactorySettingsUUsb settings(nullptr);
    ASSERT_EQ(settings.setDefaults(), 0);
    char text[16] = {};
    ASSERT_EQ(settings.getStringParameter(ParameterIdFactorySettingsDefaultFirmwareUpdateFile, text, sizeof text, 0),
              0);
    EXPECT_STREQ(text, "*.ldr");
}

} // namespace
