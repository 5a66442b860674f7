/*
 * Checks the services of the common base class through a small derived class: region geometry,
 * progress reports, abort, description text and border mirroring. Testinterpolation walks all
 * iterations and row pairs like a real member but computes no pixels, so the tests see only what
 * the base class does. The callbacks Merken and Abbrechen stand for a caller that goes on and one
 * that stops. The list aufrufe is shared by the whole file and must be cleared before a run is
 * counted.
 */
#include "bayertestbilder.h"
#include "demosaicing/bmfarbinterpolation000.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace demosaicing_blockrahmen {

// A minimal line member: `n` iterations of width `b`, one progress report per row pair.
class Testinterpolation : public BMFarbinterpolation000
{
public:
    Testinterpolation(int n, int b, int t)
    {
        iterationen = n;
        for (int i = 0; i < n; ++i) {
            randbreite[i] = b;
            teiler[i] = t;
        }
    }
    int Start(CBereich_Offset* r, I2Matrix* m, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3) override
    {
        region = r;
        mosaik = m;
        ausgabe1 = e1;
        ausgabe2 = e2;
        ausgabe3 = e3;
        InitGeometrie();
        aktuelleIteration = 0;
        for (int i = 0; i < iterationen; ++i) {
            // Has to come before the row loop, which relies on the row pointers of the current
            // iteration. The loop has no step of its own and ends only because NaechsteZeile moves
            // mosaikZeile on.
            NaechsteIterationZeiger();
            for (; mosaikZeile < mosaikEnde;) {
                Fortschritt();
                NaechsteZeile();
            }
        }
        Freigabe();
        return 0;
    }
    int Freigabe() override
    {
        ++freigaben;
        return 1;
    }
    int freigaben = 0;
};

std::vector<int> aufrufe;
int Merken(int zaehler, int, int)
{
    aufrufe.push_back(zaehler);
    return 0;
}
int Abbrechen(int, int, int)
{
    return 1;
}


TEST(BlockRahmen, GeometrieAusBereichUndPhase)
{
    TestBild mosaik(40, 40);
    Testinterpolation t(1, 0, 10000);
    struct Fall { int y0, x0, y1, x1, phase, ersteZeile, ersteSpalte, zeilen, spalten; };
    // The last case in numbers: phase 3 asks for odd starts, so -3 goes to -1 and then 1. Rows 1
    // to 9 are 9, and whole pairs make 8. In the fourth case rows 30 to 45 would be 16, and 6 are
    // taken off to end at row 39.
    const Fall faelle[] = {
        {0, 3, 19, 22, 0, 0, 4, 20, 18},   // odd first column, phase 0: next even column
        {0, 3, 19, 22, 1, 0, 3, 20, 20},   // phase 1: its own column
        {0, 0, 4, 9, 0, 0, 0, 4, 10},      // height 5 processes 4 rows
        {30, 0, 45, 9, 0, 30, 0, 10, 10},  // past the last mosaic row: pulled back by an even amount
        {-3, -3, 9, 9, 3, 1, 1, 8, 8},     // negative starts raised in steps of 2
    };
    for (const Fall& f : faelle) {
        CBereich_Offset b = Bereich(f.y0, f.x0, f.y1, f.x1, f.phase);
        t.SetzeBilder(&b, &mosaik.matrix);
        SCOPED_TRACE(f.y0 * 100 + f.x0 * 10 + f.phase);
        EXPECT_EQ(t.ersteZeile, f.ersteZeile);
        EXPECT_EQ(t.ersteSpalte, f.ersteSpalte);
        EXPECT_EQ(t.zeilen, f.zeilen);
        EXPECT_EQ(t.spalten, f.spalten);
        EXPECT_EQ(t.zeilen % 2, 0);
    }
}

