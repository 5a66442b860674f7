// Pixel classification and pixel lists.
#include "general/pixelklassifikation.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <vector>

// The fills and thresholds are picked so that a value sits exactly on a limit, since that is where
// an off-by-one in a comparison would show.
TEST(Schwellwerte, SetValuesBelowZeroLeaveThePixel)
{
    TestBild bild(1, 4);
    bild.Fuelle([](int, int c) { return c * 10; });  // 0 10 20 30
    // The threshold itself belongs to the upper class: 0 and 10 are below 20 and become 1, while
    // 20 and 30 are in the class whose set value is -1 and stay as they are.
    ASSERT_EQ(SchwellwertSetzenI2(20, 1, -1, bild), 0);
    EXPECT_EQ(bild.Werte(), (std::vector<std::uint16_t>{1, 1, 20, 30}));
    TestBild zwei(1, 4);
    zwei.Fuelle([](int, int c) { return c * 10; });
    // With both thresholds at 10 the middle class shrinks to the single value 10: 0 is below and
    // gets 100, 10 gets 200, and 20 and 30 are above and get 300.
    ASSERT_EQ(ZweiSchwellenSetzenI2(10, 10, 100, 200, 300, zwei), 0);
    EXPECT_EQ(zwei.Werte(), (std::vector<std::uint16_t>{100, 200, 300, 300}));
    TestEbenen ebenen(1, 2, 5);
    ebenen.ebene[1](0, 1) = 50;
    // The planes are classified together, not one by one: plane 0 holds 5 at column 1, below the
    // threshold of 10, yet it is set to 9 because of the 50 in plane 1.
    ASSERT_EQ(SchwellwertSetzenI2x3(10, 0, 9, ebenen.matrizen), 0);
    EXPECT_EQ(ebenen.ebene[2](0, 0), 0);
    EXPECT_EQ(ebenen.ebene[0](0, 1), 9);
    EXPECT_EQ(ebenen.ebene[1](0, 1), 9);
}

TEST(SchwellwertPixelListe, ListsExactlyOneClassUpToTheCapacity)
{
    TestBild bild(3, 3);
    bild.Fuelle([](int r, int c) { return (r * 3 + c) * 10; });
    PixelEintrag eintraege[9];
    // An impossible count as start value shows that a refused call does not write through the
    // pointer.
    int anzahl = -5;
    // The two set values choose the class to list, and exactly one of them must be positive. Here
    // neither is; two lines on both are.
    EXPECT_EQ(SchwellwertPixelListe(40, 0, -1, bild, 9, &anzahl, eintraege), 1);
    EXPECT_EQ(anzahl, -5);
    EXPECT_EQ(SchwellwertPixelListe(40, 1, 1, bild, 9, &anzahl, eintraege), 1);
    // Below 40 lie 0, 10, 20 and 30 in row order, so the fourth entry is the pixel at row 1,
    // column 0.
    ASSERT_EQ(SchwellwertPixelListe(40, 1, -1, bild, 9, &anzahl, eintraege), 0);
    ASSERT_EQ(anzahl, 4);
    EXPECT_EQ(eintraege[3].row, 1);
    EXPECT_EQ(eintraege[3].column, 0);
    EXPECT_EQ(eintraege[3].value, 30);
    // Five pixels (40 to 80) reach the threshold but the capacity is 3. The scan keeps the first
    // three and still returns 0, so a full list is not reported as an error.
    ASSERT_EQ(SchwellwertPixelListe(40, -1, 1, bild, 3, &anzahl, eintraege), 0);
    ASSERT_EQ(anzahl, 3);
    EXPECT_EQ(eintraege[0].value, 40);
    EXPECT_EQ(eintraege[2].value, 60);
    TestEbenen ebenen(1, 3, 100);
    ebenen.ebene[1](0, 1) = 7;
    ebenen.ebene[0](0, 2) = 1;
    ebenen.ebene[1](0, 2) = 2;
    ebenen.ebene[2](0, 2) = 3;
    ASSERT_EQ(SchwellwertPixelListeI2x3(10, 1, -1, ebenen.matrizen, 9, &anzahl, eintraege), 0);
    ASSERT_EQ(anzahl, 1);
    EXPECT_EQ(eintraege[0].column, 2);
    EXPECT_EQ(eintraege[0].value, 2);  // the value of plane 1
}

