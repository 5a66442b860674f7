// Look-up tables and tone curves (slots 302 to 326): applying a table to three planes or
// one image, inverting it, and building it from a LUT block or from explicit curve
// parameters. A table for the maximum M holds M + 1 entries; every building and applying
// slot refuses M < 0 with 1 and writes nothing.
#include "bildalgorithmeninterface1.h"

#include "tonkurvenarten.h"

#include "core/c3i2matrizen.h"
#include "filters/kurvenstuetzpunkte.h"
#include "filters/lutanwendung.h"
#include "filters/lutgeneratoren.h"
#include "filters/tonkurven.h"

#include <algorithm>
#include <memory>
#include <new>

namespace
{

// Shared by both applying slots. The inverse slots call these slots in turn, so they appear in the
// log under the same name.
constexpr const char* kLutSchritt = "LookUpTransformation2";

// Runs the inverse of the table through anwenden; 1 when the inverse cannot be built.
template <class Anwenden>
int MitInverserLut(int maximum, const std::uint16_t* lut, Anwenden anwenden)
{
    // The caller must have refused a negative maximum already: -1 would give a table of 0 entries.
    // Widening before the addition keeps the largest int from overflowing; a maximum of 255 yields
    // 256 entries. The nothrow form turns lack of memory into a null pointer, which the next line
    // answers with 1.
    std::unique_ptr<std::uint16_t[]> invers(new (std::nothrow) std::uint16_t[static_cast<std::size_t>(maximum) + 1]);
    // The null test has to stand first, because LutInvers writes into the buffer. Whatever
    // non-zero code it gives, the caller sees 1.
    if (!invers || LutInvers(maximum, lut, invers.get()) != 0)
        return 1;
    // The inverse table lives only until this call returns, so the callable must not keep the
    // pointer.
    return anwenden(invers.get());
}

} // namespace

int BildAlgorithmenInterface1::LookUpTransformation2(int maximum, const std::uint16_t* lut, C3I2Matrizen* bild)
{
    // Tested before the log step opens, so a refused maximum leaves no entry there.
    if (maximum < 0)
        return 1;
    return Protokolliert(kLutSchritt, [&] {
        // One pair of dimensions applies to all three planes, and each plane is overwritten with
        // its looked-up values.
        return WendeLutAufDreiEbenenAn(bild->columns, bild->rows, bild->planes[0], bild->planes[1], bild->planes[2],
                                       maximum, lut);
    });
}

int BildAlgorithmenInterface1::LookUpTransformation2Streifen(int maximum, const std::uint16_t* lut, I2Matrix* bild, int)
{
    if (maximum < 0)
        return 1;
    // Handles a single image instead of three planes. The unnamed last parameter has no influence
    // on the result.
    return Protokolliert(kLutSchritt,
                         [&] { return WendeLutAufEbeneAn(bild->columns, bild->rows, bild->pixels, maximum, lut); });
}

int BildAlgorithmenInterface1::LookUpTransformation2Invers(int maximum, const std::uint16_t* lut, C3I2Matrizen* bild)
{
    // This test cannot be left to LookUpTransformation2, because MitInverserLut sizes its table
    // from the maximum before that slot is called.
    if (maximum < 0)
        return 1;
    // Applies the inverse through the forward slot, which supplies the logging. If the inverse
    // cannot be built, the answer is 1, nothing is logged and the image stays unchanged.
    return MitInverserLut(maximum, lut, [&](const std::uint16_t* invers) {
        return LookUpTransformation2(maximum, invers, bild);
    });
}

int BildAlgorithmenInterface1::LookUpTransformation2StreifenInvers(int maximum, const std::uint16_t* lut,
                                                                   I2Matrix* bild, int flag)
{
    if (maximum < 0)
        return 1;
    // The flag is merely handed on; the forward slot does not read it.
    return MitInverserLut(maximum, lut, [&](const std::uint16_t* invers) {
        return LookUpTransformation2Streifen(maximum, invers, bild, flag);
    });
}

