// The status bar: device-set and objective boxes, the live scale bar, the description in image
// metadata and the user-text history.
#include "workspacetestenv.h"

#include "mvdevicesetmanager.h"
#include "mvgsmanipscaleruler.h"
#include "mvguicustomstatbox.h"
#include "mvguistatusbar.h"
#include "mvpopupcombo.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rkphotodevice.h"
#include "rksignalcenter.h"
#include "testmainwindow.h"

#include <QApplication>
#include <QDomDocument>
#include <QKeyEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTextDocument>

namespace workspacetest {
namespace {

class StatusBarTest : public WorkspaceTest
{
protected:
    // The base class comes first, since the camera and the status bar used here are reached
    // through it.
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        activateSimCam();
        bar = &statusBar();
        // A busy bar ignores slotDeviceSetModified, so a flag left up would make the reloads in
        // these tests do nothing.
        bar->setBusy(false);
        devices = MvDeviceSetManager::getInstance();
    }

    // SimCam in the set "Bench", with the objectives "1,25x" = 0.5 (current) and "40x" = 0.
    void benchWithObjectives()
    {
        // The set is created and made active before objectives are calibrated, and an objective
        // gets its calibration before it becomes the current one. Each ASSERT stops this helper
        // only, not the test that called it.
        ASSERT_TRUE(devices->createDeviceSet(QStringLiteral("Bench"), devices->getActiveCamera()).isOk());
        ASSERT_TRUE(devices->activateDeviceSet(QStringLiteral("Bench")).isOk());
        ASSERT_TRUE(devices->setMeasurementCalibration(QStringLiteral("1,25x"), 0.5).isOk());
        devices->setMeasurementCalibration(QStringLiteral("40x"), 0);
        ASSERT_TRUE(devices->setCurrentObjective(QStringLiteral("1,25x")).isOk());
        // The slot is called directly, so the boxes are up to date when the helper returns,
        // whatever notifications the manager sends itself.
        bar->slotDeviceSetModified(0x3CE);
    }
    static QStringList itemsOf(const QComboBox* box)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }
    // Reads the top left pixel of the icon in its first available size. A row without an icon, or
    // index -1 from a failed findText, gives an invalid colour, which equals none of the expected
    // ones.
    static QColor decorationOf(const QComboBox* box, int index)
    {
        const QIcon icon = box->itemIcon(index);
        return icon.pixmap(icon.availableSizes().value(0)).toImage().pixelColor(0, 0);
    }
    // Fills the edit line only. A text joins the list when Return is sent to the box.
    void setUserText(const QString& text) { bar->userTextBox()->setEditText(text); }

    // Both pointers are fetched again in SetUp and not deleted here, so the fixture must not be
    // taken for their owner.
    MvGuiStatusBar* bar = nullptr;
    MvDeviceSetManager* devices = nullptr;
};

TEST_F(StatusBarTest, DeviceBoxListsTheValidSetsOrSaysNoDevice)
{
    // The simulated camera is already active at this point but belongs to no set. An active camera
    // alone therefore does not fill the box; it shows a disabled placeholder row.
    bar->slotDeviceSetModified(0x3CE);
    EXPECT_EQ(itemsOf(bar->deviceBox()), QStringList{QStringLiteral("No device")});
    EXPECT_FALSE(bar->deviceBox()->isEnabled());
    EXPECT_EQ(bar->deviceBox()->toolTip(), QLatin1String("No camera found"));
    EXPECT_TRUE(bar->deviceBox()->statusTip().startsWith(QLatin1String("Device choice box: Before use")))
        << bar->deviceBox()->statusTip().toStdString();

    benchWithObjectives();
    // Comparing whole lists checks the order as well as the names.
    EXPECT_EQ(itemsOf(bar->deviceBox()), devices->getValidDeviceSets());
    EXPECT_EQ(bar->deviceBox()->currentText(), QLatin1String("Bench"));
    EXPECT_TRUE(bar->deviceBox()->isEnabled());
    EXPECT_EQ(bar->deviceBox()->toolTip(), QLatin1String("Helpbar_Camera selected"));
    // The help panel shows the status tip: it tells of the sets listed, not of a missing camera.
    EXPECT_EQ(bar->deviceBox()->statusTip(), QLatin1String("Helpbar_Camera selected"));
}

