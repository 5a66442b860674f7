/*
 * Checks how the strip's cards are kept as three parallel text lists in the settings, for filter,
 * colour and active state. Entries are saved and loaded again, then lists as a hand-edited profile
 * may hold them are loaded, with the helpers reading and writing the raw texts.
 */
#include "mvstriplayout.h"

#include "guitestenv.h"
#include "rkappsettings.h"

#include <gtest/gtest.h>

namespace
{

void store(const char* key, const QString& text)
{
    RkAppSettings::beginGroup("Multifluorescence");
    RkAppSettings::setValue(key, text);
    RkAppSettings::endGroup();
}

QString stored(const char* key)
{
    RkAppSettings::beginGroup("Multifluorescence");
    const QString text = RkAppSettings::value(key).toString();
    RkAppSettings::endGroup();
    return text;
}

} // namespace

TEST(MvStripLayout, SavesBlankLedListsAndReadsThemBack)
{
    guitest::freshProfile();
    // Each number is preceded by a blank, including the first, and the colour marker -1 is stored
    // like any other number.
    MvStripLayout::save({{0, 0xFF00FF, true}, {3, 0x00FF00, false}, {9, -1, true}});
    EXPECT_EQ(" 0 3 9", stored("GuiLayout"));
    EXPECT_EQ(QString(" %1 %2 -1").arg(0xFF00FF).arg(0x00FF00), stored("Colors"));
    EXPECT_EQ(" 1 0 1", stored("Active"));
    const QVector<MvStripEntry> back = MvStripLayout::load();
    ASSERT_EQ(3, back.size());
    EXPECT_EQ(3, back[1].filterIndex);
    EXPECT_EQ(0x00FF00, back[1].colour);
    EXPECT_FALSE(back[1].active);
    EXPECT_EQ(-1, back[2].colour);

    // No entries give an empty text, which loads as no cards and not as one card of filter 0.
    MvStripLayout::save({});
    EXPECT_EQ("", stored("GuiLayout"));
    EXPECT_TRUE(MvStripLayout::load().isEmpty());
}

TEST(MvStripLayout, ShortListsAndNonNumbersFromAnEditedProfile)
{
    guitest::freshProfile();
    store("GuiLayout", " 0 3 x");
    store("Colors", " 255");
    store("Active", " 0 y");
    store("Other", "kept");
    // The filter list sets the number of entries. Where the others are shorter, colour falls back
    // to white and active to true.
    const QVector<MvStripEntry> entries = MvStripLayout::load();
    ASSERT_EQ(3, entries.size());
    EXPECT_EQ(0, entries[0].filterIndex);
    EXPECT_EQ(0x0000FF, entries[0].colour);
    EXPECT_FALSE(entries[0].active);
    EXPECT_EQ(3, entries[1].filterIndex);
    EXPECT_EQ(0xFFFFFF, entries[1].colour);
    EXPECT_FALSE(entries[1].active); // "y" reads as 0
    EXPECT_EQ(0, entries[2].filterIndex); // "x" reads as 0
    EXPECT_TRUE(entries[2].active);
    EXPECT_EQ("kept", stored("Other"));
}
