// Defect searches and corrections on one deterministic 1920 x 1200 Bayer mosaic with 14-bit
// content and seeded defects (500 hot and 200 dark pixels, 20 column runs, 10 row runs, 5 double
// columns, 5 clusters up to 5 x 5) with the matching defect list. Every row also runs the
// reference hot-pixel filter (OpenCV medianBlur 3 x 3 on each Bayer sub-plane, pixels replaced
// where they exceed the median by a factor) on the same frame in the same iterations and reports
// "vs_opencv" (reference time / row time). Searches count the injected isolated defects found
// ("found") and hits on the clean frame ("clean_hits"); corrections report the mean absolute
// error of the corrected pixels against the clean frame ("mae").

#include "core/cblemishpixel2.h"
#include "core/i2matrix.h"
#include "defects/blemishblinkersuche001.h"
#include "defects/blemishblinkersuche00x.h"
#include "defects/blemishblinkersuchea001.h"
#include "defects/blemishblinkersuchea002.h"
#include "defects/blemishblinkersucheb001.h"
#include "defects/blemishclusterglaettung2.h"
#include "defects/blemishclusterkorrektur3.h"
#include "defects/blemishdskorrektur000.h"
#include "defects/blemishdskorrektur004.h"
#include "defects/blemishkorrektur007.h"
#include "defects/blemishkorrektur2.h"
#include "defects/blinkerkorrektur.h"
#include "defects/randbereiche000.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

