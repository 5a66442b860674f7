#pragma once

#include <cstdint>

// The two IEEE company ids of the FireWire camera line (the top 24 bits of a camera's node id):
// A for the line's own cameras, B only in the transport's vendor table. Their values are this
// implementation's choice; tables and tests use the names only.
constexpr uint64_t kFireWireCompanyA = 0x00A5C3;
constexpr uint64_t kFireWireCompanyB = 0x00B7E1;
