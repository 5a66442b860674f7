// Median, maximum and minimum filters and the maximum search against brute-force references.
#include "filters/maximumfilter000.h"
#include "filters/maximumsuche000.h"
#include "filters/maximumsuchkerne.h"
#include "filters/medianfilter000.h"
#include "core/befehlssatz.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <numeric>
#include <random>
#include <vector>

namespace filters_rangfilter
{

// The entries a list holds, as (row, column, value).
std::vector<std::vector<int>> Eintraege(const MaximaListe& l)
{
    // Reads no further than anzahl, so unused slots stay out of the comparison. Nested int vectors
    // can be compared and printed by GoogleTest without any operators for the entry type.
    std::vector<std::vector<int>> e;
    for (int i = 0; i < l.anzahl; ++i)
        e.push_back({l.eintraege[i].zeile, l.eintraege[i].spalte, l.eintraege[i].wert});
    return e;
}

TestBild ZufallsBild(int zeilen, int spalten, unsigned saat, int maximum = 65535)
{
    // The seed fixes the generator's sequence, so a failing case can be repeated. A small maximum
    // forces ties: 3 leaves only the values 0 to 3.
    std::mt19937 zufall(saat);
    TestBild bild(zeilen, spalten);
    bild.Fuelle([&](int, int) { return static_cast<int>(zufall() % (maximum + 1)); });
    return bild;
}

// Every value distinct, so the local maxima are unambiguous.
TestBild Permutation(int zeilen, int spalten, unsigned saat)
{
    // zeilen x spalten must not exceed 65536, or the 16-bit samples would wrap and ties would
    // return.
    std::vector<int> werte(static_cast<std::size_t>(zeilen * spalten));
    std::iota(werte.begin(), werte.end(), 0);
    // The order std::shuffle produces for a seed may differ between standard libraries, so
    // expectations have to be computed from the image and not written down as constants.
    std::shuffle(werte.begin(), werte.end(), std::mt19937(saat));
    TestBild bild(zeilen, spalten);
    bild.Fuelle([&](int r, int c) { return werte[static_cast<std::size_t>(r * spalten + c)]; });
    return bild;
}

TEST(MedianFilter000, GegenSortiertesFenster)
{
    for (int n : {1, 2, 3})
    {
        // For n = 2 only eight values occur, so every window of 25 samples holds repeated values
        // and the median has to count them correctly.
        const TestBild ein = ZufallsBild(13, 17, 10u + n, n == 2 ? 7 : 65535);
        TestBild aus(13, 17);
        MedianFilter000 filter;
        ASSERT_EQ(filter.Start(n, ein, aus), 1);
        for (int r = 0; r < 13; ++r)
            for (int c = 0; c < 17; ++c)
            {
                // A pixel closer than n to an edge has no full window and must come out as a copy
                // of the input.
                if (r < n || c < n || r >= 13 - n || c >= 17 - n)
                {
                    ASSERT_EQ(aus(r, c), ein(r, c)) << r << "," << c;
                    continue;
                }
                std::vector<int> fenster;
                for (int dr = -n; dr <= n; ++dr)
                    for (int dc = -n; dc <= n; ++dc)
                        fenster.push_back(ein(r + dr, c + dc));
                std::sort(fenster.begin(), fenster.end());
                // The window has an odd number of samples, so the median is a single element:
                // index 4 of 9 for n = 1.
                ASSERT_EQ(aus(r, c), fenster[fenster.size() / 2]) << "n=" << n << " " << r << "," << c;
            }
    }
}

TEST(MedianFilter000, HellesPixelUndGrenzen)
{
    TestBild ein(5, 5, 100), aus(5, 5);
    ein(2, 2) = 9000;
    ein(0, 0) = 7;
    MedianFilter000 filter;
    filter.Start(1, ein, aus);
    // The window around the centre holds eight samples of 100 and one of 9000, so the outlier
    // disappears. The 7 in the corner survives because the border is copied.
    EXPECT_EQ(aus(2, 2), 100);
    EXPECT_EQ(aus(0, 0), 7);

    TestBild klein(5, 4), kleinAus(5, 4), anders(5, 5);
    // Errors arrive as thrown ints. Consecutive calls here expect different codes, 7, 8 and 7, so
    // a call that failed to throw would leave the previous code behind and be noticed.
    int code = 0;
    try { filter.Start(1, klein, kleinAus); } catch (int c) { code = c; }
    EXPECT_EQ(code, 7);
    try { filter.Start(1, ein, klein); } catch (int c) { code = c; }
    EXPECT_EQ(code, 8);
    try { filter.Start(0, ein, anders); } catch (int c) { code = c; }
    EXPECT_EQ(code, 7);
}

// Reference: separable max/min with the symmetric window r = min(n, x, L - 1 - x).
int Referenz(const TestBild& ein, int r, int c, int n, bool minimum, bool zeilen, bool spalten)
{
    const int z = ein.bild.rows, s = ein.bild.columns;
    // A run along rows has no vertical reach and a run along columns no horizontal one. Near an
    // edge the window shrinks on both sides alike: with n = 4 and 15 columns, column 2 gets min(4,
    // 2, 12) = 2, so it sees columns 0 to 4.
    const int rr = zeilen ? 0 : std::min({n, r, z - 1 - r});
    const int rc = spalten ? 0 : std::min({n, c, s - 1 - c});
    int e = ein(r, c);
    for (int dr = -rr; dr <= rr; ++dr)
        for (int dc = -rc; dc <= rc; ++dc)
            e = minimum ? std::min<int>(e, ein(r + dr, c + dc)) : std::max<int>(e, ein(r + dr, c + dc));
    return e;
}

TEST(MaximumFilter000, AlleLaeufeGegenReferenz)
{
    for (int n : {1, 2, 4})
        for (int lauf = 0; lauf < 4; ++lauf)
        {
            // The minimum run gets the values 0 to 5, so equal samples enter and leave its window
            // often.
            const TestBild ein = ZufallsBild(12, 15, 30u + n, lauf == 1 ? 5 : 65535);
            TestBild aus(12, 15);
            MaximumFilter000 filter;
            const bool minimum = lauf == 1;
            const int code = lauf == 0   ? filter.StartMaximum(n, ein, aus)
                             : lauf == 1 ? filter.StartMinimum(n, ein, aus)
                             : lauf == 2 ? filter.StartMaximumZeilen(n, ein, aus)
                                         : filter.StartMaximumSpalten(n, ein, aus);
            ASSERT_EQ(code, 0);
            for (int r = 0; r < 12; ++r)
                for (int c = 0; c < 15; ++c)
                    ASSERT_EQ(aus(r, c), Referenz(ein, r, c, n, minimum, lauf == 2, lauf == 3))
                        << "lauf " << lauf << " n=" << n << " " << r << "," << c;
        }
    TestBild dunkel(7, 7, 500), aus(7, 7);
    dunkel(0, 1) = 3;
    MaximumFilter000 filter;
    filter.StartMinimum(1, dunkel, aus);
    // The dark pixel is at (0, 1). At (0, 0) both radii are 0, so the pixel sees itself alone; at
    // (1, 0) the column radius is 0, so it sees only column 0. At (1, 1) both radii are 1 and the
    // 3 comes into reach.
    EXPECT_EQ(aus(0, 0), 500);
    EXPECT_EQ(aus(0, 1), 3);
    EXPECT_EQ(aus(1, 1), 3);
    EXPECT_EQ(aus(1, 0), 500);
    int code = 0;
    TestBild kleiner(5, 4);
    // Four columns are too few for n = 1: the window of 3 would have to fit into 4 - 2 = 2.
    try { filter.StartMaximum(1, kleiner, kleiner); } catch (int c) { code = c; }
    EXPECT_EQ(code, 7);
}

// Sets up the sorted window by hand, so that Einfuegen and Entfernen can be tested without an
// image.
struct OffenesFenster : MaximumFilter000
{
    OffenesFenster()
    {
        n = 4;
        sortiert = new std::uint16_t[10];
        // letzter is the index of the last value held, so -1 means empty and Inhalt then returns
        // an empty vector.
        letzter = -1;
    }
    std::vector<int> Inhalt() const { return std::vector<int>(sortiert, sortiert + letzter + 1); }
};

TEST(MaximumFilter000, SortiertesFenster)
{
    OffenesFenster f;
    for (int v : {5, 3, 9, 5, 7, 1})
        f.Einfuegen(static_cast<std::uint16_t>(v));
    EXPECT_EQ(f.Inhalt(), (std::vector<int>{1, 3, 5, 5, 7, 9}));
    // Entfernen returns 1 when the value is not in the window and 0 when it was removed.
    EXPECT_EQ(f.Entfernen(4), 1);
    EXPECT_EQ(f.Entfernen(5), 0);
    EXPECT_EQ(f.Entfernen(9), 0);
    EXPECT_EQ(f.Entfernen(1), 0);
    // The window held two 5s and one was removed, so one must remain: removal takes a single
    // occurrence.
    EXPECT_EQ(f.Inhalt(), (std::vector<int>{3, 5, 7}));
    // 6 lies between the held values 5 and 7, so the search has to notice the gap and not remove a
    // neighbour.
    EXPECT_EQ(f.Entfernen(6), 1);
}

std::vector<MaximumEintrag> StrikteMaxima(const TestBild& ein, int n)
{
    std::vector<MaximumEintrag> maxima;
    // Only centres with a complete window count. Scanning row by row also yields the order in
    // which the search must fill its list.
    for (int r = n; r < ein.bild.rows - n; ++r)
        for (int c = n; c < ein.bild.columns - n; ++c)
        {
            bool maximum = true;
            for (int dr = -n; dr <= n; ++dr)
                for (int dc = -n; dc <= n; ++dc)
                    if ((dr || dc) && ein(r + dr, c + dc) >= ein(r, c))
                        maximum = false;
            if (maximum)
                maxima.push_back({r, c, ein(r, c)});
        }
    return maxima;
}

TEST(MaximumSuche000, BildUndListeGegenReferenz)
{
    for (int n : {1, 2, 3})
    {
        const TestBild ein = Permutation(16, 19, 50u + n);
        const auto erwartet = StrikteMaxima(ein, n);
        ASSERT_FALSE(erwartet.empty());
        // The marker 77 shows whether the search also clears the pixels that are not maxima.
        TestBild aus(16, 19, 77);
        MaximumSuche000 suche;
        ASSERT_EQ(suche.StartBild(n, ein, aus), 1);
        TestBild referenz(16, 19);
        for (const auto& m : erwartet)
            referenz(m.zeile, m.spalte) = static_cast<std::uint16_t>(m.wert);
        EXPECT_EQ(aus.Werte(), referenz.Werte()) << "n=" << n;

        // Three spare slots ensure that the count is decided by the maxima found and not by a full
        // list.
        std::vector<MaximumEintrag> speicher(erwartet.size() + 3);
        MaximaListe liste;
        liste.kapazitaet = static_cast<int>(speicher.size());
        liste.eintraege = speicher.data();
        ASSERT_EQ(suche.StartListe(n, ein, liste), 1);
        ASSERT_EQ(liste.anzahl, static_cast<int>(erwartet.size()));
        for (std::size_t i = 0; i < erwartet.size(); ++i)
            EXPECT_TRUE(speicher[i].zeile == erwartet[i].zeile && speicher[i].spalte == erwartet[i].spalte &&
                        speicher[i].wert == erwartet[i].wert);

        // Capacity k keeps the first k in row order.
        MaximaListe knapp;
        knapp.kapazitaet = 1;
        knapp.eintraege = speicher.data();
        suche.StartListe(n, ein, knapp);
        EXPECT_EQ(knapp.anzahl, 1);
        EXPECT_EQ(speicher[0].zeile, erwartet[0].zeile);
        EXPECT_EQ(speicher[0].spalte, erwartet[0].spalte);
    }
}

TEST(MaximumSuche000, KonstantFensterbreiteUndFehler)
{
    TestBild konstant(9, 9, 300), aus(9, 9, 5);
    MaximumSuche000 suche;
    suche.StartBild(1, konstant, aus);
    // Every sample has equal neighbours, so there is no strict maximum, and the 5s in the output
    // must be replaced by zeros.
    EXPECT_EQ(aus.Werte(), TestBild(9, 9, 0).Werte());

    // 2n + 1 = columns: one centre per row.
    TestBild schmal(6, 5), schmalAus(6, 5);
    // With n = 2 and five columns, column 2 is the only centre, in rows 2 and 3. Each of the two
    // windows contains both values, so 40 wins.
    schmal(2, 2) = 40;
    schmal(3, 2) = 20;
    suche.StartBild(2, schmal, schmalAus);
    EXPECT_EQ(schmalAus(2, 2), 40);

    int code = 0;
    // A window of 7 does not fit into 6 x 5, which gives code 7; an output of another size gives
    // code 8.
    try { suche.StartBild(3, schmal, schmalAus); } catch (int c) { code = c; }
    EXPECT_EQ(code, 7);
    try { suche.StartBild(1, schmal, aus); } catch (int c) { code = c; }
    EXPECT_EQ(code, 8);
}


// Every fast route against the brute-force window on random frames: odd and even sizes, narrow
// strips, frames just large enough for the window and ones too small, values with many ties; the
// large frame has sparse ties (noise), pairs, and ties everywhere (more than the value route
// follows before it hands over to the carried one).
struct RangFall
{
    int zeilen;
    int spalten;
    // Half-length: the window is 2n + 1 samples long.
    int n;
    // Largest sample value. With 3 there are four values, so even nine samples must contain ties.
    int maximum;
};

class RangRouten : public ::testing::TestWithParam<RangFall>
{
};

int MedianReferenz(const TestBild& ein, int r, int c, int n)
{
    std::vector<int> fenster;
    for (int dr = -n; dr <= n; ++dr)
        for (int dc = -n; dc <= n; ++dc)
            fenster.push_back(ein(r + dr, c + dc));
    // std::nth_element puts only the middle element in its sorted place, which is all the median
    // needs.
    std::nth_element(fenster.begin(), fenster.begin() + static_cast<std::ptrdiff_t>(fenster.size() / 2), fenster.end());
    return fenster[fenster.size() / 2];
}

TEST_P(RangRouten, GleichDemBruteForceFenster)
{
    const RangFall f = GetParam();
    // The seed leaves out the maximum, so cases differing only in that reduce the same random
    // sequence to different ranges.
    const TestBild ein = ZufallsBild(f.zeilen, f.spalten, static_cast<unsigned>(f.zeilen * 131 + f.spalten * 7 + f.n), f.maximum);
    // The median needs the window to fit with one pixel to spare on each side. For 5 rows, n = 1
    // passes with 3 <= 3, and n = 2 fails with 5 <= 3.
    const bool passt = 2 * f.n + 1 <= f.zeilen - 2 && 2 * f.n + 1 <= f.spalten - 2;
    TestBild aus(f.zeilen, f.spalten, 9);

    MedianFilter000 median;
    if (!passt)
    {
        int code = 0;
        try { median.Start(f.n, ein, aus); } catch (int c) { code = c; }
        EXPECT_EQ(code, 7);
        // A refused call must not have written anything, so the 9s are still there.
        EXPECT_EQ(aus.Werte(), TestBild(f.zeilen, f.spalten, 9).Werte());
        return;
    }
    ASSERT_EQ(median.Start(f.n, ein, aus), 1);
    for (int r = 0; r < f.zeilen; ++r)
        for (int c = 0; c < f.spalten; ++c)
        {
            const bool rand = r < f.n || c < f.n || r >= f.zeilen - f.n || c >= f.spalten - f.n;
            ASSERT_EQ(aus(r, c), rand ? ein(r, c) : MedianReferenz(ein, r, c, f.n)) << "median " << r << "," << c;
        }

    for (int lauf = 0; lauf < 4; ++lauf)
    {
        MaximumFilter000 filter;
        // Run 0 is the maximum in both directions, 1 the minimum in both, 2 the maximum along rows
        // and 3 along columns. The flags passed to Referenz below must follow this numbering.
        lauf == 0   ? filter.StartMaximum(f.n, ein, aus)
        : lauf == 1 ? filter.StartMinimum(f.n, ein, aus)
        : lauf == 2 ? filter.StartMaximumZeilen(f.n, ein, aus)
                    : filter.StartMaximumSpalten(f.n, ein, aus);
        for (int r = 0; r < f.zeilen; ++r)
            for (int c = 0; c < f.spalten; ++c)
                ASSERT_EQ(aus(r, c), Referenz(ein, r, c, f.n, lauf == 1, lauf == 2, lauf == 3))
                    << "lauf " << lauf << " " << r << "," << c;
    }
}

// The carried route as the search runs it for tied maxima, driven through its own steps.
struct GetrageneSuche : MaximumSuche000
{
    // Sets the members the steps work on and then runs them in order. The tests call it only after
    // checking for themselves that the window fits.
    void Bild(int halbeLaenge, const I2Matrix& ein, I2Matrix& aus)
    {
        eingabe = &ein;
        ausgabe = &aus;
        n = halbeLaenge;
        InitBild();
        // Needs zeilen and spalten, which are not set in this method, so it has to follow
        // InitBild. Clearing keeps the result independent of what the image held before.
        std::fill(aus.pixels, aus.pixels + static_cast<std::size_t>(zeilen) * spalten, std::uint16_t{0});
        Lauf(true);
    }
    // Leaves anzahl alone, so entries already in the list stay in front of the new ones.
    void Liste(int halbeLaenge, const I2Matrix& ein, MaximaListe& ergebnis)
    {
        eingabe = &ein;
        liste = &ergebnis;
        n = halbeLaenge;
        InitListe();
        Lauf(false);
    }
};

// Frames with and without tied maxima: the value route must match the carried selection,
// including a list that starts non-empty and one too short for every maximum.
TEST_P(RangRouten, MaximumSucheGleichDemGetragenenWeg)
{
    const RangFall f = GetParam();
    const TestBild ein = ZufallsBild(f.zeilen, f.spalten, static_cast<unsigned>(f.zeilen * 17 + f.spalten * 3 + f.n), f.maximum);
    MaximumSuche000 suche;
    TestBild aus(f.zeilen, f.spalten, 9);
    // Unlike the median, the search needs no spare pixel: 5 x 5 with n = 2 is accepted here and
    // refused there.
    if (2 * f.n + 1 > f.zeilen || 2 * f.n + 1 > f.spalten)
    {
        int code = 0;
        try { suche.StartBild(f.n, ein, aus); } catch (int c) { code = c; }
        EXPECT_EQ(code, 7);
        return;
    }
    GetrageneSuche getragen;
    TestBild referenz(f.zeilen, f.spalten, 9);
    getragen.Bild(f.n, ein, referenz);
    ASSERT_EQ(suche.StartBild(f.n, ein, aus), 1);
    EXPECT_EQ(aus.Werte(), referenz.Werte());

    // The first capacity has a slot for every pixel. The second, 3, leaves two slots after the
    // entry already counted, so the search has to stop at a full list.
    for (int kapazitaet : {f.zeilen * f.spalten, 3})
    {
        std::vector<MaximumEintrag> a(static_cast<std::size_t>(kapazitaet), MaximumEintrag{-1, -1, -1});
        std::vector<MaximumEintrag> b = a;
        // anzahl starts at 1, so slot 0 counts as taken although it holds only the -1 marker.
        MaximaListe schnell{kapazitaet, 1, a.data()}, langsam{kapazitaet, 1, b.data()};
        ASSERT_EQ(suche.StartListe(f.n, ein, schnell), 1);
        getragen.Liste(f.n, ein, langsam);
        EXPECT_EQ(schnell.anzahl, langsam.anzahl) << "kapazitaet " << kapazitaet;
        EXPECT_EQ(Eintraege(schnell), Eintraege(langsam)) << "kapazitaet " << kapazitaet;
    }
}

std::vector<RangFall> RangFaelle()
{
    std::vector<RangFall> faelle;
    // Rows first, then columns. With n = 5 the window is 11 long, so many of these frames are too
    // small and exercise the refusal.
    const int groessen[][2] = {{5, 5}, {6, 7}, {7, 6}, {5, 40}, {40, 5}, {8, 9}, {31, 32}, {33, 64}, {12, 11}, {300, 400}};
    for (const auto& g : groessen)
        for (int n : {1, 2, 3, 5})
            for (int maximum : {3, 60, 65535})
                faelle.push_back({g[0], g[1], n, maximum});
    return faelle;
}

INSTANTIATE_TEST_SUITE_P(Zufall, RangRouten, ::testing::ValuesIn(RangFaelle()), [](const auto& info) {
    const RangFall& f = info.param;
    // GoogleTest requires unique names made of letters, digits and underscores. The suffix tells
    // the maxima 3, 60 and 65535 apart; a further maximum may need its own suffix.
    return std::to_string(f.zeilen) + "x" + std::to_string(f.spalten) + "_n" + std::to_string(f.n) +
           (f.maximum < 10 ? "_VieleGleiche" : f.maximum < 100 ? "_Paare" : "_Voll");
});

// The search with each instruction set against the scalar set and the carried route, on random
// frames of odd and even sizes: full 16-bit noise (sparse ties), four values (ties in every
// window) and blocks of one value (plateaus, with some noise on them). The large frame's ties
// and plateaus hand over to the front (AVX2) or the carried route; its noise does not. Narrow
// frames just wide enough for the front's vectors, bands of sixteen rows cut short, and the
// largest half-length the front takes and the next.
enum class Inhalt
{
    Rauschen,
    Gleiche,
    Plateaus,
    // Zeros but for one window at the right edge whose left and upper neighbours' maxima lie
    // outside it: it takes the full search, with its samples read back from the row's end.
    Randspitze,
};

struct SuchFall
{
    int zeilen;
    int spalten;
    int n;
    Inhalt inhalt;
};

TestBild SuchBild(const SuchFall& f)
{
    // All fields enter the seed, so each case draws its own sequence but the same one on every
    // run.
    std::mt19937 zufall(static_cast<unsigned>(f.zeilen * 7919 + f.spalten * 31 + f.n * 3 + static_cast<int>(f.inhalt)));
    // Blocks are 2 to 9 pixels high and wide, so depending on the window they may be smaller or
    // larger than it.
    const int hoehe = 2 + static_cast<int>(zufall() % 8), breite = 2 + static_cast<int>(zufall() % 8);
    TestBild bild(f.zeilen, f.spalten);
    bild.Fuelle([&](int r, int c) {
        const int wert = static_cast<int>(zufall() % 65536);
        switch (f.inhalt)
        {
        case Inhalt::Rauschen: return wert;
        case Inhalt::Gleiche: return wert % 4;
        case Inhalt::Randspitze:
        {
            // mitte is the last column with a full window and zeile the second row of centres. For
            // n = 1 and 9 columns, 10 stands at (2, 7), 20 at (2, 5) and 30 at (0, 7). The window
            // of the 10 covers rows 1 to 3 and columns 6 to 8 and misses both larger values, while
            // the windows one step to the left and one step up each contain one of them.
            const int mitte = f.spalten - 1 - f.n, zeile = f.n + 1;
            return r == zeile && c == mitte ? 10 : r == zeile && c == mitte - f.n - 1 ? 20 : r == 0 && c == mitte ? 30 : 0;
        }
        // One block further down adds 7 and one to the right adds 13. Modulo 4 these are 3 and 1,
        // so blocks that share an edge have different values.
        default: return wert % 40 == 0 ? wert % 5 : ((r / hoehe) * 7 + (c / breite) * 13) % 4;
        }
    });
    return bild;
}

// The image and the list (behind one entry already there) of one run with `satz`; code 7 when
// the window does not fit.
struct SuchErgebnis
{
    int code = 0;
    std::vector<std::uint16_t> bild;
    std::vector<std::vector<int>> liste;

