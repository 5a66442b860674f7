// Pixel-position calibration models on small scans with known command-to-position maps.
#include "piezoscan/pixelposkalibrierung.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace piezoscan_pixelposkalibrierung {

// Checks that the calibration models turn measured scan positions into corrected commands. Erzeuge
// builds a scan from a known command-to-position map, Modell picks a model by number, and
// Kalibriere takes the measured table M and rewrites the commands in R, so a test can compare R
// with the inverse of the map. Both tables are row-major: column c of row r sits at r * nx + c.
// Kalibriere returns 0 when it has calibrated and 1 when the model refuses the scan.
struct Scan {
    int nx, ny;
    std::vector<ScanPosition> M, R;
};

// Commands on a grid (step 10 from 100), targets = nominal positions, measured = f(command).
template <class F>
Scan Erzeuge(int nx, int ny, F abbildung, bool senkrecht = false)
{
    Scan s{nx, ny, {}, {}};
    for (int r = 0; r < ny; ++r)
        for (int c = 0; c < nx; ++c) {
            ScanPosition m;
            // With senkrecht the axes swap, so the X command is constant within a row: a 3 x 2
            // scan gives X 100, 100, 100, 110, 110, 110.
            m.StellwertX = 100 + 10 * (senkrecht ? r : c);
            m.StellwertY = 100 + 10 * (senkrecht ? c : r);
            abbildung(m.StellwertX, m.StellwertY, &m.PositionX, &m.PositionY);
            // The copy carries the commands into R as well, so before calibration R and M differ
            // in their positions alone.
            ScanPosition z = m;
            z.PositionX = m.StellwertX;  // target: the nominal map position = command
            z.PositionY = m.StellwertY;
            s.M.push_back(m);
            s.R.push_back(z);
        }
    return s;
}

std::unique_ptr<PixelPosKalibrierung000> Modell(int n)
{
    // Every number other than 1, 2 and 3 ends in the base model 000, which is how the tests reach
    // it with 0.
    switch (n) {
    case 1: return std::make_unique<PixelPosKalibrierung001>(0, 255, 0, 255);
    case 2: return std::make_unique<PixelPosKalibrierung002>(0, 255, 0, 255);
    case 3: return std::make_unique<PixelPosKalibrierung003>(0, 255, 0, 255);
    default: return std::make_unique<PixelPosKalibrierung000>(0, 255, 0, 255);
    }
}

class PerfekterScan : public ::testing::TestWithParam<int> {};

TEST_P(PerfekterScan, GibtDieGemessenenBefehleGerundetZurueck)
{
    // Measured positions equal the targets; commands carry fractions to see the rounding.
    Scan s = Erzeuge(3, 3, [](double cx, double cy, double* px, double* py) { *px = cx; *py = cy; });
    // The shift comes after the positions were computed, so they stay whole while the commands get
    // fractions: 100.3 must round down to 100 and 100.6 up to 101.
    for (auto& m : s.M) {
        m.StellwertX += 0.3;
        m.StellwertY += 0.6;
    }
    // Target and measured position become identical, leaving no correction to make; a change
    // beyond rounding would come from the model itself.
    for (std::size_t k = 0; k < s.R.size(); ++k) {
        s.R[k].StellwertX = s.M[k].StellwertX;
        s.R[k].StellwertY = s.M[k].StellwertY;
        s.R[k].PositionX = s.M[k].PositionX;
        s.R[k].PositionY = s.M[k].PositionY;
    }
    ASSERT_EQ(Modell(GetParam())->Kalibriere(3, 3, s.M.data(), s.R.data()), 0);
    for (std::size_t k = 0; k < s.R.size(); ++k) {
        EXPECT_EQ(s.R[k].StellwertX, std::trunc(s.M[k].StellwertX + 0.5)) << k;
        EXPECT_EQ(s.R[k].StellwertY, std::trunc(s.M[k].StellwertY + 0.5)) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Modelle, PerfekterScan, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "Modell" + std::to_string(info.param); });

