/*
 * Recycles image buffers of one format at a time, up to a fixed number on loan. A buffer leaves
 * through take(), travels in a record and returns through give() when that record is deleted,
 * unless handOver() releases it from the pool. One mutex guards format, idle list and counters,
 * while images are allocated and deleted outside it.
 */
#include "liveframepool.h"

namespace {

// Deleting the record returns the image; the pool outlives every record it made. The holder may
// exchange the image's pixels for a buffer of the same format, which serves the pool as well.
class PooledFrameRecord : public TransferData
{
public:
    PooledFrameRecord(RkImage* image, std::shared_ptr<LiveFramePool> pool)
        : TransferData(image, kTransferLentExchangeable), m_pool(std::move(pool))
    {
    }
    // The record's hold on the pool ends after this body, so the last record may destroy the pool
    // together with the image just returned.
    ~PooledFrameRecord() override { m_pool->give(theImage); }

private:
    std::shared_ptr<LiveFramePool> m_pool;
};

} // namespace

LiveFramePool::LiveFramePool(int capacity) : m_capacity(capacity) {}

LiveFramePool::~LiveFramePool()
{
    for (RkImage* image : m_idle)
        delete image;
}

bool LiveFramePool::hasFormat(const RkImage& image, const Format& format)
{
    return image.getWidth() == format.width && image.getHeight() == format.height &&
           image.getChannelNum() == format.channels && image.getBitDepth() == format.depth;
}

RkImage* LiveFramePool::take(int width, int height, int channels, RkImage::BitDepth depth)
{
    const Format wanted{width, height, channels, depth};
    std::unique_lock<std::mutex> locker(m_lock);
    if (!(wanted == m_format)) {
        m_format = wanted;
        std::vector<RkImage*> stale;
        stale.swap(m_idle);
        // Buffers lent out in the old format are freed when they come back.
        m_lent = 0;
        locker.unlock();
        for (RkImage* image : stale)
            delete image;
        locker.lock();
    }
    if (!m_idle.empty()) {
        RkImage* image = m_idle.back();
        m_idle.pop_back();
        ++m_lent;
        return image;
    }
    // With a capacity of 3 and three buffers lent, a fourth take() gets null.
    if (m_lent >= m_capacity)
        return nullptr;
    // Counted before unlocking, so that a concurrent take() sees the slot as used.
    ++m_lent;
    ++m_allocations;
    locker.unlock();
    return new RkImage(width, height, channels, depth);
}

void LiveFramePool::give(RkImage* image)
{
    if (!image)
        return;
    {
        std::lock_guard<std::mutex> locker(m_lock);
        if (hasFormat(*image, m_format)) {
            // Switching format and back resets the count while old buffers are still out; their
            // return must not push it below zero.
            m_lent = std::max(0, m_lent - 1);
            image->resetRoi();
            m_idle.push_back(image);
            return;
        }
    }
    delete image;
}

TransferData* LiveFramePool::makeRecord(RkImage* image)
{
    // Requires the pool to be owned by a shared_ptr.
    return new PooledFrameRecord(image, shared_from_this());
}

TransferData* LiveFramePool::handOver(RkImage* image)
{
    if (image) {
        std::lock_guard<std::mutex> locker(m_lock);
        // Frees the slot, so a later take() may allocate a replacement.
        if (hasFormat(*image, m_format))
            m_lent = std::max(0, m_lent - 1);
    }
    return new TransferData(image);
}

void LiveFramePool::trim()
{
    std::vector<RkImage*> idle;
    {
        std::lock_guard<std::mutex> locker(m_lock);
        idle.swap(m_idle);
    }
    for (RkImage* image : idle)
        delete image;
}

int LiveFramePool::allocations() const
{
    std::lock_guard<std::mutex> locker(m_lock);
    return m_allocations;
}
