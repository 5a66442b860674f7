/*
 * Checks the Device Configuration page against simulated cameras: what its boxes and buttons show,
 * what reaches the camera, and how the page answers the manager's change notifications. Tests act
 * through the widgets and read the outcome from the manager, the simulated driver's record or the
 * widgets themselves. Camera parameters whose first display is checked are set before showPage.
 * The helpers at the top imitate typing and list choices by emitting the signals that real input
 * would cause.
 */
#include "deviceconfigurationpage.h"
#include "hardwarepagetestenv.h"
#include "irksimphotocontrol.h"
#include "mvdevicesetmanager.h"
#include "mvgsmanipcalibration.h"
#include "rkappsettings.h"
#include "rkgseditor.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"
#include "testmainwindow.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTranslator>

namespace {

using namespace hardwaretest;
using Driver = RkPhotoDeviceDriver;

QStringList items(const QComboBox* combo)
{
    QStringList texts;
    for (int row = 0; row < combo->count(); ++row)
        texts << combo->itemText(row);
    return texts;
}

// A user's highlight of a row while the list is open, then the choice of that row.
void highlightAndChoose(QComboBox* combo, const QString& text)
{
    const int row = combo->findText(text);
    ASSERT_GE(row, 0) << text.toStdString();
    // No list is really open, so both highlight signals are sent by hand. They must come before
    // the choice, as they would with a user moving through the list.
    emit combo->highlighted(row);
    emit combo->textHighlighted(text);
    pagetest::choose(combo, row);
}

// The box must already be editable, since otherwise it has no line edit. setText does not emit
// editingFinished, so the signal is sent by hand to end the edit as Enter would.
void typeName(QComboBox* combo, const QString& name)
{
    ASSERT_TRUE(combo->isEditable());
    combo->lineEdit()->setText(name);
    emit combo->lineEdit()->editingFinished();
}

// A set whose camera is not attached.
void storeStaleSet(const QString& name)
{
    // Writes the settings directly, because no attached camera could be given to createDeviceSet
    // for this. No simulated camera is called "Unplugged", so getDeviceSets lists the set while
    // getValidDeviceSets leaves it out.
    RkAppSettings::beginGroup(MvDeviceSetManager::kKeyDeviceSets);
    RkAppSettings::beginGroup(name);
    RkAppSettings::setValue(QStringLiteral("Camera"), QStringLiteral("Unplugged"));
    RkAppSettings::endGroup();
    RkAppSettings::endGroup();
}

// Adds nothing to the fixture; it gives these tests a suite name apart from the parameterised
// colour temperature tests.
class DevicePageTest : public HardwarePageTest
{
};

TEST_F(DevicePageTest, WithoutActiveCameraTheCameraControlsAreDisabled)
{
    activate("SimCam_1");
    // The camera is switched off through itself, not through the manager, which must then report
    // no active camera. The lists of cameras and of set actions must stay filled all the same.
    camera("SimCam_1")->activateDevice(false, QString());
    ASSERT_EQ(manager()->getActiveCamera(), nullptr);
    showPage();
    for (QWidget* control : std::initializer_list<QWidget*>{
             page->rotationComboBox, page->mirrorComboBox, page->ratioComboBox, page->liveComboBox,
             page->captureComboBox, page->selectColorTempComboBox, page->whiteShadingFrame,
             page->whiteShadingCalibrationBttn, page->calibrateNowBttn})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_EQ(items(page->cameraComboBox), (QStringList{"SimCam_1", "SimCam_2"}));
    EXPECT_EQ(items(page->devicesComboBox), (QStringList{"- New", "- Rename", "- Delete"}));
    EXPECT_EQ(page->theCalibAvailable->text(), "Not calibrated");
    EXPECT_EQ(page->rotationComboBox->currentText(), "0°");
}

TEST_F(DevicePageTest, ShowsTheActiveCameraAndItsResolutions)
{
    activate("SimCam_2");
    showPage();
    EXPECT_EQ(page->cameraComboBox->currentText(), "SimCam_2");
    EXPECT_TRUE(page->ratioComboBox->isEnabled());
    EXPECT_TRUE(items(page->ratioComboBox).contains("4:3"));
    EXPECT_TRUE(items(page->ratioComboBox).contains("All"));
    EXPECT_GE(page->ratioComboBox->currentIndex(), 0);
    ASSERT_GT(page->liveComboBox->count(), 0);
    // The item's data carries the driver's mode value, so the selection is compared by data and
    // not by the displayed resolution.
    EXPECT_EQ(page->liveComboBox->currentData(), param(Driver::Mode));
    EXPECT_EQ(page->captureComboBox->currentData(), param(Driver::CaptureMode));
    // By size, smallest first: as text "1280 x 960" would come before "640 x 480".
    EXPECT_EQ(items(page->liveComboBox), (QStringList{"640 x 480", "1280 x 960"}));
    EXPECT_EQ(items(page->captureComboBox), (QStringList{"1280 x 960", "2560 x 1920"}));

    // Choosing a camera activates it.
    pagetest::chooseText(page->cameraComboBox, "SimCam_1");
    EXPECT_EQ(manager()->getActiveCamera(), camera("SimCam_1"));
    EXPECT_EQ(page->cameraComboBox->currentText(), "SimCam_1");
}

TEST_F(DevicePageTest, ShowingThePageLeavesTheCameraModesAlone)
{
    // A mode write restarts the camera's acquisition: showing the page must not cause one.
    activate("SimCam_1");
    // Activation comes first and its writes are wiped from the record, so only those caused by
    // showing the page are examined.
    control("SimCam_1")->clearRecord();
    showPage();
    for (const auto& write : control("SimCam_1")->paramWrites())
        EXPECT_TRUE(write.first != Driver::Mode && write.first != Driver::CaptureMode) << write.first;

    // Choosing another live resolution still writes it.
    ASSERT_GT(page->liveComboBox->count(), 1);
    // Picks a row that is surely not the current one: row 1 if row 0 is shown, otherwise row 0.
    // Choosing the current row would prove nothing about writing.
    const int other = page->liveComboBox->currentIndex() == 0 ? 1 : 0;
    pagetest::choose(page->liveComboBox, other);
    EXPECT_EQ(param(Driver::Mode), page->liveComboBox->itemData(other));
}

TEST_F(DevicePageTest, RotationIsShownInDegreesAndWrittenOnlyWhenItChanges)
{
    activate("SimCam_1");
    // The driver holds a quarter turn to one side as -90, while the box shows the same turn as
    // 270°. The mapping is checked both ways: -90 must appear as 270°, and choosing 270° must
    // write -90, not 270.
    manager()->setCameraParam(Driver::Rotation, -90);
    showPage();
    EXPECT_EQ(page->rotationComboBox->currentText(), "270°");
    EXPECT_TRUE(page->rotationComboBox->isEnabled());
    EXPECT_EQ(page->mirrorComboBox->currentIndex(), 0);

    pagetest::chooseText(page->rotationComboBox, "90°");
    EXPECT_EQ(param(Driver::Rotation).toInt(), 90);
    pagetest::chooseText(page->rotationComboBox, "270°");
    EXPECT_EQ(param(Driver::Rotation).toInt(), -90);

    control("SimCam_1")->clearRecord();
    // Both choices repeat what is already shown, so an empty record proves that unchanged values
    // are not written. The mirror choice after it does change the value and shows that writes
    // still get through.
    pagetest::chooseText(page->rotationComboBox, "270°");
    pagetest::choose(page->mirrorComboBox, 0);
    EXPECT_TRUE(control("SimCam_1")->paramWrites().isEmpty());
    pagetest::choose(page->mirrorComboBox, 1);
    EXPECT_TRUE(param(Driver::Mirror).toBool());
}

TEST_F(DevicePageTest, ARotationDuringLiveViewRestartsItWithoutGraphics)
{
    activate("SimCam_1");
    showPage();
    ASSERT_TRUE(manager()->startLiveVideo(true).isOk());
    // Starting a calibration puts a ruler into the editor, which gives the rotation a graphics
    // object to remove. The assertion after it makes sure that the later emptiness check is not
    // met from the start.
    page->calibrationManipulator()->startCalibration(QStringLiteral("4x"));
    ASSERT_FALSE(editor->getAllChildGsObjects().isEmpty());
    control("SimCam_1")->clearRecord();
    pagetest::chooseText(page->rotationComboBox, "180°");
    EXPECT_EQ(param(Driver::Rotation).toInt(), 180);
    EXPECT_TRUE(editor->getAllChildGsObjects().isEmpty());
    EXPECT_EQ(page->calibrationManipulator()->ruler(), nullptr);
    // The state is tested for the live bit alone, so other bits may be set as well.
    EXPECT_TRUE(param(Driver::CamState).toInt() & Driver::StateLive);
    // Stopped and started again.
    EXPECT_GE(control("SimCam_1")->callCount(QStringLiteral("setLiveVideo")), 2);
}

TEST_F(DevicePageTest, NewSetIsCreatedForTheShownCameraActivatedAndLive)
{
    activate("SimCam_1");
    showPage();
    // The entry turns the box into a name editor with a selected proposal, so typing replaces it.
    // The set is created when the edit ends, for the camera shown, and is then activated with live
    // video running.
    pagetest::chooseText(page->devicesComboBox, "- New");
    ASSERT_TRUE(page->devicesComboBox->isEditable());
    EXPECT_EQ(page->devicesComboBox->lineEdit()->text(), "new device");
    EXPECT_EQ(page->devicesComboBox->lineEdit()->selectedText(), "new device");
    typeName(page->devicesComboBox, "Bench");
    EXPECT_EQ(manager()->getValidDeviceSets(), QStringList{"Bench"});
    EXPECT_EQ(manager()->getActiveDeviceSetName(), "Bench");
    EXPECT_EQ(param(Driver::CamState).toInt(), 1);
    EXPECT_FALSE(page->devicesComboBox->isEditable());
    // The box's signals are blocked during the edit; if they stayed blocked, later choices in it
    // would go unnoticed by the page.
    EXPECT_FALSE(page->devicesComboBox->signalsBlocked());
    EXPECT_EQ(page->devicesComboBox->currentText(), "Bench");

    // A valid set's name creates nothing; a stale set of that name is made anew.
    storeStaleSet("Old");
    ASSERT_TRUE(manager()->getDeviceSets().contains("Old"));
    pagetest::chooseText(page->devicesComboBox, "- New");
    typeName(page->devicesComboBox, "Bench");
    // Typing the existing name "Bench" must change neither list. "Old" is known but not valid at
    // this point and becomes valid only when its name is typed below, which ties it to the
    // attached camera.
    EXPECT_EQ(manager()->getDeviceSets(), (QStringList{"Bench", "Old"}));
    EXPECT_EQ(manager()->getValidDeviceSets(), QStringList{"Bench"});
    pagetest::chooseText(page->devicesComboBox, "- New");
    typeName(page->devicesComboBox, "Old");
    EXPECT_EQ(manager()->getValidDeviceSets(), (QStringList{"Bench", "Old"}));
    EXPECT_EQ(manager()->getActiveDeviceSetName(), "Old");
}

TEST_F(DevicePageTest, AnUpdateDuringANameEditEndsItAndKeepsTheCombosListening)
{
    activate("SimCam_1");
    showPage();
    for (QComboBox* combo : {page->devicesComboBox, page->magnificationsComboBox}) {
        pagetest::chooseText(combo, combo == page->devicesComboBox ? "- New" : "- Create Custom");
        ASSERT_TRUE(combo->isEditable());
        ASSERT_TRUE(combo->signalsBlocked());
        // The notification arrives in the middle of the edit, while the box is editable and its
        // signals are blocked. The page must undo both, or the box would stay a text field and
        // ignore choices.
        emit manager()->signalDeviceSetModified(0x04);
        EXPECT_FALSE(combo->isEditable());
        EXPECT_FALSE(combo->signalsBlocked());
    }
    // An edit ended by an update must not create a set from the proposed name.
    EXPECT_TRUE(manager()->getDeviceSets().isEmpty());
    EXPECT_EQ(page->magnificationsComboBox->count(), 19);
}

TEST_F(DevicePageTest, RenameActsOnTheSetShownBeforeTheListOpened)
{
    activate("SimCam_1");
    ASSERT_TRUE(manager()->createDeviceSet("Bench", camera("SimCam_1")).isOk());
    ASSERT_TRUE(manager()->activateDeviceSet("Bench").isOk());
    showPage();
    // Choosing "- Rename" makes that entry the box's current text, so the page has to know the
    // earlier name. The line edit must therefore offer "Bench" and not the entry's own text.
    highlightAndChoose(page->devicesComboBox, "- Rename");
    ASSERT_TRUE(page->devicesComboBox->isEditable());
    EXPECT_EQ(page->devicesComboBox->lineEdit()->text(), "Bench");
    typeName(page->devicesComboBox, "Desk");
    EXPECT_EQ(manager()->getDeviceSets(), QStringList{"Desk"});
}

TEST_F(DevicePageTest, DeleteKeepsTheLastSetAndActivatesARemainingOne)
{
    activate("SimCam_1");
    ASSERT_TRUE(manager()->createDeviceSet("A", camera("SimCam_1")).isOk());
    ASSERT_TRUE(manager()->activateDeviceSet("A").isOk());
    showPage();
    // "A" is the only set here, so the deletion must leave it in place. With "B" added, the same
    // action removes "A" further down.
    highlightAndChoose(page->devicesComboBox, "- Delete");
    EXPECT_EQ(manager()->getDeviceSets(), QStringList{"A"});

    ASSERT_TRUE(manager()->createDeviceSet("B", camera("SimCam_2")).isOk());
    ASSERT_TRUE(manager()->activateDeviceSet("A").isOk());
    // Puts the box on "A" explicitly, so the deletion acts on that set whatever the box showed
    // after the two manager calls.
    page->devicesComboBox->setCurrentText("A");
    highlightAndChoose(page->devicesComboBox, "- Delete");
    EXPECT_EQ(manager()->getDeviceSets(), QStringList{"B"});
    EXPECT_EQ(manager()->getActiveDeviceSetName(), "B");
    // "B" was created with the second camera, so activating it after the deletion must switch the
    // camera too.
    EXPECT_EQ(manager()->getActiveCamera(), camera("SimCam_2"));
    EXPECT_EQ(page->devicesComboBox->currentText(), "B");
    // A busy cursor set during the deletion must be taken off again; otherwise it would stay over
    // the whole application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Set names refuse blanks and slashes. Objective names take a comma or a dot, as in "1,25x", but
// neither kind of slash.
TEST_F(DevicePageTest, ValidatorsRefuseSeparatorsAndBlanks)
{
    struct Case
    {
        const QValidator* validator;
        const char* text;
        bool accepted;
    };
    const QValidator* sets = page->setNameValidator();
    const QValidator* objectives = page->objectiveValidator();
    for (const Case& c : {Case{sets, "Bench_2-a", true}, Case{sets, "a/b", false}, Case{sets, "a b", false},
                          Case{objectives, "1,25x", true}, Case{objectives, "x.y", true},
                          Case{objectives, "my_obj-1", true}, Case{objectives, "a/b", false},
                          Case{objectives, "a\\b", false}}) {
        QString text = QLatin1String(c.text);
        int pos = 0;
        // A refused text must be Invalid and not merely Intermediate, because a line edit lets the
        // user go on typing Intermediate text but rejects the keystroke that makes it Invalid.
        EXPECT_EQ(c.validator->validate(text, pos), c.accepted ? QValidator::Acceptable : QValidator::Invalid) << c.text;
    }
}

// One combination of camera settings and the colour temperature box's expected state. The shown
// text is compared only when enabled is true; a disabled box must have no selection.
struct TemperatureCase
{
    int matrixMode;
    int illumination;
    const char* shown;
    bool enabled;
};

class ColourTemperatureTest : public HardwarePageTest, public ::testing::WithParamInterface<TemperatureCase>
{
};

// The cases cover three matrix modes: mode 0 shows "Auto", mode 1 shows the temperature belonging
// to the illumination, here 2 for "5000K", and mode 2 disables the box and clears its selection.
TEST_P(ColourTemperatureTest, FollowsTheMatrixModeAndIllumination)
{
    activate("SimCam_1");
    manager()->setCameraParam(Driver::ColorMatrixMode, GetParam().matrixMode);
    manager()->setCameraParam(Driver::Illumination, GetParam().illumination);
    showPage();
    EXPECT_EQ(items(page->selectColorTempComboBox), (QStringList{"Auto", "2800K", "3200K", "5000K"}));
    EXPECT_EQ(page->selectColorTempComboBox->isEnabled(), GetParam().enabled);
    if (GetParam().enabled) {
        EXPECT_EQ(page->selectColorTempComboBox->currentText(), GetParam().shown);
    } else {
        EXPECT_EQ(page->selectColorTempComboBox->currentIndex(), -1);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ColourTemperatureTest,
                         ::testing::Values(TemperatureCase{0, 1, "Auto", true}, TemperatureCase{1, 2, "5000K", true},
                                           TemperatureCase{2, 1, "", false}),
                         [](const ::testing::TestParamInfo<TemperatureCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // numbers are joined with words: the first case becomes
                             // "Matrix0Illumination1".
                             return "Matrix" + std::to_string(info.param.matrixMode) + "Illumination"
                                 + std::to_string(info.param.illumination);
                         });

TEST_F(DevicePageTest, ChoosingATemperatureWritesIlluminationAndMatrixMode)
{
    activate("SimCam_1");
    manager()->setCameraParam(Driver::ColorMatrixMode, 1);
    manager()->setCameraParam(Driver::Illumination, 2);
    showPage();
    EXPECT_EQ(page->selectColorTempComboBox->currentData().toInt(), 102);
    pagetest::chooseText(page->selectColorTempComboBox, "3200K");
    EXPECT_EQ(param(Driver::Illumination).toInt(), 1);
    EXPECT_EQ(param(Driver::ColorMatrixMode).toInt(), 1);
    // "Auto" changes only the matrix mode. The illumination must keep the 1 written by the choice
    // of "3200K" just before.
    pagetest::chooseText(page->selectColorTempComboBox, "Auto");
    EXPECT_EQ(param(Driver::ColorMatrixMode).toInt(), 0);
    EXPECT_EQ(param(Driver::Illumination).toInt(), 1);
}

TEST_F(DevicePageTest, WhiteShadingCalibrationEndsWithItsDateAndShadingOff)
{
    activate("SimCam_1");
    // Shading is switched on in the camera before any calibration exists. The page must still show
    // it as off, with the on/off frame disabled, until a calibration has given a date.
    manager()->setCameraParam(Driver::WhiteShadingOn, true);
    showPage();
    EXPECT_EQ(page->lastCalibDate->text(), "00:00:000");
    EXPECT_FALSE(page->whiteShadingFrame->isEnabled());
    EXPECT_TRUE(page->whiteShadingOffRadBttn->isChecked());
    ASSERT_TRUE(page->whiteShadingCalibrationBttn->isEnabled());

    page->whiteShadingCalibrationBttn->click();
    EXPECT_TRUE(page->isShadingCalibrating());
    // The click only starts the calibration, so the test waits for the page to report its end
    // before it reads the date.
    ASSERT_TRUE(guitest::waitFor([this] { return !page->isShadingCalibrating(); }));
    const QDateTime date = param(Driver::WhiteShadingTime).toDateTime();
    ASSERT_TRUE(date.isValid());
    EXPECT_EQ(page->lastCalibDate->text(), date.toString(Qt::TextDate));
    EXPECT_TRUE(page->whiteShadingFrame->isEnabled());
    EXPECT_TRUE(page->whiteShadingOffRadBttn->isChecked());
    // The finished calibration must also switch off the shading that was set at the start, in the
    // camera and not only in the buttons; the user then turns it on with the radio button.
    EXPECT_FALSE(param(Driver::WhiteShadingOn).toBool());
    EXPECT_TRUE(param(Driver::CamState).toInt() & Driver::StateLive);

    page->whiteShadingOnRadBttn->click();
    EXPECT_TRUE(param(Driver::WhiteShadingOn).toBool());
}

TEST_F(DevicePageTest, FailedOrRefusedWhiteShadingShowsOneErrorBox)
{
    activate("SimCam_2");
    showPage();
    // Refused at once: the camera is busy.
    control("SimCam_2")->setState(4);
    QStringList boxes = pagetest::boxesDuring([this] { page->whiteShadingCalibrationBttn->click(); });
    // The state is reset before the assertions, so the second half starts from a camera that
    // accepts a calibration.
    control("SimCam_2")->setState(0);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().startsWith("Error / "));
    EXPECT_FALSE(page->isShadingCalibrating());

    // Ended by the library: the camera goes away during the calibration.
    page->whiteShadingCalibrationBttn->click();
    ASSERT_TRUE(page->isShadingCalibrating());
    // The removal happens while the calibration is running, and the boxes it raises are collected.
    // Comparing the whole list also proves that the error appears once and not twice.
    boxes = pagetest::boxesDuring([] { control("SimCam_2")->removeCamera("SimCam_2"); });
    EXPECT_EQ(boxes, QStringList{"Error / The camera was removed"});
    EXPECT_FALSE(page->isShadingCalibrating());
    // Puts the camera back for the tests that follow. The call goes through the other camera's
    // control, since this one has just been removed.
    EXPECT_TRUE(control("SimCam_1")->addCamera("SimCam_2"));
}

TEST_F(DevicePageTest, HelpBoxShowsTheCataloguesText)
{
    // With no translator installed the box shows the source text, which is only a placeholder for
    // the real help.
    EXPECT_EQ(pagetest::boxesDuring([this] { page->whiteShadingCalibrationHelpBttn->click(); }),
              QStringList{"Whiteshading Info / Whiteshading-Help-Text"});
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/morvaleresources/English.qm")));
    QCoreApplication::installTranslator(&english);
    // The same click now goes through the English catalogue, so the placeholder must have given
    // way to the real text.
    const QStringList boxes = pagetest::boxesDuring([this] { page->whiteShadingCalibrationHelpBttn->click(); });
    QCoreApplication::removeTranslator(&english);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().contains("Calibrate White Shading"));
}

TEST_F(DevicePageTest, NotificationsUpdateOnlyForTheirBitsWhileShown)
{
    activate("SimCam_1");
    showPage();
    // An emptied camera box serves as the detector: an update of the page would fill it again, so
    // a count of 0 means that these bits caused none. Bit 0x04 below must bring both cameras back.
    for (int bits : {0x80, 0x400, 0x800}) {
        page->cameraComboBox->clear();
        emit manager()->signalDeviceSetModified(bits);
        EXPECT_EQ(page->cameraComboBox->count(), 0) << bits;
    }
    emit manager()->signalDeviceSetModified(0x04);
    EXPECT_EQ(page->cameraComboBox->count(), 2);

    // The page's own change notifies while it is busy: no update in between.
    page->ratioComboBox->addItem("sentinel");
    QStringList seen;
    const QMetaObject::Connection watch =
        QObject::connect(manager(), &MvDeviceSetManager::signalDeviceSetModified, page, [this, &seen](int bits) {
            // Each entry pairs the notification's 0x04 bit with the sentinel's presence. "4:1"
            // thus means that the bit was set while the ratio box had not yet been refilled. The
            // sentinel must be gone once the choice is complete, which shows that the update came
            // later.
            seen << QStringLiteral("%1:%2").arg(bits & 0x04).arg(page->ratioComboBox->findText("sentinel") >= 0);
        });
    pagetest::chooseText(page->cameraComboBox, "SimCam_2");
    QObject::disconnect(watch);
    EXPECT_TRUE(seen.contains("4:1"));
    EXPECT_EQ(page->ratioComboBox->findText("sentinel"), -1);

    // The bit that refilled the box on the visible page must do nothing on a hidden one.
    dialog()->hide();
    page->cameraComboBox->clear();
    emit manager()->signalDeviceSetModified(0x04);
    EXPECT_EQ(page->cameraComboBox->count(), 0);
}

TEST_F(DevicePageTest, ShownPageTakesTheEditorsHoverEvents)
{
    showPage();
    EXPECT_FALSE(editor->acceptHoverEvents());
    dialog()->hide();
    // Hiding the page must give the hover events back to the editor.
    EXPECT_TRUE(editor->acceptHoverEvents());
}

// Runs without the fixture, so it makes its own fresh profile and window and needs no camera.
TEST(SetupHardwarePlugin, OffersTheDeviceConfigurationKey)
{
    guitest::freshProfile();
    pagetest::PageWindow window;
    SetupHardware plugin;
    EXPECT_EQ(plugin.keys(), QStringList{"Device Configuration"});
    EXPECT_EQ(plugin.loadOrder(), 160);
    // Keys are compared with their case, so this one is refused, and the empty list shows that
    // nothing was inserted on the way.
    EXPECT_FALSE(plugin.create("device configuration", window.window(), nullptr));
    EXPECT_EQ(window.list()->count(), 0);
    ASSERT_TRUE(plugin.create("Device Configuration", window.window(), nullptr));
    EXPECT_EQ(window.list()->item(0)->text(), "Device Configuration");
    EXPECT_EQ(window.list()->item(0)->whatsThis(), "Device Configuration");
    EXPECT_EQ(plugin.page()->objectName(), "DeviceConfigurationPageUi");
    // The page must be a child of the dialog, which then deletes it; the plug-in keeps only a
    // pointer.
    EXPECT_EQ(plugin.page()->parentWidget(), static_cast<QWidget*>(window.dialog()));
}

} // namespace
