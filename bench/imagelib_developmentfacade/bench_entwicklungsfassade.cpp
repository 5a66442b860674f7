// Whole development of one deterministic 1920 x 1200 12-bit Bayer frame (the demosaicing chart,
// phase 0) through the development facade as the SDK drives it: the synthetic camera's set with
// pipeline 3 (its default chain), and the USB colour camera's set with pipeline 1 (a live
// number), blocks written as the SDK writes them, warm-up runs, then Processing (16-bit Bayer
// into 8-bit RGB) per iteration. Rows (the USB camera's under "DevelopUsbColour"):
//   Develop/RGB24/threads:1    block-7000 set 0 (serial stages), one OpenMP thread
//   Develop/RGB24/threads:4|8  block-7000 set 4 (eight strips), at most four or eight OpenMP threads:
//                              the SDK's thread rule (dynamic adjustment) lets the runtime grant
//                              fewer on a loaded machine; counter "team" is the mean team granted
//   Develop/RGB24/threads:1/strips:8  set 4 on one thread: the strip route's own serial form
// each on an idle machine ("busy:0") and beside one busy thread per core ("busy:1"). Peers of
// the same run: the rows of OpenCV's edge-aware Bayer conversion of the same 16-bit frame (one
// thread and OpenCV's default; alone, and followed by convertTo(CV_8U, 1/16) for a comparable
// RGB24 output), and in every Develop row the counters "cv" and "cv8" (time per frame over those
// peers' best time at the same thread count and load), "cv_same_work" (over OpenCV doing the
// same work at that thread count: edge-aware demosaicing, cv::transform by a 3 x 3 matrix, the
// 8-bit conversion and cv::LUT),
// "fps" (frames per second), "vs_60fps" (the 60 fps frame period over the time per frame: at least
// 1 keeps a 60 fps camera's live view at its rate) and "copies" (over one memcpy of the frame).
// Read ratios, never absolute times. Each Develop iteration also restores the mosaic (the chain
// works on it in place), untimed. Every row on four or eight threads also develops the frame
// through its own strip route (set 4) on one thread in the same iterations, the two going first
// in turns: "vs_serial", that form's time over the row's, must read at least 0.95 with every core
// busy. The
// facade's chain also applies black offset and white balance, the colour matrices and the output
// LUT, which OpenCV's rows do not.

#include "busycores.h"
#include "core/c3i1matrix.h"
#include "core/ctimetable.h"
#include "core/i2matrix.h"
#include "core/prozessprmliste2.h"
#include "core/textdatei.h"
#include "developmentfacade/bildentwicklunginterface1.h"
#include "frameroad.h"
#include "opencvbayer.h"
#include "peertimes.h"
#include "pruefbild.h"
#include "sdklauf.h"

#include <benchmark/benchmark.h>
#include <omp.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kFlaeche = static_cast<std::size_t>(kBildZeilen) * kBildSpalten;

// A shipped set and the pipeline number developed with it.
struct Satz
{
    const char* zeile;
    const char* ordner;
    const char* datei;
    int pipeline;
    int demosaik = 0;  // > 0: this demosaicing version in place of the set's 2018
};
constexpr Satz kSynthetisch{"Develop", KESTRIX_SOURCE_DIR "/sdk/cameras/synthcam/defaultsets", "synthcam.txt", 3};
constexpr Satz kUsbFarbe{"DevelopUsbColour", KESTRIX_SOURCE_DIR "/sdk/cameras/uusb/defaultsets", "colour.txt", 1};
constexpr Satz kSynthetisch2133{"Develop2133", KESTRIX_SOURCE_DIR "/sdk/cameras/synthcam/defaultsets", "synthcam.txt",
                                3, 2133};

// The set's text, its demosaicing version (the 2018 of the demosaicing block and of its
// parameter block's key) replaced where the set asks for it; empty when it cannot be read.
std::string SatzText(const Satz& satz)
{
    std::string text;
    if (!LeseGanzeDatei(DateiPfad(satz.ordner, satz.datei), &text) || satz.demosaik <= 0)
        return text;
    const std::string v = std::to_string(satz.demosaik);
    const std::pair<std::string, std::string> ersetzungen[] = {{"\t 2018 \t 2018 \t", "\t " + v + " \t " + v + " \t"},
                                                               {"\t 2000 \t 2018", "\t 2000 \t " + v}};
    for (const auto& [alt, neu] : ersetzungen)
        for (std::size_t i = 0; (i = text.find(alt, i)) != std::string::npos; i += neu.size())
            text.replace(i, alt.size(), neu);
    return text;
}

