#include "comregistry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

class ComRegistry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_home = fs::temp_directory_path() / ("comreg-" + std::to_string(::getpid()));
        fs::remove_all(m_home);
        setenv("XDG_CONFIG_HOME", m_home.c_str(), 1);
    }
    void TearDown() override { fs::remove_all(m_home); }
    fs::path m_home;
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
