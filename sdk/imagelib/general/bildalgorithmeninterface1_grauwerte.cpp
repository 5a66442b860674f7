// Grey-value arithmetic and image differences (slots 74 to 120). Two-image slots leave the
// target unchanged on different sizes and answer the routine's refusal (-1 or 1).
#include "bildalgorithmeninterface1.h"

#include "pixelarithmetik.h"
#include "pixelklassifikation.h"
#include "testmuster.h"
#include "zeichnen.h"

#include "core/bildhilfen.h"
#include "core/schachbrettdifferenzen.h"

#include <algorithm>

namespace
{

// Compares the dimensions alone; pixel pointers and contents play no part.
bool Gleich(const I2Matrix& a, const I2Matrix& b)
{
    return a.rows == b.rows && a.columns == b.columns;
}

// Routines that compare only rows and a column count get the full size check first.
template <class Lauf>
int BeiGleicherGroesse(const I2Matrix& a, const I2Matrix& b, Lauf lauf)
{
    // lauf is called only for equal sizes, so a refusal with -1 leaves both images untouched.
    return Gleich(a, b) ? lauf() : -1;
}

} // namespace

int BildAlgorithmenInterface1::GrauwertShiftLinksMitMaximum(int shift, int maximum, I2Matrix* bild)
{
    return SchiebeLinksBegrenzt(shift, maximum, *bild);
}

int BildAlgorithmenInterface1::GrauwertShiftLinks(int shift, I2Matrix* bild)
{
    // A shift of 0 is refused with 1 like a negative one, not treated as a successful run without
    // effect.
    return shift < 1 ? 1 : SchiebeLinks(shift, *bild);
}

int BildAlgorithmenInterface1::GrauwertShiftRechts(int shift, I2Matrix* bild, int)
{
    // The check sits inside the lambda, so a refused shift passes through Protokolliert as well.
    return Protokolliert("GrauwertShiftRechts", [&] { return shift < 1 ? 1 : SchiebeRechts(shift, *bild); });
}

int BildAlgorithmenInterface1::GrauwertAdditionMitMaximumEbenen(int a, int maximum, C3I2Matrizen* bild)
{
    return AddiereKonstanteBegrenztC3(a, maximum, *bild);
}

int BildAlgorithmenInterface1::GrauwertAddition(int a, C3I2Matrizen* bild, int)
{
    return Protokolliert("GrauwertAddition", [&] { return AddiereKonstanteC3(a, *bild); });
}

int BildAlgorithmenInterface1::GrauwertAdditionMitMaximum(int a, int maximum, I2Matrix* bild, int)
{
    return AddiereKonstanteBegrenzt(a, maximum, *bild);
}

int BildAlgorithmenInterface1::GrauwertAdditionI2(int a, I2Matrix* bild)
{
    return AddiereKonstante(a, *bild);
}

int BildAlgorithmenInterface1::GrauwertMultiplikation(float faktor, I2Matrix* bild)
{
    return MultipliziereI2(faktor, *bild);
}

// Any answer other than 1 becomes 1, so the routine's own error code is lost to the caller.
int BildAlgorithmenInterface1::BildKomplementAnwenden(int m, I2Matrix* bild)
{
    // BildKomplement answers 1 after a run.
    return ::BildKomplement(m, bild) == 1 ? 0 : 1;
}

int BildAlgorithmenInterface1::PixelListeSetzen(int a, const PixelListe* liste, I2Matrix* bild)
{
    // The point count is read from the list itself, so liste must be a valid pointer.
    return PunkteSetzen(a, liste->Anzahl, *liste, *bild);
}

int BildAlgorithmenInterface1::BildFuellen(int a, I2Matrix* bild, int)
{
    // Negative values are raised to 0 first: -5 fills with 0 instead of wrapping to a large grey
    // value. No upper limit is applied here.
    return FuelleI2(std::max(a, 0), *bild);
}

