// Random scan records, regions and block values against small planes: every call returns a
// result code and stays inside its images (checked by the sanitizer build).
#include "piezoscan/pixelposkalibrierung.h"
#include "piezoscan/quirmpiezoscankalibrierungsinterface1.h"
#include "scanszene.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace piezoscan_scanzufall {

using scan::Ebene;

// The one object f lives through all 300 rounds, so the parameters set in one round are still in
// force wherever the next round's values are refused. Nothing here compares pixel values; the
// checks are on the result codes.
TEST(ScanZufall, ErgebnisCodesOhneAbsturz)
{
    // A fixed seed repeats the same draws with the same standard library, so a failing round can
    // be run again.
    std::mt19937 zufall(4711);
    auto z = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(zufall); };
    std::unique_ptr<QuirmPiezoScanKalibrierungsInterface1> f(ErzeugeQuirmPiezoScanKalibrierungsInterface1(nullptr));
    for (int lauf = 0; lauf < 300; ++lauf) {
        // Braces evaluate their draws from left to right, which keeps the sequence stable. The
        // results of SetzeParameter are not checked, since a drawn set may be accepted or refused.
        int ints[7] = {z(-10, 300), z(-5, 50), z(-2, 5), z(0, 100), z(-1, 5), z(-5, 300), z(-1, 3)};
        double doubles[4] = {0.0, 255.0, 0.0, 255.0};
        f->SetzeParameter(11001, ints, doubles);
        int maximum[3] = {z(-3, 300)};
        f->SetzeParameter(1999, maximum, nullptr);
        int block15001[2] = {z(-5, 40), z(-5, 40)};
        f->SetzeParameter(15001, block15001, nullptr);

        // The planes and the shot are sized independently, so a shot can be larger than its
        // planes, and either can have zero rows or columns.
        const int zeilen = z(0, 12), spalten = z(0, 12);
        Ebene shot = scan::Aufnahme(z(0, 12), z(0, 12), 0, 0);
        std::vector<Ebene> p(4, Ebene(zeilen, spalten, 50));
        Ebene zaehler(shot.m.rows, shot.m.columns);
        // Read as ix, iy, nx, ny. A draw such as 5, 0, 2, 2 puts the shot outside its 2 x 2 grid
        // and has to end in -1, not in a write.
        const int pos[4] = {z(-1, 5), z(-1, 5), z(-1, 7), z(-1, 7)};
        const int typ = z(-1, 4);
        const int v = 15000 + z(1, 7);
        // The order in which function arguments are evaluated is unspecified, so another compiler
        // may hand the same draws to other corners. First and last are drawn independently, so the
        // region can be reversed.
        const CBereich b = scan::Bereich(z(-2, 12), z(-2, 12), z(-2, 14), z(-2, 14));
        I2Matrix* e[4] = {&p[0].m, &p[1].m, &p[2].m, &p[3].m};
        auto ok = [](int r) { return r == 0 || r == -1; };
        EXPECT_TRUE(ok(f->SetzeScanBildEin(v, typ, pos, &shot.m, e[0], e[1], e[2], e[3])));
        EXPECT_TRUE(ok(f->SetzeScanBildEinMitZaehler(v, typ, pos, &shot.m, e[0], e[1], e[2], e[3], 7000, &zaehler.m)));
        EXPECT_TRUE(ok(f->SetzeScanBildEin3Versioniert(v, typ, pos, &shot.m, e[0], e[1], e[3])));
        EXPECT_TRUE(ok(f->VervollstaendigeScan(v, typ, pos, e[0], e[1], e[2], e[3])));
        double m[4][40];
        // The count drawn ends at 40, the length of each row of m; a wider range would need larger
        // rows.
        EXPECT_TRUE(ok(f->HoleScanPhasenMittelwerte(v, pos, &b, e[0], e[1], e[2], e[3], 0, 9000, z(-1, 40), m[0], m[1],
                                                    m[2], m[3])));
        EXPECT_TRUE(ok(f->GleicheScanAus(v, pos, z(-10, 60), z(-1, 16383), e[0], e[1], e[2], e[3])));
        const int h = b.lastRow - b.firstRow + 1, w = b.lastColumn - b.firstColumn + 1;
        // A reversed region gives a negative size: firstRow 5 and lastRow 3 make h = -1, which is
        // raised to 0 for an empty output plane.
        Ebene ro(std::max(h, 0), std::max(w, 0)), go = ro, bo = ro;
        EXPECT_TRUE(ok(f->ErzeugeScanRGBVersioniert(v, &b, 16383, e[0], e[1], e[2], e[3], &ro.m, &go.m, &bo.m)));
        EXPECT_TRUE(ok(f->ErzeugeScanRGBUngeglaettet(v, &b, 16383, e[0], e[1], e[2], e[3], &ro.m, &go.m, &bo.m)));
        EXPECT_TRUE(ok(f->ErzeugeScanRGB(v, &b, 16383, e[0], e[1], e[2], e[3])));
        EXPECT_TRUE(ok(f->ErzeugeScanRGBGeglaettet(v, &b, 16383, e[0], e[1], e[2], e[3])));

        // Calibration on shots of a few pixels: refusals, 9, or success.
        const int version = 11002 + z(0, 2);
        // Aufnahme is evaluated once and copied, so the four shots of a round have the same size
        // and content.
        std::vector<Ebene> shots(4, scan::Aufnahme(z(1, 14), z(1, 14), 0, 0));
        std::vector<I2Matrix> bilder;
        for (auto& s : shots)
            bilder.push_back(s.m);
        // Both grid counts end at 2, so at most 2 x 2 = 4 entries are needed in bilder, ein, aus
        // and mittel.
        std::vector<ScanPosition> ein(4), aus(4);
        double mittel[4];
        double x, y;
        auto kalibrierOk = [](int r) { return r == 0 || r == -1 || r == 9; };
        EXPECT_TRUE(kalibrierOk(f->KorrigiereScanPositionen(version, &b, z(-1, 2), z(-1, 2), bilder.data(), ein.data(),
                                                            aus.data(), mittel)));
        EXPECT_TRUE(kalibrierOk(f->MesseScanVerschiebung(version, &b, &bilder[0], &bilder[1], &x, &y)));
        Ebene g(std::max(h, 0), std::max(w, 0)), mask = g;
        const int n = f->MarkiereMesspixel(version, &b, &bilder[0], &g.m, &mask.m);
        // Unlike kalibrierOk, this accepts every result from -1 upwards.
        EXPECT_TRUE(n >= -1 || n == 9);
    }
}

