#pragma once
// Output policies of the colour-difference engine: how v of both colours and green become
// stored samples. Internal to this folder.
#include "farbdifferenzkern.h"

#include <cstddef>
#include <cstdint>

namespace farbdifferenz
{

// Three 16-bit planes (A, G, B), values through `wert` per channel.
template <class Wert>
struct Ebenen16
{
    std::uint16_t* p[3];
    Wert w;
    void operator()(std::size_t i, std::int32_t va, std::int32_t g, std::int32_t vb, int maske) const
    {
        if (maske & 1)
            p[0][i] = w.Farbe(va);
        if (maske & 2)
            p[1][i] = w.Gruen(g);
        if (maske & 4)
            p[2][i] = w.Farbe(vb);
    }
};

// Packed 3-byte pixels; byte offsets of A and B resolved from the format once.
template <class Wert>
struct Bytes8
{
    std::uint8_t* p;
    int ia, ib;
    Wert w;
    void operator()(std::size_t i, std::int32_t va, std::int32_t g, std::int32_t vb, int maske) const
    {
        std::uint8_t* q = p + 3 * i;
        if (maske & 1)
            q[ia] = static_cast<std::uint8_t>(w.Farbe(va));
        if (maske & 2)
            q[1] = static_cast<std::uint8_t>(w.Gruen(g));
        if (maske & 4)
            q[ib] = static_cast<std::uint8_t>(w.Farbe(vb));
    }
};

// clip(v) to 0..M; green as it stands.
struct Geklippt
{
    std::int32_t m;
    std::uint16_t Farbe(std::int32_t v) const { return static_cast<std::uint16_t>(Halte(v, 0, m)); }
    std::uint16_t Gruen(std::int32_t g) const { return static_cast<std::uint16_t>(g); }
};

// clip(v) >> s; green >> s without clipping (the low byte is stored).
struct GeklipptVerschoben
{
    std::int32_t m;
    int s;
    std::int32_t Farbe(std::int32_t v) const { return Halte(v, 0, m) >> s; }
    std::int32_t Gruen(std::int32_t g) const { return g >> s; }
};

// Table of M + 1 entries (output LUT or single 8-bit table): both indices held in 0..M.
struct Tabelle
{
    const std::uint16_t* t;
    std::int32_t m;
    std::uint16_t Farbe(std::int32_t v) const { return t[Halte(v, 0, m)]; }
    std::uint16_t Gruen(std::int32_t g) const { return t[Halte(g, 0, m)]; }
};

// Three-part 8-bit table, t at its middle: colour index held in -(M+1) .. 2M+1, green in 0..M.
struct DreiteiligeTabelle
{
    const std::uint16_t* t;
    std::int32_t m;
    std::uint16_t Farbe(std::int32_t v) const { return t[Halte(v, -(m + 1), 2 * m + 1)]; }
    std::uint16_t Gruen(std::int32_t g) const { return t[Halte(g, 0, m)]; }
};

// Smallest shift with M >> s <= 255.
inline int Verschiebung8(std::int32_t m)
{
    int s = 0;
    while ((m >> s) > 255)
        ++s;
    return s;
}

}  // namespace farbdifferenz
