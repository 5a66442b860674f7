#pragma once

#include <cstdint>
#include <mutex>

class ResultImage;

// The 128 image handles of a camera manager. A handle is the address of index byte i; slot i
// holds its image and the handle of the image's camera. Validity in this order: inside the index
// array (-2603), index byte below 128 (-2601), slot assigned (-2602).
class UserImageManager
{
public:
    static constexpr int32_t kSlotCount = 128;

    UserImageManager();
    UserImageManager(const UserImageManager&) = delete;
    UserImageManager& operator=(const UserImageManager&) = delete;

    // The first free slot for the image, then one for each attached image in their order. With
    // no slot for the image itself -2601 and a null handle.
    int32_t assignHandle(ResultImage* image, void* cameraHandle, void** handle);
    // The slot's image and camera handle, after the validity tests.
    int32_t getImage(void* handle, ResultImage** image, void** cameraHandle);
    bool isImageHandle(void* handle);
    // With image given, only while the slot still holds that image: a handle freed by its
    // camera's closing may have gone to another image since.
    int32_t releaseHandle(void* handle, const ResultImage* image = nullptr);
    void releaseCameraHandles(void* cameraHandle);

private:
    struct Slot
    {
        uint8_t assigned = 0;
        ResultImage* image = nullptr;
        void* cameraHandle = nullptr;
    };

    // Validity tests; the slot index or a negative code.
    int32_t slotOf(void* handle) const;
    int32_t assignOne(ResultImage* image, void* cameraHandle, void** handle);

    uint8_t m_index[kSlotCount];
    Slot m_slots[kSlotCount];
    std::recursive_mutex m_mutex;
};
