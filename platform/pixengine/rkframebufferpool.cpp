#include "rkframebufferpool.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t kBufferAlignment = 64;

void* allocateAligned(std::size_t bytes)
{
    void* buffer = std::aligned_alloc(kBufferAlignment, (bytes + kBufferAlignment - 1) / kBufferAlignment * kBufferAlignment);
    if (!buffer)
        throw std::bad_alloc();
    return buffer;
}

} // namespace

RkFrameBufferPool& RkFrameBufferPool::instance()
{
    // Never destroyed: images in static storage may give buffers back during exit.
    static auto* pool = new RkFrameBufferPool;
    return *pool;
}

RkFrameBufferPool::Format* RkFrameBufferPool::find(std::size_t bytes)
{
    const auto it = std::find_if(m_formats.begin(), m_formats.end(),
                                 [bytes](const Format& format) { return format.bytes == bytes; });
    return it == m_formats.end() ? nullptr : &*it;
}

void RkFrameBufferPool::dropStale()
{
    for (auto it = m_formats.begin(); it != m_formats.end();) {
        if (m_takes - it->lastTake <= kStaleAfterTakes) {
            ++it;
            continue;
        }
        for (void* buffer : it->idle)
            std::free(buffer);
        m_idleBytes -= it->idle.size() * it->bytes;
        it = m_formats.erase(it);
    }
}

void* RkFrameBufferPool::take(std::size_t bytes)
{
    if (bytes == 0)
        return nullptr;
    if (bytes < kMinPooledBytes)
        return allocateAligned(bytes);
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        ++m_takes;
        Format* format = find(bytes);
        if (!format) {
            m_formats.push_back(Format{bytes, m_takes, {}});
            format = &m_formats.back();
        }
        format->lastTake = m_takes;
        if (!format->idle.empty()) {
            void* buffer = format->idle.back();
            format->idle.pop_back();
            m_idleBytes -= bytes;
            ++m_reused;
            return buffer;
        }
        ++m_allocated;
        // A new format is the moment to let go of the old ones.
        dropStale();
    }
    return allocateAligned(bytes);
}

void RkFrameBufferPool::give(void* buffer, std::size_t bytes)
{
    if (!buffer)
        return;
    if (bytes >= kMinPooledBytes) {
        std::lock_guard<std::mutex> locker(m_mutex);
        dropStale();
        Format* format = find(bytes);
        if (format && m_idleBytes + bytes <= kMaxIdleBytes) {
            format->idle.push_back(buffer);
            m_idleBytes += bytes;
            return;
        }
    }
    std::free(buffer);
}

void RkFrameBufferPool::trim()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    for (Format& format : m_formats) {
        for (void* buffer : format.idle)
            std::free(buffer);
        format.idle.clear();
    }
    m_formats.clear();
    m_idleBytes = 0;
}

std::size_t RkFrameBufferPool::idleBuffers() const
{
    std::lock_guard<std::mutex> locker(m_mutex);
    std::size_t count = 0;
    for (const Format& format : m_formats)
        count += format.idle.size();
    return count;
}

std::size_t RkFrameBufferPool::idleBytes() const
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_idleBytes;
}

unsigned long long RkFrameBufferPool::reusedCount() const
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_reused;
}

unsigned long long RkFrameBufferPool::allocatedCount() const
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_allocated;
}
