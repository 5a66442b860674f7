// Shifted sums and differences of 16-bit images.
#include "pixelarithmetik.h"

#include "core/pixelhilfen.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

using namespace pixelhilfen;

namespace
{

// Gain factor f with s fractional bits, reduced so that the bits of the maximum and of f
// stay within 30.
struct Skalierung
{
    std::int64_t f;
    // May become negative in ReduziereSkalierung; Skaliere then multiplies instead of shifting.
    int s;
};

Skalierung ReduziereSkalierung(int maximum, int f, int s)
{
    // A factor below 1 counts as 1 and a negative shift as 0.
    Skalierung sk{std::max(f, 1), std::max(s, 0)};
    int bits = Bits(maximum) + Bits(sk.f);
    // Each round halves f and takes one from s, so f / 2^s stays the same apart from the low bits
    // of f that drop out. With bit lengths 14 for the maximum and 21 for f = 2^20, s = 16, five
    // rounds give f = 2^15, s = 11: the gain is 16 before and after.
    while (bits > 30)
    {
        --bits;
        sk.f >>= 1;
        --sk.s;
    }
    return sk;
}

// x x f >> s; a shift count that the reduction drove below 0 multiplies instead (values
// that large clip anyway, so they are bounded first).
std::int64_t Skaliere(std::int64_t x, Skalierung sk)
{
    const std::int64_t produkt = x * sk.f;
    // The shift rounds down, not toward zero: -3 with f = 1, s = 1 gives -2. The cap of 62 keeps
    // the count below the width of the type.
    if (sk.s >= 0)
        return produkt >> std::min(sk.s, 62);
    const std::int64_t grenze = std::int64_t{1} << 32;
    // At most 2^32 x 2^24 = 2^56, so the product fits in 64 bits.
    return Begrenze(produkt, -grenze, grenze) * (std::int64_t{1} << std::min(-sk.s, 24));
}

// The value the shifted sum adds to O for the input value v.
struct SummenFormel
{
    Skalierung sk;
    std::int64_t b;
    bool einfach;  // the scaled offset equals b: plain sum with -b

    std::int64_t operator()(std::int64_t v, std::int64_t o) const
    {
        // With b = 100, f = 3, s = 1, the input 120 adds (20 x 3) >> 1 = 30 to o.
        return einfach ? v + o - b : o + Skaliere(v - b, sk);
    }
};

// Settles once per call what does not depend on the pixels. An offset of 0 always selects the
// plain sum, since 0 scaled is 0, whatever f and s are.
SummenFormel Formel(int maximum, int b, int f, int s)
{
    const Skalierung sk = ReduziereSkalierung(maximum, f, s);
    return SummenFormel{sk, b, Skaliere(b, sk) == b};
}

} // namespace

int BildSummeVerschoben(int maximum, int b, const I2Matrix& ein, I2Matrix& aus)
{
    if (!GleicheGroesse(ein, aus))
        return -1;
    // The addend image is also the target. The sum is formed in 64 bits, so even an extreme b
    // cannot overflow before clipping. Here b is added, whereas BildSummeVerschobenPlus subtracts
    // it.
    Paarweise(ein.pixels, aus.pixels, PixelAnzahl(ein), [=](std::int64_t i, std::int64_t o) {
        return static_cast<std::uint16_t>(Begrenze(i + o + b, 0, maximum));
    });
    return 0;
}

int BildSummeVerschobenPlus(int maximum, int b, const I2Matrix& ein, I2Matrix& aus, int f, int s)
{
    if (!GleicheGroesse(ein, aus))
        return -1;
    // Same operand roles as in BildSummeVerschoben: ein is shifted and scaled, aus is added as it
    // stands and then overwritten.
    const SummenFormel formel = Formel(maximum, b, f, s);
    Paarweise(ein.pixels, aus.pixels, PixelAnzahl(ein), [&](std::int64_t i, std::int64_t o) {
        return static_cast<std::uint16_t>(Begrenze(formel(i, o), 0, maximum));
    });
    return 0;
}

