/*
 * Drives the individual save dialog through its widgets, its path-building methods and the
 * settings it reads and writes. Settings stored before the first dialog() or child() call are in
 * place when the dialog is built; later changes go through the widgets. A modal box or exec()
 * blocks the test, so a handler that answers it is registered first and runs while the box is
 * open. The expected names and folders all follow from a temporary media folder, which is also
 * inspected for files left behind.
 */
#include "mvbarcodeeventfilter.h"
#include "prefstorageindividualoptions.h"
#include "rksignalcenter.h"
#include "shelltestenv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// File-wide because countBeep is a plain function with no access to the fixture; SetUp resets it
// for each test.
int theBeeps = 0;

void countBeep()
{
    ++theBeeps;
}

// Gives each test its own profile settings, temporary folder and dialog, plus helpers for reaching
// child widgets and answering modal boxes.
class IndividualOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes before any setting is written, so that the MediaPath stored below
        // belongs to the fresh profile.
        guitest::freshProfile();
        shelltest::installEnglishTranslation();
        ASSERT_TRUE(m_dir.isValid());
        // A subfolder instead of the temporary folder itself: tests can then list the parent and
        // see whether anything was created beside the media folder.
        m_location = m_dir.path() + QStringLiteral("/media");
        QDir().mkpath(m_location);
        guitest::setSetting(QStringLiteral("MediaPath"), m_location);
        theBeeps = 0;
        PrefStorageIndividualOptions::setBeepFunction(&countBeep);
    }
    void TearDown() override
    {
        // A test may end with its handler unused, as NonLatinFolderNamesAreWritable does when no
        // box opens. Such a handler captures this and must not outlive the fixture.
        guitest::cancelModalActions();
        PrefStorageIndividualOptions::setBeepFunction(nullptr);
    }

    // Builds the dialog on first use, so a test can store settings beforehand. After
    // m_dialog.reset() the next call builds a new one from the current settings.
    PrefStorageIndividualOptions* dialog()
    {
        if (!m_dialog)
            m_dialog = std::make_unique<PrefStorageIndividualOptions>();
        return m_dialog.get();
    }
    template <typename Widget>
    Widget* child(const char* name)
    {
        // Looks the widget up by object name and builds the dialog if needed. The result is null
        // for an unknown name or a different widget type, so the names used in the tests must
        // match those in the dialog.
        return dialog()->findChild<Widget*>(QLatin1String(name));
    }
    static void set(const char* key, const QVariant& value) { guitest::setSetting(QLatin1String(key), value); }
    // Answers the next message box and remembers its title.
    void expectMessageBox()
    {
        // Emptied here so that a title still empty afterwards proves that no box appeared.
        m_boxTitle.clear();
        guitest::onNextModal([this](QWidget* modal) {
            m_boxTitle = modal->windowTitle();
            m_boxText = qobject_cast<QMessageBox*>(modal) ? static_cast<QMessageBox*>(modal)->text() : QString();
            // Queued, so that the box closes only after this handler has returned. The slot is
            // called by name because a QWidget pointer has no accept() of its own.
            QMetaObject::invokeMethod(modal, "accept", Qt::QueuedConnection);
        });
    }
    // Lists files and folders directly under the path, by name only and without hidden entries. A
    // folder that does not exist gives an empty list, just like an empty one.
    QStringList filesUnder(const QString& path) const
    {
        QStringList found;
        for (const QFileInfo& info : QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
            found << info.fileName();
        return found;
    }

    QTemporaryDir m_dir;
    QString m_location;
    QString m_boxTitle;
    QString m_boxText;
    // Declared last and so destroyed first: the dialog goes while the temporary folder still
    // exists.
    std::unique_ptr<PrefStorageIndividualOptions> m_dialog;
};

