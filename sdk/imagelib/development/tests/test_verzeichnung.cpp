/*
 * Tests the lens distortion correction in two stages: the coordinate map and the resampling that
 * uses it. The order of calls is SetzeParameter, then ErzeugeKoordinaten, then one of the two
 * Korrigiere methods; setting parameters again makes the map invalid. The map is compared entry by
 * entry with the formulas in floating point, and the resampling with images whose result can be
 * worked out from the map. Mismatched sizes and a missing map must be refused with the target left
 * as it was.
 */
#include "core/c3i2matrizen.h"
#include "development/ckameraverzeichnungskorrektur000.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace development_verzeichnung {

struct Bild3
{
    // Three channels of equal size, stored row by row. m is handed the addresses of the vectors
    // and the tests read results back from daten, so the vectors must not be resized afterwards.
    Bild3(int rows, int columns, std::uint16_t wert = 0) : daten(3, std::vector<std::uint16_t>(rows * columns, wert))
    {
        m.SetzeDaten(rows, columns, daten[0].data(), daten[1].data(), daten[2].data());
    }
    std::vector<std::vector<std::uint16_t>> daten;
    C3I2Matrizen m;
};

// Camera matrix row by row: focal lengths 300 and 280, principal point at column 41.5 and row
// 29.25. The formulas in Karte repeat these numbers, so both places have to change together.
const double kKamera[9] = {300, 0, 41.5, 0, 280, 29.25, 0, 0, 1};

// koeff is what the object receives, in the order that art prescribes; k1 to p2 are the same
// coefficients by meaning, for the reference formulas.
struct ModellFall
{
    const char* name;
    int art;
    double koeff[5];
    double k1, k2, k3, p1, p2;
};

class Karte : public ::testing::TestWithParam<ModellFall>
{
};

// The map against the formulas computed naively.
TEST_P(Karte, EqualsTheFormulas)
{
    const ModellFall& f = GetParam();
    const int W = 83, H = 61;
    CKameraVerzeichnungskorrektur000 v;
    ASSERT_EQ(v.SetzeParameter(kKamera, f.art, f.koeff, W, H), 0);
    ASSERT_EQ(v.ErzeugeKoordinaten(), 0);
    for (int i = 0; i < H; ++i)
        for (int j = 0; j < W; ++j) {
            // Pixel positions are normalised with the camera, distorted there and scaled back to
            // pixels. The map therefore leads from a target pixel to its source position.
            const double y = (i - 29.25) / 280, x = (j - 41.5) / 300, r2 = x * x + y * y;
            const double K = 1 + f.k1 * r2 + f.k2 * r2 * r2 + f.k3 * r2 * r2 * r2;
            const double xs = (x * K + 2 * f.p1 * x * y + f.p2 * (r2 + 2 * x * x)) * 300 + 41.5;
            const double ys = (y * K + f.p1 * (r2 + 2 * y * y) + 2 * f.p2 * x * y) * 280 + 29.25;
            // The cast cuts toward zero, then the index is limited to the picture.
            const int c = std::min(std::max(static_cast<int>(xs), 0), W - 1);
            const int r = std::min(std::max(static_cast<int>(ys), 0), H - 1);
            // The fraction counts in steps of 1/512: position 10.25 gives column 10 and fraction
            // 128. Left of the picture the difference is negative and becomes 0; beyond the right
            // edge it stops at 511.
            const int fc = std::min(std::max(static_cast<int>((xs - c) * 512), 0), 511);
            const int fr = std::min(std::max(static_cast<int>((ys - r) * 512), 0), 511);
            const std::size_t n = i * W + j;
            ASSERT_EQ(v.QuellSpalten()[n], c) << i << "," << j;
            ASSERT_EQ(v.QuellZeilen()[n], r) << i << "," << j;
            ASSERT_EQ(v.SpaltenAnteile()[n], fc) << i << "," << j;
            ASSERT_EQ(v.ZeilenAnteile()[n], fr) << i << "," << j;
        }
}

// With art 0 the third and fourth coefficients are p1 and p2 and k3 is 0; the 9.0 in fifth place
// must have no effect. With art 1 the third one is k3.
INSTANTIATE_TEST_SUITE_P(Modelle, Karte,
                         ::testing::Values(ModellFall{"FiveCoefficients", 1, {0.3, -0.2, 0.5, 0.01, -0.02}, 0.3, -0.2,
                                                      0.5, 0.01, -0.02},
                                           ModellFall{"FourCoefficients", 0, {0.3, -0.2, 0.01, -0.02, 9.0}, 0.3, -0.2,
                                                      0.0, 0.01, -0.02},
                                           ModellFall{"StrongBarrelLeavesThePicture", 1, {-3.0, 0, 0, 0, 0}, -3.0, 0,
                                                      0, 0, 0}),
                         [](const ::testing::TestParamInfo<ModellFall>& i) { return std::string(i.param.name); });

