// Per-pixel stages on the current 16-bit RGB image, into the 8-bit RGB output and on the
// current 16-bit Bayer image, each with its strip-parallel twin.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "colour/quirmfarbtransformationsinterface1.h"
#include "developmentfacade/stufenhilfen.h"
#include "general/bildalgorithmeninterface1.h"

#include <algorithm>

using B = BildEntwicklungInterface1;
using QF = QuirmFarbtransformationsInterface1;

using stufenhilfen::Bits;
using stufenhilfen::Ebenen;

// Runs op over the strips or once over the whole image and reports answer, fertig and zwilling.
// fertig means that op ran, not that it succeeded: an error from op still comes back with fertig
// set, and the callers then update their state. It is false for a missing image (2) and for a
// failed LUT refresh.
B::StufenAusgang B::LaufePixelStufe(const PixelStufe& s, int a, bool zwilling, PixelAufruf op)
{
    C3I2Matrizen* rgb = referenzen.rgb16.aktuell;
    C3I1Matrix* ci1 = referenzen.rgb8.eingabe;
    I2Matrix* bm = referenzen.bm16.aktuell;
    // A pipeline whose entry bound no image of the stage's kind has nothing to work on.
    if ((s.art == PixelArt::BM && !bm) || (s.art != PixelArt::BM && !rgb) || (s.art == PixelArt::RGBNachCI1 && !ci1))
        return {2, false, false};
    if (zwilling) {
        // Check and split are picked by the numeric value of PixelArt, so both tables must keep
        // the order of the enum: RGB, RGBNachCI1, BM. A new kind needs an entry in each.
        static constexpr Pruefung kPruefung[] = {&B::PruefeStreifenRGB2, &B::PruefeStreifenRGBAktuell,
                                                 &B::PruefeStreifenBM};
        static constexpr Teilung kTeilung[] = {&B::TeileStreifenRGB, &B::TeileStreifenRGB_CI1, &B::TeileStreifenBM};
        const int art = static_cast<int>(s.art);
        // The view is filled with all the strip buffers whatever the kind; op reads those that
        // belong to its stage.
        auto strip = [&](int i) {
            PixelSicht v;
            v.rgb = &streifenPuffer.rgb[0][i];
            Ebenen(*v.rgb, v.ebene);
            v.ci1 = &streifenPuffer.ci1[i];
            v.bm = &streifenPuffer.bayer[0][i];
            streifen.ergebnis[i] = op(i, v);
        };
        // A pixel's result depends on no neighbour, so there is no copy step and the border passed
        // below is 0.
        const Zwilling z{kPruefung[art], kTeilung[art], nullptr, s.kopie, s.luts, s.dynamisch};
        int lutFehler = 0;
        if (LaufeZwilling(z, a, 0, strip, &lutFehler))
            return {ErsteStreifenAntwort(), true, true};
        // A false answer from LaufeZwilling has two meanings. With lutFehler set, the tables could
        // not be made and the serial run would need the same ones, so the stage ends. With 0, the
        // strips were merely not usable and the serial run follows.
        if (lutFehler)
            return {lutFehler, false, false};
    }
    // The serial run refreshes the tables itself; for strips this was asked of LaufeZwilling
    // through the luts field. It has to come before op, which reads the table pointers when it is
    // called.
    if (s.luts) {
        if (const int r = UpdateLuts())
            return {r, false, false};
    }
    PixelSicht v;
    v.rgb = rgb;
    // A Bayer stage may run with no RGB image bound, and Ebenen takes a reference, so the planes
    // are split only if there is one.
    if (rgb)
        Ebenen(*rgb, v.ebene);
    v.ci1 = ci1;
    v.bm = bm;
    // The serial run uses index 0 and hence the first of the object copies, which must exist even
    // if no strips are ever run. The times are then fetched from that same index.
    const int r = op(0, v);
    HaengeZeitenAn(s.kopie, 0, a);
    return {r, true, false};
}

// Records what a table has done to the samples: its gamma settings and the new largest value.
// PixelFunktion reads b6000[2] back as maximum, so a wrong value here would make the next stage
// clip or scale wrongly.
void B::SetzeLutZustand(int maximum)
{
    bloecke.b6000[1] = luts.gammaSrgb;
    bloecke.b6000d[3] = luts.gammaWert;
    bloecke.b6000[2] = maximum;
}

