// Placement, completion and phase balance of generated scans through the piezo-scan facade.
#include "piezoscan/quirmpiezoscankalibrierungsinterface1.h"
#include "scanszene.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace piezoscan_scanzusammensetzung {

using scan::Ebene;

// Colour letters of the 2 x 2 block per pattern type, rows from the top.
constexpr const char* kMuster[4] = {"RGGB", "GRBG", "GBRG", "BGGR"};

// Plane index 0 R, 1 Gr (green of the red row), 2 Gb, 3 B of the block sample (br, bc).
int Farbe(int typ, int br, int bc)
{
    const char f = kMuster[typ][2 * br + bc];
    if (f == 'R')
        return 0;
    if (f == 'B')
        return 3;
    const char nachbar = kMuster[typ][2 * br + 1 - bc];
    return nachbar == 'R' ? 1 : 2;
}

// Known colour scene on the fine grid: a different smooth ramp per plane.
int Wert(int farbe, int y, int x)
{
    return 1000 + 700 * farbe + 13 * y + 5 * x;
}

struct Planes {
    std::array<Ebene, 4> e;
    Planes(int zeilen, int spalten, std::uint16_t wert = 0)
        : e{Ebene(zeilen, spalten, wert), Ebene(zeilen, spalten, wert), Ebene(zeilen, spalten, wert),
            Ebene(zeilen, spalten, wert)}
    {
    }
    I2Matrix* operator[](int i) { return &e[static_cast<std::size_t>(i)].m; }
};

// The shot (ix, iy) of a scan of the scene, split by the placement rule.
Ebene Aufnahme(int typ, int ix, int iy, int nx, int ny, int groesse)
{
    Ebene s(groesse, groesse);
    for (int r = 0; r < groesse; ++r)
        for (int c = 0; c < groesse; ++c) {
            const int y = iy + (r / 2) * ny + (r % 2) * (ny / 2);
            const int x = ix + (c / 2) * nx + (c % 2) * (nx / 2);
            s(r, c) = static_cast<std::uint16_t>(Wert(Farbe(typ, r % 2, c % 2), y, x));
        }
    return s;
}

std::unique_ptr<QuirmPiezoScanKalibrierungsInterface1> Neu()
{
    return std::unique_ptr<QuirmPiezoScanKalibrierungsInterface1>(ErzeugeQuirmPiezoScanKalibrierungsInterface1(nullptr));
}

// Places the nx x ny shots of the scene; every placement must succeed.
void Zusammensetzen(QuirmPiezoScanKalibrierungsInterface1& f, int typ, int nx, int ny, int groesse, Planes& p)
{
    for (int iy = 0; iy < ny; ++iy)
        for (int ix = 0; ix < nx; ++ix) {
            const Ebene shot = Aufnahme(typ, ix, iy, nx, ny, groesse);
            const int pos[4] = {ix, iy, nx, ny};
            ASSERT_EQ(f.SetzeScanBildEin(15002, typ, pos, &shot.m, p[0], p[1], p[2], p[3]), 0);
        }
}

TEST(ScanPlatzierung, BlockZielzellenUndGrueneAddieren)
{
    // One 2 x 2 block of type 0 (R 11, Gr 22, Gb 33, B 44) at shot position ix: R and B are
    // stored, the greens added to what the planes held.
    struct Fall { int ix; std::uint16_t vorher; int zellen[4][2]; };
    const Fall faelle[] = {{1, 0, {{0, 1}, {0, 2}, {1, 1}, {1, 2}}}, {0, 5, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}}};
    for (const Fall& fa : faelle) {
        auto f = Neu();
        Ebene shot(2, 2);
        shot.daten = {11, 22, 33, 44};
        Planes p(8, 8, fa.vorher);
        const int pos[4] = {fa.ix, 0, 2, 2};
        ASSERT_EQ(f->SetzeScanBildEin(0, 0, pos, &shot.m, p[0], p[1], p[2], p[3]), 0);
        for (int e = 0; e < 4; ++e) {
            const int gruen = e == 1 || e == 2 ? fa.vorher : 0;
            EXPECT_EQ(p.e[static_cast<std::size_t>(e)](fa.zellen[e][0], fa.zellen[e][1]), 11 * (e + 1) + gruen) << e;
        }
    }
}

