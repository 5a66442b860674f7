#pragma once

// The buffer pool of one FireWire acquisition: one buffer per frame the acquisition can hold,
// handed to the transport as a table, with the count of buffers the SDK still holds. From how
// the SDK gives images back it decides whether frames reach the SDK in place or as copies.
#include "firecdefs.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class MemoryBufferManager;

class Control1394memory
{
public:
    // The transport sees only the leading buffer record; the counters behind it are the pool's.
    struct Entry
    {
        FRAME_BUFFER frame; // data null and size 0 once freed
        int32_t state;      // 0 before the first zero-copy claim, then 1, then 2
        int32_t holds;      // zero-copy claims not yet released
        int32_t remaining;  // fills still expected, -1 = endless
    };

    // loopCount 0 is a continuous acquisition (seven passes over the sequence, copy mode).
    Control1394memory(const FRAME_SEQUENCE& sequence, uint32_t loopCount, uint32_t copySlots);
    ~Control1394memory();
    Control1394memory(const Control1394memory&) = delete;
    Control1394memory& operator=(const Control1394memory&) = delete;

    // Hands the frame in *buffer to the SDK: in place, or as a copy from copyBuffers that
    // replaces *buffer.
    int32_t claim(void** buffer, MemoryBufferManager& copyBuffers);
    int32_t release(void* buffer, bool discarded, MemoryBufferManager& copyBuffers);
    int32_t owns(const void* buffer) const;
    bool isBusy() const;
    void finishAll();
    int32_t findEntry(const void* buffer, uint32_t* index) const;

    // The table for the transport's ACQPARA record, entry i at index i.
    FRAME_BUFFER** table() { return mTable.data(); }
    uint32_t count() const { return static_cast<uint32_t>(mEntries.size()); }
    Entry entry(uint32_t index) const;
    bool copyMode() const;

private:
    int32_t findEntryLocked(const void* buffer, uint32_t* index) const;
    int32_t registerCopy(void* copy);
    int32_t unregisterCopy(const void* copy);
    void countDown(Entry& entry);
    static void freeEntry(Entry& entry);

    std::vector<Entry> mEntries;
    std::vector<FRAME_BUFFER*> mTable;
    std::vector<void*> mCopies;
    mutable std::mutex mMutex;
    bool mCopyMode = false;
    int32_t mWindowDiscarded = 0;
    int32_t mWindowReleases = 0;
    int32_t mCopiesOutstanding = 0;
};