TEST(PixelPosKalibrierung, RundeUndBegrenzeSchneidetAufDenBereich)
{
    struct Fall { double ein, aus; };
    // Each case goes through both axes: 12.49 + 0.5 is cut to 12, and 255.7 would round to 256 but
    // is held at the upper limit 255.
    for (Fall f : {Fall{254.6, 255}, Fall{-3.2, 0}, Fall{255.7, 255}, Fall{12.49, 12}}) {
        ScanPosition r;
        r.StellwertX = f.ein;
        r.StellwertY = f.ein;
        PixelPosKalibrierung000 k(0, 255, 0, 255);
        // RundeUndBegrenze is called here without Kalibriere, so the table pointer and its 1 x 1
        // size have to be set by hand first.
        k.nx = 1;
        k.ny = 1;
        k.R = &r;
        k.RundeUndBegrenze();
        EXPECT_EQ(r.StellwertX, f.aus) << f.ein;
        EXPECT_EQ(r.StellwertY, f.aus) << f.ein;
    }
}

TEST(PixelPosKalibrierung, Modell000KehrtEineAffineAbbildungUm)
{
    // position = A command + t; the exact inverse puts every point on its target, except
    // position 0 (never corrected) and the later rows' first points (half the correction).
    auto abbildung = [](double cx, double cy, double* px, double* py) {
        *px = 1.1 * cx + 0.1 * cy - 8;
        *py = -0.05 * cx + 0.9 * cy + 12;
    };
    Scan s = Erzeuge(4, 3, abbildung);
    ASSERT_EQ(Modell(0)->Kalibriere(4, 3, s.M.data(), s.R.data()), 0);
    // The exact inverse command of a target.
    auto invers = [](double tx, double ty, double* cx, double* cy) {
        // The determinant is 1.1 * 0.9 + 0.1 * 0.05 = 0.995. For target (110, 100) x is 118 and y
        // is 88, giving commands 97.89 and 103.22, which round to 98 and 103.
        const double a = 1.1, b = 0.1, c = -0.05, d = 0.9, det = a * d - b * c;
        const double x = tx + 8, y = ty - 12;
        *cx = (d * x - b * y) / det;
        *cy = (-c * x + a * y) / det;
    };
    for (int k = 0; k < 12; ++k) {
        double cx, cy;
        // The targets are read from R after the call, so the check relies on Kalibriere leaving
        // the positions in R alone.
        invers(s.R[k].PositionX, s.R[k].PositionY, &cx, &cy);
        if (k == 0) {
            // The exact inverse would round to 89 here, so 100 shows that the first point was left
            // out of the correction.
            EXPECT_EQ(s.R[k].StellwertX, 100);
            continue;
        }
        // With 4 columns these are points 4 and 8. Point 4 has the exact command 87.84, so half
        // the way from 100 is 93.92, rounded to 94.
        if (k % 4 == 0) {
            // Damping 50: half-way between the measured and the exact command.
            EXPECT_EQ(s.R[k].StellwertX, std::trunc(s.M[k].StellwertX + 0.5 * (cx - s.M[k].StellwertX) + 0.5)) << k;
            continue;
        }
        EXPECT_EQ(s.R[k].StellwertX, std::trunc(cx + 0.5)) << k;
        EXPECT_EQ(s.R[k].StellwertY, std::trunc(cy + 0.5)) << k;
    }
}

TEST(PixelPosKalibrierung, Modell000LaesstKollinearePunkteUnveraendert)
{
    // All measured positions on one line: every determinant is 0, so M's commands stay.
    Scan s = Erzeuge(3, 2, [](double cx, double cy, double* px, double* py) { *px = cx + cy; *py = 0; });
    // Moving the targets off the line leaves a real error in Y, so unchanged commands cannot be
    // explained by a missing error.
    for (auto& r : s.R)
        r.PositionY = 7;
    ASSERT_EQ(Modell(0)->Kalibriere(3, 2, s.M.data(), s.R.data()), 0);
    for (std::size_t k = 1; k < s.R.size(); ++k) {
        EXPECT_EQ(s.R[k].StellwertX, s.M[k].StellwertX);
        EXPECT_EQ(s.R[k].StellwertY, s.M[k].StellwertY);
    }
}