TEST(LabelMinimumSuche, KeepsTheFirstOfEqualMinima)
{
    TestBild werte(2, 3);
    TestBild labels(2, 3);
    // Values and labels pair up by index, row by row. Label 2 covers 5, 3 and 3, label 0 covers 9
    // and 8, label 7 covers the 1, and labels 1 and 3 have no pixel.
    const int w[6] = {5, 3, 9, 3, 8, 1};
    const int l[6] = {2, 2, 0, 2, 0, 7};
    for (int i = 0; i < 6; ++i)
    {
        werte.pixel[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(w[i]);
        labels.pixel[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(l[i]);
    }
    PixelEintrag eintraege[4];
    PixelListe liste;
    liste.Kapazitaet = 4;
    liste.Eintraege = eintraege;
    ASSERT_EQ(werte.bild.LabelMinimumSuche(labels, liste), 0);
    // The entry index is the label, so the count reaches to the highest label found within the
    // capacity: 2 + 1 = 3, with the unused label 1 included and marked by the value -1.
    EXPECT_EQ(liste.Anzahl, 3);  // label 7 lies beyond the capacity
    EXPECT_EQ(eintraege[2].value, 3);
    EXPECT_EQ(eintraege[2].row, 0);
    EXPECT_EQ(eintraege[2].column, 1);
    EXPECT_EQ(eintraege[0].value, 8);
    EXPECT_EQ(eintraege[1].value, -1);
    EXPECT_EQ(eintraege[3].value, -1);
    TestBild falsch(2, 2);
    EXPECT_EQ(werte.bild.LabelMinimumSuche(falsch, liste), 1);
}

TEST(GleichflaechenLoeschen, ClearsInteriorPixelsOfFlatAreas)
{
    TestBild ein(4, 5, 7);
    // The one differing pixel keeps its own value and also protects neighbours such as (1, 2).
    // Pixel (1, 1) is two columns away and is cleared; border pixels keep their value even where
    // the area is flat.
    ein(1, 3) = 8;
    TestBild aus(4, 5);
    ASSERT_EQ(ein.bild.GleichflaechenLoeschen(aus), 0);
    EXPECT_EQ(aus(0, 0), 7);
    EXPECT_EQ(aus(1, 0), 7);
    EXPECT_EQ(aus(1, 1), 0);
    EXPECT_EQ(aus(2, 1), 0);
    EXPECT_EQ(aus(1, 2), 7);  // its neighbour differs
    EXPECT_EQ(aus(1, 3), 8);
    EXPECT_EQ(aus(3, 2), 7);
    TestBild falsch(4, 4);
    EXPECT_EQ(ein.bild.GleichflaechenLoeschen(falsch), 1);
}

TEST(ProportionaleZeilenSuche, LabelsDarkAndProportionalRows)
{
    TestBild bild(4, 6);
    // The columns differ but the rows are identical, so each row is proportional to the first with
    // factor 1.
    bild.Fuelle([](int, int c) { return 1000 + 100 * c; });
    IVektor labels;
    // The first row has nothing before it to match and gets label 0; the later rows checked match
    // it and get 1. The call sizes the label vector to the row count itself, 4 here and 3 for the
    // next image.
    EXPECT_EQ(ProportionaleZeilenSuche(bild, labels), 1);
    ASSERT_EQ(labels.n, 4);
    EXPECT_EQ(labels.elements[0], 0);
    EXPECT_EQ(labels.elements[1], 1);
    EXPECT_EQ(labels.elements[3], 1);
    TestBild dunkel(3, 6, 99);
    // Rows of constant 99 count as dark: they get -1 instead of 0 or 1 and add nothing to the
    // result.
    EXPECT_EQ(ProportionaleZeilenSuche(dunkel, labels), 0);
    ASSERT_EQ(labels.n, 3);
    EXPECT_EQ(labels.elements[0], -1);
    EXPECT_EQ(labels.elements[2], -1);
    // A row twice as bright is proportional; an unrelated row is not.
    TestBild gemischt(3, 6);
    gemischt.Fuelle([](int r, int c) { return r == 2 ? (c % 2 ? 3000 : 200) : (1000 + 100 * c) * (r + 1); });
    EXPECT_EQ(ProportionaleZeilenSuche(gemischt, labels), 2);
    EXPECT_EQ(labels.elements[1], 1);
    EXPECT_EQ(labels.elements[2], 0);
}