// The numbers cross: the strength of function 10 goes to slot 9 and that of function 9 to slot 10.
void B::SetzeStaerkeSpaltenZustand()
{
    HoleFunktionsStaerke(10, &bloecke.b6000[9]);
    HoleFunktionsStaerke(9, &bloecke.b6000[10]);
}

// Called once the gains have been applied to the image. The three factors become 1.0 so that the
// state describes samples that need no further white balance.
void B::SetzeWeissAngewandt()
{
    for (int k = 0; k < 3; ++k)
        bloecke.b6000d[k] = 1.0;
    SetzeStaerkeSpaltenZustand();
}

namespace {

// laenge is the index of the last entry and not a count: with laenge 4095 the table has 4096
// entries and werte[4095] is read. The stages store this value as the new maximum; without a table
// it is 0.
int LutEnde(const Lut& l) { return l.werte ? l.werte[l.laenge] : 0; }

// The last 16-bit sample: a table up to it needs no limit when it is read.
constexpr int kLetztesSample = 65535;

// Entries of t above `bis` take entry `bis` up to the last 16-bit sample, as a limit at `bis`
// would give them, so that the table is read without one.
const std::uint16_t* BisZumLetztenSample(std::vector<std::uint16_t>& t, int bis)
{
    // Entry bis must already be in t. For bis = 4095 the table grows to 65536 entries, and 4096 to
    // 65535 all repeat entry 4095. Where bis is 65535 or more, nothing is left to fill.
    t.resize(std::max<std::size_t>(static_cast<std::size_t>(bis) + 1, kLetztesSample + 1));
    std::fill(t.begin() + bis + 1, t.end(), t[static_cast<std::size_t>(bis)]);
    return t.data();
}

// The table werte[0 .. bis] so held in t; null without a table or where it covers every sample.
const std::uint16_t* OhneGrenze(const std::uint16_t* werte, int bis, std::vector<std::uint16_t>& t)
{
    // Null tells the caller to go on with the original table and its own limit; it is not an
    // error.
    if (!werte || bis < 0 || bis >= kLetztesSample)
        return nullptr;
    // The result points into t, so it holds until t is next changed. The callers pass
    // lutVerbindung.tabelle, which the LUT stages and the 8-bit conversion share.
    t.assign(werte, werte + bis + 1);
    return BisZumLetztenSample(t, bis);
}

}  // namespace

// Builds the table for function 57. If function 14 was postponed, LUT and 8-bit table are merged
// into one, otherwise the 8-bit table is merely extended. Null leaves the conversion to use the
// 8-bit table with maximum as its limit.
const std::uint16_t* B::UmwandlungsTabelle(int maximum)
{
    const bool verbunden = lutVerbindung.aufgeschoben;
    // Cleared before any return, so a postponed LUT is taken up once and cannot leak into a later
    // conversion.
    lutVerbindung.aufgeschoben = false;
    const Lut& lut = luts.ausgabe;
    const std::uint16_t* acht = luts.ausgabe8.werte;
    // Without a table the conversion fails as it would have; a limit past the 8-bit table's
    // end stays the conversion's.
    if (!acht || maximum < 0 || (verbunden && (!lut.werte || lut.laenge < 0)))
        return nullptr;
    std::vector<std::uint16_t>& t = lutVerbindung.tabelle;
    if (!verbunden)
        return maximum > luts.ausgabe8.laenge ? nullptr : OhneGrenze(acht, maximum, t);
    // Samples above the LUT's length all take its last entry.
    t.resize(static_cast<std::size_t>(lut.laenge) + 1);
    // The first lookup is limited to maximum before it indexes the 8-bit table. With maximum 1023,
    // a LUT entry of 900 gives acht[900] and one of 1500 gives acht[1023].
    for (int i = 0; i <= lut.laenge; ++i)
        t[i] = acht[std::min<int>(lut.werte[i], maximum)];
    return BisZumLetztenSample(t, lut.laenge);
}

