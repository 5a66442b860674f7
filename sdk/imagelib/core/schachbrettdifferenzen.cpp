#include "schachbrettdifferenzen.h"

#include "core/i2matrix.h"
#include "core/streifenlauf.h"
#include "core/zeilenspuren.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool Passend(const I2Matrix* a, const I2Matrix* b)
{
    return a->rows == b->rows && a->columns == b->columns && a->rows >= 3 && a->columns >= 3;
}

inline std::uint16_t Low16(std::int32_t v)
{
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(v) & 0xffffu);
}

// Diagonal sites at the sixteen columns x, x + 2, ... and axial sites at x + 1, x + 3, ... of
// one row, in vector lanes, as Differenzen computes them. Reads columns x - 2 .. x + 17.
template <bool Grenze>
[[gnu::always_inline]] inline void SechzehnDifferenzen(const std::uint16_t* z, std::ptrdiff_t s, std::uint16_t* a,
                                                       std::ptrdiff_t x, std::int32_t vz, std::int32_t o)
{
    using spuren::Gerade;
    using spuren::IV;
    using spuren::Ungerade;
    const std::uint16_t *c = z + x, *u = c - s, *d = c + s;
    const IV c0 = Gerade(c), u0 = Ungerade(u), d0 = Ungerade(d);
    IV diagonal = o + (((Ungerade(u - 2) + u0 + Ungerade(d - 2) + d0 - (c0 << 2)) * vz) >> 2);
    IV axial = o + (((u0 + d0 - c0 - Gerade(c + 2)) * vz) >> 1);
    if constexpr (Grenze) {
        diagonal = diagonal < 0 ? 0 : diagonal;
        axial = axial < 0 ? 0 : axial;
    }
    spuren::Verschraenke(a + x, diagonal, axial);
}

// Groups of sixteen columns from x on while their last axial site lies before n - 2; returns
// the first column after them. Only for an output row apart from the three rows read.
template <bool Grenze>
int DifferenzGruppen(const std::uint16_t* z, std::ptrdiff_t s, std::uint16_t* a, int x, int n, std::int32_t vz,
                     std::int32_t o)
{
    spuren::MitBefehlssatz([&]() __attribute__((always_inline)) {
        const std::uint16_t* const zz = z;
        const std::ptrdiff_t ss = s;
        std::uint16_t* const aa = a;
        const std::int32_t v = vz, oo = o;
        std::ptrdiff_t c = x;
        for (; c + 18 <= n; c += 16)
            SechzehnDifferenzen<Grenze>(zz, ss, aa, c, v, oo);
        x = static_cast<int>(c);
    });
    return x;
}

template <bool Grenze>
int Differenzen(const I2Matrix* ein, I2Matrix* aus, int g, int o)
{
    if (!Passend(ein, aus))
        return 1;
    const int rows = ein->rows, n = ein->columns;
    const std::ptrdiff_t s = n;
    const std::uint16_t oo = Low16(o);
    const auto halte = [](std::int32_t v) { return Grenze ? std::max(v, 0) : v; };
    std::fill(aus->pixels, aus->pixels + n, oo);
    for (int y = 1; y < rows - 1; ++y) {
        const std::uint16_t* z = ein->pixels + static_cast<std::size_t>(y) * n;
        std::uint16_t* a = aus->pixels + static_cast<std::size_t>(y) * n;
        const std::int32_t vz = (y & 1) ? 1 : -1;
        a[0] = oo;
        a[n - 1] = oo;
        // First diagonal site from column 1 on; pairs of one diagonal and one axial site, the
        // diagonal site in column n - 2 (which gets the offset) handled by the tail.
        const int d0 = 1 + ((y + 1 + g) & 1);
        const auto diagonal = [&](int x) {
            const std::uint16_t* p = z + x;
            const std::int32_t d = p[-s - 1] + p[-s + 1] + p[s - 1] + p[s + 1] - 4 * p[0];
            return Low16(halte(o + ((vz * d) >> 2)));
        };
        const auto axial = [&](int x) {
            const std::uint16_t* p = z + x;
            const std::int32_t d = p[-s] + p[s] - p[-1] - p[1];
            return Low16(halte(o + ((vz * d) >> 1)));
        };
        int x = 1;
        if (d0 == 2 && x < n - 1)
            a[x++] = axial(1);
        const auto paare = [&](int bis) {
            for (; x + 1 < bis; x += 2) {
                a[x] = diagonal(x);
                a[x + 1] = axial(x + 1);
            }
        };
        // Lanes from column 2 on where the output row is not read; the scalar choice keeps the
        // pairs, the reference the lanes are held against.
        if (spuren::Aktiv() && (a + n <= z - s || a >= z + s + n)) {
            paare(std::min(3, n - 2));
            x = DifferenzGruppen<Grenze>(z, s, a, x, n, vz, o);
        }
        paare(n - 2);
        for (; x < n - 1; ++x)
            a[x] = ((x - d0) & 1) == 0 ? (x == n - 2 ? oo : diagonal(x)) : axial(x);
    }
    std::uint16_t* l = aus->pixels + static_cast<std::size_t>(rows - 1) * n;
    std::fill(l, l + n, oo);
    if (Grenze) {
        const std::uint16_t* z = ein->pixels + static_cast<std::size_t>(rows - 1) * n;
        for (int x = (rows - 1 + g) & 1; x < n - 2; x += 2)
            l[x] = z[x];
    }
    return 0;
}

}  // namespace

