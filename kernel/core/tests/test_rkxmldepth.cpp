// The nesting bound for XML from outside: only element tags count, whatever markup surrounds them.
#include "rkxmldepth.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DepthCase
{
    const char* name;
    const char* text;
    int deepest; // passes with this limit, fails with one less
};

class XmlDepth : public testing::TestWithParam<DepthCase>
{};

TEST_P(XmlDepth, CountsOnlyNestedElements)
{
    const QString text = QString::fromUtf8(GetParam().text);
    EXPECT_TRUE(RkXmlDepth::isWithin(text, GetParam().deepest));
    EXPECT_FALSE(RkXmlDepth::isWithin(text, GetParam().deepest - 1));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, XmlDepth,
    testing::Values(
        DepthCase{"Nested", "<a><b><c>x</c></b><b/></a>", 3},
        DepthCase{"SelfClosingSiblings", "<a><b/><b x='1'/><b/></a>", 1},
        DepthCase{"CommentsAndCData", "<a><!-- <b><b><b> --><![CDATA[<b><b><b>]]><b/></a>", 1},
        DepthCase{"InstructionsAndDocType", "<?xml version='1.0'?><!DOCTYPE a><?pi <b><b>?><a><b></b></a>", 2},
        DepthCase{"QuotedMarkupInAttributes", "<a x=\"/>\" y='>'><b z=\"<c>\"></b></a>", 2},
        // A quote in a comment of the internal subset must not hide the elements after it.
        DepthCase{"InternalSubset", "<!DOCTYPE a [<!ATTLIST a x CDATA \"]>\"><!-- ' -->]><a><b><c/></b></a>", 2},
        DepthCase{"UnmatchedEndTagsMakeNoRoom", "</a></a></a><b><b></b></b>", 2},
        DepthCase{"UnclosedTag", "<a><b", 2},
        // Entities may nest through their replacement texts: every tag counts.
        DepthCase{"DeclaredEntities", "<!DOCTYPE a [<!ENTITY e \"<b>&f;</b>\"><!ENTITY f \"<c/>\">]><a>&e;</a>", 8}),
    [](const testing::TestParamInfo<DepthCase>& info) { return std::string(info.param.name); });

TEST(XmlDepth, DefaultLimitTakesWhatTheProgramWritesAndRefusesDeeperTexts)
{
    const auto nested = [](int levels) {
        return QStringLiteral("<a>").repeated(levels) + QStringLiteral("</a>").repeated(levels);
    };
    EXPECT_TRUE(RkXmlDepth::isWithin(QString()));
    EXPECT_TRUE(RkXmlDepth::isWithin(nested(RkXmlDepth::theLimit)));
    EXPECT_FALSE(RkXmlDepth::isWithin(nested(RkXmlDepth::theLimit + 1)));
    EXPECT_FALSE(RkXmlDepth::isWithin(nested(60000)));
}

} // namespace