// Block doubles from P3 on form the curve record of the kinds that read one. A kind outside
// 0..16 writes nothing and is refused.
int BildAlgorithmenInterface1::ErzeugeLutAusPrm(int maximum, std::uint16_t* lut, int block)
{
    if (maximum < 0)
        return 1;
    // Blocks 1 to 3 select their own entry, and every other number falls back to entry 0: block 2
    // reads prmLut[2], blocks 0, 7 and -1 read prmLut[0]. The index therefore cannot leave 0..3.
    const AlgorithmenPrmBlockLut& prm = prmLut[block >= 1 && block <= 3 ? block : 0];
    const double* p = prm.DPrm;
    const double* kurve = p + 3;
    // At most kMaxKnie - 1 further knees, so no double past the block is read.
    const int knie = std::clamp(prm.IPrm[1], 0, kMaxKnie - 1) + 1;
    // The first integer of the block is the kind. Most kinds go through the public slots below, so
    // a table built from a block equals one built by calling the slot with the same values.
    switch (prm.IPrm[0])
    {
    case 0: return LutIdentitaet(maximum, lut, 0);
    // The first two doubles are amplitude and width and the third is the exponent of kind 2. They
    // lie before the curve record, so these settings and a curve can stand in one block together.
    case 1: return LutGauss(maximum, lut, p[0], p[1]);
    case 2: return LutPotenz(maximum, p[2], lut);
    case 3: return LutExp(maximum, lut);
    case 4: return LutLog(maximum, lut);
    case 5: return LutSKurveBegrenzt(maximum, kurve, lut);
    case 6: return LutSKurveUnten(maximum, kurve, lut);
    // The trailing 0.0 only fills a parameter that LutSrgb does not read.
    case 7: return LutSrgb(maximum, lut, 0.0);
    case 8: return LutSKurveZweiKnicke(maximum, kurve, lut);
    // The block stores the knees beyond the first, so the clamp above adds one: an entry of 0 or
    // less gives 1 knee, and an entry that is too large gives kMaxKnie. Kinds 9 and 10 read the
    // same record and differ only in how the curve is drawn.
    case 9: return LutBezierZug(maximum, knie, kurve, lut);
    case 10: return LutKnickZug(maximum, knie, kurve, lut);
    case 11: return LutSKurveMonoton(maximum, kurve, lut);
    case 12: return SKurveBegrenztSrgb(maximum, kurve, lut);
    case 13: return LutWurzel8(maximum, lut);
    case 14: return LutQuadrat8(maximum, lut, 0);
    case 15: return LutWurzelBit(maximum, lut);
    // Takes nothing from the block except its kind, so changing the doubles has no effect on this
    // table.
    case 16: return LutStuetzpunkte(maximum, lut);
    default: return 1;
    }
}

int BildAlgorithmenInterface1::LutBereichAnpassen(int start, int ende, int maximum, std::uint16_t* lut)
{
    if (maximum < 0)
        return 1;
    // Works on the table passed in. Start and end are handed on as given; only the maximum is
    // tested in this slot.
    return StreckeLutAufBereich(start, ende, maximum, lut);
}

// Uses the kind numbers of ErzeugeLutAusPrm. With a maximum of 4095, kinds 14 and 16 report input
// 255 and output 4095, kind 13 reports input 4095 and output 255, and all others report 4095 for
// both. Both result pointers are written on every call.
int BildAlgorithmenInterface1::LutGroessen(int maximum, int art, int* eingabeMaximum, int* ausgabeMaximum)
{
    *eingabeMaximum = art == 14 || art == 16 ? 255 : maximum;
    *ausgabeMaximum = art == 13 ? 255 : maximum;
    return 0;
}

int BildAlgorithmenInterface1::LutIdentitaet(int maximum, std::uint16_t* lut, int)
{
    return maximum < 0 ? 1 : ErzeugeIdentitaetsLut(maximum, lut);
}

int BildAlgorithmenInterface1::LutGauss(int maximum, std::uint16_t* lut, double amplitude, double breite)
{
    // The conditional tests the maximum before the generator can touch the table, the pattern of
    // all slots that call an Erzeuge function.
    return maximum < 0 ? 1 : ErzeugeGaussLut(maximum, lut, amplitude, breite);
}

