// High-frame stages: a mosaic of several sensor-shift shots developed into 16-bit RGB or
// into the 8-bit output, serially or by strips.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "general/bildalgorithmeninterface1.h"
#include "interpolation/quirminterpolationsinterface1.h"

#include <algorithm>

using B = BildEntwicklungInterface1;
using Q = QuirmInterpolationsInterface1;

namespace {

// The block is read and written as plain values and, separately, as pointer settings; both halves
// use this one id.
constexpr int kKettenParameter = 21001;
constexpr int kParameterWerte = 64;
constexpr const char* kZuKlein = "Copy ProcessingBM_RGB_I2_Highframe ";

// Room around the interpolation: the region must be wider and higher than 2e + 2.
bool Passt(const CBereich_Offset& r, int e)
{
    // The comparison is strict: with e = 4 the limit is 10, so columns 0 to 10 fail and 0 to 11
    // pass.
    return 2 * e + 2 < r.lastColumn - r.firstColumn && 2 * e + 2 < r.lastRow - r.firstRow;
}

}  // namespace

// Dispatches on n. 58 and 59 write the 8-bit image aus8 and leave aus alone; the other cases write
// the three planes of aus, which must then not be null. An unknown n gives -1, and Hochbild turns
// any non-zero result into 4.
int B::HochbildOperation(Q& q, int n, int a, CBereich_Offset* bereich, I2Matrix* ein, const C3I2Matrizen* aus,
                         C3I1Matrix* aus8)
{
    // These two are handled ahead of the table because their signature takes one 8-bit target
    // instead of three planes.
    if (n == 58 || n == 59)
        return n == 58 ? q.FuehreHighFrameAus(a, bereich, ein, aus8) : q.FuehreHighFrameAus2(a, bereich, ein, aus8);
    using Op = int (Q::*)(int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*);
    Op op = nullptr;
    switch (n) {
    case 20: op = &Q::FuehreHighFrameA8Aus; break;
    case 23: op = &Q::FuehreHighFrameA4Aus; break;
    case 25: op = &Q::FuehreHighFrameA16Aus; break;
    case 90: op = &Q::FuehreHighFrameA12Aus; break;
    case 21: op = &Q::FuehreHighFrameB8Aus; break;
    case 24: op = &Q::FuehreHighFrameB4Aus; break;
    case 26: op = &Q::FuehreHighFrameB16Aus; break;
    case 91: op = &Q::FuehreHighFrameB12Aus; break;
    default: return -1;
    }
    // The plane operations take one matrix per colour, so a header with the size of aus is built
    // for each of its planes.
    I2Matrix p[3];
    for (int k = 0; k < 3; ++k)
        p[k] = {aus->rows, aus->columns, aus->planes[k]};
    return (q.*op)(a, bereich, ein, &p[0], &p[1], &p[2]);
}

void B::SetzeSchnellZustand(bool achtBit)
{
    // The gamma mode and value noted when the gamma LUT was last built become part of the image
    // state, for the 16-bit result as well as the 8-bit one.
    bloecke.b6000[1] = luts.gammaSrgb;
    bloecke.b6000d[3] = luts.gammaWert;
    if (achtBit) {
        bloecke.b6000[2] = 255;
        bloecke.b6000[0] = 0;
        // The 8-bit operation wrote straight into eingabe, so that image becomes the current one
        // without an exchange of roles.
        referenzen.rgb8.aktuell = referenzen.rgb8.eingabe;
    }
}

