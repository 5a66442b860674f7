#pragma once
// Per-pixel rules of the band-pass anti-moire family over planes of one size; the building
// blocks and the band-pass steps share them, so every rule exists once.

#include "core/i2matrix.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace bpmoire {

inline bool Gleich(const I2Matrix& a, const I2Matrix& b)
{
    return a.rows == b.rows && a.columns == b.columns;
}

// True when every further plane has the first one's size.
template <class... Weitere>
bool AlleGleich(const I2Matrix& a, const Weitere&... weitere)
{
    return (Gleich(a, weitere) && ...);
}

inline std::size_t Pixel(const I2Matrix& a)
{
    return static_cast<std::size_t>(a.rows) * static_cast<std::size_t>(a.columns);
}

inline std::uint16_t U16(std::int64_t v)
{
    return static_cast<std::uint16_t>(v);
}

// aus = |a - b|.
inline void Betrag(const I2Matrix& a, const I2Matrix& b, I2Matrix& aus)
{
    const std::size_t n = Pixel(aus);
    for (std::size_t i = 0; i < n; ++i)
        aus.pixels[i] = U16(std::abs(a.pixels[i] - b.pixels[i]));
}

// Green's and the colour's relative band amplitudes in per mille (001 form).
struct Amplituden001
{
    std::int64_t ag, ac, d;
};

inline Amplituden001 Amplituden(int gf, int gc, int sf, int sc)
{
    const std::int64_t g = gc == 0 ? 1 : gc;
    const std::int64_t c = sc == 0 ? 1 : sc;
    const std::int64_t d = sf - c;
    return {std::abs(gf - g) * 1000 / g, std::abs(d) * 1000 / c, d};
}

// sc := s - d + d ag / max(ag, ac, 1), at least 1.
inline void Reduktion001(const I2Matrix& gf, const I2Matrix& gc, const I2Matrix& s, const I2Matrix& sf, I2Matrix& sc)
{
    const std::size_t n = Pixel(sc);
    for (std::size_t i = 0; i < n; ++i)
    {
        const Amplituden001 a = Amplituden(gf.pixels[i], gc.pixels[i], sf.pixels[i], sc.pixels[i]);
        const std::int64_t m = std::max<std::int64_t>({a.ag, a.ac, 1});
        sc.pixels[i] = U16(std::max<std::int64_t>(s.pixels[i] - a.d + a.d * a.ag / m, 1));
    }
}

// sc := 1000 - ag 1000 / max(ag, ac, 1), at least 1.
inline void Gewicht001(const I2Matrix& gf, const I2Matrix& gc, const I2Matrix& sf, I2Matrix& sc)
{
    const std::size_t n = Pixel(sc);
    for (std::size_t i = 0; i < n; ++i)
    {
        const Amplituden001 a = Amplituden(gf.pixels[i], gc.pixels[i], sf.pixels[i], sc.pixels[i]);
        const std::int64_t m = std::max<std::int64_t>({a.ag, a.ac, 1});
        sc.pixels[i] = U16(std::max<std::int64_t>(1000 - a.ag * 1000 / m, 1));
    }
}

// aus := |a - max(aus, 1)|.
inline void DifferenzZuMindestens1(const I2Matrix& a, I2Matrix& aus)
{
    const std::size_t n = Pixel(aus);
    for (std::size_t i = 0; i < n; ++i)
        aus.pixels[i] = U16(std::abs(a.pixels[i] - std::max<int>(aus.pixels[i], 1)));
}

// aus := max(1, s - s1 + s2) where mark is set and veto is not, else s.
inline void Reduktion009(const I2Matrix& s, const I2Matrix& s1, const I2Matrix& s2, const I2Matrix& mark,
                         const I2Matrix& veto, I2Matrix& aus)
{
    const std::size_t n = Pixel(aus);
    for (std::size_t i = 0; i < n; ++i)
    {
        const int v = s.pixels[i];
        aus.pixels[i] = mark.pixels[i] != 0 && veto.pixels[i] == 0
                            ? U16(std::max(1, v - s1.pixels[i] + s2.pixels[i]))
                            : U16(v);
    }
}

