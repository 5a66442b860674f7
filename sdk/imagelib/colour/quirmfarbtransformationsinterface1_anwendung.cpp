/*
 * Runs the object's colour matrices over plane triples, mosaics and single values. An image call
 * resolves its mode, clears the time table with a start entry, checks the matrix where a 3 x 3
 * kernel needs it, hands the pixels to a free kernel function and logs the step under a fixed
 * name. Methods that take white levels go through Bereite, which also builds the kernel matrix and
 * the per-channel limits; the others use a matrix as stored or its inverse. An image call that
 * cannot run its kernel returns 0 and leaves a time table holding just the start entry.
 */
#include "colour/quirmfarbtransformationsinterface1.h"

#include "colour/farbkernel.h"
#include "colour/weissabgleich.h"
#include "core/c3i2matrizen.h"
#include "core/ctimetable.h"
#include "core/i1matrix.h"
#include "core/i2matrix.h"
#include "filters/lutanwendung.h"

#include <cstdio>

namespace {

// Goes to InverseIterativ for the inverse of both the colour matrix and the output matrix.
constexpr double kInversToleranz = 1e-4;

// Entries of block 12000 that give an operation's default mode.
enum Eintrag {
    // The values are positions in modi_, so renumbering one makes its operation read the default
    // of another. 27 and 28 have no name here, and kPaarBM serves all three pair mosaics.
    kOhneWeissabgleich = 7,
    kRG = 8,
    kBG = 9,
    kRB = 10,
    kInvers = 11,
    kXYZ = 12,
    kXYZI = 13,
    kTYTint = 14,
    kMonitor = 15,
    kMonitorInvers = 16,
    kFarbTransformation = 17,
    kMitOffset = 18,
    kMitOffsetUndLut = 19,
    kAufRGB888 = 20,
    kAufRGB888Direkt = 21,
    kBM8 = 22,
    kBM8MitEingangsLut = 23,
    kBM = 24,
    kBMLut = 25,
    kPaarBM = 26,
    kGamut = 29,
    kBMGamutLut = 30,
};

// Step names of the four plane kernels by mode 0 to 3.
constexpr const char* kNamenFarbmatrix[4] = {"FarbTransformationInt_3x3", "FarbTransformationEinfach_3x3",
                                             "FarbTransformationDouble_3x3", "FarbTransformationFloat_3x3"};
// The order must match kKernel in Ebenenkernel, because one index picks both the kernel and the
// name that is logged for it.
constexpr const char* kNamenMonitor[4] = {"FarbTransformationMonitorInt_3x3", "FarbTransformationMonitorEinfach_3x3",
                                          "FarbTransformationMonitorDouble_3x3",
                                          "FarbTransformationMonitorFloat_3x3"};
constexpr const char* kNamenMonitorInvers[4] = {
    "FarbTransformationMonitorInversInt_3x3", "FarbTransformationMonitorInversEinfach_3x3",
    "FarbTransformationMonitorInversDouble_3x3", "FarbTransformationMonitorInversFloat_3x3"};
// Shared by FarbTransformationBMLut and both BM8 methods, so a time table entry with this name
// does not tell which of them ran.
constexpr const char* kMosaikName = "FarbTransformationBMIntLut_3x3mOmG";

// Gate before each 3 x 3 kernel: the kernels get a bare pointer to nine doubles and no matrix
// size. An expanded matrix such as 3 x 10 fails here, and so does one with no element array.
bool Ist3x3(const DMatrix& m)
{
    return m.rows == 3 && m.columns == 3 && m.elements;
}

// The inverse of a square matrix (tolerance 1e-4); any other matrix as it is.
void InverseOderSelbst(const DMatrix& m, DMatrix* aus)
{
    // The copy comes first so that a non-square matrix still yields a defined result. A 3 x 10
    // source stays 3 x 10 and is then turned away by the callers through Ist3x3, while a square
    // one goes on to the inversion.
    aus->Kopiere(&m);
    if (m.rows == m.columns && m.rows > 0)
        m.InverseIterativ(aus, kInversToleranz, m.rows, m.columns);
}

}  // namespace

