// Filter-class runs, thresholds, clustering, extrema, maximum search, pixel lists and seed
// searches (slots 254 to 256, 262 to 274, 290 to 301). The filter objects live on the stack
// for one run. Results: 0 when the filter succeeded (classes whose success answer is 1
// included), otherwise its failure code; an int thrown by a filter is caught and returned.
#include "bildalgorithmeninterface1.h"

#include "core/ebenenkopien.h"
#include "kastenfilter005.h"
#include "pixelarithmetik.h"
#include "pixelklassifikation.h"

#include "core/c3i2matrizen.h"
#include "core/cbereich.h"
#include "core/binomialfilter.h"
#include "core/extrema.h"
#include "core/schachbrettdifferenzen.h"
#include "core/schachbrettfilter.h"
#include "filters/bereichssuche.h"
#include "filters/dunkelpixelkorrektur.h"
#include "core/gausszeilenfilter000.h"
#include "filters/kastenfilter001.h"
#include "filters/kastenfilter003.h"
#include "filters/kastenfilter004.h"
#include "filters/maximaliste.h"
#include "filters/maximumfilter000.h"
#include "filters/maximumsuche000.h"
#include "filters/medianfilter000.h"
#include "filters/pixelclusterung000.h"
#include "filters/schachbrettfilter000.h"
#include "filters/schachbrettfilter001.h"
#include "filters/schachbrettfilter002.h"
#include "filters/schachbrettfilter003.h"
#include "filters/schachbrettfilter004.h"
#include "filters/tropfenclusterung000.h"
#include "filters/zeilenfilter000.h"
#include "filters/zeilenfilter001.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace
{

// Runs a filter whose success answer is `erfolg`: 0 then, else its answer; thrown ints come
// back as the result, an allocation failure as 2.
template <class Lauf>
int Filterlauf(int erfolg, Lauf lauf)
{
    // Covers only what happens inside lauf. A filter object built before the call is outside this
    // block, and exceptions other than int and bad_alloc pass on to the caller.
    try
    {
        const int ergebnis = lauf();
        // Filter classes disagree on their success answer, and this line evens that out: with
        // erfolg 1, an answer of 1 becomes 0 and an answer of 3 stays 3.
        return ergebnis == erfolg ? 0 : ergebnis;
    }
    catch (int code)
    {
        // A thrown code is not compared with erfolg, so a thrown 1 stays 1 even for classes that
        // answer 1 on success.
        return code;
    }
    catch (const std::bad_alloc&)
    {
        // The same code that ExtremaMarkieren answers when its temporary image cannot be
        // allocated.
        return 2;
    }
}

// KastenFilter001 answers 0 on success, while the weighted box filters below answer 1; the first
// argument of Filterlauf must follow the class.
int Kastenlauf(int n, const I2Matrix& ein, I2Matrix& aus)
{
    KastenFilter001 filter;
    return Filterlauf(0, [&] { return filter.Start(n, ein, aus); });
}

} // namespace

int BildAlgorithmenInterface1::KastenFilterung1(int n, const I2Matrix* ein, I2Matrix* aus, int)
{
    return Kastenlauf(n, *ein, *aus);
}

// The weight image is the divisor image; variant 1 keeps the input where the divisor is 0.
int BildAlgorithmenInterface1::KastenFilterungGewichtet(int n, const I2Matrix* ein, I2Matrix* aus,
                                                        const I2Matrix* gewicht, int variante)
{
    // Every variant other than 1 takes KastenFilter003. Both classes offer the same StartMitTeiler
    // call, so only the class chosen makes the difference.
    if (variante == 1)
    {
        KastenFilter004 filter;
        return Filterlauf(1, [&] { return filter.StartMitTeiler(n, *ein, *aus, *gewicht); });
    }
    KastenFilter003 filter;
    return Filterlauf(1, [&] { return filter.StartMitTeiler(n, *ein, *aus, *gewicht); });
}

