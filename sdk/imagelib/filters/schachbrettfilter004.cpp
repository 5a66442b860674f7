/*
 * Filters an image with four kernels of fixed weights, two for colour rows and two for the rows
 * after them. Start hands in-place runs to SchachbrettFilter002; otherwise it cuts the middle rows
 * into strips of row pairs, and Zeilenpaar sends both rows of a pair through
 * schachbrett::ZeileOrt. That walk mirrors the offsets at the row's edges and offers the columns
 * between to Gruppen, which filters sixteen at a time; what Gruppen leaves goes to the scalar
 * kernels. The weights stand in both paths, so a change to one must be made in the other too.
 */
#include "schachbrettfilter004.h"

#include "core/streifenlauf.h"
#include "core/zeilenspuren.h"

#include <initializer_list>

namespace
{

// Does not clamp at 0 as schachbrett::Ergebnis12 does: a negative result wraps. With shift 4 and
// addend -10, s = 100 gives 6 - 10 = -4, returned as 65532.
inline int Ergebnis(std::int32_t s, const SchachbrettKern& k)
{
    return ((s >> k.shift) + k.addend) & 0xFFFF;
}

using spuren::Gerade;
using spuren::IV;

// What the lanes read of the kernels, copied out of them: the output stores could alias the
// pointer table and the kernels, which would make the compiler reload every offset in each group.
struct Spurkerne
{
    Spurkerne(const std::int32_t* const* z, const SchachbrettKern& ort, const SchachbrettKern& gruen)
        : shiftOrt(ort.shift), addendOrt(ort.addend), shiftGruen(gruen.shift), addendGruen(gruen.addend)
    {
        for (int i = 0; i < 24; ++i)
            o[i] = *z[i];
    }
    std::int32_t o[24];  // the offsets the pointer table names
    std::int32_t shiftOrt, addendOrt, shiftGruen, addendGruen;
};

[[gnu::always_inline]] inline IV Ergebnis(IV s, std::int32_t shift, std::int32_t addend)
{
    return ((s >> shift) + addend) & 0xFFFF;
}

// Sixteen columns of a middle colour row (Farbzeile) or opposite row from x: the site kernel at
// x, x + 2, ..., the green kernel at x + 1, x + 3, ..., each as the scalar kernels compute it.
template <bool farbzeile>
[[gnu::always_inline]] inline void Sechzehn(const std::uint16_t* ein, std::uint16_t* aus, int x, const Spurkerne& k)
{
    const std::uint16_t* p = ein + x;
    const std::uint16_t* q = p + 1;
    const auto tap = [&k](const std::uint16_t* s, int i) { return Gerade(s + k.o[i]); };
    IV o, g;
    if constexpr (farbzeile) {
        // The table skips colour tap 4, so entries 1, 3, 4, 6 are taps 1, 3, 5, 7, and entries 0,
        // 2, 5, 7 are taps 0, 2, 6, 8.
        const IV kreuz = tap(p, 1) + tap(p, 3) + tap(p, 4) + tap(p, 6);
        const IV ecken = tap(p, 0) + tap(p, 2) + tap(p, 5) + tap(p, 7);
        o = 4 * Gerade(p) + 2 * kreuz + ecken;
        g = tap(q, 12) + tap(q, 13) + 2 * (tap(q, 14) + tap(q, 15)) + tap(q, 16) + tap(q, 17);
    } else {
        o = tap(p, 8) + tap(p, 9) + tap(p, 10) + tap(p, 11);
        g = tap(q, 18) + 2 * tap(q, 19) + tap(q, 20) + tap(q, 21) + 2 * tap(q, 22) + tap(q, 23);
    }
    spuren::Verschraenke(aus + x, Ergebnis(o, k.shiftOrt, k.addendOrt), Ergebnis(g, k.shiftGruen, k.addendGruen));
}

// Middle pairs from x before ende in groups of eight (Sechzehner).
template <bool farbzeile>
int Gruppen(const std::uint16_t* ein, std::uint16_t* aus, int x, int ende, int w, const std::int32_t* const* z,
            const SchachbrettKern& ort, const SchachbrettKern& gruen)
{
    spuren::MitBefehlssatz([&]() __attribute__((always_inline)) {
        // A snapshot of the offsets, taken after ZeileOrt has rebuilt them for the middle columns;
        // it would not follow a later SpalteEnde.
        const Spurkerne kk(z, ort, gruen);
        const std::uint16_t* const e = ein;
        std::uint16_t* const a = aus;
        const auto sechzehn = [&](int c) __attribute__((always_inline)) { Sechzehn<farbzeile>(e, a, c, kk); };
        // With w = 100, x = 4 and ende = 96, groups start at 4, 20, 36, 52 and 68, and a last one
        // at 80 computes columns 80 to 83 again. With w = 20 and ende = 16 no group fits and x
        // comes back unchanged.
        x = schachbrett::Sechzehner(x, ende, w, sechzehn);
    });
    return x;
}

}  // namespace