// A negative mode asks for the stored default: -1 with entry 17 gives modi_[17], while 2 comes
// back as 2. The result is not limited to a range, so each caller must decide what modes beyond
// its known ones do.
int QuirmFarbtransformationsInterface1::Modus(int modus, int eintrag) const
{
    return modus < 0 ? modi_[eintrag] : modus;
}

// Must run before the first Schritt of a call, since it clears the table and would wipe that
// entry. A 480 x 640 image gives "Start : 480 640 0 0"; the last two numbers are fixed, and
// snprintf cuts the text to the label length.
void QuirmFarbtransformationsInterface1::Start(int zeilen, int spalten)
{
    zeitTabelle_->Clear();
    char text[CTimeTable::kLabelLaenge];
    std::snprintf(text, sizeof text, "Start : %d %d %d %d", zeilen, spalten, 0, 0);
    zeitTabelle_->AddEntry(0, text);
}

// Callers pass the kernel call itself as the second argument. Arguments are evaluated before the
// body runs, so the entry is added once the kernel has finished, and the kernel's result passes
// through unchanged.
int QuirmFarbtransformationsInterface1::Schritt(const char* name, int ergebnis)
{
    zeitTabelle_->AddEntry(1, name);
    return ergebnis;
}

// Works in place on the three planes. The size is taken from r alone, so g and b must hold at
// least as many pixels. The matrix must already have passed Ist3x3, and namen must have four
// entries.
int QuirmFarbtransformationsInterface1::Ebenenkernel(int art, I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum,
                                                     const DMatrix& matrix, const char* const* namen)
{
    using Kernel = int (*)(int, const double*, int, int, std::uint16_t*, std::uint16_t*, std::uint16_t*);
    static constexpr Kernel kKernel[4] = {WendeFarbtransformationAn, WendeFarbtransformationEinfachAn,
                                          WendeFarbtransformationDoubleAn, WendeFarbtransformationFloatAn};
    // An art outside 0 to 3 falls back to the integer kernel, which keeps both table lookups in
    // range.
    const int k = art >= 0 && art <= 3 ? art : 0;
    // Kernels take columns before rows, the reverse of Start. Swapping the two would compile
    // without complaint, since both are plain integers.
    const int ergebnis = kKernel[k](maximum, matrix.elements, r->columns, r->rows, r->pixels, g->pixels, b->pixels);
    return Schritt(namen[k], ergebnis);
}

// The kernel matrix (the source, times D when asked) and the white limits scaled to skala;
// -1 when the source is not 3 x 3 (no kernel may run then).
int QuirmFarbtransformationsInterface1::MosaikMatrix(const DMatrix* quelle, const double* weiss, int skala,
                                                     double* matrix, std::int32_t* grenzen, bool mitWeissabgleich)
{
    // Leaves matrix and grenzen unwritten on failure, so callers must not use them after -1.
    if (!Ist3x3(*quelle))
        return -1;
    double d[3];
    BerechneWeissabgleichAusPegeln(weiss, skala, d, grenzen);
    // The gains multiply columns, not rows, so each input channel is balanced before the matrix
    // mixes the channels. With gains 1.5, 1 and 2, a row 2, -1, 0.5 becomes 3, -1, 1. Without
    // mitWeissabgleich the factor is 1 and the source is copied, but the limits above are still
    // computed.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            matrix[3 * r + c] = quelle->elements[3 * r + c] * (mitWeissabgleich ? d[c] : 1.0);
    return 0;
}

