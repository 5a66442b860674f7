// Scaling and pixel doubling (slots 202 to 204, 217 to 224): integer reductions over the
// strips, 2:3 reductions, 2x enlargements and the general ratio path.
#include "bildalgorithmeninterface1.h"

#include "binning.h"
#include "core/bildverdopplung000.h"
#include "core/ebenenkopien.h"
#include "core/gaussfilter000.h"
#include "core/kastenfilter000.h"
#include "pixelarithmetik.h"

#include "core/c3i2matrizen.h"
#include "filters/bildverdopplung001.h"
#include "filters/zweidrittelskalierung.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{

// Tests that a:b turns the input size into the output size with no remainder on both axes, without
// dividing. For 2:3, 300 rows to 200 fit (600 = 600), but 301 to 200 do not (602 against 600). The
// products are 64-bit so that large factors cannot overflow.
bool Exakt(int a, int b, int einZeilen, int einSpalten, int ausZeilen, int ausSpalten)
{
    return std::int64_t{a} * einZeilen == std::int64_t{b} * ausZeilen &&
           std::int64_t{a} * einSpalten == std::int64_t{b} * ausSpalten;
}

template <class Bild>
bool Exakt(int a, int b, const Bild& ein, const Bild& aus)
{
    return Exakt(a, b, ein.rows, ein.columns, aus.rows, aus.columns);
}

// A 16-bit image owned for one call (C heap).
struct Temporaer
{
    I2Matrix bild;
    // Also runs for an object whose Anlegen was never called, such as geglaettet when no smoothing
    // is needed, so a fresh I2Matrix has to start with null pixels.
    ~Temporaer() { std::free(bild.pixels); }
    bool Anlegen(std::int64_t zeilen, std::int64_t spalten)
    {
        // Has to come before the casts to 32 bits: a factor of 50000 on 50000 rows gives
        // 2500000000, which would not survive the narrowing.
        if (zeilen < 0 || spalten < 0 || zeilen > INT32_MAX || spalten > INT32_MAX)
            return false;
        // Create may answer 0 and still leave pixels null; that is accepted only for an image
        // without cells.
        return bild.Create(static_cast<std::int32_t>(zeilen), static_cast<std::int32_t>(spalten)) == 0 &&
               (bild.pixels || zeilen * spalten == 0);
    }
};

struct TemporaereEbenen
{
    C3I2Matrizen ebenen;
    ~TemporaereEbenen() { ebenen.Clear(); }
    bool Anlegen(std::int32_t zeilen, std::int32_t spalten) { return ebenen.Create(zeilen, spalten) == 0; }
};

} // namespace

// Runs a 16-bit plane operation on each colour plane between the logged split and join.
// Plane results: the first that is not 0 ends the run (nothing joined).
template <class Ebenenlauf>
int BildAlgorithmenInterface1::UeberEbenen(const C3I1Matrix& ein, C3I1Matrix& aus, Ebenenlauf lauf)
{
    // The destructors release both plane sets on every return below, including the early ones.
    TemporaereEbenen quelle, ziel;
    if (!quelle.Anlegen(ein.rows, ein.columns) || !ziel.Anlegen(aus.rows, aus.columns))
        return 1;
    // Cells a plane operation leaves out keep the output's values, not heap garbage.
    if (aus.KonvertiereNachC3I2(ziel.ebenen, 6) != 0)
        for (int k = 0; k < 3; ++k)
            std::memset(ziel.ebenen.planes[k], 0, sizeof(std::uint16_t) * aus.rows * aus.columns);
    const int geteilt = BildKonvertierungNachEbenen(&ein, &quelle.ebenen, 6);
    if (geteilt != 0)
        return geteilt;
    for (int k = 0; k < 3; ++k)
    {
        // e and a are single-plane views. The join at the end reads ziel.ebenen, so lauf has to
        // write into the pixels a was given and must not swap in a buffer of its own.
        const I2Matrix e = EbeneVon(quelle.ebenen, k);
        I2Matrix a = EbeneVon(ziel.ebenen, k);
        const int ergebnis = lauf(e, a);
        if (ergebnis != 0)
            return ergebnis;
    }
    return BildKonvertierungEbenenNachC3I1(&ziel.ebenen, &aus, 6);
}

