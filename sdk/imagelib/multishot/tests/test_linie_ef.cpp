/*
 * Checks interpolation runs that turn a colour mosaic into three interleaved bytes per pixel
 * through a lookup table. The expected bytes come either from formulas written out per block or
 * from calling a run's single steps in sequence, and most comparisons cover the whole buffer,
 * which is filled beforehand so that stray writes show. The E run works in one pass with two
 * output rows per row pair. The F runs give four output rows per pair: green, then colours, then
 * the rows between as means of bytes already looked up. The stepwise tests rely on Vorbereiten to
 * set the position that the block and row-pair calls then move on.
 */
#include "hftest.h"
#include "core/c3i1matrix.h"
#include "multishot/hffarbinterpolatione000.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>
#include <string>

using hftest::Bild;
using hftest::Bereich;
using hftest::Kante;

namespace multishot_linie_ef {

constexpr std::uint8_t kAlt = 0xAB;

// An output image whose bytes belong to the vector while m only points at them, three bytes per
// pixel in rows without gaps.
struct Ausgabe
{
    std::vector<std::uint8_t> daten;
    C3I1Matrix m;
    Ausgabe(int zeilen, int spalten) : daten(static_cast<std::size_t>(zeilen) * spalten * 3, kAlt)
    {
        m.SetzeDaten(zeilen, spalten, daten.data(), 0);
    }
    // Runs before the members are destroyed, so m no longer refers to the vector's storage when
    // its own destructor is called.
    ~Ausgabe() { m.pixels = nullptr; }
    std::uint8_t at(int r, int c, int k) const { return daten[(static_cast<std::size_t>(r) * m.columns + c) * 3 + k]; }
};

// A table whose entries are above 255 and not monotonic, so low bytes and lookups show.
std::vector<std::uint16_t> Tabelle(int groesse)
{
    std::vector<std::uint16_t> t(groesse);
    // Entry 100 is 0x300 + (3700 + 12) % 256 = 0x380, of which the output keeps the low byte, 128.
    // As the order is scrambled, averaging after the lookup gives other bytes than averaging
    // before it.
    for (int i = 0; i < groesse; ++i)
        t[i] = static_cast<std::uint16_t>(0x300 + (i * 37 + (i >> 3)) % 256);
    return t;
}

TEST(LinieE, E001GleichtReferenz)
{
    for (int n : {4, 8, 12}) {
        const int zeilen = 16, spalten = 8 * n;
        Bild ein(zeilen, spalten);
        hftest::Zufall(ein, n, 0x3fff);
        const auto t = Tabelle(0x4000);
        // Two output columns per block of n samples: 8n / (n / 2) = 16 for each n.
        Ausgabe aus(zeilen, spalten / (n / 2));
        HFFarbinterpolationE001 e;
        e.SetzeN(n);
        EXPECT_EQ(e.Start(Bereich(0, 0, zeilen - 1, spalten - 1, 0), ein.m, aus.m, t.data()), 0);
        // h is n / 2 + 1 and odd for these n, so x[h] has the other column parity than x[0] and is
        // a green sample in the same row.
        EXPECT_EQ(e.HoleH(), n == 4 ? 3 : (n == 8 ? 5 : 7));
        const HFGeometrie& g = e.HoleGeometrie();
        const int D = spalten, h = e.HoleH();
        auto T = [&](int v) { return static_cast<std::uint8_t>(t[v]); };
        std::vector<std::uint8_t> soll(aus.daten.size(), kAlt);
        auto setze = [&](int r, int c, int k, int v) { soll[(static_cast<std::size_t>(r) * aus.m.columns + c) * 3 + k] = T(v); };
        for (int y = 0; y < g.ausgabeZeilenAnzahl / 2; ++y)
            for (int b = 0; b < g.ausgabeSpaltenAnzahl / 2; ++b) {
                // First sample of the block. The formulas reach one row and one column before it
                // and two rows below it, so the geometry must leave that margin inside the image.
                const std::uint16_t* x = ein.daten.data() + (g.ersteZeile + 2 * y) * D + g.ersteSpalte + b * n;
                const int r = g.ersteAusgabeZeile + 2 * y, c = g.ersteAusgabeSpalte + 2 * b;
                const std::uint16_t* u = x + D + h;
                setze(r, c, 0, x[0]);
                setze(r, c, 1, Kante(x[-D], x[D], x[-1], x[1]));
                // The four diagonal neighbours are passed as two opposite pairs, first upper right
                // with lower left, then lower right with upper left, in the way the call before
                // passes above with below and left with right.
                setze(r, c, 2, Kante(x[-D + 1], x[D - 1], x[D + 1], x[-D - 1]));
                setze(r, c + 1, 0, (x[h - 1] + x[h + 1]) / 2);
                setze(r, c + 1, 1, x[h]);
                setze(r, c + 1, 2, (x[h - D] + x[h + D]) / 2);
                setze(r + 1, c, 0, (x[0] + x[2 * D]) / 2);
                setze(r + 1, c, 1, x[D]);
                setze(r + 1, c, 2, (x[D - 1] + x[D + 1]) / 2);
                setze(r + 1, c + 1, 0, Kante(u[-D + 1], u[D - 1], u[D + 1], u[-D - 1]));
                setze(r + 1, c + 1, 1, Kante(u[-D], u[D], u[-1], u[1]));
                setze(r + 1, c + 1, 2, u[0]);
            }
        // Compares the whole buffer, so the border outside the geometry must still hold kAlt.
        ASSERT_EQ(aus.daten, soll) << n;
    }
}

TEST(LinieE, KonstanteFarbeUndTabellenGrenze)
{
    const auto t = Tabelle(0x4000);
    for (int n : {4, 12}) {
        Bild ein(12, 6 * n);
        hftest::Farbe(ein, 0, 3000, 9000, 500);
        Ausgabe aus(12, 12);
        HFFarbinterpolationE001 e;
        e.SetzeN(n);
        e.Start(Bereich(0, 0, 11, 6 * n - 1, 0), ein.m, aus.m, t.data());
        // Two pixels on each side are left out; inside them every mean of equal samples is that
        // sample, so each channel must be exactly its table entry.
        for (int r = 2; r < 10; ++r)
            for (int c = 2; c < 12 - 2; ++c) {
                ASSERT_EQ(aus.at(r, c, 0), static_cast<std::uint8_t>(t[3000]));
                ASSERT_EQ(aus.at(r, c, 1), static_cast<std::uint8_t>(t[9000]));
                ASSERT_EQ(aus.at(r, c, 2), static_cast<std::uint8_t>(t[500]));
            }
    }
    // Samples up to 65535 with a table of 16384 entries: the lookups stay in the table
    // (sanitizer build), and such samples read the last entry.
    Bild ein(12, 24);
    hftest::Zufall(ein, 9, 65535);
    // A separate copy with exactly 0x4000 entries, so index 0x4000 would already lie outside it.
    std::vector<std::uint16_t> knapp(t.begin(), t.end());
    Ausgabe aus(12, 12);
    HFFarbinterpolationE001 e;
    e.SetzeN(4);
    e.SetzeMaximum(0x3fff);
    e.Start(Bereich(0, 0, 11, 23, 0), ein.m, aus.m, knapp.data());
    const HFGeometrie& g = e.HoleGeometrie();
    // The first channel of a block's upper left pixel is the sample itself, which makes the index
    // limit directly visible: a sample of 50000 must read entry 0x3fff.
    const std::uint16_t probe = ein(g.ersteZeile, g.ersteSpalte);
    EXPECT_EQ(aus.at(g.ersteAusgabeZeile, g.ersteAusgabeSpalte, 0),
              static_cast<std::uint8_t>(knapp[std::min<int>(probe, 0x3fff)]));
}

TEST(LinieE, BeschreibungUndRandbreite)
{
    HFFarbinterpolationE001 e;
    HFFarbinterpolationF004 f;
    char text[1000];
    std::int32_t laenge = 0;
    e.HoleBeschreibung(1000, &laenge, text);
    EXPECT_EQ(laenge, 122);
    f.HoleBeschreibung(1000, &laenge, text);
    EXPECT_EQ(laenge, 122);
    // text holds the second call's result here, so it is the F class that reports the base class
    // line; these are the first 70 of the 122 characters.
    EXPECT_EQ(std::string(text, 70), "Basisklasse der HighFrame-Farbinterpolation [HFFarbinterpolationE000]\n");
    EXPECT_EQ(e.HoleRandbreite(), 6);
    EXPECT_EQ(f.HoleRandbreite(), 6);
}

// The order counts: the numeric value goes into the random seed and, plus one, into the test name.
enum class F { F001, F002, F003, F004, F005 };

// All variants are handled through the F001 pointer; the default branch stands for F005.
std::unique_ptr<HFFarbinterpolationF001> NeuF(F f)
{
    switch (f) {
    case F::F001:
        return std::make_unique<HFFarbinterpolationF001>();
    case F::F002:
        return std::make_unique<HFFarbinterpolationF002>();
    case F::F003:
        return std::make_unique<HFFarbinterpolationF003>();
    case F::F004:
        return std::make_unique<HFFarbinterpolationF004>();
    default:
        return std::make_unique<HFFarbinterpolationF005>();
    }
}

// One parameter set for the F runs.
struct FFall
{
    F f;
    int n;
    int ersteSpalte;  // region start column (a first output column above 0 for 2)
};

class LinieF : public ::testing::TestWithParam<FFall>
{
};

TEST_P(LinieF, GleichtReferenz)
{
    const FFall& p = GetParam();
    const int n = p.n, zeilen = 12, spalten = 8 * n + 4;
    Bild ein(zeilen, spalten);
    hftest::Zufall(ein, static_cast<std::uint32_t>(n + 7 * static_cast<int>(p.f)), 0x3fff);
    const auto t = Tabelle(0x4000);
    // Each n / 2 samples give two output columns; the 6 extra columns lie beyond them and must
    // stay unwritten. Rows double.
    const int W = (spalten / (n / 4)) + 6, R = 2 * zeilen;
    Ausgabe aus(R, W);
    auto m = NeuF(p.f);
    m->SetzeN(n);
    EXPECT_EQ(m->Start(Bereich(0, p.ersteSpalte, zeilen - 1, spalten - 1, 0), ein.m, aus.m, t.data()), 1);
    const HFGeometrie& g = m->HoleGeometrie();
    // hs is q made odd downwards: 1 for n = 4, 1 for n = 8 (q = 2) and 3 for n = 12. Being odd, it
    // leads from a first-colour column to a green one and, one row down, to the third colour.
    const int q = n / 4, hs = q % 2 ? q : q - 1, h2 = n / 2, D = spalten;
    EXPECT_EQ(m->HoleQ(), q);
    EXPECT_EQ(m->HoleHStrich(), hs);
    // F004 and F005 write green only where they also write colour; the others write it for every
    // block.
    const bool verschmolzen = p.f == F::F004 || p.f == F::F005;
    const bool vier = p.f != F::F001;
    std::vector<int> soll(aus.daten.size(), kAlt);
    auto S = [&](int r, int c, int k) -> int& { return soll[(static_cast<std::size_t>(r) * W + c) * 3 + k]; };
    auto T = [&](int v) { return static_cast<int>(static_cast<std::uint8_t>(t[v])); };
    // F001 estimates green with Kante, the other variants with the plain mean of the four direct
    // neighbours.
    auto est = [&](const std::uint16_t* x) {
        return vier ? (x[-D] + x[D] + x[-1] + x[1]) / 4 : Kante(x[-D], x[D], x[-1], x[1]);
    };
    // F005 also smooths measured green with its four diagonal neighbours, which are green too: a
    // centre of 800 among 400s becomes (3200 + 1600) / 8 = 600.
    auto direkt = [&](const std::uint16_t* x) {
        return p.f == F::F005 ? (4 * x[0] + x[-D + 1] + x[-D - 1] + x[D - 1] + x[D + 1]) / 8 : x[0];
    };
    const int paare = g.ausgabeZeilenAnzahl / 4, bloecke = g.ausgabeSpaltenAnzahl / 2;
    for (int y = 0; y < paare; ++y)
        for (int b = 0; b < bloecke; ++b) {
            const std::uint16_t* x = ein.daten.data() + (g.ersteZeile + 2 * y) * D + g.ersteSpalte + b * h2;
            const int R0 = g.ersteAusgabeZeile + 4 * y, C = g.ersteAusgabeSpalte + 2 * b;
            // Colour needs a following row pair, since the third colour reads three rows down, and
            // room for column C + 2, which already belongs to the next block.
            const bool farbe = y + 1 < paare && b * h2 < g.spalten - 2 && C + 2 < W;
            if (!verschmolzen || farbe) {
                S(R0, C + 1, 1) = T(direkt(x + hs));
                S(R0 + 2, C, 1) = T(direkt(x + D));
                S(R0 + 2, C + 1, 1) = T(est(x + hs + D));
                S(R0, C, 1) = T(est(x));
            }
            if (!farbe)
                continue;
            const int a = (x[0] + x[2 * D]) / 2, bb = (x[hs + D] + x[hs + 3 * D]) / 2;
            S(R0, C, 0) = T(x[0]);
            S(R0, C + 1, 0) = T((x[hs - 1] + x[hs + 1]) / 2);
            S(R0 + 2, C, 0) = T(a);
            // Means of two are nested and truncated at each step: the pairs (0, 1) and (1, 2) give
            // 0 and 1 and then 0, where one mean over all four would give 1.
            S(R0 + 2, C + 1, 0) = T((a + (x[h2] + x[2 * D + h2]) / 2) / 2);
            // The third colour sits one column right of and two rows below the first, so the first
            // output column and the first rows of the area receive none and keep kAlt.
            S(R0 + 2, C + 1, 2) = T(x[hs + D]);
            S(R0 + 2, C + 2, 2) = T((x[D + h2 - 1] + x[D + h2 + 1]) / 2);
            S(R0 + 4, C + 1, 2) = T(bb);
            S(R0 + 4, C + 2, 2) = T((bb + (x[hs + D + h2] + x[hs + 3 * D + h2]) / 2) / 2);
        }
    // Averages bytes after the table lookup, so it must follow all blocks; where no row lies below
    // in the image, the row above is copied.
    for (int r = g.ersteAusgabeZeile + 1; r < g.ersteAusgabeZeile + g.ausgabeZeilenAnzahl; r += 2)
        for (int c = g.ersteAusgabeSpalte; c < g.ersteAusgabeSpalte + g.ausgabeSpaltenAnzahl; ++c)
            for (int k = 0; k < 3; ++k)
                S(r, c, k) = r + 1 >= R ? S(r - 1, c, k) : (S(r - 1, c, k) + S(r + 1, c, k)) / 2;
    for (std::size_t i = 0; i < soll.size(); ++i)
        ASSERT_EQ(aus.daten[i], soll[i]) << "byte " << i % 3 << " pixel " << (i / 3) % W << "," << i / 3 / W;
}

std::vector<FFall> FFaelle()
{
    std::vector<FFall> v;
    for (F f : {F::F001, F::F002, F::F003, F::F004, F::F005})
        for (int n : {4, 8, 12})
            v.push_back({f, n, 0});
    // These repeat variants already covered with n = 4, now with the region starting at column 2;
    // the _Versetzt suffix keeps their names unique.
    v.push_back({F::F003, 4, 2});
    v.push_back({F::F005, 4, 2});
    return v;
}

std::string FName(const ::testing::TestParamInfo<FFall>& i)
{
    return "F00" + std::to_string(static_cast<int>(i.param.f) + 1) + "_N" + std::to_string(i.param.n) +
           (i.param.ersteSpalte ? "_Versetzt" : "");
}

INSTANTIATE_TEST_SUITE_P(HF, LinieF, ::testing::ValuesIn(FFaelle()), FName);

TEST(LinieF, EinZeilenpaarNurGruen)
{
    Bild ein(6, 24);
    hftest::Zufall(ein, 2, 0x3fff);
    const auto t = Tabelle(0x4000);
    Ausgabe aus(12, 24);
    HFFarbinterpolationF002 f;
    f.SetzeN(4);
    f.Start(Bereich(0, 0, 5, 23, 0), ein.m, aus.m, t.data());
    // Four output rows are a single row pair. Colour needs a following pair, so F002 may write
    // green only.
    ASSERT_EQ(f.HoleGeometrie().ausgabeZeilenAnzahl, 4);
    int gruen = 0;
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 24; ++c) {
            EXPECT_EQ(aus.at(r, c, 0), kAlt);
            EXPECT_EQ(aus.at(r, c, 2), kAlt);
            gruen += aus.at(r, c, 1) != kAlt;
        }
    // Just more than zero is asked for, because a looked-up byte can happen to equal kAlt and
    // would not be counted.
    EXPECT_GT(gruen, 0);
}