// The frame up to the kernel: start entry, model-number test and kernel matrix with its
// white limits; false when no kernel may run.
bool QuirmFarbtransformationsInterface1::Bereite(int zeilen, int spalten, std::int32_t modell, const DMatrix& quelle,
                                                 const double* weiss, int skala, bool mitWeissabgleich,
                                                 double* matrix, std::int32_t* grenzen)
{
    // The start entry is written even when the tests then fail. The model test comes first, so a
    // model above 2 skips the matrix work and leaves matrix and grenzen uninitialised; callers
    // return at once on false.
    Start(zeilen, spalten);
    return modell <= 2 && MosaikMatrix(&quelle, weiss, skala, matrix, grenzen, mitWeissabgleich) == 0;
}

// --- Planes --------------------------------------------------------------------------------

int QuirmFarbtransformationsInterface1::FarbTransformation(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum,
                                                           const double* weiss, int modus)
{
    modus = Modus(modus, kFarbTransformation);
    double m[9];
    std::int32_t l[3];
    if (!Bereite(r->rows, r->columns, farbModell_, wirksameFarbmatrix_, weiss, maximum, true, m, l))
        return 0;
    // Modes 0 to 3 pick one of the four plane kernels, which take a single maximum for all
    // channels. The balanced matrix is wrapped in a DMatrix because Ebenenkernel expects that
    // type; the limits in l play no part on this path.
    if (modus >= 0 && modus <= 3) {
        DMatrix ed(3, 3);
        std::copy(m, m + 9, ed.elements);
        return Ebenenkernel(modus, r, g, b, maximum, ed, kNamenFarbmatrix);
    }
    // Reached by each mode outside 0 to 3, including a stored default that is itself negative.
    // This kernel takes the limits per channel from l instead of the common maximum.
    return Schritt("FarbTransformationInt_3x3mG",
                   WendeFarbtransformation2An(l, m, r->columns, r->rows, r->pixels, g->pixels, b->pixels));
}

int QuirmFarbtransformationsInterface1::FarbTransformationOhneWeissabgleich(I2Matrix* r, I2Matrix* g, I2Matrix* b,
                                                                            int maximum, int modus)
{
    modus = Modus(modus, kOhneWeissabgleich);
    Start(r->rows, r->columns);
    // Models above 2 have no 3 x 3 kernel here, so they go through the per-pixel path whatever the
    // mode. Mode 4 forces the same path for the lower models. The matrix test below does not apply
    // to it, and the reported result is 0.
    if (farbModell_ > 2 || modus == 4) {
        TransformiereEbenen(r, g, b, maximum);
        return Schritt("Transformation00", 0);
    }
    if (!Ist3x3(wirksameFarbmatrix_))
        return 0;
    // Uses the stored matrix without white gains. A mode such as 7, or a negative default, becomes
    // 0 and runs the integer kernel.
    return Ebenenkernel(modus >= 0 && modus <= 3 ? modus : 0, r, g, b, maximum, wirksameFarbmatrix_,
                        kNamenFarbmatrix);
}

int QuirmFarbtransformationsInterface1::FarbTransformationInvers(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum,
                                                                 int modus)
{
    modus = Modus(modus, kInvers);
    Start(r->rows, r->columns);
    // Unlike the forward direction there is no per-pixel fallback: a model above 2 leaves the
    // planes untouched and returns 0.
    if (farbModell_ > 2)
        return 0;
    DMatrix inverse;
    // The inverse is computed anew on each call and nothing is cached, so a changed colour matrix
    // takes effect with the next call.
    InverseOderSelbst(wirksameFarbmatrix_, &inverse);
    if (!Ist3x3(inverse))
        return 0;
    return Ebenenkernel(modus >= 0 && modus <= 3 ? modus : 0, r, g, b, maximum, inverse, kNamenFarbmatrix);
}

int QuirmFarbtransformationsInterface1::FarbTransformationMonitor(I2Matrix* r, I2Matrix* g, I2Matrix* b,
                                                                  int maximum, int modus)
{
    modus = Modus(modus, kMonitor);
    Start(r->rows, r->columns);
    // The output matrix does not depend on the colour model, so farbModell_ is not tested here or
    // in the inverse direction. Only the shape decides whether a kernel runs.
    if (!Ist3x3(ausgabematrix_))
        return 0;
    return Ebenenkernel(modus >= 0 && modus <= 3 ? modus : 0, r, g, b, maximum, ausgabematrix_, kNamenMonitor);
}