SchachbrettFilter004::SchachbrettFilter004()
{
    InitKernA();
    InitKernB();
    // Stores addresses, not offsets, so the table stays valid when a run rebuilds the members'
    // linear offsets.
    InitZeiger();
}

// The order is fixed: the kernels find their entries at 0, 8, 12 and 18, and Sechzehn uses the
// same positions as constants.
void SchachbrettFilter004::Zeigertabelle(const SchachbrettKern& farbe, const SchachbrettKern& gegenfarbe,
                                         const SchachbrettKern& gruenHorizontal, const SchachbrettKern& gruenVertikal,
                                         const std::int32_t** z)
{
    for (int i : {0, 1, 2, 3, 5, 6, 7, 8})
        *z++ = &farbe.linear[i];
    for (int i = 0; i < 4; ++i)
        *z++ = &gegenfarbe.linear[i];
    for (int i = 0; i < 6; ++i)
        *z++ = &gruenHorizontal.linear[i];
    for (int i = 0; i < 6; ++i)
        *z++ = &gruenVertikal.linear[i];
}

int SchachbrettFilter004::InitZeiger()
{
    Zeigertabelle(farbe, gegenfarbe, gruenHorizontal, gruenVertikal, zeiger);
    return 0;
}

// Static, so that the member kernels and each strip's copies share one formula. Offsets come from
// z, while k supplies just shift and addend, so z must point into the same set of kernels as k.
int SchachbrettFilter004::Farbe(const std::int32_t* const* z, const SchachbrettKern& k, const std::uint16_t* p)
{
    const std::int32_t kreuz = p[*z[1]] + p[*z[3]] + p[*z[4]] + p[*z[6]];
    const std::int32_t ecken = p[*z[0]] + p[*z[2]] + p[*z[5]] + p[*z[7]];
    // The weights add up to 16, so the sum is at most 16 x 65535 = 1048560 and fits 32 bits.
    return Ergebnis(4 * p[0] + 2 * kreuz + ecken, k);
}

int SchachbrettFilter004::Gegenfarbe(const std::int32_t* const* z, const SchachbrettKern& k, const std::uint16_t* p)
{
    z += 8;
    return Ergebnis(p[*z[0]] + p[*z[1]] + p[*z[2]] + p[*z[3]], k);
}

int SchachbrettFilter004::GruenHorizontal(const std::int32_t* const* z, const SchachbrettKern& k,
                                          const std::uint16_t* p)
{
    z += 12;
    return Ergebnis(p[*z[0]] + p[*z[1]] + 2 * (p[*z[2]] + p[*z[3]]) + p[*z[4]] + p[*z[5]], k);
}

int SchachbrettFilter004::GruenVertikal(const std::int32_t* const* z, const SchachbrettKern& k, const std::uint16_t* p)
{
    z += 18;
    return Ergebnis(p[*z[0]] + 2 * p[*z[1]] + p[*z[2]] + p[*z[3]] + 2 * p[*z[4]] + p[*z[5]], k);
}

int SchachbrettFilter004::KernFarbe(const std::uint16_t* p)
{
    return Farbe(zeiger, farbe, p);
}

int SchachbrettFilter004::KernGegenfarbe(const std::uint16_t* p)
{
    return Gegenfarbe(zeiger, gegenfarbe, p);
}

int SchachbrettFilter004::KernGruenHorizontal(const std::uint16_t* p)
{
    return GruenHorizontal(zeiger, gruenHorizontal, p);
}

