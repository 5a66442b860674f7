#pragma once

#include <cstdint>

// The three USB vendor ids of the current camera family: A for the family's own devices, B only
// in the supported-id list, C for the one model made for a customer. Their values are this
// implementation's choice; tables and tests use the names only.
constexpr int32_t kUsb30Fx3VendorA = 0x2B6E;
constexpr int32_t kUsb30Fx3VendorB = 0x2B6F;
constexpr int32_t kUsb30Fx3VendorC = 0x2B70;