int QuirmFarbtransformationsInterface1::FarbTransformationMonitorInvers(I2Matrix* r, I2Matrix* g, I2Matrix* b,
                                                                        int maximum, int modus)
{
    modus = Modus(modus, kMonitorInvers);
    Start(r->rows, r->columns);
    DMatrix inverse;
    InverseOderSelbst(ausgabematrix_, &inverse);
    if (!Ist3x3(inverse))
        return 0;
    return Ebenenkernel(modus >= 0 && modus <= 3 ? modus : 0, r, g, b, maximum, inverse, kNamenMonitorInvers);
}

// Common frame for the RG, BG and RB plane methods, which differ in their matrix group, kernel,
// per-pixel method and the two step names. No white levels are involved; the group's matrices b1
// and b2 are used as stored.
int QuirmFarbtransformationsInterface1::Paarebenen(
    Matrixgruppe& gruppe,
    int (*kernel)(int, const double*, const double*, int, int, std::uint16_t*, std::uint16_t*, std::uint16_t*),
    int (QuirmFarbtransformationsInterface1::*proPixel)(I2Matrix*, I2Matrix*, I2Matrix*, int), const char* kernelName,
    const char* pixelName, I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum)
{
    Start(r->rows, r->columns);
    // The group's own model decides here, not farbModell_, so one pair can take the per-pixel path
    // while another still uses its kernel.
    if (gruppe.modell > 2) {
        (this->*proPixel)(r, g, b, maximum);
        return Schritt(pixelName, 0);
    }
    // Both matrices must be 3 x 3, because the kernel reads nine doubles from each. If one fails,
    // the planes stay as they are.
    if (!Ist3x3(gruppe.b1) || !Ist3x3(gruppe.b2))
        return 0;
    return Schritt(kernelName, kernel(maximum, gruppe.b1.elements, gruppe.b2.elements, r->columns, r->rows, r->pixels,
                                      g->pixels, b->pixels));
}

int QuirmFarbtransformationsInterface1::FarbTransformationRG(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum,
                                                             int modus)
{
    Modus(modus, kRG);
    return Paarebenen(rg_, WendeFarbtransformationRGAn, &QuirmFarbtransformationsInterface1::TransformiereEbenenRG,
                      "FarbTransformationIntRG_3x3", "Transformation00RG", r, g, b, maximum);
}

int QuirmFarbtransformationsInterface1::FarbTransformationBG(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum,
                                                             int modus)
{
    Modus(modus, kBG);
    return Paarebenen(bg_, WendeFarbtransformationBGAn, &QuirmFarbtransformationsInterface1::TransformiereEbenenBG,
                      "FarbTransformationIntBG_3x3", "Transformation00BG", r, g, b, maximum);
}

int QuirmFarbtransformationsInterface1::FarbTransformationRB(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum,
                                                             int modus)
{
    Modus(modus, kRB);
    return Paarebenen(rb_, WendeFarbtransformationRBAn, &QuirmFarbtransformationsInterface1::TransformiereEbenenRB,
                      "FarbTransformationIntRB_3x3", "Transformation00RB", r, g, b, maximum);
}

int QuirmFarbtransformationsInterface1::TransformationXYZ(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum,
                                                          int modus)
{
    Modus(modus, kXYZ);
    Start(r->rows, r->columns);
    // There is no model or matrix test at this level; the plane method does the work and its
    // return value is handed on. The XYZI and TYTint methods below follow the same pattern.
    return Schritt("Transformation00XYZ", TransformiereEbenenXYZ(r, g, b, maximum));
}

