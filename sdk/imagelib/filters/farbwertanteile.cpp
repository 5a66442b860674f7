// Reversible chromaticity share transforms of three planes.
#include "core/i2matrix.h"
#include "lutgeneratoren.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace
{

std::size_t Pixelzahl(const I2Matrix& m)
{
    return m.rows > 0 && m.columns > 0 ? static_cast<std::size_t>(m.rows) * static_cast<std::size_t>(m.columns) : 0;
}

// Runs f(c1, c2, c3) over p1's pixels when the other planes are at least as large.
template <class F>
void Pixelweise(I2Matrix& p1, I2Matrix& p2, I2Matrix& p3, F f)
{
    const std::size_t n = Pixelzahl(p1);
    if (Pixelzahl(p2) < n || Pixelzahl(p3) < n)
        return;
    // f receives references into the planes and works in place, so each lambda has to read a value
    // before overwriting it.
    for (std::size_t i = 0; i < n; ++i)
        f(p1.pixels[i], p2.pixels[i], p3.pixels[i]);
}

std::uint16_t Begrenzt(std::int64_t v, std::int64_t a)
{
    // A negative a counts as 0, since std::clamp needs an upper bound no smaller than the lower
    // one.
    return static_cast<std::uint16_t>(std::clamp<std::int64_t>(v, 0, std::max<std::int64_t>(a, 0)));
}

// The two shares d, e of the inverses: rescaled to sum to a when they reach it (g = 1).
std::int64_t Drittanteil(std::int64_t& d, std::int64_t& e, std::int64_t a)
{
    // For a = 1000, shares 250 and 250 return 500, while 800 and 400 become 666 and 333 and return
    // 1. The result is not 0 then, so a caller may divide by it.
    const std::int64_t f = d + e;
    if (f < a)
        return a - f;
    if (f != 0)
    {
        d = a * d / f;
        e = a * e / f;
    }
    return 1;
}

// Smallest k >= 0 with n 2^k >= a.
int Reduktion(std::int64_t n, std::int64_t a)
{
    // n = 256 and a = 4095 give 4, as 256 * 16 = 4096 is the first product to reach a.
    int k = 0;
    while (k < 62 && (n << k) < a)
        ++k;
    return k;
}

} // namespace

// Replaces planes 1 and 3 by their shares of the pixel sum, scaled to a, and keeps plane 2 as the
// brightness. For a = 1000, (100, 200, 100) becomes (250, 200, 250); a black pixel gets shares of
// 0.
int I2Matrix::BerechneFarbwertanteile(I2Matrix& p1, I2Matrix& p2, I2Matrix& p3, int a)
{
    Pixelweise(p1, p2, p3, [a](std::uint16_t& c1, std::uint16_t& c2, std::uint16_t& c3) {
        const std::int64_t s = c1 + c2 + c3;
        c1 = static_cast<std::uint16_t>(s > 0 ? a * static_cast<std::int64_t>(c1) / s : 0);
        c3 = static_cast<std::uint16_t>(s > 0 ? a * static_cast<std::int64_t>(c3) / s : 0);
    });
    return 1;
}

int I2Matrix::BerechneRGBAusFarbwertanteilen(I2Matrix& p1, I2Matrix& p2, I2Matrix& p3, int a)
{
    Pixelweise(p1, p2, p3, [a](std::uint16_t& c1, std::uint16_t& c2, std::uint16_t& c3) {
        std::int64_t d = c1, e = c3;
        const std::int64_t gross = c2, g = Drittanteil(d, e, a);
        // Plane 2 and its share g give the pixel sum back: (250, 200, 250) with a = 1000 has g =
        // 500, sum 1000 * 200 / 500 = 400 and thus 100 for both others. The first term is the
        // largest sum possible when those two are at most a each.
        const std::int64_t summe = std::min<std::int64_t>(2 * static_cast<std::int64_t>(a) + gross, a * gross / g);
        // For a = 0 the sum is 0 as well, so this test also avoids the division by a.
        c1 = summe < 1 ? 0 : Begrenzt(d * summe / a, a);
        c3 = summe < 1 ? 0 : Begrenzt(e * summe / a, a);
    });
    return 1;
}

