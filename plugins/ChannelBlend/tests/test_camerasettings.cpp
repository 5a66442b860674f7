/*
 * Checks how a camera settings record becomes text, is stored per camera and filter index, and is
 * read back. The text form is twelve fields separated by single blanks, and the same form is used
 * to compare the defaults.
 */
#include "mvcamerasettings.h"
#include "mvmfkernel.h"

#include "guitestenv.h"
#include "rkappsettings.h"

#include <gtest/gtest.h>

TEST(MvCameraSettings, StoredUnderSanitisedKeyAsTwelveFields)
{
    guitest::freshProfile();
    // A slash would open a group in the settings, so both kinds become underscores.
    EXPECT_EQ("Bench_FILTERSET_3", MvCameraSettings::key("Bench", 3));
    EXPECT_EQ("a_b_FILTERSET_3", MvCameraSettings::key("a/b", 3));
    EXPECT_EQ("a_b_FILTERSET_9", MvCameraSettings::key("a\\b", 9));

    MvCameraSettings record;
    record.exposure = 33;
    record.gain = 10;
    record.gamma = 1;
    record.noiseReduction = 1;
    EXPECT_EQ("33 10 1 1 0 0 0 0 0 0 0 0", record.toText());
    record.exposure = 1.0 / 3;
    // Numbers keep six significant digits.
    EXPECT_EQ("0.333333", record.toText().section(' ', 0, 0));

    MvCameraSettings::writeStored(MvCameraSettings::key("Bench", 3), "33 10 1 1 0 0 0 0 0 0 0 0");
    // Looks at the raw settings to pin the place of storage, not just the round trip.
    RkAppSettings::beginGroup("Multifluorescence");
    RkAppSettings::beginGroup("LastCameraSettings");
    EXPECT_EQ(QStringList{"Bench_FILTERSET_3"}, RkAppSettings::childKeys());
    RkAppSettings::endGroup();
    RkAppSettings::endGroup();
    EXPECT_EQ("33 10 1 1 0 0 0 0 0 0 0 0", MvCameraSettings::readStored("Bench_FILTERSET_3"));
    EXPECT_EQ(QString(), MvCameraSettings::readStored("Bench_FILTERSET_4"));
}

TEST(MvCameraSettings, OnlyTwelveFieldsCountAndBadFieldsReadZero)
{
    MvCameraSettings record;
    record.exposure = 7;
    EXPECT_FALSE(record.fromText("1 2 3 4 5 6 7 8 9 10 11"));
    EXPECT_FALSE(record.fromText("1 2 3 4 5 6 7 8 9 10 11 12 13"));
    EXPECT_FALSE(record.fromText(""));
    // Rejected text leaves the record as it was.
    EXPECT_EQ(7, record.exposure);
    // A doubled blank keeps an empty part, so the count is off.
    EXPECT_FALSE(record.fromText("1  2 3 4 5 6 7 8 9 10 11 12"));
    ASSERT_TRUE(record.fromText("x 2.5 1.2 y 5 6 7 8 9 10 11 12"));
    EXPECT_EQ(0, record.exposure);
    // Gain is a whole number, so "2.5" counts as unreadable and gives 0, while gamma accepts 1.2.
    EXPECT_EQ(0, record.gain);
    EXPECT_DOUBLE_EQ(1.2, record.gamma);
    EXPECT_EQ(0, record.noiseReduction);
    EXPECT_DOUBLE_EQ(11, record.rgbGain[2]);
    EXPECT_DOUBLE_EQ(12, record.blackLevel);
}

TEST(MvCameraSettings, DefaultsByKindAndGrayscale)
{
    // The three values passed in, 0.2, 3 and 0.1, appear only for index 9 in colour; in grayscale
    // that index gives all zeros.
    const struct
    {
        int index;
        bool grey;
        const char* text;
    } table[] = {{0, true, "33 10 1 1 0 0 0 0 0 0 0 0"},  {6, false, "33 10 0.8 1 0 0 0 0 0 0 0 0"},
                 {7, false, "33 10 1.2 1 0 0 0 0 0 0 0 0"}, {8, true, "33 10 1.2 1 0 0 0 0 0 0 0 0"},
                 {9, true, "0 0 0 0 0 0 0 0 0 0 0 0"},      {9, false, "33 1 0.45 0 0 0.2 0 3 0 0 0 0.1"}};
    for (const auto& row : table)
        EXPECT_EQ(row.text, MvCameraSettings::defaults(row.index, row.grey, 0.2, 3, 0.1).toText())
            << row.index << row.grey;
}