TEST_F(IndividualOptionsTest, DefaultsNameTheNumberInTheMediaFolder)
{
    EXPECT_EQ(dialog()->buildFileName(), QLatin1String("001"));
    EXPECT_EQ(dialog()->buildFileNameWithExtension(), QLatin1String("001.jpg"));
    EXPECT_EQ(dialog()->buildFolderName(), m_location);
    EXPECT_EQ(dialog()->buildTargetPath(), m_location + QStringLiteral("/001.jpg"));
    EXPECT_FALSE(dialog()->isCreateDirChecked());
    EXPECT_FALSE(dialog()->isShowDialogChecked());
    QString type;
    int option = -1;
    EXPECT_EQ(dialog()->getImageFormat(type, option), 0);
    EXPECT_EQ(type, QLatin1String("jpg"));
    EXPECT_EQ(dialog()->windowTitle(), QLatin1String("Individual File Save Settings"));
    EXPECT_EQ(child<QLineEdit>("theDescr1LE")->text(), QLatin1String("Barcode | QR-code"));
    EXPECT_EQ(child<QLineEdit>("theDescr3LE")->text(), QLatin1String("Name | Date of Birth"));
}

// An order of 0 leaves a row out, 1 to 3 give its place. Row 3 comes first and row 1 second, row 2
// is hidden, and the number 7 is padded to three digits: S7_K2_007. The folder name takes the same
// texts without the number and keeps the last underscore, S7_K2_.
TEST_F(IndividualOptionsTest, FieldsComposeNameAndFolderByPosition)
{
    set("SIO_Order1", 2);
    set("SIO_Order2", 0);
    set("SIO_Order3", 1);
    set("SIO_Text1", QStringLiteral("K2"));
    set("SIO_Text2", QStringLiteral("unused"));
    set("SIO_Text3", QStringLiteral("S7"));
    set("SIO_StartNumber", 7);
    EXPECT_EQ(dialog()->buildFileName(), QLatin1String("S7_K2_007"));
    EXPECT_TRUE(child<QLineEdit>("theField2TE")->isHidden());
    EXPECT_EQ(dialog()->buildFolderName(), m_location); // no folder of its own yet
    child<QCheckBox>("theCreateDirCB")->setChecked(true);
    EXPECT_EQ(dialog()->buildFolderName(), m_location + QStringLiteral("/S7_K2_"));
    EXPECT_TRUE(dialog()->isTargetFolderInsideLocation());
}

TEST_F(IndividualOptionsTest, OrderConflictMovesTheOtherRowToTheLowestFreePosition)
{
    set("SIO_Order1", 1);
    set("SIO_Order2", 3);
    set("SIO_Order3", 2);
    set("SIO_StartNumber", 5);
    // Row 1 goes from 1 to 2, which row 3 holds. Position 1 has just become free and 3 belongs to
    // row 2, so row 3 moves to 1.
    child<QComboBox>("theOrder1CB")->setCurrentIndex(2);
    EXPECT_EQ(child<QComboBox>("theOrder3CB")->currentIndex(), 1);
    EXPECT_EQ(child<QComboBox>("theOrder2CB")->currentIndex(), 3);
    EXPECT_EQ(child<QSpinBox>("theStartNbSB")->value(), 5); // order changes keep the number

    // Position 0 takes row 2 out and frees position 3. Rows 1 and 3 are now at 2 and 1, so when
    // row 2 then asks for 2, the only place left for row 1 is 3.
    child<QComboBox>("theOrder2CB")->setCurrentIndex(0);
    EXPECT_TRUE(child<QLineEdit>("theField2TE")->isHidden());
    child<QComboBox>("theOrder2CB")->setCurrentIndex(2); // the barcode row leaves 2 for 3
    EXPECT_FALSE(child<QLineEdit>("theField2TE")->isHidden());
    EXPECT_EQ(child<QComboBox>("theOrder1CB")->currentIndex(), 3);
}

