/*
 * Runs PollThread against a list function that plays back prepared answers, and compares the
 * events it sends with the expected ones. A test fills a Script; scriptedList hands out one answer
 * per call from the polling thread and signals the condition variable, and recordEvent stores what
 * the thread reports. The Script is shared by both threads under its mutex. It must be in place
 * before polling starts and outlive the thread, and the events are read after the thread has been
 * stopped.
 */
#include "cameras/common/pollthread.h"

#include "common/base/errorcodes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The list function's answers, one per call (the last repeats), and the events received.
struct Script
{
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::pair<int32_t, std::vector<std::string>>> answers;
    int32_t calls = 0;
    std::vector<std::pair<std::string, int32_t>> events;
};

// The list function has no user-data argument, so it reaches its script through this global.
Script* g_script = nullptr;

int32_t scriptedList(int32_t, ConnectedCameraList* list)
{
    std::lock_guard<std::mutex> lock(g_script->mutex);
    // A copy, not a reference, because pop_front below would destroy the element.
    const auto answer = g_script->answers.front();
    // The last answer stays in place, so extra cycles before the stop see an unchanged list and
    // add no events.
    if (g_script->answers.size() > 1)
        g_script->answers.pop_front();
    ++g_script->calls;
    g_script->changed.notify_all();
    list->clear();
    for (const std::string& guid : answer.second) {
        ConnectedCameraEntry entry{};
        // The entry starts zeroed and the last byte is never written, so a long identifier is cut
        // but still terminated.
        std::strncpy(entry.guid, guid.c_str(), sizeof entry.guid - 1);
        list->push_back(entry);
    }
    return answer.first;
}

void recordEvent(const ConnectedCameraEntry* camera, int32_t, int32_t event, void* userData)
{
    auto* script = static_cast<Script*>(userData);
    std::lock_guard<std::mutex> lock(script->mutex);
    script->events.emplace_back(camera->guid, event);
}

using Events = std::vector<std::pair<std::string, int32_t>>;

struct PollCase
{
    const char* name;
    std::vector<std::pair<int32_t, std::vector<std::string>>> answers; // first one at start
    Events expected;
};

void PrintTo(const PollCase& c, std::ostream* out)
{
    *out << c.name;
}

class PollThreadCycles : public testing::TestWithParam<PollCase>
{
};

TEST_P(PollThreadCycles, ReportsChangesAgainstThePreviousList)
{
    Script script;
    g_script = &script;
    for (const auto& answer : GetParam().answers)
        script.answers.push_back(answer);
    // The first answer is the list at the start and each further one is a cycle: three answers
    // make two cycles, and the wait below is for three calls.
    const int32_t cycles = static_cast<int32_t>(GetParam().answers.size()) - 1;
    {
        PollThread thread(scriptedList);
        ASSERT_EQ(thread.setEventCallback(recordEvent, &script), E_OK);
        ASSERT_EQ(thread.startPolling(), E_OK);
        std::unique_lock<std::mutex> lock(script.mutex);
        ASSERT_TRUE(script.changed.wait_for(lock, std::chrono::seconds(30),
                                            [&] { return script.calls >= cycles + 1; }));
        // The callbacks take the same mutex. Holding it during the stop could leave the thread
        // blocked while the stop waits for it.
        lock.unlock();
        EXPECT_EQ(thread.stop(), E_OK);
    }
    // The call count rises before the answer is compared, so reaching it does not mean the events
    // are in. They are checked after the stop.
    EXPECT_EQ(script.events, GetParam().expected);
    g_script = nullptr;
}

// Event 0 reports a camera gone and 1 a new one, with losses first. A second entry with a known
// identifier counts as new. A failed call does not count as an empty list: the next good answer is
// compared with the last good one.
INSTANTIATE_TEST_SUITE_P(
    Cases, PollThreadCycles,
    testing::Values(PollCase{"PresentAtStartIsKnown", {{0, {"A::M::1"}}, {0, {"A::M::1"}}}, {}},
                    PollCase{"ReplacedWithinOneCycle",
                             {{0, {"A::M::1"}}, {0, {"A::M::2"}}},
                             {{"A::M::1", 0}, {"A::M::2", 1}}},
                    PollCase{"DuplicateIdentifiers",
                             {{0, {"A::M::1"}}, {0, {"A::M::1", "A::M::1"}}},
                             {{"A::M::1", 1}}},
                    PollCase{"FailingListSkipsACycle",
                             {{0, {"A::M::1"}}, {-1, {}}, {0, {}}},
                             {{"A::M::1", 0}}}),
    [](const testing::TestParamInfo<PollCase>& info) { return std::string(info.param.name); });

TEST(PollThread, StartWithoutCallbackAndStopBeforeStart)
{
    Script script;
    script.answers.push_back({0, {}});
    g_script = &script;
    PollThread thread(scriptedList);
    EXPECT_EQ(thread.stop(), E_OK);
    EXPECT_EQ(thread.setEventCallback(nullptr, &script), E_GENERAL_POINTER_ZERO);
    // The refused callback leaves none set, so the start fails as well, before the list function
    // is called even once.
    EXPECT_EQ(thread.startPolling(), E_GENERAL_POINTER_ZERO);
    EXPECT_FALSE(thread.isRunning());
    EXPECT_EQ(script.calls, 0);
    g_script = nullptr;
}

} // namespace
