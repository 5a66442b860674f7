/*
 * Checks how the static RkAppSettings store answers when a user profile lies over the process's
 * default profile: which of the two supplies a value, how child lists are merged and how groups
 * nest. The fixture installs a fresh user profile before each test and takes it away afterwards,
 * because the store is shared by the whole process. The current group belongs to that shared state
 * too, so tests that open a group leave it again before they end. The key tests build on the same
 * fixture and add the lookup of a stored encryption key with its built-in replacement.
 */
#include "rkappsettings.h"
#include "settingstestenv.h"
#include "statusrecorder.h"

#include <gtest/gtest.h>

using namespace settingstest;

namespace {

// A user profile over the process's default profile (see settingstestenv.cpp).
class SettingsValues : public ::testing::Test
{
protected:
    // Entries are written with the full "ver.2.1/" path, while the tests name keys without it,
    // since the store stands in that group. "Tools/Shared" has another value in the default
    // profile, so a read shows which profile answered.
    void SetUp() override
    {
        RkAppSettings::setProfile(makeProfile(QStringLiteral("values"), {
            {QStringLiteral("ver.2.1/Both"), QString(QLatin1String(""))},
            {QStringLiteral("ver.2.1/UserOnly"), QStringLiteral("u")},
            {QStringLiteral("ver.2.1/Tools/Shared"), QStringLiteral("userShared")},
            {QStringLiteral("ver.2.1/Tools/UserTool"), QStringLiteral("t")},
        }));
    }
    void TearDown() override { RkAppSettings::setProfile(nullptr); }
};

TEST_F(SettingsValues, ReadsFallBackToTheDefaultProfile)
{
    struct Case
    {
        const char* key;
        QVariant fallback;
        QVariant expected;
    };
    // "Tools/Shared" is the surprising case: the user profile holds "userShared" under that path,
    // yet the default profile answers. The user's value is reached by entering the group first, as
    // the next test does. "Missing" is in neither profile, so the caller's 7 comes back unchanged.
    const Case cases[] = {
        {"UserOnly", QVariant(), QStringLiteral("u")},
        {"Both", QStringLiteral("caller"), QStringLiteral("caller")},  // empty in the user profile hides the default
        {"DefaultOnly", QVariant(), QStringLiteral("fromDefault")},
        {"EmptyInDefault", QStringLiteral("caller"), QStringLiteral("caller")},
        {"Missing", 7, 7},
        {"both", QStringLiteral("caller"), QStringLiteral("caller")},  // keys are case-sensitive
        {"Tools/Shared", QVariant(), QStringLiteral("defaultShared")},  // group paths go to the default profile
        {"Tools", QStringLiteral("caller"), QStringLiteral("caller")},  // a group is no key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(RkAppSettings::value(QLatin1String(c.key), c.fallback), c.expected);
    }
    // The default profile is always left at its top level.
    EXPECT_EQ(RkAppSettings::getDefaultProfile()->group(), "");
}

TEST_F(SettingsValues, ReadsInAGroupUseTheSameGroupOfTheDefaultProfile)
{
    // With the group open, the plain key "Shared" finds the user's value, and "ToolKey", which the
    // user profile lacks, is looked up under Tools in the default profile. "DefaultOnly" lies one
    // level higher and stays invalid: the search does not climb to the parent group.
    RkAppSettings::beginGroup(QStringLiteral("Tools"));
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("Shared")).toString(), "userShared");
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("ToolKey")).toString(), "toolDefault");
    EXPECT_FALSE(RkAppSettings::value(QStringLiteral("DefaultOnly")).isValid());
    RkAppSettings::endGroup();
    EXPECT_EQ(RkAppSettings::getDefaultProfile()->group(), "");
}

TEST_F(SettingsValues, ChildrenOfBothProfilesOnce)
{
    const QStringList keys = RkAppSettings::childKeys();
    EXPECT_EQ(keys.count(QStringLiteral("Both")), 1);
    for (const char* key : {"Both", "UserOnly", "DefaultOnly", "EmptyInDefault"})
        EXPECT_TRUE(keys.contains(QLatin1String(key))) << key;
    // User keys come first and the default profile's additional keys follow.
    EXPECT_EQ(keys.indexOf(QStringLiteral("UserOnly")) < keys.indexOf(QStringLiteral("DefaultOnly")), true);
    EXPECT_EQ(RkAppSettings::childGroups(), QStringList({"Tools"}));

    RkAppSettings::beginGroup(QStringLiteral("Tools"));
    // "Shared" exists in both profiles and keeps its place among the user's keys; only "ToolKey"
    // is added from the default.
    EXPECT_EQ(RkAppSettings::childKeys(), QStringList({"Shared", "UserTool", "ToolKey"}));
    // The user profile below its group, the default profile from its top level.
    const QStringList all = RkAppSettings::allKeys();
    EXPECT_EQ(all.mid(0, 2), QStringList({"Shared", "UserTool"}));
    EXPECT_TRUE(all.contains(QStringLiteral("ver.2.1/Tools/ToolKey")));
    EXPECT_TRUE(all.contains(QStringLiteral("ver.2.0/Old")));
    // removeDuplicates() returns how many entries it dropped, so 0 proves the list had none. It
    // changes the list, hence the copy.
    EXPECT_EQ(QStringList(all).removeDuplicates(), 0);
    RkAppSettings::resetToMainGroup();
}

TEST_F(SettingsValues, WithoutUserProfileTheVersionGroupOfTheDefaultIsRead)
{
    RkAppSettings::setProfile(nullptr);
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("DefaultOnly")).toString(), "fromDefault");
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("Tools/ToolKey")).toString(), "toolDefault");
    EXPECT_TRUE(RkAppSettings::childKeys().contains(QStringLiteral("DefaultOnly")));
    EXPECT_EQ(RkAppSettings::childGroups(), QStringList({"Tools"}));
}

