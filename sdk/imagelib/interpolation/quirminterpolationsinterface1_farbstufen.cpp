// Colour stages of the interpolation facade: colour smoothing, desaturation, RGB dynamics,
// de-smearing, dual-output and tile-seam correction, RGB sampling, three-plane low-pass and
// subsampling, and checkerboard colour-difference interpolation. Each runs one kernel or one
// small object between a "Start" and an end entry.
#include "interpolation/quirminterpolationsinterface1.h"

#include "core/c3i2matrizen.h"
#include "core/bildhilfen.h"
#include "demosaicing/farbentsaettigung.h"
#include "development/cdualoutputcorrection.h"
#include "development/entschmierung.h"
#include "development/rgbdynamikanpassung.h"
#include "development/rgbextraktion.h"
#include "development/schachbrettfarbdifferenz.h"
#include "core/schachbrettfilter.h"
#include "development/trggbbitmapdestitchhv.h"
#include "general/binning.h"
#include "core/ebenenkopien.h"
#include "core/gaussfilter000.h"
#include "core/kastenfilter000.h"
#include "interpolation/laufergebnis.h"

#include <memory>

namespace {

// "Start" (step log cleared, mark set), the run with no int let out, then the end entry with
// the next tag, so that entries the run wrote come between.
template <class Lauf>
int Stufe(QuirmInterpolationsInterface1& f, const int (&zahlen)[4], const char* ende, Lauf&& lauf)
{
    // The four numbers arrive as an array reference, which lets callers write a plain braced list.
    // They appear unchanged in both the first and the last entry.
    Laufprotokoll& p = f.protokoll;
    p.schritte->Clear();
    p.Eintrag(0, "Start : %d %d %d %d", zahlen[0], zahlen[1], zahlen[2], zahlen[3]);
    // While this mark is up, a nested FuehreVerzeichnungAus neither clears the logs nor writes its
    // own start entry.
    p.innen = true;
    // Catching the int here, not in the caller, guarantees that the end entry is written and the
    // mark is lowered after a failed run too.
    const int ergebnis = OhneWurf(lauf);
    p.Eintrag(p.schritte->count, ende, zahlen[0], zahlen[1], zahlen[2], zahlen[3]);
    p.innen = false;
    return ergebnis;
}

// Shorthand for stages that work on a whole image: the log shows rows, columns and two zeros. The
// image is dereferenced before the run begins, so callers must check for null first.
template <class Lauf>
int Stufe(QuirmInterpolationsInterface1& f, const I2Matrix& bild, const char* ende, Lauf&& lauf)
{
    return Stufe(f, {bild.rows, bild.columns, 0, 0}, ende, lauf);
}

bool GleicheGroesse(const I2Matrix& a, const I2Matrix& b)
{
    return a.rows == b.rows && a.columns == b.columns;
}

// Copies a plane into another of its size; nothing when they differ in size or are one.
void KopiereFallsMoeglich(const I2Matrix& ein, I2Matrix& aus)
{
    // A size mismatch is passed over without any report, and equal pixel pointers mean the plane
    // is already in place.
    if (GleicheGroesse(ein, aus) && ein.pixels != aus.pixels)
        KopiereI2(ein, aus);
}

// Three outputs seen as one three-plane image; false when they differ in size.
bool AlsDreiEbenen(I2Matrix* a1, I2Matrix* a2, I2Matrix* a3, C3I2Matrizen& drei)
{
    // One size has to describe all three planes, because only the first output's rows and columns
    // are passed on.
    if (!GleicheGroesse(*a1, *a2) || !GleicheGroesse(*a1, *a3))
        return false;
    drei.SetzeDaten(a1->rows, a1->columns, a1->pixels, a2->pixels, a3->pixels);
    return true;
}

// The RGB dynamics object for a version, kept and its settings refreshed from raised flags.
RGBDynamikanpassungIfc& DynamikObjekt(QuirmInterpolationsInterface1& f, int version)
{
    // Every number except 14003 counts as 14002, so switching between two unknown versions keeps
    // the same object and its state.
    const int art = version == 14003 ? 14003 : 14002;
    ParameterBlock& block = *f.bloecke.Block(14001);
    auto& held = f.rgbDynamik;
    if (!held.objekt || held.art != art) {
        // The old object goes before the new one is built. If building throws, the holder is left
        // empty and the next call builds again, whatever kind is noted in art.
        held.objekt.reset();
        if (art == 14003)
            held.objekt = std::make_unique<RGBDynamikanpassung001>();
        else
            held.objekt = std::make_unique<RGBDynamikanpassung000>();
        held.art = art;
        // A new object has not seen the settings yet. Raising the flag sends them through the
        // refresh below even when the caller has changed nothing.
        block.geaendert = true;
    }
    if (block.geaendert) {
        held.objekt->SetzeParameter(block.doubles);
        if (art == 14002)
            held.objekt->SetzeMaximum(f.Maximalwert());
        // Lowered once the settings are handed over, so later calls with unchanged settings leave
        // the object as it is.
        block.geaendert = false;
    }
    // The general block's flag stays raised: the demosaicing lines read it as well.
    if (f.bloecke.Block(1999)->geaendert)
        held.objekt->SetzeMaximum(f.Maximalwert());
    return *held.objekt;
}

// Low-pass and subsampling: e1 (length) or e0 (step) below what filters anything copies the
// planes and answers 7.
int KopiereDrei(I2Matrix* const* ein, I2Matrix* const* aus)
{
    // Each plane is judged alone: one whose output differs in size is skipped while the others are
    // still copied, and the answer stays 7.
    for (int i = 0; i < 3; ++i)
        KopiereFallsMoeglich(*ein[i], *aus[i]);
    return 7;
}

// Pointers of different types fit in one list as const void*. The stages call this before they
// dereference an image for the log, so a null argument gets 8 and leaves no log entry.
bool Vorhanden(std::initializer_list<const void*> zeiger)
{
    for (const void* z : zeiger)
        if (z == nullptr)
            return false;
    return true;
}

} // namespace

