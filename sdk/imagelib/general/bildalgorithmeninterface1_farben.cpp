// Colour transforms (slots 154 to 172): the colour-difference transforms inside a region,
// the colour shares and the colour-locus marking of three planes or a Bayer mosaic. None
// of them can fail; each slot answers its fixed result.
#include "bildalgorithmeninterface1.h"

#include "core/cbereich.h"
#include "filters/farbortmarkierung.h"

// The region object does the work, so bereich must not be null. There is no separate output
// matrix: the three planes are handed over as writable references, and a caller who still needs
// the input should keep a copy.
int BildAlgorithmenInterface1::FarbDifferenzenZumZweiten(const CBereich* bereich, I2Matrix* erstes, I2Matrix* zweites,
                                                         I2Matrix* drittes, int maximum)
{
    bereich->FarbDifferenzenHalb(*erstes, *zweites, *drittes, maximum);
    return 0;
}

// Counterpart of FarbDifferenzenZumZweiten. Pass the planes in the same order, with the same
// region and maximum, as on the way there.
int BildAlgorithmenInterface1::FarbDifferenzenZurueck(const CBereich* bereich, I2Matrix* erstes, I2Matrix* zweites,
                                                      I2Matrix* drittes, int maximum)
{
    bereich->FarbSummenHalbMitGrenze(*erstes, *zweites, *drittes, maximum);
    return 0;
}

// Of the region-based transforms, only the one to the second plane and the mixed one have a
// Zurueck method here; this one has none.
int BildAlgorithmenInterface1::FarbDifferenzenPaarweise(const CBereich* bereich, I2Matrix* erstes, I2Matrix* zweites,
                                                        I2Matrix* drittes, int maximum)
{
    bereich->FarbDifferenzenDrei(*erstes, *zweites, *drittes, maximum);
    return 0;
}

int BildAlgorithmenInterface1::FarbDifferenzenZumMittel(const CBereich* bereich, I2Matrix* erstes, I2Matrix* zweites,
                                                        I2Matrix* drittes, int maximum)
{
    bereich->MittelAbweichungen(*erstes, *zweites, *drittes, maximum);
    return 0;
}

// The one region transform that takes no maximum.
int BildAlgorithmenInterface1::FarbAbweichungenVomMittel(const CBereich* bereich, I2Matrix* erstes, I2Matrix* zweites,
                                                         I2Matrix* drittes)
{
    bereich->MittelAbweichungenAbsolut(*erstes, *zweites, *drittes);
    return 0;
}

// Pairs with FarbDifferenzenGemischtZurueck, which calls GegenfarbenZurueck; the two helpers must
// be exchanged together.
int BildAlgorithmenInterface1::FarbDifferenzenGemischt(const CBereich* bereich, I2Matrix* erstes, I2Matrix* zweites,
                                                       I2Matrix* drittes, int maximum)
{
    bereich->GegenfarbenHin(*erstes, *zweites, *drittes, maximum);
    return 0;
}

int BildAlgorithmenInterface1::FarbDifferenzenGemischtZurueck(const CBereich* bereich, I2Matrix* erstes,
                                                              I2Matrix* zweites, I2Matrix* drittes, int maximum)
{
    bereich->GegenfarbenZurueck(*erstes, *zweites, *drittes, maximum);
    return 0;
}

// From here on the work is done by static functions of I2Matrix without a region. Both maximum and
// laenge go into this call and into its reverse, so a caller must keep the two values for the way
// back.
int BildAlgorithmenInterface1::LogFarbDifferenzen(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum, int laenge)
{
    I2Matrix::BerechneLogFarbdifferenzen(*p1, *p2, *p3, maximum, laenge);
    return 0;
}

int BildAlgorithmenInterface1::LogFarbDifferenzenZurueck(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum,
                                                         int laenge)
{
    I2Matrix::BerechneRGBAusLogFarbdifferenzen(*p1, *p2, *p3, maximum, laenge);
    return 0;
}

// The shares come in three forms, each with its own reverse: plain, with the sum, and with the
// second plane. Each form calls a different I2Matrix function, so planes from one form must go
// back through the reverse of that same form.
int BildAlgorithmenInterface1::BerechneFarbwertanteile(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum)
{
    I2Matrix::BerechneFarbwertanteile(*p1, *p2, *p3, maximum);
    return 0;
}

int BildAlgorithmenInterface1::BerechneRGBAusFarbwertanteilen(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum)
{
    I2Matrix::BerechneRGBAusFarbwertanteilen(*p1, *p2, *p3, maximum);
    return 0;
}

int BildAlgorithmenInterface1::BerechneFarbwertanteileMitSumme(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum)
{
    I2Matrix::BerechneFarbwertanteileUndSumme(*p1, *p2, *p3, maximum);
    return 0;
}

int BildAlgorithmenInterface1::BerechneRGBAusFarbwertanteilenMitSumme(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3,
                                                                      int maximum)
{
    I2Matrix::BerechneRGBAusFarbwertanteilenUndSumme(*p1, *p2, *p3, maximum);
    return 0;
}

// The slot speaks of the second plane, the helper of RG; its reverse uses the RG helper as well.
int BildAlgorithmenInterface1::BerechneFarbwertanteileMitZweitem(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3,
                                                                 int maximum)
{
    I2Matrix::BerechneFarbwertanteileRG(*p1, *p2, *p3, maximum);
    return 0;
}

int BildAlgorithmenInterface1::BerechneRGBAusFarbwertanteilenMitZweitem(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3,
                                                                        int maximum)
{
    I2Matrix::BerechneRGBAusFarbwertanteilenRG(*p1, *p2, *p3, maximum);
    return 0;
}

// The slot takes xorWert before toleranz, but the helper expects toleranz first, so the two are
// crossed on purpose in the call. Both are ints and the compiler would not notice a mix-up:
// xorWert 1 and toleranz 20 arrive as 20, 1.
int BildAlgorithmenInterface1::FarbtonMarkieren(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, const double* referenz,
                                                int xorWert, int toleranz)
{
    I2Matrix::MarkiereFarbort(*p1, *p2, *p3, referenz, toleranz, xorWert);
    return 0;
}

// Takes the arguments in the order of FarbtonMarkieren and crosses them in the same way, so a
// caller can repeat the marking call's values.
int BildAlgorithmenInterface1::FarbtonMarkierungZuruecknehmen(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3,
                                                              const double* referenz, int xorWert, int toleranz)
{
    I2Matrix::DemarkiereFarbort(*p1, *p2, *p3, referenz, toleranz, xorWert);
    return 0;
}

// The mosaic forms answer 1, also for an odd-sized mosaic they leave unchanged.
int BildAlgorithmenInterface1::BayerFarbtonMarkieren(int typ, I2Matrix* mosaik, const double* referenz, int xorWert,
                                                     int toleranz)
{
    // Whatever happens in the helper is not passed on. A caller that reads 0 as success, as for
    // the three-plane forms, must treat the mosaic forms apart.
    MarkiereFarbortBayer(typ, *mosaik, referenz, toleranz, xorWert);
    return 1;
}

// Give the same mosaic type, reference, xorWert and toleranz as for the marking.
int BildAlgorithmenInterface1::BayerFarbtonMarkierungZuruecknehmen(int typ, I2Matrix* mosaik, const double* referenz,
                                                                   int xorWert, int toleranz)
{
    DemarkiereFarbortBayer(typ, *mosaik, referenz, toleranz, xorWert);
    return 1;
}
