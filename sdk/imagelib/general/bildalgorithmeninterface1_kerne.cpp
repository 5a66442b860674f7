// Direct access to the pixel kernels (slots 173 to 216, 225 to 231): gradients and curvature, reductions and binning, Bayer planes,
// replication, tone curves and square-root quantisation. No step log; each answers its
// kernel's refusal.
#include "bildalgorithmeninterface1.h"

#include "binning.h"
#include "core/ebenenkopien.h"
#include "gradienten.h"
#include "mosaikverkleinerung.h"
#include "nachbardifferenzen.h"
#include "pixelarithmetik.h"

#include "core/wurzelquantisierung.h"
#include "filters/schachbrettgradienten.h"
#include "filters/summenbinning.h"
#include "filters/tonkurven.h"

#include <algorithm>
#include <cstdlib>

namespace
{

// Phase of a Bayer type's colour site; unknown types read phase 0.
int Phase(const int (&tabelle)[4], int typ)
{
    // The fallback is the literal 0, not the table's first entry: with the table {3, 2, 1, 0},
    // type 0 reads phase 3, while type 4 or -1 gets phase 0. The range test comes first because
    // the type is used as an index.
    return typ >= 0 && typ <= 3 ? tabelle[typ] : 0;
}

// Compares the dimensions only; whether the planes have pixels or share a buffer plays no part.
bool GleicheGroesse(const I2Matrix& a, const I2Matrix& b)
{
    return a.rows == b.rows && a.columns == b.columns;
}

// The tone curves answer 1 after a run and refuse with 1 or 2; the slots refuse a maximum
// outside 0..65535 and planes of different size themselves.
template <class Kurve>
int Tonkurve(int maximum, I2Matrix& b1, I2Matrix& b2, I2Matrix& b3, Kurve kurve)
{
    // The order of the tests decides the answer. A negative maximum gives 1 before the plane sizes
    // are looked at, so 1 stands for two different refusals and 2 only for a maximum above 65535.
    if (maximum < 0)
        return 1;
    if (maximum > 65535)
        return 2;
    // Comparing the second and third plane with the first is enough, since equality with the first
    // makes them equal to each other.
    if (!GleicheGroesse(b1, b2) || !GleicheGroesse(b1, b3))
        return 1;
    // Whatever the curve itself answers is dropped by the callables passed in, which return
    // nothing. The 0 below is therefore the slot's own success code, and the curve's 1 after a run
    // never reaches the caller as a refusal.
    kurve();
    return 0;
}

} // namespace

// Chooses one gradient kernel by number and passes its answer through. Both pointers are
// dereferenced at once, so they must point to existing matrices.
int BildAlgorithmenInterface1::GradientNachTyp(const I2Matrix* quelle, I2Matrix* ziel, int typ)
{
    switch (typ)
    {
    // The leading :: is needed wherever a slot and its kernel share a name. Inside the class the
    // plain name finds the member, which takes pointers and would not accept the dereferenced
    // matrices.
    case 1: return ::GradientBetragBM(*quelle, *ziel);
    case 2: return NachbarDifferenzMittel(1, *quelle, *ziel);
    case 3: return NachbarDifferenzProzent(1, *quelle, *ziel);
    case 4: return NachbarDifferenzRelativ(1, *quelle, *ziel);
    case 5: return ::GradientKreuz(*quelle, *ziel);
    // Type 0, negative types and those above 5 all end here, so an unknown type still produces a
    // gradient and is not refused.
    default: return SchnellerGradient(*quelle, *ziel);
    }
}

int BildAlgorithmenInterface1::GradientBetragBM(const I2Matrix* quelle, I2Matrix* ziel)
{
    return ::GradientBetragBM(*quelle, *ziel);
}

int BildAlgorithmenInterface1::GradientKreuz(const I2Matrix* quelle, I2Matrix* ziel)
{
    return ::GradientKreuz(*quelle, *ziel);
}

int BildAlgorithmenInterface1::GradientBetragNah(const I2Matrix* quelle, I2Matrix* ziel)
{
    return ::GradientBetragNah(*quelle, *ziel);
}

int BildAlgorithmenInterface1::GradientBetragWaagerecht(const I2Matrix* quelle, I2Matrix* ziel)
{
    return ::GradientBetragWaagerecht(*quelle, *ziel);
}

int BildAlgorithmenInterface1::GradientBetragSenkrecht(const I2Matrix* quelle, I2Matrix* ziel)
{
    return ::GradientBetragSenkrecht(*quelle, *ziel);
}