TEST(ScanPlatzierung, ZuBreiterSchussVerliertBlockspalten)
{
    auto f = Neu();
    Ebene shot(4, 10, 9);
    Planes p(8, 8);
    const int pos[4] = {1, 0, 2, 2};
    ASSERT_EQ(f->SetzeScanBildEin(0, 0, pos, &shot.m, p[0], p[1], p[2], p[3]), 0);
    // hx (c + 1) <= 8 leaves 6 columns: three blocks at columns 1, 3, 5.
    int geschrieben = 0;
    for (int c = 0; c < 8; ++c)
        geschrieben += p.e[0](0, c) != 0;
    EXPECT_EQ(geschrieben, 3);
    EXPECT_EQ(p.e[0](0, 5), 9);
    EXPECT_EQ(p.e[0](0, 7), 0);
}

TEST(ScanPlatzierung, DreiEbenenUndRotBezug)
{
    // Type 1 (G R / B G), block Gr 1, R 2, B 3, Gb 4, shot (1, 0) of a 2 x 2 grid: red at (0, 1);
    // relative to red the Gr sits one column left, B one row below and one left, Gb one below.
    auto f = Neu();
    Ebene shot(2, 2);
    shot.daten = {1, 2, 3, 4};
    const int pos[4] = {1, 0, 2, 2};
    struct Fall { int version; std::uint16_t gruen00, gruen11; };
    for (Fall fa : {Fall{15003, 1, 0}, Fall{15004, 0, 4}, Fall{15002, 1 + 7, 4 + 7}}) {
        Planes p(4, 4, 7);
        ASSERT_EQ(f->SetzeScanBildEin3Versioniert(fa.version, 1, pos, &shot.m, p[0], p[1], p[3]), 0);
        EXPECT_EQ(p.e[0](0, 1), 2) << fa.version;
        EXPECT_EQ(p.e[3](1, 0), 3) << fa.version;
        EXPECT_EQ(p.e[1](0, 0), fa.version == 15004 ? 7 : fa.gruen00) << fa.version;
        EXPECT_EQ(p.e[1](1, 1), fa.version == 15003 ? 7 : fa.gruen11) << fa.version;
    }
    // Shot (0, 0): the samples left of red fall outside the plane and are skipped.
    Planes p(4, 4);
    const int links[4] = {0, 0, 2, 2};
    ASSERT_EQ(f->SetzeScanBildEin3Versioniert(15002, 1, links, &shot.m, p[0], p[1], p[3]), 0);
    EXPECT_EQ(p.e[0](0, 0), 2);
    EXPECT_EQ(p.e[1](1, 0), 4);
    EXPECT_EQ(p.e[3](1, 0), 0);
    // Three planes with the four-plane offsets: both greens added into one plane.
    Planes q(4, 4, 7);
    Ebene typ0(2, 2);
    typ0.daten = {1, 2, 3, 4};
    ASSERT_EQ(f->SetzeScanBildEin3(0, 0, links, &typ0.m, q[0], q[1], q[3]), 0);
    EXPECT_EQ(q.e[0](0, 0), 1);
    EXPECT_EQ(q.e[1](0, 1), 2 + 7);
    EXPECT_EQ(q.e[1](1, 0), 3 + 7);
    EXPECT_EQ(q.e[3](1, 1), 4);
}

