// The checkerboard (G), iterative (H) and 8-bit RGB demosaicing lines and the Bayer box filter
// on the chart of bench_demosaicing.cpp (1920 x 1200, 12-bit values, phases 0-3).
// 16-bit rows: 2202-2205 (maximum 4095, no monitor), 2302-2305 with the shipped 2 iterations and
// 2305 with 0 and 1; MPix/s, colour and per-channel PSNR (peak 4095, 64-pixel crop) and the
// work memory one run allocates ("work_MB").
// 8-bit rows: 017 ... 023f driven as the development chains drive them (minimum 0, maximum
// 4095, refill on, mode 1, border width 2, whole frame with the phase, table v -> v >> 4), PSNR
// with peak 255 against the chart mapped through the same table, next to OpenCV's 8-bit
// bilinear, edge-aware and VNG conversions of the mapped mosaic (VNG accepts 8-bit input only)
// and to the 16-bit main-road pass 2018 followed by the same table.
// Box filter: KastenFilterBM000 with n = 1, 2, 5 next to cv::blur on the four Bayer sub-planes
// (BORDER_REFLECT_101 reflects without repeating the edge sample, as the class does; OpenCV
// rounds where the class truncates). Read ratios between rows of one run; nothing is asserted.

#include "pruefbild.h"

#include "core/arbeitsspeicher.h"
#include "core/c3i2matrizen.h"
#include "demosaicing/bmfarbinterpolation017.h"
#include "demosaicing/bmfarbinterpolationg003.h"
#include "demosaicing/bmfarbinterpolationhvarianten.h"
#include "demosaicing/bmrgb888farbinterpolation017.h"
#include "demosaicing/kastenfilterbm000.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <memory>
#include <string>

