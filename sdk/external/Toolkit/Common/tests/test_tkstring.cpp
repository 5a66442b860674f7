#include "tkstring.h"
#include "tktestutil.h"

#include <gtest/gtest.h>

namespace {

using tktest::utf8;

TEST(TKStringTest, EmptyStringIsNeverNull)
{
    TKString empty;
    ASSERT_NE(empty.data(), nullptr);
    EXPECT_EQ(empty.data()[0], 0);
    EXPECT_EQ(empty.length(), 0);
    EXPECT_EQ(TKString(static_cast<const char*>(nullptr)).length(), 0);
    EXPECT_EQ(TKString(static_cast<const char16_t*>(nullptr)).length(), 0);
}

TEST(TKStringTest, EightBitTextIsUtf8)
{
    const TKString s("Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80");
    EXPECT_EQ(s.length(), 8);  // the emoji takes two UTF-16 units
    EXPECT_EQ(s.at(2), u'\u00FC');
    EXPECT_EQ(utf8(s), "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80");
    EXPECT_EQ(utf8(TKString("a\xFF" "b")), "a\xEF\xBF\xBD" "b");
}

TEST(TKStringTest, EveryChangeRenewsTheLength)
{
    TKString s("abc");
    EXPECT_EQ(s.length(), 3);
    s.append(u"de");
    EXPECT_EQ(s.length(), 5);
    s.append("f");
    EXPECT_EQ(s.length(), 6);
    s.erase(1, 2);
    EXPECT_EQ(utf8(s), "adef");
    EXPECT_TRUE(s.cutSuffix(TKString("ef")));
    EXPECT_EQ(s.length(), 2);
    s.assign(TKString("xyz"));
    EXPECT_EQ(s.length(), 3);
    s.append(s.data());
    EXPECT_EQ(utf8(s), "xyzxyz");
}

TEST(TKStringTest, FindForwardAndBackward)
{
    const TKString s("a.b.c");
    EXPECT_EQ(s.find(u'.'), 1);
    EXPECT_EQ(s.find(u'.', 2), 3);
    EXPECT_EQ(s.find(u'.', 4), -1);
    EXPECT_EQ(s.find(u'x'), -1);
    EXPECT_EQ(s.findReverse(u'.'), 3);
    EXPECT_EQ(s.findReverse(u'x'), -1);
}

struct SubstringCase
{
    int32_t start;
    int32_t end;
    const char* expected;
};

class TKSubstringTest : public testing::TestWithParam<SubstringCase>
{
};

TEST_P(TKSubstringTest, IsInclusive)
{
    const SubstringCase& c = GetParam();
    EXPECT_EQ(utf8(TKString("abcdef").substring(c.start, c.end)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TKSubstringTest,
                         testing::Values(SubstringCase{0, 2, "abc"}, SubstringCase{3, 3, "d"},
                                         SubstringCase{0, 5, "abcdef"}, SubstringCase{2, 1, ""},
                                         SubstringCase{0, 6, ""}, SubstringCase{-1, 2, ""}));

TEST(TKStringTest, ReplaceOnlyTheExpectedCharacter)
{
    TKString s("a/b");
    EXPECT_FALSE(s.replaceAt(1, u'\\', u'x'));
    EXPECT_TRUE(s.replaceAt(1, u'/', u'\\'));
    EXPECT_EQ(utf8(s), "a\\b");
    EXPECT_FALSE(s.replaceAt(7, u'b', u'c'));
}

TEST(TKStringTest, CutSuffixOnlyWhenTheTextEndsWithIt)
{
    TKString s("name.txt");
    EXPECT_FALSE(s.cutSuffix(TKString(".log")));
    EXPECT_FALSE(s.cutSuffix(TKString("a much longer suffix")));
    EXPECT_TRUE(s.cutSuffix(TKString(".txt")));
    EXPECT_EQ(utf8(s), "name");
}

} // namespace
