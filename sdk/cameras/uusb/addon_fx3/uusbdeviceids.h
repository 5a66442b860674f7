#pragma once

#include <cstdint>

// The USB devices the driver looks for, as (vendor id, product id) pairs in list order.
struct UUsbDeviceId
{
    int32_t vendorId;
    int32_t productId;
};

constexpr int32_t kUUsbDeviceIdCount = 9;
extern const UUsbDeviceId kUUsbSupportedDeviceIds[kUUsbDeviceIdCount];

// The supported ids matching a pair: the pair's own entry, or for the pair (0, 0) every entry in
// order. -110110 when the pair is not supported (ids and count are then empty).
int32_t findUUsbSupportedDeviceIds(int32_t vendorId, int32_t productId, const UUsbDeviceId** ids,
                                   int32_t* count);
