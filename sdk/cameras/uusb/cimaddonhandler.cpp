#include "cimaddonhandler.h"

#include "common/base/errorcodes.h"
#include "uusbcameraif.h"

#include <cstring>

namespace {

void copyName(char (&field)[128], const char* text)
{
    std::memset(field, 0, sizeof field);
    if (text)
        std::strncpy(field, text, sizeof field - 1);
}

} // namespace

CimAddonHandler::CimAddonHandler(const CimDeviceDescription* descriptions, int32_t count, int32_t handlerId)
    : m_handlerId(handlerId)
{
    for (int32_t i = 0; descriptions && i < count; ++i) {
        CimDeviceDescriptionRecord record{};
        record.vendorId = descriptions[i].vendorId;
        record.productId = descriptions[i].productId;
        copyName(record.className, descriptions[i].className);
        copyName(record.modelName, descriptions[i].modelName);
        record.modelSource = descriptions[i].modelSource;
        m_descriptions.push_back(record);
    }
    if (descriptions && count > 0 && descriptions[0].mapper)
        m_mapper.reset(descriptions[0].mapper);
    else
        m_mapper = std::make_unique<CimDeviceGuidMapper>();
}

int32_t CimAddonHandler::setEventCallback(CimAddonEventCallback callback, void* userData)
{
    std::lock_guard<std::mutex> lock(m_callbackLock);
    m_callback = callback;
    m_userData = userData;
    return E_OK;
}

void CimAddonHandler::clearDevices()
{
    m_devices.clear();
}

int32_t CimAddonHandler::offerDevice(const UUsbCameraRecord& device)
{
    for (const CimDeviceDescriptionRecord& d : m_descriptions) {
        if (uint32_t(d.vendorId) != device.vendorId || uint32_t(d.productId) != device.productId)
            continue;
        char guid[CameraGuid::kSize] = {};
        const int32_t result = m_mapper->makeGuid(d, device, guid);
        if (result < 0)
            return result;
        m_devices.push_back(CameraGuid::fromText(guid));
        return E_OK;
    }
    return E_CIM_ADDON_HANDLER_DEVICE_NOT_HANDLED;
}

int32_t CimAddonHandler::listDevices(CameraGuidList& list)
{
    list.insert(list.end(), m_devices.begin(), m_devices.end());
    return E_OK;
}

int32_t CimAddonHandler::handleEvent(const ConnectedCameraEntry* camera, const char* className,
                                     const char* modelName, int32_t event)
{
    int32_t result = E_OK;
    for (const CimDeviceDescriptionRecord& d : m_descriptions) {
        const bool modelMatches =
            std::strcmp(modelName, d.modelName) == 0 || d.modelSource == 1 || d.modelSource == 3;
        if (std::strcmp(className, d.className) != 0 || !modelMatches) {
            result = E_CIM_ADDON_HANDLER_EVENT_NOT_HANDLED;
            continue;
        }
        CimAddonEventCallback callback;
        void* userData;
        {
            std::lock_guard<std::mutex> lock(m_callbackLock);
            callback = m_callback;
            userData = m_userData;
        }
        if (callback) {
            callback(camera, m_handlerId, event, userData);
            return E_OK;
        }
        result = E_CIM_ADDON_HANDLER_NO_CALLBACK;
    }
    return result;
}
