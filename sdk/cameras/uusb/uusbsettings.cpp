#include "uusbsettings.h"

#include "cameras/common/cameraclasslog.h"
#include "common/base/errorcodes.h"
#include "cameraclassuusb.h"

#include <string>
#include <vector>

CustomerSettingsUUsb::CustomerSettingsUUsb(CameraClassUUsb* camera) : CustomerSettings(camera), m_camera(camera)
{
}

const char* CustomerSettingsUUsb::tagOf(int32_t kind)
{
    // Built once, on first use, by whichever thread comes first.
    static const std::vector<std::string> tags = [] {
        std::vector<std::string> t{"CustomerName"};
        for (int i = 1; i <= 16; ++i)
            t.push_back("UserValue" + std::to_string(i));
        return t;
    }();
    return kind >= 0 && size_t(kind) < tags.size() ? tags[size_t(kind)].c_str() : nullptr;
}

int32_t CustomerSettingsUUsb::writeSetting(int32_t kind, const char* text, int32_t length)
{
    const char* tag = tagOf(kind);
    if (!tag || length < 0)
        return CLASS_FAIL(E_CUSTOMER_SETTINGS_UNSUPPORTED_ID);
    const int32_t result = m_camera->setPersistentValue(tag, text, uint32_t(length));
    CLASS_CHECK(result);
    return result;
}

int32_t CustomerSettingsUUsb::readSetting(int32_t kind, char* buffer, int32_t* length)
{
    const char* tag = tagOf(kind);
    if (!tag || !length || *length < 0)
        return CLASS_FAIL(E_CUSTOMER_SETTINGS_UNSUPPORTED_ID);
    uint32_t size = uint32_t(*length);
    const int32_t result = m_camera->getPersistentValue(tag, buffer, size);
    if (CLASS_CHECK(result))
        *length = int32_t(size);
    return result;
}

int32_t FactorySettingsUUsb::setDefaults()
{
    return setFactoryString(FactoryStringFirmwareUpdateFile, "*.ldr");
}
