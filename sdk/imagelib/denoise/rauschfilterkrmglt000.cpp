/*
 * Smooths planes or Bayer mosaics by repeated passes that alternate between two buffers, so a
 * plane run uses its input as scratch space. The Start functions check the images, store them and
 * hand their steps to Lauf, which opens the run, releases the work planes and returns a thrown int
 * as the result. Passes reach the virtual FilterBereich, where the derived classes swap in their
 * own filter while iteration and mosaic handling stay shared.
 */
#include "rauschfilterkrmglt000.h"

#include "bayerphasen.h"
#include "schrittprotokoll.h"

#include "core/arbeitsspeicher.h"
#include "filters/ckrmgltfilter000.h"
#include "general/ckrmgltfilter002.h"
#include "general/ckrmgltfilter006.h"
#include "core/ebenenkopien.h"
#include "core/pixelhilfen.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace
{

// 0, 8 for a size mismatch or an output on its input's pixels, 7 for an image too small for
// a pass (minimum rows and columns given).
int Pruefe(std::initializer_list<const I2Matrix*> ein, std::initializer_list<const I2Matrix*> aus, int minimum)
{
    const I2Matrix* erstes = *ein.begin();
    for (const I2Matrix* b : ein)
        if (!pixelhilfen::GleicheGroesse(*erstes, *b))
            return 8;
    for (const I2Matrix* b : aus)
        if (!pixelhilfen::GleicheGroesse(*erstes, *b))
            return 8;
    for (auto e = ein.begin(), a = aus.begin(); e != ein.end() && a != aus.end(); ++e, ++a)
        if ((*e)->pixels == (*a)->pixels)
            return 8;
    // The minimum is 2 for planes and 4 for mosaics, since halving 4 rows leaves phase planes of
    // 2.
    if (erstes->rows < minimum || erstes->columns < minimum)
        return 7;
    return 0;
}

// Passes counted at most 32; 0 and below keep their meaning (copy).
std::int32_t Durchlaeufe(std::int32_t n)
{
    return std::min(n, 32);
}

}  // namespace

// Region and images are set before Init so that it already sees them. The forwarding reference
// accepts a temporary, so each pass gets a newly built filter.
template <class Filter>
int RauschfilterKrmGlt000::Durchgang(Filter&& filter, const CBereich& bereich, I2Matrix* ein, I2Matrix* aus)
{
    filter.Bereich.Kopiere(&bereich);
    filter.Eingang = ein;
    filter.Ausgang = aus;
    filter.Init();
    filter.Filter();
    return 0;
}

// The result must end in y. With n = 5, two round trips and a last pass from x finish there; with
// n = 4 the second round trip ends in x and the copy brings it over. From n = 2 on, x is
// overwritten.
void RauschfilterKrmGlt000::Iteriere(I2Matrix* x, I2Matrix* y, int n, const char* label, const char* kopie,
                                     bool ganzesBild)
{
    auto durchgang = [&](I2Matrix* ein, I2Matrix* aus) {
        // Bereich spans the image given to the run. The phase planes of a mosaic have half its
        // size, so they need FilterBild, which takes the region from the plane itself.
        if (ganzesBild)
            FilterBild(ein, aus);
        else
            FilterBereich(&Bereich, ein, aus);
        ProtokolliereSchritt(label, 0, 0);
    };
    for (int i = 0; i < n / 2; ++i)
    {
        durchgang(x, y);
        durchgang(y, x);
    }
    if (n > 0 && n % 2 == 1)
        durchgang(x, y);
    else
    {
        if (pixelhilfen::GleicheGroesse(*x, *y) && x->pixels != y->pixels)
            KopiereI2(*x, *y);
        ProtokolliereSchritt(kopie, 0, 0);
    }
}

int RauschfilterKrmGlt000::Start(I2Matrix* ein, I2Matrix* aus)
{
    if (const int code = Pruefe({ein}, {aus}, 2))
        return code;
    // Opening the run derives Bereich from Eingang1, so it must be stored before Lauf is called.
    Eingang1 = ein;
    Ausgang1 = aus;
    return Lauf([&] { Iteriere(ein, aus, IterationenRot, "KrmGltFilter_Rot", "SchnelleBildCopy_Rot", false); });
}

int RauschfilterKrmGlt000::StartFarbDifferenzen(I2Matrix* ein1, I2Matrix* ein2, I2Matrix* ein3, I2Matrix* aus1,
                                                I2Matrix* aus2, I2Matrix* aus3)
{
    if (const int code = Pruefe({ein1, ein2, ein3}, {aus1, aus2, aus3}, 2))
        return code;
    Eingang1 = ein1;
    Eingang2 = ein2;
    Eingang3 = ein3;
    Ausgang1 = aus1;
    Ausgang2 = aus2;
    Ausgang3 = aus3;
    return Lauf([&] {
        // Must precede the passes: from two passes on, smoothing green overwrites ein2, and the
        // differences would then refer to changed values.
        Bereich.FarbDifferenzenPur(*ein1, *ein2, *ein3, GwMax);
        ProtokolliereSchritt("FarbDifferenzenPur", GwMax, 0);
        Iteriere(ein2, aus2, IterationenGruen, "KrmGltFilter_Gruen", "SchnelleBildCopy", false);
        Iteriere(ein1, aus1, IterationenRot, "KrmGltFilter_Rot", "SchnelleBildCopy_Rot", false);
        Iteriere(ein3, aus3, IterationenBlau, "KrmGltFilter_Blau", "SchnelleBildCopy_Blau", false);
        Bereich.FarbSummenPurMitGrenze(*aus1, *aus2, *aus3, GwMax);
        ProtokolliereSchritt("FarbSummenPurMitGrenze", GwMax, 0);
    });
}

