#include "comregistry.h"

#include "smallfilesystem.h"
#include "tempconfighome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace fs = std::filesystem;

class ComRegistry : public TempConfigHome
{
};

TEST_F(ComRegistry, ValuesKeysAndSubtreeRemoval)
{
    EXPECT_EQ(comreg::registryFile(), (m_home / "Kestrix/comregistry").string());
    ASSERT_TRUE(comreg::setValue("CLSID\\{A}\\InprocServer32", "@", "/x/lib.so"));
    ASSERT_TRUE(comreg::setValue("CLSID\\{A}\\InprocServer32", "ThreadingModel", "Both"));
    ASSERT_TRUE(comreg::setValue("CLSID\\{A}", "@", "Name with = sign"));
    ASSERT_TRUE(comreg::setValue("CLSID\\{B}", "@", "other"));
    std::string value;
    EXPECT_TRUE(comreg::getValue("CLSID\\{A}", "@", &value));
    EXPECT_EQ(value, "Name with = sign");
    EXPECT_EQ(comreg::values("CLSID\\{A}\\InprocServer32").at("ThreadingModel"), "Both");
    EXPECT_EQ(comreg::subKeys("CLSID"), (std::vector<std::string>{"{A}", "{B}"}));
    EXPECT_FALSE(comreg::getValue("CLSID\\{A}", "missing", &value));
    EXPECT_FALSE(comreg::setValue("K", "n", "two\nlines"));

    EXPECT_TRUE(comreg::deleteKey("CLSID\\{A}"));
    EXPECT_FALSE(comreg::keyExists("CLSID\\{A}"));
    EXPECT_FALSE(comreg::keyExists("CLSID\\{A}\\InprocServer32"));
    EXPECT_TRUE(comreg::keyExists("CLSID\\{B}"));
    EXPECT_TRUE(comreg::deleteKey("CLSID\\{A}")); // already gone
    EXPECT_FALSE(fs::exists(comreg::registryFile() + ".new"));
}

TEST_F(ComRegistry, LinesWithoutEqualsAreSkipped)
{
    fs::create_directories(m_home / "Kestrix");
    std::ofstream(m_home / "Kestrix/comregistry") << "stray\n[K]\nno value here\na=1\n";
    EXPECT_EQ(comreg::values("K"), (std::map<std::string, std::string>{{"a", "1"}}));
}

// Writers in parallel re-read under the lock, so none loses another's value.
TEST_F(ComRegistry, ParallelWritersLoseNothing)
{
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < 20; ++i)
                comreg::setValue("W", std::to_string(t) + "-" + std::to_string(i), "v");
        });
    }
    for (auto& w : writers)
        w.join();
    EXPECT_EQ(comreg::values("W").size(), 80u);
}

// A really full disk, at every free space from a page to a megabyte: a change that cannot be written
// is refused and keeps the registry byte for byte, one reported written reads back.
TEST_F(ComRegistry, AFullDiskKeepsTheRegistryOrWritesItWhole)
{
    SmallFileSystem disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot();
    const std::string home = disk.folder("config");
    ASSERT_FALSE(home.empty());
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    const std::string large(300 * 1024, 'v');
    const auto contents = [] {
        std::ifstream in(comreg::registryFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    for (const long long freeBytes : SmallFileSystem::kSweptFreeBytes) {
        SCOPED_TRACE(freeBytes);
        ASSERT_TRUE(disk.leaveFree(SmallFileSystem::kDefaultSize / 2));
        ASSERT_TRUE(comreg::deleteKey("Large"));
        ASSERT_TRUE(comreg::setValue("CLSID\\{A}", "@", "kept"));
        const std::string before = contents();
        ASSERT_TRUE(disk.leaveFree(freeBytes));
        if (comreg::setValue("Large", "@", large)) {
            std::string value;
            EXPECT_TRUE(comreg::getValue("Large", "@", &value));
            EXPECT_EQ(value, large) << "reported written, but not whole";
        } else {
            EXPECT_EQ(contents(), before);
        }
        std::size_t files = 0;
        for (const auto& entry : fs::directory_iterator(fs::path(home) / "Kestrix"))
            files += entry.path().filename() != "comregistry.lock" ? 1 : 0;
        EXPECT_EQ(files, 1u);
    }
}
