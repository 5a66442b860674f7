#include "kitxml.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct NodeDeleter
{
    void operator()(XmlNode* node) const { xmlDeleteNode(node); }
};
using Document = std::unique_ptr<XmlNode, NodeDeleter>;

struct MallocDeleter
{
    void operator()(char* text) const { std::free(text); }
};
using Text = std::unique_ptr<char, MallocDeleter>;

// The tree in one line: elements as name{...} ("?" before a declaration's name), attributes as
// @name or @name=value, texts in double quotes, raw sections as [open|content|close].
std::string dump(const XmlNode* node)
{
    std::string out;
    for (int32_t i = 0; i < node->count; ++i) {
        const XmlEntry& entry = node->entries[i];
        if (!out.empty())
            out += ' ';
        switch (entry.kind) {
        case XML_ENTRY_ATTRIBUTE: {
            const auto* a = static_cast<const XmlAttribute*>(entry.record);
            out += std::string("@") + a->name + (a->value ? std::string("=") + a->value : "");
            break;
        }
        case XML_ENTRY_ELEMENT: {
            const auto* e = static_cast<const XmlNode*>(entry.record);
            out += std::string(e->declaration ? "?" : "") + (e->name ? e->name : "") + "{" + dump(e) + "}";
            break;
        }
        case XML_ENTRY_TEXT:
            out += std::string("\"") + static_cast<const XmlText*>(entry.record)->text + "\"";
            break;
        case XML_ENTRY_CLEAR: {
            const auto* c = static_cast<const XmlClear*>(entry.record);
            out += std::string("[") + c->open + "|" + c->content + "|" + c->close + "]";
            break;
        }
        default:
            out += "-";
        }
    }
    return out;
}

std::string render(XmlNode* node, bool formatted)
{
    int length = -1;
    Text text(xmlCreateString(node, formatted, &length));
    EXPECT_EQ(length, int(std::strlen(text.get())));
    return text.get();
}

struct ParseCase
{
    const char* name;
    const char* text;
    const char* tree; // null when the parse fails
    int32_t code;
    int32_t line;
    int32_t column;
};

class XmlParse : public ::testing::TestWithParam<ParseCase>
{
};

} // namespace

