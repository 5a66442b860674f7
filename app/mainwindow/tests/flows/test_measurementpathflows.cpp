// The way to a measurement as a new user walks it: the guidance when nothing is calibrated, the
// calibration, the measurement panel after Ok, one length in the label, the data table and its
// statistics, the data window's place and Escape, and where its export starts.
#include "flowprogram.h"

#include "mvdevicesetmanager.h"
#include "mvguimainwindow.h"
#include "irkkernelimage.h"
#include "rkappsettings.h"
#include "rkgseditor.h"
#include "rkgsmanipulator.h"
#include "rkgsobject.h"
#include "rkkerneldata.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace flows {

namespace flows_measurementpathflows {

constexpr int kDistanceType = 66653;
constexpr double kCalibrationMicrons = 65.0;
// Rows of a statistics tab.
constexpr int kMinRow = 1;
constexpr int kMaxRow = 2;

// Image points by fractions of the shown picture, as the view maps them to its viewport.
QPoint onView(double x, double y)
{
    const iRKKernelImage* image = RkKernelData::getInstance()->getImage();
    const QSize size = image ? image->getSize() : QSize();
    const QPointF at(x * size.width(), y * size.height());
    return program().getGraphicsView()->mapFromScene(RkGsEditor::getInstance()->mapToScene(at));
}

// The pointer moved over the viewport, with the buttons held.
void moveTo(const QPoint& at, Qt::MouseButtons buttons)
{
    QWidget* viewport = program().getGraphicsView()->viewport();
    QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}

// The pointer over the point, then a click: the calibration ruler follows the pointer.
void clickAt(const QPoint& at)
{
    moveTo(at, Qt::NoButton);
    QTest::mouseClick(program().getGraphicsView()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// A press at `from`, the pointer moved to `to` in steps with the button held, the release there.
void stroke(const QPoint& from, const QPoint& to)
{
    QWidget* viewport = program().getGraphicsView()->viewport();
    moveTo(from, Qt::NoButton);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 4; ++step)
        moveTo(from + (to - from) * step / 4, Qt::LeftButton);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
    QApplication::processEvents();
}

QPushButton* buttonOf(QWidget* dialog, const QString& text)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// The number and unit a text shows, as shown: "162.64 µm".
QString lengthIn(const QString& text)
{
    return QRegularExpression(QStringLiteral("-?\\d+(\\.\\d+)? \\S+")).match(text).captured(0);
}

class MeasurementPathFlow : public ProgramFlow
{
protected:
    void TearDown() override
    {
        switchOff(QStringLiteral("Measurement"));
        ProgramFlow::TearDown();
    }

    static bool calibrated()
    {
        MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
        return devices->getMeasurementCalibration(devices->getCurrentObjective(), -1) > 0;
    }

    // Measurement clicked without a calibration: Preferences and the guidance over them.
    QMessageBox* askForMeasurement()
    {
        click(toolButton(QStringLiteral("Measurement")));
        preferences = program().getPreferencesDialog();
        if (!waitFor([&] { return preferences->isVisible(); }))
            return nullptr;
        return preferences->findChild<QMessageBox*>(QStringLiteral("measurementCalibrationHint"));
    }

    // Calibrate on the device page, a line over the image, its size in the size dialog; back in
    // Preferences, Ok.
    void calibrateAndConfirm()
    {
        auto* calibrate = preferences->findChild<QPushButton*>(QStringLiteral("calibrateNowBttn"));
        ASSERT_TRUE(calibrate && calibrate->isVisible());
        QTest::mouseClick(calibrate, Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return !preferences->isVisible(); }));
        const CalibrationSizeAnswer answer(kCalibrationMicrons);
        clickAt(onView(0.2, 0.5));
        clickAt(onView(0.7, 0.5));
        ASSERT_TRUE(waitFor([&] { return answer.answered(); })) << "the size dialog did not open";
        ASSERT_TRUE(waitFor([&] { return preferences->isVisible(); })) << "Preferences do not come back";
        ASSERT_TRUE(calibrated());
        QPushButton* ok = buttonOf(preferences, QStringLiteral("Ok"));
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return !preferences->isVisible(); }));
    }

    // The newest distance's label.
    static QString newestLabel()
    {
        QString label;
        for (RkGsObject* object : RkGsEditor::getInstance()->getAllChildGsObjects()) {
            RkGsManipulator* manipulator = object->getParentManipulator();
            if (manipulator && manipulator->getObjectType() == kDistanceType)
                label = object->getDisplayValue();
        }
        return label;
    }

    QWidget* preferences = nullptr;
};


