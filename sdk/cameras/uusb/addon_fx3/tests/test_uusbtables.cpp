#include "usb30fx3vendorids.h"
#include "uusbdeviceids.h"
#include "uusbparametermap.h"

#include "common/base/errorcodes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(UUsbDeviceIdsTest, SupportedIdCheck)
{
    const UUsbDeviceId* ids = nullptr;
    int32_t count = -1;
    EXPECT_EQ(findUUsbSupportedDeviceIds(kUsb30Fx3VendorA, 0x0008, &ids, &count), E_UUSBCAMIF_DEVICE_ID_NOT_FOUND);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(findUUsbSupportedDeviceIds(kUsb30Fx3VendorB, 0x0006, &ids, &count), E_UUSBCAMIF_DEVICE_ID_NOT_FOUND);

    ASSERT_EQ(findUUsbSupportedDeviceIds(kUsb30Fx3VendorC, 0x30E0, &ids, &count), E_OK);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(ids->vendorId, kUsb30Fx3VendorC);
    EXPECT_EQ(ids->productId, 0x30E0);
}

TEST(UUsbDeviceIdsTest, ZeroPairMeansAllPairsInOrder)
{
    const UUsbDeviceId* ids = nullptr;
    int32_t count = 0;
    ASSERT_EQ(findUUsbSupportedDeviceIds(0, 0, &ids, &count), E_OK);
    ASSERT_EQ(count, 9);
    const int32_t a = kUsb30Fx3VendorA;
    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {a, 0x0006}, {a, 0x0007}, {a, 0x000C}, {a, 0x0009}, {a, 0x000A}, {a, 0x000D}, {a, 0x000B},
        {kUsb30Fx3VendorB, 0x8110}, {kUsb30Fx3VendorC, 0x30E0}};
    for (int32_t i = 0; i < count; ++i) {
        EXPECT_EQ(ids[i].vendorId, expected[static_cast<size_t>(i)].first) << i;
        EXPECT_EQ(ids[i].productId, expected[static_cast<size_t>(i)].second) << i;
    }
}

TEST(UUsbParameterMapTest, ForwardLookup)
{
    const int32_t* addresses = nullptr;
    int32_t count = 0;
    ASSERT_EQ(findUUsbParameterAddresses({1, 114}, &addresses, &count), E_OK);
    ASSERT_EQ(count, 4);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(addresses[i], 0x1030 + i);
    ASSERT_EQ(findUUsbParameterAddresses({1, 3}, &addresses, &count), E_OK);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(addresses[0], 0x0004);
    EXPECT_EQ(findUUsbParameterAddresses({1, 6}, &addresses, &count), E_UUSB_PARAMETER_CC_NOT_FOUND);
    EXPECT_EQ(findUUsbParameterAddresses({2, 114}, &addresses, &count), E_UUSB_PARAMETER_CC_NOT_FOUND);
}

TEST(UUsbParameterMapTest, ReverseLookup)
{
    UUsbParameterKey key{0, 0};
    ASSERT_EQ(findUUsbParameterKey(0x1031, &key), E_OK);
    EXPECT_EQ(key.set, 1);
    EXPECT_EQ(key.number, 114);
    ASSERT_EQ(findUUsbParameterKey(0x1071, &key), E_OK);
    EXPECT_EQ(key.number, 203);
    EXPECT_EQ(findUUsbParameterKey(0x9999, &key), E_UUSB_PARAMETER_ID_NOT_FOUND);
}

TEST(UUsbParameterMapTest, EighteenEntriesInKeyOrder)
{
    ASSERT_EQ(kUUsbParameterMapSize, 18);
    const int32_t numbers[] = {1, 2, 3, 4, 5, 102, 114, 201, 202, 203, 204, 205, 206, 210, 300, 301, 302, 303};
    for (int32_t i = 0; i < kUUsbParameterMapSize; ++i) {
        EXPECT_EQ(kUUsbParameterMap[i].key.set, 1);
        EXPECT_EQ(kUUsbParameterMap[i].key.number, numbers[i]);
    }
}

} // namespace
