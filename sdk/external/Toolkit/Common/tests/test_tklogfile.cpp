#include "tkexceptions.h"
#include "tklogfile.h"
#include "tktestutil.h"
#include "xdebuglogfile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace {

// A log file in a fresh folder, read back as text.
class TKLogFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.valid());
        ASSERT_EQ(mLog.open(TKFilePath(path().c_str()), 'w'), 0);
    }
    std::string path() const { return mDir.file("log.txt"); }
    std::string text() const { return tktest::readFile(path()); }

    tktest::TempDir mDir;
    TKLogFile mLog;
};

struct IntCase
{
    int base;
    long long value;
    const char* expected;
};

class TKLogFileIntTest : public TKLogFileTest, public testing::WithParamInterface<IntCase>
{
};

TEST_P(TKLogFileIntTest, WritesInTheBase)
{
    const IntCase& c = GetParam();
    mLog.setBase(c.base);
    mLog.writeInt(c.value);
    EXPECT_EQ(text(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Bases, TKLogFileIntTest,
                         testing::Values(IntCase{10, -5, "-5"}, IntCase{2, 10, "1010"}, IntCase{16, 10, "0xa"},
                                         IntCase{8, 10, "012"}, IntCase{3, 0, "0"}, IntCase{36, 71, "135"},
                                         IntCase{0, 42, "42"}, IntCase{2, -1, "1111111111111111111111111111111111111111111111111111111111111111"}));

TEST_F(TKLogFileTest, UnsignedAndFourCharacterCodes)
{
    mLog.writeUInt(18446744073709551615ull);
    mLog.writeText(" ");
    mLog.writeFourCC(0x41424344u);
    mLog.writeText(" ");
    mLog.writeFourCC(0x41420044u);
    EXPECT_EQ(text(), "18446744073709551615 'ABCD'(1094861636) 1094844484");
}

TEST_F(TKLogFileTest, FormattedWriteIsNeverCut)
{
    const std::string longText(5000, 'x');
    EXPECT_EQ(mLog.writeFormat("<%s>%d", longText.c_str(), 7), 5003);
    EXPECT_EQ(text(), "<" + longText + ">7");
}

TEST_F(TKLogFileTest, WriteAfterExistingContentOfModeW)
{
    mLog.writeText("AB");
    ASSERT_EQ(mLog.open(TKFilePath(path().c_str()), 'w'), 0);
    mLog.writeText("x");
    EXPECT_EQ(text(), "xB");
    ASSERT_EQ(mLog.open(TKFilePath(path().c_str()), 'a'), 0);
    mLog.writeText("y");
    EXPECT_EQ(text(), "xBy");
}

TEST(TKLogFileStandaloneTest, RawWriteWithoutFileReturnsN)
{
    TKLogFile log;
    EXPECT_EQ(log.writeRaw("abc", 3), 3);
}

TEST(TKLogFileStandaloneTest, TimeStampHasItsForm)
{
    const std::string stamp = TKLogFile::timeStamp();
    EXPECT_TRUE(tktest::isTimeStamp(stamp)) << stamp;
}

const std::string kHeaderPattern = "\r\n" + std::string(80, '-') + "\r\n>> Log file started at ";

size_t count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class XDebugLogFileTest : public testing::Test
{
protected:
    void TearDown() override { XDebugLogFile::create(""); }
    tktest::TempDir mDir;
};

TEST_F(XDebugLogFileTest, TwoWritesGiveOneHeaderInANewFolder)
{
    const std::string file = mDir.file("logs/debug.log");
    XDebugLogFile* log = XDebugLogFile::create(file.c_str());
    ASSERT_EQ(XDebugLogFile::instance(), log);
    log->writeText("first");
    log->writeText("second");
    const std::string text = tktest::readFile(file);
    EXPECT_EQ(count(text, kHeaderPattern), 1u);
    ASSERT_EQ(text.rfind(kHeaderPattern, 0), 0u);
    const std::string rest = text.substr(kHeaderPattern.size());
    const std::string stamp = rest.substr(0, rest.find('\n') + 1);
    EXPECT_TRUE(tktest::isTimeStamp(stamp)) << rest;
    EXPECT_EQ(rest.substr(stamp.size()), "\r\nfirstsecond");
}

TEST_F(XDebugLogFileTest, ANewDebugLogAppendsWithItsOwnHeader)
{
    const std::string file = mDir.file("debug.log");
    tktest::writeFile(file, "old");
    XDebugLogFile::create(file.c_str())->writeText("new");
    XDebugLogFile::create(file.c_str())->writeText("newer");
    const std::string text = tktest::readFile(file);
    EXPECT_EQ(text.rfind("old", 0), 0u);
    EXPECT_EQ(count(text, kHeaderPattern), 2u);
    EXPECT_NE(text.find("new"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 5), "newer");
}

TEST_F(XDebugLogFileTest, OnlyTheLastFolderLevelIsCreated)
{
    try {
        XDebugLogFile::create(mDir.file("a/b/debug.log").c_str());
        FAIL() << "no exception";
    } catch (const XFileOpenErr& e) {
        EXPECT_EQ(e.osError(), ENOENT);
    }
    EXPECT_EQ(XDebugLogFile::instance(), nullptr);
    EXPECT_EQ(XDebugLogFile::writeToInstance("x", 1), 0);
}

TEST_F(XDebugLogFileTest, WithoutAFileTheTextGoesToStandardError)
{
    XDebugLogFile* log = XDebugLogFile::create("");
    testing::internal::CaptureStderr();
    log->writeText("hello");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind(kHeaderPattern, 0), 0u);
    EXPECT_EQ(err.substr(err.size() - 5), "hello");
}

TEST_F(XDebugLogFileTest, DestroyClearsTheInstance)
{
    XDebugLogFile::create("");
    XDebugLogFile::destroy();
    EXPECT_EQ(XDebugLogFile::instance(), nullptr);
    delete XDebugLogFile::create("");
    EXPECT_EQ(XDebugLogFile::instance(), nullptr);
}

} // namespace
