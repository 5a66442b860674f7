/*
 * Presents three FX3 camera classes to the SDK as a table of plain functions. init starts the
 * shared USB library, then registers each class with the device handler and gives it a slot in
 * g_handles to fill; listing and event callbacks later look up that slot by class index. init
 * therefore has to run before those two have a handle other than -1 to pass on.
 */
#include "cameraclassusb30fx3.h"
#include "cameras/common/builtincameraclasses.h"
#include "cameras/common/cameraclassversion.h"
#include "cimdevicehandler.h"
#include "common/base/errorcodes.h"
#include "usb30fx3classlog.h"
#include "usb30fx3deviceguidmapper.h"
#include "usb30fx3vendorids.h"
#include "uusblibrary.h"

#include <mutex>
#include <new>

namespace {

constexpr int32_t kClassCount = 3;
// The position is the class index, the same number as classIndex in the model table's rows, so
// reordering the names would detach them from their models.
const char* const kClassNames[kClassCount] = {"KESTRIX", "Orvane", kUsb30Fx3OemClassName};

std::mutex g_moduleLock;
int32_t g_handles[kClassCount] = {-1, -1, -1};

int32_t init(VexcamLogger* logger)
{
    int32_t result = UUsbLibrary::init(logger);
    if (!FX3_CHECK(result))
        return result;
    std::lock_guard<std::mutex> lock(g_moduleLock);
    CimDeviceHandler* handler = CimDeviceHandler::instance();
    if (!handler)
        return FX3_FAIL(E_UUSBCAM_DEVICE_HANDLER_MISSED);
    for (int32_t i = 0; i < kClassCount; ++i) {
        // Classes 0 and 1 share one vendor and product id, so each gets a mapper built with its
        // own index; class 2 has ids of its own and a fixed model name and does without.
        const bool oem = i == 2;
        CimDeviceGuidMapper* mapper = oem ? nullptr : new (std::nothrow) Usb30Fx3DeviceGuidMapper(i);
        const CimDeviceDescription description{oem ? kUsb30Fx3VendorC : kUsb30Fx3VendorA,
                                               oem ? kUsb30Fx3OemProductId : kUsb30Fx3ProductId,
                                               kClassNames[i],
                                               oem ? kUsb30Fx3OemModelName : nullptr,
                                               oem ? 2 : 3,
                                               mapper};
        result = handler->addAddonHandler(description, &g_handles[i], i);
        if (!FX3_CHECK(result))
            return result;
    }
    return E_OK;
}

int32_t exit()
{
    return UUsbLibrary::exit();
}

int32_t numClasses()
{
    return kClassCount;
}

const char* className(int32_t classIndex)
{
    return classIndex >= 0 && classIndex < kClassCount ? kClassNames[classIndex] : nullptr;
}

int32_t listConnectedCameras(int32_t classIndex, ConnectedCameraList* list)
{
    CimDeviceHandler* handler = CimDeviceHandler::instance();
    if (!handler)
        return FX3_FAIL(E_UUSBCAM_DEVICE_HANDLER_MISSED);
    if (!list)
        return FX3_FAIL(E_GENERAL_POINTER_ZERO);
    // An index outside 0 to 2 is passed on as -1, the value a class has before init registers it.
    const int32_t handle = classIndex >= 0 && classIndex < kClassCount ? g_handles[classIndex] : -1;
    const int32_t result = handler->listHandlerCameras(handle, *list);
    FX3_CHECK(result);
    return result;
}

AbstractCamera* createInstance(const char* guid, uint64_t handle)
{
    // Running out of memory gives null here rather than an exception.
    return new (std::nothrow) CameraClassUsb30Fx3(handle, guid);
}

int32_t setEventCallback(int32_t classIndex, ClassDeviceEventCallback callback, void* context)
{
    CimDeviceHandler* handler = CimDeviceHandler::instance();
    // With no handler there is nothing to attach the callback to, which counts as success here,
    // while listConnectedCameras reports an error.
    if (!handler)
        return E_OK;
    const int32_t handle = classIndex >= 0 && classIndex < kClassCount ? g_handles[classIndex] : -1;
    const int32_t result = handler->setAddonEventCallback(handle, callback, context);
    FX3_CHECK(result);
    return result;
}

// Initialised by position, so the entries have to stay in the order of the table's fields.
const CameraClassTable kTable = {getCameraClassVersion, init, exit, numClasses, className,
                                 listConnectedCameras, createInstance, setEventCallback};

// The FX3 library fills the last built-in slot.
[[maybe_unused]] const bool g_registered = registerBuiltInCameraClassTable(4, &kTable);

} // namespace