// W divides, V weighs.
int BildAlgorithmenInterface1::KastenFilterungGewichtet2(int n, const I2Matrix* ein, I2Matrix* aus,
                                                         const I2Matrix* gewicht, const I2Matrix* gewicht2, int)
{
    KastenFilter005 filter;
    return Filterlauf(1, [&] { return filter.StartGewichtet(n, *ein, *aus, *gewicht, *gewicht2); });
}

int BildAlgorithmenInterface1::MedianFilterung(int n, const I2Matrix* ein, I2Matrix* aus, int)
{
    MedianFilter000 filter;
    return Filterlauf(1, [&] { return filter.Start(n, *ein, *aus); });
}

// Threshold t = M x (block 2100 entry 1) / 1000; nothing to do when t reaches M. The kernel's
// OpenMP region is sized by the strip count.
template <class Kern>
int BildAlgorithmenInterface1::DunkelpixelMedian(I2Matrix& bild, Kern kern)
{
    // Widening comes before the product because it can exceed 32 bits: 65535 x 40000 is
    // 2621400000. The division cuts off, so M = 4095 with entry 500 gives 2047.
    const std::int64_t schwelle = std::int64_t{maxWert} * prmMedian.IPrm[1] / 1000;
    // With a positive M, an entry of 1000 gives exactly t = M and leaves the image untouched,
    // which counts as success. The test also keeps t below an int value before the cast that
    // follows.
    if (schwelle >= maxWert)
        return 0;
    kern(bild.pixels, bild.columns, bild.rows, static_cast<int>(schwelle), prmMedian.IPrm[0], streifenAnzahl);
    return 0;
}

// Differs from the Bayer form only in the kernel handed to the template; threshold and early exit
// are shared.
int BildAlgorithmenInterface1::IMXMedian(I2Matrix* bild)
{
    return DunkelpixelMedian(*bild, DunkelPixelKorrekturParallel);
}

int BildAlgorithmenInterface1::IMXMedianBayer(I2Matrix* bild)
{
    return DunkelpixelMedian(*bild, DunkelPixelKorrekturBayerParallel);
}

int BildAlgorithmenInterface1::MaximumFilterung(int n, const I2Matrix* ein, I2Matrix* aus, int)
{
    MaximumFilter000 filter;
    return Filterlauf(0, [&] { return filter.StartMaximum(n, *ein, *aus); });
}

// Runs the minimum of the same class, although the slot is named after the maximum.
int BildAlgorithmenInterface1::MaximumFilterung2(int n, const I2Matrix* ein, I2Matrix* aus, int)
{
    MaximumFilter000 filter;
    return Filterlauf(0, [&] { return filter.StartMinimum(n, *ein, *aus); });
}

namespace
{

int SchachbrettNachTyp(int p, const I2Matrix* ein, I2Matrix* aus, int typ)
{
    // Turns phase 0 into 1 and 1 into 0. Only types 5 to 7 use it, because their filter is started
    // with the opposite phase; the other types get p itself.
    const int gegenphase = (p + 1) % 2;
    switch (typ)
    {
    case 1:
    case 2:
    case 3: {
        SchachbrettFilter000 filter;
        // Types 1, 2 and 3 select weight sets 0, 1 and 2.
        filter.SetzeGewichte(typ - 1);
        return filter.Start(p, ein, aus);
    }
    case 4: {
        SchachbrettFilter001 filter;
        filter.SetzeKern(0);
        return filter.Start(p, ein, aus);
    }
    case 5:
    case 6:
    case 7: {
        SchachbrettFilter002 filter;
        // Kernel A is set up for all three types; type 6 then runs InitKernB and type 7 InitKernC
        // after it. Type 5 stays with A.
        filter.InitKernA();
        if (typ == 6)
            filter.InitKernB();
        else if (typ == 7)
            filter.InitKernC();
        return filter.Start(gegenphase, ein, aus);
    }
    case 8: {
        // The averaging is given only the output image, so the input must be copied there first. A
        // failed copy returns its code and the averaging is skipped.
        const int kopie = KopiereI2(*ein, *aus);
        return kopie != 0 ? kopie : BMFarbeMitteln(aus, p);
    }
    case 9: {
        SchachbrettFilter003 filter;
        filter.SetzeGewichte(0);
        return filter.Start(p, ein, aus);
    }
    case 10: {
        SchachbrettFilter004 filter;
        return filter.Start(p, ein, aus);
    }
    case 11: return SchachbrettFilter3x3_mitZeilenFiltern(ein, aus, p);
    case 12: return SchachbrettFilter5x5_mitZeilenFiltern(ein, aus, p);
    case 13: return SchachbrettFilter7x7_mitZeilenFiltern(ein, aus, p);
    // Type 0, negative values and those above 13 also land here, so an unknown type is filtered
    // and not reported.
    default: return SchachbrettFilter00(ein, aus, p);
    }
}

} // namespace