    // After an exception image and list stay empty, so two refused runs are equal when their codes
    // are.
    bool operator==(const SuchErgebnis& b) const { return code == b.code && bild == b.bild && liste == b.liste; }
};

// Suche must offer Bild and Liste with the signatures used here, which lets the carried route and
// the public entry points share one procedure.
template <class Suche>
SuchErgebnis Suche1(Suche& suche, const SuchFall& f, const TestBild& ein)
{
    SuchErgebnis e;
    TestBild aus(f.zeilen, f.spalten, 9);
    // One slot per pixel plus the entry already counted, so the list cannot fill up here.
    std::vector<MaximumEintrag> speicher(static_cast<std::size_t>(f.zeilen) * f.spalten + 1, MaximumEintrag{-1, -1, -1});
    MaximaListe liste{static_cast<int>(speicher.size()), 1, speicher.data()};
    try
    {
        suche.Bild(f.n, ein.bild, aus.bild);
        suche.Liste(f.n, ein.bild, liste);
    }
    catch (int c)
    {
        e.code = c;
        return e;
    }
    e.bild = aus.Werte();
    e.liste = Eintraege(liste);
    return e;
}

// Gives the public entry points the names Suche1 expects. Their return values are dropped; errors
// still arrive as exceptions.
struct OeffentlicheSuche : MaximumSuche000
{
    void Bild(int halbeLaenge, const I2Matrix& ein, I2Matrix& aus) { StartBild(halbeLaenge, ein, aus); }
    void Liste(int halbeLaenge, const I2Matrix& ein, MaximaListe& ergebnis) { StartListe(halbeLaenge, ein, ergebnis); }
};

class MaximumSucheBefehlssaetze : public ::testing::TestWithParam<SuchFall>
{
protected:
    // The chosen instruction set outlives the test, so the best one is restored, even after a
    // failed ASSERT has left the body early.
    void TearDown() override { SetzeBefehlssatz(BesterBefehlssatz()); }
};

TEST_P(MaximumSucheBefehlssaetze, GleichDemSkalarenSatzUndDemGetragenenWeg)
{
    const SuchFall f = GetParam();
    const TestBild ein = SuchBild(f);
    const bool passt = 2 * f.n + 1 <= f.zeilen && 2 * f.n + 1 <= f.spalten;
    // One object for every set: its kept buffers must not carry anything from run to run.
    OeffentlicheSuche suche;
    SetzeBefehlssatz(Befehlssatz::Skalar);
    const SuchErgebnis skalar = Suche1(suche, f, ein);
    ASSERT_EQ(skalar.code, passt ? 0 : 7);
    if (passt)
    {
        GetrageneSuche getragen;
        // Comparing the scalar result with the carried route ties it to an independent reference;
        // the vector sets then only need to equal the scalar result.
        EXPECT_TRUE(skalar == Suche1(getragen, f, ein)) << "scalar set against the carried route";
    }
    for (Befehlssatz satz : {Befehlssatz::Sse2, Befehlssatz::Avx2})
    {
        // Sets above what the processor offers are left out. This relies on the enumerators rising
        // with capability.
        if (static_cast<int>(satz) > static_cast<int>(BesterBefehlssatz()))
            continue;
        SetzeBefehlssatz(satz);
        EXPECT_TRUE(skalar == Suche1(suche, f, ein)) << "set " << static_cast<int>(satz);
    }
}

// The front itself (AVX2) on every frame it takes, against the carried route, with work
// buffers left by a larger frame of other content.
TEST_P(MaximumSucheBefehlssaetze, FrontGleichDemGetragenenWeg)
{
    const SuchFall f = GetParam();
    if (BesterBefehlssatz() < Befehlssatz::Avx2)
        GTEST_SKIP() << "no AVX2";
    SetzeBefehlssatz(Befehlssatz::Avx2);
    const MaximumSuchKerne& kerne = AktiveMaximumSuchKerne();
    ASSERT_NE(kerne.welle, nullptr);
    // The front takes a frame only if the rows hold the window, n is within its limit and each row
    // has enough centres. Other cases end here without a check.
    if (2 * f.n + 1 > f.zeilen || f.n > kWelleHoechstesN || f.spalten - 2 * f.n < kWelleMindestMitten)
        return;
    const TestBild ein = SuchBild(f);
    TestBild referenz(f.zeilen, f.spalten, 9);
    GetrageneSuche getragen;
    getragen.Bild(f.n, ein.bild, referenz.bild);

    std::vector<std::uint16_t> arbeit;
    // A larger noise frame runs first, so arbeit is already big and full of foreign values. A
    // front that relied on fresh or zeroed buffers would then differ from the reference.
    const TestBild vorher = SuchBild({f.zeilen + 21, f.spalten + 13, f.n, Inhalt::Rauschen});
    TestBild vorherAus(vorher.bild.rows, vorher.bild.columns);
    kerne.welle(vorher.bild.pixels, vorher.bild.rows, vorher.bild.columns, f.n, vorherAus.bild.pixels, nullptr, arbeit);
    TestBild aus(f.zeilen, f.spalten, 0);
    // The call takes either an output image or a list and gets nullptr for the other.
    kerne.welle(ein.bild.pixels, f.zeilen, f.spalten, f.n, aus.bild.pixels, nullptr, arbeit);
    EXPECT_EQ(aus.Werte(), referenz.Werte());

    // The list form appends after what the list holds and stops when it is full, in the carried
    // route's order, zero-valued maxima included.
    for (int kapazitaet : {f.zeilen * f.spalten + 1, 4})
    {
        const MaximumEintrag frei{-1, -1, -1};
        std::vector<MaximumEintrag> a(static_cast<std::size_t>(kapazitaet), frei), b = a;
        // A recognisable entry that both routes must keep in slot 0.
        a[0] = b[0] = {7, 8, 9};
        MaximaListe front{kapazitaet, 1, a.data()}, getrageneListe{kapazitaet, 1, b.data()};
        kerne.welle(ein.bild.pixels, f.zeilen, f.spalten, f.n, nullptr, &front, arbeit);
        getragen.Liste(f.n, ein.bild, getrageneListe);
        ASSERT_EQ(front.anzahl, getrageneListe.anzahl) << "kapazitaet " << kapazitaet;
        EXPECT_EQ(Eintraege(front), Eintraege(getrageneListe)) << "kapazitaet " << kapazitaet;
        if (front.anzahl < kapazitaet)
        {
            // The slot after the last entry still holds its marker, so nothing was written beyond
            // the reported count.
            EXPECT_EQ(a[static_cast<std::size_t>(front.anzahl)].zeile, -1);
        }
    }
}

std::vector<SuchFall> SuchFaelle()
{
    std::vector<SuchFall> faelle;
    // Rows first, then columns. 1 x 1 is too small for every n used here, which covers the refusal
    // with each instruction set.
    const int groessen[][2] = {{1, 1}, {2, 3}, {3, 3}, {4, 5}, {5, 4}, {7, 8}, {9, 9}, {16, 17}, {18, 33}, {33, 31}, {64, 9}, {53, 67}, {67, 53}, {5, 18}, {18, 19}, {19, 22}, {35, 23}};
    for (const auto& g : groessen)
        for (int n : {1, 2, 3, 4})
            for (Inhalt inhalt : {Inhalt::Rauschen, Inhalt::Gleiche, Inhalt::Plateaus, Inhalt::Randspitze})
                faelle.push_back({g[0], g[1], n, inhalt});
    for (int n : {kWelleHoechstesN, kWelleHoechstesN + 1})
        for (Inhalt inhalt : {Inhalt::Rauschen, Inhalt::Gleiche, Inhalt::Plateaus})
            faelle.push_back({40, 2 * n + 1 + kWelleMindestMitten, n, inhalt});
    for (int n : {1, 3})
        for (Inhalt inhalt : {Inhalt::Rauschen, Inhalt::Gleiche, Inhalt::Plateaus})
            faelle.push_back({1200, 1920, n, inhalt});
    return faelle;
}

std::string InhaltName(Inhalt inhalt)
{
    return inhalt == Inhalt::Rauschen   ? "_Rauschen"
           : inhalt == Inhalt::Gleiche  ? "_Gleiche"
           : inhalt == Inhalt::Plateaus ? "_Plateaus"
                                        : "_Randspitze";
}

INSTANTIATE_TEST_SUITE_P(Zufall, MaximumSucheBefehlssaetze, ::testing::ValuesIn(SuchFaelle()), [](const auto& info) {
    const SuchFall& f = info.param;
    // Columns come first here, the other way round from the table of sizes.
    return std::to_string(f.spalten) + "x" + std::to_string(f.zeilen) + "_n" + std::to_string(f.n) + InhaltName(f.inhalt);
});

} // namespace
