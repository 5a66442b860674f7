// Neighbourhood stages that write the spare image of their kind (noise, sharpening, tone
// mapping) and the interpolation and sampling of the mosaic into 16-bit RGB, with their
// strip-parallel twins.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "core/ergebniscodes.h"
#include "developmentfacade/stufenhilfen.h"
#include "interpolation/quirminterpolationsinterface1.h"

using B = BildEntwicklungInterface1;
using Q = QuirmInterpolationsInterface1;
using stufenhilfen::Ebenen;

namespace {

// Handed to LaufeZwilling as the strip border of the noise and sharpening stages. These filters
// read around each pixel, so a strip needs rows beyond its own part, or its edges would differ
// from a run over the whole image.
constexpr int kNachbarRand = 32;

}  // namespace

// Tries the strips first if zwilling is set and drops to the serial run on the same two images
// when LaufeZwilling returns false. Without a current or a spare image it returns 2 and swaps
// nothing.
int B::NachbarStufeRGB(bool schaerfe, int a, bool zwilling)
{
    C3I2Matrizen* ein = referenzen.rgb16.aktuell;
    C3I2Matrizen* aus = referenzen.rgb16.zweit;
    if (!ein || !aus)
        return 2;
    // Both paths go through this one call, so strips and whole image get the same filter and
    // arguments. The strength number a, the area and the planes are passed on unchanged; Ebenen
    // splits each RGB image into the three planes the filters take.
    auto filter = [&](Q& q, CBereich_Offset* bereich, const C3I2Matrizen& e, const C3I2Matrizen& o) {
        I2Matrix pe[3], po[3];
        Ebenen(e, pe);
        Ebenen(o, po);
        return schaerfe ? q.FuehreSchaerfefilterBereichAus(a, bereich, &pe[0], &pe[1], &pe[2], &po[0], &po[1], &po[2])
                        : q.FuehreRauschfilterAus(a, bereich, &pe[0], &pe[1], &pe[2], &po[0], &po[1], &po[2]);
    };
    if (zwilling) {
        auto strip = [&](int i) {
            // Input comes from rgb[1] and output goes to rgb[0], since a neighbourhood filter must
            // not overwrite samples that later pixels still read. Each strip works with its own
            // interpolation copy and its own result slot, so the strips share no writable state
            // here.
            streifen.ergebnis[i] = filter(*interpolationsKopien[i], &streifenPuffer.bereiche[i],
                                          streifenPuffer.rgb[1][i], streifenPuffer.rgb[0][i]);
        };
        // The last two fields are the LUT refresh and the dynamic flag. This stage reads no LUT,
        // so both are off and lutFehler is not consulted after the run.
        const Zwilling z{&B::PruefeStreifenRGB2, &B::TeileStreifenRGB_RGB, &B::CopyParallelisierungsBildRGB,
                         StreifenKopie::Interpolation, false, false};
        int lutFehler = 0;
        if (LaufeZwilling(z, a, kNachbarRand, strip, &lutFehler)) {
            // The result lies in the spare image, and the swap makes it the current one for the
            // next stage. It does not depend on the filter's answer, so a caller has to go by the
            // return value.
            referenzen.rgb16.Tausche();
            return ErsteStreifenAntwort();
        }
    }
    CBereich_Offset bereich;
    // The area is given by its first and last pixel, hence the - 1: a 640 by 480 image yields 0,
    // 0, 639, 479. The last argument is the mosaic phase kept in b6000[3].
    bereich.SetMitOffset(0, 0, ein->columns - 1, ein->rows - 1, bloecke.b6000[3]);
    const int r = filter(*interpolation, &bereich, *ein, *aus);
    HaengeZeitenAn(StreifenKopie::Interpolation, 0, a);
    referenzen.rgb16.Tausche();
    return r;
}

int B::ProcessingRGB_NoiseFilter(int a) { return NachbarStufeRGB(false, a, false); }
int B::ProcessingRGB_NoiseFilterParallel(int a) { return NachbarStufeRGB(false, a, true); }
int B::ProcessingRGB_SharpFilter(int a) { return NachbarStufeRGB(true, a, false); }
int B::ProcessingRGB_SharpFilterParallel(int a) { return NachbarStufeRGB(true, a, true); }

