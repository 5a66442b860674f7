#include "bayertestbilder.h"
#include "demosaicing/dkernespuren.h"
#include "demosaicing/farbdifferenzkerne.h"
#include "demosaicing/farbdifferenzzeile.h"
#include "core/kehrwerttabelle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

using namespace dkerne;

namespace demosaicing_dkerne {
constexpr idx N = 7;
constexpr idx Q = 3 * N + 3; // centre of a 7 x 7 plane

// The lane quotients `teilen` gives for the (dividend, divisor) pairs, eight at a time,
// against the exact integer division; a divisor of 0 takes `sonst`.
template <class Teilen>
void PruefeQuotienten(std::vector<std::pair<std::int32_t, std::int32_t>> faelle, Teilen teilen)
{
    while (faelle.size() % spuren::kSpuren)
        faelle.push_back({1, 1});
    for (std::size_t i = 0; i < faelle.size(); i += spuren::kSpuren) {
        spuren::IV zv{}, nv{}, sonst{};
        for (int k = 0; k < spuren::kSpuren; ++k) {
            zv[k] = faelle[i + k].first;
            nv[k] = faelle[i + k].second;
            sonst[k] = -12345 - k;
        }
        const spuren::IV q = teilen(zv, nv, sonst);
        for (int k = 0; k < spuren::kSpuren; ++k) {
            const auto [zaehler, nenner] = faelle[i + k];
            const std::int64_t erwartet = nenner == 0 ? -12345 - k : static_cast<std::int64_t>(zaehler) / nenner;
            ASSERT_EQ(q[k], erwartet) << zaehler << " / " << nenner;
        }
    }
}

TEST(DKerne, GruenSchaetzungFlachUndNurGruenAendertSich)
{
    // Flat patch: exactly the common value (the ratio is formed before the product).
    for (int v = 0; v <= 16383; v += 7) {
        TestBild flach(7, 7, static_cast<std::uint16_t>(v));
        ASSERT_EQ(GruenSchaetzung(flach.pixel.data(), Q, 1, 0, 65535), v);
    }
    // Only green changes along the row: the colour-fit branch keeps the colour's level
    // (the green-fit branch would give 1004).
    TestBild b(7, 7, 1000);
    b.at(3, 2) = 900;
    b.at(3, 4) = 1100;
    EXPECT_EQ(GruenSchaetzung(b.pixel.data(), Q, 1, 1, 0x3fff), 1000);
}

TEST(DKerne, DiagonalSchaetzungUndWertAnpassung)
{
    const float* T = KehrwertTabelle();
    int akt;
    // A equal to Bm: the linear case gives Ym; Bm = Bp = 0: the mean of the samples.
    EXPECT_EQ(DiagonalGleitkomma::Schaetzung(T, 1000, 1000, 3000, 700, 2000, 1, 0x3fff, akt), 700);
    EXPECT_EQ(DiagonalGleitkomma::Schaetzung(T, 1000, 0, 0, 700, 2000, 1, 0x3fff, akt), 1350);
    // Integer and table forms agree with the float form where A lies strictly between two
    // different references.
    TestZufall z;
    for (int i = 0; i < 2000; ++i) {
        const int bm = 1 + z(8000), bp = bm + 2 + z(8000), a = bm + 1 + z(bp - bm - 1);
        const int ym = z(16000), yp = z(16000);
        const int f = DiagonalGleitkomma::Schaetzung(T, a, bm, bp, ym, yp, 1, 0x3fff, akt);
        EXPECT_NEAR(DiagonalGanzzahl::Schaetzung(T, a, bm, bp, ym, yp, 1, 0x3fff, akt), f, 1);
        EXPECT_NEAR(DiagonalTabelle::Schaetzung(T, a, bm, bp, ym, yp, 1, 0x3fff, akt), f, 1);
    }
    // Integer form, A below two equal references: only the minus-side pair counts.
    EXPECT_EQ(DiagonalGanzzahl::Schaetzung(T, 500, 1000, 1000, 1200, 5000, 1, 0x3fff, akt), 600);

    // Neighbouring green samples of 0 give the factor 1.0.
    TestBild s(7, 7, 0), g(7, 7, 800);
    s.at(3, 3) = 1000;
    EXPECT_EQ(WertAnpassungAnGruen(T, s.pixel.data(), Q, 1, g.pixel.data(), Q, 1, 1, 0x3fff), 1000);
    s.at(3, 2) = 400; // green doubled on the left: factor (2 + 1) / 2
    EXPECT_EQ(WertAnpassungAnGruen(T, s.pixel.data(), Q, 1, g.pixel.data(), Q, 1, 1, 0x3fff), 1500);
}

TEST(DKerne, AusreisserMarkierungUndKorrektur)
{
    TestBild h(7, 7, 1000), g(7, 7, 500);
    bool markiert;
    EXPECT_EQ(AusreisserMarkierung(h.pixel.data(), Q, g.pixel.data(), Q, N, 0, markiert), 0);
    EXPECT_FALSE(markiert);
    // Outside only the second diagonal's range: flagged.
    h.at(2, 4) = 500;
    h.at(4, 2) = 1500;
    h.at(3, 3) = 1200;
    EXPECT_GE(AusreisserMarkierung(h.pixel.data(), Q, g.pixel.data(), Q, N, 0, markiert), 0x8000);
    EXPECT_EQ(AusreisserMarkierung(h.pixel.data(), Q, g.pixel.data(), Q, N, 200, markiert), 0);

    // A marking of exactly 0x8000: hue 0, or a quarter of the old hue when the neighbours
    // along the second diagonal are marked too.
    TestBild m(7, 7, 0), hue(7, 7, 2000);
    m.at(3, 3) = 0x8000;
    AusreisserKorrektur(m.pixel.data(), Q, hue.pixel.data(), Q, N);
    EXPECT_EQ(hue.at(3, 3), 0);
    hue.at(3, 3) = 2000;
    m.at(2, 2) = 5;
    AusreisserKorrektur(m.pixel.data(), Q, hue.pixel.data(), Q, N);
    EXPECT_EQ(hue.at(3, 3), 500);
}

TEST(DKerne, FarbAusFarbton)
{
    std::uint16_t r = 20000, b = 20000;
    FarbAusFarbton(r, 1000, b, 2 * 0x3fff, 1, 0x3fff);
    EXPECT_EQ(r, 3000 * 20000 / 0x7fff); // a + b >= 0x7fff: the sum is 3 G
    r = b = 1000;
    FarbAusFarbton(r, 0, b, 2 * 0x3fff, 1, 0x3fff);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(Anteil(0, 0), 0); // a black pixel has shares of 0
    // 16-bit data: the products do not wrap.
    r = 16000;
    b = 8000;
    FarbAusFarbton(r, 60000, b, 2 * 65535, 1, 65535);
    EXPECT_EQ(r, 65535);
}

TEST(DKerne, FarbDifferenzen)
{
    const float* T = KehrwertTabelle();
    // A difference smaller than the coring amount parks exactly 0x3fff.
    // Green passes raised every green by 100 (the amount), the sample lies 90 below green.
    TestBild m(7, 7, 1000), g(7, 7, 1100);
    m.at(3, 3) = 1010;
    TestBild p(7, 7, 0);
    DifferenzSetzen(p.pixel.data(), Q, FarbDifferenzAnpassung(m.pixel.data(), Q, g.pixel.data(), Q, N, N));
    EXPECT_EQ(p.at(3, 3), 0x3fff);

    // A neighbour green of 0 counts as 1, the centre green does not.
    TestBild gr(7, 7, 0), d(7, 7, 0x3fff);
    gr.at(3, 2) = 3;
    gr.at(2, 3) = gr.at(4, 3) = 5;
    d.at(3, 4) = 0x3fff + 100;
    d.at(3, 2) = 0x3fff - 100;
    d.at(2, 3) = d.at(4, 3) = 0x3fff + 40;
    EXPECT_EQ((FarbDifferenzInterpolation<DifferenzArt::AdditivGanzzahl>(T, d.pixel.data(), Q, gr.pixel.data(), Q, 1, N)), 45);

    // Flat green: the plain mean with an arithmetic shift, (-3 + 0) giving -2.
    TestBild flach(7, 7, 500), e(7, 7, 0x3fff);
    e.at(3, 4) = e.at(4, 3) = 0x3fff - 3;
    EXPECT_EQ((FarbDifferenzInterpolation<DifferenzArt::AdditivGanzzahl>(T, e.pixel.data(), Q, flach.pixel.data(), Q, 1, N)), -2);
    EXPECT_EQ((FarbDifferenzInterpolation<DifferenzArt::AdditivTabelle>(T, e.pixel.data(), Q, flach.pixel.data(), Q, 1, N)), -2);

    EXPECT_EQ(FarbAddition(10, -20, 4095), 0);
    EXPECT_EQ(FarbAddition(4090, 100, 4095), 4095);
}

// Kernels of the interface that no run calls.
TEST(DKerne, UngenutzteSchnittstellenKerne)
{
    const float* T = KehrwertTabelle();
    TestBild v(7, 7, 100);
    v.at(3, 2) = 80;
    v.at(3, 4) = 140;
    EXPECT_EQ(RichtungsAktivitaet(v.pixel.data(), Q, 1), 60 + 20);
    EXPECT_EQ(AktivitaetZweiEbenen(v.pixel.data(), Q, v.pixel.data(), Q, N), 0);

    // Cross mean: the calm vertical pair weighs by the horizontal spread.
    KreuzMittelung(v.pixel.data(), Q, N);
    EXPECT_EQ(v.at(3, 3), (100 * 60 + 110 * 0) / 60);

    int akt;
    EXPECT_EQ(DiagonalSchaetzungVerhaeltnis(1000, 0, 0, 700, 2000, 1, 0x3fff, akt), 1350);
    EXPECT_EQ(akt, 0);
    EXPECT_EQ(DiagonalSchaetzungVerhaeltnis(1000, 500, 0, 700, 2000, 1, 0x3fff, akt), 1400); // A + A (Ym - Bm) / Bm

    // Flat planes: the pair means.
    TestBild w0(7, 7, 1000), w1(7, 7, 300), w2(7, 7, 500), g(7, 7), r(7, 7), b(7, 7);
    w0.at(3, 4) = 1200;
    GruenUndAnteilWichtung(w0.pixel.data(), w1.pixel.data(), w2.pixel.data(), g.pixel.data(), r.pixel.data(),
                           b.pixel.data(), Q, N);
    EXPECT_EQ(g.at(3, 3), 1100);
    EXPECT_EQ(r.at(3, 3), 300);
    EXPECT_EQ(b.at(3, 3), 500);

    // Hue interpolation through the table agrees with the integer form on a flat green.
    TestZufall z;
    TestBild h(9, 9), gr(9, 9, 800);
    for (auto& p : h.pixel)
        p = static_cast<std::uint16_t>(z(30000));
    const idx mitte = 4 * 9 + 4;
    EXPECT_NEAR(KreuzTabelle(T, h.pixel.data(), mitte, gr.pixel.data(), mitte, 9),
                KreuzGanzzahl(h.pixel.data(), mitte, gr.pixel.data(), mitte, 9), 2);
}

// The lanes' float quotient with its remainder correction truncates as the exact integer
// division does, for either sign of dividend and divisor, at exact multiples and one beside
// them, up to dividends near 2^31 and quotients near 2^21; a divisor of 0 takes `sonst`.
TEST(DKerne, QuotientKleinWieGanzzahlDivision)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> faelle = {
        {0, 5}, {7, 0}, {-7, 0}, {6, 3}, {-6, 3}, {6, -3}, {-6, -3}, {7, 2}, {-7, 2}, {7, -2}, {-7, -2},
        {2147385345, 32767}, {-2147385345, 32767}, {2147385345, -65535}, {2097151 * 1000 + 999, 1000},
        {-(2097151 * 1000 + 999), 1000}, {1073741823, 1}, {-1073741823, -1}, {1, 2147483647}};
    // Exact multiples and one beside them over a range of divisors.
    for (std::int32_t n : {3, 7, 255, 4095, 16383, 32767, 65535, 1000003})
        for (std::int32_t q : {1, 2, 1000, 65535, 1048575, 2097150})
            if (static_cast<std::int64_t>(q) * n < 2147483647 - n)
                for (std::int32_t d : {-1, 0, 1})
                    for (std::int32_t s : {1, -1})
                        faelle.push_back({s * (q * n + d), n});
    TestZufall z;
    for (int i = 0; i < 20000; ++i) {
        const std::int32_t n = static_cast<std::int32_t>(z(65536)) - 32768;
        const std::int32_t betrag = z(1 << 15) * (1 << 15) + z(1 << 15);
        const std::int32_t zaehler = betrag * (z(2) ? 1 : -1) * (z(2) ? 1 : 2);
        if (n != 0 && std::abs(static_cast<std::int64_t>(zaehler) / n) < (1 << 21))
            faelle.push_back({zaehler, n});
    }
    PruefeQuotienten(faelle, [](spuren::IV zv, spuren::IV nv, spuren::IV sonst) {
        return spur::QuotientKlein(zv, nv, sonst);
    });
}