int SchachbrettDifferenzFilter(const I2Matrix* ein, I2Matrix* aus, int g, int o)
{
    return Differenzen<false>(ein, aus, g, o);
}

int SchachbrettDifferenzFilterMitGrenze(const I2Matrix* ein, I2Matrix* aus, int g, int o)
{
    return Differenzen<true>(ein, aus, g, o);
}

namespace {

// out = f(a, b) at the sites with y + x + phase even, taken modulo 2^16; the others untouched.
// f works on one sample pair and on eight in vector lanes alike.
template <class F>
void Schachbrett(const I2Matrix* a, const I2Matrix* b, I2Matrix* aus, int phase, F f)
{
    const int n = a->columns;
    const bool spuren = spuren::Aktiv();
    // Each site reads only its own pixels, so the rows run in strips even in place.
    ZeilenStreifenLauf(0, a->rows, n / 2, kNsEinfach, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const std::size_t z = static_cast<std::size_t>(y) * n;
            const std::uint16_t* pa = a->pixels + z;
            const std::uint16_t* pb = b->pixels + z;
            std::uint16_t* o = aus->pixels + z;
            const bool gerade = ((y + phase) & 1) == 0;
            int x = 0;
            if (spuren)
                spuren::MitBefehlssatz([&]() __attribute__((always_inline)) {
                    using spuren::Gerade;
                    using spuren::Ungerade;
                    int c = 0;
                    for (; c + 16 <= n; c += 16) {
                        if (gerade)
                            spuren::Verschraenke(o + c, f(Gerade(pa + c), Gerade(pb + c)), Ungerade(o + c));
                        else
                            spuren::Verschraenke(o + c, Gerade(o + c), f(Ungerade(pa + c), Ungerade(pb + c)));
                    }
                    x = c;
                });
            for (x += gerade ? 0 : 1; x < n; x += 2)
                o[x] = Low16(f(std::int32_t{pa[x]}, std::int32_t{pb[x]}));
        }
    });
}

bool DreiPassend(const I2Matrix* a, const I2Matrix* b, const I2Matrix* aus)
{
    return Passend(a, b) && Passend(a, aus);
}

}  // namespace

int SchachbrettDifferenzVerschoben(const I2Matrix* a, const I2Matrix* b, I2Matrix* aus, int phase, int o)
{
    if (!DreiPassend(a, b, aus))
        return 1;
    Schachbrett(a, b, aus, phase, [o](auto p, auto q) { return p + o - q; });
    return 0;
}

namespace {

// Columns x .. x + 15 of a BMGruenDifferenzen row in lanes; gruenGerade when x is a green site.
template <bool gruenGerade>
[[gnu::always_inline]] inline void SechzehnGruenDifferenzen(const std::uint16_t* m, const std::uint16_t* g,
                                                            std::uint16_t* a, std::ptrdiff_t x, std::int32_t o)
{
    using spuren::Gerade;
    using spuren::IV;
    using spuren::Ungerade;
    const IV m0 = Gerade(m + x), m1 = Ungerade(m + x), g0 = Gerade(g + x), g1 = Ungerade(g + x);
    if constexpr (gruenGerade)
        spuren::Verschraenke(a + x, spuren::Betrag(m0 - g0), m1 + o - g1);
    else
        spuren::Verschraenke(a + x, m0 + o - g0, spuren::Betrag(m1 - g1));
}

}  // namespace

