// Bayer demosaicing of a 1920 x 1200 and a 4000 x 3000 frame with 12-bit values (the chart,
// tiled for the larger frame), every version of the block and D lines and 2305 of the H line
// for each of the four phases, next to OpenCV's bilinear, VNG and edge-aware Bayer conversions
// of the same frame on one thread and at OpenCV's default count, and LibRaw's AHD, DHT and PPG
// interpolations of the same frame on one thread. Every row reports megapixels per second ("MPix/s");
// on the chart the colour PSNR ("cpsnr_db", also "PSNR") and the per-channel PSNR (64-pixel
// margin cropped, peak 4095), computed once outside the timed loop. A version's row runs OpenCV's
// edge-aware conversion of the same frame on one thread in the same iterations and reports
// "vs_opencv_ea", OpenCV's time over ours (above 1: faster than OpenCV), each the fastest
// iteration's processor time of the thread, so that load on a shared machine counts for neither.
// LibRaw's interpolation stage is its whole processing minus the same processing without
// interpolation (no_interpolation), each the fastest of its runs; a version's "vs_libraw_ahd" is
// that time of AHD on the same frame, measured once per frame in the same process, over ours.
// Notes: 2044 clamps to its fixed 1..16383 range; OpenCV's results are not clamped to 4095;
// OpenCV's VNG takes 8-bit input only and runs on the mosaic shifted right by 4.

#include "librawbayer.h"
#include "opencvbayer.h"
#include "peertimes.h"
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
#include "demosaicing/bmfarbinterpolationhvarianten.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <omp.h>

