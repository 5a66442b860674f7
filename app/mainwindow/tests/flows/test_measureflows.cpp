// Measuring in the program: the calibration of the current objective through Preferences, then a
// line of known pixel length on a captured and on a live frame, driven through the widgets.
#include "measureflow.h"

#include "mvdevicesetmanager.h"
#include "mvguimainwindow.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"
#include "rkappsettings.h"
#include "rkkerneldata.h"
#include "rkgsmanipulator.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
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

namespace flows_measureflows {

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
    // Each axis of the pixel by its own scale.
    const double um = micronsOf(line, factor, captureMode);
    EXPECT_NEAR(shownMicrons(line.label), um, 0.002 * um + 0.01)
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
    const int liveMode = MvDeviceSetManager::getInstance()->getCameraParam(RkPhotoDeviceDriver::Mode).toInt();
    const double um = micronsOf(line, m_umPerPixel, liveMode);
    EXPECT_NEAR(shownMicrons(line.label), um, 0.002 * um + 0.01)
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

    QTableWidget* table = showDataTable();
    ASSERT_TRUE(table) << "no data table button";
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

    QTest::mouseClick(dataTableButton(), Qt::LeftButton);
    click(toolButton(QStringLiteral("Report tool")));
}

} // namespace flows

} // namespace flows_measureflows
