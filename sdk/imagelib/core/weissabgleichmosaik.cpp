/*
 * Scales each colour of a Bayer mosaic, or three separate planes, so that the weaker white values
 * rise to the largest while the black level stays fixed. The public functions choose between
 * fixed-point and float arithmetic and hand over to one template, which works out the colour
 * layout and runs over strips of rows. Gains are checked before anything is written. The
 * fixed-point form also has a lane version for groups of sixteen columns, whose results must equal
 * the scalar ones because a row can mix both.
 */
#include "weissabgleichmosaik.h"

#include "core/i2matrix.h"
#include "core/streifenlauf.h"
#include "core/zeilenspuren.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <type_traits>

namespace {

bool Gewinne(const double weiss[3], float gewinn[3])
{
    // Written as a negated test so that NaN is refused as well.
    if (!(weiss[0] > 0.0 && weiss[1] > 0.0 && weiss[2] > 0.0))
        return false;
    const float w[3] = {static_cast<float>(weiss[0]), static_cast<float>(weiss[1]), static_cast<float>(weiss[2])};
    // White values 100, 200, 160 give gains 2, 1 and 1.25; no gain is below 1.
    const float groesste = std::max(w[0], std::max(w[1], w[2]));
    for (int i = 0; i < 3; ++i)
        gewinn[i] = groesste / w[i];
    return true;
}

struct Festkomma
{
    // v is the gain times 1024, b the black level and m the upper limit.
    std::int32_t v, b, m;
    std::uint16_t operator()(std::uint16_t p) const
    {
        // With v = 2048, b = 64 and p = 100: (-65536 + 204800) >> 10 = 136, which is 64 plus twice
        // the distance of 36. A sample equal to b stays b.
        const std::int64_t u = ((std::int64_t{1024} - v) * b + std::int64_t{v} * p) >> 10;
        // Clipped before narrowing, since a negative or too large result would wrap in 16 bits.
        return static_cast<std::uint16_t>(std::min<std::int64_t>(std::max<std::int64_t>(u, 0), m));
    }
    // Whether the 32-bit lanes give the same for every 16-bit sample.
    bool InSpuren() const
    {
        // Bounds the intermediate sum at p = 65535. For v = 2048 and b = 64 it is 65536 +
        // 134215680, far below 2^31.
        return std::llabs((std::int64_t{1024} - v) * b) + std::llabs(std::int64_t{v}) * 65535 < (std::int64_t{1} << 31);
    }
    [[gnu::always_inline]] spuren::IV operator()(spuren::IV p) const
    {
        const spuren::IV u = ((1024 - v) * b + v * p) >> 10;
        const spuren::IV t = u < 0 ? 0 : u;
        return t > m ? m : t;
    }
};

struct Gleitkomma
{
    float gewinn, b, m;
    std::uint16_t operator()(std::uint16_t p) const
    {
        const float u = static_cast<float>(p) * gewinn + (1.0f - gewinn) * b;
        return static_cast<std::uint16_t>(std::min(std::max(u, 0.0f), m));
    }
};

// The last parameter is just a tag that picks the overload; callers pass null and it is not read.
// The gain is truncated: 4/3 becomes 1365.
Festkomma Form(float gewinn, int b, int m, Festkomma*)
{
    return Festkomma{static_cast<std::int32_t>(gewinn * 1024.0f), b, m};
}

Gleitkomma Form(float gewinn, int b, int m, Gleitkomma*)
{
    return Gleitkomma{gewinn, static_cast<float>(b), static_cast<float>(m)};
}

// Columns 0 .. 16k - 1 of row q into row z (the same row or another) in lanes, gerade at the
// even columns and ungerade at the odd; returns the first column after them.
inline int Gruppen(const std::uint16_t* q, std::uint16_t* z, int n, const Festkomma& gerade, const Festkomma& ungerade)
{
    int x = 0;
    spuren::MitBefehlssatz([&]() __attribute__((always_inline)) {
        const std::uint16_t* const qq = q;
        std::uint16_t* const zz = z;
        const Festkomma fg = gerade, fu = ungerade;
        int c = 0;
        // For n = 40 this covers 32 columns and leaves 8 to the caller. Both halves of a group are
        // computed before it is stored, which lets z be the same row as q.
        for (; c + 16 <= n; c += 16)
            spuren::Verschraenke(zz + c, fg(spuren::Gerade(qq + c)), fu(spuren::Ungerade(qq + c)));
        x = c;
    });
    return x;
}

// Row pairs with the phase resolved once: red at (p / 2, p % 2), blue opposite, green between.
// Reads the samples from quelle (the mosaic's own or another buffer of its size).
template <class F>
int Mosaik(const std::uint16_t* quelle, I2Matrix* mosaik, int m, const double weiss[3], int phase, int b)
{
    float gewinn[3];
    if (!Gewinne(weiss, gewinn))
        return -1;
    // A phase outside 0..3 counts as 0.
    phase = (phase >= 0 && phase <= 3) ? phase : 0;
    const F r = Form(gewinn[0], b, m, static_cast<F*>(nullptr));
    const F g = Form(gewinn[1], b, m, static_cast<F*>(nullptr));
    const F bl = Form(gewinn[2], b, m, static_cast<F*>(nullptr));
    const int n = mosaik->columns;
    // The flag shares its name with the namespace; in front of :: the compiler still finds the
    // namespace.
    bool spuren = false;
    // Gleitkomma has no InSpuren, so this must be discarded at compile time. One gain that is too
    // large for 32 bits sends the whole image down the scalar path.
    if constexpr (std::is_same_v<F, Festkomma>)
        spuren = spuren::Aktiv() && r.InSpuren() && g.InSpuren() && bl.InSpuren();
    // A strip reads and writes only its own rows, so the order of the strips does not matter.
    ZeilenStreifenLauf(0, mosaik->rows, n, kNsEinfach, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const std::uint16_t* q = quelle + static_cast<std::size_t>(y) * n;
            std::uint16_t* z = mosaik->pixels + static_cast<std::size_t>(y) * n;
            // Phase 3 puts red at odd rows and odd columns; the even rows then hold blue at even
            // columns (fx = 0) and green at the odd ones.
            const bool roteZeile = (y & 1) == phase / 2;
            const F& farbe = roteZeile ? r : bl;
            const int fx = roteZeile ? phase % 2 : 1 - phase % 2;
            int von = 0;
            if constexpr (std::is_same_v<F, Festkomma>)
                if (spuren)
                    von = Gruppen(q, z, n, fx == 0 ? farbe : g, fx == 0 ? g : farbe);
            // von is a whole number of groups of sixteen, so even.
            for (int x = von + fx; x < n; x += 2)
                z[x] = farbe(q[x]);
            for (int x = von + 1 - fx; x < n; x += 2)
                z[x] = g(q[x]);
        }
    });
    return 0;
}

}  // namespace

