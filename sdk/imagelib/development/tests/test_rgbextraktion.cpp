/*
 * Compares the reduction of a Bayer mosaic to smaller RGB planes with slow references computed
 * cell by cell. The half-size kernels, direct or helped by a green plane, go through Kern and are
 * checked against HalbReferenz; the quarter-size RGBAbtastung2 is checked against a reference
 * inside its own test. All four phases run, with the red site at row p / 2 and column p % 2.
 * Output planes are prefilled with a marker, so that samples a kernel must leave alone can be
 * recognised afterwards.
 */
#include "core/c3i2matrizen.h"
#include "development/rgbextraktion.h"
#include "entwicklungstest.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <string>

namespace development_rgbextraktion {

// Owns three planes and the view onto them. The view points into daten, so a copied Ebenen would
// still write to the source's planes. The fill 0xBEEF is 48879, above what the kernels can produce
// from samples up to 16383.
struct Ebenen
{
    Ebenen(int rows, int columns, std::uint16_t fuell = 0xBEEF)
        : daten{std::vector<std::uint16_t>(static_cast<std::size_t>(rows) * columns, fuell),
                std::vector<std::uint16_t>(static_cast<std::size_t>(rows) * columns, fuell),
                std::vector<std::uint16_t>(static_cast<std::size_t>(rows) * columns, fuell)}
    {
        bild.SetzeDaten(rows, columns, daten[0].data(), daten[1].data(), daten[2].data());
    }
    // The stride is that of the planes, not of the picture extracted, since the planes may be
    // wider.
    int at(int k, int y, int x) const { return daten[k][static_cast<std::size_t>(y) * bild.planeColumns + x]; }
    std::array<std::vector<std::uint16_t>, 3> daten;
    C3I2Matrizen bild;
};

enum class Art { Direkt, Gruen, Gruen2 };

int Kern(Art art, int p, const I2Matrix& m, const I2Matrix& g, C3I2Matrizen& aus)
{
    switch (art) {
    case Art::Direkt: return ExtractRGBAusBayermatrix(p, m, aus);
    case Art::Gruen: return ExtractRGBAusBayermatrixMitGruenbild(p, m, g, aus);
    default: return ExtractRGBAusBayermatrixMitGruenbild2(p, m, g, aus);
    }
}

// Clamps only below: a sample plus a difference of two samples up to 16383 reaches at most 32766
// and fits 16 bits.
int Null(int v) { return v < 0 ? 0 : v; }

// Per-cell reference written from the cell geometry: centre q at (2Y + p/2, 2X + 1 - p%2).
std::array<int, 3> HalbReferenz(Art art, int p, Mosaik& m, Mosaik& g, int Y, int X)
{
    const int rows = m.bild.rows;
    const int cols = m.bild.columns;
    const int H = rows / 2;
    // The centre is the green site in a red row: red lies left and right of it, blue above and
    // below. Phase 0 gives (2Y, 2X + 1), phase 3 gives (2Y + 1, 2X).
    const int r = 2 * Y + p / 2;
    const int c = 2 * X + 1 - p % 2;
    // The last cell row counts as one-sided even when an odd height leaves a row below it: with 11
    // rows and phase 2, Y = 4 has r = 9, and row 10 is not used.
    const bool oneSided = (p / 2 == 0 && Y == 0) || (p / 2 == 1 && Y == H - 1);
    const auto M = [&](int y, int x) { return static_cast<int>(m.at(y, x)); };
    const auto d = [&](int y, int x) { return M(y, x) - static_cast<int>(g.at(y, x)); };
    const bool hasL = c >= 1;
    const bool hasR = c + 1 < cols;
    // In a one-sided row the first cell takes the red on its right although one may lie on its
    // left: phase 0, X = 0 has c = 1 and reads column 2. Later cells read the left one.
    const int singleRed = (X == 0 && hasR) || !hasL ? c + 1 : c - 1;
    const int singleBlue = p / 2 == 0 ? r + 1 : r - 1;
    if (art == Art::Direkt) {
        int red;
        int blue;
        if (oneSided) {
            red = M(r, singleRed);
            blue = M(singleBlue, c);
        } else {
            // Each red is taken relative to the green on its left, and the mean of both
            // differences is added to the centre green. With green 90, red 60, centre 100, red 80
            // this gives 100 + ((60 - 90 + 80 - 100) >> 1) = 75, where the plain mean of the reds
            // is 70. Without a column c - 2 the plain mean has to do.
            if (hasL && hasR && c >= 2)
                red = M(r, c) + ((M(r, c - 1) - M(r, c - 2) + M(r, c + 1) - M(r, c)) >> 1);
            else if (hasL && hasR)
                red = (M(r, c - 1) + M(r, c + 1)) >> 1;
            else if (hasL && c >= 2)
                red = M(r, c) + M(r, c - 1) - M(r, c - 2);
            else if (hasL)
                red = M(r, c - 1);
            else
                red = M(r, c + 1);
            blue = (M(r - 1, c) + M(r + 1, c)) >> 1;
        }
        return {Null(red), M(r, c), Null(blue)};
    }
    int mr;
    int mb;
    if (oneSided) {
        mr = d(r, singleRed);
        mb = d(singleBlue, c);
    } else {
        // The shift rounds negative sums down, -3 >> 1 being -2; a division by 2 would give -1 and
        // miss the kernel's result by one.
        mr = hasL && hasR ? (d(r, c - 1) + d(r, c + 1)) >> 1 : (hasL ? d(r, c - 1) : d(r, c + 1));
        mb = (d(r - 1, c) + d(r + 1, c)) >> 1;
    }
    const int G = g.at(r, c);
    if (art == Art::Gruen2) {
        // Coring: the error of the green plane at the centre, k, is the amount by which both
        // colour differences shrink towards 0 without crossing it. For k = 30 a difference of 100
        // becomes 70 and one of -20 becomes 0.
        const int k = std::abs(M(r, c) - G);
        const auto core = [k](int v) { return v > 0 ? std::max(v - k, 0) : std::min(v + k, 0); };
        mr = core(mr);
        mb = core(mb);
    }
    return {Null(G + mr), G, Null(G + mb)};
}

struct Fall
{
    Art art;
    int rows;
    int cols;
};

class HalbeExtraktion : public ::testing::TestWithParam<std::tuple<Fall, int>>
{
};

TEST_P(HalbeExtraktion, MatchesPerCellReferenceAndKeepsGreyGrey)
{
    const auto [fall, p] = GetParam();
    Mosaik m(fall.rows, fall.cols);
    Mosaik g(fall.rows, fall.cols);
    m.Zufall(11 + p, 16383);
    g.Zufall(23 + p, 16383);
    Ebenen aus(fall.rows / 2 + 1, fall.cols / 2 + 2);  // larger than needed: stride from the planes
    ASSERT_EQ(Kern(fall.art, p, m.bild, g.bild, aus.bild), 0);
    for (int Y = 0; Y < fall.rows / 2; ++Y)
        for (int X = 0; X < fall.cols / 2; ++X) {
            const auto ref = HalbReferenz(fall.art, p, m, g, Y, X);
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(aus.at(k, Y, X), ref[k]) << "plane " << k << " cell " << Y << "," << X;
        }
    // The first surplus row and column still hold the marker, so nothing was written past the rows
    // / 2 by cols / 2 cells.
    EXPECT_EQ(aus.at(0, fall.rows / 2, 0), 0xBEEF);
    EXPECT_EQ(aus.at(0, 0, fall.cols / 2), 0xBEEF);

    // On a grey mosaic with an equal green plane the differences cancel, so edge cells too must
    // return exactly 777.
    Mosaik grau(fall.rows, fall.cols, 777);
    Ebenen grauAus(fall.rows / 2, fall.cols / 2);
    ASSERT_EQ(Kern(fall.art, p, grau.bild, grau.bild, grauAus.bild), 0);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(grauAus.daten[k], std::vector<std::uint16_t>(grauAus.daten[k].size(), 777));
}

std::string FallName(const ::testing::TestParamInfo<std::tuple<Fall, int>>& info)
{
    const Fall f = std::get<0>(info.param);
    const char* art[] = {"Direkt", "Gruenbild", "Gruenbild2"};
    return std::string(art[static_cast<int>(f.art)]) + "_" + std::to_string(f.rows) + "x" + std::to_string(f.cols) +
           "_Phase" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(AllePhasen, HalbeExtraktion,
                         ::testing::Combine(::testing::Values(Fall{Art::Direkt, 10, 12}, Fall{Art::Direkt, 11, 13},
                                                              Fall{Art::Gruen, 10, 12}, Fall{Art::Gruen, 9, 7},
                                                              Fall{Art::Gruen2, 10, 12}, Fall{Art::Gruen2, 7, 9}),
                                            ::testing::Range(0, 4)),
                         FallName);

// The centre of a cell is a green site. With the mosaic's greens in the plane, k is 0 there and
// both kernels must agree, however random the plane is at the other sites.
TEST(HalbeExtraktion, CoringVanishesWhenTheGreenPlaneHoldsTheMosaicGreens)
{
    for (int p = 0; p < 4; ++p) {
        Mosaik m(12, 14);
        Mosaik g(12, 14);
        m.Zufall(5, 16383);
        g.Zufall(6, 16383);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 14; ++x)
                if (((y + x + p + (p >> 1)) & 1) == 1)  // green sites of phase p
                    g.at(y, x) = m.at(y, x);
        Ebenen a(6, 7);
        Ebenen b(6, 7);
        ASSERT_EQ(ExtractRGBAusBayermatrixMitGruenbild(p, m.bild, g.bild, a.bild), 0);
        ASSERT_EQ(ExtractRGBAusBayermatrixMitGruenbild2(p, m.bild, g.bild, b.bild), 0);
        EXPECT_EQ(a.daten, b.daten) << "phase " << p;
    }
}

TEST(HalbeExtraktion, RefusesSmallOutputsAndMismatchedGreenPlanes)
{
    Mosaik m(10, 12, 100);
    Mosaik g(10, 12, 100);
    Mosaik gKlein(10, 11, 100);
    // A 10 x 12 mosaic needs 5 x 6 cells; one output lacks a row, the other a column. The refusal
    // must come before any write.
    for (auto [rows, cols] : {std::pair{4, 6}, std::pair{5, 5}}) {
        Ebenen aus(rows, cols);
        EXPECT_EQ(ExtractRGBAusBayermatrix(0, m.bild, aus.bild), -1);
        EXPECT_EQ(ExtractRGBAusBayermatrixMitGruenbild(0, m.bild, g.bild, aus.bild), -1);
        EXPECT_EQ(ExtractRGBAusBayermatrixMitGruenbild2(0, m.bild, g.bild, aus.bild), -1);
        EXPECT_EQ(aus.daten[0], std::vector<std::uint16_t>(aus.daten[0].size(), 0xBEEF));
    }
    // Large enough this time, so that the -1 can only come from the green plane, which is one
    // column too narrow.
    Ebenen aus(5, 6);
    EXPECT_EQ(ExtractRGBAusBayermatrixMitGruenbild(0, m.bild, gKlein.bild, aus.bild), -1);
    EXPECT_EQ(ExtractRGBAusBayermatrixMitGruenbild2(0, m.bild, gKlein.bild, aus.bild), -1);
}

// Quarter-size reference from the site colours of the phase: every 4x4 block, each colour's
// centre is its site nearest (2, 2) inside the block's lower-right 2x2, its mean the four
// same-colour sites of the block's square that share that parity.
class Abtastung : public ::testing::TestWithParam<int>
{
};

TEST_P(Abtastung, MatchesPerBlockReference)
{
    const int p = GetParam();
    Mosaik m(18, 22);
    m.Zufall(40 + p, 16383);
    // 18 x 22 holds 4 x 5 whole blocks. Unlike the half-size kernels, this one accepts too few
    // rows and fills those there are.
    Ebenen aus(3, 6);  // fewer rows than the mosaic's 4, more columns than its 5 blocks
    ASSERT_EQ(RGBAbtastung2(p, m.bild, aus.bild), 0);
    const int rr = p / 2;  // red row and column parity
    const int rc = p % 2;
    for (int Y = 0; Y < 3; ++Y)
        for (int X = 0; X < 5; ++X) {
            const auto M = [&](int y, int x) { return static_cast<int>(m.at(4 * Y + y, 4 * X + x)); };
            const auto green = [&](int y, int x) { return (M(y - 1, x) + M(y, x - 1) + M(y, x + 1) + M(y + 1, x)) >> 2; };
            // The two non-green sites of the central 2x2 (1..2, 1..2).
            const int ay = 1 + ((rr + 1) & 1), ax = 1 + ((rc + 1) & 1);  // red site in rows/cols 1..2
            // Phase 0 puts red at (2, 2) and blue at (1, 1), phase 1 red at (2, 1) and blue at (1,
            // 2). Their direct neighbours stay within rows and columns 0 to 3, inside the block.
            const int by = 1 + (rr & 1), bx = 1 + (rc & 1);              // blue site
            // A sum of two green means, so J stands for twice the green level.
            const int J = green(ay, ax) + green(by, bx);
            // The green corner of the top row, which neither mean covers: column 3 for phases 0
            // and 3, column 0 for 1 and 2.
            const int loneX = (rr == rc) ? 3 : 0;
            // The weights add up to 8, as J counts twice: for grey 321, (3 * 642 + 2 * 321) >> 3
            // is 321 again.
            const int gr = (3 * J + 2 * M(0, loneX)) >> 3;
            const auto colour = [&](int cy, int cx) {
                const int py = cy & 1, px = cx & 1;
                const int mean = (M(py, px) + M(py, px + 2) + M(py + 2, px) + M(py + 2, px + 2)) >> 2;
                // Half of centre plus mean, less the green level J / 2, is the colour difference
                // added to gr: centre 500, mean 460, J = 800 and gr = 400 give 400 + (160 >> 1) =
                // 480.
                return Null(gr + ((M(cy, cx) + mean - J) >> 1));
            };
            EXPECT_EQ(aus.at(0, Y, X), colour(ay, ax)) << Y << "," << X;
            EXPECT_EQ(aus.at(1, Y, X), gr);
            EXPECT_EQ(aus.at(2, Y, X), colour(by, bx));
        }
    // The sixth column has no block behind it and keeps the marker.
    EXPECT_EQ(aus.at(0, 0, 5), 0xBEEF);

    Mosaik grau(8, 8, 321);
    Ebenen grauAus(2, 2);
    ASSERT_EQ(RGBAbtastung2(p, grau.bild, grauAus.bild), 0);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(grauAus.daten[k], std::vector<std::uint16_t>(4, 321));
}

INSTANTIATE_TEST_SUITE_P(AllePhasen, Abtastung, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int>& i) { return "Phase" + std::to_string(i.param); });

}  // namespace
