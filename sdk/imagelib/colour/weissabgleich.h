#pragma once

#include <cstdint>

// White balance of the application operations from three white levels (red, green, blue):
// m = the largest level (1 when it is not above 0); d[k] = m / level k (1 for a level not
// above 0); grenzen[k] = trunc(skala x level k / m), the input value that reaches skala after d.
void BerechneWeissabgleichAusPegeln(const double* pegel, double skala, double* d, std::int32_t* grenzen);
