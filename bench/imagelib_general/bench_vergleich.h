#pragma once
// Shared frame and timing helpers of the general-algorithm benchmarks: a deterministic
// 14-bit frame, and the alternate timing of a project call against its OpenCV peer in the
// same iterations ("MPix/s", "OpenCV MPix/s", "vs_opencv" = OpenCV's time / the project's), a
// strip run also beside its own serial form ("vs_serial").

#include "core/befehlssatz.h"

#include "core/c3i2matrizen.h"
#include "core/i2matrix.h"

#include "serialform.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

struct Format
{
    int zeilen;
    int spalten;
};

// Smooth ramps plus noise, 14 bits.
inline std::vector<std::uint16_t> Testbild14(int zeilen, int spalten)
{
    std::vector<std::uint16_t> p(static_cast<std::size_t>(zeilen) * spalten);
    std::uint32_t zustand = 12345;
    for (int r = 0; r < zeilen; ++r)
        for (int c = 0; c < spalten; ++c)
        {
            zustand = zustand * 214013u + 2531011u;
            const int rauschen = static_cast<int>((zustand >> 16) & 1023);
            p[static_cast<std::size_t>(r) * spalten + c] = static_cast<std::uint16_t>((r * 5 + c * 3 + rauschen) & 0x3FFF);
        }
    return p;
}

// Times the project's call and OpenCV's peer alternately in every iteration; the
// benchmark's own time is the project's (manual time). OpenCV runs on one thread unless
// `parallel`. A call that runs `inStreifen` (strips on OpenMP's team) also runs with the team
// held at one thread, its own serial form, in the same iterations ("vs_serial": that form's time
// over the call's).
template <class Projekt, class Peer>
void MitOpenCV(benchmark::State& state, const Format& f, bool parallel, Projekt projekt, Peer peer,
               bool inStreifen = false)
{
    cv::setNumThreads(parallel ? -1 : 1);
    const int team = omp_get_max_threads();
    double peerZeit = 0;
    const auto lauf = [&](int faeden) {
        const double dauer = secondsOnOpenMpThreads(faeden, [&] { benchmark::DoNotOptimize(projekt()); });
        if (faeden == team)
            peerZeit += secondsOf(peer);
        return dauer;
    };
    const double projektZeit = timeBesideSerialForm(state, team, inStreifen && team > 1, lauf);
    const double megapixel = static_cast<double>(f.zeilen) * f.spalten * static_cast<double>(state.iterations()) / 1e6;
    state.counters["MPix/s"] = projektZeit > 0 ? megapixel / projektZeit : 0;
    state.counters["OpenCV MPix/s"] = peerZeit > 0 ? megapixel / peerZeit : 0;
    state.counters["vs_opencv"] = projektZeit > 0 ? peerZeit / projektZeit : 0;
    state.SetLabel(std::to_string(f.spalten) + "x" + std::to_string(f.zeilen) +
                   (parallel ? " threads:default" : " threads:1") + " set:" +
                   std::to_string(static_cast<int>(AktiverBefehlssatz())));
}

// The facade benchmarks' frame.
inline constexpr Format kFrame{1200, 1920};

inline const std::vector<std::uint16_t>& Frame()
{
    static const std::vector<std::uint16_t> frame = Testbild14(kFrame.zeilen, kFrame.spalten);
    return frame;
}

// A 16-bit image with its own pixels, filled from the frame (repeated as needed).
struct Bild16
{
    Bild16(int zeilen, int spalten) : pixel(static_cast<std::size_t>(zeilen) * spalten)
    {
        const std::vector<std::uint16_t>& f = Frame();
        for (std::size_t i = 0; i < pixel.size(); ++i)
            pixel[i] = f[i % f.size()];
        bild.rows = zeilen;
        bild.columns = spalten;
        bild.pixels = pixel.data();
    }
    cv::Mat Mat() { return cv::Mat(bild.rows, bild.columns, CV_16U, pixel.data()); }
    std::vector<std::uint16_t> pixel;
    I2Matrix bild;
};

// Three planes of the frame and the same values interleaved for OpenCV.
struct Ebenen16
{
    Ebenen16() : e{Bild16(kFrame.zeilen, kFrame.spalten), Bild16(kFrame.zeilen, kFrame.spalten),
                   Bild16(kFrame.zeilen, kFrame.spalten)}
    {
        matrizen.SetzeDaten(kFrame.zeilen, kFrame.spalten, e[0].pixel.data(), e[1].pixel.data(), e[2].pixel.data());
        cv::merge(std::vector<cv::Mat>{e[0].Mat(), e[1].Mat(), e[2].Mat()}, verschachtelt);
    }
    Bild16 e[3];
    C3I2Matrizen matrizen;
    cv::Mat verschachtelt;
};