TEST(PixelPosKalibrierung, Modell001KehrtAchsenparalleleAbbildungUm)
{
    auto abbildung = [](double cx, double cy, double* px, double* py) {
        *px = 1.2 * cx - 20;
        *py = 0.8 * cy + 30;
    };
    Scan s = Erzeuge(4, 3, abbildung);
    ASSERT_EQ(Modell(1)->Kalibriere(4, 3, s.M.data(), s.R.data()), 0);
    // Row starts get the full correction here, unlike in model 000. Target 110 in X needs (110 +
    // 20) / 1.2 = 108.33, rounded to 108.
    for (int k = 1; k < 12; ++k) {
        EXPECT_EQ(s.R[k].StellwertX, std::trunc((s.R[k].PositionX + 20) / 1.2 + 0.5)) << k;
        EXPECT_EQ(s.R[k].StellwertY, std::trunc((s.R[k].PositionY - 30) / 0.8 + 0.5)) << k;
    }
}

TEST(PixelPosKalibrierung, Modell001EineZeileNimmtYVerstaerkungEins)
{
    // A single row has no step in Y from which a gain could be measured. With gain 1 the error 100
    // - 103 goes straight into the command: 100 - 3 = 97.
    Scan s = Erzeuge(4, 1, [](double cx, double cy, double* px, double* py) { *px = 2 * cx - 100; *py = cy + 3; });
    ASSERT_EQ(Modell(1)->Kalibriere(4, 1, s.M.data(), s.R.data()), 0);
    for (int k = 1; k < 4; ++k)
        EXPECT_EQ(s.R[k].StellwertY, std::trunc(s.M[k].StellwertY + (s.R[k].PositionY - s.M[k].PositionY) + 0.5));
}

TEST(PixelPosKalibrierung, Modelle002Und003LehnenSenkrechteZeilenAb)
{
    for (int modell : {2, 3}) {
        Scan s = Erzeuge(3, 2, [](double cx, double cy, double* px, double* py) { *px = cx + 0.3; *py = cy; }, true);
        for (auto& r : s.R)
            r.StellwertX = 10.4;  // unrounded, so a change would show
        // A full copy of the table is needed because Kalibriere works on R in place.
        const auto vorher = s.R;
        EXPECT_EQ(Modell(modell)->Kalibriere(3, 2, s.M.data(), s.R.data()), 1) << modell;
        for (std::size_t k = 0; k < s.R.size(); ++k)
            EXPECT_EQ(s.R[k].StellwertX, vorher[k].StellwertX) << modell;
    }
}

TEST(PixelPosKalibrierung, NullspannenGebenEndlicheBefehle)
{
    // Every command equal: spans and steps 0 (0 / 0 gains); the scan of a single column.
    for (int modell : {0, 1, 2, 3}) {
        Scan s = Erzeuge(3, 2, [](double, double, double* px, double* py) { *px = 5; *py = 5; });
        for (auto& m : s.M)
            m.StellwertX = m.StellwertY = 50;
        // The return code is left open, since a model may refuse such a scan. What counts is that
        // no NaN or infinity reaches R; a NaN from 0 / 0 would pass through plain limit
        // comparisons, as they are all false for it.
        Modell(modell)->Kalibriere(3, 2, s.M.data(), s.R.data());
        for (const auto& r : s.R) {
            EXPECT_TRUE(std::isfinite(r.StellwertX)) << modell;
            EXPECT_TRUE(std::isfinite(r.StellwertY)) << modell;
        }
    }
}

TEST(PixelPosKalibrierung, Modell000BrauchtZweiZeilenUndSpalten)
{
    // The measured X is 1 too large, so a correction would move the command of point 1 away from
    // 110.
    Scan s = Erzeuge(3, 1, [](double cx, double cy, double* px, double* py) { *px = cx + 1; *py = cy; });
    const auto vorher = s.R;
    EXPECT_EQ(Modell(0)->Kalibriere(3, 1, s.M.data(), s.R.data()), 1);
    EXPECT_EQ(s.R[1].StellwertX, vorher[1].StellwertX);
}

} // namespace