TEST_P(XmlParse, GivesTheTreeOrTheErrorAndItsPlace)
{
    const ParseCase& c = GetParam();
    XmlParseResult result{-1, -1, -1};
    Document document(xmlParseString(c.text, &result));
    EXPECT_EQ(result.code, c.code);
    if (c.tree) {
        ASSERT_TRUE(document);
        EXPECT_EQ(dump(document.get()), c.tree);
        EXPECT_EQ(document->name, nullptr);
    } else {
        EXPECT_FALSE(document);
        EXPECT_EQ(result.line, c.line);
        EXPECT_EQ(result.column, c.column);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, XmlParse,
    ::testing::Values(
        ParseCase{"EmptyAndTextElements", "<a><b/><c>x</c></a>", "a{b{} c{\"x\"}}", 0, 0, 0},
        ParseCase{"StartTagOfTheSameNameOpensASibling", "<a><a>1</a>", "a{} a{\"1\"}", 0, 0, 0},
        ParseCase{"SecondEndTagFindsNoElement", "<a><a>1</a></a>", nullptr, 6, 1, 16},
        ParseCase{"TextAtTheEndIsDropped", "<a>hello there", "a{}", 0, 0, 0},
        ParseCase{"UnclosedElementsAreComplete", "<a><b>x<c k=v>", "a{b{\"x\" c{@k=v}}}", 0, 0, 0},
        ParseCase{"EndTagAtTopLevel", "</a>", nullptr, 6, 1, 5},
        ParseCase{"EndTagOfAnotherElement", "<a></b>", nullptr, 6, 1, 8},
        ParseCase{"EndTagBeginningWithTheName", "<a>t</ab>", "a{\"t\"}", 0, 0, 0},
        ParseCase{"EndTagClosesTheElementsInside", "<a><b><c></a><d/>", "a{b{c{}}} d{}", 0, 0, 0},
        ParseCase{"GreaterThanInContent", "<a>x > y</a>", nullptr, 7, 1, 7},
        ParseCase{"EqualsInContentIsText", "<a>x = 'y'  </a>", "a{\"x = 'y'\"}", 0, 0, 0},
        ParseCase{"AttributeForms", "<a b c=1 d=\"two words\"/>", "a{@b @c=1 @d=\"two words\"}", 0, 0, 0},
        ParseCase{"AttributeValueWithoutName", "<a =1>", nullptr, 7, 1, 5},
        ParseCase{"EntityKeptAsWritten", "<a>&lt;b&gt;</a>", "a{\"&lt;b&gt;\"}", 0, 0, 0},
        ParseCase{"CommentIsARawSection", "<a><!-- <b> --></a>", "a{[<!--| <b> |-->]}", 0, 0, 0},
        ParseCase{"EmptyCData", "<a><![CDATA[]]></a>", "a{[<![CDATA[||]]>]}", 0, 0, 0},
        ParseCase{"LowerCasePreOpens", "<a><pre>x y</PRE></a>", "a{[<PRE>|x y|</PRE>]}", 0, 0, 0},
        ParseCase{"LowerCasePreCloseIsNotFound", "<a><pre>x</pre></a>", nullptr, 6, 1, 9},
        ParseCase{"Declaration", "<?xml version=\"1.0\"?>\n<Root><x/></Root>",
                  "?xml{@version=\"1.0\" Root{x{}}}", 0, 0, 0},
        ParseCase{"DeclarationUnquotedValue", "<?xml version=1.0 standalone?>", "?xml{@version=1.0 @standalone}", 0, 0, 0},
        ParseCase{"UnmatchedQuote", "<a b=\"x>\n", nullptr, 5, 2, 1},
        ParseCase{"MissingStartTagName", "<a><>", nullptr, 3, 1, 6},
        ParseCase{"MissingEndTagName", "<a></>", nullptr, 4, 1, 7},
        ParseCase{"EndTagWithoutClose", "<a></a b>", nullptr, 4, 1, 9},
        ParseCase{"PlaceOnTheThirdLine", "<a>\n\n</b>", nullptr, 6, 3, 5},
        ParseCase{"CarriageReturnCountsAsColumn", "<a>\r\n\r\n\r</b>", nullptr, 6, 3, 6}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(Xml, NestingPastTheLimitIsRefusedAtTheTag)
{
    std::string deep;
    for (int i = 0; i < 10000; ++i)
        deep += i % 2 ? "<b>" : "<a>";
    XmlParseResult result{};
    EXPECT_EQ(xmlParseString(deep.c_str(), &result), nullptr);
    EXPECT_EQ(result.code, 7);
    EXPECT_EQ(result.line, 1);
    EXPECT_EQ(result.column, xmlDepthLimit * 3 + 1);

    deep.resize(size_t(xmlDepthLimit) * 3);
    Document limit(xmlParseString(deep.c_str(), &result));
    ASSERT_TRUE(limit);
    EXPECT_EQ(result.code, 0);
}

TEST(Xml, ManyAttributesOnOneElement)
{
    std::string text = "<a";
    for (int i = 0; i < 100000; ++i)
        text += " k" + std::to_string(i) + "=" + std::to_string(i);
    text += "/>";
    Document document(xmlParseString(text.c_str(), nullptr));
    ASSERT_TRUE(document);
    int index = 0;
    XmlNode* a = xmlNextElement(document.get(), &index);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->count, 100000);
    EXPECT_EQ(a->capacity % 5, 0);
    EXPECT_STREQ(a->entries[99999].kind == XML_ENTRY_ATTRIBUTE
                     ? static_cast<XmlAttribute*>(a->entries[99999].record)->value
                     : "",
                 "99999");
}

TEST(Xml, RendersFormattedAndCompact)
{
    Document document(xmlParseString("<a><b/><c>x</c></a>", nullptr));
    ASSERT_TRUE(document);
    EXPECT_EQ(render(document.get(), true), "<a>\n\t<b/>\n\t<c>\n\t\tx\n\t</c>\n</a>\n");
    EXPECT_EQ(render(document.get(), false), "<a><b/><c>x</c></a>");

    Document declared(xmlParseString("<?xml version=\"1.0\"?><Root a=&amp; b><!--c--><x/></Root>", nullptr));
    ASSERT_TRUE(declared);
    EXPECT_EQ(render(declared.get(), false), "<xml version=\"1.0\"><Root a=&amp; b><!--c--><x/></Root></xml>");
    EXPECT_EQ(render(declared.get(), true),
              "<xml version=\"1.0\">\n\t<Root a=&amp; b>\n\t\t<!--c-->\n\t\t<x/>\n\t</Root>\n</xml>\n");

    // A cleared element renders as nothing; empty names and values are left out.
    int index = 0;
    XmlNode* a = xmlNextElement(document.get(), &index);
    index = 0;
    XmlNode* b = xmlNextElement(a, &index);
    xmlClearNode(b);
    xmlAddAttribute(a, xmlStrDup("", 0), xmlStrDup("v", 0), 5);
    xmlAddAttribute(a, xmlStrDup("k", 0), xmlStrDup("", 0), 5);
    xmlAddText(a, xmlStrDup("", 0), 5);
    EXPECT_EQ(render(document.get(), false), "<a k><c>x</c></a>");
    EXPECT_EQ(xmlCreateString(nullptr, true, nullptr), nullptr);
}

TEST(Xml, PathsAndAttributesMatchByPrefixIgnoringCase)
{
    Document document(xmlParseString("<Root><camera Name=\"Cam 1\" name2=x><Gain Value=5/></camera></Root>", nullptr));
    ASSERT_TRUE(document);
    XmlNode* camera = xmlFindPath(document.get(), "root/Cam");
    ASSERT_NE(camera, nullptr);
    EXPECT_STREQ(camera->name, "camera");
    EXPECT_EQ(xmlFindPath(document.get(), "Root/Cam/"), camera);
    EXPECT_EQ(xmlFindPath(document.get(), "Root/camera2"), nullptr);
    EXPECT_EQ(xmlFindPath(document.get(), "/Root"), nullptr);
    EXPECT_EQ(xmlFindPath(document.get(), "Root//camera"), nullptr);
    EXPECT_EQ(xmlFindPath(nullptr, "Root"), nullptr);

    XmlAttribute* name = xmlFindAttribute(camera, "NAME");
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name->value, "\"Cam 1\"");
    EXPECT_EQ(xmlFindAttribute(camera, "names"), nullptr);
    EXPECT_EQ(xmlFindAttribute(nullptr, "Name"), nullptr);

    XmlNode* made = xmlMakePath(document.get(), "Root/camera/Shading/Level");
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->name, "Level");
    EXPECT_STREQ(made->parent->name, "Shading");
    EXPECT_EQ(made->parent->parent, camera);
    EXPECT_EQ(xmlMakePath(document.get(), "Root/camera/Shading/Level"), made);
    EXPECT_EQ(xmlMakePath(document.get(), "Root//x"), nullptr);

    // Iterators share one index over the entries.
    int index = 0;
    EXPECT_EQ(xmlNextAttribute(camera, &index), name);
    EXPECT_EQ(index, 1);
    XmlNode* gain = xmlNextElement(camera, &index);
    ASSERT_NE(gain, nullptr);
    EXPECT_STREQ(gain->name, "Gain");
    EXPECT_EQ(index, 3);
    EXPECT_EQ(xmlNextEntry(camera, &index)->record, made->parent);
    EXPECT_EQ(xmlNextEntry(camera, &index), nullptr);
    EXPECT_EQ(xmlNextAttribute(camera, nullptr), nullptr);
}