int BildAlgorithmenInterface1::DynamikbereichAnpassung(int unten, int oben, C3I2Matrizen* bild)
{
    // Uses the same name for Protokolliert as the I2 slot below, so the name does not tell the two
    // apart.
    return Protokolliert("DynamikbereichAnpassung", [&] { return DynamikAnpassungC3I2(unten, oben, *bild); });
}

int BildAlgorithmenInterface1::DynamikbereichAnpassungI2(int unten, int oben, I2Matrix* bild)
{
    return Protokolliert("DynamikbereichAnpassung", [&] { return DynamikAnpassungI2(unten, oben, *bild); });
}

int BildAlgorithmenInterface1::ZeilenRotation(int n, I2Matrix* bild)
{
    return Protokolliert("ZeilenRotation", [&] { return RotiereZeilen(n, *bild); });
}

int BildAlgorithmenInterface1::SpaltenRotation(int n, I2Matrix* bild)
{
    return Protokolliert("SpaltenRotation", [&] { return RotiereSpalten(n, *bild); });
}

int BildAlgorithmenInterface1::BildFaktorenAusPegeln(const int* pegel, int shift, I2Matrix* bild)
{
    // Only 0 to 31 is let through. Shifting a 32-bit value by a negative count or by 32 and more
    // is undefined in C++, so this check has to stay ahead of the call.
    if (shift < 0 || shift > 31)
        return 1;
    return bild->FaktorenAusPegeln(pegel, shift);
}

int BildAlgorithmenInterface1::BildKehrwert(int a, int shift, I2Matrix* bild, int)
{
    // Same limit as in BildFaktorenAusPegeln; the image is unchanged when 1 comes back.
    if (shift < 0 || shift > 31)
        return 1;
    return KehrwertI2(a, shift, *bild);
}

// No third image is passed, so ziel is both second operand and result, and its old content is
// lost. The same holds for BildMinimum, BildUnd, BildOder and BildXor.
int BildAlgorithmenInterface1::BildMaximum(const I2Matrix* quelle, I2Matrix* ziel)
{
    return MaximumI2(*quelle, *ziel);
}

int BildAlgorithmenInterface1::BildMinimum(const I2Matrix* quelle, I2Matrix* ziel)
{
    return MinimumI2(*quelle, *ziel);
}

int BildAlgorithmenInterface1::BildUnd(const I2Matrix* quelle, I2Matrix* ziel)
{
    return UndI2(*quelle, *ziel);
}

int BildAlgorithmenInterface1::BildOder(const I2Matrix* quelle, I2Matrix* ziel)
{
    return OderI2(*quelle, *ziel);
}

int BildAlgorithmenInterface1::BildXor(const I2Matrix* quelle, I2Matrix* ziel)
{
    return XorI2(*quelle, *ziel);
}

// Takes one image less than BildMischung: gewicht is the sole input besides ziel.
int BildAlgorithmenInterface1::BildMischungSelbst(int a, const I2Matrix* gewicht, I2Matrix* ziel)
{
    return MaskeQuadratMischenInZweites(a, *gewicht, *ziel);
}

int BildAlgorithmenInterface1::BildMischung(int a, const I2Matrix* zweites, I2Matrix* ziel, const I2Matrix* gewicht)
{
    // The weight image comes last, after the target. It is const like zweites, so swapping the two
    // would still compile.
    return MaskeMischenInZweites(a, *zweites, *ziel, *gewicht);
}

int BildAlgorithmenInterface1::BildMittelung(int a, int b, const I2Matrix* quelle, I2Matrix* ziel)
{
    return GewichteterMittelwertInZweites(a, b, *quelle, *ziel);
}

// In the _L slots the first image is the writable one and takes the result; their counterparts
// without _L write to ziel or zweites. The const in the signature shows which image survives.
int BildAlgorithmenInterface1::BildMischungSelbst_L(int a, I2Matrix* erstes, const I2Matrix* zweites)
{
    return MaskeQuadratMischen(a, *erstes, *zweites);
}

