// Measuring in the program: the calibration of the current objective through Preferences, then a
// line of known pixel length on a captured and on a live frame, driven through the widgets.
#include "flowprogram.h"

#include "mvdevicesetmanager.h"
#include "mvguimainwindow.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"
#include "rkappsettings.h"
#include "rkgseditor.h"
#include "rkgsmanipulator.h"
#include "rkgsobject.h"
#include "irkkernelimage.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rkkernelobjectdatadescr.h"
#include "rkmediainfo.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace flows {

namespace {

constexpr int kDistanceType = 66653;
// The size entered for the calibration line, in micrometres.
constexpr double kCalibrationMicrons = 65.0;

QGraphicsView* view()
{
    return program().getGraphicsView();
}

// The picture in the view, live frame or captured image, in its own pixels.
QSize shownSize()
{
    const iRKKernelImage* image = RkKernelData::getInstance()->getImage();
    return image ? image->getSize() : QSize();
}

// A point of the shown picture by fractions of its width and height: the live frames of a
// binned mode are far smaller than a full-resolution capture.
QPointF onPicture(double x, double y)
{
    const QSize size = shownSize();
    return QPointF(x * size.width(), y * size.height());
}

QPoint onView(const QPointF& imagePoint)
{
    return view()->mapFromScene(RkGsEditor::getInstance()->mapToScene(imagePoint));
}

// The pointer over the image with no button held, as the calibration ruler follows it.
void hover(const QPointF& at)
{
    const QPoint point = onView(at);
    QMouseEvent move(QEvent::MouseMove, point, view()->viewport()->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view()->viewport(), &move);
}

void clickOnImage(const QPointF& at)
{
    hover(at);
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, onView(at));
}

void dragOnImage(const QPointF& from, const QPointF& to)
{
    QWidget* viewport = view()->viewport();
    hover(from);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, onView(from));
    // QTest moves only the cursor for widgets; a drag needs the move with the button held.
    for (int step = 1; step <= 4; ++step) {
        const QPoint at = onView(from + (to - from) * step / 4.0);
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, onView(to));
    QApplication::processEvents();
}

// The value a measurement's label shows, in micrometres; -1 when it shows none.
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

struct Line
{
    double pixels = 0;
    QString label;
};

// The newest distance in the scene: its length in image pixels, as stored, and its label.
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
        const QPointF length =
            kernel->getDataDescriptor(kDistanceType)->getValue(data->getDefaultKeyframes(), QStringLiteral("len")).toPointF();
        line.pixels = std::hypot(length.x(), length.y());
        line.label = object->getDisplayValue();
    }
    return line;
}

// The statistics table of the data table window for one object type: its four rows by column name.
QMap<QString, QStringList> statisticsOf(const QString& typeName)
{
    QMap<QString, QStringList> columns;
    auto* tabs = program().findChild<QTabWidget*>(QStringLiteral("theTabType"));
    for (int tab = 0; tabs && tab < tabs->count(); ++tab) {
        auto* table = qobject_cast<QTableWidget*>(tabs->widget(tab));
        if (!table || tabs->tabText(tab) != typeName)
            continue;
        for (int column = 0; column < table->columnCount(); ++column) {
            QStringList rows;
            for (int row = 0; row < table->rowCount(); ++row)
                rows << (table->item(row, column) ? table->item(row, column)->text() : QString());
            columns.insert(table->horizontalHeaderItem(column)->text(), rows);
        }
    }
    return columns;
}

// Answers the save dialog of an export with the path, as a user types it and presses Return.
class SaveDialogAnswer
{
public:
    explicit SaveDialogAnswer(const QString& path)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, path] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!name)
                return;
            m_timer.stop();
            name->setText(path);
            QTest::keyClick(name, Qt::Key_Return);
            m_answered = true;
        });
        m_timer.start(20);
    }
    bool answered() const { return m_answered; }

private:
    QTimer m_timer;
    bool m_answered = false;
};

class MeasureFlow : public ProgramFlow
{
protected:
    void TearDown() override
    {
        switchOff(QStringLiteral("Measurement"));
        ProgramFlow::TearDown();
    }

