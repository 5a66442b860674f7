/*
 * Drives the storage page through its widgets and checks what it shows and what it writes to the
 * settings. Each test may first store settings, then calls build, which stands in for the media
 * plug-ins, creates the page and announces that the plug-ins are loaded. Settings meant to be read
 * at start must therefore be written before build. The folder dialog is replaced by a function
 * returning a preset answer, so no test waits for a user.
 */
#include "pagetestenv.h"
#include "prefstorageoptions.h"
#include "rkappsettings.h"
#include "rksignalcenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

class StoragePageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        guitest::freshProfile();
        saved = PrefStorageOptions::theExistingDirectory;
        // The lambda captures the fixture and reads answer on each call, so a test can change the
        // reply between two clicks.
        PrefStorageOptions::theExistingDirectory = [this](QWidget*, const QString&, const QString&) { return answer; };
    }
    void TearDown() override
    {
        // The page goes first, while its dialog still exists. The folder function is static and
        // the signal centre is shared, so both must be restored, or the next test would get this
        // one's answers as well.
        page.reset();
        PrefStorageOptions::theExistingDirectory = saved;
        for (const auto& connection : connections)
            QObject::disconnect(connection);
    }
    // The media plug-ins' answers, then the page as the program builds it.
    void build(const QStringList& images = {"bmp", "jpg", "tif", "png"}, const QStringList& videos = {"mp4", "avi"})
    {
        // The answers are connected before the page is made, so they are in place whenever it asks
        // for formats.
        RkSignalCenter* hub = RkSignalCenter::getInstance();
        connections << QObject::connect(hub, &RkSignalCenter::signalGetSaveExtensions,
                                        [images](QMap<QString, QStringList>& map) {
                                            // An empty list leaves the Images entry out of the map
                                            // altogether, as if no plug-in had answered.
                                            if (!images.isEmpty())
                                                map.insert("Images", images);
                                        });
        connections << QObject::connect(hub, &RkSignalCenter::signalGetVideoRecordExtensions,
                                        [videos](QStringList& list) { list << videos; });
        page.reset(new PrefStorageOptions(&dialog));
        hub->emitSignalPluginsLoaded();
    }
    // Every value equals its key, so a name that later moves to another key can be recognised.
    static void storeNames(int count)
    {
        RkAppSettings::beginGroup("ST_ImageName");
        for (int i = 0; i < count; ++i)
            RkAppSettings::setValue(QStringLiteral("Name%1").arg(i), QStringLiteral("Name%1").arg(i));
        RkAppSettings::endGroup();
    }
    // Returns key=value pairs, so a comparison covers both the numbering and the names.
    static QStringList storedNames()
    {
        QStringList names;
        RkAppSettings::beginGroup("ST_ImageName");
        for (const QString& key : RkAppSettings::childKeys())
            names << key + "=" + RkAppSettings::value(key).toString();
        RkAppSettings::endGroup();
        return names;
    }
    QStringList items(QComboBox* box) const
    {
        QStringList texts;
        for (int row = 0; row < box->count(); ++row)
            texts << box->itemText(row);
        return texts;
    }

    // Declared before the page and so destroyed after it. A deleted page removes itself from its
    // parent, which keeps the dialog from deleting it again.
    QDialog dialog;
    std::unique_ptr<PrefStorageOptions> page;
    PrefStorageOptions::FolderFunction saved;
    QString answer;
    QList<QMetaObject::Connection> connections;
};

// Rows 0 to 2 are own names, 3 is Image, 4 is - New and 5 is - Delete. With row 1 current,
// highlighting row 5 marks Name1 for deletion. Name2 then moves up to row 1 and is stored under
// the key Name1, and row 0 becomes the active name.
TEST_F(StoragePageTest, OwnNamesStandAboveImageAndDeletingRewritesTheGroup)
{
    storeNames(3);
    build();
    EXPECT_EQ(items(page->theImageNameCB), (QStringList{"Name0", "Name1", "Name2", "Image", "- New", "- Delete"}));
    page->theImageNameCB->setCurrentIndex(1);
    // Emitted by hand, because no popup is opened that would highlight the entry.
    emit page->theImageNameCB->highlighted(5);
    pagetest::choose(page->theImageNameCB, 5);
    EXPECT_EQ(storedNames(), (QStringList{"Name0=Name0", "Name1=Name2"}));
    EXPECT_EQ(RkAppSettings::value("ST_ActiveImageKey").toString(), "Name0");
}

