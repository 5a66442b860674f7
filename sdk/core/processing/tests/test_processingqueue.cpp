#include "processing/processingqueue.h"
#include "processing/seriesimagecontainer.h"

#include "common/base/errorcodes.h"
#include "common/utils/internimage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Stand-ins for two cameras: the queue only compares their addresses and handles.
Camera* const kCameraA = reinterpret_cast<Camera*>(0x1000);
Camera* const kCameraB = reinterpret_cast<Camera*>(0x2000);
void* const kOwnerA = reinterpret_cast<void*>(0x10);
void* const kOwnerB = reinterpret_cast<void*>(0x20);

// A raw image recorded as fetched by owner, without pixels of its own, so that handing it back
// with no camera open frees it without complaint.
InternImage* makeImage(void* owner, int32_t kind)
{
    static uint8_t pixel;
    auto* image = new InternImage;
    image->metaData().exposureTimeUs = {1000, 1};
    image->metaData().kind = {0, 1};
    image->metaData().seriesIndex = {0, 1};
    image->assignImage(&pixel, 1, 1, 8, 0, owner, 0);
    image->removeImage();
    image->metaData().kind = {kind, 1};
    return image;
}

class ProcessingQueueTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_queue.addCamera(kOwnerA), E_OK);
        ASSERT_EQ(m_queue.addCamera(kOwnerB), E_OK);
    }
    InternImage* append(Camera* camera, int32_t kind, int32_t expected = E_OK)
    {
        InternImage* image = makeImage(camera == kCameraA ? kOwnerA : kOwnerB, kind);
        EXPECT_EQ(m_queue.append(image, camera), expected) << "kind " << kind;
        return image;
    }
    InternImage* next(Camera** camera = nullptr)
    {
        InternImage* image = nullptr;
        Camera* from = nullptr;
        EXPECT_EQ(m_queue.getNext(&image, &from), E_OK);
        if (camera)
            *camera = from;
        return image;
    }

    ProcessingQueue m_queue;
};

TEST_F(ProcessingQueueTest, AtMostFiveImagesWaitPerCamera)
{
    std::vector<InternImage*> queued;
    for (int i = 0; i < 5; ++i)
        queued.push_back(append(kCameraA, 0));
    append(kCameraA, 0);               // handed back, result 0
    InternImage* other = append(kCameraB, 0); // another camera has its own five
    for (InternImage* expected : queued) {
        InternImage* image = next();
        EXPECT_EQ(image, expected);
        delete image;
    }
    Camera* camera = nullptr;
    InternImage* image = next(&camera);
    EXPECT_EQ(image, other);
    EXPECT_EQ(camera, kCameraB);
    delete image;
}

TEST_F(ProcessingQueueTest, LiveImageReplacesOnlyTheNewestLiveOne)
{
    InternImage* single = append(kCameraA, 0);
    append(kCameraA, 1);
    InternImage* newest = append(kCameraA, 1); // swapped in place of the waiting live image
    append(kCameraA, 0);
    append(kCameraA, 1, E_PROCESSING_QUEUE_REPLACE_NOT_POSSIBLE); // newest waiting is a single
    InternImage* first = next();
    EXPECT_EQ(first, single);
    InternImage* second = next();
    EXPECT_EQ(second, newest);
    delete first;
    delete second;
    EXPECT_EQ(m_queue.removeCamera(kOwnerA), E_PROCESSING_QUEUE_CAMERA_HAS_IMAGES);
    EXPECT_EQ(m_queue.removeCameraImages(kCameraA), E_OK);
    EXPECT_EQ(m_queue.removeCamera(kOwnerA), E_OK);
    EXPECT_EQ(m_queue.removeCamera(kOwnerA), E_PROCESSING_QUEUE_REMOVE_CAMERA_NOT_KNOWN);
}

