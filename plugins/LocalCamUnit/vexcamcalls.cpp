/*
 * Routes the plug-in's SDK calls through a table of function pointers. vexcam() looks the current
 * table up on each call, so a replacement takes effect from the next lookup, while a reference
 * already taken keeps the old table.
 */
#include "vexcamcalls.h"

#include <atomic>

namespace {

// Filled by position: the order must match the fields of VexcamCalls.
const VexcamCalls theLinkedCalls = {
    &Vexcam_Init,
    &Vexcam_Exit,
    &Vexcam_GetErrorDescription,
    &Vexcam_FindCameras,
    &Vexcam_OpenCamera,
    &Vexcam_CloseCamera,
    &Vexcam_AbortAcquisition,
    &Vexcam_HasParameter,
    &Vexcam_GetParameterSpec,
    &Vexcam_GetIntParameter,
    &Vexcam_GetDoubleParameter,
    &Vexcam_GetStringParameter,
    &Vexcam_SetIntParameter,
    &Vexcam_SetDoubleParameter,
    &Vexcam_SetIntParameterArray,
    &Vexcam_SetDoubleParameterArray,
    &Vexcam_SetStringParameter,
    &Vexcam_Ioctl,
    &Vexcam_StartAcquisition,
    &Vexcam_GetImage,
    &Vexcam_ReleaseImage,
};

// The release store and acquire load make a new table's contents visible to a thread that sees its
// pointer.
std::atomic<const VexcamCalls*> theCalls{&theLinkedCalls};

} // namespace

const VexcamCalls& vexcam()
{
    return *theCalls.load(std::memory_order_acquire);
}

const VexcamCalls& linkedVexcamCalls()
{
    return theLinkedCalls;
}

void setVexcamCallsForTesting(const VexcamCalls* calls)
{
    theCalls.store(calls ? calls : &theLinkedCalls, std::memory_order_release);
}
