// Measures of the rectangle and of its Bayer-phase form.
#include "bereichsstatistik_intern.h"
#include "core/cbereich_offset.h"
#include "core/i2matrix.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace
{

// Clamped rectangle; with a phase the first corner moves onto it and every second pixel
// is visited.
struct Rechteck
{
    int r0 = 0, c0 = 0, r1 = -1, c1 = -1, schritt = 1;
};

Rechteck Vorbereiten(const CBereich& b, const I2Matrix& bild, int phase)
{
    Rechteck r;
    if (bild.rows <= 0 || bild.columns <= 0)
        return r;
    r.c0 = std::clamp(b.firstColumn, 0, bild.columns - 1);
    r.c1 = std::clamp(b.lastColumn, 0, bild.columns - 1);
    r.r0 = std::clamp(b.firstRow, 0, bild.rows - 1);
    r.r1 = std::clamp(b.lastRow, 0, bild.rows - 1);
    if (phase >= 0)
    {
        if ((r.c0 & 1) != (phase & 1))
            ++r.c0;
        if ((r.r0 & 1) != ((phase >> 1) & 1))
            ++r.r0;
        r.schritt = 2;
    }
    return r;
}

template <class F>
void Lauf(const Rechteck& r, F f)
{
    for (int y = r.r0; y <= r.r1; y += r.schritt)
        for (int x = r.c0; x <= r.c1; x += r.schritt)
            f(y, x);
}

std::uint16_t Pixel(const I2Matrix& bild, int y, int x)
{
    return bild.pixels[static_cast<std::size_t>(y) * bild.columns + x];
}

// Every pixel of rows y0 .. r.r1 one by one.
void StatistikPixel(const Rechteck& r, int y0, const I2Matrix& bild, StatistikSammler& s)
{
    Rechteck rest = r;
    rest.r0 = y0;
    Lauf(rest, [&](int y, int x) { StatistikWert(s, Pixel(bild, y, x), x, y); });
}

// The rectangle row by row: a row's sums in integers (a vector loop), which join the double
// totals as the pixel loop's additions would, exactly, while the totals stay below 2^53; from
// a row that could pass that on, the pixel loop. The extremes take a row's first occurrence
// where it beats the one so far, as the pixel loop does.
void StatistikZeilen(const Rechteck& r, const I2Matrix& bild, StatistikSammler& s)
{
    constexpr std::uint64_t kExakt = std::uint64_t{1} << 53;
    const int breite = r.c1 - r.c0 + 1;
    if (breite <= 0)
        return;
    for (int y = r.r0; y <= r.r1; ++y)
    {
        const std::uint16_t* z = bild.pixels + static_cast<std::size_t>(y) * bild.columns + r.c0;
        std::uint64_t summe = 0, quadrate = 0;
        std::uint16_t kleinster = 65535, groesster = 0;
        for (int i = 0; i < breite; ++i)
        {
            const std::uint32_t v = z[i];
            summe += v;
            quadrate += v * v;
            kleinster = std::min<std::uint16_t>(kleinster, static_cast<std::uint16_t>(v));
            groesster = std::max<std::uint16_t>(groesster, static_cast<std::uint16_t>(v));
        }
        if (static_cast<std::uint64_t>(s.quadrate) + quadrate >= kExakt)
        {
            StatistikPixel(r, y, bild, s);
            return;
        }
        s.n += breite;
        s.summe += static_cast<double>(summe);
        s.quadrate += static_cast<double>(quadrate);
        if (kleinster < s.minimum)
        {
            s.minimum = kleinster;
            s.minSpalte = r.c0 + static_cast<int>(std::find(z, z + breite, kleinster) - z);
            s.minZeile = y;
        }
        if (groesster > s.maximum)
        {
            s.maximum = groesster;
            s.maxSpalte = r.c0 + static_cast<int>(std::find(z, z + breite, groesster) - z);
            s.maxZeile = y;
        }
    }
}

int Statistik(const Rechteck& r, const I2Matrix& bild, CBildInfo& info)
{
    StatistikSammler s;
    if (r.schritt == 1)
        StatistikZeilen(r, bild, s);
    else
        StatistikPixel(r, r.r0, bild, s);
    s.Schreibe(info);
    return 0;
}

int Momente(const Rechteck& r, const I2Matrix& bild, CBildInfoMomente& info)
{
    MomentSammler m;
    Lauf(r, [&](int y, int x) { m.Wert(Pixel(bild, y, x), x, y); });
    m.Schreibe(info);
    return 0;
}

int LogStatistik(const Rechteck& r, const I2Matrix& bild, CBildInfo& info)
{
    StatistikSammler s;
    Lauf(r, [&](int y, int x) {
        const int v = std::max<int>(Pixel(bild, y, x), 1);
        const double l = std::log(static_cast<double>(v));
        s.Wert(v, l, l * l, x, y);
    });
    s.Schreibe(info);
    return 0;
}

int DifferenzStatistik(const Rechteck& r, const I2Matrix& a, const I2Matrix& b, CBildInfo& info)
{
    if (a.rows != b.rows || a.columns != b.columns)
        return 1;
    StatistikSammler s(true);
    Lauf(r, [&](int y, int x) {
        const std::int64_t d = static_cast<std::int64_t>(Pixel(a, y, x)) - Pixel(b, y, x);
        s.Wert(d, static_cast<double>(d), static_cast<double>(d * d), x, y);
    });
    s.Schreibe(info);
    return 0;
}

int Gradientenenergie(const Rechteck& r, const I2Matrix& bild, CBildInfoSumme& info)
{
    Rechteck innen = r;
    innen.r1 -= 2;
    innen.c1 -= 2;
    int anzahl = 0;
    double summe = 0;
    Lauf(innen, [&](int y, int x) {
        const std::int64_t v = Pixel(bild, y, x);
        const std::int64_t du = v - Pixel(bild, y + 2, x), dr = v - Pixel(bild, y, x + 2);
        summe += static_cast<double>(du * du + dr * dr);
        ++anzahl;
    });
    info.anzahl = anzahl;
    info.summe = summe;
    return 0;
}

int Potenzmittel(const Rechteck& r, const I2Matrix& bild, CBildInfoPotenzmittel& info)
{
    const double p = info.exponent;
    int n = 0;
    double summe = 0;
    Lauf(r, [&](int y, int x) {
        summe += std::pow(static_cast<double>(std::max<int>(Pixel(bild, y, x), 1)), p);
        ++n;
    });
    const double m = n ? summe / n : 0.0;
    info.anzahl = n;
    info.ergebnis = std::pow(m, 1.0 / p);
    return 0;
}

// Forward difference near the first edge, backward near the last, the halved central one
// between; a partner outside the image falls back to the other side (0 when neither fits).
std::int32_t Differenz(const std::uint16_t* p, std::ptrdiff_t schritt, int i, int laenge, int d, int vorne, int hinten)
{
    const std::int32_t v = p[0];
    if (i < d && vorne >= d)
        return static_cast<std::int32_t>(p[d * schritt]) - v;
    if (i >= laenge - d && hinten >= d)
        return v - static_cast<std::int32_t>(p[-d * schritt]);
    if (vorne >= d && hinten >= d)
        return (static_cast<std::int32_t>(p[d * schritt]) - static_cast<std::int32_t>(p[-d * schritt])) >> 1;
    if (vorne >= d)
        return static_cast<std::int32_t>(p[d * schritt]) - v;
    if (hinten >= d)
        return v - static_cast<std::int32_t>(p[-d * schritt]);
    return 0;
}

int Gradientenstatistik(int r0, int c0, int r1, int c1, int d, const I2Matrix& bild, CBildInfoGradient& info)
{
    const int breite = c1 - c0 + 1, hoehe = r1 - r0 + 1;
    if (d < 1)
        return -2;
    if (bild.rows <= 0 || bild.columns <= 0 || d >= breite)
        return -3;
    if (d >= hoehe)
        return -4;
    int n = 0;
    double sx = 0, sxx = 0, sy = 0, syy = 0, sp = 0, spp = 0;
    for (int y = r0; y <= r1; ++y)
        for (int x = c0; x <= c1; ++x)
        {
            const std::uint16_t* p = bild.pixels + static_cast<std::size_t>(y) * bild.columns + x;
            const std::int32_t gx = Differenz(p, 1, x - c0, breite, d, bild.columns - 1 - x, x);
            const std::int32_t gy = Differenz(p, bild.columns, y - r0, hoehe, d, bild.rows - 1 - y, y);
            const double phi = std::atan2(static_cast<double>(gy), static_cast<double>(gx));
            ++n;
            sx += gx;
            sy += gy;
            sxx += static_cast<double>(static_cast<std::int64_t>(gx) * gx);
            syy += static_cast<double>(static_cast<std::int64_t>(gy) * gy);
            sp += phi;
            spp += phi * phi;
        }
    info.anzahl = n;
    info.summeGx = sx;
    info.summeGx2 = sxx;
    info.summeGy = sy;
    info.summeGy2 = syy;
    info.summePhi = sp;
    info.summePhi2 = spp;
    return 0;
}

} // namespace

