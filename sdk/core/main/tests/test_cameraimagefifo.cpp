#include "main/cameraimagefifo.h"

#include "common/base/errorcodes.h"
#include "processing/resultimage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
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
    // A getter woken for an image that is taken away before the getter holds the list reports
    // what took it (the error, the disabling, the abort) or waits on, never an internal fault.
    // The change comes in just that gap, whatever the scheduler does.
    struct Case
    {
        const char* name;
        std::function<void(CameraImageFifo&)> change;
        int32_t result;
    };
    const Case cases[] = {
        {"flush with an error", [](CameraImageFifo& f) { EXPECT_EQ(f.flushWithError(-1402), E_OK); }, -1402},
        {"plain flush", [](CameraImageFifo& f) { EXPECT_EQ(f.flush(), E_OK); },
         E_CAMERA_IMAGE_FIFO_GET_IMAGE_TIMEOUT},
        {"disabled and flushed",
         [](CameraImageFifo& f) {
             f.disable();
             EXPECT_EQ(f.flush(), E_OK);
         },
         E_CAMERA_IMAGE_FIFO_WAIT_DISABLED},
        {"aborted and flushed",
         [](CameraImageFifo& f) {
             f.abortWaiting();
             EXPECT_EQ(f.flush(), E_OK);
         },
         E_CAMERA_IMAGE_FIFO_GET_ABORTED},
    };
    for (const Case& c : cases) {
        CameraImageFifo fifo;
        int32_t wakes = 0;
        fifo.setWokenHookForTesting([&] {
            if (wakes++ == 0)
                c.change(fifo);
        });
        fifo.appendImage(makeImage(1));
        EXPECT_EQ(takeCounter(fifo, 50), c.result) << c.name;
        EXPECT_GE(wakes, 1) << c.name;
        fifo.setWokenHookForTesting({});
    }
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
