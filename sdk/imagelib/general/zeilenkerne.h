#pragma once
// Vectorised row loops shared by the smoothing and binning primitives (internal). Each
// entry does exactly what the scalar loop of its caller does; the callers keep the scalar
// loops as the reference path and for the borders.

#include <cstdint>

// Largest half-length whose windows the vector loops sum directly (2n+1 loads a pixel);
// longer windows keep the callers' running sums.
constexpr int kDirekteFensterMax = 8;

struct ZeilenKerne
{
    // z[j] = (z[j] + z[j+1]) >> 1 for j < ende, in place (z holds ende + 1 values).
    void (*mittelstufe)(std::uint16_t* z, int ende);
    // z[j] = (a[j] + b[j]) >> 1 for j < anzahl; z may be a or b.
    void (*mittel)(const std::uint16_t* a, const std::uint16_t* b, std::uint16_t* z, int anzahl);
    // ziel[x] = p[x-n] + ... + p[x+n] for x < anzahl (p readable from -n to anzahl-1+n).
    void (*fensterSummen)(const std::uint16_t* p, std::int32_t* ziel, int anzahl, int n);
    // aus[x] = (fenster sum x faktor) >> 32, the same windows.
    void (*fensterMittel)(const std::uint16_t* p, std::uint16_t* aus, int anzahl, int n, std::uint32_t faktor);
    // summen[x] += rein[x] - raus[x]; aus[x] = (low 32 bits of summen[x] x faktor) >> 32.
    void (*kastenSpalten)(std::int64_t* summen, const std::int32_t* rein, const std::int32_t* raus,
                          std::uint16_t* aus, int anzahl, std::uint32_t faktor);
    // summen[x] += rein[x] - raus[x]; aus[x] = (summen[x] x faktor) >> 32.
    void (*spaltenMittel)(std::uint32_t* summen, const std::uint16_t* rein, const std::uint16_t* raus,
                          std::uint16_t* aus, int anzahl, std::uint32_t faktor);
    // summen[j] += zeile[2j] + zeile[2j+1] for j < anzahl.
    void (*paarSummen)(const std::uint16_t* zeile, std::uint32_t* summen, int anzahl);
    // aus[j] = (summen[j] x faktor) >> 32 for j < anzahl.
    void (*teile)(const std::uint32_t* summen, std::uint16_t* aus, int anzahl, std::uint32_t faktor);
};

// The kernels of the chosen instruction set; null when the scalar reference path is chosen.
const ZeilenKerne* SchnelleZeilenKerne();
