#include "uusblibrary.h"

#include "cameraclassuusb.h"
#include "cameras/common/builtincameraclasses.h"
#include "cameras/common/cameraclassversion.h"
#include "cimdevicehandler.h"
#include "common/base/errorcodes.h"
#include "usb30fx3vendorids.h"
#include "uusbclasslog.h"

#include <mutex>
#include <new>

namespace {

std::mutex g_moduleLock;
int32_t g_handle = -1;

int32_t numClasses()
{
    return 1;
}

} // namespace

namespace UUsbLibrary {

int32_t init(VexcamLogger* logger)
{
    setCameraClassErrorLogger(logger);
    std::lock_guard<std::mutex> lock(g_moduleLock);
    if (CimDeviceHandler::instance())
        return E_OK;
    auto* handler = new (std::nothrow) CimDeviceHandler;
    if (!handler)
        return UUSB_FAIL(E_GENERAL_POINTER_ZERO);
    int32_t result = handler->createDeviceLister();
    if (!UUSB_CHECK(result)) {
        delete handler;
        return result;
    }
    const CimDeviceDescription description{kUsb30Fx3VendorA, kUUsbPlainProductId, "uUSB", nullptr, 1, nullptr};
    result = handler->addAddonHandler(description, &g_handle, 0);
    UUSB_CHECK(result);
    return result;
}

int32_t exit()
{
    std::lock_guard<std::mutex> lock(g_moduleLock);
    delete CimDeviceHandler::instance();
    g_handle = -1;
    return E_OK;
}

const char* className(int32_t classIndex)
{
    return classIndex == 0 ? "uUSB" : nullptr;
}

int32_t listConnectedCameras(int32_t, ConnectedCameraList* list)
{
    CimDeviceHandler* handler = CimDeviceHandler::instance();
    if (!handler)
        return UUSB_FAIL(E_UUSBCAM_DEVICE_HANDLER_MISSED);
    if (!list)
        return UUSB_FAIL(E_GENERAL_POINTER_ZERO);
    int32_t result = handler->startPolling();
    if (!UUSB_CHECK(result))
        return result;
    result = handler->refreshDevices();
    if (!UUSB_CHECK(result))
        return result;
    result = handler->listHandlerCameras(g_handle, *list);
    UUSB_CHECK(result);
    return result;
}

AbstractCamera* createInstance(const char* guid, uint64_t handle)
{
    return new (std::nothrow) CameraClassUUsb(handle, guid);
}

int32_t setEventCallback(int32_t, ClassDeviceEventCallback callback, void* context)
{
    CimDeviceHandler* handler = CimDeviceHandler::instance();
    if (!handler)
        return E_OK;
    const int32_t result = handler->setAddonEventCallback(g_handle, callback, context);
    UUSB_CHECK(result);
    return result;
}

const CameraClassTable& table()
{
    static const CameraClassTable kTable = {getCameraClassVersion, init, exit, numClasses, className,
                                            listConnectedCameras, createInstance, setEventCallback};
    return kTable;
}

} // namespace UUsbLibrary

namespace {

// The plain library fills the built-in slot of USB over the SDK's own protocol.
[[maybe_unused]] const bool g_registered = registerBuiltInCameraClassTable(3, &UUsbLibrary::table());

} // namespace
