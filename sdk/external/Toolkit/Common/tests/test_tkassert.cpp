#include "tkbase.h"
#include "tkcriticalsection.h"
#include "tkevent.h"
#include "tkexceptions.h"
#include "tkflag.h"
#include "tkmutex.h"
#include "tktestutil.h"
#include "xdebuglogfile.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct NullRecordCase
{
    const char* what;
    std::function<int()> call;
};

const NullRecordCase kNullRecordCases[] = {
    {"tk_mutex_lock", [] { return tk_mutex_lock(nullptr); }},
    {"tk_mutex_unlock", [] { return tk_mutex_unlock(nullptr); }},
    {"tk_mutex_destroy", [] { return tk_mutex_destroy(nullptr); }},
    {"tk_recursive_mutex_lock", [] { return tk_recursive_mutex_lock(nullptr); }},
    {"tk_recursive_mutex_unlock", [] { return tk_recursive_mutex_unlock(nullptr); }},
    {"tk_criticalsection_lock", [] { return tk_criticalsection_lock(nullptr, 10); }},
    {"tk_criticalsection_trylock", [] { return tk_criticalsection_trylock(nullptr); }},
    {"tk_criticalsection_unlock", [] { return tk_criticalsection_unlock(nullptr); }},
    {"tk_flag_set", [] { return tk_flag_set(nullptr, 1); }},
    {"tk_flag_wait", [] { return tk_flag_wait(nullptr, 1, 0, 0, nullptr); }},
    {"tk_event_destroy", [] { return tk_event_destroy(nullptr); }},
    {"tk_mutex_create", [] { return tk_mutex_create(nullptr); }},
};

// Restores the debug log every test of this file may replace.
class TKAssertTest : public testing::Test
{
protected:
    void TearDown() override { XDebugLogFile::create(""); }
};

TEST_F(TKAssertTest, NullRecordRaisesAssertionWithAndWithoutDebugLog)
{
    for (bool withLog : {true, false}) {
        if (withLog)
            XDebugLogFile::create("");
        else
            XDebugLogFile::destroy();
        for (const NullRecordCase& c : kNullRecordCases) {
            testing::internal::CaptureStderr();
            EXPECT_THROW(c.call(), XAssertion) << c.what;
            const std::string err = testing::internal::GetCapturedStderr();
            EXPECT_EQ(err.find("Assertion failed") != std::string::npos, withLog) << c.what;
        }
    }
}

TEST_F(TKAssertTest, AssertionLineGoesToTheDebugLogFile)
{
    tktest::TempDir dir;
    ASSERT_TRUE(dir.valid());
    XDebugLogFile::create(dir.file("debug.log").c_str());
    EXPECT_THROW(tk_mutex_lock(nullptr), XAssertion);
    const std::string text = tktest::readFile(dir.file("debug.log"));
    EXPECT_NE(text.find(">> Log file started at "), std::string::npos);
    const std::string tail = text.substr(text.rfind("\r\n") + 2);
    EXPECT_EQ(tail.rfind("tkmutex.cpp(", 0), 0u) << tail;
    EXPECT_NE(tail.find(") : Assertion failed (pMutex != nullptr)\n"), std::string::npos) << tail;
}

TEST(TKExceptionsTest, TextsAndCodes)
{
    EXPECT_STREQ(XErr().what(), "X runtime error");
    const XFileErr io(5);
    EXPECT_STREQ(io.what(), "file io error");
    EXPECT_EQ(io.osError(), 5);
    const XFileOpenErr open(2);
    EXPECT_STREQ(open.what(), "file open error");
    EXPECT_EQ(open.osError(), 2);
    EXPECT_THROW(throw XFileOpenErr(2), XOSErr);
    EXPECT_THROW(throw XFileErr(2), XErr);
    EXPECT_THROW(throw XAssertion("x"), std::logic_error);
}

} // namespace
