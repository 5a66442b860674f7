/*
 * Checks the window that lists the user's settings and exports them to a text file. Tests write
 * settings, have the tree rebuilt directly or by a change signal, and compare its items as paths.
 * RkAppSettings is reached through static calls, so its profile and current group are shared by
 * everything here; tests that move the group or swap the profile have to put things back.
 */
#include "gridsheettestenv.h"
#include "guitestenv.h"
#include "mvguireporttoolui.h"
#include "mvoptionsview.h"
#include "scripteddialogs.h"
#include "testmainwindow.h"

#include "rkappsettings.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <memory>

namespace {

using gridsheettest::DataTableTest;

// Six bullets whatever the length of the hidden value, so the mask for the seven characters of
// hunter2 and the three of k3y is the same.
const QString kMask = QString(6, QChar(0x2022));

class OptionsView : public DataTableTest
{
protected:
    void SetUp() override
    {
        DataTableTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        view = std::make_unique<MvOptionsView>(window, stack, tool, form);
    }
    void TearDown() override
    {
        view.reset();
        // The default profile is global and would otherwise reach into the next test. The view is
        // destroyed before it is taken away.
        RkAppSettings::setDefaultProfile(nullptr);
        DataTableTest::TearDown();
    }
    // Every item as "parent/child" paths of texts, in tree order.
    QStringList items() const
    {
        QStringList paths;
        // Declared as std::function because the lambda calls itself by name, which an auto
        // variable would not allow in its own initializer. A group adds its text to the path and a
        // setting adds key and value, as in Group/Sub/key: v.
        const std::function<void(QTreeWidgetItem*, const QString&)> walk = [&](QTreeWidgetItem* item,
                                                                                const QString& prefix) {
            const QString path = prefix + item->text(0);
            paths << path;
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i), path + QLatin1Char('/'));
        };
        QTreeWidget* tree = view->windowForm()->theTwView;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            walk(tree->topLevelItem(i), QString());
        return paths;
    }
    void rebuild() { view->slotProfileChanged(); }
    void exportProfile() { view->windowForm()->theTbExport->click(); }

    std::unique_ptr<MvOptionsView> view;
    QTemporaryDir dir;
};

TEST_F(OptionsView, ListsTheUserProfileWithSecretsMasked)
{
    guitest::setSetting(QStringLiteral("Alpha"), 1);
    guitest::setSetting(QStringLiteral("#Hidden"), QStringLiteral("x"));
    guitest::setSetting(QStringLiteral("#Group/inner"), QStringLiteral("y"));
    guitest::setSetting(QStringLiteral("Group/Sub/key"), QStringLiteral("v"));
    guitest::setSetting(QStringLiteral("Empty"), QString());
    guitest::setSetting(QStringLiteral("List"), QStringList{"a", "b"});
    guitest::setSetting(QStringLiteral("Rect"), QRect(10, 20, 300, 200));
    guitest::setSetting(QStringLiteral("Email/EmailPassword"), QStringLiteral("hunter2"));
    guitest::setSetting(QStringLiteral("Email/EmailPasswordKey"), QStringLiteral("k3y"));
    guitest::setSetting(QStringLiteral("protected"), QByteArray("digest"));
    rebuild();
    const QStringList listed = items();
    for (const QString& expected : {QStringLiteral("Alpha: 1"), QStringLiteral("Group/Sub/key: v"),
                                    QStringLiteral("List: a, b"), QStringLiteral("Rect: (10, 20, 300, 200)"),
                                    QStringLiteral("Email/EmailPassword: ") + kMask,
                                    QStringLiteral("Email/EmailPasswordKey: ") + kMask,
                                    QStringLiteral("protected: ") + kMask})
        EXPECT_TRUE(listed.contains(expected)) << expected.toStdString() << " in " << listed.join(" | ").toStdString();
    // Looks at the whole list for what must be absent: keys and groups starting with a hash sign,
    // the setting without a value, and the hidden values in any item.
    for (const QString& path : listed) {
        EXPECT_FALSE(path.contains(QLatin1Char('#'))) << path.toStdString();
        EXPECT_FALSE(path.startsWith(QLatin1String("Empty"))) << path.toStdString();
        EXPECT_FALSE(path.contains(QLatin1String("hunter2")) || path.contains(QLatin1String("digest"))
                     || path.contains(QLatin1String("k3y")))
            << path.toStdString();
    }
}

