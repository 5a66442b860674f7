#pragma once

#include <cstdint>

// The three USB vendor ids of the current camera family: A for the family's own devices, B only
// in the supported-id list, C for the one model made for a customer. Their values are this
// implementation's choice; tables and tests use the names only.
constexpr int32_t kUsb30Fx3VendorA = 0x2B6E;
constexpr int32_t kUsb30Fx3VendorB = 0x2B6F;
constexpr int32_t kUsb30Fx3VendorC = 0x2B70;

// Product ids of the plain USB camera and of the FX3 cameras (vendor A), and the customer's
// family name for its FX3 model (vendor C); chosen here like the vendor ids.
constexpr int32_t kUUsbPlainProductId = 0x0007;
constexpr int32_t kUsb30Fx3ProductId = 0x0006;
constexpr int32_t kUsb30Fx3OemProductId = 0x30E0;
constexpr const char* kUsb30Fx3OemClassName = "TKV";
constexpr const char* kUsb30Fx3OemModelName = "TKV4100";
