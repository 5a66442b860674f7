#include "kitlog.h"
#include "kitversion.h"

#include "win32.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

// This program's own version records; the line without '=' is skipped.
__attribute__((section(".verinfo"), used)) static const char kVersionRecords[] =
    "Translation=040904B0\n"
    "FileDescription=Kit tests\n"
    "FileVersion=1, 10, 135, 56\n"
    "a line without an equals sign\n"
    "Short=2.5\n"
    "Dotted=1.2\n"
    "Radix=0x10.010\n";

namespace {

std::string selfPath()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return std::string(path, n > 0 ? static_cast<size_t>(n) : 0);
}

class KitLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KitSetLogging(true);
        win32SetDebugSink([this](const char* text) { lines.push_back(text); });
    }
    void TearDown() override
    {
        win32ResetDebugSink();
        KitSetLogging(true);
    }
    std::vector<std::string> lines;
};

} // namespace

TEST_F(KitLogTest, LongMessageIsCutBehindThePrefix)
{
    const std::string message(3000, 'x');
    EXPECT_FALSE(KitLog(false, "%s", message.c_str()));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "CVersions::" + std::string(2036, 'x'));
}

TEST_F(KitLogTest, NullFormatAndSwitchedOffWriteNothing)
{
    EXPECT_TRUE(KitLog(true, nullptr));
    KitSetLogging(false);
    EXPECT_TRUE(KitLog(true, "hidden %d\n", 1));
    EXPECT_EQ(KitSpeak(7, "hidden"), 7);
    KitSetLogging(true);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(KitLog(true, "shown %d\n", 2));
    EXPECT_EQ(lines, std::vector<std::string>{"CVersions::shown 2\n"});
}

struct SpeechCase
{
    const char* name;
    std::vector<const char*> texts;
    std::vector<std::string> spoken;
};

class KitSpeech : public ::testing::TestWithParam<SpeechCase>
{
};

TEST_P(KitSpeech, RepeatedTextIsSpokenOnce)
{
    KitSetLogging(true);
    // A text of its own first, so the previous case's last text does not count.
    std::vector<const char*> texts{GetParam().name};
    texts.insert(texts.end(), GetParam().texts.begin(), GetParam().texts.end());
    win32ClearSpokenTexts();
    for (const char* text : texts) {
        const int ended = KitSpeechThreadsEnded();
        EXPECT_EQ(KitSpeak(3, "%s", text), 3);
        while (KitSpeechThreadsEnded() == ended)
            Sleep(1);
    }
    std::vector<std::string> expected{GetParam().name};
    expected.insert(expected.end(), GetParam().spoken.begin(), GetParam().spoken.end());
    EXPECT_EQ(win32SpokenTexts(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kit, KitSpeech,
    ::testing::Values(SpeechCase{"Twice", {"Starting", "Starting"}, {"Starting"}},
                      SpeechCase{"Alternating", {"Starting", "Stopping", "Starting"}, {"Starting", "Stopping", "Starting"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct VersionCase
{
    const char* name;
    const char* value;
    const char* text;
    uint32_t number;
};

class KitFileVersion : public ::testing::TestWithParam<VersionCase>
{
};

TEST_P(KitFileVersion, ReadsTextAndPackedNumber)
{
    char buffer[64] = "untouched";
    uint32_t number = 0xDEADBEEF;
    const int copied = KitGetFileVersion(selfPath().c_str(), GetParam().value, buffer, sizeof buffer, &number);
    EXPECT_EQ(copied, static_cast<int>(strlen(GetParam().text)));
    EXPECT_STREQ(buffer, copied ? GetParam().text : "untouched");
    EXPECT_EQ(number, GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(
    Kit, KitFileVersion,
    ::testing::Values(VersionCase{"FourNumbers", "FileVersion", "1, 10, 135, 56", 0x010A8738u},
                      VersionCase{"TwoNumbers", "Short", "2.5", 0x02050000u},
                      VersionCase{"OneDotTwo", "Dotted", "1.2", 0x01020000u},
                      VersionCase{"HexAndOctal", "Radix", "0x10.010", 0x10080000u},
                      VersionCase{"MissingValue", "ProductVersion", "", 0u}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KitFileVersionEdges, CutsToTheBufferAndNeedsARecord)
{
    char small[5];
    EXPECT_EQ(KitGetFileVersion(selfPath().c_str(), "FileVersion", small, sizeof small), 4);
    EXPECT_STREQ(small, "1, 1");
    uint32_t number = 1;
    char buffer[16];
    EXPECT_EQ(KitGetFileVersion("/etc/hostname", "FileVersion", buffer, sizeof buffer, &number), 0);
    EXPECT_EQ(number, 0u);
    EXPECT_EQ(KitGetFileVersion("/no/such/file", "FileVersion", buffer, sizeof buffer), 0);
    EXPECT_EQ(KitGetModuleVersion(), "Kit tests(1, 10, 135, 56)");
}

TEST_F(KitLogTest, LargestFreeRegionIsFreeAndLoggedWithTheModules)
{
    void* base = nullptr;
    const size_t largest = KitLargestFreeRegion(&base, false);
    ASSERT_GT(largest, 0u);
    MEMORY_BASIC_INFORMATION info;
    ASSERT_EQ(VirtualQuery(base, &info, sizeof info), sizeof info);
    EXPECT_EQ(info.State, static_cast<DWORD>(MEM_FREE));
    EXPECT_EQ(info.RegionSize, largest);
    EXPECT_TRUE(lines.empty());

    KitLogLargestFreeRegion();
    auto has = [this](const std::string& part) {
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(has("CVersions::State            : "));
    EXPECT_TRUE(has("CVersions::nProcess ID: " + std::to_string(getpid())));
    EXPECT_TRUE(has("hostbridgekit_tests (0x"));
    EXPECT_TRUE(has("CVersions::Largest Free Region : " + std::to_string(largest) + " bytes at "));
}
