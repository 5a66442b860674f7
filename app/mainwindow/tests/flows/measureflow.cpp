/*
 * Drives measuring through the program's own widgets: points given in image pixels become viewport
 * positions, mouse events are sent there, and results are read back from the kernel data and the
 * label text. The stored extent of a line and its displayed value come from the same scene object,
 * so a test can hold one against the other. The free functions work on the one shared program, and
 * settings or tools changed here outlast a test unless they are put back. MeasureFlow expects
 * calibrate() before measureLine(), and backToLive() after a snapshot held in review.
 */
#include "measureflow.h"

#include "mvdevicesetmanager.h"
#include "mvguimainwindow.h"
#include "rkappsettings.h"
#include "rkgseditor.h"
#include "rkgsmanipulator.h"
#include "rkgsobject.h"
#include "irkkernelimage.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rkkernelobjectdatadescr.h"
#include "rkphotodevice.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace flows {

namespace {

QGraphicsView* view()
{
    return program().getGraphicsView();
}

// Image pixels go to the scene through the editor and from there to viewport pixels. The result is
// a whole screen pixel, so the point that is hit can differ from the one asked for when the
// picture is scaled.
QPoint onView(const QPointF& imagePoint)
{
    return view()->mapFromScene(RkGsEditor::getInstance()->mapToScene(imagePoint));
}

// The pointer over the image with no button held, as the calibration ruler follows it.
void hover(const QPointF& at)
{
    const QPoint point = onView(at);
    // The event is built by hand and sent straight to the viewport, so it has been handled when
    // sendEvent returns.
    QMouseEvent move(QEvent::MouseMove, point, view()->viewport()->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view()->viewport(), &move);
}

void clickOnImage(const QPointF& at)
{
    hover(at);
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, onView(at));
}

// The viewport gets hover, press, four moves and release in that order. The last move already lies
// on the end point, so the release adds no further distance.
void dragOnImage(const QPointF& from, const QPointF& to)
{
    QWidget* viewport = view()->viewport();
    hover(from);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, onView(from));
    // QTest moves only the cursor for widgets; a drag needs the move with the button held.
    for (int step = 1; step <= 4; ++step) {
        // Quarter steps: from x = 100 to x = 500 the moves land on 200, 300, 400 and 500.
        const QPoint at = onView(from + (to - from) * step / 4.0);
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, onView(to));
    QApplication::processEvents();
}

} // namespace

// Without an image the size is the invalid QSize(), -1 by -1, so onPicture() needs a picture in
// the view to give usable points.
QSize shownSize()
{
    const iRKKernelImage* image = RkKernelData::getInstance()->getImage();
    return image ? image->getSize() : QSize();
}

QPointF onPicture(double x, double y)
{
    const QSize size = shownSize();
    return QPointF(x * size.width(), y * size.height());
}

// Takes the first number that is directly followed by a known unit: "250 nm" gives 0.25, "1.5 mm"
// gives 1500, and a label with only "12 px" gives -1. Both Unicode characters for micro are
// accepted, as they look alike but compare as different.
double shownMicrons(const QString& label)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("(-?\\d+(?:\\.\\d+)?)\\s*(nm|\\x{00b5}m|\\x{03bc}m|um|mm)")).match(label);
    if (!match.hasMatch())
        return -1;
    const QString unit = match.captured(2);
    const double factor = unit == QLatin1String("nm") ? 0.001 : unit == QLatin1String("mm") ? 1000.0 : 1.0;
    return match.captured(1).toDouble() * factor;
}