int I2Matrix::BerechneFarbwertanteileUndSumme(I2Matrix& p1, I2Matrix& p2, I2Matrix& p3, int a)
{
    Pixelweise(p1, p2, p3, [a](std::uint16_t& c1, std::uint16_t& c2, std::uint16_t& c3) {
        const std::int64_t s = c1 + c2 + c3;
        c1 = static_cast<std::uint16_t>(s > 0 ? a * static_cast<std::int64_t>(c1) / s : 0);
        c3 = static_cast<std::uint16_t>(s > 0 ? a * static_cast<std::int64_t>(c3) / s : 0);
        // Stored last, because the shares need the old values. The sum has to fit 16 bits for the
        // inverse to recover the colour.
        c2 = static_cast<std::uint16_t>(s);
    });
    return 0;
}

int I2Matrix::BerechneRGBAusFarbwertanteilenUndSumme(I2Matrix& p1, I2Matrix& p2, I2Matrix& p3, int a)
{
    // A maximum of 0 has no shares to scale back.
    if (a <= 0)
        return 0;
    Pixelweise(p1, p2, p3, [a](std::uint16_t& c1, std::uint16_t& c2, std::uint16_t& c3) {
        const std::int64_t summe = c2;
        // Plane 2 takes what the truncated divisions leave, which preserves the sum: (100, 201,
        // 100) with a = 1000 is stored as (249, 401, 249) and returns as (99, 203, 99), again 401.
        // Shares adding up to more than a can make g negative, hence the limit at 0 below.
        const std::int64_t r = summe * c1 / a, b = summe * c3 / a, g = summe - r - b;
        c1 = static_cast<std::uint16_t>(std::max<std::int64_t>(r, 0));
        c2 = static_cast<std::uint16_t>(std::max<std::int64_t>(g, 0));
        c3 = static_cast<std::uint16_t>(std::max<std::int64_t>(b, 0));
    });
    return 0;
}

int I2Matrix::BerechneFarbwertanteileRG(I2Matrix& p1, I2Matrix& p2, I2Matrix& p3, int a)
{
    Pixelweise(p1, p2, p3, [a](std::uint16_t& c1, std::uint16_t& c2, std::uint16_t& c3) {
        const std::int64_t s = c1 + c2 + c3;
        // Saved because plane 2 is about to receive its share; its old value moves to plane 3 as
        // the brightness.
        const std::uint16_t alt = c2;
        c1 = static_cast<std::uint16_t>(s > 0 ? a * static_cast<std::int64_t>(c1) / s : 0);
        c2 = static_cast<std::uint16_t>(s > 0 ? a * static_cast<std::int64_t>(c2) / s : 0);
        c3 = alt;
    });
    return 1;
}

int I2Matrix::BerechneRGBAusFarbwertanteilenRG(I2Matrix& p1, I2Matrix& p2, I2Matrix& p3, int a)
{
    Pixelweise(p1, p2, p3, [a](std::uint16_t& c1, std::uint16_t& c2, std::uint16_t& c3) {
        std::int64_t d = c1, e = c2;
        // Here the brightness belongs to share e, and g is the share of plane 3. (250, 500, 200)
        // with a = 1000 gives g = 250, sum 1000 * 200 / 500 = 400 and back (100, 200, 100).
        const std::int64_t gross = c3, g = Drittanteil(d, e, a);
        // A second share of 0 leaves only the first term of the minimum.
        const std::int64_t doppelt = 2 * static_cast<std::int64_t>(a) + gross;
        const std::int64_t summe = e == 0 ? doppelt : std::min<std::int64_t>(doppelt, a * gross / e);
        c1 = summe < 1 ? 0 : Begrenzt(d * summe / a, a);
        c3 = summe < 1 ? 0 : Begrenzt(g * summe / a, a);
        c2 = static_cast<std::uint16_t>(gross);
    });
    return 1;
}

