// Colour-format conversions and the alpha channel (slots 24 to 42): one conversion each,
// framed by the step log.
#include "bildalgorithmeninterface1.h"

#include "core/c3i1matrizen.h"
#include "core/c3i2matrix.h"
#include "core/c3i2matrizen.h"
#include "core/ci4matrix.h"
#include "filters/konvertierungen.h"

int BildAlgorithmenInterface1::BildKonvertierungMitLut(const C3I2Matrizen* quelle, C3I1Matrix* ziel,
                                                       const std::uint16_t* lut, int laenge)
{
    // The conversion is passed as a callable so that it runs inside the logged step. Many
    // conversions here share this step name, so the name alone does not tell which of them ran.
    return Protokolliert("BildKonvertierung", [&] { return quelle->KonvertiereNachC3I1MitLut(*ziel, lut, laenge); });
}

int BildAlgorithmenInterface1::BildKonvertierungI1MitLut(const I1Matrix* quelle, I2Matrix* ziel,
                                                         const std::uint16_t* lut)
{
    // Unlike the plane version above, no table length is passed on. The caller has to supply a
    // table that covers every index the conversion can look up.
    return Protokolliert("BildKonvertierung", [&] { return quelle->KonvertiereNachI2MitLut(*ziel, lut); });
}

int BildAlgorithmenInterface1::BildKonvertierungNachRGBA(const C3I1Matrix* quelle, C3I1Matrix* ziel)
{
    return Protokolliert("BildKonvertierung", [&] { return quelle->ErgaenzeAlfa(*ziel); });
}

int BildAlgorithmenInterface1::BildKonvertierungC3I2MatrixNachEbenen(const C3I2Matrix* quelle, C3I2Matrizen* ziel)
{
    // Splits one C3I2Matrix into the planes of a C3I2Matrizen. The two type names differ only in
    // their ending, so check which one a slot expects before changing a call.
    return Protokolliert("BildKonvertierung", [&] { return quelle->ZerlegeInEbenen(*ziel); });
}

int BildAlgorithmenInterface1::BildKonvertierungNachI1Ebenen(const C3I1Matrix* quelle, C3I1Matrizen* ziel)
{
    return Protokolliert("BildKonvertierung", [&] {
        // Format 11 needs its own split; 0, 1 and 10 share the general one. For any other format
        // the step answers 0 and leaves the target as it was, so 0 alone does not prove that
        // planes were written.
        if (quelle->format == 11)
            return quelle->ZerlegeUYVY(*ziel);
        if (quelle->format == 0 || quelle->format == 1 || quelle->format == 10)
            return quelle->ZerlegeInEbenen(*ziel);
        return 0;
    });
}

int BildAlgorithmenInterface1::BildKonvertierungRGBANachEbenen(const C3I1Matrix* quelle, C3I2Matrizen* ziel, int shift)
{
    // Forms a pair with BildKonvertierungEbenenNachRGBA, which goes the other way. Both carry the
    // alpha channel and hand the shift on unchanged.
    return Protokolliert("BildKonvertierung", [&] { return quelle->KonvertiereMitAlfaNachC3I2(*ziel, shift); });
}

int BildAlgorithmenInterface1::BildKonvertierungEbenenNachRGBA(const C3I2Matrizen* quelle, C3I1Matrix* ziel, int shift)
{
    return Protokolliert("BildKonvertierung", [&] { return quelle->KonvertiereNachC3I1MitAlfa(*ziel, shift); });
}

int BildAlgorithmenInterface1::BildKonvertierungNachEbenen(const C3I1Matrix* quelle, C3I2Matrizen* ziel, int shift)
{
    // The counterpart without alpha of BildKonvertierungRGBANachEbenen; the source and target
    // types are the same, so only the slot chosen decides whether alpha is carried.
    return Protokolliert("BildKonvertierung", [&] { return quelle->KonvertiereNachC3I2(*ziel, shift); });
}

int BildAlgorithmenInterface1::BildKonvertierungEbenenNachC3I1(const C3I2Matrizen* quelle, C3I1Matrix* ziel, int shift)
{
    return Protokolliert("BildKonvertierung", [&] { return quelle->KonvertiereNachC3I1(*ziel, shift); });
}

