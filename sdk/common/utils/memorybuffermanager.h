#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

// A fixed number of reusable memory blocks. Each block starts with its int32 slot index; the
// pointer handed out lies just behind it.
class MemoryBufferManager
{
public:
    MemoryBufferManager(int32_t slotCount, bool keepAllocated);
    ~MemoryBufferManager();
    MemoryBufferManager(const MemoryBufferManager&) = delete;
    MemoryBufferManager& operator=(const MemoryBufferManager&) = delete;

    // Lends a block of at least size bytes: a free block that is large enough, else a new block
    // in an empty slot, else a free block replaced by a larger one. -10701 when every slot is in
    // use, -10704 when no allocation succeeded.
    int32_t getBuffer(void** pointer, int32_t size);
    // Takes a block back; -10702 for a pointer that is not a lent block of this pool.
    int32_t releaseBuffer(void* pointer);
    // 0 when pointer is the user pointer of a slot, else -10703.
    int32_t isBufferManaged(const void* pointer) const;

private:
    struct Slot
    {
        uint8_t* block = nullptr;
        uint8_t* user = nullptr;
        int32_t size = 0;
        bool inUse = false;
    };

    bool allocateInto(int32_t index, int32_t size);
    void freeSlot(Slot& slot);

    std::vector<Slot> m_slots;
    mutable std::mutex m_mutex;
    const bool m_keepAllocated;
};
