#include "schachbrettfilter003.h"

#include "core/zeilenspuren.h"

namespace
{

using spuren::IV;

// Kernel B of this class with the offsets of k.
inline int KernBMit(const SchachbrettKern& k, const std::uint16_t* p)
{
    const std::int32_t* o = k.linear;
    const std::int32_t kreuz = p[o[0]] + p[o[1]] + p[o[2]] + p[o[3]];
    const std::int32_t springer = p[o[4]] + p[o[5]] + p[o[6]] + p[o[7]] + p[o[8]] + p[o[9]] + p[o[10]] + p[o[11]];
    return schachbrett::Ergebnis12(k.gewicht[0] * kreuz - springer, k);
}

// What the lanes read of the two kernels, copied out of them: the output stores could alias the
// kernels, which would make the compiler reload every offset and weight in each group.
struct Spurkerne
{
    explicit Spurkerne(const SchachbrettKern& a, const SchachbrettKern& b)
        : zentrum(a.zentrum), a0(a.gewicht[0]), a4(a.gewicht[4]), a5(a.gewicht[5]), b0(b.gewicht[0]),
          shiftA(a.shift), shiftB(b.shift), addendA(a.addend), addendB(b.addend)
    {
        for (int i = 0; i < 12; ++i) {
            oa[i] = a.linear[i];
            ob[i] = b.linear[i];
        }
    }
    std::int32_t oa[12], ob[12];
    std::int32_t zentrum, a0, a4, a5, b0;
    std::int32_t shiftA, shiftB, addendA, addendB;
};

[[gnu::always_inline]] inline IV Ergebnis(IV s, std::int32_t shift, std::int32_t addend)
{
    const IV r = (s >> shift) + addend;
    return r <= 0 ? 0 : (r & 0xFFFF);
}

// Sixteen columns from x: kernel A at x, x + 2, ... and B at x + 1, x + 3, ..., each as the scalar
// kernels of this class compute it with the kernels' offsets.
[[gnu::always_inline]] inline void Sechzehn(const std::uint16_t* ein, std::uint16_t* aus, int x, const Spurkerne& k)
{
    using spuren::Gerade;
    const std::uint16_t* p = ein + x;
    const std::int32_t* o = k.oa;
    const IV kreuz = Gerade(p + o[0]) + Gerade(p + o[1]) + Gerade(p + o[2]) + Gerade(p + o[3]);
    const IV d1 = Gerade(p + o[4]) + Gerade(p + o[6]) + Gerade(p + o[8]) + Gerade(p + o[10]);
    const IV d2 = Gerade(p + o[5]) + Gerade(p + o[7]) + Gerade(p + o[9]) + Gerade(p + o[11]);
    const IV sa = k.zentrum * Gerade(p) + k.a0 * kreuz + k.a4 * d1 + k.a5 * d2;
    const std::uint16_t* q = p + 1;
    const std::int32_t* u = k.ob;
    const IV kb = Gerade(q + u[0]) + Gerade(q + u[1]) + Gerade(q + u[2]) + Gerade(q + u[3]);
    const IV springer = Gerade(q + u[4]) + Gerade(q + u[5]) + Gerade(q + u[6]) + Gerade(q + u[7]) +
                        Gerade(q + u[8]) + Gerade(q + u[9]) + Gerade(q + u[10]) + Gerade(q + u[11]);
    spuren::Verschraenke(aus + x, Ergebnis(sa, k.shiftA, k.addendA), Ergebnis(k.b0 * kb - springer, k.shiftB, k.addendB));
}

// Middle pairs from x before ende in groups of eight (Sechzehner).
int Gruppen(const std::uint16_t* ein, std::uint16_t* aus, int x, int ende, int w, const SchachbrettKern& a,
            const SchachbrettKern& b)
{
    spuren::MitBefehlssatz([&]() __attribute__((always_inline)) {
        const Spurkerne kk(a, b);
        const std::uint16_t* const e = ein;
        std::uint16_t* const o = aus;
        const auto sechzehn = [&](int c) __attribute__((always_inline)) { Sechzehn(e, o, c, kk); };
        x = schachbrett::Sechzehner(x, ende, w, sechzehn);
    });
    return x;
}

}  // namespace

int SchachbrettFilter003::Start(int flag, const I2Matrix* ein, I2Matrix* aus)
{
    eingabe = ein;
    ausgabe = aus;
    if (PruefeBilder(flag) != 0 || zeilen < 4 || spalten < 6)
        return 1;
    const std::int64_t w = spalten;
    const int n = spalten;
    // In place a pixel reads its row's pixels written before it, which a group of lanes reads
    // before it writes them: then the single kernels only.
    const bool spuren = ein->pixels != aus->pixels && spuren::Aktiv() && schachbrett::NaheTaps(kernA) &&
                        schachbrett::NaheTaps(kernB);
    const auto zeile = [&](int y, SchachbrettKern& a, SchachbrettKern& b, bool& startAuf, bool& endeAusser) {
        const std::uint16_t* e = ein->pixels + y * w;
        std::uint16_t* o = aus->pixels + y * w;
        schachbrett::ZeileAB(
            e, o, n, startAuf, endeAusser, a, b,
            [&a](const std::uint16_t* p) { return static_cast<std::uint16_t>(schachbrett::GruppenKernA(a, p)); },
            [&b](const std::uint16_t* p) { return static_cast<std::uint16_t>(KernBMit(b, p)); },
            [&](int x, int ende) { return spuren ? Gruppen(e, o, x, ende, n, a, b) : x; });
    };
    // In place a row would read rows already written: then row by row on the calling thread.
    if (ein->pixels == aus->pixels)
    {
        schachbrett::LaufAB(zeilen, spalten, kernA, kernB,
                            [&](int y) { zeile(y, kernA, kernB, zeileStartAuf, zeileEndeAusser); });
        return 0;
    }
    schachbrett::LaufABInStreifen(zeilen, spalten, kernA, kernB, zeileStartAuf, zeileEndeAusser, zeile);
    return 0;
}

int SchachbrettFilter003::KernA(const std::uint16_t* p)
{
    return schachbrett::GruppenKernA(kernA, p);
}

int SchachbrettFilter003::KernB(const std::uint16_t* p)
{
    return KernBMit(kernB, p);
}

int SchachbrettFilter003::FilterZeile(const std::uint16_t* ein, std::uint16_t* aus)
{
    return ZeileMit<SchachbrettFilter003>(ein, aus);
}