int QuirmInterpolationsInterface1::FuehreFarbGlaettungAus(int version, I2Matrix* ein1, I2Matrix* ein2, I2Matrix* ein3,
                                                          I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3)
{
    if (!Vorhanden({ein1, ein2, ein3, aus1, aus2, aus3}))
        return 8;
    // Both objects are members of the facade and stay alive between calls. Only 9003 picks the
    // second one; any other number, including a negative one, runs the first.
    FarbGlaettung000& g = version == 9003 ? static_cast<FarbGlaettung000&>(farbGlaettung002) : farbGlaettung001;
    return OhneWurf([&] {
        // The monitor is reset before the new total goes in, and it advances only when the run
        // answers 0, so a failed run never shows as complete.
        protokoll.monitor.Reset();
        const int schritte = g.AnzahlSchritte();
        protokoll.monitor.total = schritte;
        const int r = g.Start(ein1, ein2, ein3, aus1, aus2, aus3);
        if (r == 0)
            protokoll.monitor.Weiter(schritte);
        return r;
    });
}

int QuirmInterpolationsInterface1::FuehreFarbentsaettigungAus(int version, CBereich_Offset* bereich, I2Matrix* ebene1,
                                                              I2Matrix* ebene2, I2Matrix* ebene3)
{
    if (!Vorhanden({bereich, ebene1, ebene2, ebene3}))
        return 8;
    if (version < 0)
        version = bloecke.Block(18001)->ints[5];
    const CBereich& b = *bereich;
    const int m = Maximalwert();
    const double* d = bloecke.Block(12001)->doubles;
    // The first two numbers are last minus first, not counts: rows 0 to 479 are logged as 479. The
    // region's origin follows them.
    return Stufe(*this, {b.lastRow - b.firstRow, b.lastColumn - b.firstColumn, b.firstRow, b.firstColumn},
                 "Ende : %d %d %d %d", [&] {
                     using Kern = int (*)(const CBereich*, int, double, double, double, double, double, double,
                                          double, double, I2Matrix*, I2Matrix*, I2Matrix*);
                     // Stands for each version the switch doesn't name. The kernels assigned here
                     // must share this one signature, and d[7] goes between d[4] and d[5] in the
                     // call.
                     Kern kern = FarbEntsaettigung00;
                     switch (version) {
                     case 12002: kern = FarbEntsaettigung02; break;
                     case 12003: kern = FarbEntsaettigung03; break;
                     case 12005: kern = FarbEntsaettigung05; break;
                     case 12006: kern = FarbEntsaettigung06; break;
                     // Called directly because it gets 0 where the other kernels get the maximum;
                     // the remaining arguments are the same and in the same order.
                     case 12007:
                         return FarbEntsaettigung07(&b, 0, d[0], d[1], d[2], d[3], d[4], d[7], d[5], d[6], ebene1,
                                                    ebene2, ebene3);
                     case 12008:
                     case 12009: {
                         // The product is cut toward zero, not rounded: 1.5 * 85 = 127.5 becomes
                         // 127. It takes the place of the maximum, and these two kernels do not
                         // receive d[0] and d[1].
                         const int a = static_cast<int>(d[2] * d[8]);
                         return (version == 12008 ? FarbEntsaettigung08 : FarbEntsaettigung09)(
                             &b, a, d[2], d[3], d[4], d[7], d[5], d[6], ebene1, ebene2, ebene3);
                     }
                     default: break;
                     }
                     return kern(&b, m, d[0], d[1], d[2], d[3], d[4], d[7], d[5], d[6], ebene1, ebene2, ebene3);
                 });
}

