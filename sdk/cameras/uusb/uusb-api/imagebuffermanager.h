#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

// A pool of pixel buffers: the image thread takes one per frame, the camera class gives it back.
// With keep buffers a released buffer stays allocated for the next frame of the same size.
class ImageBufferManager
{
public:
    ImageBufferManager(uint32_t count, bool keepBuffers);
    ~ImageBufferManager();
    ImageBufferManager(const ImageBufferManager&) = delete;
    ImageBufferManager& operator=(const ImageBufferManager&) = delete;

    int32_t getBuffer(uint8_t** buffer, uint32_t size);
    int32_t releaseBuffer(const uint8_t* buffer);
    void freeUnusedBuffers();
    uint32_t countAllocated();
    int32_t resize(uint32_t count);

private:
    struct Slot
    {
        uint8_t* buffer = nullptr;
        uint32_t size = 0;
        bool inUse = false;
    };

    static bool allocate(Slot& slot, uint32_t size);
    static void release(Slot& slot);

    std::vector<Slot> m_slots;
    std::mutex m_lock;
    bool m_keepBuffers;
};