// Shared body of the four entry points. With zwilling set, the strips are tried first; if
// LaufeZwilling declines, control falls through to the serial path. The serial codes are 0 for
// success, 2 for a missing image, 3 for a region that is too small and 4 for a failed operation.
int B::Hochbild(int n, int a, bool ci1, bool zwilling)
{
    I2Matrix* ein = referenzen.bm16.aktuell;
    C3I2Matrizen* aus = referenzen.rgb16.zweit;
    C3I1Matrix* aus8 = referenzen.rgb8.eingabe;
    // Just the target of the chosen form is required, so a 16-bit call works without an 8-bit
    // image and the reverse.
    if (!ein || (ci1 ? !aus8 : !aus))
        return 2;
    const int e = interpolation->HoleRandbreite(a);
    // The 8-bit forms hand the chain the facade's buffers and LUTs as pointer settings.
    int ints[kParameterWerte] = {};
    double doubles[kParameterWerte] = {};
    ZeigerParameter zeiger;
    if (ci1) {
        // The current values are read before HoleSchnellParameter gets the arrays, so entries it
        // does not touch keep what the block held.
        interpolation->HoleParameter(kKettenParameter, ints, doubles);
        interpolation->HoleZeigerParameter(kKettenParameter, &zeiger);
        HoleSchnellParameter(ints, doubles, zeiger.feld);
    }
    if (zwilling) {
        // Works on strip i alone: its region, its image views, its interpolation copy and its slot
        // in ergebnis.
        auto strip = [&](int i) {
            CBereich_Offset& r = streifenPuffer.bereiche[i];
            I2Matrix* v = &streifenPuffer.bayer[0][i];
            if (!Passt(r, e)) {
                // A 16-bit strip without room still gets content: the mosaic is copied into its
                // three planes. The 8-bit form has no such copy.
                if (!ci1)
                    for (int k = 0; k < 3; ++k) {
                        const C3I2Matrizen& o = streifenPuffer.rgb[0][i];
                        I2Matrix ebene{o.rows, o.columns, o.planes[k]};
                        algorithmenKopien[i]->BildCopy(v, &ebene);
                    }
                streifen.zuKlein[i] = true;
                streifen.ergebnis[i] = 3;
                return;
            }
            Q& q = *interpolationsKopien[i];
            if (ci1) {
                // The captured arrays are common to the strips, so each strip passes its own copy
                // to the non-const setter.
                int eigeneInts[kParameterWerte];
                double eigeneDoubles[kParameterWerte];
                std::copy_n(ints, kParameterWerte, eigeneInts);
                std::copy_n(doubles, kParameterWerte, eigeneDoubles);
                q.SetzeParameter(kKettenParameter, eigeneInts, eigeneDoubles);
                q.SetzeZeigerParameter(kKettenParameter, &zeiger);
            }
            streifen.ergebnis[i] =
                HochbildOperation(q, n, a, &r, v, &streifenPuffer.rgb[0][i], &streifenPuffer.ci1[i]) ? 4 : 0;
        };
        Zwilling z{&B::PruefeStreifenBMGerade, nullptr, nullptr, StreifenKopie::Interpolation, false, false};
        // The split and the copy-back must belong to the same output form, so both are picked by
        // ci1.
        z.teileHF = ci1 ? &B::TeileStreifenHighframeFast2 : &B::TeileStreifenHighframe;
        z.zurueckHF = ci1 ? &B::CopyParallelisierungsBildRGBHFFast2 : &B::CopyParallelisierungsBildRGBHF;
        z.funktion = n;
        int lutFehler = 0;
        // True means the strips did the work; the state is then brought to the same end as on the
        // serial path and the strip results are combined.
        if (LaufeZwilling(z, a, e, strip, &lutFehler)) {
            if (ci1)
                SetzeSchnellZustand(true);
            else
                referenzen.rgb16.Tausche();
            return StreifenSumme();
        }
    }
    CBereich_Offset r;
    if (ci1) {
        BerechneHighframeBereichCI1(n, bloecke.b6000[3], &r, aus8);
        // The strip lambda sets the pointers on the copies; the serial path has to set them on the
        // main interpolation object before it runs.
        interpolation->SetzeZeigerParameter(kKettenParameter, &zeiger);
    } else {
        BerechneHighframeBereichRGB(n, bloecke.b6000[3], &r);
    }
    // 3 stands unless the region has room and the operation overwrites it.
    int ergebnis = 3;
    if (Passt(r, e)) {
        ergebnis = HochbildOperation(*interpolation, n, a, &r, ein, aus, aus8) ? 4 : 0;
        HaengeZeitTabelleAn(interpolation->HoleZeitTabelle(a));
    } else {
        // Fallback for a small region: the three planes receive the mosaic itself, so the
        // following stages find an image of the right size.
        if (!ci1)
            for (int k = 0; k < 3; ++k) {
                I2Matrix ebene{aus->rows, aus->columns, aus->planes[k]};
                algorithmen->BildCopy(ein, &ebene);
            }
        timeTable->AddEntry(1, kZuKlein);
    }
    // Runs after codes 3 and 4 as well, so the roles point at the target whatever the outcome.
    if (ci1)
        SetzeSchnellZustand(true);
    else
        referenzen.rgb16.Tausche();
    return ergebnis;
}

int B::ProcessingBM_RGB_I2_Highframe(int n, int a) { return Hochbild(n, a, false, false); }
int B::ProcessingBM_RGB_I2_HighframeParallel(int n, int a) { return Hochbild(n, a, false, true); }
int B::ProcessingBM_RGB_I2_HighframeFast2(int n, int a) { return Hochbild(n, a, true, false); }
int B::ProcessingBM_RGB_I2_HighframeFast2Parallel(int n, int a) { return Hochbild(n, a, true, true); }