int BildSummeVerschobenPlusLut(int maximum, int b, const I2Matrix& ein, I2Matrix& aus, int f, int s)
{
    if (!GleicheGroesse(ein, aus))
        return -1;
    const SummenFormel formel = Formel(maximum, b, f, s);
    // Entries for the sums -(M + h) .. M + h, h the scaled offset; sums outside are looked
    // up at the nearest end, which gives the same clipped value.
    const std::int64_t h = std::llabs(Skaliere(b, formel.sk));
    // k is also the table index of the sum 0. For M = 255 and h = 10, k is 265, the table has 531
    // entries, and the sum 255 sits at index 520.
    const std::int64_t k = static_cast<std::int64_t>(std::max(maximum, 0)) + h;
    // Checked before the allocation, so the table never exceeds 2^29 + 1 entries. The code -2
    // tells a table that is too large or cannot be allocated from the -1 for unequal sizes.
    if (k > (std::int64_t{1} << 28))
        return -2;
    const std::int64_t laenge = 2 * k + 1;
    std::unique_ptr<std::uint16_t[]> tabelle(new (std::nothrow) std::uint16_t[static_cast<std::size_t>(laenge)]);
    if (!tabelle)
        return -2;
    for (std::int64_t j = 0; j < laenge; ++j)
        tabelle[static_cast<std::size_t>(j)] = static_cast<std::uint16_t>(Begrenze(j - k, 0, maximum));
    const std::uint16_t* t = tabelle.get();
    Paarweise(ein.pixels, aus.pixels, PixelAnzahl(ein), [&](std::int64_t i, std::int64_t o) {
        // The index must be clamped because the formula can go past both ends of the table.
        return t[Begrenze(formel(i, o) + k, 0, laenge - 1)];
    });
    return 0;
}

int BildDifferenzVerschoben(int a, const I2Matrix& ein1, const I2Matrix& ein2, I2Matrix& aus, int spalten)
{
    if (!PasstSpalten(ein1, aus, spalten) || ein2.rows != aus.rows)
        return -1;
    // The pixels are handled as one run of rows x spalten values from the start of each image, not
    // row by row with a stride.
    const std::size_t n = PixelAnzahl(aus.rows, spalten);
    const std::uint16_t* p = ein1.pixels;
    const std::uint16_t* q = ein2.pixels;
    // Every pixel depends only on the same position in both inputs, so aus may be one of them.
    for (std::size_t i = 0; i < n; ++i)
        aus.pixels[i] = Clip16(std::int64_t{p[i]} + a - q[i]);
    return 0;
}

int BildDifferenzVerschobenLut(int a, const I2Matrix& ein1, const I2Matrix& ein2, I2Matrix& aus)
{
    if (!GleicheGroesse(ein1, aus) || !GleicheGroesse(ein2, aus))
        return -1;
    // K = 2a + 2; the table maps k = a + I1 - I2 in -K .. 2K - 1 to clip(k, 0, K); indices
    // outside are taken at the nearest end, which gives the same value.
    const std::int64_t k = std::max<std::int64_t>(2 * static_cast<std::int64_t>(a) + 2, 0);
    if (k > (std::int64_t{1} << 28))
        return -2;
    // For K = 0 one entry remains, holding 0, so that the clamped index below still has a target.
    const std::int64_t laenge = std::max<std::int64_t>(3 * k, 1);
    std::unique_ptr<std::uint16_t[]> tabelle(new (std::nothrow) std::uint16_t[static_cast<std::size_t>(laenge)]);
    if (!tabelle)
        return -2;
    for (std::int64_t j = 0; j < laenge; ++j)
        tabelle[static_cast<std::size_t>(j)] = Low16(Begrenze(j - k, 0, k));
    const std::uint16_t* t = tabelle.get();
    const std::size_t n = PixelAnzahl(aus);
    const std::uint16_t* p = ein1.pixels;
    const std::uint16_t* q = ein2.pixels;
    for (std::size_t i = 0; i < n; ++i)
        aus.pixels[i] = t[Begrenze(static_cast<std::int64_t>(a) + p[i] - q[i] + k, 0, laenge - 1)];
    return 0;
}