int RauschfilterKrmGlt000::StartBM(I2Matrix* ein, I2Matrix* aus)
{
    if (const int code = Pruefe({ein}, {aus}, 4))
        return code;
    Eingang1 = ein;
    Ausgang1 = aus;
    return Lauf([&] {
        // Integer division drops an odd last row or column: a 7 by 9 mosaic gives phases of 3 by
        // 4, leaving row 6 and column 8 to KopiereUngeradenRand.
        const int zeilen = ein->rows / 2, spalten = ein->columns / 2;
        // Both planes before the first write, so a failure leaves the output untouched.
        if (!ArbeitsbildAnlegen(Arbeitsebene1, zeilen, spalten) || !ArbeitsbildAnlegen(Arbeitsebene2, zeilen, spalten))
            throw 2;
        for (int phase = 0; phase < 4; ++phase)
        {
            // The phase is copied out first, so the alternating passes overwrite only the work
            // planes and never ein.
            HoleBayerEbene(phase, *ein, Arbeitsebene1);
            Iteriere(&Arbeitsebene1, &Arbeitsebene2, IterationenRot, "KrmGltFilter_Rot", "SchnelleBildCopy_Rot", true);
            SchreibeBayerPhase(phase, Arbeitsebene2, *aus);
        }
        KopiereUngeradenRand(*ein, *aus);
    });
}

int RauschfilterKrmGlt000::FilterBild(I2Matrix* ein, I2Matrix* aus)
{
    CBereich ganz;
    ganz.Set(0, 0, ein->columns - 1, ein->rows - 1);
    return FilterBereich(&ganz, ein, aus);
}

int RauschfilterKrmGlt000::FilterBereich(const CBereich* bereich, I2Matrix* ein, I2Matrix* aus)
{
    return Durchgang(CKrmGltFilter002(), *bereich, ein, aus);
}

int RauschfilterKrmGlt000::Freigabe()
{
    // Runs after success and failure alike, so a plane may be unallocated here. Resetting the
    // descriptor drops the freed pointer, which a later call would otherwise free again.
    for (I2Matrix* ebene : {&Arbeitsebene1, &Arbeitsebene2})
    {
        std::free(ebene->pixels);
        *ebene = I2Matrix{};
    }
    return 0;
}

int RauschfilterKrmGlt000::AnzahlSchritteFarbDifferenzen()
{
    // The 2 covers the difference and sum steps; a count of 0 or below still logs its copy, hence
    // the floor of 1.
    return std::max(IterationenGruen, 1) + 2 + std::max(IterationenRot, 1) + std::max(IterationenBlau, 1);
}

int RauschfilterKrmGlt000::AnzahlSchritte()
{
    return std::max(IterationenRot, 1);
}

int RauschfilterKrmGlt000::SetzeParameter(const RauschfilterPrm* prm)
{
    // A request of 40 is stored as 32, and HoleParameter then reports 32.
    IterationenGruen = Durchlaeufe(prm->durchlaeufeGruen);
    IterationenRot = Durchlaeufe(prm->durchlaeufeRot);
    IterationenBlau = Durchlaeufe(prm->durchlaeufeBlau);
    return 1;
}

int RauschfilterKrmGlt000::HoleParameter(RauschfilterPrm* prm)
{
    prm->durchlaeufeGruen = IterationenGruen;
    prm->durchlaeufeRot = IterationenRot;
    prm->durchlaeufeBlau = IterationenBlau;
    return 1;
}

int RauschfilterKrmGlt000::BeschreibungMitName(const char* name, std::int32_t kapazitaet, std::int32_t* laenge,
                                               char* text)
{
    return schrittprotokoll::Beschreibung(kapazitaet, laenge, text,
                                          {name, "Kruemmungsglaettung Iterativ", schrittprotokoll::Lineal(), "xxx"});
}

int RauschfilterKrmGlt000::Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text)
{
    return BeschreibungMitName("RauschfilterKrmGlt000::", kapazitaet, laenge, text);
}

// Mosaic passes arrive here too, through the inherited FilterBild.
int RauschfilterKrmGlt001::FilterBereich(const CBereich* bereich, I2Matrix* ein, I2Matrix* aus)
{
    return Durchgang(CKrmGltFilter006(Bias), *bereich, ein, aus);
}

int RauschfilterKrmGlt001::SetzeParameter(const RauschfilterPrm* prm)
{
    RauschfilterKrmGlt000::SetzeParameter(prm);
    Bias = prm->bias;
    return 1;
}

int RauschfilterKrmGlt001::HoleParameter(RauschfilterPrm* prm)
{
    RauschfilterKrmGlt000::HoleParameter(prm);
    prm->bias = Bias;
    return 1;
}

int RauschfilterKrmGlt001::Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text)
{
    return BeschreibungMitName("RauschfilterKrmGlt001::", kapazitaet, laenge, text);
}

// Bias and its parameter handling are inherited from RauschfilterKrmGlt001.
int RauschfilterKrmGlt002::FilterBereich(const CBereich* bereich, I2Matrix* ein, I2Matrix* aus)
{
    return Durchgang(CKrmGltFilter008(Bias), *bereich, ein, aus);
}

int RauschfilterKrmGlt002::Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text)
{
    return BeschreibungMitName("RauschfilterKrmGlt002::", kapazitaet, laenge, text);
}
