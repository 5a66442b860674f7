/*
 * Checks the frame shared by the colour interpolation classes: which input block they work on,
 * where the result lands in the output planes, how the border around that block is filled, and
 * which border width and description they report. A parameter table drives Start and compares
 * HoleGeometrie with expected numbers. The Rand fixture runs Start on random input first, because
 * RandFuellen and RandKorrektur take their pixels from the block already written to the planes.
 * The mirror rule is written out independently in Quelle and compared pixel by pixel.
 */
#include "hftest.h"
#include "multishot/hffarbinterpolation001.h"
#include "multishot/hffarbinterpolationa001.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>

using hftest::Bild;
using hftest::Bereich;

namespace multishot_rahmen {

// One case: inclusive region corners with the phase, the output plane size, then the expected
// input block and output block. In the table an output column stands for n / 2 input columns: 32
// input columns give 16 for n = 4, and 72 give 12 for n = 12. Rows map one to one.
struct GeometrieFall
{
    const char* name;
    bool zwoelf;  // HFFarbinterpolation001 instead of A001 with N
    int n, zeilen, spalten;
    int z0, s0, z1, s1, phase;
    int ebeneZeilen, ebeneSpalten;
    int ersteZeile, ersteSpalte, zeilenAnzahl, spaltenAnzahl;
    int ausZeile, ausSpalte, ausZeilen, ausSpalten;
};

class Geometrie : public ::testing::TestWithParam<GeometrieFall>
{
};

TEST_P(Geometrie, LeitetBlockAusBereichAb)
{
    const GeometrieFall& f = GetParam();
    Bild ein(f.zeilen, f.spalten, 100);
    Bild e1(f.ebeneZeilen, f.ebeneSpalten), e2(f.ebeneZeilen, f.ebeneSpalten), e3(f.ebeneZeilen, f.ebeneSpalten);
    const CBereich_Offset b = Bereich(f.z0, f.s0, f.z1, f.s1, f.phase);
    HFGeometrie g;
    // The 001 class gets no SetzeN call, so the table's n is not read on this path.
    if (f.zwoelf) {
        HFFarbinterpolation001 m;
        EXPECT_EQ(m.Start(b, ein.m, e1.m, e2.m, e3.m), 1);
        g = m.HoleGeometrie();
    } else {
        HFFarbinterpolationA001 m;
        m.SetzeN(f.n);
        EXPECT_EQ(m.Start(b, ein.m, e1.m, e2.m, e3.m), 1);
        g = m.HoleGeometrie();
    }
    EXPECT_EQ(g.ersteZeile, f.ersteZeile);
    EXPECT_EQ(g.ersteSpalte, f.ersteSpalte);
    EXPECT_EQ(g.zeilen, f.zeilenAnzahl);
    EXPECT_EQ(g.spalten, f.spaltenAnzahl);
    EXPECT_EQ(g.ersteAusgabeZeile, f.ausZeile);
    EXPECT_EQ(g.ersteAusgabeSpalte, f.ausSpalte);
    EXPECT_EQ(g.ausgabeZeilenAnzahl, f.ausZeilen);
    EXPECT_EQ(g.ausgabeSpaltenAnzahl, f.ausSpalten);
    // Exactly the block is written (constant input gives 100 there, the rest stays 0).
    for (int r = 0; r < f.ebeneZeilen; ++r)
        for (int c = 0; c < f.ebeneSpalten; ++c) {
            // Both ranges are half-open: in the phase 3 case rows 3 to 16 and columns 2 to 17
            // count as inside.
            const bool drin = r >= f.ausZeile && r < f.ausZeile + f.ausZeilen && c >= f.ausSpalte &&
                              c < f.ausSpalte + f.ausSpalten;
            ASSERT_EQ(e2(r, c), drin ? 100 : 0) << r << "," << c;
        }
}

INSTANTIATE_TEST_SUITE_P(
    HF, Geometrie,
    ::testing::Values(GeometrieFall{"A001_N4_Phase0", false, 4, 20, 40, 0, 0, 19, 39, 0, 20, 20, 2, 4, 16, 32, 2, 2, 16, 16},
                      GeometrieFall{"A001_N4_Phase3", false, 4, 20, 40, 0, 0, 19, 39, 3, 20, 20, 3, 5, 14, 32, 3, 2, 14, 16},
                      GeometrieFall{"F001_Ganz", true, 12, 20, 96, 0, 0, 19, 95, 0, 20, 20, 2, 12, 16, 72, 2, 2, 16, 12},
                      GeometrieFall{"A001_Spalte3", false, 4, 20, 40, 0, 3, 19, 39, 0, 20, 20, 2, 4, 16, 32, 2, 0, 16, 16},
                      GeometrieFall{"A001_BreiteRest", false, 4, 20, 40, 0, 2, 19, 34, 0, 20, 20, 2, 2, 16, 32, 2, 0, 16, 16},
                      GeometrieFall{"A001_KleineEbene", false, 4, 20, 40, 0, 0, 19, 39, 0, 15, 13, 2, 4, 12, 20, 2, 2, 12, 10}),
    [](const ::testing::TestParamInfo<GeometrieFall>& i) { return std::string(i.param.name); });

// Runs A001 with N = 4 on 20 x 40 (block (2, 2) of 16 x 16 in 20 x 20 planes).
class Rand : public ::testing::Test
{
protected:
    Bild ein{20, 40}, e1{20, 20}, e2{20, 20}, e3{20, 20};
    HFFarbinterpolationA001 m;
    void SetUp() override
    {
        // Random samples make a pixel mirrored from the wrong place show up, which constant input
        // would hide.
        hftest::Zufall(ein, 7, 0x3fff);
        m.SetzeN(4);
        m.Start(Bereich(0, 0, 19, 39, 0), ein.m, e1.m, e2.m, e3.m);
    }
    // Where row or column k of the plane takes its value from, for a block [a, a + l).
    static int Quelle(int k, int a, int l)
    {
        if (k < a)
            return a + std::min(a - 1 - k, l - 1);
        // The same mirror at the far end: with a = 2 and l = 16, k = 18 reads 17 and k = 19 reads
        // 16.
        if (k >= a + l)
            return a + l - 1 - std::min(k - a - l, l - 1);
        return k;
    }
    // Rows above and below are filled in the block's columns, then columns in every row,
    // so every pixel comes from the block position both mirrors point at.
    static void PruefeSpiegel(const Bild& vorher, const Bild& nachher, int r0, int c0, int h, int w)
    {
        for (int r = 0; r < 20; ++r)
            for (int c = 0; c < 20; ++c)
                ASSERT_EQ(nachher(r, c), vorher(Quelle(r, r0, h), Quelle(c, c0, w))) << r << "," << c;
    }
};

TEST_F(Rand, SpiegeltRandspalteMitWiederholung)
{
    Bild vorher(20, 20);
    // The filling works in place, so the plane is saved first as the source of the expected
    // values.
    vorher.daten = e2.daten;
    m.RandFuellen(e2.m);
    PruefeSpiegel(vorher, e2, 2, 2, 16, 16);
    EXPECT_EQ(e2(1, 5), e2(2, 5));
    EXPECT_EQ(e2(0, 5), e2(3, 5));
    EXPECT_EQ(e2(7, 18), e2(7, 17));
    EXPECT_EQ(e2(7, 19), e2(7, 16));
}

TEST_F(Rand, BreiterRandLiestNurImBlock)
{
    // Trimmed to rows 4..5 and column 6: margins far wider than the block.
    Bild vorher1(20, 20);
    vorher1.daten = e1.daten;
    // The arguments trim the block at the top, left, bottom and right. From (2, 2) with 16 x 16
    // this leaves row 2 + 2 = 4, column 2 + 4 = 6, height 16 - 2 - 12 = 2 and width 16 - 4 - 11 =
    // 1.
    m.RandKorrektur(2, 4, 12, 11);
    PruefeSpiegel(vorher1, e1, 4, 6, 2, 1);
    EXPECT_EQ(e1(19, 6), vorher1(4, 6));
    EXPECT_EQ(e1(0, 6), vorher1(5, 6));
    EXPECT_EQ(e1(10, 0), e1(10, 19));
}

TEST_F(Rand, LeererBlockLaesstEbene)
{
    Bild vorher(20, 20);
    vorher.daten = e3.daten;
    // Trimming 8 columns on each side of 16 leaves width 0. There is no pixel to mirror, so the
    // plane must stay as it was.
    m.RandKorrektur(0, 8, 0, 8);
    EXPECT_EQ(e3.daten, vorher.daten);
}

TEST(HFRahmenTexte, RandbreiteUndBeschreibung)
{
    HFFarbinterpolationA000 a;
    HFFarbinterpolation000 w;
    HFFarbinterpolationA001 a1;
    HFFarbinterpolationA002 a2;
    HFFarbinterpolationA003 a3;
    HFFarbinterpolation001 f1;
    // The casts give the list one common element type; pointers to different classes would not
    // deduce.
    for (const HFRahmen* m : {static_cast<const HFRahmen*>(&a), static_cast<const HFRahmen*>(&w),
                              static_cast<const HFRahmen*>(&a1), static_cast<const HFRahmen*>(&a2),
                              static_cast<const HFRahmen*>(&a3), static_cast<const HFRahmen*>(&f1)})
        EXPECT_EQ(m->HoleRandbreite(), 8);
    a3.SetzeN(16);
    EXPECT_EQ(a3.HoleRandbreite(), 8);

    char text[1000];
    std::int32_t laenge = 0;
    // A002 reports the name of A000, and f1 below that of 000, which is one character shorter and
    // so gives 176 instead of 177.
    a2.HoleBeschreibung(1000, &laenge, text);
    EXPECT_EQ(laenge, 177);
    const std::string erwartet = "HFFarbinterpolationA000::\nAlgorithmenbeschreibung nicht vorhanden beschrieben\n" +
                                 std::string(78, '-') + "\nxxx\n" + std::string(16, '\n');
    EXPECT_EQ(std::string(text, laenge), erwartet);
    f1.HoleBeschreibung(1000, &laenge, text);
    EXPECT_EQ(laenge, 176);
    EXPECT_EQ(std::string(text, 24), "HFFarbinterpolation000::");
    // The first line takes 26 characters and the next one 52, so a buffer of 30 receives just the
    // first. Since text still holds the longer description, reading it as a C string also proves
    // that a terminator follows.
    a1.HoleBeschreibung(30, &laenge, text);
    EXPECT_EQ(laenge, 26);
    EXPECT_EQ(std::string(text), "HFFarbinterpolationA000::\n");
}

} // namespace multishot_rahmen