int BildAlgorithmenInterface1::BildMischung_L(int a, I2Matrix* erstes, const I2Matrix* zweites,
                                              const I2Matrix* drittes)
{
    return MaskeMischen(a, *erstes, *zweites, *drittes);
}

int BildAlgorithmenInterface1::BildMittelung_L(int a, int b, I2Matrix* erstes, const I2Matrix* zweites)
{
    return GewichteterMittelwertInErstes(a, b, *erstes, *zweites);
}

int BildAlgorithmenInterface1::BildSummeMitOffset(int a, const I2Matrix* quelle, I2Matrix* ziel, int)
{
    return SummeVerschobenInZweites(a, *quelle, *ziel);
}

int BildAlgorithmenInterface1::BildDifferenzMitOffset(int a, const I2Matrix* quelle, I2Matrix* ziel, int)
{
    return Protokolliert("BildDifferenzMitOffset", [&] {
        // The routine receives a single column count. The size check makes ziel->columns valid for
        // quelle too; without it, rows of different length would be read with the wrong step.
        return BeiGleicherGroesse(*quelle, *ziel,
                                  [&] { return DifferenzVerschobenInPlace(a, *quelle, *ziel, ziel->columns); });
    });
}

int BildAlgorithmenInterface1::BildDifferenzPlus(const I2Matrix* quelle, I2Matrix* ziel, int)
{
    return BeiGleicherGroesse(*quelle, *ziel, [&] { return DifferenzGesaettigtI2(*quelle, *ziel, ziel->columns); });
}

int BildAlgorithmenInterface1::BildDifferenzGroesserNull2(int maximum, const I2Matrix* quelle, I2Matrix* ziel, int)
{
    // maximum moves from first place in the slot to last place in the call.
    return DifferenzBegrenzt(*quelle, *ziel, maximum);
}

int BildAlgorithmenInterface1::BildDifferenzBetrag(const I2Matrix* quelle, I2Matrix* ziel, int)
{
    // ziel is passed twice, as second operand and as result, so the difference replaces it in
    // place.
    return BeiGleicherGroesse(*quelle, *ziel, [&] { return AbsDifferenzI2(*quelle, *ziel, *ziel, ziel->columns); });
}

// typ 1 and 2 pick special routines; any other value, 0 included, falls through to
// BMGruenDifferenzen, so no typ is refused. phase and offset lead in the slot but close the calls.
// Both are int, so a mix-up would not be caught by the compiler.
int BildAlgorithmenInterface1::BayerGruenDifferenzen(int phase, int offset, const I2Matrix* mosaik,
                                                     const I2Matrix* gruen, I2Matrix* ziel, int typ)
{
    if (typ == 1)
        return BMGruenDifferenzen1(mosaik, gruen, ziel, phase, offset);
    if (typ == 2)
        return SchachbrettDifferenzVerschoben(mosaik, gruen, ziel, phase, offset);
    return BMGruenDifferenzen(mosaik, gruen, ziel, phase, offset);
}

int BildAlgorithmenInterface1::BildSummeMitOffset_L(int a, I2Matrix* erstes, const I2Matrix* zweites, int)
{
    // erstes goes into the place of the target. That works because a sum does not depend on the
    // order of its operands; a difference would change its sign (10 - 7 = 3, 7 - 10 = -3), and
    // BildDifferenzMitOffset_L calls a routine of its own.
    return BeiGleicherGroesse(*erstes, *zweites,
                              [&] { return SummeVerschobenInPlaceI2(a, *zweites, *erstes, erstes->columns); });
}

int BildAlgorithmenInterface1::BildDifferenzMitOffset_L(int a, I2Matrix* erstes, const I2Matrix* zweites)
{
    return Protokolliert("BildDifferenzMitOffset_L", [&] { return DifferenzVerschobenInErstes(a, *erstes, *zweites); });
}