int BildAlgorithmenInterface1::SchachbrettFilterung(int phasenFlag, const I2Matrix* ein, I2Matrix* aus, int typ)
{
    // Filterlauf sits inside Protokolliert, so a thrown int has already become an ordinary result
    // there. The filters are created within the run, which puts their constructors under the same
    // catch.
    return Protokolliert("SchachbrettFilter",
                         [&] { return Filterlauf(0, [&] { return SchachbrettNachTyp(phasenFlag, ein, aus, typ); }); });
}

int BildAlgorithmenInterface1::SchachbrettDifferenzFilterung(int a, int b, const I2Matrix* ein, I2Matrix* aus)
{
    return Protokolliert("SchachbrettDifferenzFilter", [&] {
        // Differing column counts answer 1 before the filter is called. The slot's a and b come
        // first but go last into the filter.
        return ein->columns != aus->columns ? 1 : SchachbrettDifferenzFilter(ein, aus, a, b);
    });
}

int BildAlgorithmenInterface1::GaussSchaerfung(int maximum, const I2Matrix* ein, I2Matrix* aus)
{
    // The filter's answer is used as it is, without Filterlauf, so a thrown int is not turned into
    // a result here.
    return Protokolliert("GaussSchaerfungsFilter", [&] { return GaussSchaerfungsFilter(ein, aus, maximum); });
}

int BildAlgorithmenInterface1::GaussZeilenFilterung(int n, const I2Matrix* ein, I2Matrix* aus, int)
{
    GaussZeilenFilter000 filter;
    return Filterlauf(1, [&] { return filter.StartZeilen(n, ein, aus); });
}

// The four line filter slots combine two choices: StartZeilen for horizontal or StartSpalten for
// vertical, and ZeilenFilter000 or, for the names ending in 2, ZeilenFilter001. All four count 1
// as success.
int BildAlgorithmenInterface1::ZeilenFilterungWaagerecht(int n, const I2Matrix* ein, I2Matrix* aus, int)
{
    ZeilenFilter000 filter;
    return Filterlauf(1, [&] { return filter.StartZeilen(n, ein, aus); });
}

int BildAlgorithmenInterface1::ZeilenFilterungWaagerecht2(int n, const I2Matrix* ein, I2Matrix* aus, int)
{
    ZeilenFilter001 filter;
    return Filterlauf(1, [&] { return filter.StartZeilen(n, ein, aus); });
}

int BildAlgorithmenInterface1::ZeilenFilterungSenkrecht(int n, const I2Matrix* ein, I2Matrix* aus, int)
{
    ZeilenFilter000 filter;
    return Filterlauf(1, [&] { return filter.StartSpalten(n, ein, aus); });
}

int BildAlgorithmenInterface1::ZeilenFilterungSenkrecht2(int n, const I2Matrix* ein, I2Matrix* aus, int)
{
    ZeilenFilter001 filter;
    return Filterlauf(1, [&] { return filter.StartSpalten(n, ein, aus); });
}

// The threshold slots call plain functions and return their answers directly, with no success
// value to convert.
int BildAlgorithmenInterface1::SchwellwertErsetzen(int schwelle, int unten, int oben, I2Matrix* bild, int)
{
    return SchwellwertSetzenI2(schwelle, unten, oben, *bild);
}

int BildAlgorithmenInterface1::SchwellwertSetzenBild3(int schwelle, int unten, int oben, C3I2Matrizen* bild)
{
    return SchwellwertSetzenI2x3(schwelle, unten, oben, *bild);
}

