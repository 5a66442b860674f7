#pragma once
// Pixel arithmetic on 16-bit images and three-plane images: sums and differences around an
// offset, combinations of two images, masks and blends, point operations, rotations and 2x
// enlargement.
//
// The first image named is read, the last one named is written unless a name says "In"
// (in place). Intermediates are signed and wide enough not to overflow; "clip" limits to a
// range, "low16" stores the low 16 bits. A size mismatch returns -1 and changes nothing
// (1 for the mask blends and the range adaptation). Where a column count c is an argument,
// only the row counts and the output's columns (against c) are compared and rows x c
// pixels are processed.

#include "core/c3i2matrizen.h"
#include "core/i2matrix.h"

// --- Shifted sums and differences ---------------------------------------------------
// O = clip(I + O + b, 0, M).
int BildSummeVerschoben(int maximum, int b, const I2Matrix& ein, I2Matrix& aus);
// O = clip(O + ((I - b) x f >> s), 0, M) after reducing f and s to 30 bits; when the scaled
// offset equals b, O = clip(I + O - b, 0, M).
int BildSummeVerschobenPlus(int maximum, int b, const I2Matrix& ein, I2Matrix& aus, int f, int s);
// The same through a table of the sums (-2 when it cannot be allocated).
int BildSummeVerschobenPlusLut(int maximum, int b, const I2Matrix& ein, I2Matrix& aus, int f, int s);
// O = clip(I1 + a - I2, 0, 65535).
int BildDifferenzVerschoben(int a, const I2Matrix& ein1, const I2Matrix& ein2, I2Matrix& aus, int spalten);
// O = clip(a + I1 - I2, 0, 2a + 2) through a table (-2 when it cannot be allocated).
int BildDifferenzVerschobenLut(int a, const I2Matrix& ein1, const I2Matrix& ein2, I2Matrix& aus);
// O = clip(I + a - O, 0, 65535).
int DifferenzVerschobenInPlace(int a, const I2Matrix& ein, I2Matrix& aus, int spalten);
// I = clip(I + a - J, 0, 65535).
int DifferenzVerschobenInErstes(int a, I2Matrix& erstes, const I2Matrix& zweites);
// O = low16(max(0, a + I1 + I2)).
int SummeVerschobenI2(int a, const I2Matrix& ein1, const I2Matrix& ein2, I2Matrix& aus, int spalten);
// O = low16(max(0, a + I + O)).
int SummeVerschobenInPlaceI2(int a, const I2Matrix& ein, I2Matrix& aus, int spalten);
int SummeVerschobenInZweites(int a, const I2Matrix& ein, I2Matrix& aus);
// O(x) = clip(I(x + s) + a - I(x), 0, 65535) along rows / columns; the |s| pixels without
// partner take a. -1 also when |s| exceeds the columns / rows.
int WaagerechteDifferenz(int a, int schritt, const I2Matrix& ein, I2Matrix& aus);
int SenkrechteDifferenz(int a, int schritt, const I2Matrix& ein, I2Matrix& aus);
// O(x) = clip(I(x) + a - ((I(x - s) + I(x + s)) >> 1), 0, 65535); the |s| pixels at both
// ends take a. -1 also when 2|s| exceeds the columns / rows.
int WaagerechteZweiteDifferenz(int a, int schritt, const I2Matrix& ein, I2Matrix& aus);
int SenkrechteZweiteDifferenz(int a, int schritt, const I2Matrix& ein, I2Matrix& aus);