TEST_F(SettingsValues, WritesLandInTheCurrentGroup)
{
    RkAppSettings::beginGroup(QStringLiteral("Tools"));
    RkAppSettings::setValue(QStringLiteral("Written"), 12);
    RkAppSettings::resetToMainGroup();
    // The value was stored, but a key with a group path is read from the default profile, which
    // does not have it. Entering the group again makes it visible.
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("Tools/Written")).isValid(), false);
    RkAppSettings::beginGroupAbsolute(QStringLiteral("Tools"));
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("Written")).toInt(), 12);

    // Removal touches the user profile's entry alone, so the default profile's value shows through
    // afterwards.
    RkAppSettings::remove(QStringLiteral("Shared"));
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("Shared")).toString(), "defaultShared");
    RkAppSettings::resetToMainGroup();
}

TEST_F(SettingsValues, GroupsStayBelowTheVersionGroup)
{
    // The underlying QSettings reveals the version prefix that RkAppSettings::group() leaves out:
    // "ver.2.1/Tools/Sub" against "Tools/Sub".
    const QSettings* profile = RkAppSettings::getProfile();
    RkAppSettings::resetToMainGroup();
    EXPECT_EQ(RkAppSettings::group(), "");
    EXPECT_EQ(profile->group(), "ver.2.1");

    RkAppSettings::beginGroup(QStringLiteral("Tools"));
    EXPECT_EQ(RkAppSettings::group(), "Tools");
    RkAppSettings::beginGroup(QStringLiteral("Sub"));
    EXPECT_EQ(RkAppSettings::group(), "Tools/Sub");
    EXPECT_EQ(profile->group(), "ver.2.1/Tools/Sub");

    // The open groups are left first, so the result is "Other" and not "Tools/Sub/Other".
    RkAppSettings::beginGroupAbsolute(QStringLiteral("Other"));
    EXPECT_EQ(RkAppSettings::group(), "Other");

    // Unbalanced leaves land back in the version group.
    for (int i = 0; i < 4; ++i)
        RkAppSettings::endGroup();
    EXPECT_EQ(RkAppSettings::group(), "");
    EXPECT_EQ(profile->group(), "ver.2.1");
}

class SettingsAesKey : public SettingsValues
{
protected:
    // Call this from the main group, since remove() works in the current one, and before storing a
    // test key, which it would delete.
    static QString builtInKey()
    {
        RkAppSettings::remove(QStringLiteral("EmailPasswordKey"));
        return RkAppSettings::getAesKey();
    }
};

TEST_F(SettingsAesKey, BuiltInKeyWhenNoneIsStored)
{
    const QString key = RkAppSettings::getAesKey();
    EXPECT_EQ(key.size(), 32);
    // Each character fits in one byte, so the 32 characters can become 32 key bytes without loss.
    for (const QChar c : key)
        EXPECT_LE(c.unicode(), 0xFF);
    EXPECT_EQ(RkAppSettings::getAesKey(), key);

    RkAppSettings::setValue(QStringLiteral("EmailPasswordKey"), QString(QLatin1String("")));
    EXPECT_EQ(RkAppSettings::getAesKey(), key);
}

TEST_F(SettingsAesKey, StoredKeyOfTheMainGroupWhereverTheStoreStands)
{
    const QString builtIn = builtInKey();
    const QString stored = QStringLiteral("0123456789abcdefABCDEF0123456789");
    RkAppSettings::setValue(QStringLiteral("EmailPasswordKey"), stored);
    RkAppSettings::beginGroup(QStringLiteral("Tools"));
    RkAppSettings::beginGroup(QStringLiteral("Sub"));
    EXPECT_EQ(RkAppSettings::getAesKey(), stored);
    // Reading the key leaves the group where it was.
    EXPECT_EQ(RkAppSettings::group(), "Tools/Sub");
    RkAppSettings::endGroup();
    EXPECT_EQ(RkAppSettings::group(), "Tools");

    // A key stored in another group is not the key.
    RkAppSettings::resetToMainGroup();
    RkAppSettings::remove(QStringLiteral("EmailPasswordKey"));
    RkAppSettings::beginGroup(QStringLiteral("Tools"));
    RkAppSettings::setValue(QStringLiteral("EmailPasswordKey"), stored);
    // Tools is the current group here and holds a well-formed key, yet the lookup still goes to
    // the main group and falls back.
    EXPECT_EQ(RkAppSettings::getAesKey(), builtIn);
    RkAppSettings::resetToMainGroup();
}

TEST_F(SettingsAesKey, MalformedKeysAreNotUsed)
{
    const QString builtIn = builtInKey();
    // Two keys miss the length of 32 by one on either side. The third has 32 characters, so only
    // its last one, above 0xFF, can get it rejected.
    const QString cases[] = {QString(31, QLatin1Char('k')), QString(33, QLatin1Char('k')),
                             QString(31, QLatin1Char('k')) + QChar(0x20AC)};
    for (const QString& stored : cases) {
        SCOPED_TRACE(stored.toStdString());
        // A new recorder for each pass, because exactly one warning is expected per key and
        // entries must not add up over the cases.
        StatusRecorder recorder(RkAppStatus::Warning);
        RkAppSettings::setValue(QStringLiteral("EmailPasswordKey"), stored);
        EXPECT_EQ(RkAppSettings::getAesKey(), builtIn);
        const QList<RkAppStatus> logged = StatusRecorder::fromSource(QStringLiteral("RkAppSettings::getAesKey"));
        ASSERT_EQ(logged.size(), 1);
        EXPECT_EQ(logged.first().getCategory(), RkAppStatus::Warning);
    }
}

} // namespace
