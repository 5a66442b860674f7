// Facade operations that run on every developed frame, next to OpenCV (or, for the facade's
// own overhead, the direct routine) on one 1920 x 1200 frame with 14-bit content. OpenCV
// rounds where the library truncates. The last argument of each row: 0 = OpenCV on one
// thread, 1 = its default threading. Rows of more than one strip also run the same strips on one
// OpenMP thread in the same iterations ("vs_serial", at least 0.95 with every core busy).

#include "general/bildalgorithmeninterface1.h"
#include "general/pixelarithmetik.h"

#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"

#include "bench_vergleich.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

// An 8-bit colour frame with room for the alpha byte.
struct Farbe8
{
    // Reserves four bytes per pixel whatever alpha is, so that the same buffer can hold the
    // three-byte and the four-byte layout.
    Farbe8(int zeilen, int spalten, int alpha) : bytes(static_cast<std::size_t>(zeilen) * spalten * 4)
    {
        // The shift by 6 brings 14-bit values to 8 bits, 16383 to 255 and 10000 to 156. The modulo
        // starts the frame again when the buffer needs more bytes than it has values.
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>(Frame()[i % Frame().size()] >> 6);
        bild.SetzeDaten(zeilen, spalten, bytes.data(), alpha);
    }
    // A view without a copy that reads the buffer as packed three-byte pixels: of the 9216000
    // bytes of a 1920 x 1200 frame it covers the first 6912000. It does not fit the pixels while
    // an alpha byte sits between them.
    cv::Mat Mat() { return cv::Mat(bild.rows, bild.columns, CV_8UC3, bytes.data()); }
    // bild was given the address of this buffer, so it must not be resized after construction.
    std::vector<std::uint8_t> bytes;
    C3I1Matrix bild;
};

// Turns the benchmark argument at index into the threading flag for MitOpenCV; the index differs
// between rows because some put strips or a variant first.
bool Parallel(const benchmark::State& state, int index)
{
    return state.range(index) != 0;
}

// Sets the strip count on the facade and also reports it as a counter, so that rows with different
// counts can be told apart in the results.
void Streifen(BildAlgorithmenInterface1& fassade, int anzahl, benchmark::State& state)
{
    fassade.SetzeStreifenAnzahl(anzahl);
    state.counters["strips"] = anzahl;
}

void BM_EbenenNachC3I1_Slot32(benchmark::State& state)
{
    BildAlgorithmenInterface1 fassade;
    Ebenen16 ein;
    Farbe8 aus(kFrame.zeilen, kFrame.spalten, 0);
    cv::Mat peer;
    // The factor 1/64 is the peer's form of a 6-bit reduction. 16383 / 64 is 255.98, which
    // convertTo rounds to 256 and saturates to 255; 100 / 64 is 1.56 and becomes 2, where
    // truncation gives 1.
    MitOpenCV(
        state, kFrame, Parallel(state, 0),
        [&] { return fassade.BildKonvertierungEbenenNachC3I1(&ein.matrizen, &aus.bild, 6); },
        [&] { ein.verschachtelt.convertTo(peer, CV_8UC3, 1 / 64.0); });
}
// Manual time is needed because both contenders run within one iteration; the loop's own clock
// would add them together.
BENCHMARK(BM_EbenenNachC3I1_Slot32)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The alpha byte in place; iterations alternate between adding and removing it.
void BM_InitAlfaKanal_Slot40(benchmark::State& state)
{
    BildAlgorithmenInterface1 fassade;
    Farbe8 bild(kFrame.zeilen, kFrame.spalten, 1);
    // The clone keeps a three-byte source for the peer. A plain view would follow the in-place
    // changes to the buffer and read four-byte pixels as three-byte ones.
    cv::Mat quelle = bild.Mat().clone(), peer;
    MitOpenCV(
        state, kFrame, Parallel(state, 0),
        [&] {
            // The direction is chosen from alphaState at each call, not from an iteration count,
            // so it follows the state in which the previous call left the image.
            return bild.bild.alphaState == 1 ? fassade.BildInitAlfaKanal(&bild.bild, 1)
                                             : fassade.BildResetAlfaKanal(&bild.bild, 1);
        },
        [&] { cv::cvtColor(quelle, peer, cv::COLOR_RGB2RGBA); });
}
BENCHMARK(BM_InitAlfaKanal_Slot40)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Arguments: strips, OpenCV threading.
void BM_PixelVerdopplungMittel_Slot220(benchmark::State& state)
{
    BildAlgorithmenInterface1 fassade;
    Streifen(fassade, static_cast<int>(state.range(0)), state);
    Bild16 ein(kFrame.zeilen, kFrame.spalten), aus(kFrame.zeilen / 2, kFrame.spalten / 2);
    cv::Mat peer;
    // For an exact halving INTER_AREA averages 2 x 2 blocks: 10, 11, 12 and 14 have the mean
    // 11.75, which OpenCV rounds to 12 and truncation makes 11. The last argument asks for the
    // serial comparison, which has a meaning only with more than one strip.
    MitOpenCV(
        state, kFrame, Parallel(state, 1), [&] { return fassade.PixelVerdopplung(1, 2, &ein.bild, &aus.bild, 300); },
        [&] { cv::resize(ein.Mat(), peer, cv::Size(aus.bild.columns, aus.bild.rows), 0, 0, cv::INTER_AREA); },
        state.range(0) > 1);
}
BENCHMARK(BM_PixelVerdopplungMittel_Slot220)->ArgsProduct({{1, 8}, {0, 1}})->UseManualTime()->Unit(benchmark::kMillisecond);

