#pragma once
// Vectorised row loops shared by the smoothing and binning primitives (internal). Each
// entry does exactly what the scalar loop of its caller does; the callers keep the scalar
// loops as the reference path and for the borders.
//
// The averaging entries work on complemented samples (~x): there the truncating average
// (a + b) >> 1 is the rounding one of ~a and ~b, a single vector instruction.

#include <cstddef>
#include <cstdint>

// Largest half-length the direct binomial entry takes.
constexpr int kBinomialDirektMax = 2;

struct ZeilenKerne
{
    // z[j] = ~q[j] for j < anzahl; z may be q.
    void (*nicht)(const std::uint16_t* q, std::uint16_t* z, int anzahl);
    // z[j] = (z[j] + z[j+1] + 1) >> 1 for j < ende, in place (z holds ende + 1 values).
    void (*mittelstufeAuf)(std::uint16_t* z, int ende);
    // z[j+n] = ~z[j] for j < anzahl (moves the values up by n, overlapping).
    void (*schiebeNicht)(std::uint16_t* z, int anzahl, int n);
    // aus[x] = the 2n truncating average levels of p[x] .. p[x+2n] for x < anzahl, complemented
    // when ausNicht; n from 1 to kBinomialDirektMax, in one pass.
    void (*binomialDirekt)(const std::uint16_t* p, std::uint16_t* aus, int anzahl, int n, bool ausNicht);
    // One row into the column triangles, on complemented levels: level 0 of `neu` = the row
    // (complemented first when zeileNicht), level k = rounding average of level k-1 of
    // `alt` and of `neu`, for k up to kmax; levels lie `ebene` values apart. When ziel is
    // set, level `stufe` goes there complemented back (plain values).
    void (*dreieck)(const std::uint16_t* zeile, bool zeileNicht, const std::uint16_t* alt, std::uint16_t* neu,
                    std::ptrdiff_t ebene, int anzahl, int kmax, int stufe, std::uint16_t* ziel);
    // ziel[x] = p[x-n] + ... + p[x+n] modulo 2^32 for x < anzahl (p readable from -n to
    // anzahl-1+n).
    void (*fensterSummen)(const std::uint16_t* p, std::int32_t* ziel, int anzahl, int n);
    // aus[x] = (window sum x faktor) >> 32, the same windows.
    void (*fensterMittel)(const std::uint16_t* p, std::uint16_t* aus, int anzahl, int n, std::uint32_t faktor);
    // summen[x] += rein[x] - raus[x]; aus[x] = (low 32 bits of summen[x] x faktor) >> 32.
    void (*kastenSpalten)(std::int64_t* summen, const std::int32_t* rein, const std::int32_t* raus,
                          std::uint16_t* aus, int anzahl, std::uint32_t faktor);
    // summen[x] += rein[x] - raus[x]; aus[x] = (summen[x] x faktor) >> 32.
    void (*spaltenMittel)(std::uint32_t* summen, const std::uint16_t* rein, const std::uint16_t* raus,
                          std::uint16_t* aus, int anzahl, std::uint32_t faktor);
    // summen[j] += zeile[mj] + ... + zeile[mj+m-1] for j < anzahl; m is 2 or 4.
    void (*blockSummen)(const std::uint16_t* zeile, int m, std::uint32_t* summen, int anzahl);
    // aus[j] = ((summen[j] + the same m values) x faktor) >> 32 for j < anzahl.
    void (*blockSummenTeile)(const std::uint16_t* zeile, int m, const std::uint32_t* summen, std::uint16_t* aus,
                             int anzahl, std::uint32_t faktor);
    // aus[j] = ((a[2j] + a[2j+1] + b[2j] + b[2j+1]) x faktor) >> 32 for j < anzahl: 2 x 2 means.
    void (*paarMittel2)(const std::uint16_t* a, const std::uint16_t* b, std::uint16_t* aus, int anzahl,
                        std::uint32_t faktor);
};

// The kernels of the chosen instruction set; null when the scalar reference path is chosen.
const ZeilenKerne* SchnelleZeilenKerne();
