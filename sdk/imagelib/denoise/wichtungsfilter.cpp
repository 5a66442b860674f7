/*
 * Smooths 16-bit images and blends the smoothed result with the original, steered by weight
 * images. The smoothing wrappers pick a filter by type and turn to a plain copy when the length is
 * below 1. The two weighting filters work in place: aus goes in holding the smoothed image and
 * comes out holding its mix with ein. Unequal sizes are answered there by return codes 1 and 2,
 * while the smoothing side throws ints.
 */
#include "wichtungsfilter.h"

#include "core/ebenenkopien.h"
#include "core/gaussfilter000.h"
#include "core/kastenfilter000.h"
#include "core/gausszeilenfilter000.h"
#include "filters/zeilenfilter001.h"
#include "filters/zeilenfilter005.h"

#include <cstdint>

namespace
{

bool GleicheGroesse(const I2Matrix& a, const I2Matrix& b)
{
    return a.rows == b.rows && a.columns == b.columns;
}

std::int64_t PixelZahl(const I2Matrix& bild)
{
    // The product is formed in 64 bits, and two negative sizes give 0 instead of a positive count.
    return bild.rows > 0 && bild.columns > 0 ? static_cast<std::int64_t>(bild.rows) * bild.columns : 0;
}

}  // namespace

int GlaettungsFilterI2(int typ, int laenge, const I2Matrix& quelle, I2Matrix& ziel)
{
    bool kopieren = laenge < 1;
    if (!kopieren && typ == 1)
    {
        GaussFilter000 gauss;
        kopieren = gauss.Start(laenge, quelle, ziel) < 0;
    }
    else if (!kopieren)
    {
        KastenFilter000 kasten;
        const int code = kasten.Start(laenge, quelle, ziel);
        if (code == 2)
            throw 2;
        kopieren = code != 0;
    }
    if (kopieren)
        KopiereI2(quelle, ziel);
    return 0;
}

int ZeilenGlaettungsFilterI2(int typ, int laenge, const I2Matrix* quelle, I2Matrix* ziel)
{
    bool kopieren = laenge < 1;
    if (!kopieren && typ == 1)
    {
        GaussZeilenFilter000 gauss;
        kopieren = gauss.StartZeilen(laenge, quelle, ziel) < 0;
    }
    else if (!kopieren && typ == 2)
    {
        ZeilenFilter001 summe;
        summe.StartZeilen(laenge, quelle, ziel);
    }
    else if (!kopieren)
    {
        ZeilenFilter000 mittel;
        mittel.StartZeilen(laenge, quelle, ziel);
    }
    if (kopieren)
        KopiereI2(*quelle, *ziel);
    return 0;
}

int NormierterZeilenFilterI2(int laenge, const I2Matrix* ein, I2Matrix* aus, const I2Matrix* gewicht,
                             const I2Matrix* normierer)
{
    if (laenge < 1)
    {
        KopiereI2(*ein, *aus);
        return 0;
    }
    // The weighted filter reads weights and normaliser at the input's size.
    if (!GleicheGroesse(*ein, *gewicht) || !GleicheGroesse(*ein, *normierer))
        throw 8;
    ZeilenFilter005 filter;
    // The call takes the normaliser before the weights, the reverse of this function's own
    // parameters; both have the same type, so a swap would still compile.
    filter.StartZeilenGewichtet(laenge, ein, aus, normierer, gewicht);
    return 0;
}

int WichtungsFilterA(const I2Matrix& ein, I2Matrix& aus, const I2Matrix& gewicht, int schwelle)
{
    if (!GleicheGroesse(ein, aus))
        return 1;
    if (!GleicheGroesse(ein, gewicht))
        return 2;
    const std::int64_t anzahl = PixelZahl(ein);
    const std::uint16_t* x = ein.pixels;
    const std::uint16_t* d = gewicht.pixels;
    std::uint16_t* y = aus.pixels;
    const std::int64_t t = schwelle;
    for (std::int64_t i = 0; i < anzahl; ++i)
    {
        // d is unsigned, so d < T implies T >= 1 and the division never meets 0. With d 25, T 100,
        // x 200 and y 100 the pixel becomes (5000 + 7500) / 100 = 125.
        const std::int64_t di = d[i];
        y[i] = di < t ? static_cast<std::uint16_t>((di * x[i] + (t - di) * y[i]) / t) : x[i];
    }
    return 0;
}

int WichtungsFilterB(const I2Matrix& ein, I2Matrix& aus, const I2Matrix& gewicht1, int schwelle1,
                     const I2Matrix& gewicht2, int schwelle2)
{
    if (!GleicheGroesse(ein, aus))
        return 1;
    if (!GleicheGroesse(ein, gewicht1) || !GleicheGroesse(ein, gewicht2))
        return 2;
    const std::int64_t anzahl = PixelZahl(ein);
    const std::uint16_t* x = ein.pixels;
    const std::uint16_t* e = gewicht1.pixels;
    const std::uint16_t* g = gewicht2.pixels;
    std::uint16_t* y = aus.pixels;
    const std::int64_t t1 = schwelle1, t2 = schwelle2;
    for (std::int64_t i = 0; i < anzahl; ++i)
    {
        // Cross products compare e / T1 with g / T2 without dividing: e 10 of 40 against g 30 of
        // 60 gives 600 < 1200, so the first weight blends. That branch needs g x T1 above 0, so T1
        // = 0 cannot reach its division.
        const std::int64_t ei = e[i], gi = g[i];
        // A second threshold below 1 would divide by zero: the pixel keeps its input.
        if (ei > t1 || gi > t2 || t2 < 1)
            y[i] = x[i];
        else if (ei * t2 < gi * t1)
            y[i] = static_cast<std::uint16_t>((ei * x[i] + (t1 - ei) * y[i]) / t1);
        else
            y[i] = static_cast<std::uint16_t>((gi * x[i] + (t2 - gi) * y[i]) / t2);
    }
    return 0;
}
