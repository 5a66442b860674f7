#pragma once
// Result codes shared by every part of the image library.

#include <cstdint>

#if defined(__FAST_MATH__)
#error "the image library needs IEEE arithmetic: never build it with -ffast-math"
#endif

// An operation whose implementation is not part of this build answers this code
// (the value of the SDK's "not implemented" error).
constexpr std::int32_t kNotAvailable = -1001;
