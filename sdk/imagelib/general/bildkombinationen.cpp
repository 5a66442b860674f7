// Combinations of two 16-bit images: sums, differences, extremes, bit operations,
// products, weighted means, ratios, mask blends, root normalisation and detail coring.
#include "pixelarithmetik.h"

#include "core/pixelhilfen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

using namespace pixelhilfen;

// Adds ein onto aus in place, modulo 65536: the sum is formed in int and the cast keeps the low 16
// bits, so 65000 + 1000 becomes 464 rather than saturating. Lambdas given to Paarweise take the
// pixel of the first buffer, then that of the second, and the second buffer receives the result.
int AddiereI2(const I2Matrix& ein, I2Matrix& aus, int spalten)
{
    if (!PasstSpalten(ein, aus, spalten))
        return -1;
    Paarweise(ein.pixels, aus.pixels, PixelAnzahl(aus.rows, spalten),
              [](std::uint16_t i, std::uint16_t o) { return static_cast<std::uint16_t>(o + i); });
    return 0;
}

// Unlike the in-place combinations, aus is purely a destination here; its old pixels do not enter
// the result.
int AbsDifferenzI2(const I2Matrix& ein1, const I2Matrix& ein2, I2Matrix& aus, int spalten)
{
    if (!PasstSpalten(ein1, aus, spalten) || ein2.rows != aus.rows)
        return -1;
    const std::size_t n = PixelAnzahl(aus.rows, spalten);
    // The uint16_t operands are promoted to int before the subtraction, so 10 - 300 is -290 and
    // std::abs gives 290. The largest possible result, 65535, still fits the cast.
    for (std::size_t i = 0; i < n; ++i)
        aus.pixels[i] = static_cast<std::uint16_t>(std::abs(ein1.pixels[i] - ein2.pixels[i]));
    return 0;
}

// The old content of aus is the subtrahend: ein 500 and aus 200 give 300, while ein 200 and aus
// 500 give 0 instead of wrapping.
int DifferenzGesaettigtI2(const I2Matrix& ein, I2Matrix& aus, int spalten)
{
    if (!PasstSpalten(ein, aus, spalten))
        return -1;
    Paarweise(ein.pixels, aus.pixels, PixelAnzahl(aus.rows, spalten),
              [](std::uint16_t i, std::uint16_t o) { return static_cast<std::uint16_t>(i > o ? i - o : 0); });
    return 0;
}

// Stores erstes - zweites, floored at 0, in erstes. zweites goes to Paarweise first because the
// second buffer is the one written; swapping the pointers without the lambda parameters would
// reverse the difference.
int DifferenzGesaettigtInErstes(I2Matrix& erstes, const I2Matrix& zweites)
{
    if (!GleicheGroesse(erstes, zweites))
        return -1;
    Paarweise(zweites.pixels, erstes.pixels, PixelAnzahl(erstes),
              [](std::uint16_t j, std::uint16_t i) { return static_cast<std::uint16_t>(i > j ? i - j : 0); });
    return 0;
}

// Forms ein - aus in 64 bits and clips before narrowing: with maximum 4095, 5000 - 200 gives 4095
// and 200 - 5000 gives 0.
int DifferenzBegrenzt(const I2Matrix& ein, I2Matrix& aus, int maximum)
{
    if (!GleicheGroesse(ein, aus))
        return -1;
    Paarweise(ein.pixels, aus.pixels, PixelAnzahl(ein), [maximum](std::int64_t i, std::int64_t o) {
        return static_cast<std::uint16_t>(Begrenze(i - o, 0, maximum));
    });
    return 0;
}

// Same clipping as DifferenzBegrenzt, but the overwritten image is the minuend here, hence the
// lambda order (j, i).
int DifferenzBegrenztInErstes(I2Matrix& erstes, const I2Matrix& zweites, int maximum)
{
    if (!GleicheGroesse(erstes, zweites))
        return -1;
    Paarweise(zweites.pixels, erstes.pixels, PixelAnzahl(erstes), [maximum](std::int64_t j, std::int64_t i) {
        return static_cast<std::uint16_t>(Begrenze(i - j, 0, maximum));
    });
    return 0;
}