int BildAlgorithmenInterface1::ZweiSchwellenSetzenBild(int schwelle1, int schwelle2, int unten, int zwischen, int oben,
                                                       I2Matrix* bild)
{
    return ZweiSchwellenSetzenI2(schwelle1, schwelle2, unten, zwischen, oben, *bild);
}

// Mode 1: drop clustering above the larger of t and the maximum value. Otherwise labelled
// clusters with block 1200's capacity when it is at least 2, cut to rows x columns + 2
// (more labels cannot occur, so a stored block cannot demand an arbitrary allocation).
int BildAlgorithmenInterface1::Clusterung(int schwelle, const I2Matrix* ein, I2Matrix* aus, int modus)
{
    if (modus == 1)
    {
        TropfenClusterung000 tropfen;
        return Filterlauf(0, [&] {
            // The maximum value is the lower bound for the threshold: with M = 4095, a schwelle of
            // 100 becomes 4095 and one of 5000 stays.
            return tropfen.Start(std::max(schwelle, maxWert), const_cast<I2Matrix&>(*ein), *aus);
        });
    }
    PixelClusterung000 cluster;
    const std::int64_t kapazitaet = prmClusterung.IPrm[0];
    // A stored value below 2 skips the setting, and the filter runs with the capacity it already
    // has.
    if (kapazitaet >= 2)
    {
        // Negative sizes count as 0, so the limit is at least 2, and the product is formed in 64
        // bits. A 100 x 200 image gives 20002: a stored 1000000 is cut to that, a stored 500
        // stays.
        const std::int64_t grenze =
            std::int64_t{std::max(ein->rows, 0)} * std::int64_t{std::max(ein->columns, 0)} + 2;
        cluster.SetzeKapazitaet(static_cast<int>(std::min(kapazitaet, grenze)));
    }
    return Filterlauf(0, [&] { return cluster.Start(schwelle, *ein, *aus); });
}

int BildAlgorithmenInterface1::GleichflaechenLoeschenBild(const I2Matrix* ein, I2Matrix* aus)
{
    return ein->GleichflaechenLoeschen(*aus);
}

// Called on the value image with the labels as argument. Both are I2Matrix, so swapping them would
// compile and search the wrong image.
int BildAlgorithmenInterface1::LabelMinimumSucheBild(const I2Matrix* werte, const I2Matrix* labels, PixelListe* liste)
{
    return werte->LabelMinimumSuche(*labels, *liste);
}

// Directions in the order rows (bit 1), columns (2), main diagonal (4), anti-diagonal (8): the
// first writes O, each further one a temporary combined into O by OR (c = 1) or AND.
int BildAlgorithmenInterface1::ExtremaMarkieren(int richtungen, int kombination, int obereGrenze, int untereGrenze,
                                                const I2Matrix* ein, I2Matrix* aus)
{
    using Richtung = int (*)(int, int, const I2Matrix*, I2Matrix*);
    // Entry i belongs to bit 1 << i of richtungen, so reordering the table would change what each
    // mask means to callers.
    static constexpr Richtung kRichtungen[4] = {ExtremaZeilen, ExtremaSpalten, ExtremaHauptdiagonale,
                                                ExtremaNebendiagonale};
    // A mask without a direction, or with a value outside 1 to 15, clears the output and counts as
    // success; the input is not read.
    if (richtungen < 1 || richtungen > 15)
    {
        const std::size_t n = static_cast<std::size_t>(std::max(aus->rows, 0)) * std::max(aus->columns, 0);
        std::fill(aus->pixels, aus->pixels + n, std::uint16_t{0});
        return 0;
    }
    // Gets its buffer only when a second direction is due, so a single direction needs no extra
    // memory. The test for null pixels further down relies on a new matrix starting without a
    // buffer.
    I2Matrix temp;
    bool erste = true;
    int ergebnis = 0;
    // Stops at the first failing direction. Mask 5, for example, writes the rows result straight
    // to aus, then puts the main diagonal into temp and combines it.
    for (int i = 0; i < 4 && ergebnis == 0; ++i)
    {
        if (!(richtungen & (1 << i)))
            continue;
        if (erste)
        {
            ergebnis = kRichtungen[i](obereGrenze, untereGrenze, ein, aus);
            erste = false;
            continue;
        }
        if (!temp.pixels)
        {
            const std::size_t n = static_cast<std::size_t>(ein->rows) * ein->columns;
            // At least one element is requested, because malloc(0) may return null and an empty
            // image would then look like a lack of memory. Later directions use the same buffer
            // again.
            temp.pixels = static_cast<std::uint16_t*>(std::malloc((n > 0 ? n : 1) * sizeof(std::uint16_t)));
            if (!temp.pixels)
                return 2;
            temp.rows = ein->rows;
            temp.columns = ein->columns;
        }
        ergebnis = kRichtungen[i](obereGrenze, untereGrenze, ein, &temp);
        // A failed direction is not combined, so aus keeps what the earlier ones produced. Every
        // kombination other than 1 means AND.
        if (ergebnis == 0)
            ergebnis = kombination == 1 ? OderI2(temp, *aus) : UndI2(temp, *aus);
    }
    // Also reached after a failed direction, since the loop ends by its condition and not by a
    // return. With one direction the pointer is still null, which free accepts.
    std::free(temp.pixels);
    return ergebnis;
}