int BildAlgorithmenInterface1::GradientBetragSenkrechtBM(const I2Matrix* quelle, I2Matrix* ziel)
{
    return ::GradientBetragSenkrechtBM(*quelle, *ziel);
}

int BildAlgorithmenInterface1::KruemmungDiagonalNachModus(const I2Matrix* quelle, I2Matrix* ziel, int modus)
{
    // Only mode 1 selects the harmonic variant. Mode 0 and every other value take the plain one,
    // the same convention the other slots with a mode parameter follow.
    return modus == 1 ? KruemmungHarmonischDiagonal(*quelle, *ziel) : KruemmungDiagonal(*quelle, *ziel);
}

int BildAlgorithmenInterface1::KruemmungAchsenNachModus(const I2Matrix* quelle, I2Matrix* ziel, int modus)
{
    return modus == 1 ? KruemmungHarmonisch(*quelle, *ziel) : KruemmungAchsen(*quelle, *ziel);
}

// The first argument goes unchanged to whichever kernel the mode picks; mode 1 takes the Halb
// variant.
int BildAlgorithmenInterface1::RichtungsAnteileNachModus(int n, const I2Matrix* quelle, C3I2Matrizen* ziel, int modus)
{
    return modus == 1 ? RichtungsAnteileHalb(n, *quelle, *ziel) : RichtungsAnteile(n, *quelle, *ziel);
}

int BildAlgorithmenInterface1::Unterabtastung(int schritt, int zeilenOffset, int spaltenOffset, const I2Matrix* quelle,
                                              I2Matrix* ziel)
{
    return ::Unterabtastung(schritt, zeilenOffset, spaltenOffset, *quelle, *ziel);
}

int BildAlgorithmenInterface1::BayerEbenenUnterabtastung(int schritt, int phasenFlags, const I2Matrix* mosaik,
                                                         I2Matrix* zielA, I2Matrix* zielB, I2Matrix* zielC)
{
    // Rounds the step down to an even number, so 5 becomes 4 and 4 stays 4. The Bayer pattern
    // repeats every two pixels, and only an even step keeps each target plane on one colour site;
    // with step 5 the samples would alternate between sites. A step of 1 reaches the kernel as 0.
    const int s = schritt - schritt % 2;
    // Bit 1 gives the row and bit 0 the column of the first site; higher bits are ignored. Flags 2
    // mean row 1, column 0.
    const int zeile = (phasenFlags >> 1) & 1, spalte = phasenFlags & 1;
    // The three targets take the start site, its neighbour in the same row and the site diagonally
    // opposite. With flags 2 these are (1,0), (1,1) and (0,1); the fourth site, (0,0), goes into
    // no target.
    const int a = ::Unterabtastung(s, zeile, spalte, *mosaik, *zielA);
    const int b = ::Unterabtastung(s, zeile, 1 - spalte, *mosaik, *zielB);
    const int c = ::Unterabtastung(s, 1 - zeile, 1 - spalte, *mosaik, *zielC);
    // All three planes have been attempted by now, so a refusal of one does not stop the others
    // from being written. The first non-zero answer in the order A, B, C is reported: 0, 1, 2
    // yields 1.
    return a != 0 ? a : (b != 0 ? b : c);
}

int BildAlgorithmenInterface1::BayerUnterabtastung(int faktor, int zeilenOffset, int spaltenOffset,
                                                   const I2Matrix* quelle, I2Matrix* ziel)
{
    return ::BayerUnterabtastung(faktor, zeilenOffset, spaltenOffset, *quelle, *ziel);
}

int BildAlgorithmenInterface1::BayerBinningMittel(int faktor, int zeilenOffset, int spaltenOffset,
                                                  const I2Matrix* quelle, I2Matrix* ziel)
{
    return ::BayerBinningMittel(faktor, zeilenOffset, spaltenOffset, *quelle, *ziel);
}

int BildAlgorithmenInterface1::BayerVerkleinerung2zu1Mittel(int phase, int zeilenOffset, int spaltenOffset,
                                                            const I2Matrix* quelle, I2Matrix* ziel)
{
    return ::BayerVerkleinerung2zu1Mittel(phase, zeilenOffset, spaltenOffset, *quelle, *ziel);
}

int BildAlgorithmenInterface1::BayerEbenenVerschiebung(int staerke, I2Matrix* bild)
{
    // There is no separate target: the kernel gets the caller's image itself and changes it in
    // place.
    return ::BayerEbenenVerschiebung(staerke, *bild);
}