namespace
{

// Common frame of the in-place combinations: f gets the ein pixel, then the old aus pixel, and its
// return value replaces the latter. On a size mismatch no pixel is written and the caller gets -1.
template <class F>
int ZweiBilder(const I2Matrix& ein, I2Matrix& aus, F f)
{
    if (!GleicheGroesse(ein, aus))
        return -1;
    Paarweise(ein.pixels, aus.pixels, PixelAnzahl(ein), f);
    return 0;
}

} // namespace

int MinimumI2(const I2Matrix& ein, I2Matrix& aus)
{
    return ZweiBilder(ein, aus, [](std::uint16_t i, std::uint16_t o) { return std::min(i, o); });
}

int MaximumI2(const I2Matrix& ein, I2Matrix& aus)
{
    return ZweiBilder(ein, aus, [](std::uint16_t i, std::uint16_t o) { return std::max(i, o); });
}

// Applying the same ein a second time restores aus, since o ^ i ^ i == o.
int XorI2(const I2Matrix& ein, I2Matrix& aus)
{
    return ZweiBilder(ein, aus, [](std::uint16_t i, std::uint16_t o) { return static_cast<std::uint16_t>(o ^ i); });
}

int OderI2(const I2Matrix& ein, I2Matrix& aus)
{
    return ZweiBilder(ein, aus, [](std::uint16_t i, std::uint16_t o) { return static_cast<std::uint16_t>(o | i); });
}

int UndI2(const I2Matrix& ein, I2Matrix& aus)
{
    return ZweiBilder(ein, aus, [](std::uint16_t i, std::uint16_t o) { return static_cast<std::uint16_t>(o & i); });
}

// Multiplies first and divides afterwards to keep precision: 25 x 30 / 100 gives 7, where dividing
// first would give 0. The product can reach 65535 x 65535 = 4294836225, too large for a signed
// 32-bit int, so the lambda takes 64-bit parameters.
int ProduktI2(int teiler, const I2Matrix& ein, I2Matrix& aus)
{
    if (!GleicheGroesse(ein, aus) || teiler == 0)
        return -1;
    const std::int64_t d = teiler;
    return ZweiBilder(ein, aus, [d](std::int64_t i, std::int64_t o) { return Low16(i * o / d); });
}

namespace
{

struct Gewichte
{
    std::int64_t w1;
    std::int64_t w2;
};

// Negative weights count as 0, and two zero weights become 1 : 1. The sum is therefore at least 1,
// which Gewichtet relies on when it divides. Weights (-5, 3) return the second image alone; (0, 0)
// gives the plain mean.
Gewichte Mittelgewichte(int w1, int w2)
{
    Gewichte g{std::max(w1, 0), std::max(w2, 0)};
    if (g.w1 == 0 && g.w2 == 0)
        g = {1, 1};
    return g;
}

// (w1 x a + (w1 + w2) / 2 + w2 x b) / (w1 + w2), rounded.
inline std::uint16_t Gewichtet(Gewichte g, std::int64_t a, std::int64_t b)
{
    // Half the divisor is added before dividing, so the result rounds to nearest: weights 1 : 1
    // with 10 and 13 give (10 + 1 + 13) / 2 = 12.
    const std::int64_t summe = g.w1 + g.w2;
    return Low16((g.w1 * a + summe / 2 + g.w2 * b) / summe);
}

} // namespace

// w1 belongs to erstes and w2 to zweites, whichever image is overwritten. As Paarweise delivers
// the zweites pixel first, the lambda turns the pair round again before calling Gewichtet.
int GewichteterMittelwertInErstes(int w1, int w2, I2Matrix& erstes, const I2Matrix& zweites)
{
    if (!GleicheGroesse(erstes, zweites))
        return -1;
    const Gewichte g = Mittelgewichte(w1, w2);
    Paarweise(zweites.pixels, erstes.pixels, PixelAnzahl(erstes),
              [g](std::int64_t j, std::int64_t i) { return Gewichtet(g, i, j); });
    return 0;
}

// Gives the same values as GewichteterMittelwertInErstes, but leaves erstes unchanged.
int GewichteterMittelwertInZweites(int w1, int w2, const I2Matrix& erstes, I2Matrix& zweites)
{
    if (!GleicheGroesse(erstes, zweites))
        return -1;
    const Gewichte g = Mittelgewichte(w1, w2);
    Paarweise(erstes.pixels, zweites.pixels, PixelAnzahl(erstes),
              [g](std::int64_t i, std::int64_t j) { return Gewichtet(g, i, j); });
    return 0;
}

