/*
 * Runs the HFCreate classes on small synthetic images and checks the mosaic they build: which
 * cells get written, which input rows feed an output row, and where the first row and column land.
 * A table pairs each class with its block size and a factory; the generic tests loop over it,
 * while the others pin one class to exact numbers. Most outputs start at 7, and a cell that still
 * holds 7 after Start counts as unwritten, which is how row counts and border writes are measured.
 */
#include "hftest.h"
#include "multishot/hfcreate.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using hftest::Bild;
using hftest::Bereich;

namespace multishot_hfcreate {

constexpr int kAlt = 7;

struct Klasse
{
    const char* name;
    int n;
    bool halb;
    std::function<std::unique_ptr<HFCreateBasis>()> neu;
};

// The factory gives a new object per run, so no state carries over from an earlier one. Deletion
// goes through HFCreateBasis, which therefore needs a virtual destructor.
template <class T>
std::function<std::unique_ptr<HFCreateBasis>()> Neu()
{
    return [] { return std::unique_ptr<HFCreateBasis>(new T); };
}

const Klasse kKlassen[] = {
    {"HFCreate000", 12, false, Neu<HFCreate000>()}, {"HFCreate001", 16, false, Neu<HFCreate001>()},
    {"HFCreate002", 4, false, Neu<HFCreate002>()},  {"HFCreate003", 4, true, Neu<HFCreate003>()},
    {"HFCreate005", 8, false, Neu<HFCreate005>()},  {"HFCreate006", 10, true, Neu<HFCreate006>()},
    {"HFCreate007", 10, true, Neu<HFCreate007>()},  {"HFCreate008", 10, false, Neu<HFCreate008>()},
};

// Output rows the development facade allocates: input rows / (N / 2), rounded up and even.
int AusgabeZeilen(int zeilen, int n)
{
    // With the 10 * n rows used below this gives 20 for each class, e.g. N = 12: h = 6, 120 / 6 =
    // 20. For 65 rows the quotient would be 11, raised to 12.
    const int h = n / 2;
    int r = (zeilen + h - 1) / h;
    return r + r % 2;
}

TEST(HFCreate, KonstanteFarbeWirdEinfachesMosaik)
{
    for (const Klasse& k : kKlassen)
        for (int phase : {0, 3}) {
            const int zeilen = 10 * k.n, spalten = 24;
            Bild ein(zeilen, spalten);
            hftest::Farbe(ein, phase, 3000, 9000, 500);
            const int az = AusgabeZeilen(zeilen, k.n), as = k.halb ? spalten / 2 : spalten;
            Bild aus(az, as, kAlt);
            CBereich_Offset b = Bereich(0, 0, zeilen - 1, spalten - 1, phase);
            auto o = k.neu();
            o->Start(b, ein.m, aus.m, phase);
            int geschrieben = 0;
            for (int r = 0; r < az; ++r)
                for (int c = 0; c < as; ++c) {
                    // Border cells may stay unwritten. The three colours differ from 7, so a
                    // written cell of the right colour is not skipped by mistake.
                    if (aus(r, c) == kAlt)
                        continue;
                    ++geschrieben;
                    // The expected colour follows from the output parity and not from the phase:
                    // cell (0, 0), if written, must be 3000 for phase 3 as well as for phase 0.
                    const bool rotZeile = (r % 2) == 0, rotSpalte = (c % 2) == 0;
                    const int soll = rotZeile && rotSpalte ? 3000 : (!rotZeile && !rotSpalte ? 500 : 9000);
                    ASSERT_EQ(aus(r, c), soll) << k.name << " phase " << phase << " at " << r << "," << c;
                }
            // Without this floor a class that writes nothing would pass, since the loop skips
            // untouched cells.
            EXPECT_GT(geschrieben, as * 2) << k.name;
        }
}

TEST(HFCreate, Create000ZeilenUndFlags)
{
    Bild ein(36, 16);
    ein.Fuelle([](int r, int c) { return r * 100 + c; });
    for (auto [flags, zeilen] : {std::pair{0, 6}, {2, 4}}) {
        Bild aus(8, 16, kAlt);
        CBereich_Offset b = Bereich(0, 0, 35, 15, 0);
        HFCreate000 o;
        EXPECT_EQ(o.Start(b, ein.m, aus.m, flags), 1);
        int geschrieben = 0;
        for (int r = 0; r < 8; ++r)
            geschrieben += aus(r, 2) != kAlt;
        EXPECT_EQ(geschrieben, zeilen) << flags;
        // Flags 2 start one row lower. For flags 0 the three averages are (2 + 202) / 2 = 102,
        // (703 + 903) / 2 = 803 and (1202 + 1402) / 2 = 1302: two input rows, two apart, with the
        // source moving on by 12 rows per pair of output rows.
        const int z0 = flags ? 1 : 0;
        EXPECT_EQ(aus(0, 2), (ein(z0, 2) + ein(z0 + 2, 2)) / 2);
        EXPECT_EQ(aus(1, 3), (ein(z0 + 7, 3) + ein(z0 + 9, 3)) / 2);
        EXPECT_EQ(aus(2, 2), (ein(z0 + 12, 2) + ein(z0 + 14, 2)) / 2);
    }
    // Flags 3: the next odd row and column at or after the region's start.
    Bild aus(8, 16, kAlt);
    CBereich_Offset b = Bereich(2, 2, 35, 15, 3);
    HFCreate000 o;
    o.Start(b, ein.m, aus.m, 3);
    EXPECT_EQ(o.ErsteZeile(), 3);
    EXPECT_EQ(o.ErsteSpalte(), 3);
    EXPECT_EQ(aus(0, 0), (ein(3, 3) + ein(5, 3)) / 2);
}

TEST(HFCreate, Create000MeldetZuKleineAusgabe)
{
    Bild ein(36, 16);
    // Needed are 36 / 6 = 6 rows and 16 columns. The result is a bit sum, 1 for too few columns
    // and 2 for too few rows, so 5 by 15 gives 3.
    for (auto [zeilen, spalten, soll] : {std::tuple{5, 16, 2}, {5, 15, 3}, {6, 15, 1}, {6, 16, 0}}) {
        Bild aus(zeilen, spalten);
        CBereich_Offset b = Bereich(0, 0, 35, 15, 0);
        HFCreate000 o;
        o.Start(b, ein.m, aus.m, 0);  // writes only inside the small output
        EXPECT_EQ(o.BereichInit(0), soll) << zeilen << "x" << spalten;
    }
}

TEST(HFCreate, Create002KopiertJedeZeile)
{
    Bild ein(40, 12);
    ein.Fuelle([](int r, int c) { return r * 100 + c; });
    Bild aus(20, 12, kAlt);
    CBereich_Offset b = Bereich(0, 0, 39, 11, 0);
    HFCreate002 o;
    o.Start(b, ein.m, aus.m, 0);
    // Output rows 0, 1, 2, 3 come from input rows 0, 1, 4, 5: two rows out of four are copied
    // without averaging.
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 12; ++c)
            ASSERT_EQ(aus(r, c), ein((r / 2) * 4 + r % 2, c));
}

