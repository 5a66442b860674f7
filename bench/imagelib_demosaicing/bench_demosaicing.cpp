// Bayer demosaicing of one 1920 x 1200 frame with 12-bit values, every version of the block
// and D lines for each of the four phases, next to OpenCV's bilinear and edge-aware Bayer
// conversions on the same 16-bit frame. Every row reports megapixels per second ("MPix/s")
// and, computed once outside the timed loop, the colour PSNR and the per-channel PSNR
// against the chart (64-pixel margin cropped, peak 4095). Read a version's ratio to the
// OpenCV edge-aware row of the same phase and thread count within one run.
// Notes: 2044 clamps to its fixed 1..16383 range; OpenCV's results are not clamped to 4095.

#include "opencvbayer.h"
#include "pruefbild.h"

#include "demosaicing/bmfarbinterpolation.h"
#include "demosaicing/bmfarbinterpolation000_zbs01.h"
#include "demosaicing/bmfarbinterpolation035.h"
#include "demosaicing/bmfarbinterpolation041.h"
#include "demosaicing/bmfarbinterpolation042.h"
#include "demosaicing/bmfarbinterpolation043.h"
#include "demosaicing/bmfarbinterpolationd004.h"
#include "demosaicing/bmfarbinterpolationd008.h"
#include "demosaicing/bmfarbinterpolationd015.h"
#include "demosaicing/bmfarbinterpolationd017.h"
#include "demosaicing/bmfarbinterpolationd031.h"
#include "demosaicing/bmfarbinterpolationd032.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

const std::vector<std::uint16_t>& MosaikFuer(int phase)
{
    static const std::vector<std::uint16_t> mosaike[4] = {Mosaik(Pruefbild(), 0), Mosaik(Pruefbild(), 1),
                                                          Mosaik(Pruefbild(), 2), Mosaik(Pruefbild(), 3)};
    return mosaike[phase];
}

I2Matrix Ansicht(const std::vector<std::uint16_t>& pixel)
{
    I2Matrix m;
    m.rows = kBildZeilen;
    m.columns = kBildSpalten;
    m.pixels = const_cast<std::uint16_t*>(pixel.data());
    return m;
}

struct Ebenen
{
    std::vector<std::uint16_t> pixel[3];
    I2Matrix matrix[3];
    Ebenen()
    {
        for (int k = 0; k < 3; ++k) {
            pixel[k].assign(static_cast<std::size_t>(kBildZeilen) * kBildSpalten, 0);
            matrix[k] = Ansicht(pixel[k]);
        }
    }
    const std::uint16_t* const* Kanaele()
    {
        zeiger[0] = pixel[0].data();
        zeiger[1] = pixel[1].data();
        zeiger[2] = pixel[2].data();
        return zeiger;
    }
    const std::uint16_t* zeiger[3] = {};
};

