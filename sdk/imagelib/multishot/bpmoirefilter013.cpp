// The band-pass step of 011 and 013 (one step, two sets of low passes) and 011's
// inspection planes and building blocks.
#include "bpmoirefilter.h"

#include "bpmoirekerne.h"
#include "core/gaussfilter000.h"
#include "general/glaettung.h"
#include "core/kastenfilter000.h"

#include <algorithm>
#include <cstdint>

using bpmoire::Gleich;

namespace
{

int Gauss(int n, const I2Matrix& ein, I2Matrix& aus)
{
    GaussFilter000 filter;
    try
    {
        const int code = filter.Start(n, ein, aus);
        // Start reports success as 1, but the band-pass step checks its low passes against 0.
        // Without this mapping a good run would count as a failure.
        return code == 1 ? 0 : code;
    }
    catch (std::int32_t code)
    {
        // Its allocation failure.
        return code;
    }
}

int Kasten000(int n, const I2Matrix& ein, I2Matrix& aus)
{
    KastenFilter000 filter;
    return filter.Start(n, ein, aus);
}

// The length comes from von, so nach must hold at least as many pixels.
void Kopiere(const I2Matrix& von, I2Matrix& nach)
{
    std::copy(von.pixels, von.pixels + bpmoire::Pixel(von), nach.pixels);
}

const BPMoireFilter011::Tiefpaesse kTiefpaesse013{&Gauss, &Kasten000};

} // namespace

const BPMoireFilter011::Tiefpaesse BPMoireFilter011::kTiefpaesse011{&BinomialFilterI2, &KastenMittelwertI2};

// Planes: 0 S, 1 L1, 2 L2, 3 Ac, 4 Af, 5 Af', 6 Ac', 7 mark.
void BPMoireFilter011::GruenMarke(const Tiefpaesse& tp, ArbeitsEbenen& e, int k2Gruen, bool protokoll)
{
    // With protokoll false neither lambda logs or calls Weiter, so MoireMarkierung can use the
    // green part without advancing the progress.
    auto schritt = [&](const char* format, int wert) {
        if (!protokoll)
            return;
        SchrittProtokoll(format, wert);
        Weiter();
    };
    auto zeile = [&](const char* text) {
        if (!protokoll)
            return;
        SchrittProtokoll(text);
        Weiter();
    };
    Pruefe(tp.glatt(k1, *ausgabe[1], e[0]), 0);
    schritt("Gauss Len = %d ", k1);
    Pruefe(tp.kasten(k1, e[0], e[1]), 0);
    schritt("Kasten Len = %d ", k1);
    // L2 is a mean of L1, whereas the colour means in Bandpass all start from the smoothed share.
    Pruefe(tp.kasten(k2Gruen, e[1], e[2]), 0);
    schritt("Kasten Len = %d ", k2Gruen);
    bpmoire::Betrag(e[1], e[2], e[3]);
    zeile("Differenz Betrag = ");
    bpmoire::Betrag(e[1], e[0], e[4]);
    zeile("Differenz Betrag ");
    Pruefe(tp.kasten(1, e[4], e[5]), 0);
    schritt("Kasten Len = %d ", 1);
    Pruefe(tp.kasten(1, e[3], e[6]), 0);
    schritt("Kasten Len = %d ", 1);
    // The mark value t1 + 1 is just enough to pass the gate > t1 test in Reduktion010. With t1 =
    // 30, Af' = 50 and Ac' = 20 give 31; Ac' = 60 gives 0.
    bpmoire::Marke(e[5], e[6], e[7], t1);
    zeile("MoireMarkierung ");
}

