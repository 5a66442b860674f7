// D line: four output columns per block of N samples; against a per-pixel reference from the
// formulas on random data, constant colours, geometry, the shift table and the border width.
#include "hftest.h"
#include "multishot/hffarbinterpolationb001.h"
#include "multishot/hffarbinterpolationd001.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

using hftest::Bild;
using hftest::Floor2;
using hftest::Gr;

namespace multishot_linie_d {

// Fill for the output planes and the reference alike, so a pixel that only one side writes shows
// up as a difference.
constexpr int kAlt = 7;

using Ebenen = std::array<std::vector<int>, 3>;

// Takes the block position and size from the run's own geometry, so it checks values only; the
// geometry has its own test below.
Ebenen Referenz(Gr gr, const Bild& ein, int n, const HFGeometrie& g, int W, int H, int maximum)
{
    Ebenen P;
    for (auto& e : P)
        e.assign(static_cast<std::size_t>(W) * H, kAlt);
    const auto at = [&](int k, int x, int y) -> int& { return P[static_cast<std::size_t>(k)][static_cast<std::size_t>(y) * W + x]; };
    // Used for interpolated colours only. Samples taken over directly and the green estimates may
    // exceed maximum.
    const auto clip = [&](int v) { return std::clamp(v, 1, maximum); };
    const int s = ein.m.columns, G = n / 2, I = 2 * (n / 8) + 1;
    const int k[4] = {0, I, G, G + I};
    // Columns to the right that an estimate needs. Where they would pass the end of the row, the
    // estimate is left out and the pixel keeps kAlt.
    const int reichweite = gr == Gr::Schieben ? 2 : 1;
    const int paare = g.ausgabeZeilenAnzahl / 4, bloecke = g.ausgabeSpaltenAnzahl / 4;
    const auto block = [&](int y, int x) {
        return ein.daten.data() + static_cast<std::size_t>(g.ersteZeile + 2 * y) * s + g.ersteSpalte + x * n;
    };
    // Green is completed for all row pairs first, because the colour steps below also read the
    // green of the following pair.
    for (int y = 0; y < paare; ++y)
        for (int x = 0; x < bloecke; ++x) {
            const std::uint16_t* p = block(y, x);
            const int ox = g.ersteAusgabeSpalte + 4 * x, oy = g.ersteAusgabeZeile + 4 * y;
            for (int c = 0; c < 4; ++c) {
                const bool passt = g.ersteSpalte + x * n + k[c] + reichweite < s;
                // Decided by the parity of the offset and not by c: with n = 10 the offsets run
                // even, odd, odd, even.
                if (k[c] % 2) {
                    at(1, ox + c, oy) = p[k[c]];
                    if (passt)
                        at(1, ox + c, oy + 2) = hftest::Gruen(gr, p + s + k[c], s);
                } else {
                    at(1, ox + c, oy + 2) = p[s + k[c]];
                    if (passt)
                        at(1, ox + c, oy) = hftest::Gruen(gr, p + k[c], s);
                }
            }
        }
    // Pass 0 places samples, row means and the rows reachable from samples; pass 1 combines those
    // results, also from the next pair, so it can't be merged into pass 0. Both stop one pair
    // early because they read two rows of the following pair.
    for (int durchgang = 0; durchgang < 2; ++durchgang)
        for (int y = 0; y + 1 < paare; ++y)
            for (int x = 0; x < bloecke; ++x) {
                const std::uint16_t* p = block(y, x);
                const int ox = g.ersteAusgabeSpalte + 4 * x, oy = g.ersteAusgabeZeile + 4 * y;
                for (int c = 0; c < 4; ++c) {
                    const int q = k[c], X = ox + c;
                    const auto gr_ = [&](int dy) { return at(1, X, oy + dy); };
                    if (durchgang == 0 && q % 2) {
                        at(0, X, oy) = clip((p[q - 1] + p[q + 1]) / 2);
                        at(2, X, oy + 2) = p[s + q];
                        at(2, X, oy + 4) = clip(gr_(4) + Floor2((p[s + q] - gr_(2)) + (p[3 * s + q] - gr_(6))));
                    } else if (durchgang == 0) {
                        at(0, X, oy) = p[q];
                        at(0, X, oy + 2) = clip(gr_(2) + Floor2((p[q] - gr_(0)) + (p[2 * s + q] - gr_(4))));
                        // For q = 0 this reads the column before the block, so the geometry may
                        // not start a block in column 0.
                        at(2, X, oy + 2) = clip((p[s + q - 1] + p[s + q + 1]) / 2);
                    } else if (q % 2) {
                        at(0, X, oy + 2) = clip(gr_(2) + Floor2(at(0, X, oy) + at(0, X, oy + 4) - gr_(0) - gr_(4)));
                    } else {
                        at(2, X, oy + 4) = clip(gr_(4) + Floor2(at(2, X, oy + 2) + at(2, X, oy + 6) - gr_(2) - gr_(6)));
                    }
                }
            }
    // Fills every second row from its finished neighbours; on the last plane row, which has
    // nothing below it, the row above is copied.
    for (int e = 0; e < 3; ++e)
        for (int r = g.ersteAusgabeZeile + 1; r < g.ersteAusgabeZeile + g.ausgabeZeilenAnzahl; r += 2)
            for (int c = g.ersteAusgabeSpalte; c < g.ersteAusgabeSpalte + g.ausgabeSpaltenAnzahl; ++c)
                at(e, c, r) = r + 1 >= H ? at(e, c, r - 1) : (at(e, c, r - 1) + at(e, c, r + 1)) / 2;
    return P;
}

// Returns either class through the D001 pointer, with N and the maximum set before Start is
// called.
std::unique_ptr<HFFarbinterpolationD001> Glied(bool d002, int n, int maximum)
{
    std::unique_ptr<HFFarbinterpolationD001> m;
    if (d002)
        m = std::make_unique<HFFarbinterpolationD002>();
    else
        m = std::make_unique<HFFarbinterpolationD001>();
    m->SetzeN(n);
    m->SetzeMaximum(maximum);
    return m;
}

// zeilen and spalten are the image size, the region corners are inclusive, and W (plane columns)
// stands before H (plane rows) in the initialisers.
struct Fall
{
    bool d002;
    int n, zeilen, spalten, z0, s0, z1, s1, phase, W, H;
};

std::string Name(const ::testing::TestParamInfo<Fall>& i)
{
    const Fall& f = i.param;
    return std::string(f.d002 ? "D002" : "D001") + "_N" + std::to_string(f.n) + "_" + std::to_string(f.zeilen) + "x" +
           std::to_string(f.spalten) + "_P" + std::to_string(f.phase) + "_" + std::to_string(f.H) + "x" +
           std::to_string(f.W) + "_" + std::to_string(i.index);
}

std::vector<Fall> Faelle()
{
    std::vector<Fall> v;
    for (bool d002 : {false, true})
        for (int n : {4, 8, 10, 12, 16}) {
            // Six blocks plus three spare columns, for example 63 columns for n = 10.
            const int spalten = 2 + 6 * n + 1;
            v.push_back({d002, n, 14, spalten, 0, 0, 13, spalten - 1, 0, 26, 28});
            v.push_back({d002, n, 16, spalten + 3, 1, 3, 14, spalten + 1, 3, 30, 32});
            // Planes smaller than twice the region: the block shrinks and ends on the last row.
            v.push_back({d002, n, 16, spalten, 0, 0, 15, spalten - 1, 1, 14, 18});
        }
    return v;
}

class LinieD : public ::testing::TestWithParam<Fall>
{
};


TEST_P(LinieD, GleichtReferenz)
{
    const Fall& f = GetParam();
    // Lower than the largest sample of 4095, so the upper clip limit takes effect on the random
    // data.
    const int maximum = 3000;
    Bild ein(f.zeilen, f.spalten);
    hftest::Zufall(ein, static_cast<std::uint32_t>(f.n * 31 + f.phase), 4095);
    Bild e1(f.H, f.W, kAlt), e2(f.H, f.W, kAlt), e3(f.H, f.W, kAlt);
    auto m = Glied(f.d002, f.n, maximum);
    EXPECT_EQ(m->Start(hftest::Bereich(f.z0, f.s0, f.z1, f.s1, f.phase), ein.m, e1.m, e2.m, e3.m), 1);
    const HFGeometrie& g = m->HoleGeometrie();
    // More than one block and more than two row pairs are required; with a single pair the colour
    // passes of the reference would not run at all.
    ASSERT_GT(g.ausgabeSpaltenAnzahl, 4);
    ASSERT_GT(g.ausgabeZeilenAnzahl, 8);
    const Ebenen ref = Referenz(f.d002 ? Gr::Schieben : Gr::Kante, ein, f.n, g, f.W, f.H, maximum);
    const Bild* e[3] = {&e1, &e2, &e3};
    for (int k = 0; k < 3; ++k)
        for (int r = 0; r < f.H; ++r)
            for (int c = 0; c < f.W; ++c)
                ASSERT_EQ((*e[k])(r, c), ref[static_cast<std::size_t>(k)][static_cast<std::size_t>(r) * f.W + c])
                    << "plane " << k + 1 << " at row " << r << ", column " << c;
}

INSTANTIATE_TEST_SUITE_P(HF, LinieD, ::testing::ValuesIn(Faelle()), Name);

TEST(LinieD, KonstanteFarbeImInneren)
{
    // The edges filled from unwritten neighbours (plane 3's first rows, the last row pairs and
    // the last block) are left out.
    for (bool d002 : {false, true})
        for (int n : {8, 10, 12}) {
            Bild ein(20, 2 + 8 * n + 1);
            hftest::Farbe(ein, 0, 3000, 2000, 1000);
            Bild e1(40, 40, kAlt), e2(40, 40, kAlt), e3(40, 40, kAlt);
            auto m = Glied(d002, n, 4095);
            m->Start(hftest::Bereich(0, 0, 19, ein.m.columns - 1, 0), ein.m, e1.m, e2.m, e3.m);
            const HFGeometrie& g = m->HoleGeometrie();
            const int paare = g.ausgabeZeilenAnzahl / 4, bloecke = g.ausgabeSpaltenAnzahl / 4;
            // Pair paare - 2 already mixes in colour values of the last pair, which the colour
            // passes don't write, so the check ends before it. The last block is left out because
            // its green estimates may be skipped at the end of the row.
            for (int r = g.ersteAusgabeZeile + 2; r < g.ersteAusgabeZeile + 4 * (paare - 2); ++r)
                for (int c = g.ersteAusgabeSpalte; c < g.ersteAusgabeSpalte + 4 * (bloecke - 1); ++c) {
                    ASSERT_EQ(e1(r, c), 3000) << n << " at " << r << "," << c;
                    ASSERT_EQ(e2(r, c), 2000) << n << " at " << r << "," << c;
                    ASSERT_EQ(e3(r, c), 1000) << n << " at " << r << "," << c;
                }
        }
}

TEST(LinieD, GeometrieTabelleUndRandbreite)
{
    HFFarbinterpolationD002 d;
    EXPECT_EQ(d.HoleN(), 10);
    EXPECT_EQ(d.HoleMaximum(), 0x3fff);
    EXPECT_EQ(d.HoleRandbreite(), 6);
    EXPECT_EQ(HFFarbinterpolationD001().HoleRandbreite(), 6);
    // D002 must use the same shift table as B008, entry by entry.
    HFFarbinterpolationB008 b;
    for (int i = 0; i < hf::Schiebetabelle::kGroesse; ++i)
        ASSERT_EQ(d.Schiebetabelle().eintrag[i], b.Schiebetabelle().eintrag[i]) << i;
    // 4 output columns per 10 samples: a whole region of 63 columns starts at column 2 and
    // keeps 6 blocks minus the one that would reach the last column.
    Bild ein(12, 63);
    Bild e1(40, 40), e2(40, 40), e3(40, 40);
    d.Start(hftest::Bereich(0, 0, 11, 62, 0), ein.m, e1.m, e2.m, e3.m);
    const HFGeometrie& g = d.HoleGeometrie();
    // One block of 10 samples is skipped on the left, which matches 4 output columns; the output
    // width follows the same ratio of 4 to 10.
    EXPECT_EQ(g.ersteSpalte, 10);
    EXPECT_EQ(g.ersteAusgabeSpalte, 4);
    EXPECT_EQ(g.ausgabeSpaltenAnzahl, 4 * g.spalten / 10);
    EXPECT_EQ(g.ersteAusgabeZeile, 4);
}

} // namespace multishot_linie_d