TEST_F(StatusBarTest, ObjectiveBoxShowsColourCodesAndTheCurrentObjective)
{
    benchWithObjectives();
    MvPopUpCombo* box = bar->magnificationBox();
    EXPECT_EQ(itemsOf(box), devices->getCalibratedObjectiveNames());
    const int small = box->findText(QStringLiteral("1,25x"));
    const int large = box->findText(QStringLiteral("40x"));
    // findText returns -1 for a missing name, and the colour checks would then read no row at all,
    // so the test stops here.
    ASSERT_GE(small, 0);
    ASSERT_GE(large, 0);
    // This grey is close to black but not equal to it, so the check can tell a real colour code
    // from the black fallback tested below.
    EXPECT_EQ(decorationOf(box, small), QColor(0x31, 0x31, 0x31));
    EXPECT_EQ(decorationOf(box, large), QColor(0x00, 0x8E, 0xCF));
    EXPECT_EQ(box->currentText(), QLatin1String("1,25x"));

    // "7x" has a calibration but no colour code, which separates the two: the row is listed and
    // its icon falls back to black.
    ASSERT_TRUE(devices->setMeasurementCalibration(QStringLiteral("7x"), 0.2).isOk());
    bar->slotDeviceSetModified(0x3CE);
    const int unknown = box->findText(QStringLiteral("7x"));
    ASSERT_GE(unknown, 0);
    EXPECT_EQ(decorationOf(box, unknown), QColor(Qt::black));
    // The row is looked up again because the reload may have moved it. The fallback for "7x" must
    // not spill over to its neighbours.
    EXPECT_EQ(decorationOf(box, box->findText(QStringLiteral("40x"))), QColor(0x00, 0x8E, 0xCF));
}

TEST_F(StatusBarTest, WithoutObjectivesTheBoxSaysNoLens)
{
    // A second status bar leaves the scale-bar type to the first one, so it may go again.
    MvGuiStatusBar fresh(&mainWindow(), &undoStack);
    // No notification has reached this bar, so what it shows comes from its constructor.
    EXPECT_EQ(itemsOf(fresh.magnificationBox()), QStringList{QStringLiteral("no lens")});
    EXPECT_EQ(fresh.scaleValue()->text(), QLatin1String("no calibration data"));
    // The device box stays empty until the first slotDeviceSetModified; the "No device" row
    // appears only after that.
    EXPECT_EQ(itemsOf(fresh.deviceBox()), QStringList());
    // The bar gives the box a name of its own in place of "theCBText", which a box built alone
    // carries.
    EXPECT_EQ(fresh.userTextBox()->objectName(), QLatin1String("StatusBarUserText"));
    EXPECT_EQ(fresh.deviceBox()->objectName(), QLatin1String("theCBCamera"));
    EXPECT_EQ(fresh.deviceBox()->toolTip(), QLatin1String("No camera found"));
    // The blank at the end is part of the expected text.
    EXPECT_EQ(fresh.userTextBox()->toolTip(), QLatin1String("Helpbar_Description data "));
}