int QuirmFarbtransformationsInterface1::TransformationXYZI(I2Matrix* x, I2Matrix* y, I2Matrix* z, int maximum,
                                                           int modus)
{
    Modus(modus, kXYZI);
    Start(x->rows, x->columns);
    return Schritt("Transformation00XYZI", TransformiereEbenenXYZI(x, y, z, maximum));
}

int QuirmFarbtransformationsInterface1::TransformationTYTint(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum,
                                                             int modus)
{
    Modus(modus, kTYTint);
    Start(r->rows, r->columns);
    return Schritt("Transformation00TYTint", TransformiereEbenenTYTint(r, g, b, maximum));
}

int QuirmFarbtransformationsInterface1::FarbTransformationMitOffsetUndLut(I2Matrix* r, I2Matrix* g, I2Matrix* b,
                                                                          int maximum, const double* weiss,
                                                                          int offset, const std::uint16_t* lut,
                                                                          int modus)
{
    modus = Modus(modus, kMitOffsetUndLut);
    double m[9];
    std::int32_t l[3];
    if (!Bereite(r->rows, r->columns, farbModell_, wirksameFarbmatrix_, weiss, maximum, true, m, l))
        return 0;
    // Mode 0 limits all channels with the one maximum; each other mode uses the separate limits in
    // l. Both kernels take the same balanced matrix, offset and lut, and the step names match
    // those of FarbTransformationMitOffset, which runs without a table.
    if (modus == 0)
        return Schritt("FarbTransformationInt_3x3mO",
                       WendeFarbtransformationMitOffsetUndLutAn(offset, maximum, m, r->columns, r->rows, r->pixels,
                                                                g->pixels, b->pixels, lut));
    return Schritt("FarbTransformationInt_3x3mOmG",
                   WendeFarbtransformation2MitOffsetUndLutAn(offset, l, m, r->columns, r->rows, r->pixels, g->pixels,
                                                             b->pixels, lut));
}

int QuirmFarbtransformationsInterface1::FarbTransformationMitOffset(I2Matrix* r, I2Matrix* g, I2Matrix* b,
                                                                    int maximum, const double* weiss, int offset,
                                                                    int modus)
{
    modus = Modus(modus, kMitOffset);
    double m[9];
    std::int32_t l[3];
    if (!Bereite(r->rows, r->columns, farbModell_, wirksameFarbmatrix_, weiss, maximum, true, m, l))
        return 0;
    // The same split as in the variant with a lut: mode 0 takes the common maximum, each other
    // mode the limits per channel.
    if (modus == 0)
        return Schritt("FarbTransformationInt_3x3mO",
                       WendeFarbtransformationMitOffsetAn(offset, maximum, m, r->columns, r->rows, r->pixels,
                                                          g->pixels, b->pixels));
    return Schritt("FarbTransformationInt_3x3mOmG",
                   WendeFarbtransformation2MitOffsetAn(offset, l, m, r->columns, r->rows, r->pixels, g->pixels,
                                                       b->pixels));
}

int QuirmFarbtransformationsInterface1::KorrigiereFarbGamut(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum,
                                                            const std::uint16_t* tabelle, int modus)
{
    modus = Modus(modus, kGamut);
    Start(r->rows, r->columns);
    // Mode 1 runs the table over the three planes through their raw pixel pointers; each other
    // mode runs the gamut correction on the matrix objects. Both get the same tabelle, and neither
    // uses a colour matrix, so no shape test is needed.
    if (modus == 1)
        return Schritt("LookUpTransformation", WendeLutAufDreiEbenenAn(r->columns, r->rows, r->pixels, g->pixels,
                                                                       b->pixels, maximum, tabelle));
    return Schritt("FarbGamutKorrektur", WendeFarbGamutKorrekturAn(r, g, b, maximum, tabelle));
}

// --- Mosaics and windows -------------------------------------------------------------------

