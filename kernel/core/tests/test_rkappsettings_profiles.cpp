/*
 * Checks how RkAppSettings installs, migrates, repairs, refuses and replaces user profiles, and
 * how it announces writes. A test typically prepares an INI file, hands it to setProfile() as a
 * QSettings, and then looks at the file, at the statuses StatusRecorder gathered and at the
 * signals QSignalSpy counted. The settings instance is shared by all tests, so the fixture removes
 * the profile and its receivers after each one. Gathered announcements arrive late, so tests that
 * count them first wait for those of earlier tests.
 */
#include "rkappsettings.h"
#include "settingstestenv.h"
#include "statusrecorder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace settingstest;

namespace {

// Migration statuses carry this source, while problems with the file itself are logged under
// RkAppSettings::setProfile.
const QString kMigrationSource = QStringLiteral("RkAppSettings::checkAndUpdateVersion");

// Every test starts and ends without a user profile and without receivers of its own.
class SettingsProfiles : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The receivers go first: removing the profile could otherwise call their lambdas, which
        // write settings of their own.
        QObject::disconnect(RkAppSettings::getInstance(), nullptr, &m_context, nullptr);
        RkAppSettings::setProfile(nullptr);
    }

    // Keys of one top-level group of a profile file, read back from disk.
    static QMap<QString, QString> groupOnDisk(const QString& path, const QString& group)
    {
        // QSettings objects on the same file within one process see each other's changes at once,
        // so the caller needs no sync() before this read.
        QSettings reader(path, QSettings::IniFormat);
        reader.beginGroup(group);
        QMap<QString, QString> values;
        // allKeys() descends into subgroups and names keys relative to the group, such as
        // Tools/Deep/c.
        for (const QString& key : reader.allKeys())
            values.insert(key, reader.value(key).toString());
        return values;
    }

    // Every lambda a test connects uses this object as its context, so TearDown() can cut them all
    // with one disconnect().
    QObject m_context;
};