namespace
{

// (zaehler - b) x k / (nenner - b) when both differences have the same sign, else 0.
inline std::uint16_t Verhaeltnis(std::int64_t k, std::int64_t b, std::int64_t zaehler, std::int64_t nenner)
{
    const std::int64_t oben = zaehler - b;
    const std::int64_t unten = nenner - b;
    // Requiring equal, non-zero signs also keeps the divisor from being 0. With b = 100 and k =
    // 1000, 300 over 500 gives 200 x 1000 / 400 = 500, and 50 over 80 gives -50 x 1000 / -20 =
    // 2500; 300 over 80 gives 0.
    if ((oben > 0 && unten > 0) || (oben < 0 && unten < 0))
        return Low16(oben * k / unten);
    return 0;
}

} // namespace

// The overwritten image is the denominator: erstes becomes k x (zweites - b) / (erstes - b).
int VerhaeltnisI2(int k, int b, I2Matrix& erstes, const I2Matrix& zweites)
{
    if (!GleicheGroesse(erstes, zweites))
        return -1;
    Paarweise(zweites.pixels, erstes.pixels, PixelAnzahl(erstes),
              [k, b](std::int64_t j, std::int64_t i) { return Verhaeltnis(k, b, j, i); });
    return 0;
}

// Not VerhaeltnisI2 with another destination: the quotient is inverted, with erstes as numerator
// and the overwritten zweites as denominator.
int VerhaeltnisInZweites(int k, int b, const I2Matrix& erstes, I2Matrix& zweites)
{
    if (!GleicheGroesse(erstes, zweites))
        return -1;
    Paarweise(erstes.pixels, zweites.pixels, PixelAnzahl(erstes),
              [k, b](std::int64_t i, std::int64_t j) { return Verhaeltnis(k, b, i, j); });
    return 0;
}

namespace
{

bool DreiGleich(const I2Matrix& a, const I2Matrix& b, const I2Matrix& c)
{
    return GleicheGroesse(a, b) && GleicheGroesse(a, c);
}

} // namespace

// Blends r and p by the mask: 0 selects p, maximum keeps r. With maximum 255, mask 51, p 100 and r
// 200 the result is (204 x 100 + 51 x 200) / 255 = 120. The two weights stay non-negative only
// while mask values lie in 0..maximum. Bad arguments return 1 here and in the other mask blends,
// not -1.
int MaskeMischen(int maximum, I2Matrix& r, const I2Matrix& p, const I2Matrix& maske)
{
    if (!DreiGleich(r, p, maske) || maximum == 0)
        return 1;
    const std::int64_t m = maximum;
    const std::size_t n = PixelAnzahl(r);
    for (std::size_t i = 0; i < n; ++i)
    {
        const std::int64_t q = maske.pixels[i];
        r.pixels[i] = Low16(((m - q) * p.pixels[i] + q * r.pixels[i]) / m);
    }
    return 0;
}

// Same blend as MaskeMischen with p as destination; the mask still weights r, and its complement
// weights the old p.
int MaskeMischenInZweites(int maximum, const I2Matrix& r, I2Matrix& p, const I2Matrix& maske)
{
    if (!DreiGleich(r, p, maske) || maximum == 0)
        return 1;
    const std::int64_t m = maximum;
    const std::size_t n = PixelAnzahl(r);
    for (std::size_t i = 0; i < n; ++i)
    {
        const std::int64_t q = maske.pixels[i];
        p.pixels[i] = Low16(((m - q) * p.pixels[i] + q * r.pixels[i]) / m);
    }
    return 0;
}

// The mask is its own foreground: q is blended over p with weight q / maximum. With maximum 100, q
// 50 and p 200 this gives (2500 + 50 x 200) / 100 = 125; q 0 gives p and q = maximum gives
// maximum. The result replaces the mask.
int MaskeQuadratMischen(int maximum, I2Matrix& maske, const I2Matrix& p)
{
    if (!GleicheGroesse(maske, p) || maximum == 0)
        return 1;
    const std::int64_t m = maximum;
    Paarweise(p.pixels, maske.pixels, PixelAnzahl(p),
              [m](std::int64_t pw, std::int64_t q) { return Low16((q * q + (m - q) * pw) / m); });
    return 0;
}