// Return answers the guidance, not the Calibrate button behind it; after the calibration, Ok opens
// the Measurement panel without a second click.
TEST_F(MeasurementPathFlow, TheGuidanceTakesReturnAndOkOpensTheMeasurementPanel)
{
    if (calibrated())
        GTEST_SKIP() << "an earlier flow of this process calibrated the objective";
    QPointer<QMessageBox> hint = askForMeasurement();
    ASSERT_TRUE(hint && hint->isVisible()) << "no guidance";
    EXPECT_TRUE(hint->isModal());
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == hint; })) << "the guidance has no keyboard";
    keepShot(QStringLiteral("measurement-guidance"));
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : hint.data(), Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return !hint || !hint->isVisible(); })) << "Return did not answer the guidance";
    EXPECT_TRUE(preferences->isVisible()) << "Return pressed Calibrate";

    calibrateAndConfirm();
    QToolButton* measure = toolButton(QStringLiteral("Measurement"));
    EXPECT_TRUE(waitFor([&] { return measure->isChecked(); })) << "the measurement tool stays off after Ok";
    auto* distance = program().findChild<QToolButton*>(QStringLiteral("theDistanceButton"));
    EXPECT_TRUE(waitFor([&] { return distance && distance->isVisible(); })) << "the Measurement panel does not open";
    keepShot(QStringLiteral("measurement-panel-after-ok"));
}

// One line on a captured frame: its label, its row and the statistics read one length one way;
// the data window opens below the menus and closes with Escape; the export starts among the
// pictures, named after the image.
TEST_F(MeasurementPathFlow, OneLengthReadsOneWayAndTheDataWindowStartsItsExportBesideThePictures)
{
    if (!calibrated()) {
        QMessageBox* hint = askForMeasurement();
        ASSERT_TRUE(hint);
        hint->close();
        calibrateAndConfirm();
    }
    ASSERT_TRUE(calibrated());
    // A captured frame that stays until Rec, so the medium has its file.
    const QVariant review = RkAppSettings::value(QStringLiteral("ST_RevDuration"));
    RkAppSettings::setValue(QStringLiteral("ST_RevDuration"), 0);
    const QString snapshot = takeSnapshot();
    RkAppSettings::setValue(QStringLiteral("ST_RevDuration"), review.isValid() ? review : QVariant(3));
    ASSERT_FALSE(snapshot.isEmpty());
    ASSERT_TRUE(waitFor([] { return (cameraState() & 1) == 0; })) << "no review of the captured frame";

    QToolButton* measure = toolButton(QStringLiteral("Measurement"));
    if (!measure->isChecked())
        click(measure);
    auto* distance = program().findChild<QToolButton*>(QStringLiteral("theDistanceButton"));
    ASSERT_TRUE(distance && distance->isVisible());
    if (!distance->isChecked())
        QTest::mouseClick(distance, Qt::LeftButton);
    // Far between the pixels of a zoomed view: the pointer's position is not a whole pixel.
    stroke(onView(0.13, 0.31), onView(0.77, 0.83));
    QString label;
    ASSERT_TRUE(waitFor([&] {
        label = lengthIn(newestLabel());
        return !label.isEmpty();
    })) << "no length on the line";

    QTableWidget* table = showDataTable();
    ASSERT_TRUE(table && waitFor([&] { return table->isVisible() && table->rowCount() >= 1; }));
    QWidget* dataWindow = table->window();
    keepShot(QStringLiteral("data-window"));
    const QTableWidgetItem* row = table->item(table->rowCount() - 1, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(), label) << "the row and the label differ";
    auto* tabs = program().findChild<QTabWidget*>(QStringLiteral("theTabType"));
    auto* statistics = tabs ? qobject_cast<QTableWidget*>(tabs->currentWidget()) : nullptr;
    ASSERT_TRUE(statistics && statistics->item(kMinRow, 0) && statistics->item(kMaxRow, 0));
    if (table->rowCount() == 1) {
        EXPECT_EQ(statistics->item(kMinRow, 0)->text(), label) << "the minimum and the label differ";
        EXPECT_EQ(statistics->item(kMaxRow, 0)->text(), label) << "the maximum and the label differ";
    }

    // Below the menus, inside the screen.
    const QMenuBar* menus = program().menuBar();
    const QRect menuArea(menus->mapToGlobal(QPoint(0, 0)), menus->size());
    EXPECT_FALSE(dataWindow->frameGeometry().intersects(menuArea)) << "the data window covers the menus";
    EXPECT_TRUE(dataWindow->screen()->availableGeometry().contains(dataWindow->frameGeometry()));

    // The export's dialog starts in the media folder with the image's name; cancelled here.
    QString folder;
    QString name;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* field = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!field)
            return;
        look.stop();
        folder = dialog->directory().absolutePath();
        name = field->text();
        dialog->reject();
    });
    look.start(20);
    QTest::mouseClick(dataWindow->findChild<QPushButton*>(QStringLiteral("theTbExport")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !name.isNull(); })) << "no save dialog";
    EXPECT_EQ(folder, QFileInfo(picturesFolder()).absoluteFilePath());
    EXPECT_EQ(name, QFileInfo(snapshot).baseName() + QStringLiteral(".xml"));

    QTest::keyClick(table, Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return !dataWindow->isVisible(); })) << "Escape does not close the data window";
    EXPECT_FALSE(dataTableButton()->isChecked());
    click(toolButton(QStringLiteral("Report tool")));
    if (cameraState() != 1)
        click(recButton());
    EXPECT_TRUE(waitFor([] { return cameraState() == 1; })) << "live view does not come back";
}

} // namespace flows

} // namespace flows_measurementpathflows