TEST_F(OptionsView, KeysOnlyTheDefaultProfileHoldsStayOut)
{
    RkAppSettings::resetToMainGroup();
    // Settings lie below the main group of the profile, so the default file needs its keys under
    // the same group name. The reset before this makes group() return that name.
    const QString version = RkAppSettings::getProfile()->group();
    QSettings* defaults = new QSettings(dir.filePath(QStringLiteral("default.ini")), QSettings::IniFormat);
    defaults->setValue(version + QStringLiteral("/DefaultOnly"), 7);
    defaults->setValue(version + QStringLiteral("/DefaultGroup/inner"), 8);
    defaults->setValue(version + QStringLiteral("/Shared"), 9);
    defaults->sync();
    RkAppSettings::setDefaultProfile(defaults);
    guitest::setSetting(QStringLiteral("Shared"), 1);
    RkAppSettings::resetToMainGroup();
    // Proves that the default key can be seen through RkAppSettings. Without this the test would
    // also pass if the default profile had not been taken up at all.
    ASSERT_TRUE(RkAppSettings::childKeys().contains(QStringLiteral("DefaultOnly")));
    rebuild();
    // Shared is in both profiles, and the user's 1 is listed, not the 9 from the defaults.
    EXPECT_TRUE(items().contains(QStringLiteral("Shared: 1")));
    for (const QString& path : items())
        EXPECT_FALSE(path.startsWith(QLatin1String("Default"))) << path.toStdString();
}

TEST_F(OptionsView, ChangeElsewhereRebuildsLaterAndKeepsTheGroup)
{
    EXPECT_FALSE(view->window()->isVisible());
    RkAppSettings::beginGroupAbsolute(QStringLiteral("Somewhere/Deep"));
    RkAppSettings::setValue(QStringLiteral("Fresh"), QStringLiteral("new"));
    // The rebuild does not happen within setValue() but later, so the new item is missing here and
    // waitFor() has to let events run.
    EXPECT_FALSE(items().contains(QStringLiteral("Somewhere/Deep/Fresh: new")));
    EXPECT_TRUE(guitest::waitFor([this] { return items().contains(QStringLiteral("Somewhere/Deep/Fresh: new")); }));
    // The rebuild walks through the groups while the caller is still inside Somewhere/Deep, so it
    // has to restore that group; otherwise the caller's next setting would land elsewhere.
    EXPECT_EQ(RkAppSettings::group(), QStringLiteral("Somewhere/Deep"));
    RkAppSettings::resetToMainGroup();
}

TEST_F(OptionsView, OddProfileFileListsWhatQtReads)
{
    const QString path = dir.filePath(QStringLiteral("odd.ini"));
    RkAppSettings::resetToMainGroup();
    const QString version = RkAppSettings::getProfile()->group();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The section carries the main group's name, or the view would find nothing. The line without
    // an equals sign must not stop the settings after it from being read, and the value of 100000
    // characters must arrive uncut.
    file.write("[" + version.toUtf8() + "]\nthis line is no setting\nLong=" + QByteArray(100000, 'x') + "\nShort=s\n");
    file.close();
    RkAppSettings::setProfile(new QSettings(path, QSettings::IniFormat));
    rebuild();
    const QStringList listed = items();
    EXPECT_TRUE(listed.contains(QStringLiteral("Short: s")));
    EXPECT_TRUE(listed.contains(QStringLiteral("Long: ") + QString(100000, 'x')));
}

TEST_F(OptionsView, ExportReplacesTheTargetAfterYesWithAPrivateCopy)
{
    guitest::setSetting(QStringLiteral("Alpha"), 1);
    const QString target = dir.filePath(QStringLiteral("settings.txt"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    ScriptedDialogs dialogs;
    // The answers are used in this order: the target is chosen, overwriting is refused, and the
    // file dialog that opens again is cancelled with an empty name. That makes three questions,
    // the last one proposing the refused target.
    dialogs.answerSaveFileName(target);
    dialogs.answerBox(QMessageBox::No);
    dialogs.answerSaveFileName(QString());
    exportProfile();
    ASSERT_EQ(dialogs.asked.size(), 3);
    EXPECT_EQ(dialogs.asked[0].section('|', 3, 3), QStringLiteral("Text file (*.txt)"));
    EXPECT_EQ(dialogs.asked[2].section('|', 2, 2), target);
    QFile unchanged(target);
    ASSERT_TRUE(unchanged.open(QIODevice::ReadOnly));
    EXPECT_EQ(unchanged.readAll(), QByteArray("old"));
    unchanged.close();

    dialogs.answerSaveFileName(target);
    dialogs.answerBox(QMessageBox::Yes);
    exportProfile();
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("OptionExportFile")).toString(), target);
    QFile profile(RkAppSettings::getProfile()->fileName());
    QFile copy(target);
    ASSERT_TRUE(profile.open(QIODevice::ReadOnly));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    const QByteArray profileBytes = profile.readAll();
    // Equal bytes alone would also fit two files that both lack the new setting, so the profile
    // file is checked for Alpha first.
    EXPECT_TRUE(profileBytes.contains("Alpha=1"));
    EXPECT_EQ(copy.readAll(), profileBytes);
    // The mask covers the permission bits of owner, user, group and others. Reading and writing
    // must be left to the owner and user, with nothing for group or others.
    EXPECT_EQ(QFile::permissions(target) & 0x7777,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
}

TEST_F(OptionsView, WithoutProfileNoDialog)
{
    ScriptedDialogs dialogs;
    guitest::dropProfile();
    exportProfile();
    EXPECT_TRUE(dialogs.asked.isEmpty());
    // Puts a profile back before the tear-down and the following tests use the settings again.
    guitest::freshProfile();
}

} // namespace