// Bayer sharpening has no owner among the sub-facades.
int B::ProcessingBM_SharpFilter(int) { return kNotAvailable; }
int B::ProcessingBM_SharpFilterParallel(int) { return kNotAvailable; }

// Tone mapping (functions 74 to 78): the current image of the kind into its spare image.
int B::ToneMapping(int funktion, int a)
{
    CBereich_Offset bereich;
    // Each case calls this after its null check, because the size is read from the input image of
    // that kind.
    auto ganz = [&](int rows, int columns) { bereich.SetMitOffset(0, 0, columns - 1, rows - 1, bloecke.b6000[3]); };
    int r = 0;
    switch (funktion) {
    case 74: {
        C3I2Matrizen* ein = referenzen.rgb16.aktuell;
        C3I2Matrizen* aus = referenzen.rgb16.zweit;
        if (!ein || !aus)
            return 2;
        ganz(ein->rows, ein->columns);
        I2Matrix pe[3], po[3];
        Ebenen(*ein, pe);
        Ebenen(*aus, po);
        r = interpolation->FuehreToneMappingAus(a, &bereich, &pe[0], &pe[1], &pe[2], &po[0], &po[1], &po[2]);
        referenzen.rgb16.Tausche();
        break;
    }
    case 75:
    // Both numbers work on the 16-bit single-plane pair and differ in the last argument: 75 passes
    // the mosaic phase, 76 passes -1 in its place.
    case 76: {
        I2Matrix* ein = referenzen.bm16.aktuell;
        I2Matrix* aus = referenzen.bm16.zweit;
        if (!ein || !aus)
            return 2;
        ganz(ein->rows, ein->columns);
        r = interpolation->FuehreToneMappingKanalAus(a, &bereich, ein, aus, funktion == 75 ? bloecke.b6000[3] : -1);
        referenzen.bm16.Tausche();
        break;
    }
    case 77: {
        C3I1Matrix* ein = referenzen.rgb8.aktuell;
        C3I1Matrix* aus = referenzen.rgb8.zweit;
        if (!ein || !aus)
            return 2;
        ganz(ein->rows, ein->columns);
        r = interpolation->FuehreToneMappingRGB8Aus(a, &bereich, ein, aus);
        referenzen.rgb8.Tausche();
        break;
    }
    // Function 78 arrives here, as would any number without a case of its own.
    default: {
        I1Matrix* ein = referenzen.bm8.aktuell;
        I1Matrix* aus = referenzen.bm8.zweit;
        if (!ein || !aus)
            return 2;
        ganz(ein->rows, ein->columns);
        r = interpolation->FuehreToneMappingI1Aus(a, &bereich, ein, aus, -1);
        referenzen.bm8.Tausche();
        break;
    }
    }
    // Reached by the cases that ran; a missing image has already returned 2, with neither a swap
    // nor a time entry.
    HaengeZeitenAn(StreifenKopie::Interpolation, 0, a);
    return r;
}

int B::ProcessingRGB_HdriTransformation(int a) { return ToneMapping(74, a); }
int B::ProcessingBM_HdriTransformation(int a) { return ToneMapping(75, a); }
int B::ProcessingI2_HdriTransformation(int a) { return ToneMapping(76, a); }
int B::ProcessingRGBC1_HdriTransformation(int a) { return ToneMapping(77, a); }
int B::ProcessingI1_HdriTransformation(int a) { return ToneMapping(78, a); }