// There is no early exit: the last matching object in the editor's list wins, so "newest" rests on
// the order of that list. With no distance in the scene the Line stays empty, and shownMicrons()
// gives -1 for its label.
Line newestDistance()
{
    Line line;
    RkKernelData* kernel = RkKernelData::getInstance();
    for (RkGsObject* object : RkGsEditor::getInstance()->getAllChildGsObjects()) {
        RkGsManipulator* manipulator = object->getParentManipulator();
        if (!manipulator || manipulator->getObjectType() != kDistanceType)
            continue;
        const RkKernelObjectData* data = kernel->getObject(kDistanceType, manipulator->getObjectIdx(object));
        if (!data)
            continue;
        // The value "len" is a vector, not a length: an extent of (30, 40) makes a line of 50
        // pixels.
        const QPointF length =
            kernel->getDataDescriptor(kDistanceType)->getValue(data->getDefaultKeyframes(), QStringLiteral("len")).toPointF();
        line.pixels = std::hypot(length.x(), length.y());
        line.label = object->getDisplayValue();
        line.extent = length;
    }
    return line;
}

// For a mode of 2000 x 1500 a pixel covers 42000 / 2000 = 21 um across and 36000 / 1500 = 24 um
// down, so the aspect is about 1.143. A mode the camera does not list gives 0, which also avoids
// dividing by an empty size.
double pixelAspectOf(int mode)
{
    const QSize size = sizeOfMode(mode);
    return size.isEmpty() ? 0.0 : (kSensorHeightMicrons / size.height()) / (kSensorWidthMicrons / size.width());
}

// The axes are scaled apart because pixels need not be square. With 1 um per pixel and an aspect
// of 1.143, an extent of (30, 40) covers hypot(30, 45.7), about 54.7 um, and not 50.
double micronsOf(const Line& line, double umPerPixelX, int mode)
{
    return std::hypot(line.extent.x() * umPerPixelX, line.extent.y() * umPerPixelX * pixelAspectOf(mode));
}

// The ASSERT macros leave only this function, so a caller goes on after a failure here. They also
// need a void return type, which is why no result is handed back.
void closePreferencesWithOk()
{
    QWidget* preferences = program().getPreferencesDialog();
    ASSERT_TRUE(preferences && preferences->isVisible()) << "no Preferences";
    QPushButton* ok = nullptr;
    // Only direct children are searched, so an Ok button nested deeper in the dialog is not
    // pressed.
    for (QPushButton* button : preferences->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (button->text() == QLatin1String("Ok"))
            ok = button;
    }
    ASSERT_TRUE(ok) << "no Ok in Preferences";
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !preferences->isVisible(); }));
}

QWidget* openDeviceConfiguration()
{
    for (QMenu* menu : program().findChildren<QMenu*>()) {
        if (menu->title() != QLatin1String("Preferences"))
            continue;
        for (QAction* action : menu->actions()) {
            if (action->text() == QLatin1String("Device Configuration"))
                action->trigger();
        }
    }
    QWidget* preferences = program().getPreferencesDialog();
    auto* live = preferences ? preferences->findChild<QComboBox*>(QStringLiteral("liveComboBox")) : nullptr;
    // The list must also have entries: a caller searches it at once, and an empty list would look
    // like a missing mode.
    return waitFor([&] { return live && live->isVisible() && live->isEnabled() && live->count() > 0; }) ? preferences
                                                                                                       : nullptr;
}

// The row must be a valid one; callers look it up with findData() and skip the call for -1 or for
// the row already chosen.
void pickFromList(QComboBox* combo, int row)
{
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(waitFor([&] { return list->isVisible(); })) << "the list does not open";
    const QModelIndex item = list->model()->index(row, combo->modelColumn(), combo->rootModelIndex());
    // Scrolling comes before visualRect(), since a row out of view has its rectangle outside the
    // viewport and the click would miss it.
    list->scrollTo(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(item).center());
    ASSERT_TRUE(waitFor([&] { return !list->isVisible(); })) << "the list stays open";
}

QSize sizeOfMode(int mode)
{
    for (const QPair<QSize, int>& size : MvDeviceSetManager::getInstance()->getResolutionSizes(RkPhotoDevice::ModeAll)) {
        if (size.second == mode)
            return size.first;
    }
    return {};
}

// The reverse of sizeOfMode(); if several modes share a size, the first one listed is returned.
int modeOfSize(const QSize& size)
{
    for (const QPair<QSize, int>& mode : MvDeviceSetManager::getInstance()->getResolutionSizes(RkPhotoDevice::ModeAll)) {
        if (mode.first == size)
            return mode.second;
    }
    return -1;
}

