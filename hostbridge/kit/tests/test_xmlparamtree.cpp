#include "paramrows.h"
#include "paramtreefixture.h"
#include "xmlparamtree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace paramtest;
namespace fs = std::filesystem;

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeAll(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// An option tree in a test window, reading files from its own temporary folder.
class XmlTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/kestrix-xmltree-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        ASSERT_TRUE(owner.make());
        ASSERT_TRUE(tree.Create(PTREES_NOTIFY | WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 400}, &owner, kTreeId));
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::permissions(folder, fs::perms::owner_all, ignored);
        fs::remove_all(folder, ignored);
    }
    bool load(const std::string& text, const char* file = "options.xml")
    {
        writeAll(folder / file, text);
        tree.SetFileName((folder / file).c_str());
        return tree.ReadFile();
    }
    bool loadSample()
    {
        tree.SetFileName(KESTRIX_SAMPLE_OPTIONS);
        return tree.ReadFile();
    }
    std::vector<int> kinds()
    {
        std::vector<int> all;
        tree.ForEachItem(nullptr, [](CParamTree*, CParamItem* item, void* data) -> BOOL {
            static_cast<std::vector<int>*>(data)->push_back(item->Kind());
            return TRUE;
        }, &all);
        return all;
    }

    fs::path folder;
    Owner owner;
    CXmlParamTree tree;
};

TEST_F(XmlTree, SampleBuildsOneRowPerElementWithTheKindsOfItsTags)
{
    ASSERT_TRUE(loadSample());
    EXPECT_EQ(kinds(), (std::vector<int>{PITEM_GROUP, PITEM_GROUP, PITEM_GROUP, PITEM_GROUP, PITEM_TEXT, PITEM_INT,
                                         PITEM_FLOAT, PITEM_FLOAT, PITEM_COMBO, PITEM_BUTTON, PITEM_STATIC, PITEM_TEXT,
                                         PITEM_GROUP, PITEM_INT, PITEM_GROUP, PITEM_COLOR, PITEM_COLOR, PITEM_MATRIX,
                                         PITEM_TEXT}));
    EXPECT_FALSE(tree.TakeModified());

    CParamItem* gain = tree.ItemOf("Device", "Gain");
    ASSERT_NE(gain, nullptr);
    EXPECT_NE(dynamic_cast<CParamItemNumber*>(gain), nullptr) << "a full int Format makes a number row";
    EXPECT_EQ(text(gain->Value()), "12");
    EXPECT_TRUE(gain->HasCheckBox()) << "it has a Default";
    CParamItem* skip = tree.ItemOf("Device/Advanced", "Line skip");
    ASSERT_NE(skip, nullptr);
    EXPECT_NE(dynamic_cast<CParamItemEdit*>(skip), nullptr) << "a short Format makes a plain field";
    EXPECT_EQ(skip->Kind(), PITEM_INT);
    EXPECT_EQ(text(tree.ItemOf("Device", "Exposure")->Value()), "0.0020[s]");
    EXPECT_EQ(tree.ItemOf("Device", "Camera name")->Caption(), "Camera name");
    EXPECT_EQ(tree.ItemOf("Device", "Camera name")->Description(), "Name shown in the title bar\n");
    EXPECT_EQ(tree.ItemOf("Display", "Background")->Value(), 0x808080);
    EXPECT_TRUE(tree.ItemOf("Device", "")->Expanded());
    EXPECT_FALSE(tree.ItemOf("Display", "")->Expanded());
    EXPECT_EQ(tree.ItemOf("Device", "")->ControlId(), 100);
    EXPECT_EQ(tree.ItemOf("Device", "Resolution")->Value(), 1);
    EXPECT_EQ(tree.IntValueOf("Device", "Gain"), 12);
    EXPECT_EQ(tree.HiddenOf("Device", "Service code"), 1);
    EXPECT_EQ(tree.ValueOf("Nowhere", "Gain"), "");
}

TEST_F(XmlTree, FindsByGroupPathAndAnyPartOfTheName)
{
    ASSERT_TRUE(load("<G Type=expand Value=1 Name=Device InfoText=x Format=none>"
                     "<Edit Type=t Value=a Name=\"Fast capture mode\" InfoText=x Format=text/>"
                     "<Edit Type=t Value=b Name=\"Fast capture\" InfoText=x Format=text/></G>"
                     "<G Type=e Value=2 Name=\"Quoted\" InfoText=x Format=none>"
                     "<Edit Type=t Value=c Name=Inner InfoText=x Format=text/></G>"));
    EXPECT_EQ(tree.ValueOf("Device", "Fast capture"), "a") << "the first in document order";
    EXPECT_EQ(tree.ValueOf("Device", "capture\""), "b");
    EXPECT_EQ(tree.ItemOf("Quoted", "Inner"), nullptr) << "a quoted group Name never matches a segment";
    EXPECT_EQ(tree.ValueOf("\"Quoted\"", "Inner"), "c");
    EXPECT_EQ(tree.ItemOf("Device/Missing", ""), nullptr);
}

