/*
 * Tests that checkErrorAndLog returns false and writes one error line for a negative code, and
 * returns true without a line for 0 and a positive one. The fixture points the error channel of
 * the logger from getLogger at a file in a fresh folder, and the tests read that file back. A
 * separate test covers trimSourcePath.
 */
#include "common/base/checkerror.h"
#include "common/base/vexcamlogger.h"

#include "tempdir.h"

#include <gtest/gtest.h>

namespace {

class CheckErrorAndLog : public testing::Test
{
protected:
    void SetUp() override { getLogger()->open(VexcamLogger::ErrorChannel, m_dir.file("error.log").c_str()); }
    // Closes the file before m_dir removes the folder, and leaves the logger's channels off for
    // the next test.
    void TearDown() override { getLogger()->closeAll(); }
    std::vector<std::string> lines() { return readLines(m_dir.file("error.log")); }

    TempDir m_dir;
};

bool endsWith(const std::string& line, const std::string& tail)
{
    // The size test comes first, as the unsigned subtraction would wrap for a shorter line.
    return line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(CheckErrorAndLog, NegativeResultIsLoggedWithItsName)
{
    EXPECT_FALSE(checkErrorAndLog(-3302, "common/parameterif/parametergroupswitch", 42));
    const auto written = lines();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_TRUE(endsWith(written[0], "[Error] -3302 (E_PARAM_GROUP_SWITCH_GET_INT_PARAM_NOT_FOUND) in "
                                     "file common/parameterif/parametergroupswitch:42"))
        << written[0];
}

TEST_F(CheckErrorAndLog, SuccessAndWarningsPassSilently)
{
    EXPECT_TRUE(checkErrorAndLog(0, "x", 1));
    EXPECT_TRUE(checkErrorAndLog(101, "x", 2));
    EXPECT_TRUE(lines().empty());
}

TEST_F(CheckErrorAndLog, UnknownCodeIsNamedByNumber)
{
    EXPECT_FALSE(checkErrorAndLog(-1000001, "core/api/vexcamapi", 7));
    const auto written = lines();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_TRUE(endsWith(written[0], "[Error] -1000001 (Error -1000001) in file core/api/vexcamapi:7"));
}

TEST_F(CheckErrorAndLog, MacroNamesThisSourceBelowTheSdkFolder)
{
    // The check must stay on the line right after this one, or the expected number is wrong.
    const int line = __LINE__ + 1;
    EXPECT_FALSE(VEXCAM_CHECK(-1008));
    const auto written = lines();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_TRUE(endsWith(written[0], "in file common/base/tests/test_checkerror:" + std::to_string(line)))
        << written[0];
}

TEST(SourcePath, TrimsFolderAndExtension)
{
    // The last "/sdk/" wins over the earlier one, and constexpr makes the compiler run the
    // trimming.
    constexpr auto absolute = vexcam::trimSourcePath("/home/x/sdk/work/sdk/core/api/vexcamapi.cpp");
    EXPECT_STREQ(absolute.text, "core/api/vexcamapi");
    constexpr auto relative = vexcam::trimSourcePath("sdk/common/utils/internimage.cpp");
    EXPECT_STREQ(relative.text, "common/utils/internimage");
    // The scan for an extension stops at the last slash, so the dot in v1.2 stays.
    constexpr auto dotted = vexcam::trimSourcePath("../sdk/common/v1.2/file");
    EXPECT_STREQ(dotted.text, "common/v1.2/file");
}

} // namespace