int QuirmFarbtransformationsInterface1::FarbTransformationBM(I2Matrix* mosaik, int muster, int maximum,
                                                             const double* weiss, int offset, int modus)
{
    modus = Modus(modus, kBM);
    double m[9];
    std::int32_t l[3];
    if (!Bereite(mosaik->rows, mosaik->columns, farbModell_, wirksameFarbmatrix_, weiss, maximum, true, m, l))
        return 0;
    // Only mode 1 selects the 4 x 4 kernel, and each other value runs the standard one. Both work
    // on the mosaic itself and take the limits from l, so maximum matters just for scaling those
    // limits in Bereite.
    if (modus == 1)
        return Schritt("FarbTransformationBMIntLut_3x3mO_4x4",
                       WendeFarbtransformationBM4x4An(muster, offset, l, m, mosaik));
    return Schritt("FarbTransformationBMIntLut_3x3mO", WendeFarbtransformationBMAn(muster, offset, l, m, mosaik));
}

int QuirmFarbtransformationsInterface1::FarbTransformationBMLut(I2Matrix* mosaik, int muster, int maximum,
                                                                const double* weiss, int offset,
                                                                const std::uint16_t* lut, int modus)
{
    Modus(modus, kBMLut);
    double m[9];
    std::int32_t l[3];
    if (!Bereite(mosaik->rows, mosaik->columns, farbModell_, wirksameFarbmatrix_, weiss, maximum, true, m, l))
        return 0;
    return Schritt(kMosaikName, WendeFarbtransformationBMMitLutAn(muster, offset, l, m, mosaik, lut));
}

int QuirmFarbtransformationsInterface1::FarbTransformationBMGamutLut(I2Matrix* mosaik, int muster, int maximum,
                                                                     const double* weiss, int offset, int sockel,
                                                                     const std::uint16_t* tabelle, int modus)
{
    Modus(modus, kBMGamutLut);
    double m[9];
    std::int32_t l[3];
    if (!Bereite(mosaik->rows, mosaik->columns, farbModell_, wirksameFarbmatrix_, weiss, maximum, true, m, l))
        return 0;
    // Here sockel goes to the kernel beside offset as a value of its own; it has no influence on
    // the matrix or the limits.
    return Schritt("FarbTransformationBMGamutLut_3x3mO",
                   WendeFarbGamutKorrekturBMAn(muster, offset, l, m, sockel, tabelle, mosaik));
}

// Shared by the three pair mosaics. The caller must pass a kernel and a matrix group that belong
// together, since nothing here checks that they match.
int QuirmFarbtransformationsInterface1::PaarMosaik(
    int (*kernel)(int, int, const std::int32_t*, const double*, const double*, I2Matrix*), const Matrixgruppe& gruppe,
    const char* name, I2Matrix* mosaik, int muster, int maximum, const double* weiss, int offset, int eintrag,
    int modus)
{
    Modus(modus, eintrag);
    double m1[9];
    double m2[9];
    std::int32_t l[3];
    // The first matrix comes from Bereite, which also writes the start entry, so the second uses
    // MosaikMatrix directly and the table is not cleared twice. The || skips the second step when
    // the first fails. Both calls fill l from the same weiss and maximum, so the limits suit both
    // matrices.
    if (!Bereite(mosaik->rows, mosaik->columns, gruppe.modell, gruppe.b1, weiss, maximum, true, m1, l) ||
        MosaikMatrix(&gruppe.b2, weiss, maximum, m2, l, true) != 0)
        return 0;
    return Schritt(name, kernel(muster, offset, l, m1, m2, mosaik));
}

int QuirmFarbtransformationsInterface1::FarbTransformationRGBM(I2Matrix* mosaik, int muster, int maximum,
                                                               const double* weiss, int offset, int modus)
{
    return PaarMosaik(WendeFarbtransformationRGBMAn, rg_, "FarbTransformationRGBMIntLut_3x3mO", mosaik, muster,
                      maximum, weiss, offset, kPaarBM, modus);
}