// Chooses the operation for function n, runs it through LaufePixelStufe and then brings the state
// in bloecke into line with the new samples. Later stages rely on that state, so an offset or gain
// left standing would be applied twice. An unknown n returns -1 and touches nothing.
int B::PixelFunktion(int n, int a, bool zwilling)
{
    // Maximum, offset and phase are copied before the stage runs, so the operation keeps the
    // values of its input image even though the same slots are rewritten afterwards.
    const int maximum = bloecke.b6000[2];
    const int offset = bloecke.b6000[0];
    const int phase = bloecke.b6000[3];
    const double* gains = bloecke.b4000d;
    // These are references to the table pointers, not copies: UpdateLuts runs later, and op must
    // see the pointer as it stands after that refresh.
    const std::uint16_t* const& ausgabe = luts.ausgabe.werte;
    const std::uint16_t* const& ausgabe8 = luts.ausgabe8.werte;
    constexpr StreifenKopie kFarbe = StreifenKopie::Farbe;
    constexpr StreifenKopie kAlgorithmen = StreifenKopie::Algorithmen;
    switch (n) {
    // Group 1: the current 16-bit RGB image in place.
    case 10:
    case 11:
    case 12:
    case 13: {
        using T = int (QF::*)(I2Matrix*, I2Matrix*, I2Matrix*, int, int);
        // Indexed by n - 10, so the order follows the function numbers 10 to 13.
        static constexpr T kMatrix[] = {&QF::FarbTransformationOhneWeissabgleich, &QF::FarbTransformationRG,
                                        &QF::FarbTransformationBG, &QF::FarbTransformationRB};
        const T t = kMatrix[n - 10];
        auto op = [&](int i, PixelSicht& v) { return (farbKopien[i]->*t)(&v.ebene[0], &v.ebene[1], &v.ebene[2], maximum, a); };
        const StufenAusgang e = LaufePixelStufe({PixelArt::RGB, kFarbe, false, false}, a, zwilling, op);
        // These stages apply no gains and no offset, so the white balance factors and b6000[0] to
        // b6000[2] stay as they are.
        if (e.fertig)
            SetzeStaerkeSpaltenZustand();
        return e.ergebnis;
    }
    case 18:
    case 38:
    case 40: {
        auto op = [&](int i, PixelSicht& v) {
            QF& f = *farbKopien[i];
            // Function 18 takes no offset argument and gets a lowered limit instead: maximum 4095
            // with offset 64 gives 4031. Functions 38 and 40 receive both values separately.
            if (n == 18)
                return f.FarbTransformation(&v.ebene[0], &v.ebene[1], &v.ebene[2], maximum - offset, gains, a);
            if (n == 38)
                return f.FarbTransformationMitOffset(&v.ebene[0], &v.ebene[1], &v.ebene[2], maximum, gains, offset, a);
            return f.FarbTransformationMitOffsetUndLut(&v.ebene[0], &v.ebene[1], &v.ebene[2], maximum, gains, offset,
                                                       ausgabe, a);
        };
        const StufenAusgang e = LaufePixelStufe({PixelArt::RGB, kFarbe, n == 40, false}, a, zwilling, op);
        if (!e.fertig)
            return e.ergebnis;
        SetzeWeissAngewandt();
        if (n == 40) {
            // After function 40 the samples have passed through the output table, so its last
            // entry is the new maximum and the offset is used up.
            SetzeLutZustand(LutEnde(luts.ausgabe));
            bloecke.b6000[0] = 0;
        }
        if (n == 38 && e.zwilling)
            bloecke.b6000[0] = 0;
        return e.ergebnis;
    }
    case 14:
    case 45: {
        // The tables are brought up to date once here, so the stage run asks for no second refresh.
        if (const int r = UpdateLuts())
            return r;
        // Joined to the 8-bit conversion that follows, which looks the samples up once through both tables.
        if (n == 14 && lutVerbindung.jetzt && luts.ausgabe.werte && luts.ausgabe.laenge >= 0 &&
            referenzen.rgb16.aktuell && referenzen.rgb8.eingabe) {
            // The state is set as though the LUT had been applied, while the samples in the image
            // are still the old ones. Function 57 has to be the next stage to read them: it finds
            // the flag in UmwandlungsTabelle and makes up for the missing lookup.
            // lutVerbindung.jetzt may therefore be set only where that conversion follows.
            SetzeLutZustand(LutEnde(luts.ausgabe));
            lutVerbindung.aufgeschoben = true;
            return 0;
        }
        // The table held at its last entry up to the last sample, read without a limit.
        const Lut& lut = n == 14 ? luts.ausgabe : luts.inversAusgabe;
        const std::uint16_t* voll = OhneGrenze(lut.werte, lut.laenge, lutVerbindung.tabelle);
        // voll is null if there is no table or if it already reaches sample 65535; the call then
        // gets the table's own length and pointer.
        auto op = [&](int i, PixelSicht& v) {
            return voll ? algorithmenKopien[i]->LookUpTransformation2(kLetztesSample, voll, v.rgb)
                        : algorithmenKopien[i]->LookUpTransformation2(lut.laenge, lut.werte, v.rgb);
        };
        const StufenAusgang e = LaufePixelStufe({PixelArt::RGB, kAlgorithmen, false, false}, a, zwilling, op);
        if (e.fertig)
            SetzeLutZustand(LutEnde(lut));
        return e.ergebnis;
    }
    case 17:
    case 42: {
        // Function 17 passes the negated offset, -64 for an offset of 64, whereas 42 passes offset
        // and maximum. Either way the offset counts as removed and is set to 0 below, so that no
        // later stage takes it off again.
        auto op = [&](int i, PixelSicht& v) {
            return n == 17 ? algorithmenKopien[i]->GrauwertAddition(-offset, v.rgb, a)
                           : algorithmenKopien[i]->DynamikbereichAnpassung(offset, maximum, v.rgb);
        };
        const StufenAusgang e = LaufePixelStufe({PixelArt::RGB, kAlgorithmen, false, false}, a, zwilling, op);
        if (e.fertig)
            bloecke.b6000[0] = 0;
        return e.ergebnis;
    }
    // Group 2: the current 16-bit RGB image into the 8-bit RGB output.
    case 50:
    case 51:
    case 52:
    case 57: {
        // For a 12-bit maximum of 4095 the shift is 12 - 8 = 4, and 4095 >> 4 = 255. The lower
        // bound of 0 covers images of 8 bits or fewer, where a negative shift count would be
        // undefined.
        const int shift = std::max(0, Bits(maximum) - 8);
        // The conversion's table over every 16-bit sample, the composed one when the LUT stage
        // left its table here; made from the tables as the stage reads them, after UpdateLuts.
        const std::uint16_t* tabelle = nullptr;
        if (n == 57) {
            if (const int r = UpdateLuts())
                return r;
            tabelle = UmwandlungsTabelle(maximum);
        }
        // The last index of the extended table, 65535 for tables of ordinary length. It has a
        // meaning only if tabelle is not null, and op uses it in no other case.
        const int tabelleBis = static_cast<int>(lutVerbindung.tabelle.size()) - 1;
        auto op = [&](int i, PixelSicht& v) {
            if (n == 50)
                return farbKopien[i]->FarbTransformationAufRGB888(v.rgb, v.ci1, 0, 0, maximum, gains, offset, ausgabe8, a);
            if (n == 51)
                return farbKopien[i]->FarbTransformationAufRGB888Direkt(v.rgb, v.ci1, 0, 0, maximum, gains, offset,
                                                                        ausgabe8, a);
            // The order of the tests matters: 57 with a prepared table comes first, then 57 with
            // the plain 8-bit table and its limit, and what remains is the shift of 52.
            if (n == 57 && tabelle)
                return algorithmenKopien[i]->BildKonvertierungMitLut(v.rgb, v.ci1, tabelle, tabelleBis);
            if (n == 57)
                return algorithmenKopien[i]->BildKonvertierungMitLut(v.rgb, v.ci1, ausgabe8, maximum);
            return algorithmenKopien[i]->BildKonvertierungEbenenNachC3I1(v.rgb, v.ci1, shift);
        };
        // The copy kind named here must be that of the objects op calls, because the times are
        // collected from it: farbKopien for 50 and 51, algorithmenKopien for 52 and 57. Function
        // 57 has already refreshed its tables above and asks for no second refresh.
        const StufenAusgang e =
            LaufePixelStufe({PixelArt::RGBNachCI1, n <= 51 ? kFarbe : kAlgorithmen, n != 57, false}, a, zwilling, op);
        if (!e.fertig)
            return e.ergebnis;
        // Function 52 only shifts and reads no table, so it leaves the recorded gamma alone.
        if (n != 52) {
            bloecke.b6000[1] = luts.gammaSrgb;
            bloecke.b6000d[3] = luts.gammaWert;
        }
        // Functions 50 and 51 were given gains and offset, so both are marked as used up.
        if (n <= 51) {
            SetzeWeissAngewandt();
            bloecke.b6000[0] = 0;
        }
        if (n == 57 && !e.zwilling)
            bloecke.b6000[0] = 0;
        if (n == 52 && e.zwilling)
            bloecke.b6000[0] >>= shift;
        // From here on the samples are 8-bit. The output image becomes the current 8-bit image,
        // which is where later 8-bit stages, such as tone mapping 77, look for their input.
        // Neither is done if the stage did not run.
        bloecke.b6000[2] = 255;
        referenzen.rgb8.aktuell = referenzen.rgb8.eingabe;
        return e.ergebnis;
    }
    // Group 3: the current 16-bit Bayer image in place.
    case 53:
    case 54:
    case 85:
    case 114:
    case 117:
    case 112: {
        const int h = bloecke.b4000[26];
        // With h below 1 function 112 is switched off: it reports success with image, gains and
        // offset unchanged. Otherwise its gamut table is refreshed here, before op reads
        // luts.gamut.werte, since the stage run refreshes the other tables only.
        if (n == 112) {
            if (h < 1)
                return 0;
            if (const int r = UpdateLutCG())
                return r;
        }
        auto op = [&](int i, PixelSicht& v) {
            QF& f = *farbKopien[i];
            // Function 54 has no case of its own and takes the default. Every variant gets the
            // phase, as the colour of a mosaic sample follows from its position.
            switch (n) {
            case 53: return f.FarbTransformationBMLut(v.bm, phase, maximum, gains, offset, ausgabe, a);
            case 85: return f.FarbTransformationRGBM(v.bm, phase, maximum, gains, offset, a);
            case 114: return f.FarbTransformationBGBM(v.bm, phase, maximum, gains, offset, a);
            case 117: return f.FarbTransformationRBBM(v.bm, phase, maximum, gains, offset, a);
            case 112: return f.FarbTransformationBMGamutLut(v.bm, phase, maximum, gains, offset, h, luts.gamut.werte, a);
            default: return f.FarbTransformationBM(v.bm, phase, maximum, gains, offset, a);
            }
        };
        const bool dynamisch = n == 54 || n == 112;
        const StufenAusgang e = LaufePixelStufe({PixelArt::BM, kFarbe, n == 53, dynamisch}, a, zwilling, op);
        if (!e.fertig)
            return e.ergebnis;
        // All six functions were handed gains and offset, so both are marked as applied. Function
        // 53 also went through the output table and takes over its last entry as maximum.
        SetzeWeissAngewandt();
        bloecke.b6000[0] = 0;
        if (n == 53)
            SetzeLutZustand(LutEnde(luts.ausgabe));
        if ((n == 85 || n == 114 || n == 117) && !e.zwilling) {
            bloecke.b6000[1] = luts.gammaSrgb;
            bloecke.b6000d[3] = luts.gammaWert;
        }
        return e.ergebnis;
    }
    default:
        return -1;
    }
}