// The single float division truncates as the exact integer division does for dividends of
// either sign up to 2^24 and divisors up to 2^17 (multiples and one beside them, up to the
// largest dividend); a divisor of 0 takes `sonst`. The range check passes exactly the
// dividends above -2^24 up to 2^24.
TEST(DKerne, QuotientKurzWieGanzzahlDivisionUnter2hoch24)
{
    constexpr std::int32_t grenze = 1 << 24;
    std::vector<std::pair<std::int32_t, std::int32_t>> faelle = {{0, 0}, {7, 0}, {-7, 0}, {0, 5}};
    for (std::int32_t n : {1, 2, 3, 7, 255, 4095, 4096, 8191, 16383, 32767, 65535, 131071}) {
        for (std::int32_t s : {1, -1}) {
            faelle.push_back({s * (grenze - 1), n});
            faelle.push_back({grenze, n});
            for (std::int32_t q : {1, 2, 1000, (grenze - 1) / n})
                for (std::int32_t d : {-1, 0, 1})
                    if (q * n + d >= 0 && q * n + d < grenze)
                        faelle.push_back({s * (q * n + d), n});
        }
    }
    TestZufall z;
    for (int i = 0; i < 20000; ++i)
        faelle.push_back({z(grenze) * (z(2) ? 1 : -1), z(1 << 17)});
    PruefeQuotienten(faelle, [](spuren::IV zv, spuren::IV nv, spuren::IV sonst) {
        EXPECT_TRUE(spur::Keine(spur::AusserhalbFloatGanzzahlen(zv)));
        return spur::QuotientKurz(zv, nv, spur::KurzTeiler(nv), sonst);
    });

    const struct
    {
        std::int32_t z;
        bool innen;
    } bereich[] = {{0, true},
                   {grenze - 1, true},
                   {-(grenze - 1), true},
                   {grenze, true},
                   {grenze + 1, false},
                   {-grenze, false},
                   {2147483647, false},
                   {-2147483647 - 1, false},
                   {2147483647 - grenze + 1, false},
                   {-2147483647 - 1 + grenze, false}};
    for (const auto& fall : bereich) {
        spuren::IV zv{};
        zv[3] = fall.z;
        EXPECT_EQ(spur::Keine(spur::AusserhalbFloatGanzzahlen(zv)), fall.innen) << fall.z;
    }
}

