/*
 * Checks the metadata window and its export. Tests fill an RkMediaInfo, hand it to the kernel with
 * load() and then read the tree, the labels of the form or the files that exportTo() leaves in a
 * temporary folder. Dialogs are answered by a script: answers are queued before the click that
 * needs them, and dialogs.asked records what was asked as fields separated by bars. Some checks
 * need outside help, and where exiftool or the small file system is not available the rest of that
 * test is skipped.
 */
#include "gridsheettestenv.h"
#include "filechecks.h"
#include "mvguireporttoolui.h"
#include "mvmediainfoview.h"
#include "scripteddialogs.h"
#include "smallfilesystem.h"
#include "testmainwindow.h"

#include "mvtoolbase.h"
#include "rkappsettings.h"
#include "rkkerneldata.h"
#include "rkmediainfo.h"
#include "rksignalcenter.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

namespace {

using gridsheettest::DataTableTest;

using gridsheettest::readAll;
using gridsheettest::xmllintProblems;

class MetadataView : public DataTableTest
{
protected:
    void SetUp() override
    {
        DataTableTest::SetUp();
        // The view is built on the window, stack, tool and form of the base fixture. TearDown()
        // therefore destroys it before the base fixture cleans up.
        view = std::make_unique<MvMediaInfoView>(window, stack, tool, form);
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        view.reset();
        DataTableTest::TearDown();
    }
    static void load(const RkMediaInfo& info)
    {
        // The info has to be in the kernel before the signal goes out, since listeners refresh on
        // the signal and would otherwise show the previous medium.
        RkKernelData::getInstance()->setMediaInfo(info);
        RkSignalCenter::getInstance()->emitSignalMediaLoaded();
    }
    QTreeWidget* tree() const { return view->windowForm()->theTwView; }
    QTreeWidgetItem* category(const QString& name) const
    {
        // Without MatchRecursive findItems() looks at top-level items only, so a parameter with
        // the same text as a category cannot be found by mistake. A missing category gives null.
        const QList<QTreeWidgetItem*> found = tree()->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    static QStringList childTexts(const QTreeWidgetItem* item)
    {
        QStringList texts;
        // The test for null sits in the loop condition, so a missing item gives an empty list and
        // a failed comparison instead of a crash.
        for (int i = 0; item && i < item->childCount(); ++i)
            texts << item->child(i)->text(0);
        return texts;
    }
    // Answers the dialog with the path and exports.
    void exportTo(const QString& path)
    {
        // The answer is queued first because click() runs the whole export, dialog included,
        // before it returns.
        dialogs.answerSaveFileName(path);
        view->windowForm()->theTbExport->click();
    }

    std::unique_ptr<MvMediaInfoView> view;
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
};

TEST_F(MetadataView, TreeListsCategoriesParametersAndLines)
{
    RkMediaInfo info;
    info.setParameter(RkMediaInfo::ParamMake, QStringLiteral("Vexcam"));
    info.setParameter(RkMediaInfo::ParamModel, QString());
    info.setParameter(RkMediaInfo::ParamSize, QSize(640, 480));
    info.setParameter(RkMediaInfo::ParamFileFormat, 0);
    load(info);

    const QString tiff = RkMediaInfo::getParameterCategoryName(RkMediaInfo::ParamMake);
    QTreeWidgetItem* make = category(tiff);
    ASSERT_NE(make, nullptr);
    // The call needs this list for the value lines; the test uses just the returned name, which is
    // the text of the parameter's item.
    QStringList lines;
    const QString makeName = info.getParameterFriendlyDescr(RkMediaInfo::ParamMake, lines);
    // Asserted because the loop below compares nothing when no child has this name, and the test
    // would then pass without checking the value.
    ASSERT_TRUE(childTexts(make).contains(makeName));
    // The empty model adds nothing.
    EXPECT_FALSE(childTexts(make).contains(info.getParameterFriendlyDescr(RkMediaInfo::ParamModel, lines)));
    for (int i = 0; i < make->childCount(); ++i)
        if (make->child(i)->text(0) == makeName) {
            // The tree has three levels: category, parameter and value line. Parameters are open
            // so that their values show once the category, which starts closed, is opened.
            EXPECT_EQ(childTexts(make->child(i)), QStringList{"Vexcam"});
            EXPECT_TRUE(make->child(i)->isExpanded());
            EXPECT_EQ(make->child(i)->toolTip(0), makeName);
        }
    // A format without extension gives one empty line: its category stays without children
    // unless another parameter fills it.
    const QString formatCategory = RkMediaInfo::getParameterCategoryName(RkMediaInfo::ParamFileFormat);
    ASSERT_NE(category(formatCategory), nullptr);
    EXPECT_FALSE(childTexts(category(formatCategory))
                     .contains(info.getParameterFriendlyDescr(RkMediaInfo::ParamFileFormat, lines)));
    EXPECT_FALSE(make->isExpanded());
}

// One medium and the texts its labels must show. The values tell the formats apart: 12.3456 ms
// keeps three significant digits as 12.3, 1500 turns into 1.5e+03, and a gain of 2.6 is rounded to
// 3. At 0.0004 both labels stay blank instead of showing a zero.
struct LabelCase {
    const char* name;
    int mediaType;
    double exposure;
    double gain;
    QStringList expected; // name, path, date, size, exposure, gain
};

class MetadataLabels : public MetadataView, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(MetadataLabels, PanelDescribesTheMedium)
{
    RkMediaInfo info;
    info.setParameter(RkMediaInfo::ParamMediaType, GetParam().mediaType);
    info.setParameter(RkMediaInfo::ParamSize, QSize(1280, 960));
    info.setParameter(RkMediaInfo::ParamFilePath, QStringLiteral("/data/slide7.jpg"));
    info.setParameter(RkMediaInfo::ParamName, QStringLiteral("Slide 7"));
    // The time of day is set too, so the expected 04.03.2026 shows that the label leaves it out.
    info.setParameter(RkMediaInfo::ParamCreateDate, QDateTime(QDate(2026, 3, 4), QTime(5, 6)));
    info.setParameter(RkMediaInfo::ParamExposureTime, GetParam().exposure);
    info.setParameter(RkMediaInfo::ParamGain, GetParam().gain);
    load(info);
    EXPECT_EQ((QStringList{form->theTLName->text(), form->theTLPath->text(), form->theTLDate->text(),
                           form->theTLSize->text(), form->theTLExpTime->text(), form->theTLGain->text()}),
              GetParam().expected);
}

// All cases share name, path, date and size. For the LiveStream case the size is the one label
// that is filled, although the other values are set as well.
INSTANTIATE_TEST_SUITE_P(
    Media, MetadataLabels,
    ::testing::Values(LabelCase{"Image", 0, 12.3456, 2.6,
                                {"Slide 7", "/data/slide7.jpg", "04.03.2026", "1280x960", "12.3 ms", "3"}},
                      LabelCase{"TinyValues", 0, 0.0004, 0.0004,
                                {"Slide 7", "/data/slide7.jpg", "04.03.2026", "1280x960", "", ""}},
                      LabelCase{"LongExposure", 0, 1500, 1,
                                {"Slide 7", "/data/slide7.jpg", "04.03.2026", "1280x960", "1.5e+03 ms", "1"}},
                      LabelCase{"LiveStream", 51, 12.3456, 2.6, {"", "", "", "1280x960", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MetadataView, ExportWritesXmpAndAttachmentsBesideIt)
{
    RkMediaInfo info;
    info.setParameter(RkMediaInfo::ParamName, QStringLiteral("slide"));
    // Holds what XML has to treat specially: characters outside ASCII, markup characters and two
    // control characters that XML 1.0 does not allow. xmllint would complain if the control
    // characters reached the file unchanged.
    info.setParameter(RkMediaInfo::ParamDescription, QStringLiteral("5 \u00B5m, \u00E4, <&> \x01\x1f end"));
    // The length is given because the data has a zero byte inside: 3 + 1 + 5 = 9. Without it the
    // array would end after the first three bytes.
    info.setParameter(RkMediaInfo::ParamServiceBiaData, QByteArray("bia\0bytes", 9));
    info.setParameter(RkMediaInfo::ParamServiceJsonData, QByteArray());
    info.setParameter(RkMediaInfo::ParamServiceBlackshadingData, QByteArray("black"));
    load(info);
    const QString path = dir.filePath(QStringLiteral("meta.xml"));
    // The name is cut at its first dot, so meta.old.xml is written as meta.xml, and the setting
    // has to hold the path really written.
    exportTo(dir.filePath(QStringLiteral("meta.old.xml")));

    EXPECT_EQ(RkAppSettings::value(QStringLiteral("XMPExportFile")).toString(), path);
    EXPECT_EQ(xmllintProblems(path), QString());
    QDir folder(dir.path());
    // Attachments take the medium's name, not that of the export. The empty JSON data leaves no
    // file.
    EXPECT_EQ(folder.entryList(QDir::Files, QDir::Name),
              (QStringList{"meta.xml", "slide.bia", "slide.blshadt"}));
    QFile bia(dir.filePath(QStringLiteral("slide.bia")));
    ASSERT_TRUE(bia.open(QIODevice::ReadOnly));
    EXPECT_EQ(bia.readAll(), QByteArray("bia\0bytes", 9));

    const QString exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
    // The checks above have already run at this point, and a failure among them still counts when
    // the rest is skipped.
    if (exiftool.isEmpty())
        GTEST_SKIP() << "exiftool is not installed";
    QProcess read;
    read.start(exiftool, {QStringLiteral("-s3"), QStringLiteral("-Description"), path});
    ASSERT_TRUE(read.waitForFinished(30000));
    const QString description = QString::fromUtf8(read.readAllStandardOutput()).trimmed();
    EXPECT_TRUE(description.contains(QStringLiteral("\u00B5m"))) << description.toStdString();
    EXPECT_TRUE(description.contains(QStringLiteral("\u00E4")));
    EXPECT_TRUE(description.contains(QStringLiteral("<&>")));
}

TEST_F(MetadataView, MediumWithoutAttachmentsWritesOnlyTheXmp)
{
    RkMediaInfo info;
    info.setParameter(RkMediaInfo::ParamName, QStringLiteral("plain"));
    load(info);
    exportTo(dir.filePath(QStringLiteral("only.xml")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"only.xml"});
}

TEST_F(MetadataView, TheApplicationLogIsExportedAndThePenScaleIsNot)
{
    RkMediaInfo info;
    info.setParameter(RkMediaInfo::ParamName, QStringLiteral("service"));
    info.setParameter(RkMediaInfo::ParamPenScale, 2.5);
    info.setParameter(RkMediaInfo::ParamServiceAppLog, QByteArray("12:00:00:000 Session started\n"));
    load(info);
    exportTo(dir.filePath(QStringLiteral("service.xml")));
    // The log becomes a text file named after the medium. A file for the pen scale would show up
    // here as a third entry.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), (QStringList{"service.txt", "service.xml"}));
    QFile log(dir.filePath(QStringLiteral("service.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), QByteArray("12:00:00:000 Session started\n"));
}

struct NameCase {
    const char* name;
    QString medium;
    QString base;
};

class AttachmentName : public ::testing::TestWithParam<NameCase> {};

// attachmentBaseName() is static, so no window is needed. It keeps the last part of a path, so
// ../../evil.txt gives evil.txt. Where nothing usable remains, as with an empty name, two dots, a
// backslash or a line break, the base name of the export file is taken, here export.
TEST_P(AttachmentName, OnlyASafeFileNameIsUsed)
{
    EXPECT_EQ(MvMediaInfoView::attachmentBaseName(GetParam().medium, QStringLiteral("/out/export.xml")),
              GetParam().base);
}

INSTANTIATE_TEST_SUITE_P(
    Names, AttachmentName,
    ::testing::Values(NameCase{"Plain", QStringLiteral("slide"), QStringLiteral("slide")},
                      NameCase{"ClimbingPath", QStringLiteral("../../evil.txt"), QStringLiteral("evil.txt")},
                      NameCase{"AbsolutePath", QStringLiteral("/etc/passwd"), QStringLiteral("passwd")},
                      NameCase{"DotDot", QStringLiteral(".."), QStringLiteral("export")},
                      NameCase{"Empty", QString(), QStringLiteral("export")},
                      NameCase{"Backslash", QStringLiteral("a\\b"), QStringLiteral("export")},
                      NameCase{"ControlCharacter", QStringLiteral("a\nb"), QStringLiteral("export")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MetadataView, ClimbingNameStaysInTheExportFolder)
{
    // Two levels are created so that the two steps up in the name would end in the temporary
    // folder itself. The checks look for stray files there and in a, while the attachment has to
    // lie in a/b.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("a/b")));
    RkMediaInfo info;
    info.setParameter(RkMediaInfo::ParamName, QStringLiteral("../../evil.txt"));
    info.setParameter(RkMediaInfo::ParamServiceJsonData, QByteArray("{}"));
    load(info);
    exportTo(dir.filePath(QStringLiteral("a/b/meta.xml")));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("a/b/evil.txt.json"))));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("a"))).entryList(QDir::Files), QStringList());
}

TEST_F(MetadataView, UnwritableFileKeepsTheStoredPath)
{
    RkAppSettings::setValue(QStringLiteral("XMPExportFile"), QStringLiteral("/kept/before.xml"));
    dialogs.answerBox(QMessageBox::Ok);
    // The folder missing does not exist, so the file cannot be opened. Two questions are recorded,
    // the file dialog and the error box, and the stored path must survive.
    exportTo(dir.filePath(QStringLiteral("missing/meta.xml")));
    ASSERT_EQ(dialogs.asked.size(), 2);
    EXPECT_EQ(dialogs.asked[0].section('|', 3, 3), QStringLiteral("XMP file (*.xml)"));
    EXPECT_EQ(dialogs.asked[1], QStringLiteral("box|Save error|The file cannot be opened for writing."));
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("XMPExportFile")).toString(), QStringLiteral("/kept/before.xml"));
}

// A really full disk, at every free space from a page to a megabyte: the export and each attachment
// fail and keep the previous file whole, or are written whole; a failed export says so.
TEST_F(MetadataView, FullDiskKeepsThePreviousExportOrWritesItWhole)
{
    SmallFileSystem disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot();
    const QString folder = QString::fromStdString(disk.folder("exports"));
    ASSERT_FALSE(folder.isEmpty());
    constexpr int kLargeBytes = 300 * 1024;
    RkMediaInfo info;
    info.setParameter(RkMediaInfo::ParamName, QStringLiteral("slide"));
    info.setParameter(RkMediaInfo::ParamDescription, QString(kLargeBytes, QLatin1Char('d')));
    info.setParameter(RkMediaInfo::ParamServiceJsonData, QByteArray(kLargeBytes, 'j'));
    load(info);
    // A first export to the ordinary temporary folder gives the complete bytes that later results
    // are compared with.
    exportTo(dir.filePath(QStringLiteral("meta.xml")));
    const QStringList names{QStringLiteral("meta.xml"), QStringLiteral("slide.json")};
    QList<QByteArray> whole;
    for (const QString& name : names)
        whole << readAll(dir.filePath(name));
    ASSERT_GT(whole[0].size(), kLargeBytes);
    for (const long long freeBytes : SmallFileSystem::kSweptFreeBytes) {
        SCOPED_TRACE(freeBytes);
        // Half of the disk is freed first so that the small previous files can be written. Only
        // then is the space cut down to the size under test.
        ASSERT_TRUE(disk.leaveFree(SmallFileSystem::kDefaultSize / 2));
        for (const QString& name : names) {
            QFile previous(folder + QLatin1Char('/') + name);
            ASSERT_TRUE(previous.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(previous.write("previous"), 8);
        }
        ASSERT_TRUE(disk.leaveFree(freeBytes));
        // The record is emptied for each size, so that refused tells about this round alone.
        dialogs.asked.clear();
        dialogs.answerBox(QMessageBox::Yes); // "File exists. Overwrite?"
        exportTo(folder + QStringLiteral("/meta.xml"));
        const bool refused = dialogs.asked.contains(QStringLiteral("box|Save error|The file cannot be opened for writing."));
        for (int i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(names[i].toStdString());
            const QByteArray now = readAll(folder + QLatin1Char('/') + names[i]);
            // Either the old eight bytes or the full new content is accepted; a truncated or mixed
            // file matches neither.
            EXPECT_TRUE(now == "previous" || now == whole[i]) << "a damaged file of " << now.size() << " bytes";
        }
        // Links the message to the result: the XMP file is complete exactly when no save error was
        // shown. The attachment does not enter into it.
        EXPECT_EQ(readAll(folder + QStringLiteral("/meta.xml")) == whole[0], !refused);
        // Hidden files are listed too, so a temporary file left behind by a failed write would be
        // noticed.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), names);
    }
}

TEST_F(MetadataView, WindowFollowsItsButton)
{
    QWidget* shown = view->window();
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("XMP metadata"));
    EXPECT_TRUE(view->windowForm()->theTwView->isHeaderHidden());
    tool->slotActivate(true);
    form->theMediaInfoButton->click();
    EXPECT_TRUE(shown->isVisible());
    // Closing the window itself, not through the button, must also release the button and mark the
    // view as closed.
    EXPECT_TRUE(shown->close());
    EXPECT_FALSE(form->theMediaInfoButton->isChecked());
    EXPECT_FALSE(view->isOpened());
}

} // namespace
