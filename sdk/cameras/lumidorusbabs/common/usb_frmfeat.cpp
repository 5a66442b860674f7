#include "usb_frmfeat.h"

#include "cameraclassmanagerusbabs.h"
#include "cameraclassusbabsbase.h"
#include "cameras/common/cameraclasslog.h"
#include "cameras/common/simagemodeparameter.h"
#include "common/base/errorcodes.h"
#include "usbabsmodeltable.h"

CUsbFrmFeat::CUsbFrmFeat(AbstractCamera* camera) : FrameListManagerUserParameter(camera) {}

CUsbFrmFeat::~CUsbFrmFeat() = default;

int32_t CUsbFrmFeat::increments(const void* roi, const SImageModeParameter* mode, int32_t* x,
                                int32_t* y)
{
    if (!roi)
        return CLASS_FAIL(E_FRAME_LIST_USER_NULL_POINTER_ACCESS);
    const int32_t result = getRoiIncrements(camera(), mode ? mode->id : -1, x, y);
    if (result != 0 || *x <= 0 || *y <= 0)
        return CLASS_FAIL(result != 0 ? result : E_FRAME_LIST_USER_ROI_VALUE);
    return 0;
}

int32_t CUsbFrmFeat::alignRoi(Roi* roi, const SImageModeParameter* mode)
{
    int32_t ix = 0;
    int32_t iy = 0;
    const int32_t result = increments(roi, mode, &ix, &iy);
    if (result != 0)
        return result;
    roi->x = roi->x / ix * ix;
    roi->y = roi->y / iy * iy;
    roi->width = (roi->width + ix - 1) / ix * ix;
    roi->height = (roi->height + iy - 1) / iy * iy;
    return 0;
}

int32_t CUsbFrmFeat::checkRoi(const Roi* roi, const SImageModeParameter* mode)
{
    int32_t ix = 0;
    int32_t iy = 0;
    const int32_t result = increments(roi, mode, &ix, &iy);
    if (result != 0)
        return result;
    if (roi->x % ix != 0 || roi->width % ix != 0 || roi->y % iy != 0 || roi->height % iy != 0)
        return E_FRAME_LIST_USER_ROI_VALUE;
    return 0;
}

FactorySettingsUsbAbs::FactorySettingsUsbAbs(AbstractCamera* camera) : FactorySettings(camera) {}

FactorySettingsUsbAbs::~FactorySettingsUsbAbs() = default;

const char* FactorySettingsUsbAbs::getClassName() const
{
    return "FactorySettings";
}

int32_t FactorySettingsUsbAbs::setDefaults()
{
    return 0;
}

UsbAbsModelRegistration::UsbAbsModelRegistration(const UsbAbsModelRecord* model)
{
    registerUsbAbsModel(model, nullptr);
}

namespace {

// In the order the classes are offered.
const UsbAbsModelRegistration g_brisklane5(&kUsbAbsModels[0]);
const UsbAbsModelRegistration g_brisklane3(&kUsbAbsModels[1]);
const UsbAbsModelRegistration g_j4wUsb(&kUsbAbsModels[2]);

} // namespace
