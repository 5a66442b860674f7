#pragma once
// Array steps of the image Fourier operations, over n doubles (or R x C, row by row).

#include <cstddef>
#include <cstdint>

double MittelwertU16(const std::uint16_t* werte, std::size_t n);
double MittelwertInt(const std::int32_t* werte, std::size_t n);
// aus[i] = werte[i] - mu.
void SubtrahiereVonU16(const std::uint16_t* werte, std::size_t n, double mu, double* aus);
void SubtrahiereVonInt(const std::int32_t* werte, std::size_t n, double mu, double* aus);
void SubtrahiereKonstante(double* werte, std::size_t n, double k);
// aus (C x R) = transpose of ein (R x C).
void TransponiereDouble(const double* ein, int zeilen, int spalten, double* aus);
void NegiereWerte(double* werte, std::size_t n);
void TeileDurchAnzahl(double* re, double* im, std::size_t n, double anzahl);
// Both arrays divided by s.
void TeileKomplex(double* re, double* im, std::size_t n, double s);
// In place: quadrants of floor(R/2) x floor(C/2) swapped diagonally; with an odd size the
// last row or column, which the swap does not reach, becomes 0.
void TauscheQuadranten(double* werte, int zeilen, int spalten);
// The first floor(n/2) values swapped with the next floor(n/2); an odd last value becomes 0.
void TauscheHaelften(double* werte, int n);
// re = |re + i im|; re = re^2 + im^2; re = phase in [0, 2 pi) (0 where both are 0).
void BetragInPlace(double* re, const double* im, std::size_t n);
void LeistungInPlace(double* re, const double* im, std::size_t n);
void PhaseInPlace(double* re, const double* im, std::size_t n);
void Betrag(const double* re, const double* im, std::size_t n, double* aus);
void Phase(const double* re, const double* im, std::size_t n, double* aus);
// Scanned from the first value: below the minimum lowers it, otherwise may raise the maximum.
void MinMax(const double* werte, std::size_t n, double* minimum, double* maximum);
// aus = trunc((v - lo) f + 0.5), f = bereich / (hi - lo) (bereich when lo >= hi), clamped
// to 0..65535.
void SkaliereNachI2(const double* werte, std::size_t n, double lo, double hi, double bereich, std::uint16_t* aus);
// aus = trunc(v f + 0.5), f = bereich / m (bereich when m <= 0).
void SkaliereNachInt(const double* werte, std::size_t n, double m, double bereich, std::int32_t* aus);
// aus = v max / 16383 (1/16383 when max <= 0).
void SkaliereI2NachDouble(const std::uint16_t* werte, std::size_t n, double maximum, double* aus);
// (betrag, phase) -> (re, im), in place or into separate arrays.
void PolarNachKartesischInPlace(double* betragRe, double* phaseIm, std::size_t n);
void PolarNachKartesisch(const double* betrag, const double* phase, std::size_t n, double* re, double* im);
// Spectrum products with the sign (-1)^(x + y), which centres a kernel at (R/2, C/2):
// G = s G H.
void MultipliziereSpektren(double* gr, double* gi, const double* hr, const double* hi, int zeilen, int spalten);
// G = g conj(H) s G with the data-estimated Wiener gain g (1 at frequency 0).
void WienerGewichtung(double* gr, double* gi, const double* hr, const double* hi, int zeilen, int spalten, double k0);
// Each value but a row's last becomes the mean of itself and its unchanged right neighbour.
void MittleNachbarnInZeilen(double* werte, int zeilen, int spalten);