// Sorting as text would put Name10 and Name11 ahead of Name2. The slice from row 8 shows the step
// from one digit to two and Image directly behind the last name.
TEST_F(StoragePageTest, TwelveNamesFollowTheirNumbers)
{
    storeNames(12);
    build();
    EXPECT_EQ(items(page->theImageNameCB).mid(8, 5), (QStringList{"Name8", "Name9", "Name10", "Name11", "Image"}));
}

// The count of 25 is above the limit of 24, so the box returns to row 0 without becoming editable
// and the group stays as it was.
TEST_F(StoragePageTest, TwentyFiveNamesRefuseANewOne)
{
    storeNames(25);
    build();
    const QStringList before = storedNames();
    pagetest::chooseText(page->theImageNameCB, "- New");
    EXPECT_EQ(page->theImageNameCB->toolTip(), "Only 25 entries allowed!");
    EXPECT_EQ(page->theImageNameCB->currentIndex(), 0);
    EXPECT_FALSE(page->theImageNameCB->isEditable());
    EXPECT_EQ(storedNames(), before);
}

// 24 names leave room for one. The new name enters at row 0 and is stored as Name0, which shifts
// each older name to the next higher key and makes 25.
TEST_F(StoragePageTest, NewNameIsTypedWithinTheAllowedCharacters)
{
    storeNames(24);
    build();
    pagetest::chooseText(page->theImageNameCB, "- New");
    ASSERT_TRUE(page->theImageNameCB->isEditable());
    QLineEdit* editor = page->theImageNameCB->lineEdit();
    EXPECT_EQ(editor->text(), "Image");
    EXPECT_EQ(editor->selectedText(), "Image");
    editor->clear();
    // Key clicks pass through the validator, which drops the space. The setText below does not
    // filter, so it gets a name made of permitted characters.
    QTest::keyClicks(editor, "my name");
    EXPECT_EQ(editor->text(), "myname");
    editor->setText("My_Name-2");
    emit editor->editingFinished();
    EXPECT_FALSE(page->theImageNameCB->isEditable());
    EXPECT_EQ(page->theImageNameCB->itemText(0), "My_Name-2");
    EXPECT_EQ(page->theImageNameCB->currentIndex(), 0);
    EXPECT_EQ(RkAppSettings::value("ST_ActiveImageKey").toString(), "My_Name-2");
    EXPECT_TRUE(storedNames().contains("Name0=My_Name-2"));
    EXPECT_EQ(storedNames().size(), 25);
}

// Name0 is already in the list, so nothing is inserted and the active key keeps its value. It is
// set to Image beforehand, so that a wrongly written Name0 would show.
TEST_F(StoragePageTest, ExistingNameAddsNothing)
{
    storeNames(1);
    build();
    RkAppSettings::setValue("ST_ActiveImageKey", "Image");
    pagetest::chooseText(page->theImageNameCB, "- New");
    page->theImageNameCB->lineEdit()->setText("Name0");
    emit page->theImageNameCB->lineEdit()->editingFinished();
    EXPECT_EQ(storedNames(), QStringList{"Name0=Name0"});
    EXPECT_EQ(RkAppSettings::value("ST_ActiveImageKey").toString(), "Image");
}

// Two names put Image at row 2 and - Delete at row 4. The candidate is then row 2, whose kind is
// not an own name, so the deletion is skipped.
TEST_F(StoragePageTest, DeleteOnImageWritesNothing)
{
    storeNames(2);
    build();
    pagetest::chooseText(page->theImageNameCB, "Image");
    // Taken after Image is chosen, because that choice itself writes the active key.
    const QStringList keys = RkAppSettings::allKeys();
    emit page->theImageNameCB->highlighted(4);
    pagetest::choose(page->theImageNameCB, 4);
    EXPECT_EQ(RkAppSettings::allKeys(), keys);
    EXPECT_EQ(storedNames().size(), 2);
}

