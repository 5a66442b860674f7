#pragma once

#include "nucleon_export.h"

#include <QMetaType>
#include <QString>

// A named length calibration: the length of the full image width in the calibration's unit.
struct NUCLEON_EXPORT RkCalibData
{
    RkCalibData() = default;
    RkCalibData(double frameWidth, const QString& unit, double secondValue);

    double frameWidth = 0.0;
    QString unit = QStringLiteral("pix");
    // Kept for the record's layout; every creator sets it to 0 and nothing reads it.
    double secondValue = 0.0;
};

Q_DECLARE_METATYPE(RkCalibData)