int BildAlgorithmenInterface1::BildKonvertierungNachC3I2Matrix(const C3I1Matrix* quelle, C3I2Matrix* ziel, int shift)
{
    // Same source type as BildKonvertierungNachEbenen, but the target is a single C3I2Matrix
    // instead of separate planes.
    return Protokolliert("BildKonvertierung", [&] { return quelle->KonvertiereNachC3I2Matrix(*ziel, shift); });
}

int BildAlgorithmenInterface1::BildKonvertierungI1EbenenNachEbenen(const C3I1Matrizen* quelle, C3I2Matrizen* ziel,
                                                                   int shift)
{
    return Protokolliert("BildKonvertierung", [&] { return quelle->KonvertiereNachC3I2Matrizen(*ziel, shift); });
}

int BildAlgorithmenInterface1::BildKonvertierungI4NachI2(const CI4Matrix* quelle, I2Matrix* ziel, int shift)
{
    return Protokolliert("BildKonvertierung", [&] { return quelle->KonvertiereNachI2(*ziel, shift); });
}

int BildAlgorithmenInterface1::BildKonvertierungI2NachI4(const I2Matrix* quelle, CI4Matrix* ziel, int shift)
{
    // Reverses BildKonvertierungI4NachI2. The shift is passed through without a sign change or a
    // range check, as in the other slots that take one.
    return Protokolliert("BildKonvertierung", [&] { return quelle->KonvertiereNachCI4(*ziel, shift); });
}

int BildAlgorithmenInterface1::BildKonvertierungI2NachI1(const I2Matrix* quelle, I1Matrix* ziel, int shift)
{
    return Protokolliert("BildKonvertierung", [&] { return quelle->KonvertiereNachI1(*ziel, shift); });
}

int BildAlgorithmenInterface1::BildKonvertierungI1NachI2(const I1Matrix* quelle, I2Matrix* ziel, int shift)
{
    return Protokolliert("BildKonvertierung", [&] { return quelle->KonvertiereNachI2(*ziel, shift); });
}

int BildAlgorithmenInterface1::BildVerschiebung(C3I1Matrix* quelle, C3I1Matrix* ziel)
{
    // The refusal happens inside the callable, so a rejected move goes through the step log like a
    // performed one.
    return Protokolliert("BildVerschiebung", [&] {
        // A target that already holds the source's pixels would free what it is to take over.
        if (ziel == quelle || (ziel->pixels && ziel->pixels == quelle->pixels))
            return 1;
        // Reached with two different objects whose buffers differ, or with a target that has no
        // buffer. Without the null test in the condition above, two images without pixels would
        // count as sharing a buffer and be refused. The source is not const because the move
        // changes it.
        return quelle->VerschiebeNach(*ziel);
    });
}

int BildAlgorithmenInterface1::BildInitAlfaKanal(C3I1Matrix* bild, int modus)
{
    // Mode 1 picks the Modus1 method and any other value the plain one. The image is changed in
    // place.
    return Protokolliert("BildInitAlfaKanal",
                         [&] { return modus == 1 ? bild->InitAlfaKanalModus1() : bild->InitAlfaKanal(); });
}

int BildAlgorithmenInterface1::BildResetAlfaKanal(C3I1Matrix* bild, int modus)
{
    // Uses the same mode rule as BildInitAlfaKanal, so passing one mode to both slots selects
    // matching variants.
    return Protokolliert("BildResetAlfaKanal",
                         [&] { return modus == 1 ? bild->ResetAlfaKanalModus1() : bild->ResetAlfaKanal(); });
}

int BildAlgorithmenInterface1::BildKonvertierungBereich(const CBereich* bereich, const I1Matrix* quelle,
                                                        I2Matrix* ziel, int shift)
{
    // The region converter is a free function and takes the region before the images. It is logged
    // under a name of its own, so partial conversions can be told apart from those of whole
    // images.
    return Protokolliert("BildKonvertierungBereich",
                         [&] { return ::KonvertiereBereichI1NachI2(*bereich, *quelle, *ziel, shift); });
}
