#include "optiluxfunctionnames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

TEST(OptiluxFunctionNamesTest, CameraApiListInSlotOrder)
{
    ASSERT_EQ(kOptiluxApiFunctionCount, 56);
    std::set<std::string> unique;
    for (int32_t i = 0; i < kOptiluxApiFunctionCount; ++i) {
        ASSERT_NE(kOptiluxApiFunctionNames[i], nullptr) << i;
        unique.insert(kOptiluxApiFunctionNames[i]);
        if (i != 54) {
            EXPECT_EQ(std::strncmp(kOptiluxApiFunctionNames[i], "Optilux_", 8), 0) << i;
        }
    }
    EXPECT_EQ(unique.size(), 56u);
    const std::pair<int32_t, const char*> functionSlots[] = {
        {0, "Optilux_GetErrorString"}, {18, "Optilux_GetImage"},       {28, "Optilux_GetEventNotification"},
        {49, "Optilux_SelectLUT"},     {53, "Optilux_LoadCameraSettingsFromFile"},
        {54, "IsNoError"},             {55, "Optilux_HeartBeatCfg"}};
    for (const auto& [slot, name] : functionSlots)
        EXPECT_STREQ(kOptiluxApiFunctionNames[slot], name) << slot;
}

TEST(OptiluxFunctionNamesTest, UpdateListInSlotOrder)
{
    ASSERT_EQ(kOptiluxUpdateFunctionCount, 5);
    const char* expected[] = {"OptiluxUpd_OpenUpdatePacketFromFile", "OptiluxUpd_OpenUpdatePacketFromMem",
                              "OptiluxUpd_GetUpdateInformationsFromPacket", "OptiluxUpd_InstallUpdate",
                              "OptiluxUpd_Free"};
    for (int32_t i = 0; i < kOptiluxUpdateFunctionCount; ++i)
        EXPECT_STREQ(kOptiluxUpdateFunctionNames[i], expected[i]) << i;
}

} // namespace