// Whenever a model reports success, its corrected positions must lie within the limits 0 to 255
// given to its constructor. The inputs run from -50 to 300 and so overshoot both ends.
TEST(ScanZufall, KalibriermodelleMitZufallswerten)
{
    std::mt19937 zufall(17);
    std::uniform_real_distribution<double> w(-50, 300);
    for (int lauf = 0; lauf < 200; ++lauf) {
        // The twelve grid shapes repeat every 12 rounds; round 7 gives nx = 4 and ny = 2. Zero
        // spans come every fifth round, so within 60 rounds each shape meets them once.
        const int nx = 1 + lauf % 4, ny = 1 + (lauf / 4) % 3;
        std::vector<ScanPosition> m(static_cast<std::size_t>(nx * ny)), r(m.size());
        for (std::size_t k = 0; k < m.size(); ++k) {
            m[k] = {w(zufall), w(zufall), w(zufall), w(zufall)};
            r[k] = {w(zufall), w(zufall), w(zufall), w(zufall)};
            if (lauf % 5 == 0)
                m[k].StellwertX = 7;  // zero spans
        }
        std::unique_ptr<PixelPosKalibrierung000> modelle[4] = {
            std::make_unique<PixelPosKalibrierung000>(0, 255, 0, 255),
            std::make_unique<PixelPosKalibrierung001>(0, 255, 0, 255),
            std::make_unique<PixelPosKalibrierung002>(0, 255, 0, 255),
            std::make_unique<PixelPosKalibrierung003>(0, 255, 0, 255)};
        for (auto& modell : modelle) {
            // Kalibriere changes the positions in place, so each model gets its own copy and
            // starts from the same r.
            auto kopie = r;
            if (modell->Kalibriere(nx, ny, m.data(), kopie.data()) != 0)
                continue;
            // A NaN fails as well, because both comparisons with it are false.
            for (const auto& p : kopie) {
                ASSERT_TRUE(p.StellwertX >= 0 && p.StellwertX <= 255);
                ASSERT_TRUE(p.StellwertY >= 0 && p.StellwertY <= 255);
            }
        }
    }
}

} // namespace
