#pragma once
// Greatest common divisor and least common multiple.

#include <cstdint>

// Euclid: while b is not 0, (a, b) becomes (b, a mod b); returns a.
std::int32_t GGT(std::int32_t a, std::int32_t b);
// Least common multiple; both arguments nonzero.
std::int32_t KGV(std::int32_t a, std::int32_t b);
// f1 = KGV / b, f2 = KGV / a; 0.
int KGVFaktoren(std::int32_t a, std::int32_t b, std::int32_t* f1, std::int32_t* f2);