// Takes the value itself, so nothing can flow back to the caller; the variant below passes a
// pointer on to StartMitNachfuehrung instead.
int QuirmInterpolationsInterface1::FuehreRGBDynamikAus1(int version, int wert, I2Matrix* ebene1, I2Matrix* ebene2,
                                                        I2Matrix* ebene3)
{
    if (!Vorhanden({ebene1, ebene2, ebene3}))
        return 8;
    if (version < 0)
        version = bloecke.Block(18001)->ints[4];
    // Fetching the object inside the run means that an int thrown while it is built or refreshed
    // still becomes the result and still gets its end entry.
    return Stufe(*this, *ebene1, "Ende : %d %d %d %d",
                 [&] { return DynamikObjekt(*this, version).Start(wert, *ebene1, *ebene2, *ebene3); });
}

int QuirmInterpolationsInterface1::FuehreRGBDynamikAus(int version, int* wert, I2Matrix* ebene1, I2Matrix* ebene2,
                                                       I2Matrix* ebene3)
{
    if (!Vorhanden({wert, ebene1, ebene2, ebene3}))
        return 8;
    if (version < 0)
        version = bloecke.Block(18001)->ints[4];
    // The kept object is shared with the by-value variant above, so a change of version in either
    // call replaces it for both.
    return Stufe(*this, *ebene1, "Ende : %d %d %d %d", [&] {
        return DynamikObjekt(*this, version).StartMitNachfuehrung(wert, *ebene1, *ebene2, *ebene3);
    });
}

int QuirmInterpolationsInterface1::FuehreEntschmierungAus(int version, I2Matrix* bild)
{
    if (bild == nullptr)
        return 8;
    const ParameterBlock& b = *bloecke.Block(13001);
    const int m = Maximalwert();
    return Stufe(*this, *bild, "Ende : %d %d %d %d", [&] {
        // The default covers 13003 as well as unknown and negative numbers; a negative version is
        // not looked up in the settings here.
        switch (version) {
        case 13002: return Entschmierung002(*bild, b.doubles[0], b.doubles[1], m);
        case 13004: return Entschmierung004(*bild, b.doubles[0], b.doubles[1], m);
        case 13005: return Entschmierung005(*bild, b.doubles[0], b.doubles[1], m);
        default: return Entschmierung003(*bild, b.doubles[0], b.doubles[1], m);
        }
    });
}

int QuirmInterpolationsInterface1::FuehreEntschmierungBAus(int version, I2Matrix* bild)
{
    if (bild == nullptr)
        return 8;
    const ParameterBlock& b = *bloecke.Block(13001);
    const int m = Maximalwert();
    return Stufe(*this, *bild, "Ende : %d %d %d %d", [&] {
        // The two kernels have the same parameters, so the choice is made on the function itself.
        // They need a third double and an int from the block beyond what the kernels above use.
        return (version == 13003 ? EntschmierungB003 : EntschmierungB002)(*bild, b.doubles[0], b.doubles[1],
                                                                          b.doubles[2], b.ints[0], m);
    });
}