int CBereich::Statistik(const I2Matrix& bild, CBildInfo& info) const
{
    return ::Statistik(Vorbereiten(*this, bild, -1), bild, info);
}
int CBereich_Offset::Statistik(const I2Matrix& bild, CBildInfo& info) const
{
    return ::Statistik(Vorbereiten(*this, bild, offset), bild, info);
}
int CBereich::Momente(const I2Matrix& bild, CBildInfoMomente& info) const
{
    return ::Momente(Vorbereiten(*this, bild, -1), bild, info);
}
int CBereich_Offset::Momente(const I2Matrix& bild, CBildInfoMomente& info) const
{
    return ::Momente(Vorbereiten(*this, bild, offset), bild, info);
}
int CBereich::LogStatistik(const I2Matrix& bild, CBildInfo& info) const
{
    return ::LogStatistik(Vorbereiten(*this, bild, -1), bild, info);
}
int CBereich_Offset::LogStatistik(const I2Matrix& bild, CBildInfo& info) const
{
    return ::LogStatistik(Vorbereiten(*this, bild, offset), bild, info);
}
int CBereich::DifferenzStatistik(const I2Matrix& a, const I2Matrix& b, CBildInfo& info) const
{
    return ::DifferenzStatistik(Vorbereiten(*this, a, -1), a, b, info);
}
int CBereich_Offset::DifferenzStatistik(const I2Matrix& a, const I2Matrix& b, CBildInfo& info) const
{
    return ::DifferenzStatistik(Vorbereiten(*this, a, offset), a, b, info);
}
int CBereich::Gradientenenergie(const I2Matrix& bild, CBildInfoSumme& info) const
{
    return ::Gradientenenergie(Vorbereiten(*this, bild, -1), bild, info);
}
int CBereich_Offset::Gradientenenergie(const I2Matrix& bild, CBildInfoSumme& info) const
{
    return ::Gradientenenergie(Vorbereiten(*this, bild, offset), bild, info);
}
int CBereich::Potenzmittel(const I2Matrix& bild, CBildInfoPotenzmittel& info) const
{
    return ::Potenzmittel(Vorbereiten(*this, bild, -1), bild, info);
}
int CBereich_Offset::Potenzmittel(const I2Matrix& bild, CBildInfoPotenzmittel& info) const
{
    return ::Potenzmittel(Vorbereiten(*this, bild, offset), bild, info);
}
int CBereich::Gradientenstatistik(const I2Matrix& bild, CBildInfoGradient& info) const
{
    const Rechteck r = Vorbereiten(*this, bild, -1);
    return ::Gradientenstatistik(r.r0, r.c0, r.r1, r.c1, info.abstand, bild, info);
}
int CBereich_Offset::Gradientenstatistik(const I2Matrix& bild, CBildInfoGradient& info) const
{
    // The corner moves onto the phase before clamping; neighbours 2d apart share the colour.
    auto aufPhase = [](std::int32_t wert, int bit) {
        const std::int64_t v = wert + static_cast<std::int64_t>((wert & 1) != bit ? 1 : 0);
        return static_cast<std::int32_t>(std::min<std::int64_t>(v, INT32_MAX));
    };
    CBereich verschoben;
    verschoben.firstColumn = aufPhase(firstColumn, offset & 1);
    verschoben.firstRow = aufPhase(firstRow, (offset >> 1) & 1);
    verschoben.lastColumn = lastColumn;
    verschoben.lastRow = lastRow;
    const Rechteck r = Vorbereiten(verschoben, bild, -1);
    const int d = info.abstand < 1 ? info.abstand
                                   : static_cast<int>(std::min<std::int64_t>(2 * static_cast<std::int64_t>(info.abstand), INT32_MAX));
    return ::Gradientenstatistik(r.r0, r.c0, r.r1, r.c1, d, bild, info);
}
