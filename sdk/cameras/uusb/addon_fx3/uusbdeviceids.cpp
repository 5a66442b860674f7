/*
 * Keeps the list of supported USB devices and answers a lookup with a pointer into it, so the
 * caller neither frees nor changes the result.
 */
#include "uusbdeviceids.h"

#include "usb30fx3vendorids.h"

#include "common/base/errorcodes.h"

// The array size is fixed by kUUsbDeviceIdCount: a row too few would leave a (0, 0) entry at the
// end, a row too many does not compile.
const UUsbDeviceId kUUsbSupportedDeviceIds[kUUsbDeviceIdCount] = {
    {kUsb30Fx3VendorA, 0x0006}, {kUsb30Fx3VendorA, 0x0007}, {kUsb30Fx3VendorA, 0x000C},
    {kUsb30Fx3VendorA, 0x0009}, {kUsb30Fx3VendorA, 0x000A}, {kUsb30Fx3VendorA, 0x000D},
    {kUsb30Fx3VendorA, 0x000B}, {kUsb30Fx3VendorB, 0x8110}, {kUsb30Fx3VendorC, 0x30E0},
};

int32_t findUUsbSupportedDeviceIds(int32_t vendorId, int32_t productId, const UUsbDeviceId** ids,
                                   int32_t* count)
{
    const UUsbDeviceId* first = nullptr;
    int32_t n = 0;
    if (vendorId == 0 && productId == 0) {
        first = kUUsbSupportedDeviceIds;
        n = kUUsbDeviceIdCount;
    } else {
        for (const UUsbDeviceId& id : kUUsbSupportedDeviceIds)
            if (id.vendorId == vendorId && id.productId == productId) {
                first = &id;
                n = 1;
                break;
            }
    }
    // Both outputs are optional and are also written on failure, as null and 0.
    if (ids)
        *ids = first;
    if (count)
        *count = n;
    return n > 0 ? E_OK : E_UUSBCAMIF_DEVICE_ID_NOT_FOUND;
}