// The colour counterpart of the 16-bit halving above, with the same strip and threading arguments;
// both images use the three-byte layout that the peer's view expects.
void BM_BildSkalierungMittel_Slot218(benchmark::State& state)
{
    BildAlgorithmenInterface1 fassade;
    Streifen(fassade, static_cast<int>(state.range(0)), state);
    Farbe8 ein(kFrame.zeilen, kFrame.spalten, 0), aus(kFrame.zeilen / 2, kFrame.spalten / 2, 0);
    cv::Mat peer;
    MitOpenCV(
        state, kFrame, Parallel(state, 1), [&] { return fassade.BildSkalierung(1, 2, &ein.bild, &aus.bild, 300); },
        [&] { cv::resize(ein.Mat(), peer, cv::Size(aus.bild.columns, aus.bild.rows), 0, 0, cv::INTER_AREA); },
        state.range(0) > 1);
}
BENCHMARK(BM_BildSkalierungMittel_Slot218)->ArgsProduct({{1, 8}, {0, 1}})->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ZweiDrittel_Slot204(benchmark::State& state)
{
    BildAlgorithmenInterface1 fassade;
    Streifen(fassade, static_cast<int>(state.range(0)), state);
    // 800 x 1280 is two thirds of 1200 x 1920, written out here and again in the peer's size. Both
    // must change together with the frame format.
    Bild16 ein(kFrame.zeilen, kFrame.spalten), aus(800, 1280);
    cv::Mat peer;
    MitOpenCV(
        state, kFrame, Parallel(state, 1),
        [&] { return fassade.BildSkalierungZweiDrittelI2(0, 0, &ein.bild, &aus.bild, 1); },
        [&] { cv::resize(ein.Mat(), peer, cv::Size(1280, 800), 0, 0, cv::INTER_AREA); }, state.range(0) > 1);
}
BENCHMARK(BM_ZweiDrittel_Slot204)->ArgsProduct({{1, 8}, {0, 1}})->UseManualTime()->Unit(benchmark::kMillisecond);

