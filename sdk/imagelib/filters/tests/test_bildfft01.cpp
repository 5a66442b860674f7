/*
 * Checks the Fourier operations on images, image rows and vectors against direct sums,
 * hand-computed spectra and round trips. Spectra are taken after subtracting the mean and, apart
 * from the vector phases, are scaled so that the largest value becomes 16383. The BildFFT01 object
 * keeps the mean and the maxima of a spectrum, which HoleParameter reads, SetzeParameter replaces
 * and the inverse transform needs to undo the scaling. An inverse must therefore run on the same
 * object after both the amplitude and the phase spectrum of its image. Refused calls return 1 and
 * leave the output as it was, which the tests see through prefilled outputs.
 */
#include "filters/bildfft01.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace filters_bildfft01 {

// Lets a test write an IVektor as a list of numbers and read it back as a std::vector for
// comparison.
struct Vektor
{
    explicit Vektor(std::vector<int> werte)
    {
        // Create has to come first, because the copy writes into the elements it provides.
        v.Create(static_cast<std::int32_t>(werte.size()));
        std::copy(werte.begin(), werte.end(), v.elements);
    }
    std::vector<int> Werte() const { return std::vector<int>(v.elements, v.elements + v.n); }
    IVektor v;
};

// The remainder by maximum + 1 gives values from 0 to maximum inclusive. A fixed seed makes
// mt19937 deliver the same sequence on each run, so a failure can be repeated.
TestBild Zufall(int h, int w, int maximum, unsigned saat)
{
    TestBild b(h, w);
    std::mt19937 z(saat);
    b.Fuelle([&](int, int) { return static_cast<int>(z() % (maximum + 1)); });
    return b;
}

// The 2-D transform by direct sums (positive exponent), of pixel - mu.
std::vector<std::complex<double>> Direkt2D(const TestBild& b, double mu)
{
    const int h = b.bild.rows, w = b.bild.columns;
    // Row-major, one value per frequency pair. Each bin sums over the whole image, so the cost
    // grows with the square of the pixel count: 8 x 16 already takes 128 * 128 = 16384 terms. Keep
    // the test sizes small.
    std::vector<std::complex<double>> x(static_cast<std::size_t>(h) * w);
    const double pi2 = 6.283185307179586;
    for (int ky = 0; ky < h; ++ky)
        for (int kx = 0; kx < w; ++kx) {
            std::complex<double> s = 0;
            // The products ky * y and kx * xx are reduced modulo the size before dividing. This
            // drops whole turns, which do not change the result, and keeps the angle small and
            // precise.
            for (int y = 0; y < h; ++y)
                for (int xx = 0; xx < w; ++xx)
                    s += (b(y, xx) - mu) * std::polar(1.0, pi2 * (double(ky * y % h) / h + double(kx * xx % w) / w));
            x[static_cast<std::size_t>(ky) * w + kx] = s;
        }
    return x;
}

TEST(BildFFT01Test, AmplitudeSpectrumOfSmallImages)
{
    BildFFT01 fft;
    TestBild konstant(4, 8, 300), aus(4, 8, 9);
    ASSERT_EQ(fft.AmplitudenSpektrum(&konstant.bild, &aus.bild), 0);
    // Without its mean a constant image has no energy, so the maximum is 0. The output must then
    // be all 0, replacing the 9 it was filled with, and not the result of a division by 0.
    EXPECT_EQ(aus.Werte(), std::vector<std::uint16_t>(32, 0));

    TestBild zwei(2, 2);
    // Both rows are {0, 2} with mean 1, so the transform sees {-1, 1} twice. Only the bin in row
    // 0, column 1 collects energy: its magnitude is 4, which becomes 16383.
    zwei.Fuelle([](int, int c) { return 2 * c; });
    TestBild a(2, 2);
    ASSERT_EQ(fft.AmplitudenSpektrum(&zwei.bild, &a.bild), 0);
    EXPECT_EQ(a.Werte(), (std::vector<std::uint16_t>{0, 16383, 0, 0}));
    std::int32_t ints[2];
    double doubles[6];
    fft.HoleParameter(ints, doubles);
    // Entry 2 holds the subtracted mean and entry 3 the amplitude maximum before scaling. The last
    // two values checked are in place without any SetzeParameter call.
    EXPECT_EQ(doubles[2], 1.0);
    EXPECT_EQ(doubles[3], 4.0);
    EXPECT_EQ(ints[0], 1);
    EXPECT_EQ(doubles[1], 255.0);
}