TEST_F(IndividualOptionsTest, ForbiddenCharactersBecomeUnderscoresWithOneBeep)
{
    set("SIO_StartNumber", 5);
    QLineEdit* field = child<QLineEdit>("theField2TE");
    field->setFocus();
    // The keys arrive one at a time, and only the colon causes a beep.
    QTest::keyClicks(field, QStringLiteral("a:b"));
    EXPECT_EQ(field->text(), QLatin1String("a_b"));
    EXPECT_EQ(theBeeps, 1);
    // Changing a text starts the numbering again: the stored 5 becomes 1, unlike after a change of
    // order.
    EXPECT_EQ(child<QSpinBox>("theStartNbSB")->value(), 1);

    theBeeps = 0;
    // Eight forbidden characters in a single change: each gets its own underscore, yet the beep
    // sounds once for the whole change.
    field->setText(QStringLiteral("<x>|y?*\"\\/z"));
    EXPECT_EQ(field->text(), QLatin1String("_x__y_____z"));
    EXPECT_EQ(theBeeps, 1);
    // Control characters count as forbidden too: the tab gives one underscore, and DEL, carriage
    // return and line feed give three.
    field->setText(QString::fromUtf8("tab\there\x7f\r\nend"));
    EXPECT_EQ(field->text(), QLatin1String("tab_here___end"));
    EXPECT_EQ(theBeeps, 2);
    EXPECT_TRUE(filesUnder(m_location).isEmpty()); // the write checks leave nothing behind
}

TEST_F(IndividualOptionsTest, DotsAloneStayInsideTheLocation)
{
    set("SIO_Order1", 0);
    set("SIO_Order2", 0);
    set("SIO_Order3", 3);
    set("SIO_CreateFolder", true);
    // Row 3 is the only part in use, so its text alone forms the folder name. Left as it is,
    // \"..\" would name the parent of the media folder; each dot becomes an underscore instead.
    child<QLineEdit>("theField3TE")->setText(QStringLiteral(".."));
    EXPECT_EQ(dialog()->buildFolderName(), m_location + QStringLiteral("/__"));
    EXPECT_TRUE(dialog()->isTargetFolderInsideLocation());
    // The parent must still hold nothing but the media folder, so the write check has not created
    // anything outside either.
    EXPECT_EQ(filesUnder(m_dir.path()), QStringList{QStringLiteral("media")});
    EXPECT_TRUE(filesUnder(m_location).isEmpty());
    // A single dot would name the media folder itself, so it is replaced as well.
    child<QLineEdit>("theField3TE")->setText(QStringLiteral("."));
    EXPECT_EQ(dialog()->buildFolderName(), m_location + QStringLiteral("/_"));
}

// A text read from the settings is not cleaned the way typed text is: the slash and dots survive.
// The check of the finished folder path has to catch it, and it matters only once a folder is to
// be created.
TEST_F(IndividualOptionsTest, StoredTextsLeadingOutsideAreRefused)
{
    set("SIO_Order1", 0);
    set("SIO_Order2", 0);
    set("SIO_Order3", 3);
    set("SIO_Text3", QStringLiteral("../outside"));
    EXPECT_TRUE(dialog()->isTargetFolderInsideLocation()); // no folder of its own yet
    // Must come before the click, because click() does not return until the box it opens has been
    // answered.
    expectMessageBox();
    child<QCheckBox>("theCreateDirCB")->click();
    EXPECT_FALSE(dialog()->isTargetFolderInsideLocation());
    EXPECT_EQ(m_boxTitle, QLatin1String("Incorrect file name"));
    EXPECT_EQ(filesUnder(m_dir.path()), QStringList{QStringLiteral("media")});
}

TEST_F(IndividualOptionsTest, UnwritableTargetIsReported)
{
    set("SIO_Location", m_dir.path() + QStringLiteral("/missing/deeper"));
    expectMessageBox();
    child<QLineEdit>("theField1TE")->setText(QStringLiteral("X1"));
    EXPECT_EQ(m_boxTitle, QLatin1String("Incorrect file name"));
    // Compared letter for letter, so a change to the message in the dialog needs the same change
    // here.
    EXPECT_EQ(m_boxText, QLatin1String("No permision to write file or incorrect character(s) in the file components."));
    EXPECT_FALSE(QDir(m_dir.path() + QStringLiteral("/missing")).exists());
}

TEST_F(IndividualOptionsTest, NonLatinFolderNamesAreWritable)
{
    set("SIO_Order1", 1);
    set("SIO_CreateFolder", true);
    // No box is expected. If one opens all the same, the handler closes it, and the test fails on
    // the title instead of hanging.
    expectMessageBox();
    child<QLineEdit>("theField1TE")->setText(QString::fromUtf8("Проба"));
    EXPECT_TRUE(m_boxTitle.isEmpty());
    EXPECT_TRUE(filesUnder(m_location).isEmpty());
}