TEST_F(XmlTree, SetValueTextMapsComboTextsAndChangesOnlyWhatDiffers)
{
    ASSERT_TRUE(loadSample());
    owner.notes.clear();
    EXPECT_TRUE(tree.SetValueText("Device", "Gain", "12", true));
    EXPECT_TRUE(owner.notes.empty()) << "the stored value sends nothing";
    EXPECT_TRUE(tree.SetValueText("Device", "Gain", "40", true));
    EXPECT_EQ(tree.ValueOf("Device", "Gain"), "40");
    EXPECT_EQ(owner.codes(), std::vector<int>{PTREEN_ITEMCHANGED});
    EXPECT_TRUE(tree.TakeModified());

    EXPECT_TRUE(tree.SetValueText("Device", "Resolution", "2560x1920", false));
    EXPECT_EQ(tree.ValueOf("Device", "Resolution"), "2");
    EXPECT_EQ(tree.ItemOf("Device", "Resolution")->Value(), 2);
    EXPECT_TRUE(tree.SetValueText("Device", "Resolution", "800x600", false));
    EXPECT_EQ(tree.ValueOf("Device", "Resolution"), "800x600") << "a text not in the list is stored unchanged";

    EXPECT_TRUE(tree.SetValueText("Device", "Camera name", "Left <port> = 2", false));
    EXPECT_EQ(tree.ValueOf("Device", "Camera name"), "Left <port> = 2");
    EXPECT_FALSE(tree.SetValueText("Device", "White balance", "1", false)) << "a button takes no text";
    EXPECT_TRUE(tree.SetValueText("Nowhere", "x", "1", false));
}

TEST_F(XmlTree, WriteFileReadsBackTheSameValuesAlsoWithBlanks)
{
    ASSERT_TRUE(loadSample());
    const fs::path copy = folder / "copy.ini";
    tree.SetFileName(copy.c_str());
    tree.SetValueText("Device", "Camera name", "two words", false);
    tree.SetFloatValue("Device", "Gamma", 2.5, false);
    auto* colour = tree.ItemOf("Display", "Overlay colour");
    colour->SetValue(RGB(1, 2, 3));
    EXPECT_TRUE(tree.StoreItemValue(colour));
    tree.ItemOf("Display", "")->SetExpanded(true);
    EXPECT_TRUE(tree.StoreExpandState(tree.ItemOf("Display", "")));
    EXPECT_TRUE(tree.StoreExpandState(tree.ItemOf("Device", "")) && tree.TypeOf("Device", "") == "expand");
    ASSERT_TRUE(tree.WriteFile());
    EXPECT_FALSE(tree.TakeModified());

    CXmlParamTree again;
    ASSERT_TRUE(again.Create(WS_CHILD, RECT{0, 0, 300, 400}, &owner, 8));
    again.SetFileName(copy.c_str());
    ASSERT_TRUE(again.ReadFile());
    EXPECT_EQ(again.ValueOf("Device", "Camera name"), "two words");
    EXPECT_EQ(text(again.ItemOf("Device", "Camera name")->Value()), "two words");
    EXPECT_EQ(again.FloatValueOf("Device", "Gamma"), 2.5);
    EXPECT_EQ(again.IntValueOf("Display", "Overlay colour"), int(RGB(1, 2, 3)));
    EXPECT_EQ(again.TypeOf("Display", ""), "expand");
    EXPECT_EQ(again.ValueOf("Device", "Serial number"), "KX-0042");
}

TEST_F(XmlTree, FailedReadsKeepTheOldRowsAndAFailedWriteKeepsTheOldFile)
{
    ASSERT_TRUE(loadSample());
    CParamItem* gain = tree.ItemOf("Device", "Gain");
    for (const char* bad : {"<a Name=\"x>", "<a><b></c></a>", ""}) {
        EXPECT_FALSE(load(bad, "bad.xml")) << bad;
        EXPECT_EQ(tree.ItemOf("Device", "Gain"), gain);
        EXPECT_EQ(tree.ValueOf("Device", "Gain"), "12");
    }
    tree.SetFileName((folder / "missing.xml").c_str());
    EXPECT_FALSE(tree.ReadFile());
    EXPECT_TRUE(tree.SetIntValue("Device", "Gain", 7, false));
    EXPECT_EQ(text(gain->Value()), "7");

    // A write cut short (file size limit) and a folder that refuses the temporary file.
    writeAll(folder / "options.xml", "old contents");
    tree.SetFileName((folder / "options.xml").c_str());
    {
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        small.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &small);
        EXPECT_FALSE(tree.WriteFile());
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }
    EXPECT_TRUE(tree.TakeModified()) << "the modified flag stays";
    EXPECT_EQ(readAll(folder / "options.xml"), "old contents");
    const fs::path locked = folder / "locked";
    fs::create_directory(locked);
    writeAll(locked / "options.xml", "old contents");
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    tree.SetFileName((locked / "options.xml").c_str());
    if (::access(locked.c_str(), W_OK) != 0) {
        EXPECT_FALSE(tree.WriteFile());
        EXPECT_EQ(readAll(locked / "options.xml"), "old contents");
    }
}

