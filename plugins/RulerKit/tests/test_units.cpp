/*
 * Compares formatted measurements and converted values with fixed results. The table's entries
 * reach the code in three ways: through value() with a unit and a list of allowed ones, directly
 * through the number formatters, or through the units object the test passes in. The last test
 * covers the conversion itself, where the unit code and text are both input and output.
 */
#include "mvmeasurementunits.h"
#include "mvnumberformat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace rulerkit_units {

// Built from code points to stay independent of the source encoding. This is the Greek letter mu;
// the micro sign 0x00B5 looks alike but compares unequal.
const QString kMicro = QString(QChar(0x03BC)) + "m";
const QString kSquare = QString(QChar(0x00B2));
const QString kTimesTen = QString(QChar(0x2219)) + "10";
// The macron combines with the blank before it and serves as the exponent's minus sign.
const QString kMinusTen = kTimesTen + " " + QChar(0x0304);
// As the cases below show, 0 lets the code choose, 1 is nm, 2 micrometres, 3 mm and 7 feet.
const QList<int> kLengths = {0, 1, 2, 5, 3, 4, 6, 7, 8};

struct TextCase {
    const char* name;
    std::function<QString(const MvMeasurementUnits&)> make;
    QString expected;
};

std::ostream& operator<<(std::ostream& os, const TextCase& c) { return os << c.name; }

class UnitText : public ::testing::TestWithParam<TextCase> {};

TEST_P(UnitText, GivesText)
{
    MvMeasurementUnits units;
    // Compared as UTF-8 strings so that GoogleTest prints readable text on a failure.
    EXPECT_EQ(GetParam().make(units).toStdString(), GetParam().expected.toStdString());
}

// Takes micrometres, or square micrometres for an area, and uses a new units object so that no
// case affects another.
QString value(double v, bool area, int unit, QList<int> list)
{
    MvMeasurementUnits units;
    return units.formatUmValue(v, area, unit, list);
}

// An area's unit follows its side: the root of 2500000 is about 1581 micrometres, more than a
// millimetre, hence 2.500 square millimetres. The table uses the constants above, which have to
// stay before it because initialisation within a file runs from top to bottom.
const TextCase kTextCases[] = {
    {"AutoChoosesMm", [](auto&) { return value(1234.5, false, 0, kLengths); }, "1.235 mm"},
    {"AutoChoosesNmBelowOne", [](auto&) { return value(0.5, false, 0, kLengths); }, "500.00 nm"},
    {"AutoClimbsToMetres", [](auto&) { return value(12345678, false, 0, kLengths); }, "12.346 m"},
    {"AutoStopsWhereListEnds", [](auto&) { return value(123456, false, 0, {0, 2, 3}); }, "123.46 mm"},
    {"AutoAreaChoosesBySide", [](auto&) { return value(2500000, true, 0, kLengths); },
     "2.500 mm" + kSquare},
    {"AutoKeepsMicrometresUnoffered", [](auto&) { return value(50, false, 0, {0, 3}); },
     "50.000 " + kMicro},
    {"AutoNeverPicksInch", [](auto&) { return value(500000, false, 0, {0, 6}); },
     "500.00" + kTimesTen + QChar(0x00B3) + " " + kMicro},
    {"FixedMicrometres", [](auto&) { return value(50, false, 2, kLengths); }, "50.000 " + kMicro},
    {"FixedNmUsesNmFormat", [](auto&) { return value(12.345, false, 1, kLengths); },
     "12.345" + kTimesTen + QChar(0x00B3) + " nm"},
    {"FixedFeet", [](auto&) { return value(304800, false, 7, kLengths); }, "1.000 ft"},
    {"DegreesPassUnchanged", [](auto&) { return value(45.0, false, 9, {9}); },
     QString("45.000 deg(") + QChar(0x00B0) + ")"},
    {"NoUnitEndsWithBlank", [](auto&) { return value(3.5, false, 1000, kLengths); }, "3.500 "},
    {"NmNumberThousands", [](auto&) { return formatNmNumber(12345); },
     "12.345" + kTimesTen + QChar(0x00B3)},
    {"MmNumberMillionths", [](auto&) { return formatMmNumber(0.00042); },
     "420" + kMinusTen + QChar(0x2076)},
    {"MmNumberThousandths", [](auto&) { return formatMmNumber(0.0042); },
     "4.200" + kMinusTen + QChar(0x00B3)},
    {"MmNumberBelowThreshold", [](auto&) { return formatMmNumber(1e-7); }, "0"},
    {"MilNumberThousandths", [](auto&) { return formatMilNumber(0.05); },
     "50.0" + kMinusTen + QChar(0x00B3)},
    {"NumberZero", [](auto&) { return formatNumber(0); }, "0"},
    {"NmNumberBelowOne", [](auto&) { return formatNmNumber(0.7); }, "0"},
    {"NumberHalfRoundsUp", [](auto&) { return formatNumber(0.00005); }, "0.0001"},
    {"NumberTwoDecimals", [](auto&) { return formatNumber(123.456); }, "123.46"},
    {"NumberOneDecimal", [](auto&) { return formatNumber(1234.56); }, "1234.6"},
    {"NumberMillions", [](auto&) { return formatNumber(12345678); },
     "12.346" + kTimesTen + QChar(0x2076)},
    {"NumberHugeIsClamped", [](auto&) { return formatNumber(1e300); }, "9000000000000000.000" + kTimesTen + QChar(0x2076)},
    {"NumberNotFinite", [](auto&) { return formatNumber(std::nan("")); }, "0"},
    {"UnknownCodeHasNoName", [](const MvMeasurementUnits& u) { return u.getUnitName(42); }, ""},
};

INSTANTIATE_TEST_SUITE_P(Units, UnitText, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnitConversion, AutoWritesChosenCodeAndText)
{
    MvMeasurementUnits units;
    // The automatic choice takes its list from the object here, while formatUmValue() gets it as
    // an argument.
    units.setAllowedUnits(kLengths);
    int unit = 0;
    QString text;
    // The value comes back unrounded, 1234.5 / 1000 = 1.2345; only formatting makes it 1.235.
    EXPECT_DOUBLE_EQ(units.convertUmToUnit(1234.5, false, unit, text), 1.2345);
    EXPECT_EQ(unit, 3);
    EXPECT_EQ(text, "mm");

    int none = 1000;
    QString given = "kept";
    // Code 1000 means no unit: value, code and text all stay as given, even for an area.
    EXPECT_DOUBLE_EQ(units.convertUmToUnit(7.0, true, none, given), 7.0);
    EXPECT_EQ(none, 1000);
    EXPECT_EQ(given, "kept");
}

} // namespace