TEST(BlockRahmen, FortschrittNurBeiVielfachenDesIntervalls)
{
    TestBild mosaik(40, 40), e1(40, 40), e2(40, 40), e3(40, 40);
    // 10 valid columns add 20 pixels per row pair; with divisor 30 every third pair adds no unit.
    Testinterpolation t(1, 0, 30);
    t.meldeIntervall = 3;
    t.SetzeFortschrittsFunktion(Merken);
    CBereich_Offset b = Bereich(0, 0, 39, 9, 0);
    aufrufe.clear();
    t.Start(&b, &mosaik.matrix, &e1.matrix, &e2.matrix, &e3.matrix);
    ASSERT_FALSE(aufrufe.empty());
    int vorher = -1;
    for (int z : aufrufe) {
        EXPECT_EQ(z % 3, 0);
        EXPECT_NE(z, vorher); // never for a pair that added no unit
        vorher = z;
    }
    EXPECT_EQ(t.fortschrittZaehler, 13);
    // An interval below 1 counts as 1.
    t.meldeIntervall = 0;
    // The counter is put back by hand so that the second run counts from zero; each of its 13
    // units then causes one call.
    t.fortschrittZaehler = 0;
    aufrufe.clear();
    t.Start(&b, &mosaik.matrix, &e1.matrix, &e2.matrix, &e3.matrix);
    EXPECT_EQ(aufrufe.size(), 13u);
}

TEST(BlockRahmen, AbbruchWirftDreiUndGibtFrei)
{
    TestBild mosaik(20, 20), e1(20, 20), e2(20, 20), e3(20, 20);
    Testinterpolation t(1, 0, 10);
    t.SetzeFortschrittsFunktion2(Abbrechen);
    EXPECT_EQ(t.fortschrittArt, 2);
    CBereich_Offset b = Bereich(0, 0, 19, 19, 0);
    try {
        t.Start(&b, &mosaik.matrix, &e1.matrix, &e2.matrix, &e3.matrix);
        FAIL() << "no abort";
    } catch (int code) {
        EXPECT_EQ(code, 3);
    }
    // The exception leaves Start before its own Freigabe call, so this one release has to come
    // from the base class on the abort path, and it must not happen twice.
    EXPECT_EQ(t.freigaben, 1);
}

TEST(BlockRahmen, RandbreiteBilderUndBeschreibung)
{
    Testinterpolation t(5, 2, 10000);
    // Five iterations of width 2 add up to 10; the expected total is 2 more.
    EXPECT_EQ(t.GesamtRandbreite(), 12);

    char text[200];
    int laenge = -1;
    // With a limit of 30 only the first line fits, 24 characters and the line break, and the text
    // ends there instead of in the middle of the second line.
    t.HoleBeschreibung(30, &laenge, text);
    EXPECT_EQ(std::string(text), "BMFarbinterpolation000::\n");
    EXPECT_EQ(laenge, 25);
    t.HoleBeschreibung(200, &laenge, text);
    const std::string voll(text);
    // rfind with start position 0 tests for a prefix. The last 16 characters are covered only by
    // the length check.
    EXPECT_EQ(voll.rfind("BMFarbinterpolation000::\nAlgorithmenbeschreibung nicht vorhanden beschrieben\n"
                         + std::string(78, '-') + "\nxxx\n", 0), 0u);
    EXPECT_EQ(voll.size(), 24u + 1 + 51 + 1 + 78 + 1 + 3 + 1 + 16);
}

TEST(BlockRahmen, RandSpiegelungWiederholtDieKante)
{
    Testinterpolation t(1, 0, 10000);
    TestBild e(6, 7);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c)
            e.at(r, c) = static_cast<std::uint16_t>(r * 10 + c);
    // The valid area is set by hand without a run: rows and columns 2 to 4. Since each pixel holds
    // row * 10 + column, a mirrored value shows where it was taken from.
    t.gueltigOben = 2;
    t.gueltigLinks = 2;
    t.gueltigZeilen = 3;
    t.gueltigSpalten = 3;
    t.RandSpiegelung(&e.matrix);
    // Rows 1, 0 copy rows 2, 3; row 5 copies row 4; columns mirror likewise (corners too).
    const int zeile[6] = {3, 2, 2, 3, 4, 4};
    // Left of the area column c takes 3 - c, right of it 9 - c, so column 6 gets column 3. The
    // corner (0, 0) is mirrored both ways and must hold 33.
    const int spalte[7] = {3, 2, 2, 3, 4, 4, 3};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(e.at(r, c), zeile[r] * 10 + spalte[c]) << r << "," << c;
}

} // namespace demosaicing_blockrahmen
