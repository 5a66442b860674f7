#pragma once

#include <cstdint>

struct Usb30Fx3ModelRecord;

// The open warning a model gives on this machine: 4 when the physical memory, rounded up (to 256 MB
// below 1536 MB, else to 512 MB), is below the model's requirement; else 0.
int32_t usb30Fx3MemoryWarning(const Usb30Fx3ModelRecord& model);