int BildAlgorithmenInterface1::BayerBinningModus(int n, int, int horizontalModus, int vertikalModus, int zeilenOffset,
                                                 int spaltenOffset, const I2Matrix* quelle, I2Matrix* ziel)
{
    // The unnamed second parameter is not read. The first one fills both leading kernel arguments,
    // so a call with 2 and 3 behaves like a call with 2 and 2.
    return ::BayerBinningModus(n, n, horizontalModus, vertikalModus, zeilenOffset, spaltenOffset, *quelle, *ziel);
}

int BildAlgorithmenInterface1::BayerBinningModusOffset(int n, int, int horizontalModus, int vertikalModus, int offset,
                                                       int zeilenOffset, int spaltenOffset, const I2Matrix* quelle,
                                                       I2Matrix* ziel)
{
    // As in BayerBinningModus, the first parameter is passed twice and the unnamed second one has
    // no effect; the offset goes between the two modes and the start position.
    return ::BayerBinningModusOffset(n, n, horizontalModus, vertikalModus, offset, zeilenOffset, spaltenOffset,
                                     *quelle, *ziel);
}

int BildAlgorithmenInterface1::BayerVerkleinerung2zu1NachTyp(int phase, const I2Matrix* quelle, I2Matrix* ziel,
                                                             int typ)
{
    // The phase counts for types 1 and 2 only. Every other type calls the matrix's own reduction,
    // which is not given a phase, so there the argument changes nothing.
    if (typ == 1)
        return BayerVerkleinerung2zu1Phase(phase, *quelle, *ziel);
    if (typ == 2)
        return BayerVerkleinerung2zu1Zwoelftel(phase, *quelle, *ziel);
    return quelle->BayerVerkleinerung2zu1(*ziel);
}

int BildAlgorithmenInterface1::BayerBinning3zu1(int phase, const I2Matrix* quelle, I2Matrix* ziel)
{
    return ::BayerBinning3zu1(phase, *quelle, *ziel);
}

int BildAlgorithmenInterface1::BayerVerkleinerung2zu1OffsetNachModus(int maximum, int* offset, const I2Matrix* quelle,
                                                                     I2Matrix* ziel, int modus)
{
    // Both variants take the same arguments, and the offset pointer is handed on as it is.
    // BayerVerkleinerung4zu1OffsetNachModus calls this slot twice and relies on its 0 for success.
    return modus == 1 ? BayerVerkleinerung2zu1OffsetEinfach(maximum, offset, *quelle, *ziel)
                      : BayerVerkleinerung2zu1Offset(maximum, offset, *quelle, *ziel);
}

// Reaches 4 to 1 by running the 2 to 1 reduction twice with the same maximum, offset pointer and
// mode, with a temporary image holding the result of the first pass.
int BildAlgorithmenInterface1::BayerVerkleinerung4zu1OffsetNachModus(int maximum, int* offset, const I2Matrix* quelle,
                                                                     I2Matrix* ziel, int modus)
{
    // Halves the size and rounds an odd half up to the next even number, so the intermediate image
    // consists of whole 2 x 2 Bayer cells: 12 gives 6, 10 gives 5 and then 6, 14 gives 7 and then
    // 8.
    auto geradeHaelfte = [](std::int32_t n) { return n / 2 + (n / 2) % 2; };
    I2Matrix zwischen;
    zwischen.rows = geradeHaelfte(quelle->rows);
    zwischen.columns = geradeHaelfte(quelle->columns);
    // Zeroed, so cells the first reduction leaves out read as 0 in the second.
    zwischen.pixels = static_cast<std::uint16_t*>(
        std::calloc(static_cast<std::size_t>(std::max(zwischen.rows, 0)) * std::max(zwischen.columns, 0) + 1,
                    sizeof(std::uint16_t)));
    // The extra entry in the request keeps it above zero bytes even for an empty source, so a null
    // pointer here means that the allocation failed. A 10 x 12 source asks for 6 * 6 + 1 = 37
    // entries.
    if (!zwischen.pixels)
        return 1;
    int ergebnis = BayerVerkleinerung2zu1OffsetNachModus(maximum, offset, quelle, &zwischen, modus);
    // The second pass runs only on a complete intermediate image. If the first one refuses, its
    // code is kept and the target is not touched.
    if (ergebnis == 0)
        ergebnis = BayerVerkleinerung2zu1OffsetNachModus(maximum, offset, &zwischen, ziel, modus);
    // Every path after the allocation check comes through here, whatever the passes answered. An
    // early return added above would leak the buffer.
    std::free(zwischen.pixels);
    return ergebnis;
}

int BildAlgorithmenInterface1::BinningMittelC3I1(int k, int m, int zeilenOffset, int spaltenOffset,
                                                 const C3I1Matrix* quelle, C3I1Matrix* ziel)
{
    return ::BinningMittelC3I1(k, m, zeilenOffset, spaltenOffset, *quelle, *ziel);
}

