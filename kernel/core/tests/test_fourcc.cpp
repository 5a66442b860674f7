/*
 * Checks that FourCC packs four characters into a 32-bit number, first character in the lowest
 * byte, and that toString() reads them back up to the first zero byte; the _4cc literals are also
 * checked at compile time.
 */
#include "fourcc.h"

#include <gtest/gtest.h>

namespace {

TEST(FourCC, FromTextAndNumber)
{
    const FourCC fromText(QStringLiteral("H264"));
    // 'H' is 0x48 and sits in the lowest byte, '4' is 0x34 in the highest, so the hex digits run
    // against the text.
    EXPECT_TRUE(fromText == FourCC(0x34363248));
    EXPECT_EQ(unsigned(fromText), 0x34363248u);
    EXPECT_EQ(fromText.toString(), "H264");

    const FourCC shortText(QStringLiteral("H2"));
    EXPECT_EQ(unsigned(shortText), 0u);
    EXPECT_EQ(shortText.toString(), "");

    // Only the first four characters count.
    EXPECT_TRUE(FourCC(QStringLiteral("RGB2x")) == FourCC(0x32424752));
}

TEST(FourCC, WideCharactersSpillIntoTheNextByte)
{
    // U+0200 leaves the first byte zero and sets bit 1 of the second.
    const FourCC spilled(QString(QChar(0x200)) + QStringLiteral("AAA"));
    // The second byte merges 0x41 from 'A' with 0x02 from U+0200 into 0x43.
    EXPECT_EQ(unsigned(spilled), 0x41414300u);
    EXPECT_EQ(spilled.toString(), "");
}

TEST(FourCC, ToStringStopsAtTheFirstZeroByte)
{
    EXPECT_EQ(FourCC(0x00003259).toString(), "Y2");
    // The upper 0x59 is lost behind the zero bytes.
    EXPECT_EQ(FourCC(0x59000059).toString(), "Y");
    EXPECT_EQ(FourCC().toString(), "");
}

TEST(FourCC, Literals)
{
    constexpr FourCC h264 = u"H264"_4cc;
    static_assert(unsigned(h264) == 0x34363248u, "string form packs the characters");
    static_assert(unsigned(u"VP"_4cc) == 0u, "short strings give 0");
    static_assert(unsigned(0_4cc) == 0u, "the numeric form gives 0");
    static_assert(unsigned(1234_4cc) == 0u, "the numeric form gives 0");
    EXPECT_TRUE(u"THEO"_4cc == FourCC(QStringLiteral("THEO")));

    FourCC assigned;
    assigned = u"VP90"_4cc;
    EXPECT_EQ(assigned.toString(), "VP90");
    EXPECT_TRUE(assigned != u"VP80"_4cc);
}

} // namespace