// The same for an 8-bit plane widened to 16 bits and narrowed back.
template <class Ebenenlauf>
int BildAlgorithmenInterface1::UeberBreiteEbene(const I1Matrix& ein, I1Matrix& aus, Ebenenlauf lauf)
{
    Temporaer quelle, ziel;
    if (!quelle.Anlegen(ein.rows, ein.columns) || !ziel.Anlegen(aus.rows, aus.columns))
        return 1;
    if (aus.KonvertiereNachI2(ziel.bild, 6) != 0)
        std::memset(ziel.bild.pixels, 0, sizeof(std::uint16_t) * aus.rows * aus.columns);
    const int breit = BildKonvertierungI1NachI2(&ein, &quelle.bild, 6);
    if (breit != 0)
        return breit;
    const int ergebnis = lauf(quelle.bild, ziel.bild);
    // Unlike in UeberEbenen, the way back also runs after a failed operation; ziel was filled from
    // aus beforehand, so cells not reached get their old value again. The operation's error takes
    // precedence over that of the narrowing.
    const int schmal = BildKonvertierungI2NachI1(&ziel.bild, &aus, 6);
    return ergebnis != 0 ? ergebnis : schmal;
}

int BildAlgorithmenInterface1::BildSkalierungZweiDrittel(int a, int b, const C3I1Matrix* ein, C3I1Matrix* aus,
                                                         int modus)
{
    // Modes 1 and below 0 use the row-parallel routine, which works straight on the pixel arrays,
    // ignores a and b and always answers 0. Only mode 0 gets as far as the plane-wise reduction.
    if (modus == 1 || modus < 0)
    {
        BildKonvertierungZeilenParallelRgb(ein->pixels, ein->columns, ein->rows, aus->pixels, aus->columns, aus->rows,
                                           streifenAnzahl);
        return 0;
    }
    if (modus >= 2)
        return 1;
    return UeberEbenen(*ein, *aus, [a, b](const I2Matrix& e, I2Matrix& z) { return ::Verkleinerung3zu2(a, b, e, z); });
}

int BildAlgorithmenInterface1::BildSkalierungZweiDrittelI1(int a, int b, const I1Matrix* ein, I1Matrix* aus,
                                                           int modus)
{
    if (modus == 1 || modus < 0)
    {
        BildKonvertierungZeilenParallel8(ein->pixels, ein->columns, ein->rows, aus->pixels, aus->columns, aus->rows,
                                         streifenAnzahl);
        return 0;
    }
    if (modus >= 2)
        return 1;
    return UeberBreiteEbene(*ein, *aus,
                            [a, b](const I2Matrix& e, I2Matrix& z) { return ::Verkleinerung3zu2(a, b, e, z); });
}

int BildAlgorithmenInterface1::BildSkalierungZweiDrittelI2(int a, int b, const I2Matrix* ein, I2Matrix* aus,
                                                           int modus)
{
    if (modus == 1 || modus < 0)
    {
        BildKonvertierungZeilenParallel(ein->pixels, ein->columns, ein->rows, aus->pixels, aus->columns, aus->rows,
                                        streifenAnzahl);
        return 0;
    }
    // Needs no temporaries, as input and output already are 16-bit planes.
    return ::Verkleinerung3zu2(a, b, *ein, *aus);
}

// Chooses the enlargement by typ: 0 the method of the image itself, 1 BildVerdopplung000, any
// other value BildVerdopplung001. The two classes take their settings from prmPixelVerdopplung and
// use maximum; typ 0 uses neither. The step is logged even if the enlargement fails.
int BildAlgorithmenInterface1::PixelVerdopplungVariante(int maximum, const I2Matrix* ein, I2Matrix* aus, int typ)
{
    StarteSchrittLog();
    int ergebnis = 0;
    if (typ == 0)
    {
        ergebnis = ein->BildVerdopplung(*aus);
    }
    else if (typ == 1)
    {
        BildVerdopplung000 verdopplung;
        verdopplung.SetzePrm(prmPixelVerdopplung.IPrm);
        ergebnis = verdopplung.Start(maximum, ein, aus);
    }
    else
    {
        BildVerdopplung001 verdopplung;
        verdopplung.SetzePrm(prmPixelVerdopplung.IPrm);
        ergebnis = verdopplung.Start(maximum, ein, aus);
    }
    LogSchritt("PixelVerdopplung");
    return ergebnis;
}