// Yields the value of MaskeQuadratMischen in p and leaves the mask reusable.
int MaskeQuadratMischenInZweites(int maximum, const I2Matrix& maske, I2Matrix& p)
{
    if (!GleicheGroesse(maske, p) || maximum == 0)
        return 1;
    const std::int64_t m = maximum;
    Paarweise(maske.pixels, p.pixels, PixelAnzahl(p),
              [m](std::int64_t q, std::int64_t pw) { return Low16(((m - q) * pw + q * q) / m); });
    return 0;
}

namespace
{

// t[v] = rnd(256 x sqrt(n / v)), t[0] = rnd(256 x sqrt(n)); n + 1 entries.
std::unique_ptr<std::uint32_t[]> WurzelTabelle(int n)
{
    // The nothrow form reports a failed allocation as a null pointer, which the callers turn into
    // -2. n must not be negative; they check that beforehand.
    std::unique_ptr<std::uint32_t[]> t(new (std::nothrow) std::uint32_t[static_cast<std::size_t>(n) + 1]);
    if (!t)
        return t;
    // v = 0 would divide by zero, so it gets its own entry, equal to t[1]. For n = 100 the table
    // holds t[0] = 2560, t[25] = 512 and t[100] = 256, which stands for factor 1.
    t[0] = static_cast<std::uint32_t>(std::sqrt(static_cast<double>(n)) * 256.0 + 0.5);
    for (int v = 1; v <= n; ++v)
        t[static_cast<std::size_t>(v)] =
            static_cast<std::uint32_t>(std::sqrt(static_cast<double>(n) / static_cast<double>(v)) * 256.0 + 0.5);
    return t;
}

// j x t[min(i, n)] >> 8, or 65535 when the product exceeds 0xFFFFFF.
inline std::uint16_t Normiert(const std::uint32_t* t, int n, std::uint32_t i, std::uint32_t j)
{
    // The factors carry 8 fraction bits: n = 100, i = 25 and j = 300 give 300 x 512 >> 8 = 600.
    // Indices above n use the last entry, factor 1 for n > 0, so j passes unchanged. Large n makes
    // the product exceed 32 bits.
    const std::uint64_t produkt = static_cast<std::uint64_t>(j) * t[std::min<std::uint32_t>(i, static_cast<std::uint32_t>(n))];
    return produkt > 0xFFFFFFu ? 65535 : static_cast<std::uint16_t>(produkt >> 8);
}

} // namespace

// Scales each zweites pixel by the root factor that the erstes pixel at the same place selects,
// and overwrites erstes. Returns -1 for unequal sizes and -2 for negative n or a failed table; n =
// 0 has the single factor 0 and blanks the image.
int NormiereMitWurzel(int n, I2Matrix& erstes, int /*unbenutzt*/, const I2Matrix& zweites)
{
    if (!GleicheGroesse(erstes, zweites))
        return -1;
    if (n < 0)
        return -2;
    const auto t = WurzelTabelle(n);
    if (!t)
        return -2;
    Paarweise(zweites.pixels, erstes.pixels, PixelAnzahl(erstes),
              [&](std::uint16_t j, std::uint16_t i) { return Normiert(t.get(), n, i, j); });
    return 0;
}

// Same roles as in NormiereMitWurzel: erstes selects the factor and zweites is scaled, this time
// in place.
int NormiereMitWurzelInZweites(int n, const I2Matrix& erstes, int /*unbenutzt*/, I2Matrix& zweites)
{
    if (!GleicheGroesse(erstes, zweites))
        return -1;
    if (n < 0)
        return -2;
    const auto t = WurzelTabelle(n);
    if (!t)
        return -2;
    Paarweise(erstes.pixels, zweites.pixels, PixelAnzahl(erstes),
              [&](std::uint16_t i, std::uint16_t j) { return Normiert(t.get(), n, i, j); });
    return 0;
}

namespace
{

// Noise table of the coring: (M + 2^(s-1)) >> s entries, t[0] = t[1] = 4,
// t[j] = trunc(4 sqrt(j) + 2); lookups are clamped to the last entry.
struct Rauschtabelle
{
    std::unique_ptr<std::int32_t[]> t;
    std::int64_t laenge = 0;
    std::int64_t halb = 0;
    int bits = 0;

