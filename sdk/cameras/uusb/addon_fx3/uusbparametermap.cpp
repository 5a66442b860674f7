/*
 * Translates between parameter keys and camera addresses in both directions, by linear search
 * through one constant table. The address arrays have static storage, so a pointer handed out
 * stays valid for the whole run. A failed lookup returns an error code and leaves the caller's
 * outputs untouched.
 */
#include "uusbparametermap.h"

#include "common/base/errorcodes.h"

namespace {

constexpr int32_t k1[] = {0x0001};
constexpr int32_t k2[] = {0x0002};
constexpr int32_t k3[] = {0x0004};
constexpr int32_t k4[] = {0x0003};
constexpr int32_t k5[] = {0x0005};
constexpr int32_t k102[] = {0x1001};
constexpr int32_t k114[] = {0x1030, 0x1031, 0x1032, 0x1033};
constexpr int32_t k201[] = {0x1012};
constexpr int32_t k202[] = {0x1013};
constexpr int32_t k203[] = {0x1070, 0x1071};
constexpr int32_t k204[] = {0x1060};
constexpr int32_t k205[] = {0x1014};
constexpr int32_t k206[] = {0x1038};
constexpr int32_t k210[] = {0x1020};
constexpr int32_t k300[] = {0x1100};
constexpr int32_t k301[] = {0x1110};
constexpr int32_t k302[] = {0x1111};
constexpr int32_t k303[] = {0x1112};

// N is deduced from the array, so the stored count cannot disagree with the list; set is 1 for
// every entry built here.
template <int32_t N>
constexpr UUsbParameterMapEntry entry(int32_t number, const int32_t (&addresses)[N])
{
    return {{1, number}, addresses, N};
}

} // namespace

const UUsbParameterMapEntry kUUsbParameterMap[kUUsbParameterMapSize] = {
    entry(1, k1),     entry(2, k2),     entry(3, k3),     entry(4, k4),     entry(5, k5),
    entry(102, k102), entry(114, k114), entry(201, k201), entry(202, k202), entry(203, k203),
    entry(204, k204), entry(205, k205), entry(206, k206), entry(210, k210), entry(300, k300),
    entry(301, k301), entry(302, k302), entry(303, k303),
};

// Either output may be null. Key {1, 114} yields the four addresses 0x1030 to 0x1033.
int32_t findUUsbParameterAddresses(UUsbParameterKey key, const int32_t** addresses, int32_t* count)
{
    for (const UUsbParameterMapEntry& e : kUUsbParameterMap)
        if (e.key.set == key.set && e.key.number == key.number) {
            if (addresses)
                *addresses = e.addresses;
            if (count)
                *count = e.addressCount;
            return E_OK;
        }
    return E_UUSB_PARAMETER_CC_NOT_FOUND;
}

// Searches whole lists, not just their first address: 0x1071, the second address of its entry,
// yields {1, 203}.
int32_t findUUsbParameterKey(int32_t address, UUsbParameterKey* key)
{
    for (const UUsbParameterMapEntry& e : kUUsbParameterMap)
        for (int32_t i = 0; i < e.addressCount; ++i)
            if (e.addresses[i] == address) {
                if (key)
                    *key = e.key;
                return E_OK;
            }
    return E_UUSB_PARAMETER_ID_NOT_FOUND;
}
