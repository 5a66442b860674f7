#pragma once

#include <cstdint>

// Logical USB parameter keys (set, number) and the camera's parameter addresses behind them.
struct UUsbParameterKey
{
    int32_t set;
    int32_t number;
};

struct UUsbParameterMapEntry
{
    UUsbParameterKey key;
    const int32_t* addresses;
    int32_t addressCount;
};

constexpr int32_t kUUsbParameterMapSize = 18;
// In key order.
extern const UUsbParameterMapEntry kUUsbParameterMap[kUUsbParameterMapSize];

// The addresses of a key: 0, or -110405 for a key without entry.
int32_t findUUsbParameterAddresses(UUsbParameterKey key, const int32_t** addresses, int32_t* count);

// The key of the first entry (in key order) whose list holds the address: 0, or -110406.
int32_t findUUsbParameterKey(int32_t address, UUsbParameterKey* key);