// Planes after the green part: 7 mark, 8 smoothed red, 9-11 R1-R3, 0-3 smoothed blue and
// B1-B3, 12 and 13 the two amplitudes.
void BPMoireFilter011::Bandpass(const Tiefpaesse& tp, Umfang umfang)
{
    ArbeitsEbenen e;
    if (!Stufenebenen(e, 14))
        return;
    SchrittProtokoll("Speicherallokierungen");
    // This has to run before the colours, because blue overwrites planes 0 to 3. The mark in plane
    // 7 must survive until the end.
    GruenMarke(tp, e, 2 * k1, true);
    auto schritt = [&](const char* format, int wert) {
        SchrittProtokoll(format, wert);
        Weiter();
    };
    auto zeile = [&](const char* text) {
        SchrittProtokoll(text);
        Weiter();
    };
    auto baender = [&](const char* format, const I2Matrix& x, int s, int b) {
        Pruefe(tp.glatt(k1, x, e[s]), 0);
        schritt(format, k1);
        Pruefe(tp.kasten(k1, e[s], e[b]), 0);
        schritt(format, k1);
        Pruefe(tp.kasten(k2, e[s], e[b + 1]), 0);
        schritt(format, k2);
        Pruefe(tp.kasten(k3, e[s], e[b + 2]), 0);
        schritt(format, k3);
    };
    // Both colours share planes 12 and 13, so the amplitudes must be used before the next call
    // replaces them.
    auto amplituden = [&](int b) {
        bpmoire::Betrag(e[b], e[b + 1], e[12]);
        zeile("Differenz Betrag ");
        bpmoire::Betrag(e[b + 1], e[b + 2], e[13]);
        zeile("Differenz Betrag ");
    };
    I2Matrix& gruen = *ausgabe[1];
    switch (umfang)
    {
    case Umfang::Gruen:
        Kopiere(e[5], arbeit[0]);
        Kopiere(e[6], arbeit[1]);
        Kopiere(e[7], gruen);
        return;
    // k2 is a member and keeps the new value after the run. It lies about halfway between k1 and
    // k3: 3 and 8 give 3 + 6 / 2 = 6. Gruen has returned by now, and Blau works with k2 as it
    // stands.
    case Umfang::Rot:
    case Umfang::Voll:
        // Truncating toward zero, as the integer division does.
        k2 = k1 + (k3 - k1 + 1) / 2;
        break;
    case Umfang::Blau:
        break;
    }
    if (umfang != Umfang::Blau)
        baender("Rot Kasten Len = %d ", *ausgabe[0], 8, 9);
    if (umfang != Umfang::Rot)
        baender("Blau Kasten Len = %d ", *ausgabe[2], 0, 1);
    if (umfang == Umfang::Voll)
    {
        amplituden(9);
        // Unlike in 010, the coarse amplitude in plane 13 goes in without a box mean.
        bpmoire::Reduktion010(*ausgabe[0], e[9], e[11], e[12], e[13], e[7], arbeit[0], t1, t2);
        zeile("BandPassReduktion ");
        amplituden(1);
        bpmoire::Reduktion010(*ausgabe[2], e[1], e[3], e[12], e[13], e[7], arbeit[1], t1, t2);
        zeile("BandPassReduktion ");
        if (fehler)
            SharesAlsArbeit();
        return;
    }
    amplituden(umfang == Umfang::Rot ? 9 : 1);
    zeile("BandPassReduktion ");
    Kopiere(e[12], arbeit[0]);
    Kopiere(e[13], arbeit[1]);
    Kopiere(e[7], gruen);
}

int BPMoireFilter011::BandpassFilter()
{
    // Bandpass has no result of its own, so the 1 returned here says nothing about whether its
    // steps succeeded.
    Bandpass(kTiefpaesse011, Umfang::Voll);
    return 1;
}

int BPMoireFilter013::BandpassFilter()
{
    Bandpass(kTiefpaesse013, Umfang::Voll);
    return 1;
}

// The number is fixed and both arguments are ignored, so it does not follow when calls of Weiter
// are added to or removed from Bandpass.
int BPMoireFilter011::SchrittAnzahl(const CBereich*, const I2Matrix*)
{
    return 25;
}

int BPMoireFilter011::MoireMarkierung()
{
    ArbeitsEbenen e;
    if (!Stufenebenen(e, 8))
        return 1;
    // The second green mean has length k2 here but 2 * k1 in Bandpass, so the two marks can differ
    // for the same parameters. GruenMarke uses planes 0 to 7, hence the eight requested.
    GruenMarke(kTiefpaesse011, e, k2, false);
    Kopiere(e[5], arbeit[0]);
    Kopiere(e[6], arbeit[1]);
    Kopiere(e[7], *ausgabe[1]);
    return 1;
}

int BPMoireFilter011::BandpassBild()
{
    Bandpass(kTiefpaesse011, Umfang::Gruen);
    return 1;
}

int BPMoireFilter011::BandpassBildRot()
{
    Bandpass(kTiefpaesse011, Umfang::Rot);
    return 1;
}

int BPMoireFilter011::BandpassBildBlau()
{
    Bandpass(kTiefpaesse011, Umfang::Blau);
    return 1;
}

int BPMoireFilter011::HilfsBild(const I2Matrix& af, const I2Matrix& ac, I2Matrix& aus)
{
    if (!Gleich(af, ac) || !Gleich(af, aus))
        return -2;
    // The order of the first two planes matters: a pixel is marked where ac is smaller than af,
    // not the other way round.
    bpmoire::Marke(af, ac, aus, t1);
    return 1;
}

int BPMoireFilter011::BandPassReduktion3(const I2Matrix& s, const I2Matrix& s1, const I2Matrix& s3,
                                         const I2Matrix& mark, I2Matrix& aus)
{
    if (!bpmoire::AlleGleich(s, s1, s3, mark, aus))
        return -2;
    // The mark alone decides here, without amplitude conditions, and it has to fit the current t1:
    // a mark of 31 made with t1 = 30 has no effect once t1 is 31.
    bpmoire::Reduktion011(s, s1, s3, mark, aus, t1);
    return 1;
}