// Both kinds of site in one pass over the row: each reads only its own pixels.
int BMGruenDifferenzen(const I2Matrix* mosaik, const I2Matrix* gruen, I2Matrix* aus, int g, int o)
{
    if (!DreiPassend(mosaik, gruen, aus))
        return 1;
    const int n = mosaik->columns;
    const bool spuren = spuren::Aktiv();
    ZeilenStreifenLauf(0, mosaik->rows, n, kNsEinfach, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const std::size_t z = static_cast<std::size_t>(y) * n;
            const std::uint16_t* pm = mosaik->pixels + z;
            const std::uint16_t* pg = gruen->pixels + z;
            std::uint16_t* pa = aus->pixels + z;
            const int gruenBei0 = (y + g) & 1 ? 0 : 1;
            std::ptrdiff_t x = 0;
            if (spuren)
                spuren::MitBefehlssatz([&]() __attribute__((always_inline)) {
                    std::ptrdiff_t c = 0;
                    if (gruenBei0)
                        for (; c + 16 <= n; c += 16)
                            SechzehnGruenDifferenzen<true>(pm, pg, pa, c, o);
                    else
                        for (; c + 16 <= n; c += 16)
                            SechzehnGruenDifferenzen<false>(pm, pg, pa, c, o);
                    x = c;
                });
            for (; x < n; ++x) {
                const std::int32_t m = pm[x], gr = pg[x];
                pa[x] = ((x & 1) == 0) == (gruenBei0 != 0) ? static_cast<std::uint16_t>(std::abs(m - gr))
                                                             : Low16(m + o - gr);
            }
        }
    });
    return 0;
}

int BMGruenDifferenzen1(const I2Matrix* mosaik, const I2Matrix* gruen, I2Matrix* aus, int g, int o)
{
    if (!DreiPassend(mosaik, gruen, aus))
        return 1;
    Schachbrett(mosaik, gruen, aus, g + 1, [o](auto m, auto gr) {
        const decltype(m) oo = decltype(m){} + o, ab = m - gr, auf = m + gr;
        return m > oo ? (ab > oo ? ab : oo) : (auf < oo ? auf : oo);
    });
    return 0;
}

namespace {

// Sites x, x + 2, ... of an inner row from x on, eight a group, while the group's last site has
// both diagonal columns and its reads stay inside the row: the mean of the four diagonal
// neighbours. Returns the first site after them.
inline int MittelGruppen(std::uint16_t* z, std::ptrdiff_t s, int x, int n)
{
    if (x < 1)
        return x;
    spuren::MitBefehlssatz([&]() __attribute__((always_inline)) {
        using spuren::Gerade;
        std::uint16_t* const zz = z;
        const std::ptrdiff_t ss = s;
        std::ptrdiff_t c = x;
        for (; c + 17 <= n; c += 16) {
            const std::uint16_t* p = zz + c;
            spuren::SpeichereGerade(zz + c, (Gerade(p - ss - 1) + Gerade(p - ss + 1) + Gerade(p + ss - 1) +
                                             Gerade(p + ss + 1)) >> 2);
        }
        x = static_cast<int>(c);
    });
    return x;
}

}  // namespace

int BMFarbeMitteln(I2Matrix* ebene, int p)
{
    const int rows = ebene->rows, n = ebene->columns;
    if (rows < 3 || n < 3)
        return 1;
    p = (p >= 0 && p <= 3) ? p : 0;
    const std::ptrdiff_t s = n;
    // The written sites read only sites of the other rows' parity, never written here: the
    // written rows run in strips.
    const int erste = 1 - p / 2;
    const bool spuren = spuren::Aktiv();
    ZeilenStreifenLauf(0, (rows - erste + 1) / 2, n, kNsEinfach, [&](int i0, int i1) {
        for (int y = erste + 2 * i0; y < erste + 2 * i1; y += 2) {
            std::uint16_t* z = ebene->pixels + static_cast<std::size_t>(y) * n;
            const bool oben = y > 0, unten = y < rows - 1;
            const auto stelle = [&](int x) {
                const bool links = x > 0, rechts = x < n - 1;
                std::uint32_t summe = 0;
                int anzahl = 0;
                if (oben && links) summe += z[x - s - 1], ++anzahl;
                if (oben && rechts) summe += z[x - s + 1], ++anzahl;
                if (unten && links) summe += z[x + s - 1], ++anzahl;
                if (unten && rechts) summe += z[x + s + 1], ++anzahl;
                z[x] = static_cast<std::uint16_t>(anzahl == 4 ? summe >> 2 : (anzahl == 2 ? summe >> 1 : summe));
            };
            int x = 1 - p % 2;
            // A row starting at column 0 takes that edge site alone, then the groups.
            if (x == 0 && n > 0) {
                stelle(0);
                x = 2;
            }
            if (spuren && oben && unten)
                x = MittelGruppen(z, s, x, n);
            for (; x < n; x += 2)
                stelle(x);
        }
    });
    return 0;
}
