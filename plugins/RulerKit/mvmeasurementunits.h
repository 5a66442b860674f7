#pragma once

#include <QList>
#include <QMap>
#include <QString>

// Measurement unit codes; every value is computed in micrometres (areas in square micrometres).
enum MvUnitCode {
    UnitAuto = 0,
    UnitNm = 1,
    UnitUm = 2,
    UnitMm = 3,
    UnitCm = 4,
    UnitMil = 5,
    UnitInch = 6,
    UnitFt = 7,
    UnitM = 8,
    UnitDegree = 9,
    UnitNone = 1000,
};

// The unit map (text -> code) and the list of codes on offer, with the conversions and label
// texts built on them. The measurement panel owns one and answers for it.
class MvMeasurementUnits
{
public:
    MvMeasurementUnits();

    const QMap<QString, int>& unitMap() const { return m_unitMap; }
    const QList<int>& allowedUnits() const { return m_allowedUnits; }
    void setAllowedUnits(const QList<int>& units) { m_allowedUnits = units; }

    // The text of a code; empty when the map has none.
    QString getUnitName(int code) const;

    // Fixed conversions of codes 1 to 8; any other code passes the value unchanged.
    static double umToUnit(int code, double um);

    // Converts a length (or, with area, an area) into `unit`; with unit 0 chooses the unit by
    // magnitude and writes it back. Codes from 1000 on leave value, unit and text untouched.
    // An empty `allowed` means the list on offer.
    double convertUmToUnit(double value, bool area, int& unit, QString& unitText,
                           const QList<int>& allowed = QList<int>()) const;

    // Number, one blank, unit text; the formatter follows the code asked for, not the one chosen.
    QString formatUmValue(double value, bool area, int unit,
                          const QList<int>& allowed = QList<int>()) const;

private:
    QMap<QString, int> m_unitMap;
    QList<int> m_allowedUnits;
};