    // Measurement without a calibration leads to Preferences' Device Configuration with a hint;
    // Calibrate, a line over the image and its size in the dialog store the objective's factor.
    void calibrate()
    {
        MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
        m_objective = devices->getCurrentObjective();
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
        m_objective = objectives->currentText();
        QTest::mouseClick(calibrateNow, Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return !preferences->isVisible(); }));

        const CalibrationSizeAnswer answer(kCalibrationMicrons);
        const QPointF start = onPicture(0.2, 0.5);
        const QPointF end = onPicture(0.7, 0.5);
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
        QPushButton* ok = nullptr;
        for (QPushButton* button : preferences->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (button->text() == QLatin1String("Ok"))
                ok = button;
        }
        ASSERT_TRUE(ok) << "no Ok in Preferences";
        QTest::mouseClick(ok, Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return !preferences->isVisible(); }));
        EXPECT_EQ(devices->getCurrentObjective(), m_objective);
    }

    // The Measurement tool on, its line measurement chosen, a line drawn: its length and label.
    Line measureLine(const QPointF& from, const QPointF& to)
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
        waitFor([&] {
            line = newestDistance();
            return shownMicrons(line.label) >= 0;
        });
        return line;
    }

    // A snapshot whose review stays until live view is asked for again: its file, empty when
    // none came or no review shows.
    QString snapshotHeldInReview()
    {
        const QVariant review = RkAppSettings::value(QStringLiteral("ST_RevDuration"));
        RkAppSettings::setValue(QStringLiteral("ST_RevDuration"), 0);
        const QString path = takeSnapshot();
        RkAppSettings::setValue(QStringLiteral("ST_RevDuration"), review.isValid() ? review : QVariant(3));
        const bool reviewed = waitFor([] { return (cameraState() & 1) == 0; });
        EXPECT_TRUE(reviewed) << "no review of the captured frame";
        return reviewed ? path : QString();
    }

    // Live view after a review that waits for the user: the review ends with Rec.
    void backToLive()
    {
        if (cameraState() != 1)
            click(recButton());
        EXPECT_TRUE(waitFor([] { return cameraState() == 1; })) << "live view does not come back";
    }

    QString m_objective;
    double m_umPerPixel = 0;
    // The length of the last line drawn, in pixels of the picture.
    double m_drawnPixels = 0;
};

} // namespace

TEST_F(MeasureFlow, CalibratedLineOnACapturedFrameReadsPixelLengthTimesCalibration)
{
    calibrate();
    ASSERT_GT(m_umPerPixel, 0);
    ASSERT_FALSE(snapshotHeldInReview().isEmpty());

    const Line line = measureLine(onPicture(0.2, 0.3), onPicture(0.7, 0.8));
    keepShot(QStringLiteral("measurement-captured"));
    // The capture mode's pixel covers as much of the sensor as its pixel transform says, against
    // the live mode's pixel the calibration was measured on; the picture's size says nothing of it
    // (the synthetic camera's modes of one pixel size are crops of its sensor).
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    RkPhotoDevice* camera = devices->getActiveCamera();
    ASSERT_NE(camera, nullptr);
    const int liveMode = devices->getCameraParam(RkPhotoDeviceDriver::Mode).toInt();
    const int captureMode = devices->getCameraParam(RkPhotoDeviceDriver::CaptureMode).toInt();
    const double factor = m_umPerPixel * std::fabs(camera->getPixelTransform(captureMode).m11())
                          / std::fabs(camera->getPixelTransform(liveMode).m11());
    EXPECT_NEAR(line.pixels, m_drawnPixels, 3.0);
    EXPECT_NEAR(shownMicrons(line.label), line.pixels * factor, 0.002 * line.pixels * factor + 0.01)
        << "label \"" << qPrintable(line.label) << "\" for " << line.pixels << " px at " << factor << " um/px";

    backToLive();
}

TEST_F(MeasureFlow, CalibratedLineOnTheLiveFrameReadsPixelLengthTimesCalibration)
{
    calibrate();
    ASSERT_GT(m_umPerPixel, 0);
    const Line line = measureLine(onPicture(0.2, 0.3), onPicture(0.7, 0.8));
    EXPECT_TRUE(liveViewMoves());
    EXPECT_NEAR(line.pixels, m_drawnPixels, 3.0);
    EXPECT_NEAR(shownMicrons(line.label), line.pixels * m_umPerPixel, 0.002 * line.pixels * m_umPerPixel + 0.01)
        << "label \"" << qPrintable(line.label) << "\" for " << line.pixels << " px at " << m_umPerPixel << " um/px";
}

