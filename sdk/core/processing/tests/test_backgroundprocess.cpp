/*
 * Runs a job whose end the test controls on an opened fake camera, and checks how it starts,
 * reports its status, aborts and unregisters. The job loops until the test sets its release flag
 * or an abort is requested, so the checks made in between meet a running job. Status and abort go
 * through the camera's ioctl, as a client would use them. The frame count and time arithmetic is
 * tested apart, without a camera.
 */
#include "adapterfixture.h"

#include "common/base/errorcodes.h"
#include "common/utils/miscfunctions.h"
#include "processing/backgroundprocess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// A job that runs until it is released or aborted; an abort fails it with -4606.
class HeldJob : public BackgroundProcess
{
public:
    explicit HeldJob(Camera* camera) : BackgroundProcess(camera, 7) {}
    // The thread executes this class's run() and uses its atomics, so it has to end here, before
    // they are destroyed; the base destructor would come too late.
    ~HeldJob() override { endThread(); }

    std::atomic<bool> release{false};
    std::atomic<int32_t> prepared{0};
    std::atomic<bool> sawAbort{false};

protected:
    void prepare() override { prepared.fetch_add(1); }
    void run() override
    {
        m_result.store(0);
        raiseProgress(40);
        m_secondsRemaining.store(12);
        while (!release.load() && !abortRequested())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sawAbort.store(abortRequested());
        m_result.store(abortRequested() ? E_CREATE_BLACKSHADING_ABORT : 0);
        // The state is written last: whoever sees it leave Running finds the result and sawAbort
        // already set.
        m_state.store(abortRequested() ? Failed : Finished);
    }
};

void waitForEnd(const BackgroundProcess& job)
{
    // Gives up after 5000 sleeps of at least 1 ms without failing the test; the caller's own
    // checks then show a job that still runs.
    for (int i = 0; i < 5000 && job.state() == BackgroundProcess::Running; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

class BackgroundJobs : public OpenedAdapter
{
protected:
    void SetUp() override { ASSERT_GE(open(FakeSensor{}), 0); }

    int32_t ioctl(uint32_t code, const void* input, int32_t inputSize, void* output, int32_t* outputSize)
    {
        return m_camera->ioctl(code, IoctlBuffers{input, inputSize, output, outputSize});
    }
    // The job unregisters itself right after it signals its end.
    bool unregistered()
    {
        for (int i = 0; i < 5000; ++i) {
            if (!m_camera->getBackgroundProcessRef().job())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    int32_t poll(BackgroundProcessStatus& status)
    {
        int32_t size = sizeof status;
        return ioctl(0x20009, nullptr, 0, &status, &size);
    }
};

} // namespace

TEST(BackgroundProcessArithmetic, EstimatesAndCapsFrameCounts)
{
    // A frame takes its exposure plus 0.3 s. 100 frames of 10.3 s need 1030 s, over the budget of
    // 300 but below four times that, so the answer is 1. 2000 frames of 2.3 s need 4600 s, hence
    // 2, and 130 fit. Exposure 0 still costs 0.3 s, so 3 frames fit into 1 s.
    struct Case
    {
        int32_t exposureUs, budget, frames, answer, capped;
    } cases[] = {
        {10000000, 300, 100, 1, 29}, // 10.3 s a frame: 29 fit into 300 s
        {10000000, 300, 200, 2, 29}, // 2060 s needed, above four budgets
        {1000, 300, 10, 0, 10},      // fits
        {2000000, 300, 2000, 2, 130}, {0, 1, 100, 2, 3},
    };
    for (const Case& c : cases) {
        int32_t frames = c.frames;
        EXPECT_EQ(BackgroundProcess::limitFrameCount(c.exposureUs, c.budget, frames), c.answer) << c.frames;
        EXPECT_EQ(frames, c.capped) << c.frames;
    }
    // Ten frames of 2.3 s take 23 s; the last argument divides that, and 2.3 comes out as 2 whole
    // seconds.
    EXPECT_EQ(BackgroundProcess::estimateSeconds(2000000, 10, 1), 23);
    EXPECT_EQ(BackgroundProcess::estimateSeconds(2000000, 10, 10), 2);
    // No 32-bit overflow for the longest exposure and a large count.
    EXPECT_EQ(BackgroundProcess::estimateSeconds(120000000, 100000, 1), 12030000);
}

TEST_F(BackgroundJobs, RunsPollsAndEndsThroughTheStatusRecord)
{
    // The -9 marks fields that a poll has not written.
    BackgroundProcessStatus status{-9, -9, -9, -9, -9};
    EXPECT_EQ(poll(status), E_OK) << "no job ever ran";
    EXPECT_EQ(status.operation, -9);

    HeldJob job(m_camera);
    BackgroundProcessStatus fresh{};
    job.getStatus(fresh);
    EXPECT_EQ(fresh.state, 2);
    EXPECT_EQ(fresh.secondsRemaining, 0);
    EXPECT_TRUE(job.abortRequested()) << "until a start clears it";

    ASSERT_EQ(job.start(), E_OK);
    EXPECT_EQ(job.prepared.load(), 1);
    EXPECT_EQ(job.start(), E_BACKGROUND_PROCESS_RUNNING);
    HeldJob other(m_camera);
    // A second job on the same camera is refused with another code than a repeated start, and
    // before its prepare() runs.
    EXPECT_EQ(other.start(), E_CAMERA_BACKGROUND_OPERATION_ACTIVE);
    EXPECT_EQ(other.prepared.load(), 0);

    EXPECT_EQ(poll(status), 0);
    EXPECT_EQ(status.operation, 7);
    EXPECT_EQ(status.state, 1);
    job.release.store(true);
    waitForEnd(job);
    EXPECT_EQ(poll(status), 0);
    EXPECT_EQ(status.state, 2);
    EXPECT_EQ(status.result, 0);
    EXPECT_EQ(status.progress, 40);
    // The job left 12 here and never cleared it; an ended job still reports 0.
    EXPECT_EQ(status.secondsRemaining, 0);
    EXPECT_FALSE(job.sawAbort.load());

    // A job is reused: the second run starts over.
    job.release.store(false);
    ASSERT_EQ(job.start(), E_OK);
    EXPECT_EQ(job.prepared.load(), 2);
    EXPECT_EQ(ioctl(0x2000A, nullptr, 0, nullptr, nullptr), E_OK);
    // Read without waiting, so the abort call must not return before the job has left its loop.
    EXPECT_TRUE(job.sawAbort.load());
    EXPECT_EQ(poll(status), E_CREATE_BLACKSHADING_ABORT);
    // An aborted run also reports state 2; the poll's return value sets it apart from the first
    // run, which gave 0.
    EXPECT_EQ(status.state, 2);
    EXPECT_EQ(ioctl(0x2000A, nullptr, 0, nullptr, nullptr), E_OK) << "nothing runs";
    EXPECT_TRUE(unregistered());
}

TEST_F(BackgroundJobs, CloseAbortsTheRunningJob)
{
    HeldJob job(m_camera);
    ASSERT_EQ(job.start(), E_OK);
    EXPECT_EQ(m_camera->prepareClose(), E_OK);
    EXPECT_TRUE(job.sawAbort.load());
    EXPECT_EQ(job.state(), BackgroundProcess::Failed);
    EXPECT_TRUE(unregistered());
}
