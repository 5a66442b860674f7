// The measurement table as an XML Spreadsheet 2003 workbook.
#include "mvdatatable.h"

#include "mvexportpath.h"
#include "mvguidatatable.h"
#include "mvlengthunits.h"
#include "mvworkbookwriter.h"

#include "rkappsettings.h"
#include "rkgsmanipulator.h"
#include "rkkerneldata.h"
#include "rkmediainfo.h"
#include "rkshowncalibration.h"

#include "qtsavefile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableWidget>

#include <cmath>

void MvDataTable::slotExportData()
{
    // The measurements go beside the pictures, named after the image they were made on; live
    // frames have no file to name them after.
    ExportStart start;
    start.folder = RkAppSettings::value(QStringLiteral("MediaPath"), RkAppSettings::getUserImagesPath()).toString();
    if (!RkShownCalibration::showsLiveFrames()) {
        const QString image =
            RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamFilePath).toString();
        if (!image.isEmpty())
            start.name = QFileInfo(image).baseName();
    }
    const QString path = askExportPath(m_dataWindow, "MvDataTable", QStringLiteral("ExcellFile"),
                                       QT_TRANSLATE_NOOP("MvDataTable", "Microsoft Exel 2003 XML (*.xml)"),
                                       QStringLiteral("*.xml"), QStringLiteral(".xml"), start);
    if (path.isEmpty())
        return;
    RkAppSettings::setValue(QStringLiteral("ExcellFile"), path);
    if (!writeWorkbook(path))
        showSaveError(m_dataWindow, "MvDataTable");
}

bool MvDataTable::writeWorkbook(const QString& path)
{
    // Made whole in memory, then written beside the target and renamed over it: a failed export
    // keeps the previous file.
    QBuffer workbook;
    workbook.open(QIODevice::WriteOnly);
    MvWorkbookWriter writer(&workbook);
    writer.writeHeader();

    RkKernelData* kernel = RkKernelData::getInstance();
    writer.beginRow();
    writer.stringCell(1, tr("Media file:"));
    // Live frames shown over the last medium are no part of its file.
    const bool live = RkShownCalibration::showsLiveFrames();
    writer.stringCell(2, live ? QString() : kernel->getMediaInfo().getParameter(RkMediaInfo::ParamFilePath).toString());
    writer.endRow();
    writer.beginRow();
    writer.endRow();
    writer.beginRow();
    writer.stringCell(1, tr("Object name"));
    for (int k = 0; k < m_columnNames.size(); ++k)
        writer.stringCell(k + 2, m_columnNames[k]);
    writer.endRow();

    const QTableWidget* table = m_dataWindow->theTable;
    QStringList units;
    for (int row = 0; row < table->rowCount(); ++row) {
        QPair<int, int> entry;
        if (!objectOfRow(row, entry))
            continue;
        RkGsManipulator* manipulator = kernel->getGsManipulator(entry.first);
        if (!manipulator)
            continue;
        writer.beginRow();
        writer.stringCell(1, manipulator->getObjectName(entry.second));
        units.clear();
        const QList<QVariant> values =
            manipulator->getCalculatedValues(m_columnNames, kernel->getObject(entry.first, entry.second), units);
        for (int k = 0; k < values.size(); ++k) {
            const QString text = values[k].toString();
            if (text.isEmpty())
                continue;
            // Text that is no number reads as 0, and so does a value without a finite form.
            double number = text.toDouble();
            QString unit = k < units.size() ? units[k] : QString();
            // The column's unit, as the table shows it.
            const QString shown = columnUnit(table->horizontalHeader()->logicalIndex(k));
            if (!shown.isEmpty() && shown != unit && convertLengthUnit(number, unit, shown, number))
                unit = shown;
            writer.numberCell(k + 2, unit, std::isfinite(number) ? number : 0.0);
        }
        writer.endRow();
    }
    writer.writeFooter();
    return saveWholeFile(path, workbook.data());
}
