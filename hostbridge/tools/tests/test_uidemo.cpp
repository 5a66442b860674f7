// The bridge's windows as the demo program shows them after a script of user steps, held against
// golden images (regenerate them with scripts/make_hostbridge_ui_goldens.sh when the windows change).
#include "pngfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path kData = KESTRIX_TOOLS_TESTS;

struct Image
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

Image load(const fs::path& path)
{
    Image image;
    EXPECT_TRUE(gdiReadPng(path.c_str(), image.width, image.height, image.pixels)) << path;
    return image;
}

struct Area
{
    int left, top, right, bottom;
};

// Pixels that differ outside the skipped area.
size_t differing(const Image& a, const Image& b, const Area& skip)
{
    size_t count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const bool skipped = x >= skip.left && x < skip.right && y >= skip.top && y < skip.bottom;
            count += !skipped && a.at(x, y) != b.at(x, y);
        }
    return count;
}

class UiDemo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("hostbridge-ui-demo-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

TEST_F(UiDemo, ScriptedPreviewAndOptionsWindowMatchTheirGoldenImages)
{
    const std::string command = std::string(UI_DEMO) + " --script " + (kData / "data/ui_demo_script.txt").string() +
                                " --shots " + folder.string() + " > " + (folder / "out.txt").string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The status pane with the picture counter and the rate: they follow the clock.
    const struct
    {
        const char* shot;
        const char* golden;
        bool countersShown;
    } windows[] = {{"01_Preview.png", "golden/ui_demo_preview_fit.png", false},
                   {"02_USB_3.0_Camera.png", "golden/ui_demo_options.png", true},
                   {"02_Preview.png", "golden/ui_demo_preview_lens.png", false}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.shot);
        const Image made = load(folder / w.shot);
        const Image golden = load(kData / w.golden);
        ASSERT_EQ(made.width, golden.width);
        ASSERT_EQ(made.height, golden.height);
        const Area counters = w.countersShown ? Area{298, made.height - 28, made.width, made.height} : Area{0, 0, 0, 0};
        EXPECT_EQ(differing(made, golden, counters), 0u);
    }
}

} // namespace
