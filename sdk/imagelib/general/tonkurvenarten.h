#pragma once
// Tone-curve kinds built from curve parameters: segment chains through knees (Bezier or
// two-line segments) and the S-curves drawn through them. A table for the maximum M holds
// M + 1 entries; knee positions M x fraction are clamped to 0..M before they are truncated,
// so no segment leaves the table.

#include <cstdint>

// Curve record: knee position A (fraction of M), knee ratio B, start slope C, knee slope D,
// end slope E; kind 8 adds F, G, H (second knee position, ratio, slope); the chains add
// three values (position, ratio, slope) per further knee.
constexpr int kKurveA = 0, kKurveB = 1, kKurveC = 2, kKurveD = 3, kKurveE = 4;
// Knees of a chain: the record of the 40 block doubles from P3 on holds at most this many.
constexpr int kMaxKnie = 11;

// Kind 5: Bezier curve through the diagonal knee, kept within the two-line curve. 1 for
// M > 65535 (its work table holds 65536 entries) or when the work table cannot be allocated.
int SKurveBegrenzt(int m, const double* kurve, std::uint16_t* lut);
// Kind 6: Bezier curve through (k, k B), cut back to the diagonal; identity for 16 entries
// or fewer.
int SKurveUnten(int m, const double* kurve, std::uint16_t* lut);
// Kind 8: two knees (A, B, D) and (F, G, H); identity for 16 entries or fewer.
int SKurveZweiKnicke(int m, const double* kurve, std::uint16_t* lut);
// Kinds 9 and 10: n knees (n clamped to 1..kMaxKnie) joined by Bezier or two-line segments.
int KurvenZug(int m, int knie, const double* kurve, bool bezier, std::uint16_t* lut);
// Kind 11: Bezier curve through the diagonal knee, made non-decreasing outward from it.
int SKurveMonoton(int m, const double* kurve, std::uint16_t* lut);
// Kind 12: kind 5 acting on sRGB-coded values. 1 when kind 5 refuses; the kind-5 curve
// stays when the sRGB tables cannot be built.
int SKurveBegrenztSrgb(int m, const double* kurve, std::uint16_t* lut);
// The inverse against the identity: entry i = smallest j < M with lut[j] >= i, else M.
// 1 when the target table cannot be allocated.
int LutInvers(int m, const std::uint16_t* lut, std::uint16_t* invers);
