#pragma once

#include "cameras/common/customersettings/customersettings.h"
#include "cameras/common/factorysettings.h"

class CameraClassUUsb;

// The customer name and user values of a USB camera, kept through its camera class in the camera's
// store under
// "CustomerName" and "UserValue1" to "UserValue16".
class CustomerSettingsUUsb : public CustomerSettings
{
public:
    explicit CustomerSettingsUUsb(CameraClassUUsb* camera);

    int32_t writeSetting(int32_t kind, const char* text, int32_t length) override;
    int32_t readSetting(int32_t kind, char* buffer, int32_t* length) override;

    // The store tag of a setting number, or null.
    static const char* tagOf(int32_t kind);

private:
    CameraClassUUsb* m_camera;
};

// The factory defaults of a USB camera: firmware files match "*.ldr".
class FactorySettingsUUsb : public FactorySettings
{
public:
    using FactorySettings::FactorySettings;
    int32_t setDefaults() override;
};