// The list and the image form share one search class, whose success answer is 1; only the start
// method differs.
int BildAlgorithmenInterface1::MaximumSuche(int n, const I2Matrix* ein, MaximaListe* liste, int)
{
    MaximumSuche000 suche;
    return Filterlauf(1, [&] { return suche.StartListe(n, *ein, *liste); });
}

int BildAlgorithmenInterface1::MaximumSucheBild(int n, const I2Matrix* ein, I2Matrix* aus, int)
{
    MaximumSuche000 suche;
    return Filterlauf(1, [&] { return suche.StartBild(n, *ein, *aus); });
}

// The record's size fields take the image's columns and rows.
int BildAlgorithmenInterface1::SchwellwertPixelListeBild(int schwelle, int unten, int oben, const I2Matrix* bild,
                                                         PixelListe* liste)
{
    // The caller must set Kapazitaet and supply Eintraege beforehand. The number of entries comes
    // back through the pointer to Anzahl.
    const int ergebnis =
        SchwellwertPixelListe(schwelle, unten, oben, *bild, liste->Kapazitaet, &liste->Anzahl, liste->Eintraege);
    // Filled in whatever the result was, so valid size fields do not mean that the search
    // succeeded.
    liste->Spalten = bild->columns;
    liste->Zeilen = bild->rows;
    return ergebnis;
}

int BildAlgorithmenInterface1::SchwellwertPixelListeBild3(int schwelle, int unten, int oben, const C3I2Matrizen* bild,
                                                          PixelListe* liste)
{
    const int ergebnis = SchwellwertPixelListeI2x3(schwelle, unten, oben, *bild, liste->Kapazitaet, &liste->Anzahl,
                                                   liste->Eintraege);
    // The size of one plane is recorded, because the entries refer to the three-plane image.
    liste->Spalten = bild->planeColumns;
    liste->Zeilen = bild->planeRows;
    return ergebnis;
}

int BildAlgorithmenInterface1::SaatBereichSuche(int a, int b, int spaltenGrenze, int zeilenGrenze, const int* saat,
                                                const I2Matrix* bild, CBereich* bereich, int typ)
{
    int ergebnis;
    // Types 1 and 2 share the minimum search, and any type other than 1 to 3 takes the plain one.
    // The column and row limits matter for type 3 only.
    if (typ == 1 || typ == 2)
        ergebnis = SucheBereichUmPunktMinimum(a, b, saat, *bild, *bereich);
    else if (typ == 3)
        ergebnis = SucheBereichUmPunktBegrenzt(a, b, spaltenGrenze, zeilenGrenze, saat, *bild, *bereich);
    else
        ergebnis = SucheBereichUmPunkt(a, b, saat, *bild, *bereich);
    // Folds every nonzero answer into 1, so a caller learns that the search failed but not with
    // which code.
    return ergebnis != 0 ? 1 : 0;
}