namespace {

// The measured frames: the chart, and the chart tiled to 4000 x 3000 (even sizes keep the phase).
struct Format
{
    int zeilen, spalten;
    bool pruefbild;
};
constexpr Format kFormate[2] = {{kBildZeilen, kBildSpalten, true}, {3000, 4000, false}};

std::string Name(const Format& f)
{
    return std::to_string(f.spalten) + "x" + std::to_string(f.zeilen);
}

const std::vector<std::uint16_t>& MosaikFuer(int phase, int format = 0)
{
    static const std::vector<std::uint16_t> mosaike[4] = {Mosaik(Pruefbild(), 0), Mosaik(Pruefbild(), 1),
                                                          Mosaik(Pruefbild(), 2), Mosaik(Pruefbild(), 3)};
    static std::vector<std::uint16_t> gross[4];
    if (format == 0)
        return mosaike[phase];
    std::vector<std::uint16_t>& g = gross[phase];
    if (g.empty()) {
        const Format& f = kFormate[format];
        g.resize(static_cast<std::size_t>(f.zeilen) * f.spalten);
        for (int r = 0; r < f.zeilen; ++r)
            for (int c = 0; c < f.spalten; ++c)
                g[static_cast<std::size_t>(r) * f.spalten + c] =
                    mosaike[phase][static_cast<std::size_t>(r % kBildZeilen) * kBildSpalten + c % kBildSpalten];
    }
    return g;
}

I2Matrix Ansicht(const std::vector<std::uint16_t>& pixel, int zeilen = kBildZeilen, int spalten = kBildSpalten)
{
    I2Matrix m;
    m.rows = zeilen;
    m.columns = spalten;
    m.pixels = const_cast<std::uint16_t*>(pixel.data());
    return m;
}

struct Ebenen
{
    std::vector<std::uint16_t> pixel[3];
    I2Matrix matrix[3];
    explicit Ebenen(int zeilen = kBildZeilen, int spalten = kBildSpalten)
    {
        for (int k = 0; k < 3; ++k) {
            pixel[k].assign(static_cast<std::size_t>(zeilen) * spalten, 0);
            matrix[k] = Ansicht(pixel[k], zeilen, spalten);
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
    Demosaik(int version, int phase, const Format& format = kFormate[0])
        : zeilen(format.zeilen), spalten(format.spalten)
    {
        bereich.SetMitOffset(0, 0, spalten - 1, zeilen - 1, phase);
        if (version == 2305) {
            // The H line as the facade drives it: the phase passed to every run, the shipped
            // two refinements.
            hlinie = std::make_unique<BMFarbinterpolationH004>();
            hlinie->maximum = kBildMaximum;
            int hInts[10] = {};
            hInts[9] = 2;
            hlinie->SetzeParameter(hInts, nullptr);
            hPhase = phase;
        } else if (version == 1015 || (version >= 2019 && version <= 2021)) {
            sonder = version;
            for (auto& a : arbeit)
                a.assign(static_cast<std::size_t>(zeilen) * spalten, 0);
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
            I2Matrix a1 = Ansicht(arbeit[0], zeilen, spalten), a2 = Ansicht(arbeit[1], zeilen, spalten);
            legacy.maximum = kBildMaximum;
            return legacy.Start(&bereich, &mosaik, &e.matrix[0], &e.matrix[1], &e.matrix[2], &a1, &a2, nullptr) == 1 ? 0 : 1;
        }
        if (sonder)
            return sonder == 2019 ? ProLauf<BMFarbinterpolation017_ZBS01>(mosaik, e)
                                  : (sonder == 2020 ? ProLauf<BMFarbinterpolation017_ZBS02>(mosaik, e)
                                                    : ProLauf<BMFarbinterpolation017_ZBS03>(mosaik, e));
        if (hlinie)
            return hlinie->Start(hPhase, mosaik, e.matrix[0], e.matrix[1], e.matrix[2]);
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
    int zeilen, spalten;
    int sonder = 0;
    std::vector<std::uint16_t> arbeit[2];
    BMFarbinterpolation14 legacy;
    int ints[10] = {0, 0, 2000, 100, 2, 1, 100, 1, 0, 0};
    double doubles[1] = {0.8};
    CBereich_Offset bereich;
    std::unique_ptr<BMFarbinterpolation000> block;
    std::unique_ptr<BMFarbinterpolationD000> dlinie;
    std::unique_ptr<BMFarbinterpolationH000> hlinie;
    int hPhase = 0;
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
    int vng[4];
};

// OpenCV's VNG code of the cell named like a bilinear code.
int VngCode(int bilinear)
{
    const int b[4] = {cv::COLOR_BayerBG2RGB, cv::COLOR_BayerGB2RGB, cv::COLOR_BayerRG2RGB, cv::COLOR_BayerGR2RGB};
    const int v[4] = {cv::COLOR_BayerBG2RGB_VNG, cv::COLOR_BayerGB2RGB_VNG, cv::COLOR_BayerRG2RGB_VNG,
                      cv::COLOR_BayerGR2RGB_VNG};
    for (int i = 0; i < 4; ++i)
        if (b[i] == bilinear)
            return v[i];
    return -1;
}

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
            c.vng[phase] = VngCode(code.bilinear);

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

void Zaehler(benchmark::State& state, const Format& f, const Psnr* p)
{
    state.counters["MPix/s"] =
        benchmark::Counter(static_cast<double>(f.zeilen) * f.spalten / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    if (!p)
        return;
    state.counters["PSNR"] = p->farbe;
    state.counters["cpsnr_db"] = p->farbe;
    state.counters["PSNR_R"] = p->kanal[0];
    state.counters["PSNR_G"] = p->kanal[1];
    state.counters["PSNR_B"] = p->kanal[2];
}

cv::Mat Bayer(int phase, int format)
{
    const Format& f = kFormate[format];
    return cv::Mat(f.zeilen, f.spalten, CV_16U, const_cast<std::uint16_t*>(MosaikFuer(phase, format).data()));
}

// Seconds of processor time of the calling thread. Both sides run on it alone, and on a loaded
// machine a wall clock charges a short step that follows a long one with the waits for a
// processor that the long one ran into.
double FadenZeit()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// One OpenMP thread while it lives: the filters the H line runs would otherwise start a team,
// whose work the calling thread's processor time leaves out.
struct EinOpenMPFaden
{
    const int vorher = omp_get_max_threads();
    EinOpenMPFaden() { omp_set_num_threads(1); }
    ~EinOpenMPFaden() { omp_set_num_threads(vorher); }
    EinOpenMPFaden(const EinOpenMPFaden&) = delete;
    EinOpenMPFaden& operator=(const EinOpenMPFaden&) = delete;
};

// Processor time of LibRaw's interpolation stage on one thread: the whole processing minus the
// same without interpolation, the fastest of each over the runs.
struct LibRawZeiten
{
    double ganz;
    double ohneInterpolation;
};

LibRawZeiten LibRawLauf(LibRawBayer& l)
{
    const double t0 = FadenZeit();
    l.Entwickle(true);
    const double t1 = FadenZeit();
    l.Entwickle(false);
    const double t2 = FadenZeit();
    return {t1 - t0, t2 - t1};
}

// LibRaw AHD's interpolation time on the frame, measured once per frame and phase.
double LibRawAhdZeit(int phase, int format)
{
    constexpr int kLaeufe = 3;
    static double zeiten[4][2] = {};
    double& z = zeiten[phase][format];
    if (z == 0) {
        const EinOpenMPFaden einFaden;
        const Format& f = kFormate[format];
        LibRawBayer l(MosaikFuer(phase, format), f.zeilen, f.spalten, phase, LibRawBayer::Verfahren::AHD);
        double ganz = 1e30, ohne = 1e30;
        for (int i = 0; i < kLaeufe; ++i) {
            const LibRawZeiten t = LibRawLauf(l);
            ganz = std::min(ganz, t.ganz);
            ohne = std::min(ohne, t.ohneInterpolation);
        }
        z = ganz - ohne;
    }
    return z;
}

// One thread; the version's time beside OpenCV's edge-aware conversion of the same frame in the
// same iterations (processor time of the thread; OpenCV set to one thread runs in it).
void BM_Version(benchmark::State& state, int version, int phase, int format)
{
    const Format& f = kFormate[format];
    const int ea = CodesFuerPhasen().kantenbewusst[phase];
    cv::setNumThreads(1);
    const EinOpenMPFaden einFaden;
    const cv::Mat bayer = Bayer(phase, format);
    I2Matrix mosaik = Ansicht(MosaikFuer(phase, format), f.zeilen, f.spalten);
    Ebenen e(f.zeilen, f.spalten);
    Demosaik d(version, phase, f);
    if (d.Start(mosaik, e) != 0) {
        state.SkipWithError("run refused");
        return;
    }
    Psnr p{};
    if (f.pruefbild)
        p = Vergleich(e.Kanaele(), Pruefbild());
    cv::Mat rgb;
    double unsere = 1e30, opencv = 1e30;
    for (auto _ : state) {
        const double t0 = FadenZeit();
        d.Start(mosaik, e);
        benchmark::DoNotOptimize(e.pixel[0].data());
        benchmark::ClobberMemory();
        const double t1 = FadenZeit();
        cv::cvtColor(bayer, rgb, ea);
        benchmark::DoNotOptimize(rgb.data);
        benchmark::ClobberMemory();
        const double t2 = FadenZeit();
        unsere = std::min(unsere, t1 - t0);
        opencv = std::min(opencv, t2 - t1);
        state.SetIterationTime(t1 - t0);
    }
    Zaehler(state, f, f.pruefbild ? &p : nullptr);
    state.counters["vs_opencv_ea"] = peerRatio(opencv, unsere);
    state.counters["vs_libraw_ahd"] = peerRatio(LibRawAhdZeit(phase, format), unsere);
    if (version == 2044 || (version >= 2019 && version <= 2021))
        state.SetLabel("clamps to 1..16383 whatever the maximum");
    if (version == 1015)
        state.SetLabel("legacy planes start at margin 2: shifted against the frame for odd phases");
}

enum class Art { Bilinear, Vng, Kantenbewusst };

void BM_OpenCV(benchmark::State& state, Art art, int phase, int format, bool einFaden)
{
    const Format& f = kFormate[format];
    const OpenCVCodes& codes = CodesFuerPhasen();
    const int code = art == Art::Kantenbewusst ? codes.kantenbewusst[phase]
                     : art == Art::Vng         ? codes.vng[phase]
                                               : codes.bilinear[phase];
    cv::setNumThreads(einFaden ? 1 : -1);
    cv::Mat bayer = Bayer(phase, format);
    if (art == Art::Vng)
        bayer.convertTo(bayer, CV_8U, 1.0 / 16);
    cv::Mat rgb;
    cv::cvtColor(bayer, rgb, code);
    Psnr p{};
    if (f.pruefbild && art != Art::Vng) {
        Ebenen e;
        for (int r = 0; r < f.zeilen; ++r)
            for (int c = 0; c < f.spalten; ++c) {
                const cv::Vec3w v = rgb.at<cv::Vec3w>(r, c);
                for (int k = 0; k < 3; ++k)
                    e.pixel[k][static_cast<std::size_t>(r) * f.spalten + c] = v[k];
            }
        p = Vergleich(e.Kanaele(), Pruefbild());
    }
    for (auto _ : state) {
        cv::cvtColor(bayer, rgb, code);
        benchmark::DoNotOptimize(rgb.data);
        benchmark::ClobberMemory();
    }
    Zaehler(state, f, f.pruefbild && art != Art::Vng ? &p : nullptr);
    state.SetLabel(std::string(einFaden ? "threads:1" : "threads:default") +
                   (art == Art::Vng ? ", VNG: 8-bit input only" : ", not clamped to 4095"));
    cv::setNumThreads(1);
}

// LibRaw's interpolation on one thread: the row's time is the interpolation stage of each
// iteration; "whole_ms" the fastest whole processing.
void BM_LibRaw(benchmark::State& state, LibRawBayer::Verfahren verfahren, int phase, int format)
{
    const Format& f = kFormate[format];
    const EinOpenMPFaden einFaden;
    LibRawBayer l(MosaikFuer(phase, format), f.zeilen, f.spalten, phase, verfahren);
    if (l.Entwickle() != 0) {
        state.SkipWithError("LibRaw refused the frame");
        return;
    }
    Psnr p{};
    if (f.pruefbild)
        p = Vergleich(l.Kanaele(), Pruefbild());
    double ganz = 1e30;
    for (auto _ : state) {
        const LibRawZeiten t = LibRawLauf(l);
        ganz = std::min(ganz, t.ganz);
        state.SetIterationTime(std::max(0.0, t.ganz - t.ohneInterpolation));
    }
    Zaehler(state, f, f.pruefbild ? &p : nullptr);
    state.counters["whole_ms"] = ganz * 1e3;
    state.SetLabel("threads:1, interpolation = whole - whole without interpolation");
}

const bool registriert = [] {
    const int versionen[] = {1015, 2015, 2018, 2019, 2020, 2021, 2027, 2032, 2034, 2035, 2036, 2037, 2038, 2041, 2042, 2043, 2044,
                             2105, 2109, 2113, 2114, 2116, 2117, 2118, 2119, 2120, 2131, 2132, 2133, 2305};
    const struct
    {
        Art art;
        const char* name;
    } peers[] = {{Art::Bilinear, "bilinear"}, {Art::Vng, "VNG"}, {Art::Kantenbewusst, "EA"}};
    for (int format = 0; format < 2; ++format) {
        const std::string groesse = "/" + Name(kFormate[format]);
        for (int phase = 0; phase < 4; ++phase) {
            const std::string ph = groesse + "/phase:" + std::to_string(phase);
            for (int v : versionen)
                benchmark::RegisterBenchmark(("Demosaik/" + std::to_string(v) + ph + "/threads:1").c_str(), BM_Version,
                                             v, phase, format)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
            for (const auto& peer : peers)
                for (bool einFaden : {true, false})
                    benchmark::RegisterBenchmark(("OpenCV/" + std::string(peer.name) + ph +
                                                  (einFaden ? "/threads:1" : "/threads:default"))
                                                     .c_str(),
                                                 BM_OpenCV, peer.art, phase, format, einFaden)
                        ->Unit(benchmark::kMillisecond);
            for (const auto& [verfahren, name] : {std::pair{LibRawBayer::Verfahren::AHD, "AHD"},
                                                  std::pair{LibRawBayer::Verfahren::DHT, "DHT"},
                                                  std::pair{LibRawBayer::Verfahren::PPG, "PPG"}})
                benchmark::RegisterBenchmark(("LibRaw/" + std::string(name) + ph + "/threads:1").c_str(), BM_LibRaw,
                                             verfahren, phase, format)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

} // namespace
