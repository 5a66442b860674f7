/*
 * Converts through micrometres: each unit text is looked up as a factor, and the quotient of both
 * factors scales the value.
 */
#include "mvlengthunits.h"

#include <QChar>

namespace {

struct LengthUnit {
    const char16_t* text;
    double micrometres;
};

const LengthUnit kUnits[] = {
    {u"nm", 0.001},      {u"\u03BCm", 1.0},      {u"mm", 1000.0}, {u"cm", 10000.0},
    {u"mil", 25.4},      {u"inch", 25400.0},     {u"ft", 304800.0}, {u"m", 1e6},
};

// Micrometres (square micrometres for an area) in one unit; 0 when the text is no known unit.
double micrometresIn(QString unit, bool& area)
{
    // The area sign is cut off so that one table serves lengths and areas; the factor is squared
    // instead.
    area = unit.endsWith(QChar(0x00B2));
    if (area)
        unit.chop(1);
    for (const LengthUnit& entry : kUnits) {
        if (unit == QString::fromUtf16(entry.text))
            return area ? entry.micrometres * entry.micrometres : entry.micrometres;
    }
    return 0.0;
}

} // namespace

bool convertLengthUnit(double value, const QString& from, const QString& to, double& result)
{
    bool fromArea = false;
    bool toArea = false;
    const double source = micrometresIn(from, fromArea);
    const double target = micrometresIn(to, toArea);
    if (source <= 0.0 || target <= 0.0 || fromArea != toArea)
        return false;
    // 2 inch in mm is 2 * 25400 / 1000 = 50.8; 1 cm² in mm² is 1e8 / 1e6 = 100.
    result = value * source / target;
    return true;
}