// A version driven as the interpolation facade drives it: constructed once, maximum 4095,
// the shipped block 2000, region = whole frame with the phase, Start into the planes.
class Demosaik
{
public:
    Demosaik(int version, int phase)
    {
        bereich.SetMitOffset(0, 0, kBildSpalten - 1, kBildZeilen - 1, phase);
        if (version == 1015 || (version >= 2019 && version <= 2021)) {
            sonder = version;
            for (auto& a : arbeit)
                a.assign(static_cast<std::size_t>(kBildZeilen) * kBildSpalten, 0);
        } else if (version < 2100) {
            switch (version) {
            case 2015: block = std::make_unique<BMFarbinterpolation014>(); break;
            case 2018: block = std::make_unique<BMFarbinterpolation017>(); break;
            case 2027: block = std::make_unique<BMFarbinterpolation026>(); break;
            case 2032: block = std::make_unique<BMFarbinterpolation031>(); break;
            case 2034: block = std::make_unique<BMFarbinterpolation033>(); break;
            case 2035: block = std::make_unique<BMFarbinterpolation034>(); break;
            case 2036: block = std::make_unique<BMFarbinterpolation035>(); break;
            case 2037: block = std::make_unique<BMFarbinterpolation036>(); break;
            case 2038: block = std::make_unique<BMFarbinterpolation037>(); break;
            case 2041: block = std::make_unique<BMFarbinterpolation040>(); break;
            case 2042: block = std::make_unique<BMFarbinterpolation041>(); break;
            case 2043: block = std::make_unique<BMFarbinterpolation042>(); break;
            default: block = std::make_unique<BMFarbinterpolation043>(); break;
            }
            block->maximum = kBildMaximum;
            block->SetzeParameter(ints, doubles);
        } else {
            switch (version) {
            case 2105: dlinie = std::make_unique<BMFarbinterpolationD004>(); break;
            case 2109: dlinie = std::make_unique<BMFarbinterpolationD008>(); break;
            case 2113: dlinie = std::make_unique<BMFarbinterpolationD012>(); break;
            case 2114: dlinie = std::make_unique<BMFarbinterpolationD013>(); break;
            case 2116: dlinie = std::make_unique<BMFarbinterpolationD015>(); break;
            case 2117: dlinie = std::make_unique<BMFarbinterpolationD016>(); break;
            case 2118: dlinie = std::make_unique<BMFarbinterpolationD017>(); break;
            case 2119: dlinie = std::make_unique<BMFarbinterpolationD018>(); break;
            case 2120: dlinie = std::make_unique<BMFarbinterpolationD019>(); break;
            case 2131: dlinie = std::make_unique<BMFarbinterpolationD030>(); break;
            case 2132: dlinie = std::make_unique<BMFarbinterpolationD031>(); break;
            default: dlinie = std::make_unique<BMFarbinterpolationD032>(); break;
            }
            dlinie->maximum = kBildMaximum;
            dlinie->SetzeParameter(ints, doubles);
        }
    }
    int Start(I2Matrix& mosaik, Ebenen& e)
    {
        if (sonder == 1015) {
            I2Matrix a1 = Ansicht(arbeit[0]), a2 = Ansicht(arbeit[1]);
            legacy.maximum = kBildMaximum;
            return legacy.Start(&bereich, &mosaik, &e.matrix[0], &e.matrix[1], &e.matrix[2], &a1, &a2, nullptr) == 1 ? 0 : 1;
        }
        if (sonder)
            return sonder == 2019 ? ProLauf<BMFarbinterpolation017_ZBS01>(mosaik, e)
                                  : (sonder == 2020 ? ProLauf<BMFarbinterpolation017_ZBS02>(mosaik, e)
                                                    : ProLauf<BMFarbinterpolation017_ZBS03>(mosaik, e));
        if (block)
            return block->Start(&bereich, &mosaik, &e.matrix[0], &e.matrix[1], &e.matrix[2]);
        return dlinie->Start(&bereich, &mosaik, &e.matrix[0], &e.matrix[1], &e.matrix[2]);
    }

private:
    // A new object per run, maximum stored, no parameters.
    template <class Z>
    int ProLauf(I2Matrix& mosaik, Ebenen& e)
    {
        Z z;
        z.maximum = kBildMaximum;
        return z.Start(&bereich, &mosaik, &e.matrix[0], &e.matrix[1], &e.matrix[2]);
    }
    int sonder = 0;
    std::vector<std::uint16_t> arbeit[2];
    BMFarbinterpolation14 legacy;
    int ints[10] = {0, 0, 2000, 100, 2, 1, 100, 1, 0, 0};
    double doubles[1] = {0.8};
    CBereich_Offset bereich;
    std::unique_ptr<BMFarbinterpolation000> block;
    std::unique_ptr<BMFarbinterpolationD000> dlinie;
};

void Abbruch(const std::string& text)
{
    std::fprintf(stderr, "phase check failed: %s\n", text.c_str());
    std::exit(1);
}

// Per phase, the OpenCV codes that turn a constant colour back into itself.
struct OpenCVCodes
{
    int bilinear[4];
    int kantenbewusst[4];
};

const OpenCVCodes& CodesFuerPhasen()
{
    static const OpenCVCodes codes = [] {
        const Farbbild konstant = KonstantesBild(3000, 2000, 1000);
        OpenCVCodes c{};
        for (int phase = 0; phase < 4; ++phase) {
            const OpenCVBayerCode code = OpenCVBayerCodeFuerPhase(phase);
            if (code.bilinear < 0)
                Abbruch("no OpenCV Bayer code gives back a constant colour for phase " + std::to_string(phase));
            c.bilinear[phase] = code.bilinear;
            c.kantenbewusst[phase] = code.kantenbewusst;

            // The main-road single pass must give the exact colour as well.
            std::vector<std::uint16_t> m = Mosaik(konstant, phase);
            Ebenen e;
            I2Matrix mosaik = Ansicht(m);
            Demosaik d(2018, phase);
            if (d.Start(mosaik, e) != 0 || !IstKonstant(e.Kanaele(), 3000, 2000, 1000))
                Abbruch("version 2018 does not give back a constant colour for phase " + std::to_string(phase));
        }
        return c;
    }();
    return codes;
}

