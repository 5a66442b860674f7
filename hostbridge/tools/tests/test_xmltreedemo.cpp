/*
 * Drives the XML tree demo program through the shell with a sample options file and scripts of
 * user steps. The tests compare the PNG it renders with golden images, look for the changed values
 * in the options file it writes, and expect a failing status for bad input. Outputs go to a
 * per-process folder that is removed after each test.
 */
#include "pngfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path kData = KESTRIX_TOOLS_TESTS;
const fs::path kSample = KESTRIX_SAMPLE_OPTIONS;

class XmlTreeDemo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("xmltree-demo-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Returns the raw wait status from std::system, not the exit code (exit code 1 arrives as 256
    // on Linux), so callers compare it only with zero.
    int run(const std::string& arguments)
    {
        const std::string command = std::string(XMLTREE_DEMO) + " " + kSample.string() + " " + arguments;
        return std::system(command.c_str());
    }
    static std::string readAll(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Pixel for pixel: the raster and the font are the stand-in's own, so images are stable.
    static void expectSameImage(const fs::path& made, const fs::path& golden)
    {
        int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
        std::vector<uint32_t> a, b;
        ASSERT_TRUE(gdiReadPng(made.c_str(), w1, h1, a));
        ASSERT_TRUE(gdiReadPng(golden.c_str(), w2, h2, b)) << golden;
        // Equal sizes must be established before the loop, which indexes both pixel arrays by the
        // first one's length. A failed ASSERT leaves only this helper; the calling test carries
        // on.
        ASSERT_EQ(w1, w2);
        ASSERT_EQ(h1, h2);
        size_t differing = 0;
        for (size_t i = 0; i < a.size(); ++i)
            differing += a[i] != b[i];
        EXPECT_EQ(differing, 0u) << made << " differs from " << golden;
    }

    fs::path folder;
};

TEST_F(XmlTreeDemo, ScriptedChangesRenderAsTheGoldenImageAndAreWrittenBack)
{
    const fs::path png = folder / "tree.png";
    const fs::path out = folder / "out.ini";
    ASSERT_EQ(run("--render " + png.string() + " --script " + (kData / "data/tree_script.txt").string() + " --write " +
                  out.string()),
              0);
    expectSameImage(png, kData / "golden/xmltree_script.png");
    const std::string written = readAll(out);
    // Each fragment is searched for separately, so their order in the file does not matter, but
    // spacing, quoting and attribute order within a fragment do.
    for (const char* change : {"Value=42 Default=5 Name=Gain", "Value=1.04 Name=Gamma", "Value=2 Name=Resolution",
                               "Value=65280 Name=\"Overlay colour\"", "Value=0 Name=\"White balance\"",
                               "<Display Type=expand", "<Device Type=expand", "<Advanced Type=colapse"})
        EXPECT_NE(written.find(change), std::string::npos) << change;
}

TEST_F(XmlTreeDemo, PalettePopupRendersAsTheGoldenImage)
{
    const fs::path png = folder / "palette.png";
    ASSERT_EQ(run("--render " + png.string() + " --script " + (kData / "data/palette_script.txt").string()), 0);
    expectSameImage(png, kData / "golden/xmltree_palette.png");
}

TEST_F(XmlTreeDemo, BadInputAnswersWithAnError)
{
    const fs::path script = folder / "bad.txt";
    // The step names a row that the tree is expected not to have, so the run has to fail.
    std::ofstream(script) << "type 5 Nowhere|Nothing\n";
    EXPECT_NE(run("--script " + script.string() + " 2>/dev/null"), 0);
    // Calls the program directly because run() would put the sample file first.
    EXPECT_NE(std::system((std::string(XMLTREE_DEMO) + " /nonexistent.ini 2>/dev/null").c_str()), 0);
}

} // namespace