// The stages: serial form and twin of each function.
int B::ProcessingRGB_Farbtransformation(int a) { return PixelFunktion(10, a, false); }
// The parallel form is a request: if the strips cannot be used, LaufePixelStufe still does the
// work serially.
int B::ProcessingRGB_FarbtransformationParallel(int a) { return PixelFunktion(10, a, true); }
int B::ProcessingRGB_FarbtransformationRG(int a) { return PixelFunktion(11, a, false); }
int B::ProcessingRGB_FarbtransformationRGParallel(int a) { return PixelFunktion(11, a, true); }
int B::ProcessingRGB_FarbtransformationBG(int a) { return PixelFunktion(12, a, false); }
int B::ProcessingRGB_FarbtransformationBGParallel(int a) { return PixelFunktion(12, a, true); }
int B::ProcessingRGB_FarbtransformationRB(int a) { return PixelFunktion(13, a, false); }
int B::ProcessingRGB_FarbtransformationRBParallel(int a) { return PixelFunktion(13, a, true); }
int B::ProcessingRGB_FarbtransformationMitWeiss(int a) { return PixelFunktion(18, a, false); }
int B::ProcessingRGB_FarbtransformationMitWeissParallel(int a) { return PixelFunktion(18, a, true); }
int B::ProcessingRGB_FtMitWeissUndOffset(int a) { return PixelFunktion(38, a, false); }
int B::ProcessingRGB_FtMitWeissUndOffsetParallel(int a) { return PixelFunktion(38, a, true); }
int B::ProcessingRGB_FtMitWeissOffsetLut(int a) { return PixelFunktion(40, a, false); }
int B::ProcessingRGB_FtMitWeissOffsetLutParallel(int a) { return PixelFunktion(40, a, true); }
// A return of 0 from function 14, in either form, can also mean that the lookup was left to
// function 57.
int B::ProcessingRGB_LutTransformation(int a) { return PixelFunktion(14, a, false); }
int B::ProcessingRGB_LutTransformationParallel(int a) { return PixelFunktion(14, a, true); }
int B::ProcessingRGB_LutTransformationInvers(int a) { return PixelFunktion(45, a, false); }
int B::ProcessingRGB_LutTransformationInversParallel(int a) { return PixelFunktion(45, a, true); }
int B::ProcessingRGB_OffsetKorrektur2(int a) { return PixelFunktion(17, a, false); }
int B::ProcessingRGB_OffsetKorrektur2Parallel(int a) { return PixelFunktion(17, a, true); }
int B::ProcessingRGB_OffsetKorrektur3(int a) { return PixelFunktion(42, a, false); }
int B::ProcessingRGB_OffsetKorrektur3Parallel(int a) { return PixelFunktion(42, a, true); }
int B::ProcessingRGB_RGB3_FtMitWeissOffsetLut(int a) { return PixelFunktion(50, a, false); }
int B::ProcessingRGB_RGB3_FtMitWeissOffsetLutParallel(int a) { return PixelFunktion(50, a, true); }
int B::ProcessingRGB_RGB3_Ft2MitWeissOffsetLut(int a) { return PixelFunktion(51, a, false); }
int B::ProcessingRGB_RGB3_Ft2MitWeissOffsetLutParallel(int a) { return PixelFunktion(51, a, true); }
int B::ProcessingRGB_RGB3_Shift(int a) { return PixelFunktion(52, a, false); }
int B::ProcessingRGB_RGB3_ShiftParallel(int a) { return PixelFunktion(52, a, true); }
int B::ProcessingRGB_RGB3_Lut(int a) { return PixelFunktion(57, a, false); }
int B::ProcessingRGB_RGB3_LutParallel(int a) { return PixelFunktion(57, a, true); }
int B::ProcessingBM_FtMitWeissOffsetLut(int a) { return PixelFunktion(53, a, false); }
int B::ProcessingBM_FtMitWeissOffsetLutParallel(int a) { return PixelFunktion(53, a, true); }
int B::ProcessingBM_FtMitWeissOffset(int a) { return PixelFunktion(54, a, false); }
int B::ProcessingBM_FtMitWeissOffsetParallel(int a) { return PixelFunktion(54, a, true); }
int B::ProcessingBM_FtRGMitWeissOffset(int a) { return PixelFunktion(85, a, false); }
int B::ProcessingBM_FtRGMitWeissOffsetParallel(int a) { return PixelFunktion(85, a, true); }
int B::ProcessingBM_FtBGMitWeissOffset(int a) { return PixelFunktion(114, a, false); }
int B::ProcessingBM_FtBGMitWeissOffsetParallel(int a) { return PixelFunktion(114, a, true); }
int B::ProcessingBM_FtRBMitWeissOffset(int a) { return PixelFunktion(117, a, false); }
int B::ProcessingBM_FtRBMitWeissOffsetParallel(int a) { return PixelFunktion(117, a, true); }
int B::ProcessingBM_FtMitWeissOffsetGamutLut(int a) { return PixelFunktion(112, a, false); }
int B::ProcessingBM_FtMitWeissOffsetGamutLutParallel(int a) { return PixelFunktion(112, a, true); }