    // Must succeed before Schwelle is called. With maximum 4095 and s = 4, halb is 8 and the table
    // has (4095 + 8) >> 4 = 256 entries. At least one entry is kept so that the clamped index
    // stays valid; more than 2^28 entries are refused.
    bool Baue(int maximum, int s)
    {
        bits = std::clamp(s, 0, 30);
        halb = bits > 0 ? (std::int64_t{1} << (bits - 1)) : 0;
        laenge = std::max<std::int64_t>((std::max(maximum, 0) + halb) >> bits, 1);
        if (laenge > (std::int64_t{1} << 28))
            return false;
        t.reset(new (std::nothrow) std::int32_t[static_cast<std::size_t>(laenge)]);
        if (!t)
            return false;
        for (std::int64_t j = 0; j < laenge; ++j)
            t[static_cast<std::size_t>(j)] =
                j < 2 ? 4 : static_cast<std::int32_t>(4.0 * std::sqrt(static_cast<double>(j)) + 2.0);
        return true;
    }

    // The entries are in quarter units, which the final shift removes. With that table, reference
    // 1000 gives index 1008 >> 4 = 63 and entry 33; staerke 3 then gives 99 >> 2 = 24.
    std::int64_t Schwelle(std::int64_t staerke, std::int64_t referenz) const
    {
        const std::int64_t index = std::min((referenz + halb) >> bits, laenge - 1);
        return (staerke * t[static_cast<std::size_t>(index)]) >> 2;
    }
};

// Soft threshold: what remains shrinks towards 0 by the threshold, so there is no jump at its
// edge. With threshold 24, 30 becomes 6, -30 becomes -6 and 10 becomes 0.
inline std::int64_t Kerne(std::int64_t m, std::int64_t schwelle)
{
    if (m > schwelle)
        return m - schwelle;
    if (m < -schwelle)
        return m + schwelle;
    return 0;
}

// Amplifies the cored detail by verstaerkung / 2^bits2 and limits it to +-grenze: 6 x 8 >> 2 = 12
// is cut to 10 for grenze 10. Clamping bits2 keeps the shift count valid for 64 bits.
inline std::int64_t Anhebung(std::int64_t gekernt, std::int64_t verstaerkung, int bits2, std::int64_t grenze)
{
    const std::int64_t u = (verstaerkung * gekernt) >> std::clamp(bits2, 0, 62);
    return u < -grenze ? -grenze : (u > grenze ? grenze : u);
}

} // namespace

int DetailKernung(I2Matrix& aus, const I2Matrix& referenz, int maximum, int bits, int staerke, int grenze, int bits2,
                  int verstaerkung)
{
    if (!GleicheGroesse(aus, referenz))
        return -1;
    Rauschtabelle tabelle;
    if (!tabelle.Baue(maximum, bits))
        return -2;
    // Detail is aus minus reference, with the threshold taken from the reference. Continuing the
    // numbers above, r = 1000 and o = 1030 leave 6 after coring, the boost adds 10, and the pixel
    // becomes 1016. Differences within the threshold fall back to r.
    Paarweise(referenz.pixels, aus.pixels, PixelAnzahl(aus), [&](std::int64_t r, std::int64_t o) {
        const std::int64_t gekernt = Kerne(o - r, tabelle.Schwelle(staerke, r));
        const std::int64_t u = Anhebung(gekernt, verstaerkung, bits2, grenze);
        return static_cast<std::uint16_t>(Begrenze(r + gekernt + u, 0, maximum));
    });
    return 0;
}

int DetailKernungZentriert(I2Matrix& aus, const I2Matrix& detail, int maximum, int bits, int staerke, int grenze,
                           int bits2, int verstaerkung)
{
    if (!GleicheGroesse(aus, detail))
        return -1;
    Rauschtabelle tabelle;
    if (!tabelle.Baue(maximum, bits))
        return -2;
    // The detail image stores signed values around maximum / 2. The threshold follows the aus
    // pixel, and only the limited boost u is added, not the cored detail itself: for maximum 4095,
    // d = 2077 and o = 1000 give 30, cored 6, boost 10 and result 1010.
    const std::int64_t mitte = maximum / 2;
    Paarweise(detail.pixels, aus.pixels, PixelAnzahl(aus), [&](std::int64_t d, std::int64_t o) {
        const std::int64_t gekernt = Kerne(d - mitte, tabelle.Schwelle(staerke, o));
        const std::int64_t u = Anhebung(gekernt, verstaerkung, bits2, grenze);
        return static_cast<std::uint16_t>(Begrenze(o + u, 0, maximum));
    });
    return 0;
}