namespace {

const std::size_t kPixel = static_cast<std::size_t>(kBildZeilen) * kBildSpalten;

const std::vector<std::uint16_t>& MosaikGH(int phase)
{
    static const std::vector<std::uint16_t> m[4] = {Mosaik(Pruefbild(), 0), Mosaik(Pruefbild(), 1),
                                                    Mosaik(Pruefbild(), 2), Mosaik(Pruefbild(), 3)};
    return m[phase];
}

I2Matrix Sicht(const std::vector<std::uint16_t>& p)
{
    return I2Matrix{kBildZeilen, kBildSpalten, const_cast<std::uint16_t*>(p.data())};
}

void Zaehle(benchmark::State& state, const Psnr& p, double peakKorrektur)
{
    state.counters["MPix/s"] = benchmark::Counter(kPixel / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["PSNR"] = p.farbe + peakKorrektur;
    state.counters["PSNR_R"] = p.kanal[0] + peakKorrektur;
    state.counters["PSNR_G"] = p.kanal[1] + peakKorrektur;
    state.counters["PSNR_B"] = p.kanal[2] + peakKorrektur;
}

// A G or H object as the facade drives it: kind = version - 2201 or - 2301.
void BM_GH(benchmark::State& state, int version, int iterationen, int phase)
{
    std::vector<std::uint16_t> ebene[3];
    I2Matrix e[3];
    for (int k = 0; k < 3; ++k) {
        ebene[k].assign(kPixel, 0);
        e[k] = Sicht(ebene[k]);
    }
    const I2Matrix m = Sicht(MosaikGH(phase));
    std::unique_ptr<BMFarbinterpolationG000> g;
    std::unique_ptr<BMFarbinterpolationH000> h;
    switch (version) {
    case 2202: g = std::make_unique<BMFarbinterpolationG001>(); break;
    case 2203: g = std::make_unique<BMFarbinterpolationG002>(); break;
    case 2204: g = std::make_unique<BMFarbinterpolationG003>(); break;
    case 2205: g = std::make_unique<BMFarbinterpolationG004>(); break;
    case 2302: h = std::make_unique<BMFarbinterpolationH001>(); break;
    case 2303: h = std::make_unique<BMFarbinterpolationH002>(); break;
    case 2304: h = std::make_unique<BMFarbinterpolationH003>(); break;
    default: h = std::make_unique<BMFarbinterpolationH004>(); break;
    }
    int ints[10] = {};
    ints[9] = iterationen;
    if (g)
        g->maximum = kBildMaximum;
    else {
        h->maximum = kBildMaximum;
        h->SetzeParameter(ints, nullptr);
    }
    const auto lauf = [&] {
        return g ? g->Start(phase, &m, &e[0], &e[1], &e[2]) : h->Start(phase, m, e[0], e[1], e[2]);
    };
    ArbeitsspeicherZaehlerZuruecksetzen();
    if (lauf() != 0) {
        state.SkipWithError("run refused");
        return;
    }
    const double mb = static_cast<double>(ArbeitsspeicherBytes()) / 1e6;
    const std::uint16_t* const k[3] = {ebene[0].data(), ebene[1].data(), ebene[2].data()};
    const Psnr p = Vergleich(k, Pruefbild());
    for (auto _ : state) {
        lauf();
        benchmark::ClobberMemory();
    }
    Zaehle(state, p, 0.0);
    state.counters["work_MB"] = mb;
}

const std::vector<std::uint16_t>& Tabelle()
{
    static const std::vector<std::uint16_t> t = [] {
        std::vector<std::uint16_t> v(kBildMaximum + 1);
        for (int i = 0; i <= kBildMaximum; ++i)
            v[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i >> 4);
        return v;
    }();
    return t;
}

// The chart through the table, as 8-bit values in 16-bit planes.
const Farbbild& Pruefbild8()
{
    static const Farbbild b = [] {
        Farbbild f = Pruefbild();
        for (auto& kanal : f.kanal)
            for (auto& v : kanal)
                v = Tabelle()[v];
        return f;
    }();
    return b;
}

// PSNR of 8-bit interleaved RGB against the mapped chart with peak 255.
Psnr Vergleich8(const std::uint8_t* rgb, double& korrektur)
{
    static std::vector<std::uint16_t> k[3];
    for (int c = 0; c < 3; ++c) {
        k[c].resize(kPixel);
        for (std::size_t i = 0; i < kPixel; ++i)
            k[c][i] = rgb[3 * i + static_cast<std::size_t>(c)];
    }
    const std::uint16_t* const z[3] = {k[0].data(), k[1].data(), k[2].data()};
    korrektur = 20.0 * std::log10(255.0 / kBildMaximum);
    return Vergleich(z, Pruefbild8());
}

// One 8-bit row: a first run for the PSNR, then the timed runs; the output view lets go of the
// buffer at the end.
template <class Lauf>
void Messe8(benchmark::State& state, std::vector<std::uint8_t>& daten, C3I1Matrix& aus, Lauf lauf)
{
    if (lauf() != 0) {
        state.SkipWithError("run refused");
        aus.pixels = nullptr;
        return;
    }
    double k = 0;
    const Psnr p = Vergleich8(daten.data(), k);
    for (auto _ : state) {
        lauf();
        benchmark::ClobberMemory();
    }
    Zaehle(state, p, k);
    aus.pixels = nullptr;
}

std::unique_ptr<BMRGB888Farbinterpolation017> Achtbit(const std::string& name)
{
    if (name == "018") return std::make_unique<BMRGB888Farbinterpolation018>();
    if (name == "019") return std::make_unique<BMRGB888Farbinterpolation019>();
    if (name == "020") return std::make_unique<BMRGB888Farbinterpolation020>();
    if (name == "021") return std::make_unique<BMRGB888Farbinterpolation021>();
    if (name == "022") return std::make_unique<BMRGB888Farbinterpolation022>();
    if (name == "022f") return std::make_unique<BMRGB888Farbinterpolation022f>();
    if (name == "023") return std::make_unique<BMRGB888Farbinterpolation023>();
    if (name == "023f") return std::make_unique<BMRGB888Farbinterpolation023f>();
    return std::make_unique<BMRGB888Farbinterpolation017>();
}

void BM_Achtbit(benchmark::State& state, std::string name, int phase)
{
    std::vector<std::uint8_t> daten(3 * kPixel);
    C3I1Matrix aus;
    aus.rows = kBildZeilen;
    aus.columns = kBildSpalten;
    aus.pixels = daten.data();
    const I2Matrix m = Sicht(MosaikGH(phase));
    CBereich_Offset b;
    b.SetMitOffset(0, 0, kBildSpalten - 1, kBildZeilen - 1, phase);
    // The chains build one object per run.
    const auto lauf = [&] {
        auto v = Achtbit(name);
        v->minimum = 0;
        v->maximum = kBildMaximum;
        v->refill = 1;
        v->refillMode = 1;
        return v->Start(b, m, aus, Tabelle().data());
    };
    Messe8(state, daten, aus, lauf);
}

// 2018 into three 16-bit planes, then the planes through the table into 8-bit RGB.
void BM_2018MitTabelle(benchmark::State& state, int phase)
{
    std::vector<std::uint8_t> daten(3 * kPixel);
    C3I1Matrix aus;
    aus.rows = kBildZeilen;
    aus.columns = kBildSpalten;
    aus.pixels = daten.data();
    std::vector<std::uint16_t> ebene[3];
    I2Matrix e[3];
    for (int k = 0; k < 3; ++k) {
        ebene[k].assign(kPixel, 0);
        e[k] = Sicht(ebene[k]);
    }
    C3I2Matrizen planes;
    planes.SetzeDaten(kBildZeilen, kBildSpalten, ebene[0].data(), ebene[1].data(), ebene[2].data());
    I2Matrix m = Sicht(MosaikGH(phase));
    CBereich_Offset b;
    b.SetMitOffset(0, 0, kBildSpalten - 1, kBildZeilen - 1, phase);
    BMFarbinterpolation017 block;
    int ints[10] = {0, 0, 2000, 100, 2, 1, 100, 1, 0, 0};
    double doubles[1] = {0.8};
    block.maximum = kBildMaximum;
    block.SetzeParameter(ints, doubles);
    const auto lauf = [&] {
        const int rc = block.Start(&b, &m, &e[0], &e[1], &e[2]);
        return rc != 0 ? rc : planes.KonvertiereNachC3I1MitLut(aus, Tabelle().data(), kBildMaximum);
    };
    Messe8(state, daten, aus, lauf);
    state.SetLabel("16-bit 2018, then KonvertiereNachC3I1MitLut");
}

// OpenCV's 8-bit Bayer conversions of the mapped mosaic; the code per phase is the one that
// gives a constant colour back.
void BM_OpenCV8(benchmark::State& state, int art, int phase, bool einFaden)
{
    static const int codes[3][4] = {
        {cv::COLOR_BayerBG2RGB, cv::COLOR_BayerGB2RGB, cv::COLOR_BayerRG2RGB, cv::COLOR_BayerGR2RGB},
        {cv::COLOR_BayerBG2RGB_EA, cv::COLOR_BayerGB2RGB_EA, cv::COLOR_BayerRG2RGB_EA, cv::COLOR_BayerGR2RGB_EA},
        {cv::COLOR_BayerBG2RGB_VNG, cv::COLOR_BayerGB2RGB_VNG, cv::COLOR_BayerRG2RGB_VNG, cv::COLOR_BayerGR2RGB_VNG}};
    cv::setNumThreads(einFaden ? 1 : -1);
    std::vector<std::uint8_t> m8(kPixel);
    for (std::size_t i = 0; i < kPixel; ++i)
        m8[i] = static_cast<std::uint8_t>(Tabelle()[MosaikGH(phase)[i]]);
    const cv::Mat bayer(kBildZeilen, kBildSpalten, CV_8U, m8.data());
    // Pick the naming that turns a constant colour into itself.
    int code = codes[art][phase];
    {
        const std::vector<std::uint16_t> k16 = Mosaik(KonstantesBild(3000, 2000, 1000), phase);
        std::vector<std::uint8_t> k8(kPixel);
        for (std::size_t i = 0; i < kPixel; ++i)
            k8[i] = static_cast<std::uint8_t>(k16[i] >> 4);
        const cv::Mat kb(kBildZeilen, kBildSpalten, CV_8U, k8.data());
        for (int c : codes[art]) {
            cv::Mat rgb;
            cv::cvtColor(kb, rgb, c);
            if (rgb.at<cv::Vec3b>(kBildZeilen / 2, kBildSpalten / 2) == cv::Vec3b(3000 >> 4, 2000 >> 4, 1000 >> 4)) {
                code = c;
                break;
            }
        }
    }
    cv::Mat rgb;
    cv::cvtColor(bayer, rgb, code);
    double k = 0;
    const Psnr p = Vergleich8(rgb.data, k);
    for (auto _ : state) {
        cv::cvtColor(bayer, rgb, code);
        benchmark::DoNotOptimize(rgb.data);
        benchmark::ClobberMemory();
    }
    Zaehle(state, p, k);
    state.SetLabel(std::string(einFaden ? "threads:1" : "threads:default") + (art == 2 ? ", VNG: 8-bit input only" : ""));
    cv::setNumThreads(1);
}

void BM_Kasten(benchmark::State& state, int n)
{
    const I2Matrix m = Sicht(MosaikGH(0));
    std::vector<std::uint16_t> o(kPixel);
    I2Matrix aus = Sicht(o);
    KastenFilterBM000 f;
    for (auto _ : state) {
        f.Start(n, &m, &aus);
        benchmark::ClobberMemory();
    }
    state.counters["MPix/s"] = benchmark::Counter(kPixel / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_CvBlur(benchmark::State& state, int n)
{
    cv::setNumThreads(1);
    const cv::Mat bayer(kBildZeilen, kBildSpalten, CV_16U, const_cast<std::uint16_t*>(MosaikGH(0).data()));
    cv::Mat aus(kBildZeilen, kBildSpalten, CV_16U);
    cv::Mat teil(kBildZeilen / 2, kBildSpalten / 2, CV_16U), glatt;
    for (auto _ : state) {
        for (int py = 0; py < 2; ++py)
            for (int px = 0; px < 2; ++px) {
                for (int r = 0; r < teil.rows; ++r)
                    for (int c = 0; c < teil.cols; ++c)
                        teil.at<std::uint16_t>(r, c) = bayer.at<std::uint16_t>(2 * r + py, 2 * c + px);
                cv::blur(teil, glatt, cv::Size(2 * n + 1, 2 * n + 1), cv::Point(-1, -1), cv::BORDER_REFLECT_101);
                for (int r = 0; r < teil.rows; ++r)
                    for (int c = 0; c < teil.cols; ++c)
                        aus.at<std::uint16_t>(2 * r + py, 2 * c + px) = glatt.at<std::uint16_t>(r, c);
            }
        benchmark::ClobberMemory();
    }
    state.counters["MPix/s"] = benchmark::Counter(kPixel / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.SetLabel("split, blur, merge; rounds where the class truncates");
}

const bool registriertGH = [] {
    for (int phase = 0; phase < 4; ++phase) {
        const std::string ph = "/phase:" + std::to_string(phase);
        for (int v : {2202, 2203, 2204, 2205, 2302, 2303, 2304, 2305})
            benchmark::RegisterBenchmark(("Demosaik/" + std::to_string(v) + ph).c_str(), BM_GH, v, 2, phase)
                ->Unit(benchmark::kMillisecond);
        for (int it : {0, 1})
            benchmark::RegisterBenchmark(("Demosaik/2305/iterations:" + std::to_string(it) + ph).c_str(), BM_GH, 2305,
                                         it, phase)
                ->Unit(benchmark::kMillisecond);
        for (const char* n : {"017", "018", "019", "020", "021", "022", "022f", "023", "023f"})
            benchmark::RegisterBenchmark(("RGB888/" + std::string(n) + ph).c_str(), BM_Achtbit, std::string(n), phase)
                ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("RGB888/2018+table" + ph).c_str(), BM_2018MitTabelle, phase)
            ->Unit(benchmark::kMillisecond);
        const char* namen[3] = {"bilinear", "EA", "VNG"};
        for (int art = 0; art < 3; ++art)
            benchmark::RegisterBenchmark(("OpenCV8/" + std::string(namen[art]) + ph + "/threads:1").c_str(), BM_OpenCV8,
                                         art, phase, true)
                ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("OpenCV8/EA/phase:0/threads:default", BM_OpenCV8, 1, 0, false)
        ->Unit(benchmark::kMillisecond);
    for (int n : {1, 2, 5}) {
        benchmark::RegisterBenchmark(("KastenFilterBM000/n:" + std::to_string(n)).c_str(), BM_Kasten, n)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("cv::blur-subplanes/n:" + std::to_string(n)).c_str(), BM_CvBlur, n)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
