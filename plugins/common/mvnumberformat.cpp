/*
 * Formats a number by looking up its size in a table of rows. The first row whose limit lies above
 * the value gives a factor, which makes a rounded integer mantissa, and a divisor and exponent,
 * which turn that mantissa into text. Each public formatter brings its own rows for values below
 * 10000 and shares the upper ones.
 */
#include "mvnumberformat.h"

#include <cmath>

namespace {

// Rows must stand in ascending order of their limit, because the first match is taken. A factor of
// 0 makes the text "0".
struct ScaleRow {
    double below;   // the row applies to values below this limit
    double factor;  // scaled value = x * factor
    int divisor;
    int exponent;
};

// Rows every formatter ends with: from 10000 on, thousands and millions.
constexpr ScaleRow kUpperRows[] = {
    {1e5, 1.0, 1000, 3},
    {1e6, 0.1, 100, 3},
    {1e7, 0.01, 10000, 6},
    {INFINITY, 0.001, 1000, 6},
};

// Mantissa in 64 bits and clamped, so a huge or non-finite value read from a file never
// overflows the conversion.
qint64 mantissaOf(double scaled)
{
    // Rounds to the nearest integer, halves upwards: 2.5 becomes 3.
    const double m = std::floor(scaled + 0.5);
    if (!std::isfinite(m))
        return 0;
    constexpr double kLimit = 9.0e18;
    return static_cast<qint64>(std::fmin(std::fmax(m, -kLimit), kLimit));
}

template <size_t N>
QString formatByRows(double x, const ScaleRow (&rows)[N])
{
    for (const ScaleRow& row : rows) {
        if (x < row.below)
            return formatScaledNumber(mantissaOf(x * row.factor), row.divisor, row.exponent);
    }
    for (const ScaleRow& row : kUpperRows) {
        if (x < row.below)
            return formatScaledNumber(mantissaOf(x * row.factor), row.divisor, row.exponent);
    }
    return formatScaledNumber(0, 1, 0); // NaN falls through every comparison
}

} // namespace

QString formatScaledNumber(qint64 mantissa, int divisor, int exponent)
{
    QString text;
    if (mantissa == 0) {
        text = QStringLiteral("0");
    } else {
        // The added 0.5 rounds the quotient, since log(1000) / log(10) can come out just below 3
        // and would be cut to 2 decimals.
        const int decimals = int(std::log(double(divisor)) / std::log(10.0) + 0.5);
        text = QString::number(double(mantissa) / divisor, 'f', decimals);
    }
    // The combining overline after the blank serves as the minus sign of the exponent.
    if (exponent < 0)
        text += QChar(0x2219) + QStringLiteral("10 ") + QChar(0x0304);
    else if (exponent > 0)
        text += QChar(0x2219) + QStringLiteral("10");
    const int magnitude = std::abs(exponent);
    if (magnitude == 3)
        text += QChar(0x00B3);
    else if (magnitude == 6)
        text += QChar(0x2076);
    return text;
}

QString formatNmNumber(double value)
{
    static constexpr ScaleRow rows[] = {
        {1, 0.0, 1, 0},
        {10000, 1.0, 1, 0},
    };
    return formatByRows(value, rows);
}

QString formatMmNumber(double value)
{
    // 0.005 takes the row below 0.01: mantissa 5000, divisor 1000, so "5.000" with the suffix for
    // exponent -3.
    static constexpr ScaleRow rows[] = {
        {1e-6, 0.0, 1, 0},
        {0.001, 1e6, 1, -6},
        {0.01, 1e6, 1000, -3},
        {0.1, 1e5, 100, -3},
        {1, 1e4, 10000, 0},
        {100, 1000, 1000, 0},
        {1000, 100, 100, 0},
        {10000, 10, 10, 0},
    };
    return formatByRows(value, rows);
}

QString formatMilNumber(double value)
{
    static constexpr ScaleRow rows[] = {
        {0.0001, 0.0, 1, 0},
        {0.1, 1e4, 10, -3},
        {1, 1e4, 10000, 0},
        {100, 1000, 1000, 0},
        {1000, 100, 100, 0},
        {10000, 10, 10, 0},
    };
    return formatByRows(value, rows);
}

QString formatNumber(double value)
{
    // 25.5 takes the row below 100 and gives "25.500"; 25000 passes all of these and becomes
    // "25.000" with exponent 3 from the shared rows.
    static constexpr ScaleRow rows[] = {
        {1, 1e4, 10000, 0},
        {100, 1000, 1000, 0},
        {1000, 100, 100, 0},
        {10000, 10, 10, 0},
    };
    return formatByRows(value, rows);
}
