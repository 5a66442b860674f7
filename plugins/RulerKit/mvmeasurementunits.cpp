/*
 * Converts micrometre values into a chosen or automatically picked unit and builds label texts
 * from them. The constructor fills a map from unit text to code, and getUnitName searches it
 * backwards for the label. formatUmValue relies on convertUmToUnit, which scales the number,
 * reports the unit it settled on and adds the square sign for areas.
 */
#include "mvmeasurementunits.h"

#include "mvnumberformat.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// Unit texts share the panel's translation context.
QString trUnit(const char* text)
{
    return QCoreApplication::translate("MvGuiMeasurementTool", text);
}

} // namespace

MvMeasurementUnits::MvMeasurementUnits()
{
    m_unitMap.insert(trUnit(QT_TRANSLATE_NOOP("MvGuiMeasurementTool", "auto")), UnitAuto);
    m_unitMap.insert(trUnit(QT_TRANSLATE_NOOP("MvGuiMeasurementTool", "nm")), UnitNm);
    // The key uses the Greek letter mu, U+03BC; a text spelled with the micro sign U+00B5 would
    // not match it. Unlike its neighbours, it is not translated.
    m_unitMap.insert(QString(QChar(0x03BC)) + QLatin1Char('m'), UnitUm);
    m_unitMap.insert(trUnit(QT_TRANSLATE_NOOP("MvGuiMeasurementTool", "mm")), UnitMm);
    m_unitMap.insert(trUnit(QT_TRANSLATE_NOOP("MvGuiMeasurementTool", "cm")), UnitCm);
    m_unitMap.insert(trUnit(QT_TRANSLATE_NOOP("MvGuiMeasurementTool", "mil")), UnitMil);
    m_unitMap.insert(trUnit(QT_TRANSLATE_NOOP("MvGuiMeasurementTool", "inch")), UnitInch);
    m_unitMap.insert(trUnit(QT_TRANSLATE_NOOP("MvGuiMeasurementTool", "ft")), UnitFt);
    m_unitMap.insert(trUnit(QT_TRANSLATE_NOOP("MvGuiMeasurementTool", "m")), UnitM);
    m_unitMap.insert(trUnit(QT_TRANSLATE_NOOP("MvGuiMeasurementTool", "deg")) + QLatin1Char('(')
                         + QChar(0x00B0) + QLatin1Char(')'),
                     UnitDegree);
}

QString MvMeasurementUnits::getUnitName(int code) const
{
    for (auto it = m_unitMap.cbegin(); it != m_unitMap.cend(); ++it) {
        if (it.value() == code)
            return it.key();
    }
    return QString();
}

double MvMeasurementUnits::umToUnit(int code, double um)
{
    switch (code) {
    case UnitNm: return um * 1000.0;
    case UnitUm: return um;
    case UnitMm: return um * 0.001;
    case UnitCm: return um * 0.0001;
    // One mil is 25.4 micrometres: 25.4 * 0.03937007 is about 1.
    case UnitMil: return um * 0.03937007;
    case UnitInch: return um * 3.937007e-05;
    case UnitFt: return um / 304800.0;
    case UnitM: return um * 1e-06;
    default: return um;
    }
}

double MvMeasurementUnits::convertUmToUnit(double value, bool area, int& unit, QString& unitText,
                                           const QList<int>& allowed) const
{
    const QList<int>& list = allowed.isEmpty() ? m_allowedUnits : allowed;
    if (unit >= UnitNone)
        return value;
    // Units scale lengths, so an area is handled as the side of an equal square and squared again
    // at the end: 4,000,000 becomes 2000 um, then 2 mm, then 4 square mm.
    if (area)
        value = std::sqrt(value);
    int chosen = unit;
    if (unit != UnitAuto) {
        value = umToUnit(unit, value);
    } else {
        // Micrometres are the fallback even when the list lacks them. The larger steps nest: with
        // all units offered, 2,500,000 um goes to 2500 mm, 250 cm and then 2.5 m.
        chosen = UnitUm;
        if (value < 1.0 && list.contains(UnitNm)) {
            value *= 1000.0;
            chosen = UnitNm;
        } else if (value >= 1000.0 && list.contains(UnitMm)) {
            value /= 1000.0;
            chosen = UnitMm;
            if (value >= 10.0 && list.contains(UnitCm)) {
                value /= 10.0;
                chosen = UnitCm;
                if (value >= 100.0 && list.contains(UnitM)) {
                    value /= 100.0;
                    chosen = UnitM;
                }
            }
        }
    }
    unit = chosen;
    unitText = getUnitName(chosen);
    if (area) {
        value *= value;
        unitText += QChar(0x00B2);
    }
    return value;
}

QString MvMeasurementUnits::formatUmValue(double value, bool area, int unit,
                                          const QList<int>& allowed) const
{
    // A copy, because convertUmToUnit overwrites its argument while the switch below still needs
    // the code asked for: automatic 25,000 um can become 2.5 cm but goes through formatNumber.
    int chosen = unit;
    QString unitText;
    const double converted = convertUmToUnit(value, area, chosen, unitText, allowed);
    QString number;
    switch (unit) {
    case UnitNm: number = formatNmNumber(converted); break;
    case UnitMm: number = formatMmNumber(converted); break;
    case UnitMil: number = formatMilNumber(converted); break;
    default: number = formatNumber(converted); break;
    }
    return number + QLatin1Char(' ') + unitText;
}