// One scaling percentage and the picture names that the check box style sheets must then contain.
struct CheckBoxCase
{
    int scaling;
    const char* on;
    const char* off;
};

// Adds only the parameter interface, because the fixture already derives from testing::Test;
// TestWithParam would bring in that base a second time.
class CheckBoxPictureTest : public IndividualOptionsTest, public ::testing::WithParamInterface<CheckBoxCase>
{
};

TEST_P(CheckBoxPictureTest, PicturesFollowTheSettingText)
{
    set("ScalingFactor", GetParam().scaling);
    for (const char* name : {"theShowDialogCB", "theCreateDirCB"}) {
        const QString style = child<QCheckBox>(name)->styleSheet();
        // The file ending is part of the expected name, so the unscaled \"-on.png\" does not match
        // inside \"-on-125.png\".
        EXPECT_TRUE(style.contains(QLatin1String(GetParam().on))) << style.toStdString();
        EXPECT_TRUE(style.contains(QLatin1String(GetParam().off))) << style.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Scaling, CheckBoxPictureTest,
                         ::testing::Values(CheckBoxCase{100, "checkboxstandard-on.png", "checkboxstandard-off.png"},
                                           CheckBoxCase{125, "checkboxstandard-on-125.png", "checkboxstandard-off-125.png"},
                                           CheckBoxCase{110, "checkboxstandard-on-110.png", "checkboxstandard-off-110.png"}));

TEST_F(IndividualOptionsTest, StoredSizeOnlyUnderTheSameScaling)
{
    set("SIO_Dialog_Width", 900);
    set("SIO_Dialog_Height", 700);
    set("SIO_Dialog_Scale", 100);
    EXPECT_EQ(dialog()->size(), QSize(900, 700));
    // The size is looked at again only by a new dialog, so the old one is dropped before the
    // scaling changes. The stored scale of 100 then no longer matches 125, and 900 x 700 is not
    // used.
    m_dialog.reset();
    set("ScalingFactor", 125);
    EXPECT_NE(dialog()->size(), QSize(900, 700));
}

TEST_F(IndividualOptionsTest, ResizeStoresSizeAndScaling)
{
    set("ScalingFactor", 125);
    // Qt holds back resize events from a hidden widget, so the dialog has to be visible for the
    // size to be stored.
    dialog()->show();
    dialog()->resize(950, 720);
    QApplication::processEvents();
    // Compared with the size the dialog really has, not with 950 x 720, since a minimum size or
    // the window system may change the request.
    EXPECT_EQ(guitest::setting(QStringLiteral("SIO_Dialog_Width")).toInt(), dialog()->width());
    EXPECT_EQ(guitest::setting(QStringLiteral("SIO_Dialog_Height")).toInt(), dialog()->height());
    EXPECT_EQ(guitest::setting(QStringLiteral("SIO_Dialog_Scale")).toInt(), 125);
    dialog()->hide();
}

TEST_F(IndividualOptionsTest, CancelRestoresEveryField)
{
    set("SIO_Text1", QStringLiteral("A"));
    set("SIO_Order2", 3);
    set("SIO_Order3", 2);
    // Runs inside exec(): it edits fields of every kind and then clicks Cancel, which lets exec()
    // return.
    guitest::onNextModal([this](QWidget*) {
        child<QLineEdit>("theField1TE")->setText(QStringLiteral("B"));
        child<QComboBox>("theOrder2CB")->setCurrentIndex(0);
        child<QComboBox>("theImageFormatCB")->setCurrentIndex(3);
        child<QCheckBox>("theShowDialogCB")->setChecked(true);
        child<QPushButton>("theCancelPB")->click();
    });
    EXPECT_EQ(dialog()->exec(), QDialog::Rejected);
    EXPECT_EQ(child<QLineEdit>("theField1TE")->text(), QLatin1String("A"));
    EXPECT_EQ(child<QComboBox>("theOrder2CB")->currentIndex(), 3);
    EXPECT_EQ(child<QComboBox>("theImageFormatCB")->currentText(), QLatin1String("jpg"));
    EXPECT_FALSE(dialog()->isShowDialogChecked());
    // The restored text must be in the settings too, not only in the field.
    EXPECT_EQ(guitest::setting(QStringLiteral("SIO_Text1")).toString(), QLatin1String("A"));
}

TEST_F(IndividualOptionsTest, EscapeDiscardsLikeCancel)
{
    set("SIO_Text2", QStringLiteral("keep"));
    guitest::onNextModal([this](QWidget* modal) {
        child<QLineEdit>("theField2TE")->setText(QStringLiteral("lost"));
        // Escape reaches QDialog's own reject path without a click on the Cancel button, so
        // restoring must not depend on that button.
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog()->exec(), QDialog::Rejected);
    EXPECT_EQ(child<QLineEdit>("theField2TE")->text(), QLatin1String("keep"));
}

TEST_F(IndividualOptionsTest, OkStoresAndAnnouncesTheName)
{
    // Connected before exec(), because the name is announced while the dialog closes with OK.
    QSignalSpy announced(RkSignalCenter::getInstance(), &RkSignalCenter::signalNewIndividualFileName);
    guitest::onNextModal([this](QWidget*) {
        child<QLineEdit>("theField1TE")->setText(QStringLiteral("P1"));
        child<QLineEdit>("theField3TE")->setText(QStringLiteral("Smith"));
        child<QComboBox>("theImageFormatCB")->setCurrentIndex(2);
        child<QComboBox>("theImageOptionsCB")->setCurrentIndex(1);
        child<QCheckBox>("theShowDialogCB")->setChecked(true);
        child<QPushButton>("theOKPB")->click();
    });
    EXPECT_EQ(dialog()->exec(), QDialog::Accepted);
    // Values are compared as text, so numbers and flags need the spelling that QVariant gives
    // them. List choices are stored as row numbers: 2 stands for tif in the format list.
    const QString stored[][2] = {{"SIO_Location", m_location}, {"SIO_Order1", "1"},     {"SIO_Order2", "2"},
                                 {"SIO_Order3", "3"},          {"SIO_Text1", "P1"},     {"SIO_Text2", ""},
                                 {"SIO_Text3", "Smith"},       {"SIO_StartNumber", "1"}, {"SIO_ImageType", "2"},
                                 {"SIO_ImageOption", "1"},     {"SIO_ShowDialog", "true"}, {"SIO_CreateFolder", "false"}};
    for (const auto& entry : stored)
        EXPECT_EQ(guitest::setting(entry[0]).toString(), entry[1]) << entry[0].toStdString();
    // Stops the test here if nothing was announced, since first() on an empty list is not allowed.
    ASSERT_EQ(announced.count(), 1);
    // The empty second text adds no part and no extra underscore between P1 and Smith.
    EXPECT_EQ(announced.first().first().toString(), QLatin1String("P1_Smith_001"));
    EXPECT_EQ(dialog()->buildFileNameWithExtension(), QLatin1String("P1_Smith_001.tif"));
}

TEST_F(IndividualOptionsTest, OptionListsFollowTheType)
{
    const QStringList expected[] = {{"8"}, {"high", "middle", "low"}, {"8", "16"}, {"8", "16"}};
    QComboBox* types = child<QComboBox>("theImageFormatCB");
    QComboBox* options = child<QComboBox>("theImageOptionsCB");
    EXPECT_EQ(types->count(), 4);
    // Counts down because the list starts at row 0: selecting the current row again sends no
    // change signal, so starting with 0 would test nothing.
    for (int type = 3; type >= 0; --type) {
        types->setCurrentIndex(type);
        QStringList offered;
        for (int i = 0; i < options->count(); ++i)
            offered << options->itemText(i);
        EXPECT_EQ(offered, expected[type]) << type;
        // Each change of type goes back to the first option, so a row number from a longer list
        // cannot stay selected.
        EXPECT_EQ(options->currentIndex(), 0);
    }
}

TEST_F(IndividualOptionsTest, BarcodeScanFillsTheFirstFieldAndOpensWhileAutoSaving)
{
    set("SIO_StartNumber", 42);
    // The dialog must exist before the signal is sent, or nothing would receive it.
    dialog();
    MvBarcodeEventFilter* barcode = MvBarcodeEventFilter::getInstance();
    emit barcode->signalTextChangedByBarcodeScener(QStringLiteral("K:9"));
    EXPECT_TRUE(child<QLineEdit>("theField1TE")->text().isEmpty()); // not while auto-save is 1

    set("ST_AutoSave", 2);
    QWidget* opened = nullptr;
    QString field;
    int number = 0;
    // The handler writes to local variables by reference. That works because the emit below
    // returns only after the dialog has closed.
    guitest::onNextModal([&](QWidget* modal) {
        opened = modal;
        // Read while the dialog is open, to show that the scan had filled the field before the
        // dialog appeared. The colon of K:9 has become an underscore, and the number has gone from
        // 42 back to 1.
        field = child<QLineEdit>("theField1TE")->text();
        number = child<QSpinBox>("theStartNbSB")->value();
        child<QPushButton>("theOKPB")->click();
    });
    emit barcode->signalTextChangedByBarcodeScener(QStringLiteral("K:9"));
    EXPECT_EQ(opened, dialog());
    EXPECT_EQ(field, QLatin1String("K_9"));
    EXPECT_EQ(number, 1);

    // Cleared so that the last check can only pass if F4 opens the dialog a second time.
    opened = nullptr;
    guitest::onNextModal([&](QWidget* modal) {
        opened = modal;
        child<QPushButton>("theCancelPB")->click();
    });
    emit barcode->signalKeyF4Pressed();
    EXPECT_EQ(opened, dialog());
}

// 998 becomes 999, and a further step leaves it there, so the number never outgrows its three
// digits. The stored value stops with it.
TEST_F(IndividualOptionsTest, StartNumberStopsAt999)
{
    set("SIO_StartNumber", 998);
    dialog()->incrementStartNumber();
    EXPECT_EQ(dialog()->buildFileName(), QLatin1String("999"));
    dialog()->incrementStartNumber();
    EXPECT_EQ(dialog()->buildFileName(), QLatin1String("999"));
    EXPECT_EQ(guitest::setting(QStringLiteral("SIO_StartNumber")).toInt(), 999);
}

TEST_F(IndividualOptionsTest, HelpShowsTheEnglishText)
{
    expectMessageBox();
    child<QPushButton>("theHelpPB")->click();
    EXPECT_EQ(m_boxTitle, QLatin1String("Individual Save Options Info"));
    const QStringList lines = m_boxText.split(QLatin1Char('\n'));
    // Ends the test before lines.at(37) could read past the end. A text with 37 line breaks splits
    // into 38 parts, and the last is empty because the text ends with a break.
    ASSERT_EQ(lines.size(), 38);
    EXPECT_TRUE(lines.first().startsWith(QString::fromUtf8("The \u201cIndividual Save Option\u201d")));
    EXPECT_EQ(lines.at(10).left(2), QString::fromUtf8("\u2022\t"));
    EXPECT_EQ(lines.at(35), QLatin1String("Activate Check box to create a new target folder from given file name \"structure\"."));
    EXPECT_TRUE(lines.at(37).isEmpty());
}

TEST_F(IndividualOptionsTest, BrowsePicksTheLocation)
{
    const QString other = m_dir.path() + QStringLiteral("/other");
    QDir().mkpath(other);
    guitest::onNextModal([other](QWidget* modal) {
        auto* chooser = qobject_cast<QFileDialog*>(modal);
        // Leaves only the handler on failure, not the test, and needs the lambda to return void.
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->windowTitle(), QLatin1String("Open Directory"));
        chooser->selectFile(other);
        // QFileDialog makes accept() protected, while it is public in QDialog. The call is
        // virtual, so the file dialog's own version still runs.
        static_cast<QDialog*>(chooser)->accept();
    });
    child<QPushButton>("theLocationPB")->click();
    EXPECT_EQ(child<QLabel>("theLocationLB")->text(), QDir::toNativeSeparators(other));
}

} // namespace