int QuirmInterpolationsInterface1::FuehreEntschmierung005Aus(int, I2Matrix* bild)
{
    if (bild == nullptr)
        return 8;
    const ParameterBlock& b = *bloecke.Block(13001);
    const int m = Maximalwert();
    // Runs the kernel that FuehreEntschmierungAus uses for 13005, with the same arguments,
    // whatever version is passed.
    return Stufe(*this, *bild, "Ende : %d %d %d %d",
                 [&] { return Entschmierung005(*bild, b.doubles[0], b.doubles[1], m); });
}

int QuirmInterpolationsInterface1::FuehreEntschmierungCAus(int, I2Matrix* bild)
{
    if (bild == nullptr)
        return 8;
    const ParameterBlock& b = *bloecke.Block(13001);
    const int m = Maximalwert();
    return Stufe(*this, *bild, "Ende : %d %d %d %d", [&] {
        // Reads the same five settings as the B kernels, so changing block 13001 affects both
        // stages.
        return EntschmierungC(*bild, b.doubles[0], b.doubles[1], b.doubles[2], b.ints[0], m);
    });
}

int QuirmInterpolationsInterface1::FuehreDualOutputKorrekturAus(int version, I2Matrix* bild)
{
    if (bild == nullptr)
        return 8;
    const ParameterBlock& b = *bloecke.Block(16001);
    return Stufe(*this, *bild, "Ende : %d %d %d %d", [&] {
        if (version == 16003 || version == 16004) {
            // Built anew for each call, so nothing is kept between images. Both kinds are held
            // through the RR00 pointer, which requires RR01 to derive from it.
            std::unique_ptr<CDualOutputCorrectionRR00> k;
            if (version == 16003)
                k = std::make_unique<CDualOutputCorrectionRR00>();
            else
                k = std::make_unique<CDualOutputCorrectionRR01>();
            // Settings must go in before Start, since the object is fresh and has been given none.
            k->SetzeParameter({b.ints[0], b.ints[1], b.ints[2]}, b.doubles[0]);
            return k->Start(*bild);
        }
        // The tile-seam equalisation answers a running maximum, no status.
        TRGGBBitmapDestitchHV naht(bild->columns, bild->rows, bild->pixels, version == 16002 ? b.ints[2] : 2);
        // Works on the image's own pixels. Only 16002 takes the last constructor argument from the
        // settings; all other versions reaching this point use 2.
        naht.Execute();
        return 0;
    });
}

int QuirmInterpolationsInterface1::FuehreRGBAbtastungAus(int version, int phase, I2Matrix* mosaik, I2Matrix* aus1,
                                                         I2Matrix* aus2, I2Matrix* aus3)
{
    if (!Vorhanden({mosaik, aus1, aus2, aus3}))
        return 8;
    if (version < 0)
        version = bloecke.Block(18001)->ints[9];
    return Stufe(*this, *mosaik, "RGBAbtastung : %d %d %d %d", [&] {
        // The four indices name the positions of the 2 x 2 Bayer cell relative to the phase:
        // itself, low bit flipped, high bit flipped, both flipped. Phase 1 gives 1, 0, 3 and 2.
        // The phase must be 0 to 3 for them to stay in that range.
        const int p = phase, p1 = phase ^ 1, p2 = phase ^ 2, p3 = 3 - phase;
        int erster = 0;
        // Each extraction runs even if an earlier one failed; the results are gathered in erster
        // and answered at the end.
        auto ebene = [&](int q, I2Matrix* aus) { Merke(erster, HoleBayerEbene(q, *mosaik, *aus)); };
        switch (version) {
        case 17003:
            ebene(p, aus1);
            ebene(p2, aus2);
            ebene(p3, aus3);
            break;
        case 17004:
        case 17005:
            // The first output serves as scratch space for the average. For 17004 it is filled
            // again afterwards, and that order matters: loading plane p earlier would mix it into
            // the average in place of p1.
            ebene(p1, aus1);
            ebene(p2, aus2);
            Merke(erster, BildMittelung(aus1, aus2));
            if (version == 17004) {
                ebene(p, aus1);
                ebene(p3, aus3);
            } else {
                ebene(p2, aus3);
            }
            break;
        case 17006:
        case 17007: {
            C3I2Matrizen drei;
            // Tested before the work plane is touched. This 8 comes from inside the run, so it is
            // logged with start and end entries, unlike the 8 for a null pointer.
            if (!AlsDreiEbenen(aus1, aus2, aus3, drei))
                return 8;
            // This is the same second work plane that the G and H lines cut their input into, so
            // whatever it held before is lost.
            if (arbeitsbilder.PasseArbeitsebene2An(mosaik->columns, mosaik->rows) != 0)
                return 2;
            I2Matrix& gruen = arbeitsbilder.ebenen[1];
            // Phases 0 and 3 are opposite corners of the cell, as are 1 and 2, so each pair shares
            // one checkerboard parity: 0 and 3 give 1, 1 and 2 give 0.
            const int g = (phase == 0 || phase == 3) ? 1 : 0;
            // The green plane must be complete before the extraction below reads it together with
            // the mosaic.
            Merke(erster, SchachbrettFilter00(mosaik, &gruen, g));
            Merke(erster, (version == 17006 ? ExtractRGBAusBayermatrixMitGruenbild
                                            : ExtractRGBAusBayermatrixMitGruenbild2)(phase, *mosaik, gruen, drei));
            break;
        }
        default:
            // Differs from 17003 in the second output alone: p1 here, p2 there. For phase 0 that
            // is plane 1 instead of plane 2.
            ebene(p, aus1);
            ebene(p1, aus2);
            ebene(p3, aus3);
            break;
        }
        return erster;
    });
}

