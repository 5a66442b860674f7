/*
 * Checks the display texts that a media description gives for its parameters. A table of id, value
 * and expected texts drives one parameterized test, which stores the value in a fresh description
 * and reads back both the returned name and the text list. A second test covers a parameter that
 * was not set and ids that yield an empty name. The output list holds a stale entry beforehand, so
 * a call that only appended to it would fail.
 */
#include "rkmediainfo.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTransform>

namespace {

using P = RkMediaInfo::MetadataParamType;

// An empty list of texts is a real expectation: the value is accepted and the name returned, but
// there is nothing to display, as for id 3 with value 9.
struct DescrCase
{
    int id;
    QVariant value;
    QStringList texts;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DescrCase.
void PrintTo(const DescrCase& c, std::ostream* os)
{
    *os << "parameter " << c.id;
}

class FriendlyDescr : public ::testing::TestWithParam<DescrCase>
{
};

TEST_P(FriendlyDescr, DisplayTexts)
{
    const DescrCase& c = GetParam();
    RkMediaInfo info;
    ASSERT_TRUE(info.setParameter(P(c.id), c.value));
    QStringList texts{QStringLiteral("stale")};
    EXPECT_EQ(info.getParameterFriendlyDescr(P(c.id), texts), RkMediaInfo::getParameterName(P(c.id)));
    EXPECT_EQ(texts, c.texts);
}

const QString k70 = QString(70, QLatin1Char('x'));

// Rows with the same id sit on both sides of a rule: for id 12, 5600 gets a unit, 0 is "Auto",
// 1999 and -5 are "Not defined".
INSTANTIATE_TEST_SUITE_P(
    RkMediaInfo, FriendlyDescr,
    ::testing::Values(
        DescrCase{12, 5600, {"5600K"}}, DescrCase{12, 1999, {"Not defined"}}, DescrCase{12, 0, {"Auto"}},
        DescrCase{12, -5, {"Not defined"}}, DescrCase{6, 12.3456, {"12.346ms"}}, DescrCase{1, QStringLiteral("Veltrona"), {"Veltrona"}},
        DescrCase{3, 5, {"180 degree mirror"}}, DescrCase{3, 9, {}}, DescrCase{7, 2, {"Auto"}}, DescrCase{7, 0, {}},
        DescrCase{4, QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)), {"2024:03:05 07:08:09"}},
        DescrCase{10, 400, {"400"}}, DescrCase{13, 1.5, {"1.500"}}, DescrCase{15, 3, {"cm"}}, DescrCase{15, 1, {}},
        DescrCase{23, QTransform(2, 0, 0, 3, 10.5, -4), {"2.000", "10.500", "3.000", "-4.000"}},
        DescrCase{26, QSizeF(0.1234567, -1), {"X:0.123457", "Y:invalid"}},
        DescrCase{25, QSizeF(0, 3780), {"X:invalid", "Y:3780"}}, DescrCase{27, QSize(640, 480), {"X:640", "Y:480"}},
        DescrCase{30, 0x32424752, {"RGB2"}}, DescrCase{31, 3, {"high"}},
        DescrCase{34, QVariant::fromValue(qMakePair(16, 9)), {"16/9"}}, DescrCase{38, 3, {"100 nanosec."}},
        DescrCase{39, QSize(320, 240), {"W:320", "H:240", "UNIT:Pixel"}}, DescrCase{42, 12, {"pic"}},
        DescrCase{43, 34, {"Fluorescence sequence"}}, DescrCase{43, 51, {"Live stream"}}, DescrCase{43, 100, {}},
        DescrCase{33, k70, {k70.left(64)}}, DescrCase{32, k70, {k70}}, DescrCase{54, QByteArray("1.25"), {"1.25"}},
        DescrCase{36, 1500, {"1500"}}),
    [](const ::testing::TestParamInfo<DescrCase>& info) {
        // The index keeps test names unique, since ids repeat: the first row becomes "param12_0",
        // the second "param12_1".
        return "param" + std::to_string(info.param.id) + "_" + std::to_string(info.index);
    });

TEST(RkMediaInfo, FriendlyDescrOfUnsetAndOutOfRange)
{
    RkMediaInfo info;
    QStringList texts{QStringLiteral("stale")};
    EXPECT_EQ(info.getParameterFriendlyDescr(RkMediaInfo::ParamIso, texts), "");
    EXPECT_TRUE(texts.isEmpty());
    texts << QStringLiteral("stale");
    EXPECT_EQ(info.getParameterFriendlyDescr(P(0), texts), "");
    EXPECT_EQ(info.getParameterFriendlyDescr(P(59), texts), "");
    EXPECT_TRUE(texts.isEmpty());
}

} // namespace
