#include "main/userimagemanager.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "processing/resultimage.h"

UserImageManager::UserImageManager()
{
    for (int32_t i = 0; i < kSlotCount; ++i)
        m_index[i] = static_cast<uint8_t>(i);
}

int32_t UserImageManager::slotOf(void* handle) const
{
    const auto* byte = static_cast<const uint8_t*>(handle);
    if (byte < m_index || byte >= m_index + kSlotCount)
        return E_USER_IMAGE_MANAGER_INVALID_HANDLE;
    if (*byte >= kSlotCount)
        return E_USER_IMAGE_MANAGER_INVALID_INDEX;
    if (!m_slots[*byte].assigned)
        return E_USER_IMAGE_MANAGER_INVALID_IMAGE;
    return *byte;
}

int32_t UserImageManager::assignOne(ResultImage* image, void* cameraHandle, void** handle)
{
    for (int32_t i = 0; i < kSlotCount; ++i) {
        Slot& slot = m_slots[i];
        if (slot.assigned)
            continue;
        slot = Slot{1, image, cameraHandle};
        *handle = &m_index[i];
        image->setUserHandle(*handle, this);
        return E_OK;
    }
    *handle = nullptr;
    return E_USER_IMAGE_MANAGER_INVALID_INDEX;
}

int32_t UserImageManager::assignHandle(ResultImage* image, void* cameraHandle, void** handle)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const int32_t result = assignOne(image, cameraHandle, handle);
    if (!VEXCAM_CHECK(result))
        return result;
    for (int32_t i = 0; i < image->attachedImageCount(); ++i) {
        void* attachedHandle = nullptr;
        if (!VEXCAM_CHECK(assignOne(image->getAttachedImage(i), cameraHandle, &attachedHandle)))
            break;
    }
    return E_OK;
}

int32_t UserImageManager::getImage(void* handle, ResultImage** image, void** cameraHandle)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const int32_t slot = slotOf(handle);
    if (slot < 0)
        return slot;
    *image = m_slots[slot].image;
    *cameraHandle = m_slots[slot].cameraHandle;
    return E_OK;
}

bool UserImageManager::isImageHandle(void* handle)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return slotOf(handle) >= 0;
}

int32_t UserImageManager::releaseHandle(void* handle, const ResultImage* image)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const int32_t slot = slotOf(handle);
    if (slot < 0)
        return slot;
    if (image && m_slots[slot].image != image)
        return E_USER_IMAGE_MANAGER_INVALID_IMAGE;
    m_slots[slot].assigned = 0;
    return E_OK;
}

void UserImageManager::releaseCameraHandles(void* cameraHandle)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    for (Slot& slot : m_slots) {
        if (slot.assigned && slot.cameraHandle == cameraHandle)
            slot.assigned = 0;
    }
}
