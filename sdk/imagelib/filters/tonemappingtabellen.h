#pragma once

#include <cstdint>
#include <memory>

// The two process-wide lookup tables of the tone-mapping kernels, indexed directly by a sample
// value. Both are filled when the library is loaded, by the initialiser in the same source file,
// so whatever links the tables also has them filled.
constexpr int32_t kTabellenLaenge = 65536;

// Natural logarithm: entry i = ln(i) for i = 1 .. 65535, entry 0 = -12.0. Never changed after load.
extern double LogTabelle[kTabellenLaenge];

// Power table for the colour exponent g: entry i = i^g, entry 0 = 0.001^g. At load g = 1
// (entry i = i, entry 0 = 0.001).
extern double PotenzTabelle[kTabellenLaenge];

// A read-only power table that lives while a handle to it exists.
using PotenzTabellenHandle = std::shared_ptr<const double>;

// The table for g = max(exponent, 0) (NaN and -0 count as 0), from a process-wide registry under
// one lock: built only when no live table for g exists, never written after it is handed out.
// g = 1 is PotenzTabelle itself.
PotenzTabellenHandle BerechnePotenzTabelle(double exponent);
// The g = 1 table (PotenzTabelle).
const double* InitialisierePotenzTabelle();
// LogTabelle, filled at load.
const double* InitialisiereLogTabelle();