int BildAlgorithmenInterface1::LutPotenz(int maximum, double exponent, std::uint16_t* lut)
{
    // The generator expects the table before the exponent, the reverse of the slot's own order.
    return maximum < 0 ? 1 : ErzeugePotenzLut(maximum, lut, exponent);
}

int BildAlgorithmenInterface1::LutIndexPotenz(int maximum, double exponent, std::uint16_t* lut)
{
    // Same shape as LutPotenz with a different generator. No kind in ErzeugeLutAusPrm leads here,
    // so this table is available only by calling the slot.
    return maximum < 0 ? 1 : ErzeugePotenzLutAbsolut(maximum, lut, exponent);
}

int BildAlgorithmenInterface1::LutExp(int maximum, std::uint16_t* lut)
{
    return maximum < 0 ? 1 : ErzeugeExpLut(maximum, lut);
}

int BildAlgorithmenInterface1::LutLog(int maximum, std::uint16_t* lut)
{
    return maximum < 0 ? 1 : ErzeugeLogLut(maximum, lut);
}

int BildAlgorithmenInterface1::LutInvertieren(int maximum, const std::uint16_t* lut, std::uint16_t* invers)
{
    // Returns the answer of LutInvers unchanged, whereas MitInverserLut reduces any failure to 1.
    // The target needs maximum + 1 entries, 1024 for a maximum of 1023.
    return LutInvers(maximum, lut, invers);
}

int BildAlgorithmenInterface1::LutSKurveBegrenzt(int maximum, const double* kurve, std::uint16_t* lut)
{
    // The slot has no test of its own here; the maximum goes straight to the curve function, whose
    // answer is returned. The other slots that take a curve record work the same way.
    return SKurveBegrenzt(maximum, kurve, lut);
}

int BildAlgorithmenInterface1::LutSKurveUnten(int maximum, const double* kurve, std::uint16_t* lut)
{
    return SKurveUnten(maximum, kurve, lut);
}

int BildAlgorithmenInterface1::LutSKurveZweiKnicke(int maximum, const double* kurve, std::uint16_t* lut)
{
    return SKurveZweiKnicke(maximum, kurve, lut);
}

int BildAlgorithmenInterface1::LutBezierZug(int maximum, int knicke, const double* parameter, std::uint16_t* lut)
{
    // Shares KurvenZug with LutKnickZug; the flag is true here and false there. The knee count is
    // limited only in ErzeugeLutAusPrm, so a direct caller must supply a record long enough for
    // the count it passes.
    return KurvenZug(maximum, knicke, parameter, true, lut);
}

int BildAlgorithmenInterface1::LutKnickZug(int maximum, int knicke, const double* parameter, std::uint16_t* lut)
{
    return KurvenZug(maximum, knicke, parameter, false, lut);
}

int BildAlgorithmenInterface1::LutSrgb(int maximum, std::uint16_t* lut, double)
{
    return maximum < 0 ? 1 : ErzeugeSrgbLut(maximum, lut);
}

int BildAlgorithmenInterface1::LutSKurveMonoton(int maximum, const double* kurve, std::uint16_t* lut)
{
    return SKurveMonoton(maximum, kurve, lut);
}

int BildAlgorithmenInterface1::LutWurzel8(int maximum, std::uint16_t* lut)
{
    return maximum < 0 ? 1 : ErzeugeWurzelLut8(maximum, lut);
}

int BildAlgorithmenInterface1::LutQuadrat8(int maximum, std::uint16_t* lut, int)
{
    // The unnamed last parameter is not read; ErzeugeLutAusPrm passes 0 for it.
    return maximum < 0 ? 1 : ErzeugeQuadratLut8(maximum, lut);
}

int BildAlgorithmenInterface1::LutStuetzpunkte(int maximum, std::uint16_t* lut)
{
    return maximum < 0 ? 1 : KopiereKurvenStuetzpunkte(maximum, lut);
}

int BildAlgorithmenInterface1::LutWurzelBit(int maximum, std::uint16_t* lut)
{
    // Unlike the curve slots, this one takes no shape parameters: the maximum alone determines the
    // table.
    return maximum < 0 ? 1 : ErzeugeWurzelBitLut(maximum, lut);
}