TEST(LinieE, SchritteEinzelnGleichenDemLauf)
{
    for (int n : {4, 8, 12}) {
        Bild ein(14, 7 * n + 3);
        hftest::Zufall(ein, 40u + n, 0x3fff);
        const auto t = Tabelle(0x4000);
        const CBereich_Offset b = Bereich(1, 1, 13, ein.m.columns - 1, 1);
        Ausgabe lauf(14, 16), einzeln(14, 16);
        HFFarbinterpolationE001 e;
        e.SetzeN(n);
        ASSERT_EQ(e.Start(b, ein.m, lauf.m, t.data()), 0);
        // Sets up the same state as Start but for the second buffer; the steps below take no
        // arguments and work at the position kept in the object.
        ASSERT_TRUE(e.Vorbereiten(b, ein.m, einzeln.m, t.data()));
        EXPECT_EQ(e.NaechsterDurchgang(), 1);
        for (; e.ZeilenpaarUebrig(); e.NaechstesZeilenpaar())
            for (e.ZeilenpaarAnfang(); e.BlockUebrig(); e.NaechsterBlock()) {
                e.DirekteWerte();
                e.GruenUntenRechts();
                e.GruenObenLinks();
                e.Farbe1ObenRechts();
                e.Farbe1UntenLinks();
                e.Farbe1UntenRechts();
                e.Farbe3ObenRechts();
                e.Farbe3UntenLinks();
                e.Farbe3ObenLinks();
            }
        EXPECT_EQ(einzeln.daten, lauf.daten) << n;
        // Guards against both buffers being equal merely because nothing was written.
        EXPECT_NE(std::count(lauf.daten.begin(), lauf.daten.end(), kAlt), static_cast<long>(lauf.daten.size()));
    }
}