int SchachbrettFilter004::KernGruenVertikal(const std::uint16_t* p)
{
    return GruenVertikal(zeiger, gruenVertikal, p);
}

int SchachbrettFilter004::FilterFarbzeile(const std::uint16_t* ein, std::uint16_t* aus)
{
    return FarbzeileMit<SchachbrettFilter004>(ein, aus);
}

int SchachbrettFilter004::FilterGegenfarbzeile(const std::uint16_t* ein, std::uint16_t* aus)
{
    return GegenfarbzeileMit<SchachbrettFilter004>(ein, aus);
}

// Touches no run state of the object: the offsets that change along a row lie in k, and the flags
// belong to the caller. That lets strips call it side by side.
void SchachbrettFilter004::Zeilenpaar(const I2Matrix* ein, I2Matrix* aus, int y, Kerne& k, bool& startFarbe,
                                      bool& endeFarbe, bool spuren) const
{
    const std::int64_t w = spalten;
    const int n = spalten;
    const std::int32_t* const* z = k.zeiger;
    const std::uint16_t* e = ein->pixels + y * w;
    std::uint16_t* o = aus->pixels + y * w;
    schachbrett::ZeileOrt(
        e, o, n, startFarbe, endeFarbe, k.farbe, k.gruenHorizontal,
        [&](const std::uint16_t* p) { return static_cast<std::uint16_t>(Farbe(z, k.farbe, p)); },
        [&](const std::uint16_t* p) { return static_cast<std::uint16_t>(GruenHorizontal(z, k.gruenHorizontal, p)); },
        [&](int x, int ende) { return spuren ? Gruppen<true>(e, o, x, ende, n, z, k.farbe, k.gruenHorizontal) : x; });
    e += w;
    o += w;
    // The first ZeileOrt flipped both flags, so this row starts and ends the opposite way, as the
    // checkerboard needs; this call flips them back.
    schachbrett::ZeileOrt(
        e, o, n, startFarbe, endeFarbe, k.gegenfarbe, k.gruenVertikal,
        [&](const std::uint16_t* p) { return static_cast<std::uint16_t>(Gegenfarbe(z, k.gegenfarbe, p)); },
        [&](const std::uint16_t* p) { return static_cast<std::uint16_t>(GruenVertikal(z, k.gruenVertikal, p)); },
        [&](int x, int ende) { return spuren ? Gruppen<false>(e, o, x, ende, n, z, k.gegenfarbe, k.gruenVertikal) : x; });
}

int SchachbrettFilter004::Start(int phase, const I2Matrix* ein, I2Matrix* aus)
{
    // In place a row would read rows already written: then row by row on the calling thread.
    if (ein && aus && ein->pixels == aus->pixels)
        return SchachbrettFilter002::Start(phase, ein, aus);
    bool spuren = spuren::Aktiv();
    // One flag serves both row kinds, so a single far tap in one of the four kernels turns the
    // lanes off everywhere.
    for (const SchachbrettKern* k : {&farbe, &gegenfarbe, &gruenHorizontal, &gruenVertikal})
        spuren = spuren && schachbrett::NaheTaps(*k);
    return Lauf(phase, ein, aus, [&](int von, int bis) {
        // A pair flips each flag twice, so every pair starts with these values. A strip can
        // therefore begin at whichever pair it likes, and the members need no update afterwards.
        const bool startFarbe = zeileStartFarbe, endeFarbe = zeileEndeFarbe;
        // The unit here is a row pair, hence 2 x spalten pixels per step; a strip cannot split a
        // pair.
        ZeilenStreifenLauf(0, (bis - von + 1) / 2, 2 * spalten, kNsStufe, [&](int p0, int p1) {
            // ZeileOrt rewrites the column offsets in every row, so strips sharing kernels would
            // disturb each other.
            Kerne k{farbe, gegenfarbe, gruenHorizontal, gruenVertikal, {}};
            // Must be built from the copies: the member table would lead back to the members'
            // offsets, which do not follow the mirroring done in k.
            Zeigertabelle(k.farbe, k.gegenfarbe, k.gruenHorizontal, k.gruenVertikal, k.zeiger);
            bool s = startFarbe, e = endeFarbe;
            for (int p = p0; p < p1; ++p)
                Zeilenpaar(ein, aus, von + 2 * p, k, s, e, spuren);
        });
    });
}
