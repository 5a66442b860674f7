#pragma once

#include "cameras/common/factorysettings.h"
#include "cameras/common/framelists/framelistmanageruserparameter.h"

#include <cstdint>

struct UsbAbsModelRecord;

// The frame list of the USB 2.0 cameras: regions aligned to the increments of their image mode.
class CUsbFrmFeat : public FrameListManagerUserParameter
{
public:
    explicit CUsbFrmFeat(AbstractCamera* camera);
    ~CUsbFrmFeat() override;

    // Starts rounded down, sizes up, to multiples of the mode's increments.
    int32_t alignRoi(Roi* roi, const SImageModeParameter* mode) override;
    // -2403 unless x and width are multiples of the x increment, y and height of the y increment.
    int32_t checkRoi(const Roi* roi, const SImageModeParameter* mode) override;

private:
    int32_t increments(const void* roi, const SImageModeParameter* mode, int32_t* x, int32_t* y);
};

class FactorySettingsUsbAbs : public FactorySettings
{
public:
    explicit FactorySettingsUsbAbs(AbstractCamera* camera);
    ~FactorySettingsUsbAbs() override;
    const char* getClassName() const override;
    int32_t setDefaults() override;
};

// Enters one model into the USB 2.0 class manager at library load.
class UsbAbsModelRegistration
{
public:
    explicit UsbAbsModelRegistration(const UsbAbsModelRecord* model);
};