// aus := dp where dq < -t1 and dp > t1, -dp where dq > t1 and dp < -t1, else 0
// (dp = pf - p, dq = qf - q).
inline void Gegenphase(const I2Matrix& p, const I2Matrix& pf, const I2Matrix& q, const I2Matrix& qf, I2Matrix& aus,
                       int t1)
{
    const std::size_t n = Pixel(aus);
    for (std::size_t i = 0; i < n; ++i)
    {
        const int dp = pf.pixels[i] - p.pixels[i];
        const int dq = qf.pixels[i] - q.pixels[i];
        aus.pixels[i] = dq < -t1 && dp > t1 ? U16(dp) : (dq > t1 && dp < -t1 ? U16(-dp) : 0);
    }
}

// aus := m = max(|c - d|, |a - b|) where m > t2, else 0.
inline void BandAmplitude(const I2Matrix& a, const I2Matrix& b, const I2Matrix& c, const I2Matrix& d, I2Matrix& aus,
                          int t2)
{
    const std::size_t n = Pixel(aus);
    for (std::size_t i = 0; i < n; ++i)
    {
        const int m = std::max(std::abs(c.pixels[i] - d.pixels[i]), std::abs(a.pixels[i] - b.pixels[i]));
        aus.pixels[i] = m > t2 ? U16(m) : 0;
    }
}

// aus := max(0, s - s1 + s3) where gate > t1, d2 < d1 and d2 < t2, else s.
inline void Reduktion010(const I2Matrix& s, const I2Matrix& s1, const I2Matrix& s3, const I2Matrix& d1,
                         const I2Matrix& d2, const I2Matrix& gate, I2Matrix& aus, int t1, int t2)
{
    const std::size_t n = Pixel(aus);
    for (std::size_t i = 0; i < n; ++i)
    {
        const int v = s.pixels[i];
        const bool an = gate.pixels[i] > t1 && d2.pixels[i] < d1.pixels[i] && d2.pixels[i] < t2;
        aus.pixels[i] = an ? U16(std::max(0, v - s1.pixels[i] + s3.pixels[i])) : U16(v);
    }
}

// aus := max(0, s - s1 + s3) where mark > t1, else s.
inline void Reduktion011(const I2Matrix& s, const I2Matrix& s1, const I2Matrix& s3, const I2Matrix& mark, I2Matrix& aus,
                         int t1)
{
    const std::size_t n = Pixel(aus);
    for (std::size_t i = 0; i < n; ++i)
    {
        const int v = s.pixels[i];
        aus.pixels[i] = mark.pixels[i] > t1 ? U16(std::max(0, v - s1.pixels[i] + s3.pixels[i])) : U16(v);
    }
}

// aus := t1 + 1 where ac < af and af > t1, else 0.
inline void Marke(const I2Matrix& af, const I2Matrix& ac, I2Matrix& aus, int t1)
{
    const std::size_t n = Pixel(aus);
    const std::uint16_t m = U16(t1 + 1);
    for (std::size_t i = 0; i < n; ++i)
        aus.pixels[i] = ac.pixels[i] < af.pixels[i] && af.pixels[i] > t1 ? m : 0;
}

// 010's weight: where gate > t1, |d1 - d2| for d1 = a - b, d2 = b - c when d1 >= 0 and
// d1 > d2, or d1 < 0 and d1 < d2; else 0.
inline void Gewicht010(const I2Matrix& a, const I2Matrix& b, const I2Matrix& c, const I2Matrix& gate, I2Matrix& aus,
                       int t1)
{
    const std::size_t n = Pixel(aus);
    for (std::size_t i = 0; i < n; ++i)
    {
        const int d1 = a.pixels[i] - b.pixels[i];
        const int d2 = b.pixels[i] - c.pixels[i];
        const bool an = gate.pixels[i] > t1 && ((d1 >= 0 && d1 > d2) || (d1 < 0 && d1 < d2));
        aus.pixels[i] = an ? U16(std::abs(d1 - d2)) : 0;
    }
}

// aus := v where v > t, else 0 (v = |a - b|).
inline void BetragUeber(const I2Matrix& a, const I2Matrix& b, I2Matrix& aus, int t)
{
    const std::size_t n = Pixel(aus);
    for (std::size_t i = 0; i < n; ++i)
    {
        const int v = std::abs(a.pixels[i] - b.pixels[i]);
        aus.pixels[i] = v > t ? U16(v) : 0;
    }
}

} // namespace bpmoire