// Two lines on the live frame after a snapshot: the data table's statistics are computed, one
// column holds one unit, and the export carries the units and does not file the live lines under
// the captured image.
TEST_F(MeasureFlow, DataTableHasStatisticsAndItsExportCarriesUnits)
{
    calibrate();
    ASSERT_GT(m_umPerPixel, 0);
    const QString snapshot = snapshotHeldInReview();
    ASSERT_FALSE(snapshot.isEmpty());
    backToLive();

    const Line first = measureLine(onPicture(0.2, 0.3), onPicture(0.7, 0.8));
    const Line second = measureLine(onPicture(0.1, 0.9), onPicture(0.9, 0.9));
    ASSERT_GT(shownMicrons(first.label), 0) << qPrintable(first.label);
    ASSERT_GT(shownMicrons(second.label), 0) << qPrintable(second.label);

    click(toolButton(QStringLiteral("Report tool")));
    auto* tableButton = program().findChild<QToolButton*>(QStringLiteral("theDataTableButton"));
    ASSERT_TRUE(tableButton && tableButton->isVisible()) << "no data table button";
    if (!tableButton->isChecked())
        QTest::mouseClick(tableButton, Qt::LeftButton);
    auto* table = program().findChild<QTableWidget*>(QStringLiteral("theTable"));
    ASSERT_TRUE(table);
    EXPECT_TRUE(waitFor([&] { return table->isVisible() && table->rowCount() >= 2; }))
        << "the table shows " << table->rowCount() << " rows";
    keepShot(QStringLiteral("data-table"));

    const QString typeName =
        RkKernelData::getInstance()->getGsManipulator(kDistanceType)->getObjectTypeName(0);
    const QMap<QString, QStringList> statistics = statisticsOf(typeName);
    ASSERT_FALSE(statistics.isEmpty()) << "no statistics of " << qPrintable(typeName);
    int filled = 0;
    for (auto column = statistics.cbegin(); column != statistics.cend(); ++column) {
        if (column->value(0).isEmpty())
            continue;
        ++filled;
        for (const QString& text : *column)
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^-?\\d+(\\.\\d+)? \\S+$")).match(text).hasMatch())
                << qPrintable(column.key()) << ": \"" << qPrintable(text) << "\"";
    }
    EXPECT_GT(filled, 0) << "every statistic is empty";
    // The lengths' average, in the unit the column shows.
    const QStringList length = statistics.value(QStringLiteral("Length"));
    const double mean = (shownMicrons(first.label) + shownMicrons(second.label)) / 2;
    EXPECT_NEAR(shownMicrons(length.value(0)), mean, 0.01 * mean) << qPrintable(length.join(QStringLiteral(", ")));

    // One unit a column in the table itself.
    for (int column = 0; column < table->columnCount(); ++column) {
        QSet<QString> units;
        for (int row = 0; row < table->rowCount(); ++row) {
            const QTableWidgetItem* item = table->item(row, column);
            const QRegularExpressionMatch unit =
                QRegularExpression(QStringLiteral("^-?\\d+(?:\\.\\d+)? (\\S+)$")).match(item ? item->text() : QString());
            if (unit.hasMatch())
                units << unit.captured(1);
        }
        EXPECT_LE(units.size(), 1) << qPrintable(table->horizontalHeaderItem(column)->text()) << ": "
                                   << qPrintable(QStringList(units.values()).join(QStringLiteral(", ")));
    }

    const QString exported = homeFolder() + QStringLiteral("/measurements.xml");
    QFile::remove(exported);
    RkAppSettings::setValue(QStringLiteral("ExcellFile"), exported);
    const SaveDialogAnswer answer(exported);
    QTest::mouseClick(program().findChild<QPushButton*>(QStringLiteral("theTbExport")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return answer.answered() && QFile::exists(exported); })) << "no export";
    QFile file(exported);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(xml.contains(QStringLiteral("ss:StyleID=\"style_um\""))) << qPrintable(xml);
    EXPECT_FALSE(xml.contains(QFileInfo(snapshot).fileName())) << "the live lines are filed under the snapshot";

    QTest::mouseClick(tableButton, Qt::LeftButton);
    click(toolButton(QStringLiteral("Report tool")));
}

} // namespace flows