// --- Combinations of two images --------------------------------------------------------
int AddiereI2(const I2Matrix& ein, I2Matrix& aus, int spalten);                             // O = low16(O + I)
int AbsDifferenzI2(const I2Matrix& ein1, const I2Matrix& ein2, I2Matrix& aus, int spalten);  // O = |I1 - I2|
int DifferenzGesaettigtI2(const I2Matrix& ein, I2Matrix& aus, int spalten);                 // O = max(0, I - O)
int DifferenzGesaettigtInErstes(I2Matrix& erstes, const I2Matrix& zweites);                 // I = max(0, I - J)
int DifferenzBegrenzt(const I2Matrix& ein, I2Matrix& aus, int maximum);                     // O = clip(I - O, 0, M)
int DifferenzBegrenztInErstes(I2Matrix& erstes, const I2Matrix& zweites, int maximum);      // I = clip(I - J, 0, M)
int MinimumI2(const I2Matrix& ein, I2Matrix& aus);
int MaximumI2(const I2Matrix& ein, I2Matrix& aus);
int XorI2(const I2Matrix& ein, I2Matrix& aus);
int OderI2(const I2Matrix& ein, I2Matrix& aus);
int UndI2(const I2Matrix& ein, I2Matrix& aus);
// O = low16(I x O / d); -1 (unchanged) also for d = 0.
int ProduktI2(int teiler, const I2Matrix& ein, I2Matrix& aus);
// I = (w1 x I + (w1 + w2) / 2 + w2 x J) / (w1 + w2); weights below 0 count as 0, both 0 as 1
// and 1.
int GewichteterMittelwertInErstes(int w1, int w2, I2Matrix& erstes, const I2Matrix& zweites);
int GewichteterMittelwertInZweites(int w1, int w2, const I2Matrix& erstes, I2Matrix& zweites);
// I = (J - b) x k / (I - b) where both differences have the same sign, else 0.
int VerhaeltnisI2(int k, int b, I2Matrix& erstes, const I2Matrix& zweites);
// J = (I - b) x k / (J - b) under the same rule.
int VerhaeltnisInZweites(int k, int b, const I2Matrix& erstes, I2Matrix& zweites);
// R = ((M - Q) x P + Q x R) / M. 1 on size mismatch or M = 0.
int MaskeMischen(int maximum, I2Matrix& r, const I2Matrix& p, const I2Matrix& maske);
// P = ((M - Q) x P + Q x R) / M.
int MaskeMischenInZweites(int maximum, const I2Matrix& r, I2Matrix& p, const I2Matrix& maske);
// Q = (Q x Q + (M - Q) x P) / M.
int MaskeQuadratMischen(int maximum, I2Matrix& maske, const I2Matrix& p);
// P = ((M - Q) x P + Q x Q) / M.
int MaskeQuadratMischenInZweites(int maximum, const I2Matrix& maske, I2Matrix& p);
// I = J x t[min(I, n)] >> 8 (65535 when the product exceeds 0xFFFFFF), t[v] = rnd(256 x
// sqrt(n / v)), t[0] = rnd(256 x sqrt(n)). -2 when the table cannot be built.
int NormiereMitWurzel(int n, I2Matrix& erstes, int unbenutzt, const I2Matrix& zweites);
int NormiereMitWurzelInZweites(int n, const I2Matrix& erstes, int unbenutzt, I2Matrix& zweites);
// Detail coring: the detail O - R cored by the noise threshold of the reference value,
// boosted by g and added back to R, clipped to 0 .. M.
int DetailKernung(I2Matrix& aus, const I2Matrix& referenz, int maximum, int bits, int staerke, int grenze, int bits2,
                  int verstaerkung);
// The same with the detail D - M / 2 and the threshold of O's own value; O += boost.
int DetailKernungZentriert(I2Matrix& aus, const I2Matrix& detail, int maximum, int bits, int staerke, int grenze,
                           int bits2, int verstaerkung);

// --- Point operations (in place) -------------------------------------------------------
// p = min(h, (max(p - l, 0) x F) >> n), 2^n >= h, F = trunc(h / (h - l) x 2^n). 1 when l >= h.
int DynamikAnpassungI2(int unten, int oben, I2Matrix& bild);
// The same on three planes with the rounding term 2^(n-1).
int DynamikAnpassungC3I2(int unten, int oben, C3I2Matrizen& ebenen);
// p = (a << s) / p, or a << s where p is 0; low16.
int KehrwertI2(int a, int bits, I2Matrix& bild);
// p = low16(p << s); 1 (unchanged) when s is outside 0..31.
int SchiebeLinks(int bits, I2Matrix& bild);
// p = min(M, p << s); 1 when s is outside 1..31.
int SchiebeLinksBegrenzt(int bits, int maximum, I2Matrix& bild);
// p = p >> s; 1 when s is outside 0..31.
int SchiebeRechts(int bits, I2Matrix& bild);
// p = low16(trunc(p x f)) in single precision; results below 1 become 0.
int MultipliziereI2(float faktor, I2Matrix& bild);
// p = low16(a + p); results below 1 become 0.
int AddiereKonstante(int a, I2Matrix& bild);
// p = clip(a + p, 0, M).
int AddiereKonstanteBegrenzt(int a, int maximum, I2Matrix& bild);
int AddiereKonstanteC3(int a, C3I2Matrizen& ebenen);
int AddiereKonstanteBegrenztC3(int a, int maximum, C3I2Matrizen& ebenen);

// --- Geometry -------------------------------------------------------------------------
// Row r moves to row (r + k) mod rows (non-negative remainder); nothing for k = 0. 0.
int RotiereSpalten(int k, I2Matrix& bild);
// Every row turned right by k mod columns (non-negative remainder; a negative k turns
// left). 0.
int RotiereZeilen(int k, I2Matrix& bild);
// Every pixel becomes an n x n block; the rest of O becomes 0. -1 when O is smaller than
// n times I in either direction; -2 for n < 1.
int PixelVervielfachung(int faktor, const I2Matrix& ein, I2Matrix& aus);
// The 2x enlargements are members: I2Matrix::BildVerdopplung,
// I2Matrix::BildVerdopplungDiagonal and C3I2Matrizen::BildVerdopplungC3I1.
