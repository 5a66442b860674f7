// Drop clustering, pixel clustering and the marked-pixel set they use.
#include "filters/pixelclusterung000.h"
#include "filters/stackbild000.h"
#include "filters/tropfenclusterung000.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

namespace filters_clusterung
{

TEST(StackBild000, GibtInRasterfolgeZurueck)
{
    StackBild000 menge;
    ASSERT_EQ(menge.Erzeuge(9, 7), 0);
    // Pairs are stored as {row, column}, so the set's own ordering is the raster order in which
    // Hole must return the pixels, whatever the order of insertion.
    std::set<std::pair<int, int>> erwartet;
    std::mt19937 zufall(3);
    for (int i = 0; i < 25; ++i)
    {
        const int c = static_cast<int>(zufall() % 9), r = static_cast<int>(zufall() % 7);
        // Random positions can repeat. Skipping pixels already set keeps the count equal to the
        // number of distinct positions.
        if (!menge.IstGesetzt(c, r))
        {
            menge.Setze(c, r);
            erwartet.insert({r, c});
        }
    }
    ASSERT_EQ(menge.Anzahl(), static_cast<int>(erwartet.size()));
    for (const auto& [r, c] : erwartet)
    {
        int sc = -1, sr = -1;
        menge.Hole(sc, sr);
        ASSERT_EQ(std::make_pair(sr, sc), std::make_pair(r, c));
    }
    EXPECT_EQ(menge.Anzahl(), 0);
    std::vector<std::uint16_t> label(63, 0);
    menge.Setze(2, 3);
    menge.Setze(8, 6);
    // Writes the label at row * 9 + column for each marked pixel, then leaves the set empty and
    // its marks cleared. (8, 6) is the last of the 63 pixels.
    menge.Uebertrage(label.data(), 5);
    EXPECT_EQ(label[3 * 9 + 2], 5);
    EXPECT_EQ(label[6 * 9 + 8], 5);
    EXPECT_EQ(menge.Anzahl(), 0);
    EXPECT_FALSE(menge.IstGesetzt(2, 3));
}

// Start also changes its input: the outer frame of ein is overwritten with a wall value, and the
// same frame in the label image is 0. Callers that still need the original border must keep a
// copy.
void ErwarteRahmen(const TestBild& aus, const TestBild& ein, int rand)
{
    for (int r = 0; r < aus.bild.rows; ++r)
        for (int c = 0; c < aus.bild.columns; ++c)
        {
            const bool istRand = r == 0 || c == 0 || r == aus.bild.rows - 1 || c == aus.bild.columns - 1;
            if (istRand)
            {
                EXPECT_EQ(aus(r, c), 0);
                EXPECT_EQ(ein(r, c), rand);
            }
        }
}

TEST(TropfenClusterung000, KonstantUndRampeSindEinBecken)
{
    for (bool rampe : {false, true})
    {
        TestBild ein(7, 9), aus(7, 9, 3);
        ein.Fuelle([rampe](int, int c) { return rampe ? 100 + 10 * c : 50; });
        TropfenClusterung000 cl;
        ASSERT_EQ(cl.Start(0, ein, aus), 0);
        for (int r = 1; r < 6; ++r)
            for (int c = 1; c < 8; ++c)
                EXPECT_EQ(aus(r, c), 1) << rampe << " " << r << "," << c;
        // The wall is one above the image maximum: 50 + 1 for the flat image and 180 + 1 for the
        // ramp, whose last column holds 100 + 10 * 8.
        ErwarteRahmen(aus, ein, rampe ? 181 : 51);
    }
}

TEST(TropfenClusterung000, ZweiTaeler)
{
    // The valleys lie in columns 3 and 9, with the ridge of 3 in column 6 between them. The ridge
    // goes to the first basin. The zeros in columns 0 and 11 belong to the frame and form no
    // basin.
    const int profil[12] = {0, 2, 1, 0, 1, 2, 3, 2, 1, 0, 1, 0};
    TestBild ein(6, 12), aus(6, 12);
    ein.Fuelle([&](int, int c) { return profil[c]; });
    TropfenClusterung000 cl;
    ASSERT_EQ(cl.Start(0, ein, aus), 0);
    for (int r = 1; r < 5; ++r)
        for (int c = 1; c < 11; ++c)
            EXPECT_EQ(aus(r, c), c <= 6 ? 1 : 2) << r << "," << c;
}

TEST(TropfenClusterung000, Ablehnungen)
{
    struct Fall
    {
        int zeilen, spalten, ausZeilen, ausSpalten, wert, maximum, code;
    };
    // A wrong column count gives 1, a wrong row count 2 and both together 3. Four rows or columns
    // are too few and give 7. The value 0xffff is refused as argument and as pixel, since a wall
    // one above it would not fit 16 bits; 0xfffe as argument still works.
    const Fall faelle[] = {
        {7, 7, 7, 8, 0, 10, 1},   {7, 7, 8, 7, 0, 10, 2},     {7, 7, 8, 8, 0, 10, 3},
        {7, 4, 7, 4, 0, 10, 7},   {4, 7, 4, 7, 0, 10, 7},     {7, 7, 7, 7, 0xffff, 10, 1},
        {7, 7, 7, 7, 0, 0xffff, 1}, {7, 7, 7, 7, 0xfffe, 10, 0},
    };
    for (const Fall& f : faelle)
    {
        TestBild ein(f.zeilen, f.spalten, 10), aus(f.ausZeilen, f.ausSpalten, 9);
        ein(2, 2) = static_cast<std::uint16_t>(f.maximum);
        const auto vorher = ein.Werte();
        TropfenClusterung000 cl;
        EXPECT_EQ(cl.Start(f.wert, ein, aus), f.code) << f.zeilen << "x" << f.spalten << " wert " << f.wert;
        if (f.code)
        {
            // Because a successful run rewrites the frame of ein, a refusal has to be decided
            // before the first write to either image.
            EXPECT_EQ(ein.Werte(), vorher);
            EXPECT_EQ(aus.Werte(), TestBild(f.ausZeilen, f.ausSpalten, 9).Werte());
        }
    }
}

// Marks '#' as 200 and everything else as 10. The first string sets the width, so the list must
// not be empty and no later string may be shorter.
TestBild AusText(const std::vector<const char*>& zeilen)
{
    TestBild bild(static_cast<int>(zeilen.size()), static_cast<int>(std::string(zeilen[0]).size()));
    bild.Fuelle([&](int r, int c) { return zeilen[static_cast<std::size_t>(r)][c] == '#' ? 200 : 10; });
    return bild;
}

std::vector<std::uint16_t> Cluster(const TestBild& ein, int schwelle, int kapazitaet = 0, int code = 0)
{
    // Prefilled with 77, so a pixel that Start left out would not pass as background.
    TestBild aus(ein.bild.rows, ein.bild.columns, 77);
    PixelClusterung000 cl;
    if (kapazitaet)
        cl.SetzeKapazitaet(kapazitaet);
    EXPECT_EQ(cl.Start(schwelle, ein, aus), code);
    return aus.Werte();
}

TEST(PixelClusterung000, Regionen)
{
    struct Fall
    {
        const char* name;
        std::vector<const char*> bild;
        std::vector<const char*> erwartet;
        int kapazitaet;
    };
    // U has two arms that meet only in row 2 and must end with one label. Diagonal shows that
    // touching corners connect. A capacity of k leaves labels 1 to k - 1, and the last one is
    // shared by the remaining regions: capacity 2 labels everything 1, capacity 4 gives 3 to the
    // third region and those after it.
    const Fall faelle[] = {
        {"Blob", {"......", ".###..", "..##..", "......"}, {"000000", "011100", "001100", "000000"}, 0},
        {"U", {"#...#.", "#...#.", "#####.", "......"}, {"100010", "100010", "111110", "000000"}, 0},
        {"ZweiBlobs", {"##....", "##..#.", "....##", "#....."}, {"110000", "110020", "000022", "300000"}, 0},
        {"Diagonal", {"#.....", ".#....", "..#..#", "....#."}, {"100000", "010000", "001002", "000020"}, 0},
        {"LetzteSpalte", {"......", "....##", "......", "......"}, {"000000", "000011", "000000", "000000"}, 0},
        {"Kapazitaet2", {"#.#.#.", "......", "#.#..#", "......"}, {"101010", "000000", "101001", "000000"}, 2},
        {"Ueberlauf", {"#.#.#.", "......", "#.#..#", "......"}, {"102030", "000000", "303003", "000000"}, 4},
    };
    for (const Fall& f : faelle)
    {
        const auto ergebnis = Cluster(AusText(f.bild), 100, f.kapazitaet);
        const TestBild erwartet = [&] {
            TestBild e(4, 6);
            e.Fuelle([&](int r, int c) { return f.erwartet[static_cast<std::size_t>(r)][c] - '0'; });
            return e;
        }();
        EXPECT_EQ(ergebnis, erwartet.Werte()) << f.name;
    }
    const TestBild blob = AusText({"......", ".###..", "..##..", "......"});
    // A pixel has to exceed the threshold; 200 against 200 is background.
    EXPECT_EQ(Cluster(blob, 200), TestBild(4, 6).Werte());
}

TEST(PixelClusterung000, KapazitaetUndGroesse)
{
    const TestBild blob = AusText({"......", ".###..", "..##..", "......"});
    // A capacity without room for a single label returns 1 but still clears the output, whereas
    // the size mismatch below returns 1 and leaves it alone.
    for (int k : {1, -3})
        EXPECT_EQ(Cluster(blob, 100, k, 1), TestBild(4, 6).Werte()) << k;
    TestBild anders(4, 5, 9);
    PixelClusterung000 cl;
    EXPECT_EQ(cl.Start(100, blob, anders), 1);
    EXPECT_EQ(anders.Werte(), TestBild(4, 5, 9).Werte());
}

} // namespace
