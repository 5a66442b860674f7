#include "common/utils/memorybuffermanager.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"

#include <cstring>
#include <new>

namespace {

constexpr std::size_t kIndexBytes = sizeof(int32_t);

} // namespace

MemoryBufferManager::MemoryBufferManager(int32_t slotCount, bool keepAllocated)
    : m_slots(static_cast<std::size_t>(slotCount > 0 ? slotCount : 0)), m_keepAllocated(keepAllocated)
{
}

MemoryBufferManager::~MemoryBufferManager()
{
    for (Slot& slot : m_slots)
        freeSlot(slot);
}

void MemoryBufferManager::freeSlot(Slot& slot)
{
    delete[] slot.block;
    slot = Slot{};
}

bool MemoryBufferManager::allocateInto(int32_t index, int32_t size)
{
    Slot& slot = m_slots[static_cast<std::size_t>(index)];
    uint8_t* block = new (std::nothrow) uint8_t[static_cast<std::size_t>(size) + kIndexBytes];
    if (!block) {
        VEXCAM_CHECK(E_MEM_BUF_MANA_ALLOC_BUFFER);
        return false;
    }
    slot.block = block;
    slot.user = block + kIndexBytes;
    return true;
}

int32_t MemoryBufferManager::getBuffer(void** pointer, int32_t size)
{
    if (!pointer || size < 0) {
        VEXCAM_CHECK(E_GENERAL_INVALID_PARAMETER);
        return E_GENERAL_INVALID_PARAMETER;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    const int32_t count = static_cast<int32_t>(m_slots.size());
    int32_t chosen = -1;
    bool allocationFailed = false;
    // A free block that is large enough.
    for (int32_t i = 0; i < count && chosen < 0; ++i) {
        const Slot& slot = m_slots[static_cast<std::size_t>(i)];
        if (!slot.inUse && slot.block && slot.size >= size)
            chosen = i;
    }
    // A new block in an empty slot; a failed allocation tries the next candidate.
    for (int32_t i = 0; i < count && chosen < 0; ++i) {
        if (m_slots[static_cast<std::size_t>(i)].block)
            continue;
        if (allocateInto(i, size))
            chosen = i;
        else
            allocationFailed = true;
    }
    // A free but too small block replaced by a larger one.
    for (int32_t i = 0; i < count && chosen < 0; ++i) {
        Slot& slot = m_slots[static_cast<std::size_t>(i)];
        if (slot.inUse || !slot.block)
            continue;
        freeSlot(slot);
        if (allocateInto(i, size))
            chosen = i;
        else
            allocationFailed = true;
    }
    if (chosen < 0)
        return allocationFailed ? E_MEM_BUF_MANA_ALLOC_BUFFER : E_MEM_BUF_MANA_NO_FREE_BUFFER;

    Slot& slot = m_slots[static_cast<std::size_t>(chosen)];
    std::memcpy(slot.block, &chosen, kIndexBytes);
    slot.size = size;
    slot.inUse = true;
    *pointer = slot.user;
    return E_OK;
}

int32_t MemoryBufferManager::releaseBuffer(void* pointer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only a lent block is taken back: the index in front of the pointer must name the slot
    // that lent exactly this pointer, so a foreign or twice-released pointer frees nothing.
    for (Slot& slot : m_slots) {
        if (!pointer || slot.user != pointer || !slot.inUse)
            continue;
        int32_t index = -1;
        std::memcpy(&index, slot.block, kIndexBytes);
        if (index < 0 || index >= static_cast<int32_t>(m_slots.size()) || &m_slots[static_cast<std::size_t>(index)] != &slot)
            break;
        slot.inUse = false;
        if (!m_keepAllocated)
            freeSlot(slot);
        return E_OK;
    }
    return E_MEM_BUF_MANA_BUFFER_NOT_RELEASED;
}

int32_t MemoryBufferManager::isBufferManaged(const void* pointer) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Slot& slot : m_slots) {
        if (slot.user && slot.user == pointer)
            return E_OK;
    }
    return E_MEM_BUF_MANA_BUFFER_NOT_MANAGED;
}