// The content keys carry their group, as in ver.2.0/a, while the expected keys are relative to
// ver.2.1.
struct MigrationCase
{
    const char* name;
    QMap<QString, QVariant> content;
    QMap<QString, QString> expectedGroup;  // ver.2.1 after installation
    const char* expectedLog;               // empty: nothing logged
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// the raw bytes of the struct.
void PrintTo(const MigrationCase& c, std::ostream* os)
{
    *os << c.name;
}

class Migration : public SettingsProfiles, public ::testing::WithParamInterface<MigrationCase>
{
};

TEST_P(Migration, OnInstallation)
{
    const MigrationCase& c = GetParam();
    // The recorder has to exist before setProfile(), and its limit must let warnings through,
    // because the migration logs at that level.
    StatusRecorder recorder(RkAppStatus::Warning);
    QSettings* profile = makeProfile(QStringLiteral("migration"), c.content);
    const QString path = profile->fileName();
    RkAppSettings::setProfile(profile);

    // The whole map is compared, so a key too many fails the test just as a missing one does.
    EXPECT_EQ(groupOnDisk(path, QStringLiteral("ver.2.1")), c.expectedGroup);
    // Old groups stay as they were.
    for (auto it = c.content.constBegin(); it != c.content.constEnd(); ++it) {
        // Reads from the root of the file with the full key, so the source groups are checked
        // separately from the copy made of them.
        QSettings reader(path, QSettings::IniFormat);
        EXPECT_EQ(reader.value(it.key()), it.value()) << it.key().toStdString();
    }
    const QList<RkAppStatus> logged = StatusRecorder::fromSource(kMigrationSource);
    if (QByteArray(c.expectedLog).isEmpty()) {
        EXPECT_TRUE(logged.isEmpty());
    } else {
        ASSERT_EQ(logged.size(), 1);
        EXPECT_EQ(logged.first().getCategory(), RkAppStatus::Warning);
        EXPECT_EQ(logged.first().getMessage(), c.expectedLog);
    }
}

// The version parts are compared as numbers: 1.10 wins over 1.9 because 10 is greater than 9,
// although it sorts first as text. Without a usable older group the message names version 0.0. A
// group for the current version, or just a newer one, means no copy and no message. The number
// 99999999999 does not fit a 32-bit integer, and its group is passed over like the other odd
// names.
INSTANTIATE_TEST_SUITE_P(
    RkAppSettings, Migration,
    ::testing::Values(
        MigrationCase{"fresh profile", {{"Loose", "1"}}, {}, "Settings updated from version 0.0 to 2.1"},
        MigrationCase{"newest older group is copied",
                      {{"ver.1.9/a", "19"}, {"ver.2.0/a", "20"}, {"ver.2.0/Tools/b", "2"}, {"ver.2.0/Tools/Deep/c", "3"}},
                      {{"a", "20"}, {"Tools/b", "2"}, {"Tools/Deep/c", "3"}},
                      "Settings updated from version 2.0 to 2.1"},
        MigrationCase{"minor numbers compare as numbers",
                      {{"ver.1.9/a", "9"}, {"ver.1.10/a", "10"}},
                      {{"a", "10"}},
                      "Settings updated from version 1.10 to 2.1"},
        MigrationCase{"own group present", {{"ver.2.0/a", "20"}, {"ver.2.1/x", "1"}}, {{"x", "1"}}, ""},
        MigrationCase{"only a newer group", {{"ver.3.0/a", "30"}}, {}, ""},
        MigrationCase{"odd names are no version groups",
                      {{"ver.2/a", "1"}, {"ver.2.1.5/b", "2"}, {"Ver.2.0/c", "3"}, {"ver.x.1/d", "4"},
                       {"ver.-1.0/e", "5"}, {"ver.99999999999.0/f", "6"}},
                      {},
                      "Settings updated from version 0.0 to 2.1"}),
    [](const ::testing::TestParamInfo<MigrationCase>& info) {
        // GoogleTest allows just letters, digits and underscores in test names, so the blanks have
        // to go.
        QString name = QString::fromLatin1(info.param.name);
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        return name.toStdString();
    });

TEST_F(SettingsProfiles, MigrationWarningNeedsTheLogLimit)
{
    // A profile without any version group logs a migration warning when the limit is Warning; with
    // Error as the limit it must not come through.
    StatusRecorder recorder(RkAppStatus::Error);
    RkAppSettings::setProfile(makeProfile(QStringLiteral("quiet"), {}));
    EXPECT_TRUE(StatusRecorder::statuses().isEmpty());
}

TEST_F(SettingsProfiles, InstalledProfileStandsInTheVersionGroup)
{
    QSettings* profile = makeProfile(QStringLiteral("grouped"), {{"ver.2.1/k", "v"}});
    // The profile is handed over standing in a foreign group, which installation must leave for
    // the version group.
    profile->beginGroup(QStringLiteral("Elsewhere"));
    QSignalSpy changed(RkAppSettings::getInstance(), &RkAppSettings::signalProfileChanged);
    RkAppSettings::setProfile(profile);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(RkAppSettings::getProfile(), profile);
    EXPECT_EQ(profile->group(), "ver.2.1");
    // The store reports its group relative to the version group, so ver.2.1 reads as empty here
    // although the profile itself names it.
    EXPECT_EQ(RkAppSettings::group(), "");

    // The same profile again is no change.
    QSignalSpy aboutToChange(RkAppSettings::getInstance(), &RkAppSettings::signalProfileAboutToChange);
    RkAppSettings::setProfile(profile);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(aboutToChange.count(), 0);
}

// A stored list claiming 2^31 - 1 entries made Qt's reader throw bad_alloc out of the program. Its
// line is set aside before Qt sees it, and the rest of the profile is taken.
TEST_F(SettingsProfiles, UnreadableStoredValueIsSetAsideAndTheRestTaken)
{
    // With a profile already in use, the next installation is a real switch, which
    // signalProfileAboutToChange announces.
    QSettings* kept = makeProfile(QStringLiteral("kept"), {{QStringLiteral("ver.2.1/Kept"), QStringLiteral("yes")}});
    RkAppSettings::setProfile(kept);

    const QString path = tempPath() + QStringLiteral("/damaged.ini");
    const QByteArray damaged = "[ver.2.1]\nList=@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\nOther=1\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    StatusRecorder recorder(RkAppStatus::Error);
    QSignalSpy aboutToChange(RkAppSettings::getInstance(), &RkAppSettings::signalProfileAboutToChange);
    // The QPointer would turn null if the store deleted the profile instead of taking it.
    QPointer<QSettings> taken = new QSettings(path, QSettings::IniFormat);
    RkAppSettings::setProfile(taken);

    EXPECT_EQ(RkAppSettings::getProfile(), taken.data());
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("Other")).toString(), "1");
    EXPECT_FALSE(RkAppSettings::value(QStringLiteral("List")).isValid());
    EXPECT_EQ(aboutToChange.count(), 1);
    const QList<RkAppStatus> logged = StatusRecorder::fromSource(QStringLiteral("RkAppSettings::setProfile"));
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged.first().getMessage().contains(QStringLiteral("line 2 was set aside")));
    // The file itself is rewritten without the line, while the copy beside it keeps the original
    // bytes.
    EXPECT_EQ(fileText(path).toLatin1(), "[ver.2.1]\nOther=1\n");
    EXPECT_EQ(fileText(path + QStringLiteral(".damaged")).toLatin1(), damaged);
}

