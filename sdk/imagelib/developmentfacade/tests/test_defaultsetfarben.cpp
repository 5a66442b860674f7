// Every shipped colour set applies its colour matrix once: a chart of flat patches, a grey ramp and
// the six primaries, develops through the live and the snapshot chain with each colour where the
// set's one effective matrix puts it (the grey ramp gives the output curve), serially and in strips.
#include "core/dmatrix.h"
#include "geladenerdefaultset.h"
#include "sdklauf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace developmentfacade_defaultsetfarben {

// The centre pixel is 16 pixels away from the nearest patch edge, so what Mitte reads is not mixed
// with a neighbouring colour.
constexpr int kFeld = 32;  // patch side: wide against every stage's border
constexpr int kFelderX = 8;
constexpr int kFelderY = 6;
constexpr int kZeilen = kFeld * kFelderY;
constexpr int kSpalten = kFeld * kFelderX;
constexpr int kBits = 12;
constexpr int kRohMaximum = (1 << kBits) - 1;
constexpr int kRampenStufe = 128;
// 4096 / 128 + 1 = 33 patches. With the six primaries 39 of the 48 fields are used.
constexpr int kRampe = (kRohMaximum + 1) / kRampenStufe + 1;  // 0 to the maximum
constexpr int kPrimaerPegel = 1200;
// The output curve read between ramp steps, and the mosaic's 2 x 2 rounding.
constexpr double kToleranzAnteil = 0.02;
constexpr double kRundungsSchritte = 2;  // the integer kernels' rounding near black

using Farbe = std::array<double, 3>;

// Red, green, blue, then cyan, magenta and yellow, as factors of kPrimaerPegel.
const Farbe kPrimaere[6] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}};

Farbe FeldFarbe(int feld)
{
    if (feld < kRampe) {
        // The last ramp patch would be 32 * 128 = 4096, one above the 12-bit maximum, and is held
        // at 4095.
        const double g = std::min(feld * kRampenStufe, kRohMaximum);
        return {g, g, g};
    }
    const int p = feld - kRampe;
    if (p < 6)
        return {kPrimaere[p][0] * kPrimaerPegel, kPrimaere[p][1] * kPrimaerPegel, kPrimaere[p][2] * kPrimaerPegel};
    // Fields 39 to 47 are filled with mid grey and are not measured.
    return {2048, 2048, 2048};
}

// The chart mosaicked for the phase (0 RGGB, 1 GRBG, 2 GBRG, 3 BGGR).
std::vector<std::uint16_t> Tafel(int phase)
{
    std::vector<std::uint16_t> roh(static_cast<size_t>(kZeilen * kSpalten));
    for (int y = 0; y < kZeilen; ++y)
        for (int x = 0; x < kSpalten; ++x) {
            // Pixel row 40, column 70 lies in field 1 * 8 + 2 = 10, a grey of 1280.
            const Farbe f = FeldFarbe((y / kFeld) * kFelderX + x / kFeld);
            // The high bit of the phase is the parity of the red rows, the low bit that of the red
            // columns. Phase 1 has red on even rows and odd columns, which gives GRBG.
            const bool rotZeile = (y & 1) == (phase >> 1);
            const bool rotSpalte = (x & 1) == (phase & 1);
            // Blue sits where neither row nor column is red; the two mixed cases are green.
            const int kanal = rotZeile && rotSpalte ? 0 : !rotZeile && !rotSpalte ? 2 : 1;
            roh[static_cast<size_t>(y * kSpalten + x)] = static_cast<std::uint16_t>(f[kanal]);
        }
    return roh;
}

// Reads the patch's centre pixel from the three planes, which lie one after the other in sechzehn.
// Field 10 gives row 48, column 80. The image must have the chart's size.
Farbe Mitte(const SdkBild& bild, int feld)
{
    const int y = (feld / kFelderX) * kFeld + kFeld / 2;
    const int x = (feld % kFelderX) * kFeld + kFeld / 2;
    const size_t ebene = static_cast<size_t>(bild.zeilen * bild.spalten);
    const size_t i = static_cast<size_t>(y * bild.spalten + x);
    return {double(bild.sechzehn[i]), double(bild.sechzehn[ebene + i]), double(bild.sechzehn[2 * ebene + i])};
}