TEST_F(StatusBarTest, ScaleBarFollowsTheMediumsCalibration)
{
    // Old messages are dropped first, so that last() can only return one caused by the medium
    // installed next.
    mainWindow().clearHelpTexts();
    installMedium(QSize(640, 480), 3, RkImage::Depth8);
    EXPECT_TRUE(bar->scaleBar()->isHidden());
    EXPECT_EQ(bar->scaleValue()->text(), QLatin1String("Not calibrated"));
    ASSERT_FALSE(mainWindow().helpTexts().isEmpty());
    EXPECT_EQ(mainWindow().helpTexts().last(), qMakePair(QStringLiteral("Current media hasn't been calibrated"), 10));

    installMedium(QSize(640, 480), 3, RkImage::Depth8, 0.5);
    EXPECT_FALSE(bar->scaleBar()->isHidden());
    EXPECT_EQ(mainWindow().helpTexts().last(), qMakePair(QString(), 1));
    EXPECT_TRUE(bar->scaleValue()->text().endsWith(kMicro)) << bar->scaleValue()->text().toStdString();
    // The bar is as long as the value it shows.
    const double micrometres = bar->scaleValue()->text().chopped(2).toDouble();
    EXPECT_GT(micrometres, 0);
    // Micrometres divided by 0.5 per pixel give image pixels, and the editor's scale turns those
    // into screen pixels. At scale 0.8 a value of 100 would need 0.8 * 100 / 0.5 = 160 pixels;
    // fractions are cut off.
    EXPECT_EQ(bar->scaleBar()->width(), int(editor->scale() * micrometres / 0.5));
}

TEST_F(StatusBarTest, ObjectiveNotificationsReselectOrReload)
{
    benchWithObjectives();
    MvPopUpCombo* box = bar->magnificationBox();
    // The manager knows no such objective, so this row lasts only until the list is rebuilt. Its
    // presence tells a mere reselection from a reload.
    box->addItem(QStringLiteral("marker"));
    ASSERT_TRUE(devices->setCurrentObjective(QStringLiteral("40x")).isOk());
    // Bit 0x400 is not part of 0x3CE. Alone it moves the selection to the current objective and
    // leaves the rows untouched.
    bar->slotDeviceSetModified(0x400);
    EXPECT_EQ(box->currentText(), QLatin1String("40x"));
    EXPECT_GE(box->findText(QStringLiteral("marker")), 0);

    bar->setBusy(true);
    // The same mask that otherwise rebuilds the boxes does nothing while the bar is busy.
    bar->slotDeviceSetModified(0x3CE);
    EXPECT_GE(box->findText(QStringLiteral("marker")), 0);
    bar->setBusy(false);
    // 0x008 is one of the bits in 0x3CE, and it is enough by itself to rebuild the list.
    bar->slotDeviceSetModified(0x008);
    EXPECT_LT(box->findText(QStringLiteral("marker")), 0);
}

TEST_F(StatusBarTest, FailedActivationWarnsAndReturnsToTheActiveSet)
{
    benchWithObjectives();
    QString title;
    QString text;
    // The handler has to be in place before the slot runs, because the message box holds up the
    // slot until it is closed. It fills title and text by reference, which works as both outlive
    // that call.
    guitest::onNextModal([&](QWidget* modal) {
        title = modal->windowTitle();
        text = static_cast<QMessageBox*>(modal)->text();
        static_cast<QMessageBox*>(modal)->accept();
    });
    // "Gone" exists in the box but not in the manager, so activating it must fail.
    bar->deviceBox()->addItem(QStringLiteral("Gone"));
    bar->deviceBox()->setCurrentText(QStringLiteral("Gone"));
    bar->slotDeviceSelected(QStringLiteral("Gone"));
    EXPECT_EQ(title, QLatin1String("Device activation failed"));
    EXPECT_EQ(text, QLatin1String("Cannot activate device. Check if it was properly installed."));
    EXPECT_EQ(bar->deviceBox()->currentText(), QLatin1String("Bench"));
    // The busy flag has to come down on the failure path too; otherwise later device notifications
    // would be ignored.
    EXPECT_FALSE(bar->isBusy());
}