TEST(Verzeichnung, RampResamplesByTheFractions)
{
    const int W = 40, H = 30;
    const double koeff[5] = {0.4, 0.1, 0.0, 0.02, 0.01};
    const double kamera[9] = {50, 0, 19.5, 0, 50, 14.5, 0, 0, 1};
    CKameraVerzeichnungskorrektur000 v;
    v.SetzeParameter(kamera, 0, koeff, W, H);
    v.ErzeugeKoordinaten();
    Bild3 q(H, W), z(H, W), n(H, W);
    // The values depend on the column alone, so the row fraction cannot change an interpolated
    // result.
    for (auto& e : q.daten)
        for (int i = 0; i < W * H; ++i)
            e[i] = static_cast<std::uint16_t>(100 * (i % W));
    ASSERT_EQ(v.KorrigiereInterpoliert(q.m, z.m), 0);
    ASSERT_EQ(v.KorrigiereNaechster(q.m, n.m), 0);
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < W * H; ++i) {
            const int c = v.QuellSpalten()[i], f = v.SpaltenAnteile()[i];
            // Neighbouring columns differ by 100, so fraction 256 adds 25600 >> 9 = 50. The last
            // column has no right neighbour and keeps its own value.
            ASSERT_EQ(z.daten[k][i], c == W - 1 ? 100 * c : 100 * c + ((100 * f) >> 9)) << i;
            // The nearest variant takes the pixel at the cut-off position without rounding up:
            // position 10.9 reads column 10.
            ASSERT_EQ(n.daten[k][i], q.daten[k][v.QuellZeilen()[i] * W + c]) << i;
        }
}

TEST(Verzeichnung, IdentityAndPositionsOutsideThePicture)
{
    const int W = 9, H = 7;
    // Focal length 1, principal point 0 and no distortion map each pixel onto itself with fraction
    // 0, so both methods must copy exactly.
    const double kamera[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const double null[5] = {};
    CKameraVerzeichnungskorrektur000 v;
    v.SetzeParameter(kamera, 1, null, W, H);
    v.ErzeugeKoordinaten();
    Bild3 q(H, W), z(H, W), n(H, W);
    for (int i = 0; i < W * H; ++i)
        q.daten[1][i] = static_cast<std::uint16_t>(i * 37 % 1000);
    ASSERT_EQ(v.KorrigiereInterpoliert(q.m, z.m), 0);
    ASSERT_EQ(v.KorrigiereNaechster(q.m, n.m), 0);
    EXPECT_EQ(z.daten[1], q.daten[1]);
    EXPECT_EQ(n.daten[1], q.daten[1]);

    // Principal point off the picture and a strong k1: every position lies far beyond the
    // bottom-right corner and reads that pixel.
    const double weit[9] = {1, 0, -1, 0, 1, -1, 0, 0, 1};
    const double stark[5] = {1000, 0, 0, 0, 0};
    v.SetzeParameter(weit, 1, stark, W, H);
    v.ErzeugeKoordinaten();
    ASSERT_EQ(v.KorrigiereInterpoliert(q.m, z.m), 0);
    ASSERT_EQ(v.KorrigiereNaechster(q.m, n.m), 0);
    EXPECT_EQ(z.daten[1], std::vector<std::uint16_t>(W * H, q.daten[1][W * H - 1]));
    EXPECT_EQ(n.daten[1], std::vector<std::uint16_t>(W * H, q.daten[1][W * H - 1]));
}

TEST(Verzeichnung, RefusesMismatchesAndAnInvalidMap)
{
    const int W = 9, H = 7;
    const double null[5] = {};
    CKameraVerzeichnungskorrektur000 v;
    v.SetzeParameter(kKamera, 1, null, W, H);
    Bild3 q(H, W, 5), z(H, W, 9);
    EXPECT_EQ(v.KorrigiereNaechster(q.m, z.m), -1);  // no map yet
    v.ErzeugeKoordinaten();
    // Each image is off by one in one direction, so both the row count and the column count must
    // be checked, for the source and for the target.
    Bild3 andereZeilen(H + 1, W, 5), andereSpalten(H, W + 1, 5);
    EXPECT_EQ(v.KorrigiereNaechster(andereZeilen.m, z.m), -1);
    EXPECT_EQ(v.KorrigiereInterpoliert(andereSpalten.m, z.m), -1);
    EXPECT_EQ(v.KorrigiereInterpoliert(q.m, andereSpalten.m), -1);
    EXPECT_EQ(z.daten[0], std::vector<std::uint16_t>(W * H, 9));
    // Even identical parameters discard the map, so the next correction is refused until
    // ErzeugeKoordinaten runs again.
    v.SetzeParameter(kKamera, 1, null, W, H);
    EXPECT_EQ(v.KorrigiereInterpoliert(q.m, z.m), -1);
    EXPECT_EQ(z.daten[0], std::vector<std::uint16_t>(W * H, 9));
}

TEST(Verzeichnung, ZeroFocalLengthIsHarmless)
{
    const int W = 9, H = 7;
    const double kamera[9] = {0, 0, 4, 0, 0, 3, 0, 0, 1};
    const double koeff[5] = {0.1, 0, 0, 0, 0};
    CKameraVerzeichnungskorrektur000 v;
    v.SetzeParameter(kamera, 1, koeff, W, H);
    v.ErzeugeKoordinaten();
    // Dividing by a focal length of 0 gives no usable position. A constant source makes the result
    // independent of it: the test requires that each target pixel receives a source value, not
    // which one.
    Bild3 q(H, W, 5), z(H, W, 9);
    EXPECT_EQ(v.KorrigiereInterpoliert(q.m, z.m), 0);
    EXPECT_EQ(z.daten[2], std::vector<std::uint16_t>(W * H, 5));
}

}  // namespace