const std::vector<std::uint16_t>& Rohbild()
{
    static const std::vector<std::uint16_t> m = Mosaik(Pruefbild(), 0);
    return m;
}

int KantenbewussterCode()
{
    static const int code = [] {
        const int c = OpenCVBayerCodeFuerPhase(0).kantenbewusst;
        if (c < 0) {
            std::fprintf(stderr, "no OpenCV Bayer code gives back a constant colour for phase 0\n");
            std::exit(1);
        }
        return c;
    }();
    return code;
}

constexpr double kBildperiode60 = 1.0 / 60.0;

// The block-7000 set that develops in eight strips.
constexpr int kStreifenSatz = 4;

// What OpenCV does of the work: demosaicing alone, then the 8-bit conversion, then also the colour
// matrix before it and a table after it.
enum class CvArbeit { Demosaik, AchtBit, Gleich };

// One OpenCV development of the frame into the caller's buffers.
void OpenCVEntwickle(const cv::Mat& bayer, CvArbeit arbeit, cv::Mat& rgb, cv::Mat& farbe, cv::Mat& rgb8)
{
    static const cv::Matx33f matrix(1.20f, -0.15f, -0.05f, -0.10f, 1.25f, -0.15f, -0.05f, -0.20f, 1.25f);
    static const cv::Mat tabelle = [] {
        cv::Mat t(1, 256, CV_8U);
        for (int i = 0; i < 256; ++i)
            t.at<std::uint8_t>(i) = cv::saturate_cast<std::uint8_t>(255.0 * std::pow(i / 255.0, 1 / 2.2));
        return t;
    }();
    cv::demosaicing(bayer, rgb, KantenbewussterCode());
    if (arbeit == CvArbeit::Demosaik)
        return;
    if (arbeit == CvArbeit::Gleich) {
        cv::transform(rgb, farbe, matrix);
        farbe.convertTo(rgb8, CV_8U, 1.0 / 16);
        cv::LUT(rgb8, tabelle, rgb8);
    } else {
        rgb.convertTo(rgb8, CV_8U, 1.0 / 16);
    }
}

// Best time of that OpenCV development at the thread count (0: OpenCV's default), measured under
// the caller's load.
double OpenCVSekunden(int threads, CvArbeit arbeit)
{
    cv::setNumThreads(threads > 0 ? threads : -1);
    const cv::Mat bayer(kBildZeilen, kBildSpalten, CV_16U, const_cast<std::uint16_t*>(Rohbild().data()));
    cv::Mat rgb, farbe, rgb8;
    OpenCVEntwickle(bayer, arbeit, rgb, farbe, rgb8);
    double beste = 1e9;
    for (int i = 0; i < 5; ++i) {
        const Clock::time_point a = Clock::now();
        OpenCVEntwickle(bayer, arbeit, rgb, farbe, rgb8);
        beste = std::min(beste, seconds(a, Clock::now()));
    }
    cv::setNumThreads(-1);
    return beste;
}