int DifferenzVerschobenInPlace(int a, const I2Matrix& ein, I2Matrix& aus, int spalten)
{
    if (!PasstSpalten(ein, aus, spalten))
        return -1;
    // aus is the subtrahend and receives the result: aus = ein + a - aus.
    Paarweise(ein.pixels, aus.pixels, PixelAnzahl(aus.rows, spalten),
              [a](std::int64_t i, std::int64_t o) { return Clip16(i + a - o); });
    return 0;
}

int DifferenzVerschobenInErstes(int a, I2Matrix& erstes, const I2Matrix& zweites)
{
    if (!GleicheGroesse(erstes, zweites))
        return -1;
    // Here the minuend is overwritten. The second image goes first into Paarweise because the
    // target is its second operand, which is why the lambda names its arguments j and i.
    Paarweise(zweites.pixels, erstes.pixels, PixelAnzahl(erstes),
              [a](std::int64_t j, std::int64_t i) { return Clip16(i + a - j); });
    return 0;
}

int SummeVerschobenI2(int a, const I2Matrix& ein1, const I2Matrix& ein2, I2Matrix& aus, int spalten)
{
    if (!PasstSpalten(ein1, aus, spalten) || ein2.rows != aus.rows)
        return -1;
    const std::size_t n = PixelAnzahl(aus.rows, spalten);
    // Only negative sums are clamped, to 0; the upper end is left to Low16, unlike the
    // differences, which use Clip16.
    for (std::size_t i = 0; i < n; ++i)
        aus.pixels[i] = Low16(std::max<std::int64_t>(0, std::int64_t{a} + ein1.pixels[i] + ein2.pixels[i]));
    return 0;
}

int SummeVerschobenInPlaceI2(int a, const I2Matrix& ein, I2Matrix& aus, int spalten)
{
    if (!PasstSpalten(ein, aus, spalten))
        return -1;
    // Same rule as SummeVerschobenI2, with aus as second addend and target. The 64-bit operands
    // widen a before the sum is formed.
    Paarweise(ein.pixels, aus.pixels, PixelAnzahl(aus.rows, spalten),
              [a](std::int64_t i, std::int64_t o) { return Low16(std::max<std::int64_t>(0, a + i + o)); });
    return 0;
}

int SummeVerschobenInZweites(int a, const I2Matrix& ein, I2Matrix& aus)
{
    if (!GleicheGroesse(ein, aus))
        return -1;
    // Whole-image form of SummeVerschobenInPlaceI2, hence the full size check instead of a column
    // count.
    Paarweise(ein.pixels, aus.pixels, PixelAnzahl(ein),
              [a](std::int64_t i, std::int64_t o) { return Low16(std::max<std::int64_t>(0, a + i + o)); });
    return 0;
}

namespace
{

// The per-pixel rules of the first and second differences.
inline std::int64_t ErsteDifferenzWert(int a, std::int64_t spaeter, std::int64_t jetzt)
{
    // Equal pixels give a, so a is the zero level that lets negative differences survive in an
    // unsigned image.
    return spaeter + a - jetzt;
}

inline std::int64_t ZweiteDifferenzWert(int a, std::int64_t vorher, std::int64_t jetzt, std::int64_t nachher)
{
    // The mean of the neighbours is rounded down: 10 and 13 give 11, so a pixel of 20 with a = 100
    // yields 109.
    return jetzt + a - ((vorher + nachher) >> 1);
}

} // namespace

int WaagerechteDifferenz(int a, int schritt, const I2Matrix& ein, I2Matrix& aus)
{
    // llabs works in a wider type, so the smallest int is refused as well instead of overflowing.
    // A step equal to the width is allowed and leaves only edge pixels.
    if (!GleicheGroesse(ein, aus) || std::llabs(schritt) > ein.columns)
        return -1;
    if (PixelAnzahl(ein) == 0)
        return 0;
    // Pixels without a partner get the value that a flat area gives.
    const std::uint16_t randWert = Clip16(a);
    const int spalten = ein.columns;
    // The columns von .. bis - 1 have a partner inside the row. With 10 columns, step 3 computes 0
    // to 6 and fills 7 to 9; step -3 fills 0 to 2 and computes 3 to 9.
    const int von = schritt < 0 ? -schritt : 0;
    const int bis = schritt < 0 ? spalten : spalten - schritt;
    for (int y = 0; y < ein.rows; ++y)
    {
        const std::uint16_t* p = Zeile(ein, y);
        std::uint16_t* o = Zeile(aus, y);
        for (int x = 0; x < von; ++x)
            o[x] = randWert;
        // With a negative step the partner lies in columns already written, so aus needs pixel
        // storage of its own.
        for (int x = von; x < bis; ++x)
            o[x] = Clip16(ErsteDifferenzWert(a, p[x + schritt], p[x]));
        for (int x = bis; x < spalten; ++x)
            o[x] = randWert;
    }
    return 0;
}