TEST(Xml, WalkVisitsNamedElementsDepthFirst)
{
    Document document(xmlParseString("<a><b><c/></b><d/></a>", nullptr));
    ASSERT_TRUE(document);
    std::vector<std::string> seen;
    XmlEntry top{XML_ENTRY_ELEMENT, document.get()};
    xmlWalk(&top,
            [](XmlNode* node, void* user) {
                static_cast<std::vector<std::string>*>(user)->push_back(node->name);
                EXPECT_EQ(node->item, nullptr);
            },
            &seen);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(Xml, ErrorTextsAndStringCopies)
{
    const char* texts[] = {"No error",          "No XML data",        "First token not start tag", "Missing start tag name",
                           "Missing end tag name", "Unmatched quote", "Unmatched end tag",         "Unexpected token found",
                           "Invalid tag found", "No elements found"};
    for (int code = 0; code < 10; ++code)
        EXPECT_STREQ(xmlErrorText(code), texts[code]) << code;
    EXPECT_STREQ(xmlErrorText(42), "Unknown");
    EXPECT_STREQ(xmlErrorText(-1), "Unknown");
    Text whole(xmlStrDup("abcdef", 0));
    Text part(xmlStrDup("abcdef", 3));
    EXPECT_STREQ(whole.get(), "abcdef");
    EXPECT_STREQ(part.get(), "abc");
    EXPECT_EQ(xmlStrDup(nullptr, 0), nullptr);
    XmlParseResult result{};
    EXPECT_EQ(xmlParseString(nullptr, &result), nullptr);
}

TEST(Xml, FilesAreReadWholeAndReplacedOnlyWhenComplete)
{
    const fs::path dir = fs::temp_directory_path() / ("kitxml-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    const std::string file = (dir / "HostBridge.ini").string();

    EXPECT_EQ(xmlReadFile(file.c_str()), nullptr);
    std::ofstream(file).close();
    EXPECT_EQ(xmlReadFile(file.c_str()), nullptr);

    ASSERT_TRUE(xmlWriteFile(file.c_str(), "<a>\xB5</a>\n"));
    Text read(xmlReadFile(file.c_str()));
    ASSERT_TRUE(read);
    EXPECT_STREQ(read.get(), "<a>\xB5</a>\n");

    EXPECT_FALSE(xmlWriteFile(file.c_str(), nullptr));
    EXPECT_FALSE(xmlWriteFile((dir / "missing" / "x.ini").string().c_str(), "<a/>"));
    // Renaming over a folder fails: the folder stays and no temporary file is left behind.
    EXPECT_FALSE(xmlWriteFile((dir / "sub").string().c_str(), "<a/>"));
    EXPECT_TRUE(fs::is_directory(dir / "sub"));
    Text kept(xmlReadFile(file.c_str()));
    EXPECT_STREQ(kept.get(), "<a>\xB5</a>\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
    fs::remove_all(dir);
}
