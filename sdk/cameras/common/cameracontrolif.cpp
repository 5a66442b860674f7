/*
 * Gives both accessory interfaces a refusing default for their reserved slot, and their
 * destructors.
 */
#include "cameras/common/cameracontrolif.h"

#include "common/base/errorcodes.h"

int32_t IlluminationIf::reservedSlot()
{
    return E_NOT_IMPLEMENTED;
}

IlluminationIf::~IlluminationIf() = default;

int32_t ZControlIf::reservedSlot()
{
    return E_NOT_IMPLEMENTED;
}

ZControlIf::~ZControlIf() = default;