bool chooseResolution(const char* listName, int mode)
{
    QWidget* preferences = openDeviceConfiguration();
    if (!preferences)
        return false;
    auto* ratios = preferences->findChild<QComboBox*>(QStringLiteral("ratioComboBox"));
    auto* list = preferences->findChild<QComboBox*>(QLatin1String(listName));
    // The ratio is widened before the mode is looked up, so that findData() below searches the
    // list with all ratios in it.
    const int all = ratios ? ratios->findData(int(MvDeviceSetManager::RatioAll)) : -1;
    if (all >= 0 && all != ratios->currentIndex())
        pickFromList(ratios, all);
    const int row = list ? list->findData(mode) : -1;
    if (row >= 0 && row != list->currentIndex())
        pickFromList(list, row);
    // Ok is pressed even when the mode was not found, so the dialog does not stay open over the
    // next steps. New live frames are not waited for here.
    closePreferencesWithOk();
    return row >= 0;
}

::testing::AssertionResult chooseLiveSize(const QSize& size)
{
    // The size is turned into a mode before the dialog opens, so an unknown size fails with the
    // program untouched.
    const int mode = modeOfSize(size);
    if (mode < 0)
        return ::testing::AssertionFailure() << "no live mode of " << size.width() << " x " << size.height();
    for (QMenu* menu : program().findChildren<QMenu*>()) {
        for (QAction* action : menu->title() == QLatin1String("Preferences") ? menu->actions() : QList<QAction*>()) {
            if (action->text() == QLatin1String("Device Configuration"))
                action->trigger();
        }
    }
    QWidget* preferences = program().getPreferencesDialog();
    auto* live = preferences ? preferences->findChild<QComboBox*>(QStringLiteral("liveComboBox")) : nullptr;
    if (!waitFor([&] { return live && live->isVisible() && live->isEnabled(); }))
        return ::testing::AssertionFailure() << "no live resolution in Device Configuration";
    const int row = live->findData(mode);
    if (row < 0)
        return ::testing::AssertionFailure() << "the list offers no mode " << mode;
    if (row != live->currentIndex()) {
        live->showPopup();
        QAbstractItemView* list = live->view();
        if (!waitFor([&] { return list->isVisible(); }))
            return ::testing::AssertionFailure() << "the list does not open";
        const QModelIndex item = list->model()->index(row, live->modelColumn(), live->rootModelIndex());
        list->scrollTo(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(item).center());
    }
    closePreferencesWithOk();
    // Live state alone is not enough, as it can still hold for frames of the previous size; the
    // shown size has to match as well.
    if (!waitFor([&] { return cameraState() == 1 && shownSize() == size; }))
        return ::testing::AssertionFailure() << "no live frames of " << size.width() << " x " << size.height();
    return liveViewMoves();
}

// The tool goes off before the base class cleans up, because the next test in the process meets
// the same window.
void MeasureFlow::TearDown()
{
    switchOff(QStringLiteral("Measurement"));
    ProgramFlow::TearDown();
}

