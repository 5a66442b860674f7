#pragma once

#include "pixengine_export.h"

#include <cstddef>
#include <mutex>
#include <vector>

// Frame-sized pixel buffers kept for reuse, so a live road whose format is stable allocates (and
// page-faults) no buffer per frame. Every RkImage takes its buffer here and gives it back when it
// lets go of it. Buffers are kept per format (byte size). The first take of a format the pool does
// not know is a format change: every other format's idle buffers are freed at once, and its buffers
// still in use are freed when they come back, unless the format is taken again meanwhile (a road
// that uses several formats per frame keeps them all). Small buffers bypass the pool. Thread-safe.
class PIXENGINE_EXPORT RkFrameBufferPool
{
public:
    // Buffers below this many bytes come from the heap each time.
    static constexpr std::size_t kMinPooledBytes = 128 * 1024;
    // Idle bytes kept in all. Within it a format keeps as many buffers as were in use at once,
    // so a road that holds many frames in flight (a filter pipe's queues) reuses them all.
    static constexpr std::size_t kMaxIdleBytes = std::size_t(1) << 30;
    // A format not taken within this many takes of others is stale: its idle buffers are freed,
    // and once none of its buffers is out it is forgotten (its next take is a format change).
    static constexpr unsigned long long kStaleAfterTakes = 256;

    static RkFrameBufferPool& instance();

    // A buffer of `bytes`, 64-byte aligned (from 4 MiB on, on a 2 MiB boundary, backed by huge
    // pages where the system allows); null only for zero bytes. Throws std::bad_alloc.
    void* take(std::size_t bytes);
    // Back from its user; `bytes` as taken.
    void give(void* buffer, std::size_t bytes);
    // Frees every idle buffer.
    void trim();

    std::size_t idleBuffers() const;
    std::size_t idleBytes() const;
    // Takes served from an idle buffer / by a new allocation, since the start.
    unsigned long long reusedCount() const;
    unsigned long long allocatedCount() const;

private:
    struct Format
    {
        std::size_t bytes = 0;
        unsigned long long lastTake = 0;
        std::size_t inUse = 0;
        // A newer format came since this one was last taken: its buffers are not kept.
        bool superseded = false;
        std::vector<void*> idle;
    };

    RkFrameBufferPool() = default;
    // With the lock held: frees the idle buffers of `format`.
    void freeIdle(Format& format);
    // With the lock held: a new format arrived; every other one lets go of its idle buffers.
    void supersedeAllBut(const Format& current);
    // With the lock held: frees the idle buffers of stale formats and forgets those with none out.
    void dropStale();
    Format* find(std::size_t bytes);

    mutable std::mutex m_mutex;
    std::vector<Format> m_formats;
    std::size_t m_idleBytes = 0;
    unsigned long long m_takes = 0;
    unsigned long long m_reused = 0;
    unsigned long long m_allocated = 0;
};