void Durchsatz(benchmark::State& state)
{
    state.counters["MPix/s"] = benchmark::Counter(kFlaeche / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["fps"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}

// The facade's time table of one development and the thread counts, once per set.
void ZeigeZeitTabelle(const Satz& satz, const CTimeTable& t)
{
    static std::vector<const Satz*> gezeigt;
    if (std::find(gezeigt.begin(), gezeigt.end(), &satz) != gezeigt.end())
        return;
    gezeigt.push_back(&satz);
    std::printf("threads: 1, 4 and 8 (%d processors)\n", omp_get_num_procs());
    std::printf("time table of one development of %s, pipeline %d, demosaicing %d (label, ms from the start):\n",
                satz.datei, satz.pipeline, satz.demosaik > 0 ? satz.demosaik : 2018);
    for (int i = 0; i < t.count; ++i)
        std::printf("  %-60s %8.2f\n", t.labels[i], t.times[i] - t.times[0]);
    std::printf("note: the facade's chain also applies black offset and white balance, the colour matrices and "
                "the output LUT; OpenCV's rows only demosaic (and convert to 8 bits)\n");
    std::fflush(stdout);
}

// One facade developing the frame through a set as the SDK drives it, with its own copy of the
// mosaic (the chain works on it in place) and its own output; warmed up (buffers, LUTs, strip
// copies) on `threads` OpenMP threads.
struct Entwicklung
{
    Entwicklung(const Satz& satz, int parallelSatz, int threads)
        : roh(Rohbild()), aus8(3 * kFlaeche)
    {
        ein.rows = kBildZeilen;
        ein.columns = kBildSpalten;
        ein.pixels = roh.data();
        aus.SetzeDaten(kBildZeilen, kBildSpalten, aus8.data(), 0);
        const std::string text = SatzText(satz);
        if (text.empty() || liste.LeseText(static_cast<std::int32_t>(text.size()), text.c_str()) != 0) {
            fehler = "cannot read the set";
            return;
        }
        f.SetzeProzessPrmListe(&liste);
        omp_set_num_threads(threads);
        SdkLauf lauf;
        lauf.nummer = satz.pipeline;
        lauf.parallelSatz = parallelSatz;
        lauf.bits = 12;
        lauf.phase = 0;
        if (SchreibeSdkBloecke(&f, lauf) != 0) {
            fehler = "ProcessingPrm failed";
            return;
        }
        for (int i = 0; i < 2; ++i)
            if (Einmal() < 0) {
                fehler = "the development failed";
                return;
            }
    }
    Entwicklung(const Entwicklung&) = delete;
    Entwicklung& operator=(const Entwicklung&) = delete;

    // Seconds of one development of a fresh copy of the frame (the copy untimed); -1 when it fails.
    double Einmal()
    {
        std::memcpy(roh.data(), Rohbild().data(), kFlaeche * sizeof(std::uint16_t));
        const Clock::time_point a = Clock::now();
        const int antwort = f.Processing(&ein, &aus);
        const double s = seconds(a, Clock::now());
        benchmark::DoNotOptimize(aus8.data());
        benchmark::ClobberMemory();
        return antwort == 0 ? s : -1.0;
    }

    ProzessPrmListe2 liste;
    BildEntwicklungInterface1 f;
    std::vector<std::uint16_t> roh;
    I2Matrix ein;
    std::vector<std::uint8_t> aus8;
    C3I1Matrix aus;
    const char* fehler = nullptr;
};

// The team a parallel region gets now under the thread count and the dynamic adjustment set.
int GewaehrtesTeam()
{
    int team = 1;
#pragma omp parallel
    {
#pragma omp single
        team = omp_get_num_threads();
    }
    return team;
}

// threads: 1 develops serially unless streifen, more in strips; last: one busy thread per core
// beside the run. A row on more than one thread develops, in the same iterations and under the
// same load, the same frame through its own strip route on one thread as well (the same strips,
// so the same picture), the two going first in turns: the counter "vs_serial" (that form's time
// over the row's) must read at least 0.95 with every core busy.
void Develop(benchmark::State& state, const Satz* satz, int threads, bool last, bool streifen)
{
    const bool parallel = threads > 1 || streifen;
    Entwicklung unsere(*satz, parallel ? kStreifenSatz : 0, threads);
    std::unique_ptr<Entwicklung> seriell;
    if (threads > 1 && !unsere.fehler)
        seriell = std::make_unique<Entwicklung>(*satz, kStreifenSatz, 1);
    const char* fehler = unsere.fehler ? unsere.fehler : seriell ? seriell->fehler : nullptr;
    if (fehler) {
        state.SkipWithError(fehler);
        return;
    }
    ZeigeZeitTabelle(*satz, *unsere.f.HoleTimeTable());

    const benchsupport::BusyCores busy(last);
    const double cv16 = OpenCVSekunden(threads, CvArbeit::Demosaik);
    const double cv8 = OpenCVSekunden(threads, CvArbeit::AchtBit);
    const double cvGleich = OpenCVSekunden(threads, CvArbeit::Gleich);
    bool fehlgeschlagen = false;
    // The SDK's processing thread lets the runtime shrink its team by the load average
    // (dynamic adjustment); the rows run under the same rule, and "team" says what it granted.
    omp_set_dynamic(1);
    double teams = 0;
    long laeufe = 0;
    const auto lauf = [&](int team) {
        omp_set_num_threads(team);
        if (team == threads) {
            teams += GewaehrtesTeam();
            ++laeufe;
        }
        const double s = team == threads ? unsere.Einmal() : seriell->Einmal();
        fehlgeschlagen = fehlgeschlagen || s < 0;
        return s < 0 ? 0.0 : s;
    };
    const benchsupport::FrameRoadMeter meter(kFlaeche * sizeof(std::uint16_t));
    const double entwicklung = timeBesideSerialForm(state, threads, seriell != nullptr, lauf);
    omp_set_dynamic(0);
    if (fehlgeschlagen) {
        state.SkipWithError("the development failed");
        omp_set_num_threads(omp_get_num_procs());
        return;
    }
    state.counters["team"] = laeufe ? teams / double(laeufe) : 0.0;
    const long long bilder = static_cast<long long>(state.iterations());
    meter.finish(state, bilder);
    const double proBild = bilder ? entwicklung / double(bilder) : 0.0;
    // The meter's wall time and faults take in the mosaic copies and the serial route's runs as
    // well: the copies counter comes from the development's own time.
    const double kopie = state.counters["copy_ms"] / 1e3;
    state.counters["copies"] = kopie > 0 ? proBild / kopie : 0.0;
    state.counters["cv"] = peerRatio(proBild, cv16);
    state.counters["cv8"] = peerRatio(proBild, cv8);
    state.counters["cv_same_work"] = peerRatio(proBild, cvGleich);
    state.counters["vs_60fps"] = peerRatio(kBildperiode60, proBild);
    omp_set_num_threads(omp_get_num_procs());
    Durchsatz(state);
}

// alle: OpenCV's default thread count, else one; achtBit: followed by the 8-bit conversion.
void OpenCVEdgeAware(benchmark::State& state, bool alle, bool achtBit)
{    cv::setNumThreads(alle ? -1 : 1);
    const cv::Mat bayer(kBildZeilen, kBildSpalten, CV_16U, const_cast<std::uint16_t*>(Rohbild().data()));
    cv::Mat rgb, rgb8;
    cv::demosaicing(bayer, rgb, KantenbewussterCode());  // warm-up: allocation and thread pool
    for (auto _ : state) {
        cv::demosaicing(bayer, rgb, KantenbewussterCode());
        if (achtBit)
            rgb.convertTo(rgb8, CV_8U, 1.0 / 16);
        benchmark::DoNotOptimize(rgb.data);
        benchmark::ClobberMemory();
    }
    cv::setNumThreads(-1);
    Durchsatz(state);
}

void Registriere(const std::string& name, void (*lauf)(benchmark::State&, bool, bool), bool a, bool b)
{
    benchmark::RegisterBenchmark(name.c_str(), lauf, a, b)->Unit(benchmark::kMillisecond)->UseRealTime();
}

void RegistriereDevelop(const Satz& satz, int threads, bool last, bool streifen)
{
    const std::string name = std::string(satz.zeile) + "/RGB24/threads:" + std::to_string(threads) +
                             (streifen && threads == 1 ? "/strips:8" : "") + (last ? "/busy:1" : "/busy:0");
    benchmark::RegisterBenchmark(name.c_str(), Develop, &satz, threads, last, streifen)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
}

const bool kRegistriert = [] {
    for (const Satz* satz : {&kSynthetisch, &kUsbFarbe, &kSynthetisch2133})
        for (bool last : {false, true}) {
            RegistriereDevelop(*satz, 1, last, false);
            for (int threads : {1, 4, 8})
                RegistriereDevelop(*satz, threads, last, true);
        }
    for (bool achtBit : {false, true})
        for (bool alle : {false, true})
            Registriere(std::string("OpenCV_EA/") + (achtBit ? "RGB24" : "RGB48") +
                            (alle ? "/threads:default" : "/threads:1"),
                        OpenCVEdgeAware, alle, achtBit);
    return true;
}();

}  // namespace
