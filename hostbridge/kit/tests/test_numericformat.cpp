/*
 * Checks the text formatting behind the numeric edit control without creating a window. For
 * seconds, the number of decimals comes from the size of the value, while the digits of the layout
 * decide whether a second, smaller unit is added. Further tests cover the spin step, the
 * registered message ids and independence from the host's locale.
 */
#include "kitclocale.h"
#include "numericformat.h"
#include "win32window.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

// One value with its layout digits and the exact text expected, including the two spaces before
// the smaller unit.
struct Shown
{
    const char* name;
    float value;
    int layoutDigits;
    bool seconds;
    const char* text;
};

void PrintTo(const Shown& s, std::ostream* out) { *out << s.name; }

class NumberText : public ::testing::TestWithParam<Shown>
{
};

// Seconds take their decimals from the value, as SetNumber does for a positive value.
TEST_P(NumberText, Formats)
{
    const Shown& s = GetParam();
    const int decimals = s.seconds ? SecondsDigits(s.value) : s.layoutDigits;
    // With 0.0005 the seconds keep five decimals in either case; layout digits of 5 add the
    // microseconds and 2 leave them out. For 0.002 the addition is in milliseconds.
    EXPECT_EQ(NumberFormatText(s.value, s.layoutDigits, decimals, s.seconds), s.text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, NumberText,
    ::testing::Values(Shown{"PlainTwoDigits", 1.5f, 2, false, "1.50"},
                      Shown{"PlainNoDigits", 41.6f, 0, false, "42"},
                      Shown{"SecondsWithMicroseconds", 0.0005f, 5, true, "0.00050[s]  500[\xB5s]"},
                      Shown{"SecondsAloneBelowThreeDigits", 0.0005f, 2, true, "0.00050[s]"},
                      Shown{"SecondsWithMilliseconds", 0.002f, 4, true, "0.0020[s]  2.00[ms]"},
                      Shown{"QuarterSecond", 0.25f, 2, true, "0.25[s]"}),
    [](const ::testing::TestParamInfo<Shown>& info) { return std::string(info.param.name); });

TEST(NumericFormat, SecondsDigitsAndSpinUnits)
{
    // Enough decimals for two significant digits: 0.05 needs 3 and 0.0005 needs 5. Larger values
    // never go below 2.
    EXPECT_EQ(SecondsDigits(0.5f), 2);
    EXPECT_EQ(SecondsDigits(0.05f), 3);
    EXPECT_EQ(SecondsDigits(0.0005f), 5);
    EXPECT_EQ(SecondsDigits(3.0f), 2);
    // A tiny value must not keep the search for the first digit running without end.
    EXPECT_LE(SecondsDigits(1e-38f), 47) << "bounded for the smallest floats";
    // The step is one unit of the last digit, 1 for zero or negative digits, and it stops
    // shrinking at 0.00001, as 9 digits show.
    EXPECT_DOUBLE_EQ(SpinUnit(0), 1);
    EXPECT_DOUBLE_EQ(SpinUnit(-3), 1);
    EXPECT_DOUBLE_EQ(SpinUnit(1), 0.1);
    EXPECT_DOUBLE_EQ(SpinUnit(2), 0.01);
    EXPECT_DOUBLE_EQ(SpinUnit(4), 1e-4);
    EXPECT_DOUBLE_EQ(SpinUnit(9), 1e-5);
}

TEST(NumericFormat, TenDistinctRegisteredMessages)
{
    const NumericEditMessages& ids = NumericEditMessageIds();
    const UINT all[] = {ids.format,      ids.getPos,      ids.setPos,  ids.getRange,         ids.setRange,
                        ids.getReadOnly, ids.setReadOnly, ids.changed, ids.popupStateChange, ids.showPopup};
    // Equal ids would collapse in the set, so its size proves that no two messages share a number.
    const std::set<UINT> distinct(std::begin(all), std::end(all));
    EXPECT_EQ(distinct.size(), 10u);
    for (UINT id : all) {
        // RegisterWindowMessage hands out ids from 0xC000 to 0xFFFF, clear of the WM_USER and
        // WM_APP ranges.
        EXPECT_GE(id, 0xC000u);
        EXPECT_LE(id, 0xFFFFu);
    }
    // Registering the same string gives the same id, so other modules can find the message by this
    // text; changing it would cut them off.
    EXPECT_EQ(ids.setRange, RegisterWindowMessageA("NEM_SETRANGE-{D837739D-9588-4747-AB2C-12BBFEF57138}"));
}

// A host that set a locale with a decimal comma still reads and writes points. The German
// locale is built into a temporary folder, as build machines often have none installed.
TEST(NumericFormat, CLocaleWhateverTheHostSet)
{
    const std::string folder = ::testing::TempDir() + "kitlocale";
    const std::string build = "localedef -i de_DE -f UTF-8 " + folder + "/de_DE.UTF-8 >/dev/null 2>&1";
    if (std::system(("mkdir -p " + folder).c_str()) != 0 || std::system(build.c_str()) != 0)
        GTEST_SKIP() << "localedef or the de_DE source is missing";
    // Copied into a string because a later setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ::setenv("LOCPATH", folder.c_str(), 1);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    char plain[16];
    std::snprintf(plain, sizeof plain, "%.2f", 1.5);
    // Proves that the locale is really in force; otherwise the checks below would pass without
    // testing anything.
    EXPECT_STREQ(plain, "1,50") << "the host's locale uses a decimal comma";
    EXPECT_EQ(kitFormat("%.2f", 1.5), "1.50");
    EXPECT_DOUBLE_EQ(kitAtof("2.25"), 2.25);
    EXPECT_EQ(NumberFormatText(0.25f, 2, 2, true), "0.25[s]");
    // The locale belongs to the whole process, so later tests would otherwise print commas.
    std::setlocale(LC_ALL, previous.c_str());
    ::unsetenv("LOCPATH");
    std::system(("rm -rf " + folder).c_str());
}

} // namespace
