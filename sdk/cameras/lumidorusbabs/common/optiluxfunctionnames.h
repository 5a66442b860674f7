#pragma once

#include <cstdint>

// The functions bound by name from the two outside USB 2.0 modules, in slot order: entry i is
// bound into slot i of the module's slot table.
constexpr int32_t kOptiluxApiFunctionCount = 56;
constexpr int32_t kOptiluxUpdateFunctionCount = 5;

extern const char* const kOptiluxApiFunctionNames[kOptiluxApiFunctionCount];
extern const char* const kOptiluxUpdateFunctionNames[kOptiluxUpdateFunctionCount];
