/*
 * Checks that a magnifier settings object starts from defaults and then follows the stored
 * settings by itself. A write to one of its keys shows on the next read, and a profile change
 * rereads both.
 */
#include "mvmagnifiersettings.h"

#include "rkappsettings.h"
#include "support/guitestenv.h"

#include <gtest/gtest.h>

namespace {

class MagnifierSettings : public ::testing::Test
{
protected:
    void SetUp() override { guitest::freshProfile(); }
};

TEST_F(MagnifierSettings, DefaultsWithoutKeys)
{
    MvMagnifierSettings settings;
    EXPECT_DOUBLE_EQ(settings.scale(), 2.0);
    EXPECT_EQ(settings.size(), QSize(180, 180));
}

TEST_F(MagnifierSettings, WritesApplyAtOnceOtherKeysIgnored)
{
    MvMagnifierSettings settings;
    // Nothing runs the event loop between write and read, so the new value has to arrive during
    // the call.
    RkAppSettings::setValue(QStringLiteral("MagnifierScale"), 3);
    EXPECT_DOUBLE_EQ(settings.scale(), 3.0);
    RkAppSettings::setValue(QStringLiteral("MagnifierSize"), QSize(200, 120));
    EXPECT_EQ(settings.size(), QSize(200, 120));
    // The signal is sent by hand, so the object's reaction to a foreign key is tested without
    // storing one.
    emit RkAppSettings::getInstance()->signalValueSet(QStringLiteral("OtherKey"), 7);
    EXPECT_DOUBLE_EQ(settings.scale(), 3.0);
    EXPECT_EQ(settings.size(), QSize(200, 120));
}

TEST_F(MagnifierSettings, ProfileChangeRereadsBoth)
{
    MvMagnifierSettings settings;
    // a fresh profile holds neither key: both return to their defaults
    guitest::setSetting(QStringLiteral("MagnifierScale"), 4.5);
    guitest::setSetting(QStringLiteral("MagnifierSize"), QSize(90, 60));
    guitest::freshProfile();
    EXPECT_DOUBLE_EQ(settings.scale(), 2.0);
    EXPECT_EQ(settings.size(), QSize(180, 180));
}

} // namespace