// A value of 200 MB cost 1.5 GiB and seconds at every start and exit.
TEST_F(SettingsProfiles, OversizedProfileIsRefusedUnreadWithItsBound)
{
    // This profile has to survive the refusal below, both as an object and as the one in use.
    QSettings* kept = makeProfile(QStringLiteral("kept"), {{QStringLiteral("ver.2.1/Kept"), QStringLiteral("yes")}});
    RkAppSettings::setProfile(kept);
    const QString path = tempPath() + QStringLiteral("/huge.ini");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[ver.2.1]\nHuge=");
        file.write(QByteArray(16 * 1024 * 1024, 'x'));
        file.write("\n");
    }
    StatusRecorder recorder(RkAppStatus::Error);
    QPointer<QSettings> refused = new QSettings(path, QSettings::IniFormat);
    RkAppSettings::setProfile(refused);

    // A refused profile is deleted by the store, so a caller must not use its pointer after
    // setProfile().
    EXPECT_TRUE(refused.isNull());
    EXPECT_EQ(RkAppSettings::getProfile(), kept);
    const QList<RkAppStatus> logged = StatusRecorder::fromSource(QStringLiteral("RkAppSettings::setProfile"));
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged.first().getMessage(),
              QStringLiteral("The settings profile %1 holds more than 16 MB and is not read; the settings in use "
                             "stay.")
                  .arg(path));
    // The header and key take 15 bytes and the last line end one, which puts the file 16 bytes
    // over 16 MB. The unchanged size shows that refusal leaves the file alone.
    EXPECT_EQ(QFileInfo(path).size(), 16 * 1024 * 1024 + 16);
}

TEST_F(SettingsProfiles, OwnershipOfReplacedProfiles)
{
    QObject owner;
    QPointer<QSettings> owned = makeProfile(QStringLiteral("owned"), {});
    // A profile with a parent stays with that parent. The store deletes just those without one
    // when they are replaced or removed.
    owned->setParent(&owner);
    QPointer<QSettings> parentless = makeProfile(QStringLiteral("parentless"), {});

    RkAppSettings::setProfile(owned);
    RkAppSettings::setProfile(parentless);
    EXPECT_FALSE(owned.isNull());

    // Passing null removes the profile in use and, as it has no parent, deletes it.
    RkAppSettings::setProfile(nullptr);
    EXPECT_TRUE(parentless.isNull());
    EXPECT_EQ(RkAppSettings::getProfile(), nullptr);
}