int QuirmFarbtransformationsInterface1::FarbTransformationBGBM(I2Matrix* mosaik, int muster, int maximum,
                                                               const double* weiss, int offset, int modus)
{
    return PaarMosaik(WendeFarbtransformationBGBMAn, bg_, "FarbTransformationBGBMIntLut_3x3mO", mosaik, muster,
                      maximum, weiss, offset, kPaarBM, modus);
}

int QuirmFarbtransformationsInterface1::FarbTransformationRBBM(I2Matrix* mosaik, int muster, int maximum,
                                                               const double* weiss, int offset, int modus)
{
    return PaarMosaik(WendeFarbtransformationRBBMAn, rb_, "FarbTransformationRBBMIntLut_3x3mO", mosaik, muster,
                      maximum, weiss, offset, kPaarBM, modus);
}

int QuirmFarbtransformationsInterface1::FarbTransformationBM8MitEingangsLut(const I1Matrix* mosaik, I2Matrix* ziel,
                                                                            int muster, int ausgabeMaximum,
                                                                            const std::uint16_t* eingang,
                                                                            const double* weiss, int offset,
                                                                            int modus)
{
    Modus(modus, kBM8MitEingangsLut);
    double m[9];
    std::int32_t l[3];
    if (!Bereite(mosaik->rows, mosaik->columns, farbModell_, wirksameFarbmatrix_, weiss, ausgabeMaximum, true, m, l))
        return 0;
    // An offset of 0 selects a kernel that takes no offset at all; each other value, negative ones
    // included, selects the one that does. The 8-bit mosaic is a const input and the result goes
    // to ziel.
    const int ergebnis =
        offset != 0
            ? WendeFarbtransformationBM8MitEingangsLutUndOffsetAn(muster, offset, l, ausgabeMaximum, eingang, m,
                                                                  mosaik, ziel)
            : WendeFarbtransformationBM8MitEingangsLutAn(muster, l, ausgabeMaximum, eingang, m, mosaik, ziel);
    return Schritt(kMosaikName, ergebnis);
}

int QuirmFarbtransformationsInterface1::FarbTransformationBM8(const I1Matrix* mosaik, I2Matrix* ziel, int muster,
                                                              int ausgabeMaximum, const double* weiss, int offset,
                                                              int modus)
{
    Modus(modus, kBM8);
    double m[9];
    std::int32_t l[3];
    // The white limits are scaled to 255, the top of the 8-bit mosaic, while ausgabeMaximum
    // reaches the kernel separately. The variant with an input table scales them to ausgabeMaximum
    // instead, so the two calls are not interchangeable.
    if (!Bereite(mosaik->rows, mosaik->columns, farbModell_, wirksameFarbmatrix_, weiss, 255, true, m, l))
        return 0;
    const int ergebnis = offset != 0
                             ? WendeFarbtransformationBM8MitOffsetAn(muster, offset, l, ausgabeMaximum, m, mosaik, ziel)
                             : WendeFarbtransformationBM8An(muster, l, ausgabeMaximum, m, mosaik, ziel);
    return Schritt(kMosaikName, ergebnis);
}

int QuirmFarbtransformationsInterface1::FarbTransformationAufRGB888(const C3I2Matrizen* quelle, C3I1Matrix* ziel,
                                                                    int ersteZeile, int ersteSpalte, int maximum,
                                                                    const double* weiss, int offset,
                                                                    const std::uint16_t* lut, int modus)
{
    Modus(modus, kAufRGB888);
    double m[9];
    std::int32_t l[3];
    if (!Bereite(quelle->rows, quelle->columns, farbModell_, wirksameFarbmatrix_, weiss, maximum, true, m, l))
        return 0;
    // The start entry shows the size of quelle, not of ziel. The first row and column are passed
    // on unchecked, so keeping the window inside the images is up to the caller and the kernel.
    return Schritt("FarbTransformationIntLut_3x3mOmG",
                   WendeFarbtransformationAufRGB888An(offset, l, m, ersteZeile, ersteSpalte, quelle, ziel, lut));
}