TEST(ScanPlatzierung, SaettigungZaehltAnDerSchussposition)
{
    auto f = Neu();
    Ebene shot(2, 2, 100), zaehler(2, 2);
    shot(1, 0) = 4000;
    Planes p(4, 4);
    const int pos[4] = {0, 0, 2, 2};
    ASSERT_EQ(f->SetzeScanBildEinMitZaehler(0, 0, pos, &shot.m, p[0], p[1], p[2], p[3], 4000, &zaehler.m), 0);
    EXPECT_EQ(zaehler.daten, (std::vector<std::uint16_t>{0, 0, 1, 0}));
}

class ScanTyp : public ::testing::TestWithParam<int> {};

TEST_P(ScanTyp, VierSchuesseGebenDieSzeneInDenGedecktenZellen)
{
    const int typ = GetParam(), nx = 2, ny = 2, hx = 1, hy = 1, groesse = 12;
    auto f = Neu();
    Planes p(groesse, groesse);
    Zusammensetzen(*f, typ, nx, ny, groesse, p);
    for (int farbe = 0; farbe < 4; ++farbe) {
        // Where the colour sits in the block decides its covered region.
        int br = 0, bc = 0;
        for (int j = 0; j < 4; ++j)
            if (Farbe(typ, j / 2, j % 2) == farbe) {
                br = j / 2;
                bc = j % 2;
            }
        const int r0 = br ? hy : 0, r1 = br ? groesse - ny : groesse - ny - hy;
        const int c0 = bc ? hx : 0, c1 = bc ? groesse - nx : groesse - nx - hx;
        for (int y = r0; y <= r1; ++y)
            for (int x = c0; x <= c1; ++x)
                ASSERT_EQ(p.e[static_cast<std::size_t>(farbe)](y, x), Wert(farbe, y, x)) << farbe << " " << y << " " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Typen, ScanTyp, ::testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return "Typ" + std::to_string(info.param); });

TEST(ScanVervollstaendigung, TypNullSpiegeltRandUndLaesstGedecktesStehen)
{
    const int nx = 2, ny = 2, groesse = 12;
    auto f = Neu();
    Planes p(groesse, groesse);
    Zusammensetzen(*f, 0, nx, ny, groesse, p);
    const Ebene vorher = p.e[0];
    const int raster[4] = {0, 0, nx, ny};
    ASSERT_EQ(f->VervollstaendigeScan(15003, 0, raster, p[0], p[1], p[2], p[3]), 0);
    const int last = groesse - ny - 1;  // last covered row and column of R
    for (int y = 0; y <= last; ++y)
        for (int x = 0; x <= last; ++x)
            ASSERT_EQ(p.e[0](y, x), vorher(y, x));
    // The last ny + hy - 1 = 2 rows and columns mirror the covered ones.
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(p.e[0](last + k, 3), p.e[0](last + 1 - k, 3));
        EXPECT_EQ(p.e[0](3, last + k), p.e[0](3, last + 1 - k));
    }
}

TEST(ScanPhasen, PhaseOhneZelleHatMittelNull)
{
    auto f = Neu();
    Planes p(4, 4, 100);
    p.e[0](0, 0) = 5000;  // phase 0's only... every phase-0 cell out of range
    p.e[0](0, 2) = 5000;
    p.e[0](2, 0) = 5000;
    p.e[0](2, 2) = 5000;
    const int raster[4] = {0, 0, 2, 2};
    const CBereich b = scan::Bereich(0, 0, 3, 3);
    double m[4][4];
    ASSERT_EQ(f->HoleScanPhasenMittelwerte(0, raster, &b, p[0], p[1], p[2], p[3], 0, 5000, 4, m[0], m[1], m[2], m[3]),
              0);
    EXPECT_EQ(m[0][0], 0.0);
    EXPECT_EQ(m[1][0], 0.0);
    EXPECT_EQ(m[0][1], 100.0);
    // The upper limit is exclusive: 5001 counts the 5000s.
    ASSERT_EQ(f->HoleScanPhasenMittelwerte(0, raster, &b, p[0], p[1], p[2], p[3], 0, 5001, 4, m[0], m[1], m[2], m[3]),
              0);
    EXPECT_EQ(m[0][0], 5000.0);
}