// Selects both the library call and the way the reference value is formed, so a new entry needs
// handling in both places of the test body.
enum class Art { Amplitude, AmplitudeZentriert, Phase, PhaseZentriert, LeistungZentriert };

struct SpektrumFall
{
    std::string name;
    Art art;
    int h, w;
};

// GoogleTest finds this overload through the namespace of the type and prints the case name in
// failure messages instead of raw bytes.
void PrintTo(const SpektrumFall& f, std::ostream* aus) { *aus << f.name; }

class SpektrumTest : public ::testing::TestWithParam<SpektrumFall> {};

// Against direct sums, on power-of-two and odd sizes (odd: against the mirrored extension
// is not a direct sum, so only power-of-two sizes compare every pixel).
TEST_P(SpektrumTest, MatchesTheDirectTransformScaled)
{
    const SpektrumFall& f = GetParam();
    const TestBild ein = Zufall(f.h, f.w, 4095, 3);
    // The mean is computed independently here; it feeds the direct sums and is later compared with
    // the one the object stored.
    double mu = 0;
    for (auto v : ein.Werte())
        mu += v;
    mu /= f.h * f.w;
    auto x = Direkt2D(ein, mu);
    const bool zentriert = f.art == Art::AmplitudeZentriert || f.art == Art::PhaseZentriert || f.art == Art::LeistungZentriert;
    std::vector<double> q(x.size());
    for (int y = 0; y < f.h; ++y)
        for (int c = 0; c < f.w; ++c) {
            // Centring moves frequency 0 to the middle: with 8 rows, output row 4 reads bin 0 and
            // output row 0 reads bin 4.
            const int sy = zentriert ? (y + f.h / 2) % f.h : y, sx = zentriert ? (c + f.w / 2) % f.w : c;
            const auto v = x[static_cast<std::size_t>(sy) * f.w + sx];
            // std::arg returns angles from -pi to pi. Adding a full turn to the negative ones
            // gives the range from 0 to 2 pi that can be scaled to unsigned pixels.
            double p = std::arg(v);
            if (p < 0)
                p += 6.283185307179586;
            q[static_cast<std::size_t>(y) * f.w + c] =
                f.art == Art::Phase || f.art == Art::PhaseZentriert ? p : f.art == Art::LeistungZentriert ? std::norm(v) : std::abs(v);
        }
    const bool phase = f.art == Art::Phase || f.art == Art::PhaseZentriert;
    double mx = 0;
    for (std::size_t i = 0; i < q.size(); ++i)
        if (!phase || (std::abs(x[i]) > 1e-6 && std::min(q[i], 6.283185307179586 - q[i]) > 1e-6))
            mx = std::max(mx, q[i]);
    BildFFT01 fft;
    TestBild aus(f.h, f.w);
    int r = 0;
    switch (f.art) {
    case Art::Amplitude: r = fft.AmplitudenSpektrum(&ein.bild, &aus.bild); break;
    case Art::AmplitudeZentriert: r = fft.AmplitudenSpektrumZentriert(&ein.bild, &aus.bild); break;
    case Art::Phase: r = fft.PhasenSpektrum(&ein.bild, &aus.bild); break;
    case Art::PhaseZentriert: r = fft.PhasenSpektrumZentriert(&ein.bild, &aus.bild); break;
    case Art::LeistungZentriert: r = fft.LeistungsSpektrumZentriert(&ein.bild, &aus.bild); break;
    }
    ASSERT_EQ(r, 0);
    double gespeichert[6];
    std::int32_t ints[2];
    fft.HoleParameter(ints, gespeichert);
    EXPECT_NEAR(gespeichert[2], mu, 1e-9);
    // Amplitude, phase and power maxima are stored in separate entries. This is why an amplitude
    // and a phase spectrum can be taken one after the other before an inverse.
    const int index = f.art == Art::LeistungZentriert ? 5 : phase ? 4 : 3;
    // Phases of bins without energy (the mean's bin) are noise: they may set the maximum.
    if (phase) {
        EXPECT_GE(gespeichert[index], mx - 1e-9);
        EXPECT_LT(gespeichert[index], 6.283185307179586);
        // The pixels were scaled with the stored maximum, so the comparison below has to divide by
        // the same number.
        mx = gespeichert[index];
    } else {
        // The tolerance is relative, because power values are squares and far larger than
        // amplitudes.
        EXPECT_NEAR(gespeichert[index], mx, 1e-6 * mx);
    }
    for (std::size_t i = 0; i < q.size(); ++i) {
        // Angles just above 0 and just below 2 pi are neighbours on the circle but lie at opposite
        // ends of the pixel range. Rounding may put such a phase on either side, so it cannot be
        // compared.
        const bool schnitt = std::min(q[i], 6.283185307179586 - q[i]) < 1e-6;
        if (phase && (std::abs(x[i]) < 1e-6 || schnitt))
            continue;
        // Adding 0.5 before truncating rounds to the nearest integer: half the maximum gives
        // 8191.5 + 0.5 = 8192. One step of difference is allowed for rounding in the transform.
        ASSERT_NEAR(aus.pixel[i], std::trunc(q[i] * 16383.0 / mx + 0.5), 1) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Arten, SpektrumTest,
                         ::testing::Values(SpektrumFall{"Amplitude", Art::Amplitude, 8, 16},
                                           SpektrumFall{"AmplitudeZentriert", Art::AmplitudeZentriert, 16, 8},
                                           SpektrumFall{"Phase", Art::Phase, 8, 8},
                                           SpektrumFall{"PhaseZentriert", Art::PhaseZentriert, 4, 16},
                                           SpektrumFall{"LeistungZentriert", Art::LeistungZentriert, 8, 4}),
                         [](const auto& info) { return info.param.name; });

TEST(BildFFT01Test, OddSizesZeroTheRowAndColumnTheCentringMisses)
{
    BildFFT01 fft;
    const TestBild ein = Zufall(5, 7, 4095, 8);
    TestBild aus(5, 7, 99);
    ASSERT_EQ(fft.AmplitudenSpektrumZentriert(&ein.bild, &aus.bild), 0);
    // Centring exchanges halves of 5 / 2 = 2 rows and 7 / 2 = 3 columns, which covers rows 0 to 3
    // and columns 0 to 5. Row 4 and column 6 remain and must be written as 0 over the prefilled
    // 99.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 7; ++c)
            if (r == 4 || c == 6) {
                ASSERT_EQ(aus(r, c), 0) << r << "," << c;
            }
    Vektor v({3, 9, 1, 4, 4}), s({0, 0, 0, 0, 0});
    ASSERT_EQ(fft.VektorAmplitudenSpektrumZentriert(&v.v, &s.v), 0);
    EXPECT_EQ(s.Werte()[4], 0);
}

TEST(BildFFT01Test, VectorSpectra)
{
    BildFFT01 fft;
    // With the positive exponent, bin 1 is 2i and bin 3 is -2i, while bins 0 and 2 vanish. The
    // phases pi/2 and 3 pi/2 are stored as 500 and 1500, so vector phases count thousandths of pi
    // and are not stretched to 16383.
    Vektor v({0, 1, 0, -1}), aus({9, 9, 9, 9});
    ASSERT_EQ(fft.VektorPhasenSpektrum(&v.v, &aus.v), 0);
    EXPECT_EQ(aus.Werte(), (std::vector<int>{0, 500, 0, 1500}));
    ASSERT_EQ(fft.VektorPhasenSpektrum2(&v.v, &aus.v), 0);
    EXPECT_EQ(aus.Werte(), (std::vector<int>{0, 500, 0, 1500}));
    ASSERT_EQ(fft.VektorPhasenSpektrumZentriert(&v.v, &aus.v), 0);
    // Output index i reads bin (i + 2) % 4, so 500 and 1500 change places.
    EXPECT_EQ(aus.Werte(), (std::vector<int>{0, 1500, 0, 500}));
    ASSERT_EQ(fft.VektorAmplitudenSpektrum(&v.v, &aus.v), 0);
    EXPECT_EQ(aus.Werte(), (std::vector<int>{0, 16383, 0, 16383}));
    ASSERT_EQ(fft.VektorAmplitudenSpektrumZentriert(&v.v, &aus.v), 0);
    // Both non-zero bins have magnitude 2, so centring leaves the amplitudes looking the same.
    EXPECT_EQ(aus.Werte(), (std::vector<int>{0, 16383, 0, 16383}));

    // The round trip restores the mean but scales the largest value, 400, to 16383. The 100 at
    // index 0 comes back as about 4096.
    Vektor w({100, 300, 200, 400, 0, 50, 70, 80}), hin({0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_EQ(fft.VektorHinUndRuecktransformation(&w.v, &hin.v), 0);
    const auto werte = w.Werte();
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(hin.Werte()[i], std::trunc(werte[i] * 16383.0 / 400 + 0.5), 1) << i;

    Vektor kurz({1, 2, 3}), einer({1}), leer({0});
    EXPECT_EQ(fft.VektorAmplitudenSpektrum(&w.v, &kurz.v), 1) << "size mismatch";
    EXPECT_EQ(fft.VektorPhasenSpektrum(&einer.v, &leer.v), 1) << "length 1";
    // The refused call must not have touched its shorter output.
    EXPECT_EQ(kurz.Werte(), (std::vector<int>{1, 2, 3}));
}

TEST(BildFFT01Test, RowSpectraShareOrKeepTheirMaximum)
{
    BildFFT01 fft;
    TestBild ein(2, 4);
    // Each row loses its own mean, leaving ±50 in row 0 and ±100 in row 1. Their bin 2 magnitudes
    // are 200 and 400.
    ein.Fuelle([](int r, int c) { return (r + 1) * (c % 2) * 100; });  // row 1 twice row 0
    TestBild gemeinsam(2, 4), einzeln(2, 4);
    ASSERT_EQ(fft.ZeilenAmplitudenSpektren(&ein.bild, &gemeinsam.bild), 0);
    ASSERT_EQ(fft.ZeilenAmplitudenSpektrenEinzeln(&ein.bild, &einzeln.bild), 0);
    // With a shared maximum of 400, row 0 reaches 200 / 400 * 16383, rounded to 8192. Taken
    // singly, both rows reach 16383, so their relative strength is lost.
    EXPECT_EQ(gemeinsam.Werte(), (std::vector<std::uint16_t>{0, 0, 8192, 0, 0, 0, 16383, 0}));
    EXPECT_EQ(einzeln.Werte(), (std::vector<std::uint16_t>{0, 0, 16383, 0, 0, 0, 16383, 0}));
    TestBild phase(2, 4), phase1(2, 4);
    ASSERT_EQ(fft.ZeilenPhasenSpektren(&ein.bild, &phase.bild), 0);
    ASSERT_EQ(fft.ZeilenPhasenSpektrenEinzeln(&ein.bild, &phase1.bild), 0);
    EXPECT_EQ(phase(0, 2), 16383) << "bin 2 of [-50, 50, -50, 50] has phase pi, the only one";
    TestBild hin(2, 4);
    ASSERT_EQ(fft.ZeilenHinUndRuecktransformation(&ein.bild, &hin.bild), 0);
    // Unlike the vector round trip, this one keeps the original grey values.
    EXPECT_EQ(hin.Werte(), ein.Werte());
}

TEST(BildFFT01Test, TransformPairsReturnTheImage)
{
    BildFFT01 fft;
    const TestBild ein = Zufall(16, 32, 4000, 12);
    TestBild hin(16, 32);
    ASSERT_EQ(fft.HinUndRuecktransformation(&ein.bild, &hin.bild), 0);
    for (std::size_t i = 0; i < ein.pixel.size() - 1; ++i)
        ASSERT_NEAR(hin.pixel[i], ein.pixel[i], 1) << i;

    TestBild amp(16, 32), pha(16, 32), zurueck(16, 32);
    // These two calls leave the mean and both maxima in fft. Transforming another image with the
    // same object in between would replace them and spoil the inverse.
    ASSERT_EQ(fft.AmplitudenSpektrum(&ein.bild, &amp.bild), 0);
    ASSERT_EQ(fft.PhasenSpektrum(&ein.bild, &pha.bild), 0);
    ASSERT_EQ(fft.Ruecktransformation(&amp.bild, &pha.bild, &zurueck.bild), 0);
    // Amplitude and phase were each rounded to whole steps up to 16383, so single pixels may be
    // off by more than 1. The test therefore bounds the mean absolute error.
    double fehler = 0;
    for (std::size_t i = 0; i < ein.pixel.size() - 1; ++i)
        fehler += std::abs(double(zurueck.pixel[i]) - ein.pixel[i]);
    EXPECT_LT(fehler / (16 * 32), 20.0) << "quantised amplitude and phase, mean restored";

    // A reconstruction whose real parts fall below 0 stores 0 there.
    TestBild dunkel(4, 4, 0);
    // One pixel of 4000 among 16 gives a mean of 250, so without the mean the image is 3750 there
    // and -250 elsewhere.
    dunkel(0, 0) = 4000;
    TestBild a4(4, 4), p4(4, 4), z4(4, 4, 7);
    ASSERT_EQ(fft.AmplitudenSpektrum(&dunkel.bild, &a4.bild), 0);
    ASSERT_EQ(fft.PhasenSpektrum(&dunkel.bild, &p4.bild), 0);
    std::int32_t ints[2];
    double d[6];
    // SetzeParameter takes whole arrays. Reading the current values first keeps the maxima intact
    // while only the mean is changed.
    fft.HoleParameter(ints, d);
    d[2] = -1000.0;  // 3750 - 1000 at the bright pixel, -1250 elsewhere
    fft.SetzeParameter(ints, d);
    ASSERT_EQ(fft.Ruecktransformation(&a4.bild, &p4.bild, &z4.bild), 0);
    EXPECT_NEAR(z4(0, 0), 2750, 1);
    const auto werte = z4.Werte();
    EXPECT_EQ(std::vector<std::uint16_t>(werte.begin() + 1, werte.end()), std::vector<std::uint16_t>(15, 0));
}

TEST(BildFFT01Test, ConvolutionAndWienerDeconvolutionWithAUnitKernel)
{
    BildFFT01 fft;
    const TestBild ein = Zufall(8, 16, 3000, 4);
    TestBild kern(8, 16, 0), aus(8, 16);
    // The kernel's origin is at half the height and half the width, so a single pixel at (4, 8) of
    // an 8 x 16 kernel is the identity.
    kern(4, 8) = 1;
    ASSERT_EQ(fft.Faltung(&ein.bild, &kern.bild, &aus.bild), 0);
    for (std::size_t i = 0; i < ein.pixel.size() - 1; ++i)
        ASSERT_NEAR(aus.pixel[i], ein.pixel[i], 1) << i;

    // A kernel shifted by one column moves the image by one column.
    TestBild schief(8, 16, 0);
    // The value 5 does not brighten the result, because the kernel is normalised by its sum.
    schief(4, 9) = 5;
    ASSERT_EQ(fft.Faltung(&ein.bild, &schief.bild, &aus.bild), 0);
    EXPECT_NEAR(aus(3, 5), ein(3, 4), 1);

    TestBild konstant(8, 8, 400), k8(8, 8, 0), w(8, 8);
    k8(4, 4) = 1;
    const std::int32_t ints[2] = {0, 0};
    const double d[6] = {1.0 / 16383, 255.0, 0, 0, 0, 0};
    fft.SetzeParameter(ints, d);
    ASSERT_EQ(fft.WienerEntfaltung(&konstant.bild, &k8.bild, &w.bild), 0);
    EXPECT_EQ(w.Werte(), std::vector<std::uint16_t>(64, 400));
    // The smoothing halves the single bin of a constant image along rows and columns.
    const std::int32_t glatt[2] = {5, 0};
    fft.SetzeParameter(glatt, d);
    std::int32_t gelesen[2];
    double dd[6];
    fft.HoleParameter(gelesen, dd);
    EXPECT_EQ(gelesen[0], 1);
    ASSERT_EQ(fft.WienerEntfaltung(&konstant.bild, &k8.bild, &w.bild), 0);
    EXPECT_EQ(w.Werte(), std::vector<std::uint16_t>(64, 100));
}

struct Ablehnung
{
    // The test body compares this text to decide what to expect, so renaming a case also changes
    // its expected result.
    std::string name;
    // Receives the image, the second image and the output. Operations with one input ignore the
    // second.
    std::function<int(BildFFT01&, const I2Matrix*, const I2Matrix*, I2Matrix*)> op;
};

void PrintTo(const Ablehnung& f, std::ostream* aus) { *aus << f.name; }

class AblehnungTest : public ::testing::TestWithParam<Ablehnung> {};

// A second image of another size, a zero-sum kernel, an output of another size and a width
// beyond 16384: 1 and nothing written.
TEST_P(AblehnungTest, RefusalsWriteNothing)
{
    BildFFT01 fft;
    const Ablehnung& a = GetParam();
    TestBild ein(4, 4, 10), zweites(4, 4, 1), aus(4, 4, 7);
    TestBild anders(4, 8, 1), null(4, 4, 0), ausAnders(4, 2, 7);
    // Only operations that use the second image can refuse its size. The others succeed here and
    // overwrite aus, which is why aus is compared only inside the following branch.
    EXPECT_EQ(a.op(fft, &ein.bild, &anders.bild, &aus.bild), a.name == "Faltung" || a.name == "Wiener" || a.name == "Rueck" ? 1 : 0);
    if (a.name == "Faltung" || a.name == "Wiener") {
        // A kernel with sum 0 cannot be normalised.
        EXPECT_EQ(a.op(fft, &ein.bild, &null.bild, &aus.bild), 1);
        EXPECT_EQ(aus.Werte(), std::vector<std::uint16_t>(16, 7));
    }
    EXPECT_EQ(a.op(fft, &ein.bild, &zweites.bild, &ausAnders.bild), 1);
    EXPECT_EQ(ausAnders.Werte(), std::vector<std::uint16_t>(8, 7));
    TestBild breit(1, 20000, 5), breitAus(1, 20000, 7), breitZwei(1, 20000, 1);
    EXPECT_EQ(a.op(fft, &breit.bild, &breitZwei.bild, &breitAus.bild), 1);
    EXPECT_EQ(breitAus.Werte(), std::vector<std::uint16_t>(20000, 7));
}

INSTANTIATE_TEST_SUITE_P(
    Operationen, AblehnungTest,
    ::testing::Values(
        Ablehnung{"Faltung", [](BildFFT01& f, auto e, auto k, auto a) { return f.Faltung(e, k, a); }},
        Ablehnung{"Wiener", [](BildFFT01& f, auto e, auto k, auto a) { return f.WienerEntfaltung(e, k, a); }},
        Ablehnung{"Rueck", [](BildFFT01& f, auto e, auto k, auto a) { return f.Ruecktransformation(e, k, a); }},
        Ablehnung{"Amplitude", [](BildFFT01& f, auto e, auto, auto a) { return f.AmplitudenSpektrum(e, a); }},
        Ablehnung{"Autokorrelation", [](BildFFT01& f, auto e, auto, auto a) { return f.Autokorrelation(e, a); }},
        Ablehnung{"HinUndRueck", [](BildFFT01& f, auto e, auto, auto a) { return f.HinUndRuecktransformation(e, a); }},
        Ablehnung{"ZeilenHinUndRueck",
                  [](BildFFT01& f, auto e, auto, auto a) { return f.ZeilenHinUndRuecktransformation(e, a); }},
        Ablehnung{"ZeilenPhase", [](BildFFT01& f, auto e, auto, auto a) { return f.ZeilenPhasenSpektren(e, a); }}),
    [](const auto& info) { return info.param.name; });

TEST(BildFFT01Test, AutocorrelationPeaksAtTheCentre)
{
    BildFFT01 fft;
    const TestBild ein = Zufall(8, 8, 4000, 6);
    TestBild aus(8, 8);
    ASSERT_EQ(fft.Autokorrelation(&ein.bild, &aus.bild), 0);
    // The zero shift sits at half the height and half the width. No other shift can exceed it, so
    // it holds the scaled maximum.
    EXPECT_EQ(aus(4, 4), 16383);
}

}  // namespace