// Interpolation of the mosaic into the spare 16-bit RGB image by strips; each failed strip
// counts 4. The border is that of the object the strips run (2202 to 2205 run 2015 there, whose
// border is wider than theirs: their own would leave seams or strips too thin to interpolate).
int B::ProcessingBM_RGB_I2_InterpolationParallel(int a)
{
    // The border and the strip run go by lauf, the version that is really executed, while each
    // strip is still called with a. For a = 2202 the border is thus that of 2015, and
    // FuehreFarbinterpolationAus receives 2202.
    const int lauf = QuirmInterpolationsInterface1::FarbinterpolationsVersion(a);
    const int rand = interpolation->HoleRandbreite(lauf);
    auto strip = [&](int i) {
        I2Matrix po[3];
        Ebenen(streifenPuffer.rgb[0][i], po);
        const int r = interpolationsKopien[i]->FuehreFarbinterpolationAus(
            a, &streifenPuffer.bereiche[i], &streifenPuffer.bayer[0][i], &po[0], &po[1], &po[2], nullptr, nullptr,
            nullptr);
        streifen.ergebnis[i] = r ? 4 : 0;
    };
    const Zwilling z{&B::PruefeStreifenRGB, &B::TeileStreifenBM_RGB, &B::CopyParallelisierungsBildRGB,
                     StreifenKopie::Interpolation, false, false};
    int lutFehler = 0;
    // If the strips cannot run, the serial form does the whole stage and its answer is returned as
    // it is. The swap below therefore belongs to the strip run alone.
    if (!LaufeZwilling(z, lauf, rand, strip, &lutFehler))
        return ProcessingBM_RGB_I2_Interpolation(a);
    referenzen.rgb16.Tausche();
    return StreifenSumme();
}

// RGB sampling at half (16) or a quarter (27) of the size, and binning (19), into the spare
// 16-bit RGB image. A failed operation gives 4, serially as in every strip.
int B::Abtastung(int funktion, int a, bool zwilling)
{
    // Input and output are of different kinds, so the 16-bit RGB pair is swapped at the end and
    // the mosaic stays the current Bayer image.
    I2Matrix* ein = referenzen.bm16.aktuell;
    C3I2Matrizen* aus = referenzen.rgb16.zweit;
    if (!ein || !aus)
        return 2;
    // The phase is a parameter because it depends on where the data begins: the serial run passes
    // b6000[3] for the whole mosaic, a strip passes the offset of its own area. The wrong phase
    // would mix up the colours.
    auto tasten = [&](Q& q, int phase, I2Matrix* e, const C3I2Matrizen& o) {
        I2Matrix po[3];
        Ebenen(o, po);
        const int r = funktion == 16   ? q.FuehreRGBAbtastungAus(a, phase, e, &po[0], &po[1], &po[2])
                      : funktion == 27 ? q.FuehreRGBAbtastung2Aus(a, phase, e, &po[0], &po[1], &po[2])
                                       : q.FuehreBinningInterpolationAus(a, phase, e, &po[0], &po[1], &po[2]);
        return r ? 4 : 0;
    };
    if (zwilling) {
        auto strip = [&](int i) {
            streifen.ergebnis[i] = tasten(*interpolationsKopien[i], streifenPuffer.bereiche[i].offset,
                                          &streifenPuffer.bayer[0][i], streifenPuffer.rgb[0][i]);
        };
        // The split has to match the reduction, as a strip's output is smaller than its input.
        // Binning (19) is started serially below, so the choice here is between 16 and 27.
        const Zwilling z{&B::PruefeStreifenRGB,
                         funktion == 16 ? &B::TeileStreifenBM_RGBHalb : &B::TeileStreifenBM_RGBViertel,
                         &B::CopyParallelisierungsBildRGB, StreifenKopie::Interpolation, false, false};
        int lutFehler = 0;
        // The border grows with the reduction: 4 at half size and 8 at a quarter, which is 4 / 2 =
        // 8 / 4 = 2 pixels of the result either way.
        if (LaufeZwilling(z, a, funktion == 16 ? 4 : 8, strip, &lutFehler)) {
            referenzen.rgb16.Tausche();
            return StreifenSumme();
        }
    }
    const int r = tasten(*interpolation, bloecke.b6000[3], ein, *aus);
    HaengeZeitTabelleAn(interpolation->HoleZeitTabelle(a));
    referenzen.rgb16.Tausche();
    return r;
}

int B::ProcessingBM_RGB_I2_Abtastung(int a) { return Abtastung(16, a, false); }
int B::ProcessingBM_RGB_I2_AbtastungParallel(int a) { return Abtastung(16, a, true); }
int B::ProcessingBM_RGB_I2_Abtastung2(int a) { return Abtastung(27, a, false); }
int B::ProcessingBM_RGB_I2_Abtastung2Parallel(int a) { return Abtastung(27, a, true); }
// Binning has a serial form here and no twin.
int B::ProcessingBM_RGB_Binning(int a) { return Abtastung(19, a, false); }