// Planes 12 x 12 of a 2 x 2 grid whose phases carry the given gains over a smooth ramp.
Planes MitVerstaerkung(const double* gain, int schwarz)
{
    Planes p(12, 12);
    for (int e = 0; e < 4; ++e)
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                const int phase = 2 * (y % 2) + (x % 2);
                p.e[static_cast<std::size_t>(e)](y, x) =
                    static_cast<std::uint16_t>(std::lround(schwarz + (3000 + 10 * e) * gain[phase]));
            }
    return p;
}

TEST(ScanAusgleich, GleichePhasenBleibenUnveraendert)
{
    auto f = Neu();
    const double eins[4] = {1, 1, 1, 1};
    Planes p = MitVerstaerkung(eins, 100);
    const auto vorher = p.e;
    const int raster[4] = {0, 0, 2, 2};
    ASSERT_EQ(f->GleicheScanAus(0, raster, 100, 16383, p[0], p[1], p[2], p[3]), 0);
    for (int e = 0; e < 4; ++e)
        EXPECT_EQ(p.e[static_cast<std::size_t>(e)].daten, vorher[static_cast<std::size_t>(e)].daten);
}

TEST(ScanAusgleich, BekannteVerstaerkungenWerdenAusgeglichen)
{
    auto f = Neu();
    const double gain[4] = {1.0, 0.8, 0.9, 0.7};
    Planes p = MitVerstaerkung(gain, 100);
    const int raster[4] = {0, 0, 2, 2};
    ASSERT_EQ(f->GleicheScanAus(0, raster, 100, 16383, p[0], p[1], p[2], p[3]), 0);
    for (int e = 0; e < 4; ++e) {
        const int ziel = p.e[static_cast<std::size_t>(e)](0, 0);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                EXPECT_NEAR(p.e[static_cast<std::size_t>(e)](y, x), ziel, 1) << e;
    }
}

TEST(ScanAusgleich, PhaseUnterSchwarzBehaeltIhreWerte)
{
    // Phase 3 lies below black, so no cell of it is counted: it keeps factor 1 (8192).
    auto f = Neu();
    const double gain[4] = {1.0, 0.8, 0.9, 0.0};
    const int raster[4] = {0, 0, 2, 2};
    Planes q = MitVerstaerkung(gain, 100);
    ASSERT_EQ(f->GleicheScanAus(0, raster, 200, 16383, q[0], q[1], q[2], q[3]), 0);
    for (int y = 1; y < 12; y += 2)
        for (int x = 1; x < 12; x += 2)
            EXPECT_EQ(q.e[0](y, x), 100);
}

TEST(ScanEingaben, UngueltigeRasterWerdenAbgelehnt)
{
    auto f = Neu();
    Ebene shot(4, 4, 7);
    Planes p(8, 8);
    struct Fall { int typ; int pos[4]; };
    const Fall faelle[] = {{4, {0, 0, 2, 2}}, {0, {2, 0, 2, 2}}, {0, {0, -1, 2, 2}}, {0, {0, 0, 0, 2}}};
    for (const Fall& fa : faelle)
        EXPECT_EQ(f->SetzeScanBildEin(0, fa.typ, fa.pos, &shot.m, p[0], p[1], p[2], p[3]), -1);
    const int gross[4] = {0, 0, 41, 1};
    EXPECT_EQ(f->VervollstaendigeScan(0, 0, gross, p[0], p[1], p[2], p[3]), -1);
    EXPECT_EQ(f->GleicheScanAus(0, gross, 0, 100, p[0], p[1], p[2], p[3]), -1);
    for (int e = 0; e < 4; ++e)
        for (auto v : p.e[static_cast<std::size_t>(e)].daten)
            ASSERT_EQ(v, 0);
}

} // namespace