// Three writes in a burst: three immediate announcements and one gathered, 500 ms after the last.
TEST_F(SettingsProfiles, WritesAreAnnouncedAndGathered)
{
    QTest::qWait(600);  // lets announcements of earlier tests run out
    RkAppSettings::setProfile(makeProfile(QStringLiteral("writes"), {}));
    QSignalSpy valueSet(RkAppSettings::getInstance(), &RkAppSettings::signalValueSet);
    QSignalSpy modified(RkAppSettings::getInstance(), &RkAppSettings::signalValuesModified);

    // This write is at 0 ms and the next two at 300 ms. The check at about 600 ms would already
    // see a signal if the countdown still ran from the first write; with restarts it is due near
    // 800 ms.
    RkAppSettings::setValue(QStringLiteral("a"), 1);
    QTest::qWait(300);
    RkAppSettings::setValue(QStringLiteral("b"), QStringLiteral("two"));
    RkAppSettings::setValue(QStringLiteral("a"), 1);  // unchanged, announced all the same
    EXPECT_EQ(valueSet.count(), 3);
    EXPECT_EQ(valueSet.at(1).at(0).toString(), "b");
    EXPECT_EQ(valueSet.at(1).at(1).toString(), "two");

    // Each write restarts the countdown: 300 ms after the third nothing has come yet.
    QTest::qWait(300);
    EXPECT_EQ(modified.count(), 0);
    ASSERT_TRUE(modified.wait(2000));
    // A little more time, so that a second, unwanted announcement would be counted too.
    QTest::qWait(100);
    ASSERT_EQ(modified.count(), 1);
    // Repeated keys are not merged: a appears twice, and each name belongs to the value at the
    // same index in the second list.
    EXPECT_EQ(modified.at(0).at(0).toStringList(), QStringList({"a", "b", "a"}));
    EXPECT_EQ(modified.at(0).at(1).value<QList<QVariant>>(), QList<QVariant>({1, QStringLiteral("two"), 1}));

    // The lists were emptied: the next burst starts afresh.
    RkAppSettings::setValue(QStringLiteral("c"), 3);
    ASSERT_TRUE(modified.wait(2000));
    // The spy keeps the earlier signal at index 0, so the new burst is at index 1.
    EXPECT_EQ(modified.at(1).at(0).toStringList(), QStringList({"c"}));
}

// Receivers store their state during a switch; those writes reach the files unannounced.
TEST_F(SettingsProfiles, WritesDuringAProfileSwitchAreNotAnnounced)
{
    QTest::qWait(600);
    QSettings* first = makeProfile(QStringLiteral("switch-first"), {});
    // The path is saved now because the switch deletes this parentless profile.
    const QString firstPath = first->fileName();
    RkAppSettings::setProfile(first);

    // This runs while the old profile is still installed, so the value lands in the first file;
    // the write from signalProfileChanged lands in the second.
    QObject::connect(RkAppSettings::getInstance(), &RkAppSettings::signalProfileAboutToChange, &m_context,
                     [] { RkAppSettings::setValue(QStringLiteral("Client"), QStringLiteral("stored")); });
    QObject::connect(RkAppSettings::getInstance(), &RkAppSettings::signalProfileChanged, &m_context,
                     [] { RkAppSettings::setValue(QStringLiteral("Reread"), QStringLiteral("new")); });
    // The spies are created after the first installation, so they count just what the switch
    // causes.
    QSignalSpy valueSet(RkAppSettings::getInstance(), &RkAppSettings::signalValueSet);
    QSignalSpy modified(RkAppSettings::getInstance(), &RkAppSettings::signalValuesModified);

    QSettings* second = makeProfile(QStringLiteral("switch-second"), {});
    const QString secondPath = second->fileName();
    RkAppSettings::setProfile(second);
    // Longer than the 500 ms gathering time, so a delayed announcement would have arrived by now.
    QTest::qWait(700);
    EXPECT_EQ(valueSet.count(), 0);
    EXPECT_EQ(modified.count(), 0);
    EXPECT_TRUE(fileText(firstPath).contains(QStringLiteral("Client=stored")));
    // The first file was written when its QSettings was deleted. The second is still open and may
    // hold its write in memory until it is synced.
    RkAppSettings::sync();
    EXPECT_TRUE(fileText(secondPath).contains(QStringLiteral("Reread=new")));

    // Announcements are on again afterwards.
    RkAppSettings::setValue(QStringLiteral("After"), 1);
    EXPECT_EQ(valueSet.count(), 1);
}