TEST_F(StatusBarTest, ObjectiveIconsAreLookedUpWithTheScalingSuffix)
{
    // The slash in the objective's name becomes a hyphen, as it would otherwise read as a folder
    // in the resource path. Scaling 1.0 adds no suffix.
    EXPECT_EQ(MvGuiStatusBar::objectiveIconPath(QStringLiteral("10x/0.25"), 1.0),
              QLatin1String(":/morvaleresources/scale-10x-0.25.png"));
    // The suffix is the scaling in per cent, so 1.5 gives "-150".
    EXPECT_EQ(MvGuiStatusBar::objectiveIconPath(QStringLiteral("10x/0.25"), 1.5),
              QLatin1String(":/morvaleresources/scale-10x-0.25-150.png"));
    // A scaling of 1.24 still picks the plain icon, and the comma in the name is kept.
    EXPECT_EQ(MvGuiStatusBar::objectiveIconPath(QStringLiteral("6,3x"), 1.24),
              QLatin1String(":/morvaleresources/scale-6,3x.png"));

    benchWithObjectives();
    // With the label emptied first, the pixmap found afterwards must have been set by the slot.
    bar->magnificationLabel()->setPixmap(QPixmap());
    bar->slotMagnificationActivated(QStringLiteral("1,25x"));
    EXPECT_FALSE(bar->magnificationLabel()->pixmap(Qt::ReturnByValue).isNull());
    // This objective was current before the call as well, so the line checks that choosing it
    // again keeps it.
    EXPECT_EQ(devices->getCurrentObjective(), QLatin1String("1,25x"));
}

TEST_F(StatusBarTest, RulerUnitRedoesTheScaleText)
{
    bar->resize(1000, 40);
    installMedium(QSize(640, 480), 3, RkImage::Depth8, 0.5);
    const QString metric = bar->scaleValue()->text();
    ASSERT_TRUE(metric.endsWith(kMicro)) << metric.toStdString();
    // A change to another key must leave the scale text alone; only the ruler unit redoes it.
    guitest::setSetting(QStringLiteral("Unrelated"), 1);
    EXPECT_EQ(bar->scaleValue()->text(), metric);
    // A grown pixel makes an imperial length fit.
    RkMediaInfo info = RkKernelData::getInstance()->getMediaInfo();
    // An inch is 25400 micrometres, so at 254 per pixel 100 image pixels make one inch. The change
    // is made on a local object and takes effect through setMediaInfo.
    info.setUmPerPixel(254, 254);
    RkKernelData::getInstance()->setMediaInfo(info);
    guitest::setSetting(QStringLiteral("RulerUnit"), QStringLiteral("imperial"));
    // Which of these units appears depends on the length the bar settles on, so any of the three
    // will do.
    EXPECT_TRUE(bar->scaleValue()->text().endsWith(QLatin1String("inch"))
                || bar->scaleValue()->text().endsWith(QLatin1String("ft"))
                || bar->scaleValue()->text().endsWith(QLatin1String("mil")))
        << bar->scaleValue()->text().toStdString();
}

TEST_F(StatusBarTest, SavedPacketsCarryTheDescription)
{
    QDomDocument doc;
    QDomElement custom = doc.createElement(QStringLiteral("custom"));
    doc.appendChild(custom);
    // With the edit line cleared, the packet receives a default description.
    setUserText(QString());
    RkSignalCenter::getInstance()->emitSignalMetadataAboutToSave(doc, custom);
    EXPECT_EQ(custom.firstChildElement(QStringLiteral("description")).text(),
              QLatin1String("Image created by Veltrona KESTRIX software"));

    setUserText(QStringLiteral("abc"));
    RkSignalCenter::getInstance()->emitSignalMetadataAboutToSave(doc, custom);
    // The second save goes to the same element and has to replace the description already there,
    // not add another beside it.
    EXPECT_EQ(custom.elementsByTagName(QStringLiteral("description")).size(), 1);
    EXPECT_EQ(custom.firstChildElement(QStringLiteral("description")).text(), QLatin1String("abc"));
    // The text is cleared again so that later saves through this bar do not carry it.
    setUserText(QString());
}

