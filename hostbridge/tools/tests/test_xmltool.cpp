/*
 * Runs the XML command-line tool as a child process and checks its exit status and standard
 * output. The fixture writes each input to a file in a folder of its own, passes that path through
 * the shell and collects the answer in an Outcome. Well-formed input is compared in formatted and
 * compact renderings, while broken input goes through a parameterised test that expects one line
 * with code, text and place.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Outcome
{
    // Exit code, or -1 if the pipe did not open or the shell did not exit normally.
    int status;
    std::string out;
};

class XmlTool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        folder = fs::temp_directory_path() / ("xmltool-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path write(const std::string& text)
    {
        const fs::path path = folder / "in.xml";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the tool starts.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    static Outcome run(const std::string& arguments)
    {
        const std::string command = std::string(XMLTOOL) + " " + arguments + " 2>/dev/null";
        Outcome result{-1, {}};
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe)
            return result;
        char buffer[4096];
        size_t n = 0;
        // Reads to end of file before pclose, so the child never blocks on a full pipe or loses
        // its reader.
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            result.out.append(buffer, n);
        const int status = ::pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    Outcome parse(const std::string& text, const char* mode = "")
    {
        return run("--parse " + write(text).string() + " " + mode);
    }

    fs::path folder;
};

TEST_F(XmlTool, FormatsByDefaultAndOnRequest)
{
    const std::string formatted = "<a>\n\t<b/>\n\t<c>\n\t\tx\n\t</c>\n</a>\n";
    for (const char* mode : {"", "--format"}) {
        const Outcome r = parse("<a><b/><c>x</c></a>", mode);
        EXPECT_EQ(r.status, 0) << mode;
        EXPECT_EQ(r.out, formatted) << mode;
    }
}

TEST_F(XmlTool, CompactRendering)
{
    const Outcome r = parse("<a>\n  <b/>\n  <c>x</c>\n</a>\n", "--compact");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "<a><b/><c>x</c></a>");
}

struct Broken
{
    const char* name;
    std::string text;
    std::string answer;
};

// Alternating names, as a start tag that begins with the open element's name closes it.
std::string nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += i % 2 ? "<b>" : "<a>";
    return text;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in Broken's namespace.
// Failures then show the short name rather than the object's bytes.
void PrintTo(const Broken& broken, std::ostream* out)
{
    *out << broken.name;
}

class XmlToolErrors : public XmlTool, public ::testing::WithParamInterface<Broken>
{
};

TEST_P(XmlToolErrors, PrintsCodeTextAndPlaceAndFails)
{
    const Outcome r = parse(GetParam().text);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, GetParam().answer + "\n");
}

// Columns count from 1 and point just past the text consumed: "</c>" fills columns 1 to 4, so the
// error is at column 5. The names become test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Input, XmlToolErrors,
    ::testing::Values(Broken{"UnmatchedEndTagOnLineThree", "<a>\n<b>\n</c>", "6 Unmatched end tag at line 3, column 5"},
                      Broken{"TopLevelEndTag", "</a>", "6 Unmatched end tag at line 1, column 5"},
                      Broken{"Truncated", "<a><b x=\"1", "5 Unmatched quote at line 1, column 11"},
                      Broken{"UnmatchedQuote", "<a x=\"1>y</a>", "5 Unmatched quote at line 1, column 14"},
                      // 256 tags of three bytes: the 257th opens at byte 769.
                      Broken{"TenThousandNested", nested(10000), "7 Unexpected token found at line 1, column 769"}),
    [](const ::testing::TestParamInfo<Broken>& info) { return std::string(info.param.name); });

TEST_F(XmlTool, ManyAttributesOnOneElement)
{
    std::string text = "<a";
    for (int i = 0; i < 100000; ++i)
        text += " k" + std::to_string(i) + "=" + std::to_string(i);
    // Values stay unquoted (" k0=0 k1=1"), and the output must repeat them in the same order.
    text += "/>";
    const Outcome r = parse(text, "--compact");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, text);
}

TEST_F(XmlTool, EmptyFileIsAnEmptyDocument)
{
    const Outcome r = parse("");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
}

// Status 1 means the input failed, 2 that the arguments were wrong.
TEST_F(XmlTool, MissingFileAndBadArgumentsFail)
{
    EXPECT_EQ(run("--parse " + (folder / "none.xml").string()).status, 1);
    EXPECT_EQ(run("--bogus").status, 2);
    EXPECT_EQ(run("").status, 2);
}

} // namespace