// The method number picks the path: 300 and 400 reduce 1:b in blocks, 200 and 201 reduce 2:3,
// anything else takes the general path. The special paths insist on their exact ratio and output
// size and answer 1 instead of falling back to the general one.
int BildAlgorithmenInterface1::BildSkalierung(int a, int b, const C3I1Matrix* ein, C3I1Matrix* aus, int methode)
{
    if (a < 1 || b < 1)
        return 1;
    if (methode == 300 || methode == 400)
    {
        if (a != 1 || !Exakt(a, b, *ein, *aus))
            return 1;
        // The block kernels refuse 1 x 1 blocks (-1); the strip run would drop that.
        if (b == 1)
            return -1;
        StreifenLaufBinningC3I1(methode == 300 ? 2 : 4, b, ein, aus);
        return 0;
    }
    if (methode == 200 || methode == 201)
    {
        if (a != 2 || b != 3 || !Exakt(a, b, *ein, *aus))
            return 1;
        // The ratio is already settled, so the two leading arguments are 0 and not a and b.
        // methode - 200 turns 200 and 201 into mode 0 and 1.
        return BildSkalierungZweiDrittel(0, 0, ein, aus, methode - 200);
    }
    // Unknown methods, for example 7 or -1, become typ 2, the Gauss path.
    const int typ = methode >= 0 && methode <= 2 ? methode : 2;
    return BildSkalierungAllgemein(a, b, ein, aus, typ);
}

int BildAlgorithmenInterface1::BildSkalierungI1(int a, int b, const I1Matrix* ein, I1Matrix* aus, int methode)
{
    if (a < 1 || b < 1)
        return 1;
    if (methode == 200 || methode == 201)
    {
        if (a != 2 || b != 3 || !Exakt(a, b, *ein, *aus))
            return 1;
        return BildSkalierungZweiDrittelI1(0, 0, ein, aus, methode - 200);
    }
    const int typ = methode >= 0 && methode <= 2 ? methode : 2;
    return BildSkalierungI1Allgemein(a, b, ein, aus, typ);
}

int BildAlgorithmenInterface1::PixelVerdopplung(int a, int b, const I2Matrix* ein, I2Matrix* aus, int methode)
{
    if (a < 1 || b < 1)
        return 1;
    if (methode == 300 || methode == 400 || methode == 401)
    {
        if (a != 1 || !Exakt(a, b, *ein, *aus))
            return 1;
        if (b == 1)
            return -1;
        // 401 runs the same kernel number as 400 and differs only in the last argument.
        StreifenLaufBinningI2(methode == 300 ? 1 : 3, b, ein, aus, methode == 401 ? 1 : 0);
        return 0;
    }
    if (methode == 200 || methode == 201)
    {
        if (a != 2 || b != 3 || !Exakt(a, b, *ein, *aus))
            return 1;
        return BildSkalierungZweiDrittelI2(0, 0, ein, aus, methode - 200);
    }
    if (methode >= 100 && methode <= 102)
    {
        if (a != 2 || b != 1 || !Exakt(a, b, *ein, *aus))
            return 1;
        // methode - 100 gives typ 0 to 2. The maximum comes from the facade's maxWert, so
        // SetzeMaxWert has to be called before if the image needs another one.
        return PixelVerdopplungVariante(maxWert, ein, aus, methode - 100);
    }
    if (methode >= 0 && methode <= 2)
        return BildSkalierungI2Allgemein(a, b, ein, aus, methode);
    // Reached only by methods none of the tests above knows: an exact 2:1 goes to the doubling
    // classes, every other ratio to the general path, where typ -1 smooths like typ 2.
    if (a == 2 && b == 1)
        return PixelVerdopplungVariante(maxWert, ein, aus, 2);
    return BildSkalierungI2Allgemein(a, b, ein, aus, -1);
}