TEST(HFCreate, KleineAusgabeNurInnen)
{
    // Outputs smaller than the area: every class writes only inside (sanitizer build).
    for (const Klasse& k : kKlassen) {
        Bild ein(8 * k.n, 40);
        hftest::Zufall(ein, 5, 0x3fff);
        // The 3 by 7 output sits between two runs of 8 guard cells, indices 0 to 7 and 29 to 36.
        // The matrix just points into the vector, so the vector has to live until Start returns.
        std::vector<std::uint16_t> puffer(3 * 7 + 16, kAlt);
        I2Matrix aus;
        aus.rows = 3;
        aus.columns = 7;
        aus.pixels = puffer.data() + 8;
        CBereich_Offset b = Bereich(0, 0, 8 * k.n - 1, 39, 0);
        auto o = k.neu();
        o->Start(b, ein.m, aus, 0);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(puffer[i], kAlt) << k.name;
            EXPECT_EQ(puffer[8 + 21 + i], kAlt) << k.name;
        }
    }
}

TEST(HFCreate, VorbereitetesGebietLesbar)
{
    Bild ein(100, 40), aus(6, 10);
    // The region overhangs the 100 by 40 image on three sides. The expectations find it cut back
    // in the caller's own b, not in a copy. The row and column counts are not cut to the 6 by 10
    // output.
    CBereich_Offset b = Bereich(-3, 1, 120, 60, 1);
    HFCreate006 o;
    o.Setze(b, ein.m, aus.m);
    EXPECT_EQ(o.BereichInit(1), 0);
    EXPECT_EQ(b.firstRow, 0);
    EXPECT_EQ(b.lastRow, 99);
    EXPECT_EQ(b.lastColumn, 39);
    EXPECT_EQ(o.ErsteZeile(), 0);
    EXPECT_EQ(o.ErsteSpalte(), 1);
    EXPECT_EQ(o.Zeilen(), 30);
    EXPECT_EQ(o.Spalten(), 20);
    HFCreate007 o7;
    CBereich_Offset b7 = Bereich(0, 0, 99, 39, 0);
    o7.Setze(b7, ein.m, aus.m);
    o7.BereichInit(0);
    // Same N = 10 and the same 100 image rows as for HFCreate006, yet twice its row count.
    EXPECT_EQ(o7.Zeilen(), 60);
}

} // namespace
