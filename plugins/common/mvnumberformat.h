#pragma once

#include <QString>

// Number texts of measurement labels. Pure functions of their arguments.

// "0" for a zero mantissa, else mantissa / divisor with as many decimals as the divisor has
// zeros, followed by the power-of-ten suffix of the exponent (only 3 and 6 carry a digit).
QString formatScaledNumber(qint64 mantissa, int divisor, int exponent);

QString formatNmNumber(double value);
QString formatMmNumber(double value);
QString formatMilNumber(double value);
QString formatNumber(double value);