int BildAlgorithmenInterface1::PixelVerdopplungBayer(int a, int b, const I2Matrix* ein, I2Matrix* aus, int methode)
{
    // Each of the four phases is a plane of half the size. A 600 x 1200 mosaic at 2:3 gives planes
    // of 300 x 600, scaled to 200 x 400. The division below replaces b = 0 by 1 only to get past
    // the allocation; PixelVerdopplung then refuses the ratio.
    const std::int32_t zeilen = ein->rows / 2, spalten = ein->columns / 2;
    Temporaer ebene, skaliert;
    if (!ebene.Anlegen(zeilen, spalten) ||
        !skaliert.Anlegen(std::int64_t{a} * zeilen / (b != 0 ? b : 1), std::int64_t{a} * spalten / (b != 0 ? b : 1)))
        return 1;
    int erstes = 0;
    // A failing phase does not stop the loop: the others are still scaled and written to aus, and
    // the first error is returned. After a nonzero answer aus may therefore be partly updated.
    for (int phase = 0; phase < 4; ++phase)
    {
        ::HoleBayerEbene(phase, *ein, ebene.bild);
        const int ergebnis = PixelVerdopplung(a, b, &ebene.bild, &skaliert.bild, methode);
        // A refused plane has nothing to write back.
        if (ergebnis == 0)
            ::SetzeBayerEbene(phase, skaliert.bild, *aus);
        else if (erstes == 0)
            erstes = ergebnis;
    }
    return erstes;
}

int BildAlgorithmenInterface1::BildSkalierungAllgemein(int a, int b, const C3I1Matrix* ein, C3I1Matrix* aus, int typ)
{
    if (a < 1 || b < 1)
        return 1;
    return UeberEbenen(*ein, *aus,
                       [this, a, b, typ](const I2Matrix& e, I2Matrix& z) { return BildSkalierungI2Allgemein(a, b, &e, &z, typ); });
}

int BildAlgorithmenInterface1::BildSkalierungI1Allgemein(int a, int b, const I1Matrix* ein, I1Matrix* aus, int typ)
{
    if (a < 1 || b < 1)
        return 1;
    // Scales once on the widened plane, so the 8-bit image takes the same route as a 16-bit one.
    return UeberBreiteEbene(*ein, *aus, [this, a, b, typ](const I2Matrix& e, I2Matrix& z) {
        return BildSkalierungI2Allgemein(a, b, &e, &z, typ);
    });
}

int BildAlgorithmenInterface1::BildSkalierungI2Allgemein(int a, int b, const I2Matrix* ein, I2Matrix* aus, int typ)
{
    if (a < 1 || b < 1)
        return 1;
    // d is the filter size, taken from the stronger side of the ratio: 2:1 and 2:3 give 1, 3:2 and
    // 1:4 give 2. 1:1 and 1:2 give 0, so they run without smoothing whatever typ is.
    const int d = b <= a ? a - 1 : b - 2;
    const bool glaetten = typ != 0 && d > 0;
    // Both temporaries exist before anything is written, so a failure leaves aus untouched.
    Temporaer gross, geglaettet;
    // The intermediate image has a times the rows and columns, so memory grows with a squared:
    // 1000 x 1000 at 3:2 needs 3000 x 3000 cells first, and as many again if it is smoothed.
    if (!gross.Anlegen(std::int64_t{a} * ein->rows, std::int64_t{a} * ein->columns))
        return 1;
    if (glaetten && !geglaettet.Anlegen(gross.bild.rows, gross.bild.columns))
        return 1;
    const int vervielfacht = ::PixelVervielfachung(a, *ein, gross.bild);
    if (vervielfacht != 0)
        return vervielfacht;
    if (glaetten)
    {
        int ergebnis = 0;
        // The filters may report an error by throwing an int. It is turned into a return value
        // here, so that both kinds of failure end before aus is written.
        try
        {
            if (typ == 1)
            {
                KastenFilter000 filter;
                ergebnis = filter.Start(d, gross.bild, geglaettet.bild);
            }
            else
            {
                GaussFilter000 filter;
                ergebnis = filter.Start(d, gross.bild, geglaettet.bild);
                // The Gauss filter answers 1 after a complete run.
                ergebnis = ergebnis == 1 ? 0 : ergebnis;
            }
        }
        catch (int code)
        {
            ergebnis = code;
        }
        if (ergebnis != 0)
            return ergebnis;
    }
    // Enlarging by a and then keeping one cell in b gives the ratio a:b. Smoothing has to lie
    // between the two, as it limits the aliasing that the subsampling would cause.
    return ::Unterabtastung(b, 0, 0, glaetten ? geglaettet.bild : gross.bild, *aus);
}