// The row form of the integer difference interpolation against the scalar kernel where its
// dividends reach the float range's limit: green steps and colour differences of 2^11 and
// 2^12 and one beside them, so that weighted sums and the largest difference times the
// gradients' sum land on 2^24, just below and just above it, and far beyond it.
TEST(DKerne, DifferenzInterpolationZeileAnDerGrenzeDerFloatDivision)
{
    constexpr idx breite = 40, n = 17, x = breite + 2;
    const float* T = KehrwertTabelle();
    // Green within the 16-bit planes' range (at most 0x3fff), where the scalar sums fit 32 bits.
    const std::vector<int> gruen = {1, 2047, 2048, 2049, 4095, 4096, 4097, 6143, 6144, 6145, 8192, 12287, 16383};
    const std::vector<int> differenz = {0, 1, -1, 2047, -2048, 2048, 4095, -4095, 4096, -4096, 4097, -4097, 8192, 0xc000,
                                        -kDifferenzVersatz};
    const Befehlssatz vorher = AktiverBefehlssatz();
    TestZufall z;
    for (int versuch = 0; versuch < 4000; ++versuch) {
        std::vector<std::uint16_t> G(3 * breite), P(3 * breite);
        // Runs of one value make the exact sums likelier than independent picks would.
        int g = gruen[0], d = 0;
        for (std::size_t i = 0; i < G.size(); ++i) {
            if (z(3) == 0)
                g = gruen[static_cast<std::size_t>(z(static_cast<int>(gruen.size())))];
            if (z(3) == 0)
                d = differenz[static_cast<std::size_t>(z(static_cast<int>(differenz.size())))];
            G[i] = static_cast<std::uint16_t>(g);
            P[i] = static_cast<std::uint16_t>(d + kDifferenzVersatz);
        }
        std::vector<std::uint16_t> skalar = P;
        for (idx i = 0; i < n; ++i)
            DifferenzSetzen(skalar.data(), x + 2 * i,
                            FarbDifferenzInterpolation<DifferenzArt::AdditivGanzzahl>(T, skalar.data(), x + 2 * i,
                                                                                      G.data(), x + 2 * i, 1, breite));
        for (Befehlssatz satz : {Befehlssatz::Sse2, Befehlssatz::Avx2}) {
            if (SetzeBefehlssatz(satz) != satz)
                continue;
            std::vector<std::uint16_t> spuren = P;
            std::uint16_t* ebenen[1] = {spuren.data()};
            spuren::MitBefehlssatz([&]() __attribute__((always_inline)) {
                FarbDifferenzInterpolationZeile<DifferenzArt::AdditivGanzzahl, 1>(T, ebenen, G.data(), x, n, 1, breite);
            });
            ASSERT_EQ(spuren, skalar) << "attempt " << versuch << " set " << static_cast<int>(satz);
        }
    }
    SetzeBefehlssatz(vorher);
}

} // namespace demosaicing_dkerne