TEST_F(StoragePageTest, FormatsComeFromTheMediaPlugins)
{
    build({"bmp", "jpg", "tif", "png"}, {});
    // Never chosen: the saver's own format, a JPEG with its metadata, not the list's first.
    EXPECT_EQ(RkAppSettings::value("ST_ImgFormat").toString(), "jpg");
    EXPECT_EQ(items(page->theImageFormatCB), (QStringList{"bmp", "jpg", "tif", "png"}));
    EXPECT_EQ(RkAppSettings::getProfile()->value("ST_VideoFormat"), QVariant(QString()));
    // With no video format on offer there is nothing to choose, so the box is disabled.
    EXPECT_FALSE(page->theVideoFormatCB->isEnabled());
    EXPECT_EQ(items(page->theReviewDurCB), (QStringList{"1 sec.", "3 sec.", "10 sec.", "60 sec.", "Infinite"}));
}

// A stored format that is not offered gives the first in the list, bmp, whereas a setting never
// written gives jpg.
TEST_F(StoragePageTest, StoredFormatNoLongerOfferedBecomesTheFirstOffered)
{
    RkAppSettings::setValue("ST_ImgFormat", "gif");
    build({"bmp", "jpg", "tif", "png"}, {});
    EXPECT_EQ(RkAppSettings::value("ST_ImgFormat").toString(), "bmp");
}

// The video format is written along with the image format although only the latter was picked; mp4
// is the first one offered. For png the quality box lists bit depths.
TEST_F(StoragePageTest, FormatChoiceWritesBothFormats)
{
    build();
    pagetest::chooseText(page->theImageFormatCB, "png");
    EXPECT_EQ(RkAppSettings::value("ST_ImgFormat").toString(), "png");
    EXPECT_EQ(RkAppSettings::value("ST_VideoFormat").toString(), "mp4");
    EXPECT_EQ(items(page->theImgQualityCB), (QStringList{"8 bit", "16 bit"}));
}

// One stored quality and the text expected for it. The QVariant lets a case store either text or a
// number.
struct QualityCase
{
    const char* name;
    QVariant stored;
    const char* shown;
};

class JpegQualityTest : public StoragePageTest, public ::testing::WithParamInterface<QualityCase>
{
};

// The format is stored first, because the entries of the quality box depend on it.
TEST_P(JpegQualityTest, StoredQualityIsReadAsTextOrNumber)
{
    RkAppSettings::setValue("ST_ImgFormat", "jpg");
    RkAppSettings::setValue("ST_ImgQuality", GetParam().stored);
    build();
    EXPECT_EQ(page->theImgQualityCB->currentText(), GetParam().shown);
}