void MeasureFlow::calibrate()
{
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    m_objective = devices->getCurrentObjective();
    // A factor above zero means this objective is calibrated already, so a later test can reuse it
    // without going through the dialogs.
    if (devices->getMeasurementCalibration(m_objective, -1) > 0) {
        m_umPerPixel = devices->getMeasurementCalibration(m_objective, -1);
        return;
    }
    click(toolButton(QStringLiteral("Measurement")));
    QWidget* preferences = program().getPreferencesDialog();
    ASSERT_TRUE(waitFor([&] { return preferences && preferences->isVisible(); })) << "no Preferences";
    auto* hint = preferences->findChild<QMessageBox*>(QStringLiteral("measurementCalibrationHint"));
    ASSERT_TRUE(hint && hint->isVisible()) << "no calibration hint";
    hint->close();
    auto* objectives = preferences->findChild<QComboBox*>(QStringLiteral("magnificationsComboBox"));
    auto* calibrateNow = preferences->findChild<QPushButton*>(QStringLiteral("calibrateNowBttn"));
    ASSERT_TRUE(objectives && calibrateNow);
    ASSERT_TRUE(calibrateNow->isVisible()) << "the calibration section is out of sight";
    // The objective is read again from the dialog, as the factor is stored for the one selected
    // there, which may differ from the one current before.
    m_objective = objectives->currentText();
    QTest::mouseClick(calibrateNow, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !preferences->isVisible(); }));

    // This must exist before the second click: the size dialog runs its own loop inside that
    // click, and nothing below runs until it is answered.
    const CalibrationSizeAnswer answer(kCalibrationMicrons);
    const QPointF start = onPicture(0.2, 0.5);
    const QPointF end = onPicture(0.7, 0.5);
    // Both points share one height, so the factor is per pixel along the width. On a picture 2000
    // pixels wide the line runs from 400 to 1400, and 65 um over 1000 pixels make 0.065 um per
    // pixel.
    const double pixels = end.x() - start.x();
    clickOnImage(start);
    clickOnImage(end);
    ASSERT_TRUE(waitFor([&] { return answer.answered(); })) << "the size dialog did not open";
    ASSERT_TRUE(waitFor([&] { return preferences->isVisible(); })) << "Preferences do not come back";
    m_umPerPixel = devices->getMeasurementCalibration(m_objective, -1);
    // The clicks land on screen pixels: the line is the asked one within a few image pixels.
    EXPECT_NEAR(m_umPerPixel, kCalibrationMicrons / pixels, 0.02 * kCalibrationMicrons / pixels)
        << qPrintable(m_objective);
    // Ok keeps the objective the calibration chose; closing would return to the one before.
    closePreferencesWithOk();
    EXPECT_EQ(devices->getCurrentObjective(), m_objective);
}

// m_drawnPixels holds the length asked for, while the returned Line holds what the program stored.
// Both buttons are toggles and are clicked only when off, as a second click would undo the choice.
Line MeasureFlow::measureLine(const QPointF& from, const QPointF& to)
{
    m_drawnPixels = std::hypot(to.x() - from.x(), to.y() - from.y());
    QToolButton* measure = toolButton(QStringLiteral("Measurement"));
    if (measure && !measure->isChecked())
        click(measure);
    EXPECT_TRUE(measure && measure->isChecked()) << "the measurement tool does not stay on";
    auto* distance = program().findChild<QToolButton*>(QStringLiteral("theDistanceButton"));
    EXPECT_TRUE(distance && distance->isVisible()) << "no line measurement button";
    if (!distance)
        return {};
    if (!distance->isChecked())
        QTest::mouseClick(distance, Qt::LeftButton);
    dragOnImage(from, to);
    Line line;
    // The outcome of the wait is not checked here: after a time-out the caller gets the last
    // reading, whose label may show no value.
    waitFor([&] {
        line = newestDistance();
        return shownMicrons(line.label) >= 0;
    });
    return line;
}

QString MeasureFlow::snapshotHeldInReview()
{
    const QVariant review = RkAppSettings::value(QStringLiteral("ST_RevDuration"));
    RkAppSettings::setValue(QStringLiteral("ST_RevDuration"), 0);
    const QString path = takeSnapshot();
    // The setting is put back as soon as the picture is taken, so it does not reach later tests;
    // if none was stored, 3 is written.
    RkAppSettings::setValue(QStringLiteral("ST_RevDuration"), review.isValid() ? review : QVariant(3));
    const bool reviewed = waitFor([] { return (cameraState() & 1) == 0; });
    EXPECT_TRUE(reviewed) << "no review of the captured frame";
    return reviewed ? path : QString();
}

void MeasureFlow::backToLive()
{
    // Rec ends a review but takes a picture in live view, so it is pressed only when the camera is
    // not live.
    if (cameraState() != 1)
        click(recButton());
    EXPECT_TRUE(waitFor([] { return cameraState() == 1; })) << "live view does not come back";
}

} // namespace flows