int BildAlgorithmenInterface1::BinningMittelI2(int k, int m, int zeilenOffset, int spaltenOffset,
                                               const I2Matrix* quelle, I2Matrix* ziel)
{
    return ::BinningMittelI2(k, m, zeilenOffset, spaltenOffset, *quelle, *ziel);
}

int BildAlgorithmenInterface1::BinningSummeC3I1(int k, int m, int zeilenOffset, int spaltenOffset,
                                                const C3I1Matrix* quelle, C3I1Matrix* ziel)
{
    return ::BinningSummeC3I1(k, m, zeilenOffset, spaltenOffset, *quelle, *ziel);
}

int BildAlgorithmenInterface1::BinningSummeNachModus(int k, int m, int zeilenOffset, int spaltenOffset,
                                                     const I2Matrix* quelle, I2Matrix* ziel, int modus)
{
    // The limited variant takes the object's maxWert as its ceiling, so with mode 1 the result
    // depends on the state of the interface object and not only on the arguments. The plain sum
    // does not use it.
    return modus == 1 ? BinningSummeBegrenztI2(maxWert, k, m, zeilenOffset, spaltenOffset, *quelle, *ziel)
                      : BinningSummeI2(k, m, zeilenOffset, spaltenOffset, *quelle, *ziel);
}

int BildAlgorithmenInterface1::BinningSummeOffsetNachModus(int vertikal, int horizontal, int zeilenOffset,
                                                           int spaltenOffset, int d, const I2Matrix* quelle,
                                                           I2Matrix* ziel, int modus)
{
    // These two kernels take the matrices as pointers, unlike most others called here, so nothing
    // is dereferenced at this point. As in BinningSummeNachModus, maxWert counts only with mode 1.
    const int r = modus == 1 ? SummenBinningBegrenzt(maxWert, vertikal, horizontal, zeilenOffset, spaltenOffset,
                                                     d, quelle, ziel)
                             : SummenBinning(vertikal, horizontal, zeilenOffset, spaltenOffset, d, quelle, ziel);
    // -4 only reports saturated sums of a complete result.
    return r == -4 ? 0 : r;
}

int BildAlgorithmenInterface1::BayerGradientEbenen(int typ, const I2Matrix* mosaik, C3I2Matrizen* ziel)
{
    // The checkerboard kernels take the Bayer type as their phase: types 1 and 2 have their
    // greens where row and column parities agree.
    return SchachbrettGradientRichtungen(typ, *mosaik, *ziel);
}

int BildAlgorithmenInterface1::BayerGradientNachTyp(int typ, const I2Matrix* mosaik, I2Matrix* ziel, int art)
{
    // The type is handed on as the phase, as in BayerGradientEbenen; only the way the gradient is
    // formed changes. Kind 0 and all kinds outside 1 to 3 use the plain checkerboard gradient.
    switch (art)
    {
    case 1: return SchachbrettGradientDiagonal(typ, *mosaik, *ziel);
    case 2: return SchachbrettGradientSumme(typ, *mosaik, *ziel);
    case 3: return SchachbrettGradientMittel(typ, *mosaik, *ziel);
    default: return SchachbrettGradient(typ, *mosaik, *ziel);
    }
}

int BildAlgorithmenInterface1::GruenInterpolationMitFuehrung(int typ, const I2Matrix* mosaik,
                                                             const I2Matrix* fuehrung, I2Matrix* ziel)
{
    // The mosaic comes before the guide image. Both are const I2Matrix, so swapping them would
    // compile without a message.
    return SchachbrettGefuehrteInterpolation(typ, *mosaik, *fuehrung, *ziel);
}

int BildAlgorithmenInterface1::HoleBayerEbene(int phase, const I2Matrix* mosaik, I2Matrix* ebene)
{
    // Takes the phase directly, without the table lookup the colour slots below perform, so a
    // phase outside 0..3 reaches the kernel as it is.
    return ::HoleBayerEbene(phase, *mosaik, *ebene);
}

int BildAlgorithmenInterface1::SetzeBayerEbene(int phase, const I2Matrix* ebene, I2Matrix* mosaik)
{
    // The reverse direction: the plane is the source and the mosaic the image written to, so the
    // caller's mosaic is changed.
    return ::SetzeBayerEbene(phase, *ebene, *mosaik);
}