int QuirmInterpolationsInterface1::FuehreRGBAbtastung2Aus(int, int phase, I2Matrix* mosaik, I2Matrix* aus1,
                                                          I2Matrix* aus2, I2Matrix* aus3)
{
    if (!Vorhanden({mosaik, aus1, aus2, aus3}))
        return 8;
    return Stufe(*this, *mosaik, "RGBAbtastung2 : %d %d %d %d", [&] {
        C3I2Matrizen drei;
        // The kernel takes a single three-plane image, so outputs of unequal size are answered
        // with 8 before it is called.
        if (!AlsDreiEbenen(aus1, aus2, aus3, drei))
            return 8;
        return RGBAbtastung2(phase, *mosaik, drei);
    });
}

int QuirmInterpolationsInterface1::FuehreRGBTiefpassAus(int version, I2Matrix* ein1, I2Matrix* ein2, I2Matrix* ein3,
                                                        I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3)
{
    if (!Vorhanden({ein1, ein2, ein3, aus1, aus2, aus3}))
        return 8;
    const ParameterBlock& b = *bloecke.Block(17001);
    // A negative version is derived from the setting: 0 gives 17011 and the box filter, 1 gives
    // 17012 and the Gauss filter. Any result other than 17012 ends up with the box filter.
    if (version < 0)
        version = b.ints[2] + 17011;
    I2Matrix* const ein[3] = {ein1, ein2, ein3};
    I2Matrix* const aus[3] = {aus1, aus2, aus3};
    return Stufe(*this, *ein1, "Ende : %d %d %d %d", [&] {
        const int n = b.ints[1];
        // A length below 1 filters nothing, so the caller gets copies of the planes and 7 instead
        // of 0.
        if (n < 1)
            return KopiereDrei(ein, aus);
        int erster = 0;
        for (int i = 0; i < 3; ++i) {
            if (version == 17012) {
                // Each plane gets its own filter object, so nothing carries over from one colour
                // to the next. The Gauss answer passes through AusEins before it is recorded; the
                // box answer is recorded directly.
                GaussFilter000 gauss;
                Merke(erster, AusEins(gauss.Start(n, *ein[i], *aus[i])));
            } else {
                KastenFilter000 kasten;
                Merke(erster, kasten.Start(n, *ein[i], *aus[i]));
            }
        }
        return erster;
    });
}

