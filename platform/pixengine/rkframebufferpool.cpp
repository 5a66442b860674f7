/*
 * Hands out pixel buffers and keeps returned ones in idle lists, one per byte size, so that a
 * later take of that size can skip the allocation. take() counts a buffer as in use and give()
 * undoes the count; the byte size is the only key that links the two. One mutex guards the lists
 * and counters, while new buffers are allocated outside it. Stale formats are dropped during later
 * takes, as no timer or thread does it.
 */
#include "rkframebufferpool.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace {

constexpr std::size_t kBufferAlignment = 64;
// Large buffers start on a huge-page boundary and ask for huge pages: their first touch then
// faults once per 2 MiB instead of once per 4 KiB page (a 110 MB panorama canvas or a
// 12 MP frame that the heap maps fresh would otherwise stall on tens of thousands of faults).
constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kHugePageFromBytes = 2 * kHugePage;

// std::aligned_alloc wants a size that is a multiple of the alignment: 100 bytes at 64 become 128.
std::size_t roundUp(std::size_t bytes, std::size_t alignment)
{
    return (bytes + alignment - 1) / alignment * alignment;
}

void* allocateAligned(std::size_t bytes)
{
    const bool huge = bytes >= kHugePageFromBytes;
    const std::size_t alignment = huge ? kHugePage : kBufferAlignment;
    void* buffer = std::aligned_alloc(alignment, roundUp(bytes, alignment));
    if (!buffer)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    // Only advice: where huge pages are off the buffer keeps small ones.
    if (huge)
        madvise(buffer, roundUp(bytes, alignment), MADV_HUGEPAGE);
#endif
    return buffer;
}

} // namespace

RkFrameBufferPool& RkFrameBufferPool::instance()
{
    // Never destroyed: images in static storage may give buffers back during exit.
    static auto* pool = new RkFrameBufferPool;
    return *pool;
}

// With the lock held. The pointer leads into m_formats, so it is good only until the next
// push_back or erase.
RkFrameBufferPool::Format* RkFrameBufferPool::find(std::size_t bytes)
{
    const auto it = std::find_if(m_formats.begin(), m_formats.end(),
                                 [bytes](const Format& format) { return format.bytes == bytes; });
    return it == m_formats.end() ? nullptr : &*it;
}

void RkFrameBufferPool::freeIdle(Format& format)
{
    for (void* buffer : format.idle)
        std::free(buffer);
    m_idleBytes -= format.idle.size() * format.bytes;
    format.idle.clear();
}

void RkFrameBufferPool::supersedeAllBut(const Format& current)
{
    for (Format& format : m_formats) {
        if (&format == &current)
            continue;
        freeIdle(format);
        format.superseded = true;
    }
}

void RkFrameBufferPool::dropStale()
{
    // A format with buffers still out keeps its entry, so that give() finds it, lowers inUse and,
    // seeing it superseded, frees the buffer.
    for (auto it = m_formats.begin(); it != m_formats.end();) {
        if (m_takes - it->lastTake <= kStaleAfterTakes) {
            ++it;
            continue;
        }
        freeIdle(*it);
        it->superseded = true;
        it = it->inUse == 0 ? m_formats.erase(it) : it + 1;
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
        // Must come before find(): erasing entries moves the ones behind them.
        dropStale();
        Format* format = find(bytes);
        if (!format) {
            m_formats.push_back(Format{bytes, m_takes, 0, false, {}});
            format = &m_formats.back();
            supersedeAllBut(*format);
        }
        format->lastTake = m_takes;
        // Taking a superseded format again makes its returning buffers worth keeping, so formats
        // used in turn settle into reuse.
        format->superseded = false;
        ++format->inUse;
        if (!format->idle.empty()) {
            void* buffer = format->idle.back();
            format->idle.pop_back();
            m_idleBytes -= bytes;
            ++m_reused;
            return buffer;
        }
        ++m_allocated;
    }
    // The lock is released here, so a slow allocation does not hold up other threads. inUse is
    // already raised and has to be lowered if the allocation throws; the format is looked up again
    // because the vector may have changed meanwhile.
    try {
        return allocateAligned(bytes);
    } catch (...) {
        std::lock_guard<std::mutex> locker(m_mutex);
        if (Format* format = find(bytes); format && format->inUse > 0)
            --format->inUse;
        throw;
    }
}

void RkFrameBufferPool::give(void* buffer, std::size_t bytes)
{
    if (!buffer)
        return;
    if (bytes >= kMinPooledBytes) {
        std::lock_guard<std::mutex> locker(m_mutex);
        Format* format = find(bytes);
        if (format && format->inUse > 0)
            --format->inUse;
        // The cap covers all formats together: with 1000 MiB idle, a returning 110 MiB buffer
        // would pass 1024 MiB and is freed instead.
        if (format && !format->superseded && m_idleBytes + bytes <= kMaxIdleBytes) {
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
    for (auto it = m_formats.begin(); it != m_formats.end();) {
        freeIdle(*it);
        // A format with nothing out is forgotten, so its next take counts as a format change and
        // supersedes the others.
        it = it->inUse == 0 ? m_formats.erase(it) : it + 1;
    }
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