TEST_F(StatusBarTest, LoadedDescriptionsJoinTheHistoryAsPlainText)
{
    MvGuiCustomStatBox* box = bar->userTextBox();
    // The text looks like markup on purpose: Qt shows tool tips that look like rich text as such,
    // and here the tag itself has to stay readable.
    const QString text = QStringLiteral("<img src=\"x.png\">");
    box->setCurrentIndex(0);
    const int before = box->count();
    QDomDocument doc;
    // The parser turns the escaped brackets back into real ones. On loading, the description sits
    // one level deeper, inside Image, than the one written on saving.
    ASSERT_TRUE(doc.setContent(QStringLiteral("<custom><Image><description>&lt;img src=\"x.png\"&gt;</description></Image></custom>")));
    QDomElement root = doc.documentElement();
    RkSignalCenter::getInstance()->emitSignalMetadataAboutToLoad(root);
    ASSERT_EQ(box->count(), before + 1);
    EXPECT_EQ(box->itemText(before), text);
    EXPECT_EQ(box->itemData(before, Qt::ToolTipRole).toString(), Qt::convertFromPlainText(text));
    // A description that is new to the list is added without being selected.
    EXPECT_EQ(box->currentIndex(), 0);

    RkSignalCenter::getInstance()->emitSignalMetadataAboutToLoad(root);
    // The same description a second time adds no row but selects the one that exists.
    EXPECT_EQ(box->count(), before + 1);
    EXPECT_EQ(box->currentIndex(), before);
    box->removeItem(before);
}

TEST_F(StatusBarTest, ReturnAppendsTextsAndKeepsThirteenEntries)
{
    MvGuiCustomStatBox* box = bar->userTextBox();
    // The delete entry and the separator stay; only the texts behind them go.
    while (box->count() > 2)
        box->removeItem(2);
    // Eleven texts, "t0" to "t10", and the two fixed rows make exactly the thirteen entries
    // allowed, so nothing is pushed out yet.
    for (int i = 0; i < 11; ++i) {
        setUserText(QStringLiteral("t%1").arg(i));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
    }
    ASSERT_EQ(box->count(), 13);
    // A duplicate is appended too; the fourteenth entry pushes out entry 3.
    setUserText(QStringLiteral("t0"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
    EXPECT_EQ(box->count(), 13);
    // The oldest text at index 2 survives. Before trimming, index 3 held "t1" and index 13 the new
    // "t0"; removing "t1" moves "t2" to 3 and the new entry to 12.
    EXPECT_EQ(box->itemText(2), QLatin1String("t0"));
    EXPECT_EQ(box->itemText(3), QLatin1String("t2"));
    EXPECT_EQ(box->itemText(12), QLatin1String("t0"));
    // The selection goes to the text just entered, not to its older twin at index 2.
    EXPECT_EQ(box->currentIndex(), 12);
    EXPECT_EQ(box->itemData(12, Qt::ToolTipRole).toString(), QLatin1String("t0"));
}

TEST_F(StatusBarTest, DeleteEntryRemovesTheLastChosenText)
{
    MvGuiCustomStatBox* box = bar->userTextBox();
    while (box->count() > 2)
        box->removeItem(2);
    box->addItems({QStringLiteral("keep"), QStringLiteral("drop"), QStringLiteral("No Text")});
    // The slot remembers the text it is given, and the delete entry later removes that remembered
    // text.
    bar->slotCurrentIndexChanged(QStringLiteral("drop"));
    box->setEditText(QStringLiteral("drop"));
    bar->slotCurrentIndexChanged(box->itemText(0));
    EXPECT_TRUE(box->currentText().isEmpty());
    EXPECT_LT(box->findText(QStringLiteral("drop")), 0);
    const int count = box->count();
    // The remembered text was used up by the first deletion, so a second one in a row removes
    // nothing.
    bar->slotCurrentIndexChanged(box->itemText(0));
    EXPECT_EQ(box->count(), count);

    // "No Text" cannot be deleted, even when it was the last one chosen.
    bar->slotCurrentIndexChanged(QStringLiteral("No Text"));
    bar->slotCurrentIndexChanged(box->itemText(0));
    EXPECT_GE(box->findText(QStringLiteral("No Text")), 0);
}

} // namespace
} // namespace workspacetest