int BildAlgorithmenInterface1::HoleRotEbene(int typ, const I2Matrix* mosaik, I2Matrix* ebene)
{
    // For types 0 to 3 the phase equals the type; the lookup matters only for other values, which
    // it maps to 0. Across the four colour slots each valid type reads four different phases: type
    // 1 gives red 1, green in the red row 0, green in the blue row 3 and blue 2.
    return ::HoleBayerEbene(Phase({0, 1, 2, 3}, typ), *mosaik, *ebene);
}

int BildAlgorithmenInterface1::HoleGruenEbeneRotZeile(int typ, const I2Matrix* mosaik, I2Matrix* ebene)
{
    // The green neighbour in the red row has the red phase with its lowest bit flipped: type 2 has
    // red at 2 and this green at 3.
    return ::HoleBayerEbene(Phase({1, 0, 3, 2}, typ), *mosaik, *ebene);
}

int BildAlgorithmenInterface1::HoleGruenEbeneBlauZeile(int typ, const I2Matrix* mosaik, I2Matrix* ebene)
{
    // Here the second bit of the red phase is flipped instead, so type 2 reads phase 0.
    return ::HoleBayerEbene(Phase({2, 3, 0, 1}, typ), *mosaik, *ebene);
}

int BildAlgorithmenInterface1::HoleBlauEbene(int typ, const I2Matrix* mosaik, I2Matrix* ebene)
{
    // Blue lies diagonally opposite red, which makes its phase 3 minus the type. An unknown type
    // still reads phase 0 and not 3.
    return ::HoleBayerEbene(Phase({3, 2, 1, 0}, typ), *mosaik, *ebene);
}

int BildAlgorithmenInterface1::PixelVervielfachung(int faktor, const I2Matrix* quelle, I2Matrix* ziel)
{
    return ::PixelVervielfachung(faktor, *quelle, *ziel);
}

int BildAlgorithmenInterface1::SrgbKodierung(int maximum, I2Matrix* bild1, I2Matrix* bild2, I2Matrix* bild3, int modus)
{
    // The callable captures by reference, which works because Tonkurve runs it before returning.
    // The three planes are source and target at once; after a refusal they keep their values.
    return Tonkurve(maximum, *bild1, *bild2, *bild3, [&] {
        // Mode 1 looks a zero pixel up as 1.
        if (modus == 1)
            SrgbKodierungDreiEbenenOhneNull(maximum, *bild1, *bild2, *bild3);
        else
            SrgbKodierungDreiEbenen(maximum, *bild1, *bild2, *bild3);
    });
}

int BildAlgorithmenInterface1::SrgbDekodierung(int maximum, I2Matrix* bild1, I2Matrix* bild2, I2Matrix* bild3,
                                               int modus)
{
    return Tonkurve(maximum, *bild1, *bild2, *bild3, [&] {
        // The mode selects as in SrgbKodierung: 1 takes the OhneNull variant, everything else the
        // plain one.
        if (modus == 1)
            SrgbDekodierungDreiEbenenOhneNull(maximum, *bild1, *bild2, *bild3);
        else
            SrgbDekodierungDreiEbenen(maximum, *bild1, *bild2, *bild3);
    });
}

int BildAlgorithmenInterface1::GammaKodierung(double gamma, int maximum, I2Matrix* bild1, I2Matrix* bild2,
                                              I2Matrix* bild3)
{
    // Tonkurve judges the maximum and the plane sizes only. The exponent travels in the capture
    // and reaches the curve as the caller gave it.
    return Tonkurve(maximum, *bild1, *bild2, *bild3,
                    [&] { GammaKodierungDreiEbenen(gamma, maximum, *bild1, *bild2, *bild3); });
}

int BildAlgorithmenInterface1::GammaDekodierung(double gamma, int maximum, I2Matrix* bild1, I2Matrix* bild2,
                                                I2Matrix* bild3)
{
    return Tonkurve(maximum, *bild1, *bild2, *bild3,
                    [&] { GammaDekodierungDreiEbenen(gamma, maximum, *bild1, *bild2, *bild3); });
}

int BildAlgorithmenInterface1::WurzelQuantisierung2(int n, int bits, I2Matrix* bild)
{
    // The kernel wants the image first, the slot takes it last. The two integers keep their order;
    // since both are int, exchanging them would go unnoticed by the compiler.
    return ::WurzelQuantisierung2(bild, n, bits);
}

int BildAlgorithmenInterface1::BildQuadrieren(int n, int bits, I2Matrix* bild)
{
    // Same change of argument order as in WurzelQuantisierung2, and the image is again processed
    // in place.
    return ::BildQuadrieren(bild, n, bits);
}

int BildAlgorithmenInterface1::WurzelQuantisierung(int n, int bits, I2Matrix* bild)
{
    return ::WurzelQuantisierung(bild, n, bits);
}