TEST_F(SettingsProfiles, FirstProfileInstallationAnnouncesWrites)
{
    QObject::connect(RkAppSettings::getInstance(), &RkAppSettings::signalProfileChanged, &m_context,
                     [] { RkAppSettings::setValue(QStringLiteral("Reread"), QStringLiteral("new")); });
    QSignalSpy valueSet(RkAppSettings::getInstance(), &RkAppSettings::signalValueSet);
    // No profile is being replaced here, so the receiver's write counts as an ordinary one and is
    // announced, unlike during a switch.
    RkAppSettings::setProfile(makeProfile(QStringLiteral("first-install"), {}));
    EXPECT_EQ(valueSet.count(), 1);
}

TEST_F(SettingsProfiles, ForcedStoreIsNotAnnounced)
{
    QTest::qWait(600);
    QSettings* profile = makeProfile(QStringLiteral("forced"), {});
    const QString path = profile->fileName();
    RkAppSettings::setProfile(profile);
    // Connected after the installation, so the lambda runs just for the forced store.
    QObject::connect(RkAppSettings::getInstance(), &RkAppSettings::signalProfileAboutToChange, &m_context,
                     [] { RkAppSettings::setValue(QStringLiteral("Forced"), 5); });
    QSignalSpy aboutToChange(RkAppSettings::getInstance(), &RkAppSettings::signalProfileAboutToChange);
    QSignalSpy valueSet(RkAppSettings::getInstance(), &RkAppSettings::signalValueSet);
    QSignalSpy modified(RkAppSettings::getInstance(), &RkAppSettings::signalValuesModified);

    // Uses signalProfileAboutToChange to make receivers write their state, though the profile
    // stays installed and no switch follows.
    RkAppSettings::forceClientsToStoreSettings();
    QTest::qWait(700);
    EXPECT_EQ(aboutToChange.count(), 1);
    EXPECT_EQ(valueSet.count(), 0);
    EXPECT_EQ(modified.count(), 0);
    EXPECT_TRUE(fileText(path).contains(QStringLiteral("Forced=5")));

    // The muting must end with the forced store, or later writes would go unannounced.
    RkAppSettings::setValue(QStringLiteral("After"), 1);
    EXPECT_EQ(valueSet.count(), 1);
}

TEST_F(SettingsProfiles, NothingWithoutAUserProfile)
{
    QSignalSpy valueSet(RkAppSettings::getInstance(), &RkAppSettings::signalValueSet);
    QSignalSpy aboutToChange(RkAppSettings::getInstance(), &RkAppSettings::signalProfileAboutToChange);
    RkAppSettings::setValue(QStringLiteral("k"), 1);
    RkAppSettings::remove(QStringLiteral("k"));
    RkAppSettings::beginGroup(QStringLiteral("Tools"));
    RkAppSettings::beginGroupAbsolute(QStringLiteral("Tools"));
    // Closes nothing, because neither of the two calls before it opened a group.
    RkAppSettings::endGroup();
    RkAppSettings::sync();
    RkAppSettings::forceClientsToStoreSettings();
    EXPECT_EQ(valueSet.count(), 0);
    EXPECT_EQ(aboutToChange.count(), 0);
    EXPECT_EQ(RkAppSettings::group(), "");
    // The write above was dropped, so value() returns the default passed to it.
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("k"), 9).toInt(), 9);
}

TEST_F(SettingsProfiles, DefaultProfileIsSetOnce)
{
    const QSettings* first = RkAppSettings::getDefaultProfile();
    ASSERT_NE(first, nullptr);
    QSettings* second = makeProfile(QStringLiteral("second-default"), {{"ver.2.1/DefaultOnly", "second"}});
    // A default profile is already in place, so this call must neither replace it nor take over
    // the new one.
    RkAppSettings::setDefaultProfile(second);
    EXPECT_EQ(RkAppSettings::getDefaultProfile(), first);
    // With no user profile installed, value() reads the default profile. The text second would
    // show that the wrong one was in use.
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("DefaultOnly")).toString(), "fromDefault");
    // The store did not take this profile, so the test still owns it.
    delete second;
}

} // namespace