namespace
{

// Both must stay even: the reference splits the frame into four sub-planes of 600 x 960 and would
// miss an odd last row or column.
constexpr int kZeilen = 1200, kSpalten = 1920;
using Bild = std::vector<std::uint16_t>;

// The clean frame is the ground truth for the defective one; both share one row-major layout,
// index = row * kSpalten + column.
struct Szene
{
    Bild sauber, defekt;
    // Only these count for "found"; pixels of runs and clusters are left out.
    std::vector<std::pair<int, int>> isoliert;  // hot and dark pixels
    // One byte per pixel at the frame's index, so the error is taken over exactly the pixels that
    // were overwritten.
    std::vector<std::uint8_t> markiert;         // every injected defect pixel
    CBlemishPixel2 liste{10000};
};

// Built on the first call and kept until the program ends, so all benchmarks work on the same
// scene. Noise and defects draw from one generator in sequence: an added or moved draw changes
// everything generated after it.
const Szene& Daten()
{
    static const Szene* szene = [] {
        auto* s = new Szene;
        std::mt19937 gen(2024);
        s->sauber.resize(static_cast<std::size_t>(kZeilen) * kSpalten);
        // One factor per position in the 2 x 2 Bayer cell, indexed by row parity * 2 + column
        // parity: an odd row and odd column give index 3, factor 0.55.
        const double gain[4] = {0.7, 1.0, 1.0, 0.55};
        for (int r = 0; r < kZeilen; ++r)
            for (int c = 0; c < kSpalten; ++c)
            {
                // Slow waves between 3000 and 9000, so neighbours of the same colour differ little
                // and an injected defect stands out.
                const double glatt = 6000 + 3000 * std::sin(r / 97.0) * std::cos(c / 131.0);
                const int rauschen = static_cast<int>(gen() % 64) - 32;
                const int v = static_cast<int>(glatt * gain[(r & 1) * 2 + (c & 1)]) + rauschen;
                s->sauber[static_cast<std::size_t>(r) * kSpalten + c] = static_cast<std::uint16_t>(std::clamp(v, 1, 0x3fff));
            }
        s->defekt = s->sauber;
        s->markiert.assign(s->sauber.size(), 0);
        // Writes the defective frame and the mark together; the clean frame stays untouched.
        // Values are clamped to 1..16383, so a bright pixel of 6000 times 4 becomes 16383 instead
        // of 24000.
        auto setze = [&](int r, int c, int v) {
            s->defekt[static_cast<std::size_t>(r) * kSpalten + c] = static_cast<std::uint16_t>(std::clamp(v, 1, 0x3fff));
            s->markiert[static_cast<std::size_t>(r) * kSpalten + c] = 1;
        };
        // The upper bound is exclusive: zufall(8, 1192) gives 8 to 1191.
        auto zufall = [&](int lo, int hi) { return lo + static_cast<int>(gen() % static_cast<unsigned>(hi - lo)); };
        std::set<std::pair<int, int>> belegt;
        for (int k = 0; k < 700; ++k)
        {
            const int r = zufall(8, kZeilen - 8), c = zufall(8, kSpalten - 8);
            // At most one isolated defect per 8 x 8 tile: after (17, 30) takes tile (2, 3), a draw
            // at (20, 25) is dropped. Dropped draws are not repeated, so 500 hot and 200 dark are
            // upper limits.
            if (!belegt.insert({r / 8, c / 8}).second)
                continue;
            const int v = s->sauber[static_cast<std::size_t>(r) * kSpalten + c];
            setze(r, c, k < 500 ? v * 4 : v / 8);
            s->isoliert.push_back({r, c});
            s->liste.points.Add(r, c);
        }
        for (int k = 0; k < 20; ++k)
        {
            const int c = zufall(20, kSpalten - 20), r0 = zufall(0, kZeilen - 200);
            for (int r = r0; r < r0 + 150; ++r)
                setze(r, c, 16000);
            // The list takes the first and last row, both inclusive, hence 149 for a run of 150
            // pixels.
            s->liste.columnDefects.Add(c, r0, r0 + 149);
        }
        for (int k = 0; k < 10; ++k)
        {
            const int r = zufall(20, kZeilen - 20), c0 = zufall(0, kSpalten - 300);
            // The value 200 lies well below the darkest clean pixel, about 1618 (3000 * 0.55 -
            // 32), so these runs are dark while the column runs are bright.
            for (int c = c0; c < c0 + 250; ++c)
                setze(r, c, 200);
            s->liste.rowDefects.Add(r, c0, c0 + 249);
        }
        for (int k = 0; k < 5; ++k)
        {
            const int c = zufall(40, kSpalten - 40), r0 = zufall(20, kZeilen - 200);
            for (int r = r0; r < r0 + 100; ++r)
                setze(r, c, 15000), setze(r, c + 1, 15000);
            // Only the left column is listed; the entry stands for c and c + 1, as the two writes
            // above show.
            s->liste.doubleColumns.Add(c, r0, r0 + 99);
        }
        for (int k = 0; k < 5; ++k)
        {
            // The squares grow from 1 x 1 to 5 x 5. Runs and clusters are not checked against
            // earlier defects; where they overlap, the later value wins.
            const int n = 1 + k, r0 = zufall(40, kZeilen - 40), c0 = zufall(40, kSpalten - 40);
            for (int r = r0; r < r0 + n; ++r)
                for (int c = c0; c < c0 + n; ++c)
                    setze(r, c, 14000);
            s->liste.clusters.AddRechteck(r0, c0, n, n);
        }
        s->liste.pointCount = s->liste.points.count;
        s->liste.columnCount = s->liste.columnDefects.count;
        s->liste.rowCount = s->liste.rowDefects.count;
        s->liste.doubleColumnCount = s->liste.doubleColumns.count;
        s->liste.clusterCount = s->liste.clusters.count;
        return s;
    }();
    return *szene;
}

// The view holds a pointer into b and copies nothing, so it must not outlive b or a reallocation
// of its storage.
I2Matrix Ansicht(Bild& b, int rows = kZeilen, int columns = kSpalten)
{
    I2Matrix m;
    m.rows = rows, m.columns = columns, m.pixels = b.data();
    return m;
}

// The reference: per Bayer sub-plane a 3 x 3 median; pixels above 2 x median become the median.
void Referenz(Bild& bild, cv::Mat& ebene, cv::Mat& median)
{
    for (int phase = 0; phase < 4; ++phase)
    {
        // The high bit of the phase picks the row parity, the low bit the column parity: phase 2
        // covers odd rows and even columns.
        const int r0 = phase >> 1, c0 = phase & 1;
        for (int r = 0; r < ebene.rows; ++r)
            for (int c = 0; c < ebene.cols; ++c)
                ebene.at<std::uint16_t>(r, c) = bild[static_cast<std::size_t>(2 * r + r0) * kSpalten + 2 * c + c0];
        cv::medianBlur(ebene, median, 3);
        for (int r = 0; r < ebene.rows; ++r)
            for (int c = 0; c < ebene.cols; ++c)
            {
                const std::uint16_t m = median.at<std::uint16_t>(r, c);
                std::uint16_t& p = bild[static_cast<std::size_t>(2 * r + r0) * kSpalten + 2 * c + c0];
                // Replaces bright outliers only: with a median of 3000, a value of 12000 becomes
                // 3000, while 5000 and dark pixels stay. The median was taken from the copied
                // plane, so a replacement does not affect later comparisons.
                if (p > 2 * m)
                    p = m;
            }
    }
}

double Sekunden(const std::function<void()>& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Times `lauf` on a fresh copy of the defective frame next to the reference; `auswertung` sets
// the row's quality counters from the last result.
void Messe(benchmark::State& state, const std::function<void(Bild&)>& lauf,
           const std::function<void(benchmark::State&, const Bild&)>& auswertung)
{
    // Fetched before the loop, so building the scene never falls into a measured time.
    const Szene& s = Daten();
    Bild arbeit, referenz;
    cv::Mat ebene(kZeilen / 2, kSpalten / 2, CV_16U), median;
    double eigene = 0, peer = 0;
    for (auto _ : state)
    {
        // Both sides change their frame in place and need the defective one afresh; the copies lie
        // outside both timed calls.
        arbeit = s.defekt, referenz = s.defekt;
        const double t = Sekunden([&] { lauf(arbeit); });
        peer += Sekunden([&] { Referenz(referenz, ebene, median); });
        eigene += t;
        // Reports the row's own time alone, which takes effect only if the benchmark is registered
        // with UseManualTime.
        state.SetIterationTime(t);
    }
    const double mpix = static_cast<double>(kZeilen) * kSpalten * 1e-6 * state.iterations();
    state.counters["MPix/s"] = mpix / eigene;
    state.counters["OpenCV MPix/s"] = mpix / peer;
    state.counters["vs_opencv"] = peer / eigene;
    // Runs once after the loop on the frame left by the last iteration, so its cost is not
    // measured.
    auswertung(state, arbeit);
}

// Averages the absolute difference from the clean frame over the marked pixels. Good pixels
// altered by a correction do not enter: errors of 10 and 30 on two marked pixels give 20, whatever
// happened elsewhere.
void Fehler(benchmark::State& state, const Bild& ergebnis)
{
    const Szene& s = Daten();
    double summe = 0;
    std::int64_t n = 0;
    for (std::size_t i = 0; i < ergebnis.size(); ++i)
        if (s.markiert[i])
            summe += std::abs(int{ergebnis[i]} - s.sauber[i]), ++n;
    state.counters["mae"] = n ? summe / n : 0;
}

// Found injected isolated defects and hits on the clean frame of one search.
void Suchzaehler(benchmark::State& state, const std::function<void(Bild&, CBlemishPixel2&)>& suche)
{
    const Szene& s = Daten();
    CBlemishPixel2 liste(10000);
    Bild b = s.defekt;
    suche(b, liste);
    // A set, so a pixel listed twice counts as one hit.
    std::set<std::pair<int, int>> gefunden;
    for (int i = 0; i < liste.points.count; ++i)
        gefunden.insert({liste.points[i].row, liste.points[i].column});
    int treffer = 0;
    for (const auto& p : s.isoliert)
        treffer += gefunden.count(p) != 0;
    Bild sauber = s.sauber;
    // Reuses the list, so the passed search has to clear the old points itself; otherwise the hits
    // of the defective frame would be counted as clean hits.
    suche(sauber, liste);
    state.counters["found"] = treffer;
    state.counters["clean_hits"] = liste.points.count;
}

// Corners are inclusive, hence the last valid indices and not the sizes.
CBereich Alles()
{
    CBereich b;
    b.Set(0, 0, kSpalten - 1, kZeilen - 1);
    return b;
}

template <class Suche>
void BM_Suche(benchmark::State& state)
{
    Suche suche;
    const CBereich region = Alles();
    CBlemishPixel2 liste(10000);
    // One callable serves both the timed loop and the untimed counting, so speed and quality refer
    // to the same search call.
    auto lauf = [&](Bild& b, CBlemishPixel2& l) {
        const I2Matrix m = Ansicht(b);
        l.points.Leere();  // banded searches append
        // The branch not taken is not instantiated, so each search class needs only the entry
        // point that is called on it.
        if constexpr (std::is_same_v<Suche, BlemishBlinkerSucheB001>)
            suche.StartMitListe(&region, &m, &l);
        else
            suche.Start(&region, &m, &l);
    };
    Messe(state, [&](Bild& b) { lauf(b, liste); }, [&](benchmark::State& st, const Bild&) { Suchzaehler(st, lauf); });
}

const BlinkerGrenzen kGrenzen{16383, 8191, 819, 15563};

void BM_BlinkerSucheUndKorrekturBM(benchmark::State& state)
{
    Messe(state, [](Bild& b) { BlinkerSucheUndKorrekturBM(&kGrenzen, kSpalten, kZeilen, b.data(), 2, 0.5f); }, Fehler);
}

void BM_BlinkerNachbarKorrektur(benchmark::State& state)
{
    Bild aus(static_cast<std::size_t>(kZeilen) * kSpalten);
    Messe(state,
          [&](Bild& b) {
              // Gives pixels that the kernel does not write their input value. This copy is part
              // of the measured time.
              aus = b;
              BlinkerNachbarKorrektur(&kGrenzen, kSpalten, kZeilen, b.data(), aus.data(), 8, 0.5f, 8, 0.5f);
              // Messe evaluates b, so the result has to end up there; swapping exchanges the
              // buffers without copying pixels.
              b.swap(aus);
          },
          Fehler);
}

// One correction sequence: 509 (007, DS004) or 504 (plain, DS000), then both cluster steps.
void Sequenz(int version, I2Matrix& bild, CBlemishPixel2& liste, int zeilenOffset, int spaltenOffset)
{
    // The offsets tell the steps where the image's first pixel lies in the frame, because the list
    // keeps frame coordinates: with a row offset of 100, frame row 130 is row 30 of the image.
    const std::int32_t ints[4] = {zeilenOffset, spaltenOffset, 800, 400};
    if (version == 509)
    {
        BlemishKorrektur007 k;
        BlemishDSKorrektur004 ds;
        k.SetzeParameter(ints, nullptr);
        ds.SetzeParameter(ints);
        // All steps share one image, so each sees the pixels its predecessors corrected; changing
        // the order can change the result.
        k.Start(bild, liste);
        ds.Start(bild, liste);
    }
    else
    {
        BlemishKorrektur2 k;
        BlemishDSKorrektur000 ds;
        k.SetzeParameter(ints);
        ds.SetzeParameter(ints);
        k.KorrigiereAlle(bild, liste);
        ds.Start(bild, liste);
    }
    BlemishClusterKorrektur3 c3;
    BlemishClusterGlaettung2 g2;
    c3.SetzeParameter(ints, nullptr);
    g2.SetzeParameter(ints);
    c3.KorrigiereClusterMaskenGewichtet(bild, liste);
    g2.KorrigiereClusterMasken(bild, liste);
}

// Core pass and the four border passes at width 20.
void MitRaendern(int version, Bild& b, CBlemishPixel2& liste)
{
    I2Matrix bild = Ansicht(b);
    // The whole frame is corrected first; the border strips are then cut from this corrected
    // image.
    Sequenz(version, bild, liste, 0, 0);
    CBereich_Offset region;
    region.SetMitOffset(0, 0, kSpalten - 1, kZeilen - 1, 0);
    RandBereiche000 raender(kZeilen, kSpalten, region);
    raender.SetzeRandbreite(20);
    using Op = int (RandBereiche000::*)(CBereich_Offset&, CBereich&);
    // The strips are handled one after the other, so in the corners a later strip reads what an
    // earlier one wrote back.
    for (Op op : {&RandBereiche000::RandbereichLinks, &RandBereiche000::RandbereichRechts,
                  &RandBereiche000::RandbereichOben, &RandBereiche000::RandbereichUnten})
    {
        CBereich_Offset work;
        CBereich target;
        (raender.*op)(work, target);
        // First and last are inclusive: rows 0 to 19 make 20.
        const int rows = work.lastRow - work.firstRow + 1, columns = work.lastColumn - work.firstColumn + 1;
        Bild puffer(static_cast<std::size_t>(rows) * columns);
        I2Matrix arbeit = Ansicht(puffer, rows, columns);
        raender.RandCopy(work, bild, arbeit);
        // The strip's own origin goes in as offset, so the same frame-wide list fits the small
        // buffer. Afterwards only the target region is copied back, not the whole strip.
        Sequenz(version, arbeit, liste, work.firstRow, work.firstColumn);
        raender.KernbereichCopy(target, arbeit, bild);
    }
}

void BM_Korrektur(benchmark::State& state)
{
    const int version = static_cast<int>(state.range(0));
    // The steps take a non-const list. It is shared by all iterations and benchmarks, so a step
    // that changed it would alter the later measurements.
    CBlemishPixel2& liste = const_cast<CBlemishPixel2&>(Daten().liste);
    Messe(state, [&](Bild& b) { MitRaendern(version, b, liste); }, Fehler);
}

void BM_Strasse262(benchmark::State& state)
{
    BlemishBlinkerSucheB001 suche;
    const CBereich region = Alles();
    CBlemishPixel2 liste(10000);
    Messe(state,
          [&](Bild& b) {
              const I2Matrix m = Ansicht(b);
              liste.points.Leere();
              // The correction gets the points found here instead of the injected list, so missed
              // defects raise "mae". The time covers search and correction together.
              suche.StartMitListe(&region, &m, &liste);
              MitRaendern(509, b, liste);
          },
          Fehler);
}

// Manual time is required on all these rows: without it, the frame copies and the OpenCV reference
// inside the loop would count as the row's time.
BENCHMARK_TEMPLATE(BM_Suche, BlemishBlinkerSucheB001)->Name("Suche259_B001")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Suche, BlemishBlinkerSucheA001)->Name("Suche257_A001")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Suche, BlemishBlinkerSucheA002)->Name("Suche258_A002")->UseManualTime()->Unit(benchmark::kMillisecond);
// The low-pass searches run in bands of a = 137 rows on this frame.
BENCHMARK_TEMPLATE(BM_Suche, BlemishBlinkerSuche001)->Name("Suche252_001")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Suche, BlemishBlinkerSuche002)->Name("Suche253_002")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Suche, BlemishBlinkerSuche003)->Name("Suche254_003")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Suche, BlemishBlinkerSuche005)->Name("Suche256_005")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlinkerSucheUndKorrekturBM)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlinkerNachbarKorrektur)->UseManualTime()->Unit(benchmark::kMillisecond);
// The argument selects the sequence; anything other than 509 takes the 504 branch.
BENCHMARK(BM_Korrektur)->Arg(509)->Arg(504)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Strasse262)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
