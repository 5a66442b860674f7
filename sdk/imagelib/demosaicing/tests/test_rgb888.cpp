// 8-bit RGB demosaicing line: flat and constant-colour mosaics through the table, fast forms
// equal to their plain ones, the refill frame, geometry, clamping and refusals.
#include "bayertestbilder.h"
#include "core/arbeitsspeicher.h"
#include "demosaicing/bmrgb888farbinterpolation017.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace demosaicing_rgb888 {

// Largest value with an entry in Tabelle(). Variante sets it as the maximum, so higher raw values
// have to be clamped before the lookup.
constexpr int kMax = 4095;

// The name must be one from kAlle; another would leave the pointer null when the settings are
// written. Tests that need different settings change them on the returned object before the run.
std::unique_ptr<BMRGB888Farbinterpolation017> Variante(const std::string& name)
{
    std::unique_ptr<BMRGB888Farbinterpolation017> v;
    if (name == "017") v = std::make_unique<BMRGB888Farbinterpolation017>();
    if (name == "018") v = std::make_unique<BMRGB888Farbinterpolation018>();
    if (name == "019") v = std::make_unique<BMRGB888Farbinterpolation019>();
    if (name == "020") v = std::make_unique<BMRGB888Farbinterpolation020>();
    if (name == "021") v = std::make_unique<BMRGB888Farbinterpolation021>();
    if (name == "022") v = std::make_unique<BMRGB888Farbinterpolation022>();
    if (name == "022f") v = std::make_unique<BMRGB888Farbinterpolation022f>();
    if (name == "023") v = std::make_unique<BMRGB888Farbinterpolation023>();
    if (name == "023f") v = std::make_unique<BMRGB888Farbinterpolation023f>();
    // The owners' settings.
    v->minimum = 0;
    v->maximum = kMax;
    v->refill = 1;
    v->refillMode = 1;
    return v;
}

const char* const kAlle[] = {"017", "018", "019", "020", "021", "022", "022f", "023", "023f"};