TEST_F(ProcessingQueueTest, SeriesStaysWholeOrGoesWhole)
{
    for (int i = 0; i < 4; ++i)
        append(kCameraA, 0);
    // Four waiting: the series is accepted and may exceed five.
    const std::vector<int32_t> series = {2, 3, 3, 4};
    for (int32_t kind : series)
        append(kCameraA, kind);
    for (int i = 0; i < 4 + 4; ++i)
        delete next();
    // Five waiting: the whole series is handed back.
    for (int i = 0; i < 5; ++i)
        append(kCameraA, 0);
    for (int32_t kind : series)
        append(kCameraA, kind);
    append(kCameraA, 5);
    append(kCameraA, -1);
    for (int i = 0; i < 5; ++i)
        delete next();
    EXPECT_EQ(m_queue.removeCamera(kOwnerA), E_OK);
}

TEST_F(ProcessingQueueTest, UnknownCameraAndDuplicateRegistration)
{
    InternImage* stranger = makeImage(reinterpret_cast<void*>(0x99), 0);
    EXPECT_EQ(m_queue.append(stranger, kCameraA), E_PROCESSING_QUEUE_APPEND_CAMERA_NOT_KNOWN);
    EXPECT_EQ(m_queue.addCamera(kOwnerA), E_PROCESSING_QUEUE_CAMERA_ALREADY_KNOWN);
}

TEST_F(ProcessingQueueTest, AbortReleasesEveryWaiter)
{
    InternImage* results[2] = {reinterpret_cast<InternImage*>(1), reinterpret_cast<InternImage*>(1)};
    std::thread first([&] { results[0] = next(); });
    std::thread second([&] { results[1] = next(); });
    m_queue.abortWaiting();
    first.join();
    second.join();
    EXPECT_EQ(results[0], nullptr);
    EXPECT_EQ(results[1], nullptr);
    EXPECT_EQ(next(), nullptr);
}

TEST_F(ProcessingQueueTest, TwoImageThreadsHandOverEveryImage)
{
    // Each image thread waits for its previous image to be taken, so nothing is refused: every
    // image must arrive, and a lost wake-up would leave the consumer waiting for ever.
    constexpr int32_t kPerCamera = 2000;
    std::atomic<int32_t> taken[2] = {{0}, {0}};
    std::thread consumer([&] {
        for (int32_t i = 0; i < 2 * kPerCamera; ++i) {
            Camera* camera = nullptr;
            InternImage* image = next(&camera);
            ASSERT_NE(image, nullptr);
            delete image;
            taken[camera == kCameraA ? 0 : 1].fetch_add(1);
        }
    });
    auto produce = [&](Camera* camera, std::atomic<int32_t>& counter) {
        for (int32_t i = 0; i < kPerCamera; ++i) {
            append(camera, 0);
            while (counter.load() <= i)
                std::this_thread::yield();
        }
    };
    std::thread first([&] { produce(kCameraA, taken[0]); });
    std::thread second([&] { produce(kCameraB, taken[1]); });
    first.join();
    second.join();
    consumer.join();
    EXPECT_EQ(taken[0].load(), kPerCamera);
    EXPECT_EQ(taken[1].load(), kPerCamera);
}

TEST(SeriesImageContainer, SlotsAndCapacity)
{
    SeriesImageContainer container;
    EXPECT_EQ(container.get(0), nullptr);
    EXPECT_EQ(container.init(kCameraA, 2, 2), E_OK);
    EXPECT_EQ(container.capacity(), 4u);
    InternImage* image = makeImage(kOwnerA, 2);
    EXPECT_EQ(container.store(image, 4), E_SERIES_IMAGE_CONT_INVALID_INDEX);
    EXPECT_EQ(container.store(image, 1), E_OK);
    InternImage* second = makeImage(kOwnerA, 3);
    EXPECT_EQ(container.store(second, 1), E_SERIES_IMAGE_CONT_INDEX_NOT_FREE);
    EXPECT_EQ(container.get(1), image);
    // A smaller series keeps the larger array; the stored image is handed back.
    EXPECT_EQ(container.init(kCameraA, 1, 2), E_OK);
    EXPECT_EQ(container.capacity(), 4u);
    EXPECT_EQ(container.get(1), nullptr);
    EXPECT_EQ(container.get(7), nullptr);
    EXPECT_EQ(container.store(second, 3), E_OK);
}

} // namespace