int BildAlgorithmenInterface1::BildDifferenzPlus_L(I2Matrix* erstes, const I2Matrix* zweites)
{
    return Protokolliert("BildDifferenzPlus_L", [&] { return DifferenzGesaettigtInErstes(*erstes, *zweites); });
}

int BildAlgorithmenInterface1::BildDifferenzGroesserNull2_L(int maximum, I2Matrix* erstes, const I2Matrix* zweites)
{
    // As in BildDifferenzGroesserNull2, maximum moves to the end of the call.
    return Protokolliert("BildDifferenzGroesserNull2_L",
                         [&] { return DifferenzBegrenztInErstes(*erstes, *zweites, maximum); });
}

int BildAlgorithmenInterface1::RauschAdaptiveDifferenz(int maximum, int bits, int staerke, int grenze, int bits2,
                                                       int verstaerkung, I2Matrix* erstes, const I2Matrix* zweites)
{
    // The images move to the front and the six numbers keep their order. They are all int, so a
    // swapped pair would compile without complaint. erstes is the writable image, although the
    // name has no _L.
    return DetailKernung(*erstes, *zweites, maximum, bits, staerke, grenze, bits2, verstaerkung);
}

int BildAlgorithmenInterface1::RauschAdaptiveDifferenz2(int maximum, int bits, int staerke, int grenze, int bits2,
                                                        int verstaerkung, I2Matrix* erstes, const I2Matrix* zweites)
{
    // Takes the same arguments as RauschAdaptiveDifferenz and differs only in the routine called.
    return DetailKernungZentriert(*erstes, *zweites, maximum, bits, staerke, grenze, bits2, verstaerkung);
}

int BildAlgorithmenInterface1::BildVerhaeltnis(int a, int b, const I2Matrix* erstes, I2Matrix* zweites)
{
    // zweites is the writable image here; BildVerhaeltnis_L writes to erstes and calls a different
    // routine for it.
    return VerhaeltnisInZweites(a, b, *erstes, *zweites);
}

int BildAlgorithmenInterface1::BildVerhaeltnis_L(int a, int b, I2Matrix* erstes, const I2Matrix* zweites)
{
    return VerhaeltnisI2(a, b, *erstes, *zweites);
}

int BildAlgorithmenInterface1::BildProdukt(int a, const I2Matrix* quelle, I2Matrix* ziel)
{
    return ProduktI2(a, *quelle, *ziel);
}

int BildAlgorithmenInterface1::BildProduktShift(int k, const I2Matrix* quelle, I2Matrix* ziel)
{
    // The leading :: is essential. Without it the name would resolve to this method, which takes
    // the same arguments, and the call would recurse without end.
    return ::BildProduktShift(k, quelle, ziel);
}

int BildAlgorithmenInterface1::BildGewichtungMitMaximum_L(int maximum, int b, I2Matrix* erstes, const I2Matrix* zweites)
{
    // The answer is returned unchanged, without the mapping done in BildKomplementAnwenden.
    return BildFaktorMitOffset(maximum, b, erstes, zweites);
}

int BildAlgorithmenInterface1::BildSkalierungWurzel(int n, int unbenutzt, const I2Matrix* quelle, I2Matrix* ziel)
{
    // Despite its name, unbenutzt is handed to the routine, between the two images, so it cannot
    // be dropped here without changing that call.
    return NormiereMitWurzelInZweites(n, *quelle, unbenutzt, *ziel);
}

int BildAlgorithmenInterface1::BildSkalierungWurzel_L(int n, int unbenutzt, I2Matrix* erstes, const I2Matrix* zweites)
{
    // Same argument order as in BildSkalierungWurzel, but erstes is the writable image.
    return NormiereMitWurzel(n, *erstes, unbenutzt, *zweites);
}