int I2Matrix::BerechneLogFarbdifferenzen(I2Matrix& p1, I2Matrix& p2, I2Matrix& p3, int a, int n)
{
    if (n < 3)
        return 1;
    std::uint16_t* l = new (std::nothrow) std::uint16_t[static_cast<std::size_t>(n)];
    if (!l)
        return 1;
    ErzeugeLogLut(n - 1, l);
    const int k = Reduktion(n, a);
    auto index = [&](std::uint16_t c) {
        // At least 1, to keep off the table's entry 0. The upper limit matters when a is exactly n
        // 2^k: n = 256 and a = 4096 give k = 4, and 4096 >> 4 is 256, one past the table.
        const std::int64_t q = std::max<std::int64_t>(std::min<std::int64_t>(c, a) >> k, 1);
        return std::min<std::int64_t>(q, n - 1);
    };
    Pixelweise(p1, p2, p3, [&](std::uint16_t& c1, std::uint16_t& c2, std::uint16_t& c3) {
        const std::int64_t q2 = std::max<std::int64_t>(std::min<std::int64_t>(c2, a) >> k, 1);
        const std::int64_t l2 = l[index(c2)];
        // Adding n keeps the difference from going negative in the unsigned plane; the inverse
        // subtracts it again.
        c1 = static_cast<std::uint16_t>(l[index(c1)] + n - l2);
        c3 = static_cast<std::uint16_t>(l[index(c3)] + n - l2);
        // Plane 2 keeps the shifted value itself, not its logarithm, so the inverse can look up
        // the same l2.
        c2 = static_cast<std::uint16_t>(q2);
    });
    delete[] l;
    return 1;
}

int I2Matrix::BerechneRGBAusLogFarbdifferenzen(I2Matrix& p1, I2Matrix& p2, I2Matrix& p3, int a, int n)
{
    if (n < 3)
        return 1;
    const std::size_t groesse = static_cast<std::size_t>(n);
    std::uint16_t* l = new (std::nothrow) std::uint16_t[groesse];
    std::uint16_t* identitaet = new (std::nothrow) std::uint16_t[groesse];
    std::uint16_t* e = new (std::nothrow) std::uint16_t[groesse];
    // If a single allocation fails, the planes stay as they are; delete[] accepts the null
    // pointers.
    if (l && identitaet && e)
    {
        ErzeugeLogLut(n - 1, l);
        ErzeugeIdentitaetsLut(n - 1, identitaet);
        InvertiereLut(n - 1, l, identitaet, e);
        const int k = Reduktion(n, a);
        Pixelweise(p1, p2, p3, [&](std::uint16_t& c1, std::uint16_t& c2, std::uint16_t& c3) {
            const std::int64_t j = c2 < n ? c2 : n - 1;
            // Adding o to a stored difference l1 + n - l2 leaves l1, which e maps back to the
            // shifted value.
            const std::int64_t o = static_cast<std::int64_t>(l[j]) - n;
            auto h = [&](std::uint16_t c) { return std::clamp<std::int64_t>(o + c, 1, n - 1); };
            c1 = static_cast<std::uint16_t>(static_cast<std::int64_t>(e[h(c1)]) << k);
            c3 = static_cast<std::uint16_t>(static_cast<std::int64_t>(e[h(c3)]) << k);
            // The low k bits are lost: with k = 4 a value of 1607 was stored as 100 and returns as
            // 1600.
            c2 = static_cast<std::uint16_t>(std::max<std::int64_t>(j, 1) << k);
        });
    }
    delete[] l;
    delete[] identitaet;
    delete[] e;
    return 1;
}