void Zaehler(benchmark::State& state, const Psnr& p)
{
    state.counters["MPix/s"] =
        benchmark::Counter(kBildZeilen * kBildSpalten / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["PSNR"] = p.farbe;
    state.counters["PSNR_R"] = p.kanal[0];
    state.counters["PSNR_G"] = p.kanal[1];
    state.counters["PSNR_B"] = p.kanal[2];
}

void BM_Version(benchmark::State& state, int version, int phase)
{
    CodesFuerPhasen();
    I2Matrix mosaik = Ansicht(MosaikFuer(phase));
    Ebenen e;
    Demosaik d(version, phase);
    if (d.Start(mosaik, e) != 0) {
        state.SkipWithError("run refused");
        return;
    }
    const Psnr p = Vergleich(e.Kanaele(), Pruefbild());
    for (auto _ : state) {
        d.Start(mosaik, e);
        benchmark::DoNotOptimize(e.pixel[0].data());
        benchmark::ClobberMemory();
    }
    Zaehler(state, p);
    if (version == 2044 || (version >= 2019 && version <= 2021))
        state.SetLabel("clamps to 1..16383 whatever the maximum");
    if (version == 1015)
        state.SetLabel("legacy planes start at margin 2: shifted against the frame for odd phases");
}

void BM_OpenCV(benchmark::State& state, bool kantenbewusst, int phase, bool einFaden)
{
    const OpenCVCodes& codes = CodesFuerPhasen();
    const int code = kantenbewusst ? codes.kantenbewusst[phase] : codes.bilinear[phase];
    cv::setNumThreads(einFaden ? 1 : -1);
    const cv::Mat bayer(kBildZeilen, kBildSpalten, CV_16U, const_cast<std::uint16_t*>(MosaikFuer(phase).data()));
    cv::Mat rgb;
    cv::cvtColor(bayer, rgb, code);
    Ebenen e;
    for (int r = 0; r < kBildZeilen; ++r)
        for (int c = 0; c < kBildSpalten; ++c) {
            const cv::Vec3w v = rgb.at<cv::Vec3w>(r, c);
            for (int k = 0; k < 3; ++k)
                e.pixel[k][static_cast<std::size_t>(r) * kBildSpalten + c] = v[k];
        }
    const Psnr p = Vergleich(e.Kanaele(), Pruefbild());
    for (auto _ : state) {
        cv::cvtColor(bayer, rgb, code);
        benchmark::DoNotOptimize(rgb.data);
        benchmark::ClobberMemory();
    }
    Zaehler(state, p);
    state.SetLabel(std::string(einFaden ? "threads:1" : "threads:default") + ", not clamped to 4095");
    cv::setNumThreads(1);
}

const bool registriert = [] {
    const int versionen[] = {1015, 2015, 2018, 2019, 2020, 2021, 2027, 2032, 2034, 2035, 2036, 2037, 2038, 2041, 2042, 2043, 2044,
                             2105, 2109, 2113, 2114, 2116, 2117, 2118, 2119, 2120, 2131, 2132, 2133};
    for (int phase = 0; phase < 4; ++phase) {
        const std::string ph = "/phase:" + std::to_string(phase);
        for (int v : versionen)
            benchmark::RegisterBenchmark(("Demosaik/" + std::to_string(v) + ph).c_str(), BM_Version, v, phase)
                ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("OpenCV/bilinear" + ph + "/threads:1").c_str(), BM_OpenCV, false, phase, true)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("OpenCV/EA" + ph + "/threads:1").c_str(), BM_OpenCV, true, phase, true)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("OpenCV/bilinear/phase:0/threads:default", BM_OpenCV, false, 0, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("OpenCV/EA/phase:0/threads:default", BM_OpenCV, true, 0, false)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