// A table that is not the identity, so a missing lookup shows: v -> (v >> 4) ^ 0x55.
const std::vector<std::uint16_t>& Tabelle()
{
    static const std::vector<std::uint16_t> t = [] {
        std::vector<std::uint16_t> v(kMax + 1);
        // The high byte 0x12 must not reach the output. For 1234 the shift gives 77 = 0x4D, and
        // 0x4D ^ 0x55 = 0x18, so the entry is 0x1218 and the expected byte 0x18.
        for (int i = 0; i <= kMax; ++i)
            v[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(0x1200 | ((i >> 4) ^ 0x55));
        return v;
    }();
    return t;
}
int L(int v) { return Tabelle()[static_cast<std::size_t>(v)] & 0xff; }

// Output image with three interleaved bytes per pixel. daten owns the bytes and m merely points at
// them, so daten must not be resized after construction.
struct Bild
{
    std::vector<std::uint8_t> daten;
    C3I1Matrix m;
    Bild(int zeilen, int spalten, std::uint8_t wert = 0xAB)
        : daten(static_cast<std::size_t>(zeilen) * spalten * 3, wert)
    {
        m.rows = zeilen;
        m.columns = spalten;
        m.pixels = daten.data();
    }
    // A copied matrix could go on pointing into the bytes of the source image.
    Bild(const Bild&) = delete;
    // Detaches the matrix before the members are destroyed, because the bytes belong to daten.
    ~Bild() { m.pixels = nullptr; }
    // Rows carry no padding: with 18 columns, channel 1 of pixel (1, 2) is byte (18 + 2) x 3 + 1 =
    // 61.
    int at(int r, int c, int k) const { return daten[(static_cast<std::size_t>(r) * m.columns + c) * 3 + k]; }
};

// Runs Start over the whole mosaic; the region's last row and column are inclusive. The result is
// Start's code: 0 for a finished run, 1 for a refusal, 2 for a failed allocation.
int Lauf(BMRGB888Farbinterpolation017& v, const TestBild& mosaik, Bild& aus, int phase)
{
    const CBereich_Offset b = Bereich(0, 0, mosaik.matrix.rows - 1, mosaik.matrix.columns - 1, phase);
    return v.Start(b, mosaik.matrix, aus.m, Tabelle().data());
}

TestBild Zufall(int zeilen, int spalten, std::uint32_t saat)
{
    TestZufall z;
    z.z = saat;
    TestBild m(zeilen, spalten);
    for (auto& p : m.pixel)
        p = static_cast<std::uint16_t>(z(kMax + 1));
    return m;
}


TEST(RGB888, FlatAndConstantColourMosaicsComeBackThroughTheTable)
{
    for (const char* name : kAlle)
        for (int phase = 0; phase < 4; ++phase) {
            // Either refill mode must keep a flat image flat: copying repeats the value, and the
            // smoothing weights add up to 8 before the shift by 3.
            for (int mode : {0, 1}) {
                auto v = Variante(name);
                v->refillMode = mode;
                const TestBild flach(16, 18, 1234);
                Bild aus(16, 18);
                ASSERT_EQ(Lauf(*v, flach, aus, phase), 0);
                for (std::uint8_t b : aus.daten)
                    ASSERT_EQ(b, L(1234)) << name << " phase " << phase;
            }
            auto v = Variante(name);
            const TestBild farbe = KonstanteFarbe(17, 20, phase, 3000, 2000, 1000);
            Bild aus(17, 20);
            ASSERT_EQ(Lauf(*v, farbe, aus, phase), 0);
            for (int r = 0; r < 17; ++r)
                for (int c = 0; c < 20; ++c) {
                    ASSERT_EQ(aus.at(r, c, 0), L(3000)) << name << " phase " << phase << " at " << r << "," << c;
                    ASSERT_EQ(aus.at(r, c, 1), L(2000)) << name << " phase " << phase << " at " << r << "," << c;
                    ASSERT_EQ(aus.at(r, c, 2), L(1000)) << name << " phase " << phase << " at " << r << "," << c;
                }
        }
}

TEST(RGB888, FastFormsEqualTheirPlainForms)
{
    for (int phase = 0; phase < 4; ++phase)
        for (auto [a, b] : {std::pair{"022", "022f"}, {"023", "023f"}}) {
            const TestBild m = Zufall(21, 26, 7u + phase);
            // The different presets expose a byte that both forms leave unwritten, since it would
            // stay 0xAB in one image and 0x11 in the other.
            Bild x(21, 26), y(21, 26, 0x11);
            ASSERT_EQ(Lauf(*Variante(a), m, x, phase), 0);
            ASSERT_EQ(Lauf(*Variante(b), m, y, phase), 0);
            EXPECT_EQ(x.daten, y.daten) << a << " phase " << phase;
        }
}

TEST(RGB888, RefillOnlyReplacesTheFrame)
{
    for (const char* name : kAlle)
        for (int phase = 0; phase < 4; ++phase) {
            const TestBild m = Zufall(19, 22, 30u + phase);
            Bild ohne(19, 22), mit(19, 22);
            auto v = Variante(name);
            v->refill = 0;
            ASSERT_EQ(Lauf(*v, m, ohne, phase), 0);
            ASSERT_EQ(Lauf(*Variante(name), m, mit, phase), 0);
            // Rows 4 to 14 and columns 4 to 17 lie inside the 4-pixel frame, so the refill must
            // not change them.
            for (int r = 4; r <= 19 - 5; ++r)
                for (int c = 4; c <= 22 - 5; ++c)
                    for (int k = 0; k < 3; ++k)
                        ASSERT_EQ(mit.at(r, c, k), ohne.at(r, c, k)) << name << " " << r << "," << c;
            // Every byte is written: another preset gives the same image.
            Bild anders(19, 22, 0x00);
            ASSERT_EQ(Lauf(*Variante(name), m, anders, phase), 0);
            EXPECT_EQ(anders.daten, mit.daten) << name;
        }
}

TEST(RGB888, CopyingRefillTakesOneOfItsCandidates)
{
    const TestBild m = Zufall(16, 16, 3);
    auto v = Variante("019");
    v->refillMode = 0;
    Bild aus(16, 16);
    ASSERT_EQ(Lauf(*v, m, aus, 0), 0);
    // Top pass, row 3, column 8: a copy of (5, 10), (5, 8) or (5, 6).
    for (int r : {3, 2, 1, 0}) {
        bool gefunden = false;
        // The three channels must match the same candidate; a pixel mixed from several sources
        // fails.
        for (int dc : {2, 0, -2})
            gefunden |= aus.at(r, 8, 0) == aus.at(r + 2, 8 + dc, 0) && aus.at(r, 8, 1) == aus.at(r + 2, 8 + dc, 1) &&
                        aus.at(r, 8, 2) == aus.at(r + 2, 8 + dc, 2);
        EXPECT_TRUE(gefunden) << r;
    }
}

TEST(RGB888, ClampingOfGreensAndDifferences)
{
    // A bright red site between dark greens: 017's gradient-corrected green would pass the
    // maximum on one side and fall below 0 on the other.
    TestBild m = KonstanteFarbe(16, 16, 0, 0, 4000, 0);
    // The sites set to 0 below are two away and share this site's colour, while the adjacent
    // greens stay at 4000, just 95 under the maximum. The upward correction must therefore be cut
    // to 4095, which reads 0xAA; a green left at 4000 would read 0xAF.
    m.at(8, 8) = kMax;
    m.at(8, 6) = 0;
    m.at(8, 10) = 0;
    m.at(6, 8) = 0;
    m.at(10, 8) = 0;
    auto v = Variante("017");
    Bild aus(16, 16);
    ASSERT_EQ(Lauf(*v, m, aus, 0), 0);
    EXPECT_EQ(aus.at(8, 8, 1), L(kMax));
    // Raw values above the maximum read the maximum's entry.
    TestBild hoch(16, 16, 60000);
    Bild aus2(16, 16);
    // Used directly as an index, 60000 would lie far outside the 4096 entries of the table.
    ASSERT_EQ(Lauf(*Variante("023f"), hoch, aus2, 1), 0);
    for (std::uint8_t b : aus2.daten)
        ASSERT_EQ(b, L(kMax));
}

TEST(RGB888, RefusalsSmallMosaicsAndFailedAllocation)
{
    const TestBild m = Zufall(12, 12, 9);
    auto v = Variante("017");
    Bild aus(12, 12);
    const std::vector<std::uint8_t> vorher = aus.daten;
    // The region must cover the whole mosaic: this one starts at row 2 and the next ends at row 10
    // instead of 11, and both are refused.
    EXPECT_EQ(v->Start(Bereich(2, 0, 11, 11, 0), m.matrix, aus.m, Tabelle().data()), 1);
    EXPECT_EQ(v->Start(Bereich(0, 0, 10, 11, 0), m.matrix, aus.m, Tabelle().data()), 1);
    Bild klein(12, 10);
    EXPECT_EQ(Lauf(*v, m, klein, 0), 1);
    aus.m.alphaState = 1;
    EXPECT_EQ(Lauf(*v, m, aus, 0), 1);
    // Reset so that the allocation failure below is reached instead of the refusal for a nonzero
    // alphaState.
    aus.m.alphaState = 0;
    EXPECT_EQ(aus.daten, vorher);
    ArbeitsspeicherFehlschlagAb(1);
    const int rc = Lauf(*v, m, aus, 0);
    ArbeitsspeicherFehlschlagAb(0);
    EXPECT_EQ(rc, 2);
    EXPECT_EQ(aus.daten, vorher);
    // Below 12 rows or columns the refill is skipped; no access leaves the image.
    for (const char* name : kAlle)
        for (int phase = 0; phase < 4; ++phase)
            for (auto [r, c] : {std::pair{10, 10}, {11, 13}, {5, 5}, {2, 2}}) {
                const TestBild k = Zufall(r, c, 1);
                Bild a(r, c);
                EXPECT_EQ(Lauf(*Variante(name), k, a, phase), 0);
            }
    EXPECT_EQ(v->Randbreite(), 4);
    // The zero-filled buffer is longer than the expected text, so reading it as a C string finds
    // an end.
    std::vector<char> text(200);
    std::int32_t laenge = 0;
    v->HoleBeschreibung(200, &laenge, text.data());
    EXPECT_EQ(std::string(text.data()),
              "Basisklasse der Farbinterpolation [BMRGB888Farbinterpolation000]\nAlgorithmenbeschreibung nicht vorhanden\n");
}

TEST(RGB888, TiesTakeTheVerticalPair)
{
    // Flat red and blue (no gradient either way); greens 100 on even rows, 300 on odd rows.
    const TestBild m = BayerMosaik(16, 16, 0, [](int f, int r, int) { return f == 1 ? (r % 2 ? 300 : 100) : 1000; });
    // The possible outcomes stay apart in the table: the vertical 300 reads 0x47, the horizontal
    // 100 reads 0x53 and their average 200 would read 0x59.
    for (const char* name : {"017", "018", "019", "020"}) {
        Bild aus(16, 16);
        ASSERT_EQ(Lauf(*Variante(name), m, aus, 0), 0);
        EXPECT_EQ(aus.at(8, 8, 1), L(300)) << name;   // red site: vertical greens from odd rows
        EXPECT_EQ(aus.at(9, 9, 1), L(100)) << name;   // blue site: vertical greens from even rows
    }
}

TEST(RGB888, GeometryFollowsThePhase)
{
    // Refill off: the first block row and column and the last processed pair show where the
    // run starts and ends (raw red byte written at each block's top-left).
    struct Fall
    {
        int phase, ersteSpalte, letzteSpalte, ersteZeile, letzteZeile;
    };
    // An odd phase moves the first block column from 2 to 3 and the last from 12 to 11; phases 2
    // and 3 do the same to the rows.
    for (const Fall f : {Fall{0, 2, 12, 2, 12}, Fall{1, 3, 11, 2, 12}, Fall{2, 2, 12, 3, 11}, Fall{3, 3, 11, 3, 11}}) {
        const TestBild m = Zufall(16, 16, 4);
        auto v = Variante("019");
        v->refill = 0;
        // Two runs with different presets reveal what was written: an untouched byte keeps 0xEE in
        // one image and 0x11 in the other, while a written one is equal in both.
        Bild aus(16, 16, 0xEE);
        Bild aus2(16, 16, 0x11);
        ASSERT_EQ(Lauf(*v, m, aus, f.phase), 0);
        ASSERT_EQ(Lauf(*v, m, aus2, f.phase), 0);
        const auto geschrieben = [&](int r, int c) { return aus.at(r, c, 0) == aus2.at(r, c, 0); };
        EXPECT_TRUE(geschrieben(f.ersteZeile, f.ersteSpalte)) << f.phase;
        EXPECT_TRUE(geschrieben(f.letzteZeile, f.letzteSpalte)) << f.phase;
        EXPECT_FALSE(geschrieben(f.ersteZeile, f.letzteSpalte + 2)) << f.phase;
        EXPECT_FALSE(geschrieben(f.letzteZeile + 2, f.ersteSpalte)) << f.phase;
        EXPECT_FALSE(geschrieben(f.ersteZeile - 2 < 0 ? 0 : f.ersteZeile - 2, f.ersteSpalte)) << f.phase;
    }
}


// Drives a variant through its own operations, as the shared run walks: geometry, cursors, then
// block by block.
template <class V>
struct Schritte : V
{
    // The inputs go into members first, because the operations take no arguments and work on
    // shared state. There is no refill here, so a full run compared with this one needs refill =
    // 0. The this-> prefix is required, as the members belong to a base that depends on V.
    int Lauf(const CBereich_Offset& b, const TestBild& m, Bild& aus)
    {
        this->region = &b;
        this->mosaic = &m.matrix;
        this->output = &aus.m;
        this->table = Tabelle().data();
        this->minimum = 0;
        this->maximum = kMax;
        if (this->InitGeometrie() != 0)
            return 2;
        this->NaechsteIterationZeiger();
        while (this->mosaikZeile < this->mosaikEnde) {
            // Must precede the inner loop, which runs from the block cursor to the end of the
            // current row; NaechsteZeile then moves the outer cursor on.
            this->ZeilenAnfang();
            while (this->mosaikBlock < this->zeilenEnde) {
                this->BlockInterpolation();
                this->NaechsterBlock();
            }
            this->NaechsteZeile();
        }
        return this->Freigabe();
    }
    // Sets the valid area by hand as first row, first column and the two counts, so that
    // RandSpiegelung can be tested on areas a run would not leave.
    void Gueltig(int r0, int c0, int nr, int nc)
    {
        this->validRow = r0;
        this->validColumn = c0;
        this->validRows = nr;
        this->validColumns = nc;
    }
};

// Compares V driven step by step with a full run of the variant named wie, which may be a
// different class. A failed ASSERT leaves this function alone, so the calling test goes on with
// its next comparison.
template <class V>
void VergleicheSchritte(const char* wie, int phase)
{
    const TestBild m = Zufall(18, 22, 50u + phase);
    const CBereich_Offset b = Bereich(0, 0, 17, 21, phase);
    Schritte<V> s;
    // Both images share one preset, so the border that neither run writes compares equal.
    Bild einzeln(18, 22, 0x5A), lauf(18, 22, 0x5A);
    ASSERT_EQ(s.Lauf(b, m, einzeln), 0);
    auto v = Variante(wie);
    v->refill = 0;
    ASSERT_EQ(Lauf(*v, m, lauf, phase), 0);
    for (std::size_t i = 0; i < lauf.daten.size(); ++i)
        ASSERT_EQ(einzeln.daten[i], lauf.daten[i]) << wie << " phase " << phase << " pixel " << i / 3 << " channel " << i % 3;
}

// The refill as written in its table: passes top, bottom, left, right over the frame of 4.
void Nachfuellen(Bild& o, const TestBild& m, bool glatt)
{
    const int R = m.matrix.rows, C = m.matrix.columns;
    const auto px = [&](int r, int c) { return &o.daten[(static_cast<std::size_t>(r) * C + c) * 3]; };
    // Offsets are relative to the pixel being filled. The candidates lie two lines further in, and
    // the smoothing neighbour lies one line further in.
    struct Pass
    {
        int ar, ac, sr, sc, br, bc;  // candidates A, S, B
        int mr, mc, lr, lc;          // middle smoothing neighbour; line direction
    };
    const auto linie = [&](int r0, int c0, int laenge, const Pass& p) {
        for (int i = 0; i < laenge; ++i) {
            const int r = r0 + i * p.lr, c = c0 + i * p.lc, v = m.at(r, c);
            // Steps of two stay on the same Bayer colour, which makes raw values comparable. The
            // choice reads the mosaic and not the output, so pixels already refilled affect the
            // copied bytes but not which candidate wins.
            const auto d = [&](int dr, int dc) { return std::abs(v - m.at(r + dr, c + dc)); };
            int qr, qc;
            // At the start of a line B would leave the filled part: in the left pass at row 0 it
            // would be row -2. A must be strictly closer, so a tie takes S.
            if (i < 2) {
                const bool a = d(p.ar, p.ac) < d(p.sr, p.sc);
                qr = a ? p.ar : p.sr;
                qc = a ? p.ac : p.sc;
            } else if (i >= laenge - 2) {
                // At the end A would leave the filled part instead, for example row R + 1 from row
                // R - 1. A tie between S and B takes B.
                const bool s = d(p.sr, p.sc) < d(p.br, p.bc);
                qr = s ? p.sr : p.br;
                // Differences of 5, 7, 7 for A, S, B choose A; 5, 5, 9 choose S, because A must
                // beat both others strictly; 7, 5, 5 choose B.
                qc = s ? p.sc : p.bc;
            } else if (d(p.ar, p.ac) < std::min(d(p.sr, p.sc), d(p.br, p.bc))) {
                qr = p.ar;
                qc = p.ac;
            } else {
                const bool s = d(p.sr, p.sc) < d(p.br, p.bc);
                qr = s ? p.sr : p.br;
                qc = s ? p.sc : p.bc;
            }
            std::uint8_t* z = px(r, c);
            const std::uint8_t* q = px(r + qr, c + qc);
            for (int k = 0; k < 3; ++k) {
                // The first and last two pixels of a line are plain copies in smoothing mode too;
                // at the very ends a smoothing neighbour would fall outside the filled part.
                if (!glatt || i < 2 || i >= laenge - 2) {
                    z[k] = q[k];
                    continue;
                }
                const int mr = r + p.mr, mc = c + p.mc;
                const int erster = px(mr - p.lr, mc - p.lc)[k], zweiter = px(mr, mc)[k], dritter = px(mr + p.lr, mc + p.lc)[k];
                // The weights 1, 2, 4 and 1 sum to 8, so the result fits a byte. Neighbours 10,
                // 20, 30 and a chosen 40 give (10 + 40 + 160 + 30) >> 3 = 30. The sum is taken on
                // output bytes, after the table.
                z[k] = static_cast<std::uint8_t>((erster + 2 * zweiter + 4 * q[k] + dritter) >> 3);
            }
        }
    };
    // Rows run from 3 up to 0 because each reads the rows one and two further in, which have to be
    // final. Columns 4 to C - 5 are covered here; the corners are left to the side passes.
    for (int r = 3; r >= 0; --r)
        linie(r, 4, C - 8, {2, 2, 2, 0, 2, -2, 1, 0, 0, 1});
    for (int r = R - 4; r < R; ++r)
        linie(r, 4, C - 8, {-2, 2, -2, 0, -2, -2, -1, 0, 0, 1});
    // The side passes cover the full height and read columns 4 and 5 in the top and bottom rows as
    // well, so they must follow the two passes above.
    for (int c = 3; c >= 0; --c)
        linie(0, c, R, {2, 2, 0, 2, -2, 2, 0, 1, 1, 0});
    for (int c = C - 4; c < C; ++c)
        linie(0, c, R, {2, -2, 0, -2, -2, -2, 0, -1, 1, 0});
}


TEST(RGB888, OperationsDrivenOneByOneGiveTheRun)
{
    // 022f and 023f carry only their own loops: called alone their blocks are 017's and 019's.
    for (int phase = 0; phase < 4; ++phase) {
        VergleicheSchritte<BMRGB888Farbinterpolation017>("017", phase);
        VergleicheSchritte<BMRGB888Farbinterpolation018>("018", phase);
        VergleicheSchritte<BMRGB888Farbinterpolation019>("019", phase);
        VergleicheSchritte<BMRGB888Farbinterpolation020>("020", phase);
        VergleicheSchritte<BMRGB888Farbinterpolation021>("021", phase);
        VergleicheSchritte<BMRGB888Farbinterpolation022>("022", phase);
        VergleicheSchritte<BMRGB888Farbinterpolation023>("023", phase);
        VergleicheSchritte<BMRGB888Farbinterpolation022f>("017", phase);
        VergleicheSchritte<BMRGB888Farbinterpolation023f>("019", phase);
    }
}

TEST(RGB888, RefillFollowsItsChoiceAndSmoothingWeights)
{
    for (const char* name : {"017", "021", "023f"})
        for (int mode : {0, 1})
            for (int phase = 0; phase < 4; ++phase) {
                const TestBild m = Zufall(17, 20, 70u + phase);
                Bild ohne(17, 20), mit(17, 20);
                auto v = Variante(name);
                v->refill = 0;
                ASSERT_EQ(Lauf(*v, m, ohne, phase), 0);
                auto w = Variante(name);
                w->refillMode = mode;
                ASSERT_EQ(Lauf(*w, m, mit, phase), 0);
                // Applies the reference refill to the image computed without one, so the
                // comparison covers the frame as well as the untouched interior.
                Nachfuellen(ohne, m, mode == 1);
                EXPECT_EQ(ohne.daten, mit.daten) << name << " mode " << mode << " phase " << phase;
            }
}

TEST(RGB888, BorderMirrorAndReduction)
{
    const TestBild m = Zufall(24, 24, 8);
    Schritte<BMRGB888Farbinterpolation019> s;
    Bild aus(24, 24);
    ASSERT_EQ(Lauf(s, m, aus, 0), 0);
    // The run leaves the valid area at the 4-pixel margins (rows and columns 4 to 19); two more
    // in on every side leaves 6 to 17.
    EXPECT_EQ(s.RandReduktion(2, 2, 2, 2), 1);
    // This mirror repeats the edge: 5 reads 6 and 0 reads 11 on the left, 18 reads 17 and 23 reads
    // 12 on the right.
    const auto quelle = [](int c) { return c < 6 ? 11 - c : (c > 17 ? 35 - c : c); };
    for (int k = 0; k < 6; ++k)
        for (int c = 0; c < 24; ++c)
            for (int ch = 0; ch < 3; ++ch) {
                // Using quelle(c) for the column checks the corners too, where the reflection
                // applies to the row and the column at once.
                ASSERT_EQ(aus.at(5 - k, c, ch), aus.at(6 + k, quelle(c), ch)) << k << "," << c;
                ASSERT_EQ(aus.at(18 + k, c, ch), aus.at(17 - k, quelle(c), ch)) << k << "," << c;
                ASSERT_EQ(aus.at(6 + k, c, ch), aus.at(6 + k, quelle(c), ch)) << k << "," << c;
            }
    // A border wider than the valid area repeats its far edge.
    s.Gueltig(6, 6, 2, 2);
    EXPECT_EQ(s.RandSpiegelung(aus.m), 1);
    // The valid area is now rows and columns 6 and 7. Index 0 would mirror to 11 and stops at 7;
    // index 23 would mirror to -8 and stops at 6.
    EXPECT_EQ(aus.at(0, 0, 1), aus.at(7, 7, 1));
    EXPECT_EQ(aus.at(23, 23, 2), aus.at(6, 6, 2));
    EXPECT_EQ(aus.at(5, 23, 0), aus.at(6, 6, 0));
    EXPECT_EQ(s.Reserviert1(), 1);
    EXPECT_EQ(s.Reserviert2(), 1);
}

} // namespace demosaicing_rgb888
