#include "common/base/errorcodes.h"
#include "common/utils/internimage.h"
#include "main/cameraimagethread.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>

namespace {

// A camera side whose fetch waits until the test lets it answer: with the image, or with an error.
class ScriptedSource : public CameraImageSource
{
public:
    int32_t fetchImage(InternImage** image) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_fetches;
        m_wake.notify_all();
        m_wake.wait(lock, [this] { return m_answers > 0 || m_cancelled; });
        if (m_answers > 0)
            --m_answers;
        m_cancelled = false;
        *image = m_fetchError < 0 ? nullptr : &m_image;
        return m_fetchError;
    }
    int32_t cancelFetch() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The class's frame arrived just as fetching was switched off: the fetch still answers it.
        m_cancelled = true;
        m_wake.notify_all();
        return E_OK;
    }
    int32_t queueRawImage(InternImage*) override { return note(m_queued); }
    int32_t handleFetchError(int32_t code) override
    {
        m_lastError = code;
        return note(m_errors);
    }
    int32_t releaseRawImage(InternImage*) override { return note(m_released); }

    // Lets one fetch answer and waits until the thread handled it.
    void answerOnce(int32_t fetchError)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_fetchError = fetchError;
        const int32_t handled = m_handled;
        ++m_answers;
        m_wake.notify_all();
        m_wake.wait(lock, [&] { return m_handled > handled; });
    }

    // Waits until the thread is inside a fetch.
    void waitForFetch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait(lock, [this] { return m_fetches > 0; });
    }

    InternImage m_image;
    int32_t m_queued = 0;
    int32_t m_errors = 0;
    int32_t m_released = 0;
    int32_t m_lastError = 0;

private:
    int32_t note(int32_t& counter)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++counter;
        ++m_handled;
        m_wake.notify_all();
        return E_OK;
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    int32_t m_answers = 0;
    bool m_cancelled = false;
    int32_t m_fetchError = E_OK;
    int32_t m_handled = 0;
    int32_t m_fetches = 0;
};

TEST(CameraImageThread, QueuesImagesAndReportsErrorsWhileFetching)
{
    ScriptedSource source;
    CameraImageThread thread(&source);
    ASSERT_EQ(thread.setFetching(true), E_OK);
    source.answerOnce(E_OK);
    source.answerOnce(E_CAMERA_IMAGE_FIFO_INTERNAL);
    EXPECT_EQ(source.m_queued, 1);
    EXPECT_EQ(source.m_errors, 1);
    EXPECT_EQ(source.m_lastError, E_CAMERA_IMAGE_FIFO_INTERNAL);
    EXPECT_EQ(source.m_released, 0);
    EXPECT_EQ(thread.setFetching(false), E_OK);
}

TEST(CameraImageThread, ImageFetchedWhileSwitchingOffGoesBackWithTheSkipLine)
{
    ScriptedSource source;
    source.m_image.metaData().frameCounter = {42, 1};
    CameraImageThread thread(&source);
    ASSERT_EQ(thread.setFetching(true), E_OK);
    source.waitForFetch();
    testing::internal::CaptureStdout();
    // The thread waits in the fetch; switching off cancels it, and the frame it still answers
    // goes back to the class instead of into processing. The wait for idle returns after that.
    EXPECT_EQ(thread.setFetching(false), E_OK);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(source.m_released, 1);
    EXPECT_EQ(source.m_queued, 0);
    EXPECT_EQ(source.m_errors, 0);
    EXPECT_EQ(out.rfind("===== 00042 CameraImageThread: skip A: p=0x", 0), 0u) << out;
    EXPECT_EQ(out.back(), '\n');
}

} // namespace
