#include "imagebuffermanager.h"

#include "cameras/common/cameraclasslog.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int32_t kNoFreeBuffer = -110601;
constexpr int32_t kBufferNotReleased = -110602;
constexpr int32_t kResizeBuffersUsed = -110603;
// Cache-line alignment keeps the decoders' vector loads on whole lines.
constexpr size_t kAlignment = 64;

} // namespace

ImageBufferManager::ImageBufferManager(uint32_t count, bool keepBuffers)
    : m_slots(count)
    , m_keepBuffers(keepBuffers)
{
}

ImageBufferManager::~ImageBufferManager()
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (Slot& slot : m_slots)
        release(slot);
}

bool ImageBufferManager::allocate(Slot& slot, uint32_t size)
{
    const size_t rounded = (size_t(size) + kAlignment - 1) / kAlignment * kAlignment;
    slot.buffer = static_cast<uint8_t*>(std::aligned_alloc(kAlignment, rounded ? rounded : kAlignment));
    if (!slot.buffer)
        return false;
    slot.size = size;
    slot.inUse = true;
    return true;
}

void ImageBufferManager::release(Slot& slot)
{
    std::free(slot.buffer);
    slot.buffer = nullptr;
    slot.size = 0;
}

int32_t ImageBufferManager::getBuffer(uint8_t** buffer, uint32_t size)
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (Slot& slot : m_slots) {
        if (!slot.inUse && slot.buffer && slot.size >= size) {
            slot.inUse = true;
            *buffer = slot.buffer;
            return 0;
        }
    }
    for (Slot& slot : m_slots) {
        if (!slot.buffer) {
            if (allocate(slot, size)) {
                *buffer = slot.buffer;
                return 0;
            }
            break;
        }
    }
    for (Slot& slot : m_slots) {
        if (!slot.inUse && slot.buffer) {
            release(slot);
            if (allocate(slot, size)) {
                *buffer = slot.buffer;
                return 0;
            }
        }
    }
    CLASS_CHECK(kNoFreeBuffer);
    return kNoFreeBuffer;
}

int32_t ImageBufferManager::releaseBuffer(const uint8_t* buffer)
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (Slot& slot : m_slots) {
        if (slot.buffer && slot.buffer == buffer) {
            slot.inUse = false;
            if (!m_keepBuffers)
                release(slot);
            return 0;
        }
    }
    return kBufferNotReleased;
}

void ImageBufferManager::freeUnusedBuffers()
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (Slot& slot : m_slots) {
        if (!slot.inUse)
            release(slot);
    }
}

uint32_t ImageBufferManager::countAllocated()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return uint32_t(std::count_if(m_slots.begin(), m_slots.end(),
                                  [](const Slot& slot) { return slot.buffer != nullptr; }));
}

int32_t ImageBufferManager::resize(uint32_t count)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (count < m_slots.size()) {
        const auto used = std::count_if(m_slots.begin(), m_slots.end(),
                                        [](const Slot& slot) { return slot.inUse; });
        if (size_t(used) > count)
            return kResizeBuffersUsed;
        auto firstFree = std::stable_partition(m_slots.begin(), m_slots.end(),
                                               [](const Slot& slot) { return slot.inUse; });
        std::stable_partition(firstFree, m_slots.end(),
                              [](const Slot& slot) { return slot.buffer != nullptr; });
        for (size_t i = count; i < m_slots.size(); ++i)
            release(m_slots[i]);
        m_slots.resize(count);
    } else {
        m_slots.resize(count);
    }
    return 0;
}
