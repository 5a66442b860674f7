#pragma once
// Small inline helpers shared by the pixel primitives of this folder (not part of the
// library's interface).

#include "core/i2matrix.h"

#include <cstddef>
#include <cstdint>

namespace pixelhilfen
{

inline std::int64_t Begrenze(std::int64_t wert, std::int64_t unten, std::int64_t oben)
{
    return wert < unten ? unten : (wert > oben ? oben : wert);
}

// Stores the low 16 bits of a result, as the library does where it does not clip.
inline std::uint16_t Low16(std::int64_t wert)
{
    return static_cast<std::uint16_t>(static_cast<std::uint64_t>(wert) & 0xFFFFu);
}

inline std::uint16_t Clip16(std::int64_t wert)
{
    return static_cast<std::uint16_t>(Begrenze(wert, 0, 65535));
}

// Smallest k >= 0 with 2^k >= x.
inline int Bits(std::int64_t x)
{
    int k = 0;
    while (k < 62 && (std::int64_t{1} << k) < x)
        ++k;
    return k;
}

inline std::size_t PixelAnzahl(const I2Matrix& bild)
{
    if (bild.rows <= 0 || bild.columns <= 0)
        return 0;
    return static_cast<std::size_t>(bild.rows) * static_cast<std::size_t>(bild.columns);
}

inline bool GleicheGroesse(const I2Matrix& a, const I2Matrix& b)
{
    return a.rows == b.rows && a.columns == b.columns;
}

inline std::uint16_t* Zeile(const I2Matrix& bild, std::int64_t zeile)
{
    return bild.pixels + zeile * static_cast<std::int64_t>(bild.columns);
}

// Row offset and column offset of a Bayer phase 0..3 (row parity x 2 + column parity).
inline int PhasenZeile(int phase)
{
    return (phase >> 1) & 1;
}

inline int PhasenSpalte(int phase)
{
    return phase & 1;
}

// Rows x c pixels of the functions with a column argument: equal row counts and the
// output's columns equal to c.
inline bool PasstSpalten(const I2Matrix& ein, const I2Matrix& aus, int spalten)
{
    return ein.rows == aus.rows && aus.columns == spalten && spalten >= 0;
}

inline std::size_t PixelAnzahl(int zeilen, int spalten)
{
    if (zeilen <= 0 || spalten <= 0)
        return 0;
    return static_cast<std::size_t>(zeilen) * static_cast<std::size_t>(spalten);
}

// aus[i] = f(ein[i], aus[i]) over n pixels.
template <class F>
inline void Paarweise(const std::uint16_t* ein, std::uint16_t* aus, std::size_t n, F f)
{
    for (std::size_t i = 0; i < n; ++i)
        aus[i] = f(ein[i], aus[i]);
}

// p = f(p) over n pixels.
template <class F>
inline void Punktweise(std::uint16_t* bild, std::size_t n, F f)
{
    for (std::size_t i = 0; i < n; ++i)
        bild[i] = f(bild[i]);
}

} // namespace pixelhilfen
