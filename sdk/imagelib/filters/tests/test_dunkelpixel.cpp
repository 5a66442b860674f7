// Dark-pixel correction: the row kernels, serial ranges and strip-parallel runs against a plain
// per-pixel reference.
#include "filters/dunkelpixelkorrektur.h"
#include "filters/zweidrittelskalierung.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace filters_dunkelpixel
{

using Pixel = std::vector<std::uint16_t>;

// Plain reference over rows [erste, ende): neighbours d away read from `quelle` as it is at the
// time (in place when quelle is ziel), mirrored rows, five inner-side neighbours at the ends.
void Referenz(int d, int erste, int ende, const std::uint16_t* quelle, std::uint16_t* ziel, int W, int H,
              int schwelle, bool mehrheit)
{
    for (int r = erste; r < ende; ++r)
    {
        // Beyond the top or bottom edge the row on the opposite side is used, so for d = 1 row 0
        // sees row 1 twice. This needs at least 2 * d rows.
        const int oben = r < d ? r + d : r - d, unten = r >= H - d ? r - d : r + d;
        // Pixels that need no correction must still reach a separate destination. Rows outside the
        // range are not written.
        if (quelle != ziel)
            std::copy(quelle + r * W, quelle + (r + 1) * W, ziel + r * W);
        for (int x = 0; x < W; ++x)
        {
            const int v = quelle[r * W + x];
            int n[8], anzahl = 0;
            for (int spalte : {x - d, x, x + d})
                for (int zeile : {oben, r, unten})
                {
                    // Inner columns see all eight neighbours. Within d of the left or right edge,
                    // two from the same column and three from the inner side remain, which makes
                    // five.
                    const bool innen = x >= d && x < W - d;
                    const bool seite = x < d ? spalte == x + d : spalte == x - d;
                    if ((spalte == x && zeile == r) || spalte < 0 || spalte >= W || (!innen && spalte != x && !seite))
                        continue;
                    n[anzahl++] = quelle[zeile * W + spalte];
                }
            const int dunkler = static_cast<int>(std::count_if(n, n + anzahl, [v](int w) { return v < w; }));
            // The majority test needs 6 of 8 or 3 of 5 brighter neighbours, the strict one needs
            // all of them. An equal neighbour does not count as brighter.
            const int noetig = mehrheit ? (anzahl == 8 ? 6 : 3) : anzahl;
            // Pixels below the threshold are left dark, however bright their surroundings are.
            if (v < schwelle || dunkler < noetig)
                continue;
            for (int i = 1; i < anzahl; ++i)
                for (int k = i; k > 0 && n[k - 1] > n[k]; --k)
                    std::swap(n[k - 1], n[k]);
            // With eight sorted values the median is the mean of the middle two, rounded down;
            // with five it is the third.
            ziel[r * W + x] = static_cast<std::uint16_t>(anzahl == 8 ? (n[3] + n[4]) >> 1 : n[2]);
        }
    }
}

// 14-bit texture with one pixel in `dicht` pulled dark (some of them below the threshold 200).
Pixel Fleckig(int W, int H, unsigned saat, int dicht)
{
    std::mt19937 zufall(saat);
    Pixel p(static_cast<std::size_t>(W) * H);
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = static_cast<std::uint16_t>(zufall() % dicht == 0 ? zufall() % 1500 : 1000 + zufall() % 3000);
    return p;
}

// Ties a neighbour distance to the two functions that use it. Referenz is called with d, so the
// three must belong together.
struct Variante
{
    const char* name;
    int d;
    // First row, end row (exclusive), source, destination, width, height, threshold and test,
    // where 1 selects the majority and 0 the strict test. Source and destination may be the same
    // image.
    void (*zeilen)(int, int, const std::uint16_t*, std::uint16_t*, int, int, int, int);
    // Works in place: image, width, height, threshold, two-pass switch and requested number of
    // strips.
    void (*parallel)(std::uint16_t*, int, int, int, int, int);
};

const Variante kGrau{"Grau", 1, DunkelPixelKorrekturZeilen, DunkelPixelKorrekturParallel};
const Variante kBayer{"Bayer", 2, DunkelPixelKorrekturZeilenBayer, DunkelPixelKorrekturBayerParallel};

void PrintTo(const Variante& v, std::ostream* os) { *os << v.name; }

std::string VariantenName(const ::testing::TestParamInfo<Variante>& info) { return info.param.name; }

class DunkelPixel : public ::testing::TestWithParam<Variante>
{
};

TEST_P(DunkelPixel, SerielleBereicheWieDieReferenz)
{
    const Variante v = GetParam();
    // For the Bayer distance 2, width 4 has only edge columns with five neighbours, and width 5
    // has a single inner one.
    for (int W : {4, 5, 9, 300, 601})
        for (int test : {0, 1})
        {
            const int H = 11;
            const Pixel ein = Fleckig(W, H, 5 + W, 4);
            // In place, and from a source into another image.
            Pixel aus = ein, erwartet = ein;
            // In place, the rows above and the pixels to the left have already been corrected when
            // a pixel is tested, so the reference has to run in the same order.
            v.zeilen(0, H, aus.data(), aus.data(), W, H, 200, test);
            Referenz(v.d, 0, H, erwartet.data(), erwartet.data(), W, H, 200, test == 1);
            EXPECT_EQ(aus, erwartet) << "in place, W " << W << " test " << test;
            Pixel ziel(ein.size(), 7), erwartetZiel(ein.size(), 7);
            // Only rows 2 to 8 are processed. Comparing the whole image also proves that the other
            // rows keep their 7, while their source pixels still serve as neighbours.
            v.zeilen(2, 9, ein.data(), ziel.data(), W, H, 200, test);
            Referenz(v.d, 2, 9, ein.data(), erwartetZiel.data(), W, H, 200, test == 1);
            EXPECT_EQ(ziel, erwartetZiel) << "W " << W << " test " << test;
        }
}

TEST_P(DunkelPixel, ZweiPassGleichFuerJedeStreifenzahl)
{
    const Variante v = GetParam();
    const int W = 1920, H = 1200;
    const Pixel ein = Fleckig(W, H, 9, 50);
    Pixel zwischen(ein.size()), erwartet = ein;
    // The majority pass writes to an intermediate image and the strict pass reads from it. Neither
    // sees its own output, which is why the number of strips cannot change the result.
    Referenz(v.d, 0, H, ein.data(), zwischen.data(), W, H, 200, true);
    Referenz(v.d, 0, H, zwischen.data(), erwartet.data(), W, H, 200, false);
    // Guards against a test image in which nothing gets corrected, since the comparisons below
    // would then prove little.
    ASSERT_NE(erwartet, ein);
    for (int angefordert : {1, 2, 4})
    {
        Pixel bild = ein;
        v.parallel(bild.data(), W, H, 200, 1, angefordert);
        EXPECT_EQ(bild, erwartet) << "requested " << angefordert;
    }
}

// In place, each strip reads its neighbours' rows as they were before the pass.
TEST_P(DunkelPixel, EinPassStreifenLesenNachbarnVonVorher)
{
    const Variante v = GetParam();
    const int W = 1920, H = 1200;
    const Pixel ein = Fleckig(W, H, 13, 50);
    for (int angefordert : {1, 4})
    {
        // The number of strips in use may differ from the requested one, and the expected image
        // depends on it.
        const int T = BerechneStreifenAnzahl(angefordert, W, H);
        Pixel erwartet = ein;
        for (int s = 0; s < T; ++s)
        {
            // Each strip starts from a fresh copy: inside it, corrected rows influence later ones,
            // but rows of the neighbouring strips are seen uncorrected. Running the reference once
            // over the whole image would differ at the strip borders.
            Pixel streifen = ein;
            // Multiplying before dividing makes each strip end where the next begins, without gaps
            // even if H is not divisible by T. With 1200 rows and 4 strips the borders are 300,
            // 600 and 900.
            const int erste = s * H / T, ende = (s + 1) * H / T;
            Referenz(v.d, erste, ende, streifen.data(), streifen.data(), W, H, 200, false);
            std::copy(streifen.begin() + erste * W, streifen.begin() + ende * W, erwartet.begin() + erste * W);
        }
        Pixel bild = ein;
        v.parallel(bild.data(), W, H, 200, 0, angefordert);
        EXPECT_EQ(bild, erwartet) << "requested " << angefordert << ", strips " << T;
    }
}

TEST_P(DunkelPixel, KleineBilderBleiben)
{
    const Variante v = GetParam();
    // One less than the 2 * d pixels that mirroring and the inner-side neighbours need: 1 for
    // grey, 3 for Bayer.
    const int zuKlein = 2 * v.d - 1;
    for (int zweiPass : {0, 1})
        for (const auto& groesse : {std::pair<int, int>{zuKlein, 8}, {8, zuKlein}})
        {
            Pixel bild(static_cast<std::size_t>(groesse.first) * groesse.second, 1000);
            // A dark pixel that would be a candidate in a larger image, so leaving it unchanged
            // shows that the size check took effect.
            bild[bild.size() / 2] = 10;
            const Pixel vorher = bild;
            v.parallel(bild.data(), groesse.first, groesse.second, 0, zweiPass, 1);
            v.zeilen(0, groesse.second, vorher.data(), bild.data(), groesse.first, groesse.second, 0, 0);
            EXPECT_EQ(bild, vorher) << groesse.first << "x" << groesse.second;
        }
    // A null image has to be ignored; the check is that the call returns.
    v.parallel(nullptr, 8, 8, 0, 1, 1);
}

INSTANTIATE_TEST_SUITE_P(Geometrien, DunkelPixel, ::testing::Values(kGrau, kBayer), VariantenName);

// One pixel in a flat 8 x 8 field of 1000; its neighbours are set per case.
struct Fall
{
    const char* name;
    int wert, schwelle;
    std::vector<int> nachbarn;  // the eight at distance d, UL U UR L R LL D LR; empty: all 1000
    // Expected value of the pixel after the strict test, the majority test and the two-pass run.
    int streng, mehrheit, zweiPass;
};

TEST(DunkelPixel, EinzelnerPixelInBeidenTests)
{
    // In the third case six neighbours are brighter, enough for the majority but not for the
    // strict test; the two 50s stay because they are below the threshold of 60. In the last case
    // the median is (1004 + 1005) >> 1 = 1004.
    const Fall faelle[] = {
        {"flaches Feld", 100, 60, {}, 1000, 1000, 1000},
        {"unter der Schwelle", 100, 101, {}, 100, 100, 100},
        {"dunkler als sechs von acht", 100, 60, {1000, 50, 1000, 1000, 1000, 50, 1000, 1000}, 100, 1000, 1000},
        {"gleich einem Nachbarn", 100, 60, {100, 1000, 1000, 1000, 1000, 1000, 1000, 1000}, 100, 1000, 1000},
        {"Median der acht", 100, 60, {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008}, 1004, 1004, 1004},
    };
    for (const Variante& v : {kGrau, kBayer})
        for (const Fall& f : faelle)
        {
            const int W = 12, H = 12, r = 6, c = 6, d = v.d;
            Pixel bild(W * H, 1000);
            bild[r * W + c] = static_cast<std::uint16_t>(f.wert);
            if (!f.nachbarn.empty())
            {
                int k = 0;
                // The loops run row by row and skip the centre, which matches the order of the
                // eight values in nachbarn.
                for (int dy : {-d, 0, d})
                    for (int dx : {-d, 0, d})
                        if (dy != 0 || dx != 0)
                            bild[(r + dy) * W + c + dx] = static_cast<std::uint16_t>(f.nachbarn[k++]);
            }
            for (int test : {0, 1})
            {
                Pixel aus = bild;
                v.zeilen(0, H, aus.data(), aus.data(), W, H, f.schwelle, test);
                EXPECT_EQ(aus[r * W + c], test == 1 ? f.mehrheit : f.streng) << v.name << ": " << f.name;
            }
            Pixel aus = bild;
            v.parallel(aus.data(), W, H, f.schwelle, 1, 1);
            EXPECT_EQ(aus[r * W + c], f.zweiPass) << v.name << ", two passes: " << f.name;
        }
}

TEST(DunkelPixel, BayerUebergehtDieDirektenNachbarn)
{
    // A dark red sample among darker greens and blues, its reds two away bright.
    const int W = 10, H = 10;
    Pixel bild(W * H);
    for (int r = 0; r < H; ++r)
        for (int c = 0; c < W; ++c)
            bild[r * W + c] = (r % 2 == 0 && c % 2 == 0) ? 1000 : 50;
    // Two pixels away the reds are 1000, so the Bayer variant corrects this one. The grey variant
    // compares it with the adjacent 50s, finds it brighter and leaves it.
    bild[4 * W + 4] = 100;
    Pixel grau = bild;
    DunkelPixelKorrekturBayerParallel(bild.data(), W, H, 60, 0, 1);
    DunkelPixelKorrekturParallel(grau.data(), W, H, 60, 0, 1);
    EXPECT_EQ(bild[4 * W + 4], 1000);
    EXPECT_EQ(grau[4 * W + 4], 100);
}

TEST(DunkelPixel, RandspaltenNehmenDieFuenfInnerenNachbarn)
{
    // Grey row 3 of 6 x 4, columns 0 and 3: neighbours 1001 .. 1005 give their median 1003.
    const int W = 4, H = 6;
    Pixel bild(W * H, 2000);
    for (int c : {0, 3})
    {
        bild[3 * W + c] = 100;
        const int innen = c == 0 ? 1 : 2;
        int k = 1001;
        // Two neighbours in the same column and three in the adjacent inner column get 1001 to
        // 1005, so a wrong choice of neighbours would shift the median. The surrounding 2000s
        // would show up as well.
        for (int i : {2 * W + c, 4 * W + c, 2 * W + innen, 3 * W + innen, 4 * W + innen})
            bild[i] = static_cast<std::uint16_t>(k++);
    }
    // The middle row is also the destination, so the kernel works in place here.
    DunkelPixelZeileStreng(&bild[2 * W], &bild[3 * W], &bild[4 * W], &bild[3 * W], W, 0);
    EXPECT_EQ(bild[3 * W + 0], 1003);
    EXPECT_EQ(bild[3 * W + 3], 1003);
}

TEST(DunkelPixel, ZeilenkernKopiertDieMittelzeileInsZiel)
{
    const Pixel oben(8, 500), mitte{500, 500, 500, 10, 500, 500, 500, 500}, unten(8, 500);
    Pixel ziel(8, 7);
    DunkelPixelZeileMehrheit(oben.data(), mitte.data(), unten.data(), ziel.data(), 8, 0);
    // The 7s are gone and the dark 10 has become 500: the kernel copies the middle row as well as
    // correcting it.
    EXPECT_EQ(ziel, Pixel(8, 500));
    ziel.assign(8, 7);
    DunkelPixelZeileBayerStreng(oben.data(), mitte.data(), unten.data(), ziel.data(), 8, 11);
    EXPECT_EQ(ziel, mitte) << "below the threshold";
}

TEST(DunkelPixel, SortiertesEinfuegen)
{
    int feld[8], anzahl = 0;
    SortierteListeStarten(5, feld, anzahl);
    EXPECT_EQ(anzahl, 1);
    // The second 9 and the starting 5 test both ends of the range: equal values are kept side by
    // side, not merged.
    for (int w : {3, 9, 5, 1, 9, 4})
        SortiertEinfuegen(w, feld, anzahl);
    // Returns the new number of entries. This is the eighth value and fills the array, so no
    // further insertion is possible.
    EXPECT_EQ(SortiertEinfuegen(6, feld, anzahl), 8);
    EXPECT_EQ(std::vector<int>(feld, feld + 8), (std::vector<int>{1, 3, 4, 5, 5, 6, 9, 9}));
}

}  // namespace
