// Wavelets, Hough transform and curvature smoothing (slots 143 to 153). The wavelet and
// Hough objects belong to the facade and follow blocks 1000 and 2000; the curvature
// filters are short-lived objects over the whole image.
#include "bildalgorithmeninterface1.h"

#include "ckrmgltfilter002.h"
#include "ckrmgltfilter006.h"
#include "zeichnen.h"

#include "filters/bilddwt01.h"
#include "filters/ckrmgltfilter000.h"
#include "filters/houghtransformation000.h"
#include "filters/maximaliste.h"


// WaveletBereitstellen runs before every transform, so wavelet is tested and used only in the
// state that call left it in. Without an object the answer is 1; otherwise the result of lauf is
// passed on. wert goes to the preparation and not to the transform.
template <class Lauf>
int BildAlgorithmenInterface1::MitWavelet(int wert, Lauf lauf)
{
    WaveletBereitstellen(wert);
    return wavelet ? lauf(*wavelet) : 1;
}

// Same scheme as MitWavelet, with the Hough object: prepare, test, run.
template <class Lauf>
int BildAlgorithmenInterface1::MitHough(int wert, Lauf lauf)
{
    HoughBereitstellen(wert);
    return hough ? lauf(*hough) : 1;
}

// ein and aus are dereferenced without a test, so neither may be null.
int BildAlgorithmenInterface1::WaveletKoeffizienten(const I2Matrix* ein, I2Matrix* aus, int wert)
{
    return MitWavelet(wert, [&](BildDWT01& w) { return w.Koeffizienten2D(*ein, *aus); });
}

int BildAlgorithmenInterface1::WaveletHinUndRueck(const I2Matrix* ein, I2Matrix* aus, int wert)
{
    return MitWavelet(wert, [&](BildDWT01& w) { return w.Rekonstruktion2D(*ein, *aus); });
}

int BildAlgorithmenInterface1::ZeilenWaveletKoeffizientenEinzeln(const I2Matrix* ein, I2Matrix* aus, int wert)
{
    return MitWavelet(wert, [&](BildDWT01& w) { return w.ZeilenKoeffizienten(*ein, *aus); });
}

// This is the slot that calls ZeilenKoeffizientenGesamt; the one named Einzeln calls
// ZeilenKoeffizienten.
int BildAlgorithmenInterface1::ZeilenWaveletKoeffizienten(const I2Matrix* ein, I2Matrix* aus, int wert)
{
    return MitWavelet(wert, [&](BildDWT01& w) { return w.ZeilenKoeffizientenGesamt(*ein, *aus); });
}

int BildAlgorithmenInterface1::ZeilenWaveletHinUndRueck(const I2Matrix* ein, I2Matrix* aus, int wert)
{
    return MitWavelet(wert, [&](BildDWT01& w) { return w.ZeilenRekonstruktion(*ein, *aus); });
}

// art chooses the kernel: 1 weighted, 2 weighted and distributed, and anything else, such as 0 or
// 3, binary. It is not handed to HoughBereitstellen, which gets 0.
int BildAlgorithmenInterface1::HoughTransformation(int schwelle, const I2Matrix* ein, I2Matrix* raum, int art)
{
    return MitHough(0, [&](HoughTransformation000& h) {
        if (art == 1)
            return h.StartGewichtet(schwelle, *ein, *raum);
        if (art == 2)
            return h.StartGewichtetVerteilt(schwelle, *ein, *raum);
        return h.StartBinaer(schwelle, *ein, *raum);
    });
}

// The distance axis is that of the image drawn into, the angle axis the one of block 2000.
int BildAlgorithmenInterface1::HoughGeradenZeichnen(int wert, int xorFlag, double toleranz, I2Matrix* bild,
                                                    const MaximaListe* liste, int durchreichen)
{
    // The Hough object only supplies its parameters here; no transform runs, and the lines come
    // from liste. The list should stem from an image of the same size as bild, as the distance
    // axis is formed from bild.
    return MitHough(durchreichen, [&](HoughTransformation000& h) {
        int parameter[2] = {0, 0};
        h.HoleParameter(parameter);
        // Only the low byte of xorFlag counts: 1 and -1 switch it on, 256 does not.
        return Geradenschar(*liste, wert, (xorFlag & 0xFF) != 0, toleranz, parameter[0],
                            HoughAbstaende(bild->rows, bild->columns), *bild);
    });
}

namespace
{

// Takes the base class by reference, so the slots below can share it for all their filter classes.
// The cast is needed because Start takes a non-const input.
int Kruemmungslauf(CKrmGltFilter000& filter, const I2Matrix* ein, I2Matrix* aus)
{
    return filter.Start(const_cast<I2Matrix*>(ein), aus);
}

} // namespace

int BildAlgorithmenInterface1::KruemmungsGlaettung(const I2Matrix* ein, I2Matrix* aus, int)
{
    CKrmGltFilter000 filter;
    return Kruemmungslauf(filter, ein, aus);
}

int BildAlgorithmenInterface1::KruemmungsGlaettung1(const I2Matrix* ein, I2Matrix* aus, int)
{
    CKrmGltFilter001 filter;
    return Kruemmungslauf(filter, ein, aus);
}

// r goes to the constructor of the filter. Only art 1 selects CKrmGltFilter008; every other value
// runs CKrmGltFilter006.
int BildAlgorithmenInterface1::KruemmungsGlaettungRegularisiert(int r, const I2Matrix* ein, I2Matrix* aus, int art)
{
    if (art == 1)
    {
        CKrmGltFilter008 filter(r);
        return Kruemmungslauf(filter, ein, aus);
    }
    CKrmGltFilter006 filter(r);
    return Kruemmungslauf(filter, ein, aus);
}

// The type numbers do not follow the class numbers: 4 leads to 007, because 006 needs r and is
// reached through KruemmungsGlaettungRegularisiert. Unknown types, also 0 and negative ones, are
// not refused but run 002.
int BildAlgorithmenInterface1::KruemmungsGlaettungNachTyp(const I2Matrix* ein, I2Matrix* aus, int typ)
{
    switch (typ)
    {
    // Each case needs its own braces: a jump to a later label must not pass the construction of a
    // filter in the same scope.
    case 1: { CKrmGltFilter003 filter; return Kruemmungslauf(filter, ein, aus); }
    case 2: { CKrmGltFilter004 filter; return Kruemmungslauf(filter, ein, aus); }
    case 3: { CKrmGltFilter005 filter; return Kruemmungslauf(filter, ein, aus); }
    case 4: { CKrmGltFilter007 filter; return Kruemmungslauf(filter, ein, aus); }
    default: { CKrmGltFilter002 filter; return Kruemmungslauf(filter, ein, aus); }
    }
}
