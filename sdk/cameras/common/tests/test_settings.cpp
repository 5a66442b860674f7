// Factory and customer settings groups.

#include "testcameras.h"

#include "common/base/errorcodes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(FactorySettings, FilesAndServiceModeParameters)
{
    TestFactorySettings settings(nullptr);
    EXPECT_STREQ(settings.getClassName(), "FactorySettings");
    EXPECT_FALSE(settings.hasParameter(ParameterIdFactorySettingsDefaultFactorySettingsFile));
    char text[8];
    EXPECT_EQ(settings.getStringParameter(ParameterIdFactorySettingsDefaultFirmwareUpdateFile, text,
                                          sizeof text, 0),
              E_FACTORY_SETTINGS_SRC_STRING_NULL);
    ASSERT_EQ(settings.setDefaults(), E_OK);
    std::memset(text, 'x', sizeof text);
    ASSERT_EQ(settings.getStringParameter(ParameterIdFactorySettingsDefaultFirmwareUpdateFile, text,
                                          4, 0),
              E_OK);
    EXPECT_STREQ(text, "*.l");
    settings.enableServiceMode();
    ASSERT_TRUE(settings.hasParameter(ParameterIdFactorySettingsDefaultFactorySettingsFile));
    EXPECT_EQ(settings.getStringParameter(ParameterIdFactorySettingsDefaultFactorySettingsFile,
                                          text, sizeof text, 0),
              E_FACTORY_SETTINGS_SRC_STRING_NULL);
    ASSERT_EQ(settings.setFactoryString(FactoryStringFactorySettingsFile, "f.xml"), E_OK);
    ASSERT_EQ(settings.getStringParameter(ParameterIdFactorySettingsDefaultFactorySettingsFile,
                                          text, sizeof text, 0),
              E_OK);
    EXPECT_STREQ(text, "f.xml");
    ASSERT_EQ(settings.setFactoryValue(FactoryValueBlemishBufferLength, 4096), E_OK);
    int32_t length = 0;
    ASSERT_EQ(settings.getIntParameter(ParameterIdFactorySettingsDefaultBlemishBufferLength,
                                       &length, 0, 1, 0),
              E_OK);
    EXPECT_EQ(length, 4096);
    EXPECT_EQ(settings.setFactoryValue(1, 5), E_FACTORY_SETTINGS_INVALID_INT_PARAM);
    EXPECT_EQ(settings.setFactoryString(3, "x"), E_FACTORY_SETTINGS_INVALID_STRING_PARAM);
    EXPECT_EQ(settings.setStringParameter(ParameterIdFactorySettingsDefaultFirmwareUpdateFile, "x",
                                          0),
              E_PARAMETER_SET_ACCESS);
}

class CustomerSettingsTest : public ::testing::Test
{
protected:
    ScriptedCamera camera{defaultScript()};
    TestCustomerSettings settings{&camera};
};

TEST_F(CustomerSettingsTest, UserValuesReadAndWrite)
{
    EXPECT_STREQ(settings.getClassName(), "CustomerSettings");
    ASSERT_EQ(settings.setStringParameter(ParameterIdCustomerSettingsUserValue1 + 4, "five", 0),
              E_OK);
    EXPECT_EQ(settings.stored[5], "five");
    EXPECT_EQ(settings.lastWriteLength, 5);
    char text[8];
    ASSERT_EQ(settings.getStringParameter(ParameterIdCustomerSettingsUserValue16, text, sizeof text,
                                          0),
              E_OK);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(CustomerSettings::convertUserValueParameter(ParameterIdCustomerSettingsUserValue16),
              16);
    for (uint32_t id : {uint32_t{ParameterIdCustomerSettingsCustomerName}, 0x40000511u})
        EXPECT_EQ(CustomerSettings::convertUserValueParameter(id),
                  E_CUSTOMER_SETTINGS_INVALID_USER_VALUE_ID);
}

TEST_F(CustomerSettingsTest, CustomerNameWritableOnlyInServiceMode)
{
    EXPECT_EQ(settings.setStringParameter(ParameterIdCustomerSettingsCustomerName, "ACME", 0),
              E_PARAMETER_SET_ACCESS);
    EXPECT_TRUE(settings.stored.empty());
    // Registered with the camera as group 11, the camera's service mode reaches it.
    camera.parameters()->addGroup(&settings, 11);
    camera.parameters()->enableServiceMode();
    ASSERT_EQ(camera.parameters()->setStringParameter(ParameterIdCustomerSettingsCustomerName,
                                                      "ACME", 0),
              E_OK);
    EXPECT_EQ(settings.stored[0], "ACME");
    EXPECT_EQ(settings.lastWriteLength, 5);
    settings.enableServiceMode(); // a second switch changes nothing
    ASSERT_EQ(settings.setStringParameter(ParameterIdCustomerSettingsCustomerName, "B", 0), E_OK);
    EXPECT_EQ(settings.stored[0], "B");
}

} // namespace
