#pragma once

#include <cstdint>

// The two process-wide lookup tables of the tone-mapping kernels, indexed directly by a sample
// value. Both are filled when the library is loaded, by the initialiser in the same source file,
// so whatever links the tables also has them filled.
constexpr int32_t kTabellenLaenge = 65536;

// Natural logarithm: entry i = ln(i) for i = 1 .. 65535, entry 0 = -12.0. Never changed after load.
extern double LogTabelle[kTabellenLaenge];

// Power table for the colour exponent g: entry i = i^g, entry 0 = 0.001^g. At load g = 1
// (entry i = i, entry 0 = 0.001).
extern double PotenzTabelle[kTabellenLaenge];