int WeissAbgleich01(I2Matrix* mosaik, int m, const double weiss[3], int phase, int b)
{
    return Mosaik<Festkomma>(mosaik->pixels, mosaik, m, weiss, phase, b);
}

int WeissAbgleich01(const I2Matrix& ein, I2Matrix* aus, int m, const double weiss[3], int phase, int b)
{
    // Sizes are compared before the white values, so a mismatch answers 1 even when those are
    // invalid too.
    if (ein.rows != aus->rows || ein.columns != aus->columns)
        return 1;
    return Mosaik<Festkomma>(ein.pixels, aus, m, weiss, phase, b);
}

int WeissAbgleich(I2Matrix* mosaik, int m, const double weiss[3], int phase, int b)
{
    return Mosaik<Gleitkomma>(mosaik->pixels, mosaik, m, weiss, phase, b);
}

int WeissAbgleichDreiEbenen(I2Matrix* r, I2Matrix* g, I2Matrix* bl, int m, const double weiss[3], int b)
{
    float gewinn[3];
    if (!Gewinne(weiss, gewinn))
        return -1;
    I2Matrix* ebenen[3] = {r, g, bl};
    // All sizes are checked before the first plane changes; here an invalid white value takes
    // precedence and answers -1.
    for (I2Matrix* e : ebenen)
        if (e->rows != r->rows || e->columns != r->columns)
            return 1;
    const std::size_t anzahl = static_cast<std::size_t>(r->rows) * r->columns;
    for (int i = 0; i < 3; ++i) {
        const Gleitkomma f = Form(gewinn[i], b, m, static_cast<Gleitkomma*>(nullptr));
        for (std::size_t k = 0; k < anzahl; ++k)
            ebenen[i]->pixels[k] = f(ebenen[i]->pixels[k]);
    }
    return 0;
}