namespace {

// A profile whose text Qt reads without a word though it is damaged: a disk or a copy that went
// wrong, bytes overwritten. The damaged lines are set aside, and the file as it was is kept beside
// it; a sound profile with what a person may write by hand is taken as it is.
struct DamageCase
{
    const char* name;
    // A text that contains a zero byte has to be built with an explicit length, since a bare
    // literal would end there.
    QByteArray text;
    bool damaged;
};

void PrintTo(const DamageCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProfileDamage : public SettingsProfiles, public ::testing::WithParamInterface<DamageCase>
{
};

TEST_P(ProfileDamage, DamagedLinesAreSetAsideAndASoundProfileTaken)
{
    const DamageCase& param = GetParam();
    QSettings* kept = makeProfile(QStringLiteral("kept"), {{QStringLiteral("ver.2.1/Kept"), QStringLiteral("yes")}});
    RkAppSettings::setProfile(kept);
    const QString path = tempPath() + QStringLiteral("/candidate-%1.ini").arg(QLatin1String(param.name));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(param.text);
    }
    StatusRecorder recorder(RkAppStatus::Error);
    QPointer<QSettings> candidate = new QSettings(path, QSettings::IniFormat);
    RkAppSettings::setProfile(candidate);

    const QList<RkAppStatus> logged = StatusRecorder::fromSource(QStringLiteral("RkAppSettings::setProfile"));
    // Damage does not lead to refusal. A refused candidate would be null here while getProfile()
    // still returned the kept one.
    EXPECT_EQ(RkAppSettings::getProfile(), candidate.data());
    if (param.damaged) {
        ASSERT_EQ(logged.size(), 1);
        EXPECT_TRUE(logged.first().getMessage().startsWith(
            QStringLiteral("The settings profile %1 is damaged (").arg(path)))
            << logged.first().getMessage().toStdString();
        QFile copy(path + QStringLiteral(".damaged"));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        // Compared byte for byte, as a copy passed through a text decoder could lose the very
        // bytes that are damaged.
        EXPECT_EQ(copy.readAll(), param.text) << "the copy is not the file as it was";
    } else {
        // The streamed message is evaluated just when the check fails, so first() is not called on
        // an empty list.
        EXPECT_TRUE(logged.isEmpty()) << logged.first().getMessage().toStdString();
        EXPECT_FALSE(QFile::exists(path + QStringLiteral(".damaged")));
    }
}

// Values are checked against the type of their key: 1O ends in a letter, and 99999999999 exceeds a
// 32-bit integer. ST_RevDuration may be -1, but ST_VidBitrate may not be negative, while its
// 4000000000 is above the signed 32-bit limit of 2147483647 and still sound. The last case shows
// that the check covers keys directly in the version group, not those in General or in a subgroup.
const DamageCase kDamageCases[] = {
    {"NulInAValue", QByteArray("[ver.2.1]\nName=ab\0cd\n", 20), true},
    {"ControlByte", "[ver.2.1]\nName=ab\x01\x02\n", true},
    {"BytesThatAreNoText", "[ver.2.1]\nName=\xff\xfe\xc3\n", true},
    {"SwitchThatIsNone", "[ver.2.1]\nST_ShowImage=tzue\n", true},
    {"NumberThatIsNone", "[ver.2.1]\nST_AutoSave=1O\n", true},
    {"NumberBeyondItsType", "[ver.2.1]\nST_RevDuration=99999999999\n", true},
    {"NegativeBitRate", "[ver.2.1]\nST_VidBitrate=-4000000\n", true},
    {"SoundValuesOfEveryType",
     "[ver.2.1]\nST_ShowImage=true\nST_16BitColor=false\nST_AutoSave=2\nST_RevDuration=-1\n"
     "ST_VidBitrate=4000000000\nName=plain\\ttext\n",
     false},
    {"HandWrittenUtf8TabsAndLineEnds", "[ver.2.1]\r\nName=Zeiß\tund \xe2\x82\xac\r\nST_AutoSave=\"1\"\r\n", false},
    {"OtherGroupsAreNotTyped", "[General]\nST_ShowImage=maybe\n[ver.2.1]\nGroup\\ST_AutoSave=x\n", false},
};

// The names serve as test names and, in the test body, as part of the file name, so they have to
// be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Texts, ProfileDamage, ::testing::ValuesIn(kDamageCases),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

} // namespace