// Enlarges to 2400 x 3840, four times the input's pixels, while the rate is still based on the
// input format passed to MitOpenCV. No strip count is set, so the only argument is OpenCV's
// threading.
void BM_PixelVerdopplungDetail_Slot220(benchmark::State& state)
{
    BildAlgorithmenInterface1 fassade;
    Bild16 ein(kFrame.zeilen, kFrame.spalten), aus(2 * kFrame.zeilen, 2 * kFrame.spalten);
    cv::Mat peer;
    MitOpenCV(
        state, kFrame, Parallel(state, 0), [&] { return fassade.PixelVerdopplung(2, 1, &ein.bild, &aus.bild, 101); },
        [&] { cv::resize(ein.Mat(), peer, cv::Size(aus.bild.columns, aus.bild.rows), 0, 0, cv::INTER_LINEAR); });
}
BENCHMARK(BM_PixelVerdopplungDetail_Slot220)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BlackWhiteShading_Slot334(benchmark::State& state)
{
    BildAlgorithmenInterface1 fassade;
    Bild16 bild(kFrame.zeilen, kFrame.spalten), schwarz(kFrame.zeilen, kFrame.spalten),
        faktoren(kFrame.zeilen, kFrame.spalten);
    // Reduces the dark frame to 0..255, small against the 14-bit image from which it is
    // subtracted.
    for (auto& p : schwarz.pixel)
        p = static_cast<std::uint16_t>(p >> 6);
    // Factors are fixed point with 16384 as 1.0. The low ten bits of the frame add 0..1023, which
    // gives gains from 1.0 to about 1.062.
    for (auto& p : faktoren.pixel)
        p = static_cast<std::uint16_t>(16384 + (p & 1023));
    cv::Mat differenz, peer;
    MitOpenCV(
        state, kFrame, Parallel(state, 0),
        [&] { return fassade.BlackWhiteShading2(16383, 64, &bild.bild, &schwarz.bild, &faktoren.bild); },
        [&] {
            // The difference saturates at 0 for unsigned pixels. The scale belongs inside
            // multiply, since a separate product would saturate at 65535 first: 8000 less 100,
            // times 16896, over 16384 is 8146.9, stored as 8147.
            cv::subtract(bild.Mat(), schwarz.Mat(), differenz);
            cv::multiply(differenz, faktoren.Mat(), peer, 1.0 / 16384.0);
        });
}
BENCHMARK(BM_BlackWhiteShading_Slot334)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Arguments: variant (0 fixed point, 1 single precision), OpenCV threading. The balance runs its
// rows in strips on OpenMP's team, beside its serial form.
void BM_WeissAbgleichMosaik_Slot328(benchmark::State& state)
{
    BildAlgorithmenInterface1 fassade;
    Bild16 mosaik(kFrame.zeilen, kFrame.spalten);
    Ebenen16 peerEbenen;
    const double pegel[3] = {1.7, 1.0, 1.3};
    const int variante = static_cast<int>(state.range(0));
    cv::Mat peer;
    // The serial comparison is requested unconditionally, as this row has no strip argument to
    // decide it. The peer scales a three-channel image, so it handles three values per pixel where
    // the mosaic has one.
    MitOpenCV(
        state, kFrame, Parallel(state, 1),
        [&] { return fassade.WeissAbgleichMosaik(16383, pegel, 0, 64, &mosaik.bild, variante); },
        [&] { cv::multiply(peerEbenen.verschachtelt, cv::Scalar(1.0, 1.7, 1.3), peer); }, true);
}
BENCHMARK(BM_WeissAbgleichMosaik_Slot328)->ArgsProduct({{0, 1}, {0, 1}})->UseManualTime()->Unit(benchmark::kMillisecond);

// Three passes of the box deconvolution against three box means and the weighted sums.
void BM_KastenEntfaltung3_Slot253(benchmark::State& state)
{
    BildAlgorithmenInterface1 fassade;
    Bild16 ein(kFrame.zeilen, kFrame.spalten), aus(kFrame.zeilen, kFrame.spalten);
    cv::Mat l1, l2, l3, summe;
    MitOpenCV(
        state, kFrame, Parallel(state, 0), [&] { return fassade.KastenEntfaltung3(8192, 1, &ein.bild, &aus.bild, 0); },
        [&] {
            // Each blur reads the previous result, so l1, l2 and l3 are the frame smoothed once,
            // twice and three times; the order of these calls matters.
            cv::blur(ein.Mat(), l1, cv::Size(3, 3), cv::Point(-1, -1), cv::BORDER_REFLECT_101);
            cv::blur(l1, l2, cv::Size(3, 3), cv::Point(-1, -1), cv::BORDER_REFLECT_101);
            cv::blur(l2, l3, cv::Size(3, 3), cv::Point(-1, -1), cv::BORDER_REFLECT_101);
            cv::addWeighted(ein.Mat(), 4.0, l1, -6.0, 0.0, summe);
            cv::addWeighted(summe, 1.0, l2, 4.0, 0.0, summe);
            cv::addWeighted(summe, 1.0, l3, -1.0, 0.0, summe);
        });
}
BENCHMARK(BM_KastenEntfaltung3_Slot253)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The facade's own cost: slot 91 next to the routine it runs (the "OpenCV" columns hold the
// direct call).
void BM_BildMaximum_Slot91(benchmark::State& state)
{
    BildAlgorithmenInterface1 fassade;
    Bild16 ein(kFrame.zeilen, kFrame.spalten), aus(kFrame.zeilen, kFrame.spalten), direkt(kFrame.zeilen, kFrame.spalten);
    // Threading is fixed to false because OpenCV takes no part, which is also why the registration
    // has no arguments. The two sides read the same input but write separate outputs.
    MitOpenCV(
        state, kFrame, false, [&] { return fassade.BildMaximum(&ein.bild, &aus.bild); },
        [&] { MaximumI2(ein.bild, direkt.bild); });
}
BENCHMARK(BM_BildMaximum_Slot91)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
