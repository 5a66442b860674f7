// Shading correction and white balance (slots 327 to 335).
#include "bildalgorithmeninterface1.h"

#include "shading.h"

#include "core/i1matrix.h"
#include "core/weissabgleichmosaik.h"

#include <cstdint>

namespace
{

// Compares the dimensions only, not the pixel pointers. It is a template so that 8-bit and 16-bit
// images can both be held against a 16-bit reference.
template <class Bild>
bool Gleich(const Bild& bild, const I2Matrix& referenz)
{
    return bild.rows == referenz.rows && bild.columns == referenz.columns;
}

// s is read from prmShading.IPrm[0], which SetzePrm stores without a range check, so each
// operation that uses it tests it here before calling a kernel.
bool FaktorBitsGueltig(int s)
{
    return s >= 0 && s <= 30;
}

} // namespace

int BildAlgorithmenInterface1::WeissAbgleichEbenen(int maximum, const double* pegel, int schwarz, I2Matrix* rot,
                                                   I2Matrix* gruen, I2Matrix* blau)
{
    return WeissAbgleichDreiEbenen(rot, gruen, blau, maximum, pegel, schwarz);
}

int BildAlgorithmenInterface1::WeissAbgleichMosaik(int maximum, const double* pegel, int typ, int schwarz,
                                                   I2Matrix* mosaik, int variante)
{
    // The Bayer type is the phase of red; the kernels take unknown types as 0.
    return Protokolliert("WeissAbgleich", [&] {
        // Only variante 1 selects WeissAbgleich; every other value, not just 0, runs
        // WeissAbgleich01.
        return variante == 1 ? ::WeissAbgleich(mosaik, maximum, pegel, typ, schwarz)
                             : ::WeissAbgleich01(mosaik, maximum, pegel, typ, schwarz);
    });
}

int BildAlgorithmenInterface1::BlackShading(int maximum, int offset, I1Matrix* bild, const I2Matrix* schwarz)
{
    // Both pointers are dereferenced here and must not be null. The size test matters because the
    // kernel gets only the image's columns and rows and applies them to both pixel arrays. A
    // refusal returns before Protokolliert is entered.
    if (!Gleich(*bild, *schwarz))
        return 1;
    return Protokolliert("BlackShading", [&] {
        return BlackShadingI1(bild->columns, bild->rows, bild->pixels, schwarz->pixels, offset, maximum);
    });
}

int BildAlgorithmenInterface1::BlackShading2(int maximum, int offset, I2Matrix* bild, const I2Matrix* schwarz)
{
    if (!Gleich(*bild, *schwarz))
        return 1;
    // Uses the same step name as the 8-bit version, so the log does not show which pixel width
    // ran.
    return Protokolliert("BlackShading", [&] {
        return BlackShadingI2(bild->columns, bild->rows, bild->pixels, schwarz->pixels, offset, maximum);
    });
}

int BildAlgorithmenInterface1::WhiteShading(int maximum, int offset, I1Matrix* bild, const I2Matrix* faktoren)
{
    // s must be the value BerechneWhiteShading used when the factors were computed. If IPrm[0]
    // changes in between, the same factors are applied with a different scale.
    const int s = prmShading.IPrm[0];
    if (!Gleich(*bild, *faktoren) || !FaktorBitsGueltig(s))
        return 1;
    return Protokolliert("WhiteShading", [&] {
        return WhiteShadingI1(bild->columns, bild->rows, bild->pixels, faktoren->pixels, s, offset, maximum);
    });
}

int BildAlgorithmenInterface1::WhiteShading2(int maximum, int offset, I2Matrix* bild, const I2Matrix* faktoren)
{
    const int s = prmShading.IPrm[0];
    if (!Gleich(*bild, *faktoren) || !FaktorBitsGueltig(s))
        return 1;
    return Protokolliert("WhiteShading", [&] {
        return WhiteShadingI2(bild->columns, bild->rows, bild->pixels, faktoren->pixels, s, offset, maximum);
    });
}

int BildAlgorithmenInterface1::BlackWhiteShading(int maximum, int offset, I1Matrix* bild, const I2Matrix* schwarz,
                                                 const I2Matrix* faktoren)
{
    const int s = prmShading.IPrm[0];
    if (!Gleich(*bild, *schwarz) || !FaktorBitsGueltig(s))
        return 1;
    // Both corrections run in a single kernel call and appear as one step under a name of their
    // own, not as a BlackShading step followed by a WhiteShading step.
    return Protokolliert("BlackWhiteShading", [&] {
        return BlackWhiteShadingI1(bild->columns, bild->rows, bild->pixels, schwarz->pixels, faktoren->pixels, s,
                                   offset, maximum);
    });
}

int BildAlgorithmenInterface1::BlackWhiteShading2(int maximum, int offset, I2Matrix* bild, const I2Matrix* schwarz,
                                                  const I2Matrix* faktoren)
{
    const int s = prmShading.IPrm[0];
    if (!Gleich(*bild, *schwarz) || !FaktorBitsGueltig(s))
        return 1;
    return Protokolliert("BlackWhiteShading", [&] {
        return BlackWhiteShadingI2(bild->columns, bild->rows, bild->pixels, schwarz->pixels, faktoren->pixels, s,
                                   offset, maximum);
    });
}

int BildAlgorithmenInterface1::BerechneWhiteShading(int maximum, int schwarz, const I2Matrix* weiss,
                                                    I2Matrix* faktoren)
{
    const int s = prmShading.IPrm[0];
    if (!FaktorBitsGueltig(s))
        return 1;
    // The answer mixes error codes and a count, so the tests below have to separate them. For an
    // even-sized reference that matches faktoren, a 2 is taken as a count of two and goes on to
    // the limit.
    const int ergebnis = weiss->WhiteShadingFaktoren(*faktoren, s, schwarz, maximum, prmShading.DPrm[0]);
    // An odd-sized or mismatched reference (nothing written) or no memory is a refusal, not
    // a count.
    if (ergebnis == 2 && (weiss->rows % 2 != 0 || weiss->columns % 2 != 0 || !Gleich(*weiss, *faktoren)))
        return 1;
    if (ergebnis == 3 || ergebnis < 0)
        return 1;
    // IPrm[2] is the permitted count per 1024 pixels. With IPrm[2] = 1 and a 1000 x 1024 reference
    // the limit is 1000: a count of 1000 gives 0, 1001 gives 1. The cast on the first factor makes
    // the whole product a double, so large images cannot overflow an int.
    const double grenze = static_cast<double>(prmShading.IPrm[2]) * weiss->rows * weiss->columns / 1024.0;
    // The limit is cut to a whole number: 5 per 1024 on a 10 x 10 reference is 0.49, hence 0, and
    // a single counted pixel already gives 1. Nothing here undoes what was written to faktoren.
    return ergebnis > static_cast<std::int64_t>(grenze) ? 1 : 0;
}
