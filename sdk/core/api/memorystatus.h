#pragma once

#include <cstdint>

// The total physical memory in MiB. When availableVirtualMB is not null it receives the address
// space the process can still take: the soft address-space limit minus what the process holds
// (0 when negative, very large without a limit), in MiB rounded down.
uint64_t getMemoryStatusMB(uint64_t* availableVirtualMB);

// Tests pretend to run on a machine with this much physical memory (0: the real machine's).
void setPhysicalMemoryMBForTesting(uint64_t megabytes);