int SenkrechteDifferenz(int a, int schritt, const I2Matrix& ein, I2Matrix& aus)
{
    if (!GleicheGroesse(ein, aus) || std::llabs(schritt) > ein.rows)
        return -1;
    if (PixelAnzahl(ein) == 0)
        return 0;
    const std::uint16_t randWert = Clip16(a);
    // Same split as in WaagerechteDifferenz, applied to rows: a positive step leaves the edge at
    // the bottom, a negative one at the top.
    const int von = schritt < 0 ? -schritt : 0;
    const int bis = schritt < 0 ? ein.rows : ein.rows - schritt;
    for (int y = 0; y < ein.rows; ++y)
    {
        std::uint16_t* o = Zeile(aus, y);
        // Edge rows leave the loop before the partner row is addressed, as y + schritt would lie
        // outside the image there.
        if (y < von || y >= bis)
        {
            std::fill(o, o + ein.columns, randWert);
            continue;
        }
        const std::uint16_t* jetzt = Zeile(ein, y);
        const std::uint16_t* spaeter = Zeile(ein, y + schritt);
        for (int x = 0; x < ein.columns; ++x)
            o[x] = Clip16(ErsteDifferenzWert(a, spaeter[x], jetzt[x]));
    }
    return 0;
}

int WaagerechteZweiteDifferenz(int a, int schritt, const I2Matrix& ein, I2Matrix& aus)
{
    // The factor 2 keeps the two edge strips from crossing. At exactly half the width they fill
    // the row and nothing is computed.
    if (!GleicheGroesse(ein, aus) || 2 * std::llabs(schritt) > ein.columns)
        return -1;
    if (PixelAnzahl(ein) == 0)
        return 0;
    const std::uint16_t randWert = Clip16(a);
    // The sign of the step does not matter because both neighbours enter alike; the check above
    // has already refused the smallest int, for which abs would overflow.
    const int s = std::abs(schritt);
    const int spalten = ein.columns;
    for (int y = 0; y < ein.rows; ++y)
    {
        const std::uint16_t* p = Zeile(ein, y);
        std::uint16_t* o = Zeile(aus, y);
        for (int x = 0; x < s; ++x)
        {
            o[x] = randWert;
            o[spalten - 1 - x] = randWert;
        }
        // p[x - s] lies behind the write position, so input and output must not share pixels.
        for (int x = s; x < spalten - s; ++x)
            o[x] = Clip16(ZweiteDifferenzWert(a, p[x - s], p[x], p[x + s]));
    }
    return 0;
}

int SenkrechteZweiteDifferenz(int a, int schritt, const I2Matrix& ein, I2Matrix& aus)
{
    if (!GleicheGroesse(ein, aus) || 2 * std::llabs(schritt) > ein.rows)
        return -1;
    if (PixelAnzahl(ein) == 0)
        return 0;
    const std::uint16_t randWert = Clip16(a);
    const int s = std::abs(schritt);
    for (int y = 0; y < ein.rows; ++y)
    {
        std::uint16_t* o = Zeile(aus, y);
        // Rows without both neighbours; for them y - s or y + s would leave the image.
        if (y < s || y >= ein.rows - s)
        {
            std::fill(o, o + ein.columns, randWert);
            continue;
        }
        const std::uint16_t* vorher = Zeile(ein, y - s);
        const std::uint16_t* jetzt = Zeile(ein, y);
        const std::uint16_t* nachher = Zeile(ein, y + s);
        for (int x = 0; x < ein.columns; ++x)
            o[x] = Clip16(ZweiteDifferenzWert(a, vorher[x], jetzt[x], nachher[x]));
    }
    return 0;
}
