#pragma once
// Tone curves held as 16-bit lookup tables: generators, two-segment curves, reshaping,
// inversion and stretching. A table built for the largest input `anzahl` holds anzahl + 1
// entries; "rounded" is + 0.5 and truncation in double, stored as the low 16 bits unless a
// bound is named. A negative anzahl writes nothing and returns 0.

#include <cstdint>

// Entry i = i.
int ErzeugeIdentitaetsLut(int anzahl, std::uint16_t* lut);
// Rounded exp(i ln(anzahl) / anzahl): 1 at entry 0 up to anzahl. 1 (nothing written) for
// anzahl 0 or 1.
int ErzeugeExpLut(int anzahl, std::uint16_t* lut);
// Rounded ln(i) anzahl / ln(anzahl), entry 0 = 0. 1 for anzahl 0 or 1.
int ErzeugeLogLut(int anzahl, std::uint16_t* lut);
// Rounded a exp(-i^2 / (2 b b)).
int ErzeugeGaussLut(int anzahl, std::uint16_t* lut, double a, double b);
// Rounded anzahl (i / anzahl)^g, at most anzahl. 1 for anzahl 0 or 1.
int ErzeugePotenzLut(int anzahl, std::uint16_t* lut, double g);
// Rounded i^g, at most anzahl.
int ErzeugePotenzLutAbsolut(int anzahl, std::uint16_t* lut, double g);
// Rounded 255 sqrt(i / anzahl), at most 255. 1 for anzahl 0 or 1.
int ErzeugeWurzelLut8(int anzahl, std::uint16_t* lut);
// Smallest n >= 0 with 2^n >= rounded sqrt(i).
int ErzeugeWurzelBitLut(int anzahl, std::uint16_t* lut);
// Always 256 entries: rounded m (i / 255)^2, at most m.
int ErzeugeQuadratLut8(int m, std::uint16_t* lut);

// Through (0, 0), (k, k), (n, n): two cubic Bezier segments (slopes s0, s1 and s1, s2); the
// second rewrites entry k. Nothing written for k outside 0..n. 0.
int ErzeugeDoppelBezierKurve(int n, int k, float s0, float s1, float s2, std::uint16_t* lut);
// The same with two knee segments.
int ErzeugeDoppelKnickKurve(int n, int k, float s0, float s1, float s2, std::uint16_t* lut);

// Non-decreasing outward from the pivot (clamped to 0..anzahl); entries above the pivot are
// limited to anzahl. 0.
int ErzwingeLutMonotonie(int anzahl, int pivot, std::uint16_t* lut);
// Entry i becomes min(v, b) where the bound b >= i, else max(v, b). 0.
int BegrenzeLutDurchKurve(int anzahl, std::uint16_t* lut, const std::uint16_t* grenze);
// ergebnis[i] = smallest j in 0..anzahl-1 with lut[j] >= ziele[i], else anzahl; the result
// is cleared first. With the identity as targets: the inverse of a non-decreasing table. 0.
int InvertiereLut(int anzahl, const std::uint16_t* lut, const std::uint16_t* ziele, std::uint16_t* ergebnis);
// Squeezes the curve over inputs 0..m into the window s..e-1 (linear interpolation from a
// copy); below s 0, from e on m. 1 (unchanged) when s < 0, s >= e, e > m or out of memory.
int StreckeLutAufBereich(int s, int e, int m, std::uint16_t* lut);