// The output curve at a raw level, linear between the ramp's patches.
double Kurve(const std::vector<double>& rampe, double pegel)
{
    // A matrix with negative coefficients can push a primary below 0 or above the maximum; such
    // levels are read at the ends of the ramp.
    pegel = std::clamp(pegel, 0.0, double(kRohMaximum));
    // The limit keeps i + 1 inside the ramp. Level 1200 falls in step 9, between 1152 and 1280, at
    // a weight of 48 / 128 = 0.375. The last step is only 127 wide, hence the min for b.
    const int i = std::min(static_cast<int>(pegel / kRampenStufe), kRampe - 2);
    const double a = i * kRampenStufe;
    const double b = std::min((i + 1) * kRampenStufe, kRohMaximum);
    return rampe[i] + (rampe[i + 1] - rampe[i]) * (pegel - a) / (b - a);
}

using DefaultSetFarben = GeladenerDefaultSet;

TEST_P(DefaultSetFarben, EachColourLandsWhereTheSetsOneMatrixPutsIt)
{
    if (!GetParam().HatArt("colour"))
        GTEST_SKIP() << "monochrome set";
    const std::vector<int> nummern = LiveUndSchnappschussNummern(GetParam());
    for (int parallel : {0, 4})
        for (int n : nummern)
            for (int matrixWahl : {-2, -1}) {
                SCOPED_TRACE("number " + std::to_string(n) + ", parallel set " + std::to_string(parallel) +
                             ", matrix " + std::to_string(matrixWahl));
                const SdkLauf lauf = LaufFuer(n, parallel, matrixWahl);
                ASSERT_EQ(SchreibeSdkBloecke(&facade, lauf), 0);
                SdkBild bild;
                // The chart has to use the phase written with the blocks, otherwise the colours
                // would be swapped before the matrix is reached.
                ASSERT_EQ(EntwickleWieSdk(&facade, Tafel(lauf.phase), kZeilen, kSpalten, kBits, SdkAusgabe::Rgb48, &bild), 0);
                ASSERT_EQ(bild.kanaele, 3);
                DMatrix m;
                int spalte = 0;
                double temperatur = 0, tint = 0;
                // Asked after the development, so that it is the matrix in effect for this very
                // frame.
                ASSERT_EQ(facade.HoleAktuelleFarbmatrix(&m, &spalte, &temperatur, &tint), 0);
                ASSERT_EQ(m.rows, 3);
                ASSERT_EQ(m.columns, 3);

                std::vector<double> rampe;
                for (int f = 0; f < kRampe; ++f) {
                    const Farbe c = Mitte(bild, f);
                    // Green serves as the reference for grey and as the output curve. At a green
                    // of 1000 red and blue may differ by 20, at 50 by the fixed 2 steps.
                    rampe.push_back(c[1]);
                    const double toleranz = std::max(kToleranzAnteil * c[1], kRundungsSchritte);
                    EXPECT_NEAR(c[0], c[1], toleranz) << "grey patch " << f;
                    EXPECT_NEAR(c[2], c[1], toleranz) << "grey patch " << f;
                }
                const double skala = rampe.back();
                // A flat curve would make the comparisons below meaningless.
                ASSERT_GT(skala, rampe.front());
                for (int p = 0; p < 6; ++p) {
                    const Farbe roh = FeldFarbe(kRampe + p);
                    const Farbe ist = Mitte(bild, kRampe + p);
                    for (int k = 0; k < 3; ++k) {
                        // The matrix works on the raw levels and the curve comes after it, so the
                        // sum is formed first and only then looked up in the ramp. A coefficient
                        // of -0.3 on pure green gives -360, which Kurve reads as 0.
                        double soll = 0;
                        for (int j = 0; j < 3; ++j)
                            soll += m.elements[3 * k + j] * roh[j];
                        // The tolerance is a share of the brightest grey, not of the expected
                        // value, which may be close to 0.
                        EXPECT_NEAR(ist[k], Kurve(rampe, soll), kToleranzAnteil * skala)
                            << "primary " << p << " channel " << k << " (matrix row " << m.elements[3 * k] << " "
                            << m.elements[3 * k + 1] << " " << m.elements[3 * k + 2] << ")";
                    }
                }
            }
}

INSTANTIATE_TEST_SUITE_P(Shipped, DefaultSetFarben, testing::ValuesIn(DefaultSetManifest()), DefaultSetName);

}  // namespace