// A known text is shown as it is and 1 means low. Both 0 and an unknown text end at high. The last
// argument names the cases, and googletest requires those names to be unique.
INSTANTIATE_TEST_SUITE_P(Values, JpegQualityTest,
                         ::testing::Values(QualityCase{"MiddleText", "middle", "middle"},
                                           QualityCase{"Zero", 0, "high"}, QualityCase{"One", 1, "low"},
                                           QualityCase{"Garbage", "lots", "high"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The 16-bit setting starts as true, so reading false afterwards shows that it was really written.
// Choosing the only entry also stores quality 3.
TEST_F(StoragePageTest, BmpQualityWritesEightBitAndHighQuality)
{
    RkAppSettings::setValue("ST_ImgFormat", "bmp");
    RkAppSettings::setValue("ST_16BitColor", true);
    build();
    ASSERT_EQ(items(page->theImgQualityCB), QStringList{"8 bit"});
    pagetest::choose(page->theImgQualityCB, 0);
    EXPECT_EQ(RkAppSettings::value("ST_16BitColor"), QVariant(false));
    EXPECT_EQ(RkAppSettings::value("ST_ImgQuality").toInt(), 3);
}

// One stored review duration and the entry expected for it.
struct DurationCase
{
    const char* name;
    QVariant stored;
    const char* shown;
};

class ReviewDurationTest : public StoragePageTest, public ::testing::WithParamInterface<DurationCase>
{
};

// The number counts seconds and must match an entry exactly: 10 is found, 7 is not and gives the
// first one. A negative number and a text that is no number both give Infinite.
TEST_P(ReviewDurationTest, UnknownFallsBackToTheFirstAndNegativeIsInfinite)
{
    RkAppSettings::setValue("ST_RevDuration", GetParam().stored);
    build();
    EXPECT_EQ(page->theReviewDurCB->currentText(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Values, ReviewDurationTest,
                         ::testing::Values(DurationCase{"Seven", 7, "1 sec."}, DurationCase{"Negative", -5, "Infinite"},
                                           DurationCase{"Ten", 10, "10 sec."}, DurationCase{"Garbage", "x", "Infinite"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Off is stored as 0, On as 1 and Individual as 2. Off disables the formats but keeps the media
// folder. Individual does the reverse and also disables the file name. On comes last, to show that
// it enables again what the other two disabled.
TEST_F(StoragePageTest, AutoSaveModesEnableTheirControls)
{
    build();
    page->theAutoSaveOffRB->click();
    EXPECT_EQ(RkAppSettings::value("ST_AutoSave").toInt(), 0);
    // The casts give the list one element type, which the loop needs. The object name in the
    // message tells which widget failed.
    for (QWidget* widget : {(QWidget*)page->theImageFormatCB, (QWidget*)page->imgFormatLabel,
                            (QWidget*)page->theVideoFormatCB, (QWidget*)page->vidQualityLabel})
        EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();
    EXPECT_TRUE(page->theStillImagePathLE->isEnabled());

    page->theAutoSaveIndividualRB->click();
    EXPECT_EQ(RkAppSettings::value("ST_AutoSave").toInt(), 2);
    EXPECT_FALSE(page->theImageNameCB->isEnabled());
    EXPECT_TRUE(page->theVideoFormatCB->isEnabled());
    EXPECT_FALSE(page->theStillImagePathLE->isEnabled());
    EXPECT_FALSE(page->imgLabel->isEnabled());

    page->theAutoSaveOnRB->click();
    EXPECT_EQ(RkAppSettings::value("ST_AutoSave").toInt(), 1);
    EXPECT_TRUE(page->imgNameLabel->isEnabled());
    EXPECT_TRUE(page->theImgQualityCB->isEnabled());
    EXPECT_TRUE(page->theStillImagePathLE->isEnabled());
}

// An empty answer stands for a cancelled dialog. The media folder then keeps its value, while the
// cloud folder is set to the dashes that mean none, so cancelling is the way to clear it.
TEST_F(StoragePageTest, FoldersAreChosenAndACancelledCloudDialogMeansNone)
{
    build();
    QTemporaryDir media;
    answer = media.path();
    page->theImagePathBrowsePB->click();
    EXPECT_EQ(RkAppSettings::value("MediaPath").toString(), media.path());
    answer.clear();
    page->theImagePathBrowsePB->click();
    EXPECT_EQ(RkAppSettings::value("MediaPath").toString(), media.path());

    answer = media.path();
    page->theCloudStorageBrowsePB->click();
    EXPECT_EQ(RkAppSettings::value("CloudPath").toString(), media.path());
    answer.clear();
    page->theCloudStorageBrowsePB->click();
    EXPECT_EQ(RkAppSettings::value("CloudPath").toString(), "--------");
    EXPECT_EQ(page->theCloudStoragePathLE->text(), "--------");

    // Another part writing the media folder shows at once.
    RkAppSettings::setValue("MediaPath", QDir::tempPath());
    EXPECT_EQ(page->theStillImagePathLE->text(), QDir::tempPath());
}

// Only the single-shot folder is stored here, so the media path shown must have been taken from
// it. The cloud folder has no such source and shows the dashes.
TEST_F(StoragePageTest, MediaFolderDefaultsToTheSingleShotFolder)
{
    RkAppSettings::setValue("SingleShotPath", QDir::tempPath());
    build();
    EXPECT_EQ(page->theStillImagePathLE->text(), QDir::tempPath());
    EXPECT_EQ(page->theCloudStoragePathLE->text(), "--------");
}

} // namespace