TEST_F(XmlTree, MalformedElementsStopTheBuildKeepingEarlierRows)
{
    const std::string good = "<G Type=x Value=1 Name=G InfoText=x Format=none>"
                             "<Edit Type=t Value=5 Name=A InfoText=x Format=\"int\"/>";
    for (const char* bad : {"<Edit Type=t Value=1 InfoText=x Format=text/>", "<Edit Type=t Value=1 Name=B InfoText=x/>",
                            "<Edit Type=t Value=1 Name=B InfoText=x Format=\"%%garbage\"/>"}) {
        EXPECT_FALSE(load(good + bad + "<Edit Type=t Value=2 Name=C InfoText=x Format=text/></G>")) << bad;
        EXPECT_NE(tree.ItemOf("G", "A"), nullptr) << bad;
        EXPECT_EQ(tree.ItemOf("G", "C"), nullptr) << bad;
    }
    std::string deep;
    for (int i = 0; i < 10000; ++i)
        deep += "<e" + std::to_string(i) + "x Type=x Value=1 Name=G InfoText=x Format=none>";
    EXPECT_FALSE(load(deep, "deep.xml"));
    std::string wide = "<G Type=x Value=1 Name=G InfoText=x Format=none";
    for (int i = 0; i < 100000; ++i)
        wide += " a" + std::to_string(i) + "=1";
    EXPECT_TRUE(load(wide + "/>", "wide.xml"));
    EXPECT_EQ(tree.IntValueOf("G", ""), 1);
}

TEST_F(XmlTree, DefaultsCopyBothWaysAndRawValuesNeedTheirAttribute)
{
    ASSERT_TRUE(load("<G Type=x Value=1 Name=G InfoText=x Format=none>"
                     "<Edit Type=t Value=12 Default=5 Name=N InfoText=x Format=\"int\"/>"
                     "<Edit Type=t Value=3 Default Name=E InfoText=x Format=\"int\" RawValue=r/>"
                     "<Edit Type=t Value=4 Name=P InfoText=x Format=\"int\"/></G>"));
    EXPECT_TRUE(tree.SetValuesFromDefaults());
    EXPECT_EQ(tree.ValueOf("G", "N"), "5");
    EXPECT_EQ(text(tree.ItemOf("G", "N")->Value()), "5");
    EXPECT_EQ(tree.ValueOf("G", "E"), "") << "a Default without a value copies as empty";
    tree.SetIntValue("G", "N", 9, false);
    EXPECT_TRUE(tree.SetDefaultsFromValues());
    EXPECT_EQ(tree.DefaultOf("G", "N"), "9");

    EXPECT_TRUE(tree.SetRawValueText("G", "E", "raw text"));
    EXPECT_EQ(tree.RawValueOf("G", "E"), "\"raw text\"");
    EXPECT_FALSE(tree.SetRawValueText("G", "P", "x"));
    EXPECT_TRUE(tree.SetRawValueText("G", "Missing", "x"));
}

TEST_F(XmlTree, NamesDeletionAndAddedItems)
{
    ASSERT_TRUE(loadSample());
    EXPECT_EQ(tree.NameAt(1), "TabSection") << "entry 0 is the comment";
    EXPECT_EQ(tree.NameAt(0), "");
    EXPECT_TRUE(tree.SetName("Display", "Screen"));
    EXPECT_EQ(tree.ItemOf("Screen", "")->Caption(), "Screen");

    EXPECT_TRUE(tree.DeleteElement("Device/Advanced"));
    EXPECT_EQ(tree.ItemOf("Device/Advanced", ""), nullptr);
    EXPECT_EQ(tree.ItemOf("Device", "Line skip"), nullptr);

    XmlNode* added = tree.AddItem(nullptr, "Extra/Edit", "\"text\"", "Note", "hello", "t", "A note");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(tree.AddItem(nullptr, "Extra/Edit", "x", "y", "z", "t", "i"), added) << "an existing element is kept";
    EXPECT_EQ(tree.AddItem(nullptr, "", "x", "y", "z", "t", "i"), nullptr);
}