int QuirmFarbtransformationsInterface1::FarbTransformationAufRGB888Direkt(const C3I2Matrizen* quelle,
                                                                          C3I1Matrix* ziel, int ersteZeile,
                                                                          int ersteSpalte, int maximum,
                                                                          const double* weiss, int offset,
                                                                          const std::uint16_t* lut, int modus)
{
    Modus(modus, kAufRGB888Direkt);
    double m[9];
    std::int32_t l[3];
    // The false is the one difference in processing from FarbTransformationAufRGB888: the matrix
    // goes in without white gains, while the limits still come from weiss. Both log the same step
    // name.
    if (!Bereite(quelle->rows, quelle->columns, farbModell_, wirksameFarbmatrix_, weiss, maximum, false, m, l))
        return 0;
    return Schritt("FarbTransformationIntLut_3x3mOmG",
                   WendeFarbtransformationAufRGB888An(offset, l, m, ersteZeile, ersteSpalte, quelle, ziel, lut));
}

// --- Single values -------------------------------------------------------------------------

int QuirmFarbtransformationsInterface1::FarbTransformationWert(double r, double g, double b, double* a0, double* a1,
                                                               double* a2, int)
{
    // The single-value methods from here on make no time table entry, so the record of the last
    // image call survives them. The unnamed last argument, where there is one, has no effect.
    return TransformiereWert(r, g, b, a0, a1, a2);
}

int QuirmFarbtransformationsInterface1::FarbTransformationRGWert(double r, double g, double b, double* a0,
                                                                 double* a1, double* a2, int)
{
    return TransformiereWertRG(r, g, b, a0, a1, a2);
}

int QuirmFarbtransformationsInterface1::FarbTransformationBGWert(double r, double g, double b, double* a0,
                                                                 double* a1, double* a2, int)
{
    return TransformiereWertBG(r, g, b, a0, a1, a2);
}

int QuirmFarbtransformationsInterface1::FarbTransformationRBWert(double r, double g, double b, double* a0,
                                                                 double* a1, double* a2, int)
{
    return TransformiereWertRB(r, g, b, a0, a1, a2);
}

int QuirmFarbtransformationsInterface1::TransformationXYZWert(double r, double g, double b, double* x, double* y,
                                                              double* z, int)
{
    return TransformiereWertXYZ(r, g, b, x, y, z);
}

int QuirmFarbtransformationsInterface1::TransformationXYZIWert(double x, double y, double z, double* r, double* g,
                                                               double* b, int)
{
    return TransformiereWertXYZI(x, y, z, r, g, b);
}

int QuirmFarbtransformationsInterface1::TransformationTYTintWert(double r, double g, double b, double* kelvin,
                                                                 double* y, double* tonung, int)
{
    return TransformiereWertTYTint(r, g, b, kelvin, y, tonung);
}

int QuirmFarbtransformationsInterface1::FarbTransformationMonitorWert(double a, double b, double c, double* a0,
                                                                      double* a1, double* a2)
{
    return TransformiereWertMonitor(a, b, c, a0, a1, a2);
}

int QuirmFarbtransformationsInterface1::FarbTransformationMonitorInversWert(double a, double b, double c,
                                                                            double* a0, double* a1, double* a2)
{
    return TransformiereWertMonitorInvers(a, b, c, a0, a1, a2);
}

int QuirmFarbtransformationsInterface1::HoleFarbtemperaturVonRGB(double r, double g, double b, double* kelvin,
                                                                 double* tonung, int)
{
    return BerechneFarbtemperaturVonRGB(r, g, b, kelvin, tonung);
}

int QuirmFarbtransformationsInterface1::HoleRGBVonFarbtemperatur(double* r, double* g, double* b, double kelvin,
                                                                 double tonung, int)
{
    // The argument order changes here: the colour temperature and tint lead as inputs, and the
    // three result pointers follow.
    return BerechneRGBVonFarbtemperatur(kelvin, tonung, r, g, b);
}