TEST(LinieF, SchritteEinzelnGleichenDemLauf)
{
    for (F f : {F::F001, F::F002})
        for (int n : {4, 8, 12}) {
            Bild ein(12, 8 * n + 3);
            hftest::Zufall(ein, 50u + n, 0x3fff);
            const auto t = Tabelle(0x4000);
            const CBereich_Offset b = Bereich(0, 0, 11, ein.m.columns - 1, 0);
            Ausgabe lauf(24, 40), einzeln(24, 40);
            auto m = NeuF(f);
            m->SetzeN(n);
            ASSERT_EQ(m->Start(b, ein.m, lauf.m, t.data()), 1);
            ASSERT_TRUE(m->Vorbereiten(b, ein.m, einzeln.m, t.data()));
            // Starts the green pass; the loops then visit every row pair and block with the pass's
            // own advance calls.
            m->GruenDurchgang();
            for (; m->ZeilenpaarUebrig(); m->GruenNaechstesZeilenpaar())
                for (m->GruenZeilenpaarAnfang(); m->BlockUebrig(); m->GruenNaechsterBlock()) {
                    m->GruenDirekt();
                    m->GruenFarbe3Platz();
                    m->GruenFarbe1Platz();
                }
            // Goes over the row pairs again from the start, so it has to follow the finished green
            // loop.
            m->FarbDurchgang();
            for (; m->ZeilenpaarUebrig(); m->FarbNaechstesZeilenpaar())
                for (m->FarbZeilenpaarAnfang(); m->BlockUebrig(); m->FarbNaechsterBlock()) {
                    m->Farbe1Block();
                    m->Farbe3Block();
                }
            // Must come last, since it averages rows that the green and colour passes have
            // written.
            m->VertikalDurchgang();
            for (; m->VertikalZeileUebrig(); m->VertikalNaechsteZeile())
                for (m->VertikalZeilenAnfang(); m->PunktUebrig(); m->VertikalNaechsterPunkt())
                    m->VertikalMittel();
            EXPECT_EQ(einzeln.daten, lauf.daten) << static_cast<int>(f) << " N " << n;
        }
}

} // namespace multishot_linie_ef