TEST_F(XmlTree, ExportsAnHtmlFormWithEscapedTexts)
{
    ASSERT_TRUE(load("<Root Type=x Value=0 Name=Cam InfoText=\"Top\" Format=none>"
                     "<Combo Type=combo Value=1 Name=Size InfoText=s Format=none Index=a,b,c/>"
                     "<Edit Type=t Value=v Name=\"<b>bold</b>\" InfoText=i Format=text/></Root>",
                     "Options.XML"));
    ASSERT_TRUE(tree.WriteHtml(""));
    const std::string html = readAll(folder / "options.html");
    const std::string expected =
        "<html><head><title>Parameters</title></head><body text=\"#ffffff\" bgcolor=\"#000080\">\r\n"
        "<style>aside{background-image:linear-gradient(black,transparent);}</style><aside>\r\n"
        "<a href=\"/index.htm\" style=\"color:white\">Image</a><p>\r\n"
        "<form action = '/form' > \r\n"
        "<table border=\"0\" cellpadding=\"0\" cellspacing=\"4\">\r\n"
        "<tr><td align=\"left\"><u><b>Cam</u></b></td><td><input type=\"hidden\" name=\"Cam\" value=\"ROOTKEY\" "
        "title=\"Top\"></td></tr>\r\n"
        "<tr><td align=\"left\">Size</td><td><select size=\"1\" name=\"Size\" title=s>\r\n"
        "<option value=\"a\">a</option>\r\n"
        "<option selected value=\"b\">b</option>\r\n"
        "<option value=\"c\">c</option>\r\n"
        "</select></td></tr>\r\n"
        "<tr><td align=\"left\">\"&lt;b&gt;bold&lt;/b&gt;\"</td><td><input type=\"text\" "
        "name=\"\"&lt;b&gt;bold&lt;/b&gt;\"\" size=\"10\" value=\"v\" title=i></td></tr>\r\n"
        "<tr><td align=\"left\"><u>                          </u></td><td><input type=\"hidden\" name=\"ENDFORM\" "
        "value=\"ENDFORM\"></td></tr>\r\n"
        "</table>\r\n"
        "<input type=submit></form></body></html>\r\n";
    EXPECT_EQ(html, expected);

    tree.SetFileName((folder / "plain.txt").c_str());
    writeAll(folder / "plain.txt", "keep");
    EXPECT_FALSE(tree.WriteHtml("")) << "the derived name would be the option file";
    EXPECT_FALSE(tree.WriteHtml((folder / "plain.txt").c_str()));
    EXPECT_EQ(readAll(folder / "plain.txt"), "keep");
}

TEST_F(XmlTree, TabsFilterTopLevelGroupsAndHiddenDecidesAlone)
{
    ASSERT_TRUE(loadSample());
    EXPECT_FALSE(tree.BuildTabs()) << "no strip yet";
    ASSERT_TRUE(tree.CreateTabs(&owner, nullptr, 300, 1040));
    EXPECT_EQ(tree.TabStrip().Padding().cx, 6);
    tree.SetTabHeight(42);
    RECT placed{};
    tree.TabStrip().GetWindowRect(&placed);
    EXPECT_EQ(placed.top, 42);
    EXPECT_EQ(placed.bottom - placed.top, 42);
    EXPECT_EQ(tree.TabStrip().ItemSize().cy, 32);

    ASSERT_TRUE(tree.BuildTabs());
    ASSERT_EQ(tree.TabStrip().GetItemCount(), 2);
    EXPECT_EQ(tree.TabStrip().GetCurSel(), 0);
    char caption[32] = {};
    TCITEMA tab{TCIF_TEXT, 0, 0, caption, sizeof caption, 0, 0};
    tree.TabStrip().GetItem(1, &tab);
    EXPECT_STREQ(caption, "Display");

    ASSERT_TRUE(tree.SetVisibleItems());
    EXPECT_FALSE(tree.ItemOf("Device", "Gain")->Hidden());
    EXPECT_FALSE(tree.ItemOf("Display", "Background")->Hidden());
    EXPECT_TRUE(tree.ItemOf("TabSection", "Tab1")->Hidden()) << "its top-level tag is on no tab";
    EXPECT_FALSE(tree.ItemOf("Display", "Status")->Hidden()) << "Hidden 0 shows on every tab";
    EXPECT_TRUE(tree.ItemOf("Device", "Service code")->Hidden());
    tree.TabStrip().SetCurSel(1);
    tree.SetVisibleItems();
    EXPECT_TRUE(tree.ItemOf("Device", "Gain")->Hidden());
    EXPECT_FALSE(tree.ItemOf("Display", "Background")->Hidden());
    EXPECT_FALSE(tree.ItemOf("Display", "Status")->Hidden());

    ASSERT_TRUE(load("<G Type=x Value=1 Name=G InfoText=x Format=none/>"));
    ASSERT_TRUE(tree.BuildTabs());
    EXPECT_EQ(tree.TabStrip().GetItemCount(), 0);
}

} // namespace
