#include "main/cameraimagefifo.h"

#include "common/base/errorcodes.h"
#include "processing/resultimage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

ResultImage* makeImage(int32_t counter, int32_t processingResult = 0)
{
    auto* image = new ResultImage(nullptr);
    image->setImageCounter(counter);
    image->setProcessingResult(processingResult);
    return image;
}

// Takes the next image and gives it back; the counter, or the failure code.
int32_t takeCounter(CameraImageFifo& fifo, int32_t timeoutMs = 1000)
{
    ResultImage* image = nullptr;
    const int32_t result = fifo.getNextImage(&image, timeoutMs);
    if (result < 0) {
        EXPECT_EQ(image, nullptr);
        return result;
    }
    const int32_t counter = image->imageCounter();
    EXPECT_EQ(fifo.releaseUserImage(image), E_OK);
    return counter;
}

TEST(CameraImageFifo, KeepsTheNewestWhenNobodyDrains)
{
    CameraImageFifo fifo;
    for (int32_t i = 1; i <= 10; ++i)
        fifo.appendImage(makeImage(i));
    EXPECT_EQ(fifo.received(), 10);
    EXPECT_EQ(takeCounter(fifo), 5);
    fifo.appendImage(makeImage(11));
    EXPECT_EQ(fifo.setSize(2), E_OK);
    EXPECT_EQ(takeCounter(fifo), 10);
    EXPECT_EQ(takeCounter(fifo), 11);
    EXPECT_EQ(takeCounter(fifo, 50), E_CAMERA_IMAGE_FIFO_GET_IMAGE_TIMEOUT);
}

TEST(CameraImageFifo, FailedImagesAreNeverHandedOut)
{
    CameraImageFifo fifo;
    fifo.appendImage(makeImage(1, -1801));
    fifo.appendImage(makeImage(2, 11));
    EXPECT_EQ(takeCounter(fifo), -1801);
    ResultImage* image = nullptr;
    EXPECT_EQ(fifo.getNextImage(&image, 100), 11);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(fifo.releaseUserImage(image), E_OK);
    ResultImage stranger(nullptr);
    EXPECT_EQ(fifo.releaseUserImage(&stranger), E_CAMERA_IMAGE_FIFO_IMAGE_NOT_FOUND);
}

TEST(CameraImageFifo, OneGetterAtATime)
{
    CameraImageFifo fifo;
    std::atomic<int32_t> first{1};
    std::thread waiter([&] {
        int32_t result;
        do
            result = takeCounter(fifo, 5000);
        while (result == E_CAMERA_IMAGE_FIFO_ALREADY_WAITING);
        first = result;
    });
    // A second getter is refused while the first waits.
    int32_t second = 0;
    while (second != E_CAMERA_IMAGE_FIFO_ALREADY_WAITING) {
        ResultImage* none = nullptr;
        second = fifo.getNextImage(&none, 1);
        ASSERT_EQ(none, nullptr);
    }
    fifo.appendImage(makeImage(7));
    waiter.join();
    EXPECT_EQ(first.load(), 7);
    fifo.appendImage(makeImage(8));
    EXPECT_EQ(takeCounter(fifo), 8);
}

TEST(CameraImageFifo, ErrorsDisableAndAbort)
{
    CameraImageFifo fifo;
    fifo.appendImage(makeImage(1));
    fifo.postError(-1234); // a posted error comes before any ready image
    EXPECT_EQ(takeCounter(fifo), -1234);
    EXPECT_EQ(takeCounter(fifo), 1);

    std::atomic<int32_t> waiting{1};
    std::thread waiter([&] { waiting = takeCounter(fifo, 5000); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    fifo.appendImage(makeImage(2));
    EXPECT_EQ(fifo.flushWithError(-1402), E_OK);
    waiter.join();
    // The waiter got either the image appended before the flush or the posted error.
    EXPECT_TRUE(waiting.load() == 2 || waiting.load() == -1402) << waiting.load();
    EXPECT_EQ(takeCounter(fifo), E_CAMERA_IMAGE_FIFO_WAIT_DISABLED);
    fifo.clearError();
    fifo.enable();
    fifo.appendImage(makeImage(3));
    EXPECT_EQ(takeCounter(fifo), 3);

    fifo.disable();
    EXPECT_EQ(takeCounter(fifo), E_CAMERA_IMAGE_FIFO_WAIT_DISABLED);
    fifo.enable();
    std::thread aborted([&] { waiting = takeCounter(fifo, 5000); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    fifo.abortWaiting();
    aborted.join();
    // A waiter inside is released with -1505; one that came too late is refused with -1504.
    EXPECT_TRUE(waiting.load() == E_CAMERA_IMAGE_FIFO_GET_ABORTED || waiting.load() == E_CAMERA_IMAGE_FIFO_ABORTED)
        << waiting.load();
    EXPECT_EQ(takeCounter(fifo), E_CAMERA_IMAGE_FIFO_ABORTED);
}

TEST(CameraImageFifo, AFlushWithAnErrorNeverLeavesAGetterAnInternalFault)
{
    // A getter woken for an image that a flush with an error takes away before the getter holds
    // the list must report the error (or find the FIFO off), never an internal fault.
    CameraImageFifo fifo;
    std::atomic<bool> done{false};
    std::atomic<int32_t> internal{0};
    std::atomic<int32_t> other{0};
    std::thread getter([&] {
        while (!done.load()) {
            const int32_t got = takeCounter(fifo, 100);
            if (got == E_CAMERA_IMAGE_FIFO_INTERNAL)
                ++internal;
            else if (got < 0 && got != -1402 && got != E_CAMERA_IMAGE_FIFO_WAIT_DISABLED &&
                     got != E_CAMERA_IMAGE_FIFO_GET_IMAGE_TIMEOUT && got != E_CAMERA_IMAGE_FIFO_ALREADY_WAITING)
                other = got;
        }
    });
    for (int32_t i = 1; i <= 20000 && internal.load() == 0; ++i) {
        fifo.appendImage(makeImage(i));
        // Now and then the getter is woken and flushed in between, as on a loaded machine.
        for (int32_t spin = 0; spin < i % 64; ++spin)
            std::this_thread::yield();
        ASSERT_EQ(fifo.flushWithError(-1402), E_OK);
        fifo.clearError();
        fifo.enable();
    }
    done = true;
    getter.join();
    EXPECT_EQ(internal.load(), 0);
    EXPECT_EQ(other.load(), 0);
}

TEST(CameraImageFifo, TeardownReleasesReadyAndHeldImages)
{
    auto fifo = std::make_unique<CameraImageFifo>();
    fifo->appendImage(makeImage(1));
    fifo->appendImage(makeImage(2));
    ResultImage* held = nullptr;
    ASSERT_EQ(fifo->getNextImage(&held, 100), E_OK);
    fifo.reset(); // both go with it; a leak checker would object otherwise
}

} // namespace