int QuirmInterpolationsInterface1::FuehreRGBUnterabtastungAus(int, I2Matrix* ein1, I2Matrix* ein2, I2Matrix* ein3,
                                                              I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3)
{
    if (!Vorhanden({ein1, ein2, ein3, aus1, aus2, aus3}))
        return 8;
    const int schritt = bloecke.Block(17001)->ints[0];
    I2Matrix* const ein[3] = {ein1, ein2, ein3};
    I2Matrix* const aus[3] = {aus1, aus2, aus3};
    return Stufe(*this, *ein1, "Ende : %d %d %d %d", [&] {
        // A step below 1 leaves the outputs untouched, while a step of exactly 1 copies the
        // planes. Both answer 7, so that code alone doesn't tell whether the outputs were filled.
        if (schritt < 1)
            return 7;
        if (schritt == 1)
            return KopiereDrei(ein, aus);
        int erster = 0;
        // The same step and the same zero offsets for all three planes keep the colours aligned
        // with each other.
        for (int i = 0; i < 3; ++i)
            Merke(erster, Unterabtastung(schritt, 0, 0, *ein[i], *aus[i]));
        return erster;
    });
}

int QuirmInterpolationsInterface1::FuehreSchachbrettInterpolationRGB8Aus(int, const I2Matrix* differenz,
                                                                         const I2Matrix* gruen, C3I1Matrix* aus,
                                                                         int phase)
{
    if (!Vorhanden({differenz, gruen, aus}))
        return 8;
    return Stufe(*this, *differenz, "SchachbrettFarbDifferenzInterpolation : %d %d %d %d", [&] {
        return SchachbrettFarbDifferenzInterpolationRGB8(differenz, gruen, aus, phase, Maximalwert());
    });
}

int QuirmInterpolationsInterface1::FuehreSchachbrettInterpolationEbeneAus(int, const I2Matrix* differenz,
                                                                          const I2Matrix* gruen, I2Matrix* aus,
                                                                          int phase)
{
    if (!Vorhanden({differenz, gruen, aus}))
        return 8;
    return Stufe(*this, *differenz, "SchachbrettFarbDifferenzInterpolation : %d %d %d %d", [&] {
        // Fills one plane. Which colour comes out depends on the phase:
        // FuehreSchachbrettInterpolationAus gets red with phase and blue with 3 - phase from this
        // same kernel.
        return SchachbrettFarbDifferenzInterpolationEbene(differenz, gruen, aus, phase, Maximalwert());
    });
}

int QuirmInterpolationsInterface1::FuehreSchachbrettInterpolationAus(int version, const I2Matrix* differenz,
                                                                     const I2Matrix* gruen, C3I2Matrizen* aus,
                                                                     int phase)
{
    if (!Vorhanden({differenz, gruen, aus}))
        return 8;
    if (version < 0)
        version = bloecke.Block(18001)->ints[13];
    const int m = Maximalwert();
    const int rows = differenz->rows, columns = differenz->columns;
    return Stufe(*this, *differenz, "SchachbrettFarbDifferenzInterpolation : %d %d %d %d", [&] {
        // The 16-bit kernel receives the whole output image in one call, so this version writes no
        // entries per plane.
        if (version == 22003)
            return SchachbrettFarbDifferenzInterpolationRGB16(differenz, gruen, aus, phase, m);
        // 22002 logs each plane; every other version runs the same without those entries.
        const bool mitEintraegen = version == 22002;
        // Tags 1 to 3 follow the start entry's 0, and Stufe takes the end tag from the log's
        // count, so it comes after them.
        auto eintrag = [&](int tag, const char* text) {
            if (mitEintraegen)
                protokoll.Eintrag(tag, text, rows, columns, 0, 0);
        };
        I2Matrix rot = EbeneVon(*aus, 0), gruenAus = EbeneVon(*aus, 1), blau = EbeneVon(*aus, 2);
        int erster = 0;
        Merke(erster, SchachbrettFarbDifferenzInterpolationEbene(differenz, gruen, &rot, phase, m));
        eintrag(1, "Rot : %d %d %d %d");
        // Blue sits at the opposite corner of the Bayer cell from red, hence 3 - phase: red at
        // phase 1 means blue at 2. It runs even if the red plane failed.
        Merke(erster, SchachbrettFarbDifferenzInterpolationEbene(differenz, gruen, &blau, 3 - phase, m));
        eintrag(2, "Blau : %d %d %d %d");
        // Green needs no interpolation. If the sizes differ, or the caller's green plane already
        // is the output plane, nothing is copied and the result code does not change.
        KopiereFallsMoeglich(*gruen, gruenAus);
        eintrag(3, "Gruen : %d %d %d %d");
        return erster;
    });
}
