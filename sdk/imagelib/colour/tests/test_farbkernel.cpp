/*
 * Runs the colour-matrix kernels on seeded random planes, Bayer mosaics and 8-bit images, and
 * compares their integer output exactly with a plain scalar reference. For the fixed-point kernels
 * a coefficient object is computed from the same matrix and limits, turned into a Schritt, and
 * applied sample by sample through the helpers in referenz.h. Many kernels overwrite their input,
 * so the tests keep an untouched copy for the reference and restore the working data before the
 * next call. Smaller cases with hand-worked numbers cover saturation, the choice between two
 * matrices, the gamut lift and refused sizes.
 */
#include "colour/farbkernel.h"

#include "referenz.h"

#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "core/i1matrix.h"
#include "core/i2matrix.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace colour_farbkernel {

using referenz::Schritt;
using Ebenen = std::array<std::vector<std::uint16_t>, 3>;

// A table indexed by an output value needs kMax + 1 entries, because kMax itself is a valid index.
constexpr int kMax = 16383;
const double kEinheit[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// Elements of a braced list are evaluated left to right, so the planes are drawn in channel order
// and a seed gives the same data again.
Ebenen ZufallsEbenen(referenz::Zufall& z, std::size_t n, int hoch)
{
    return {z.Ebene(n, hoch), z.Ebene(n, hoch), z.Ebene(n, hoch)};
}

// Expected planes for one step. All three channels are read from ein and written to aus; working
// in a single set of planes would let a result overwrite a sample that is still needed.
Ebenen ReferenzEbenen(const Schritt& s, const Ebenen& ein)
{
    Ebenen aus = ein;
    for (std::size_t i = 0; i < ein[0].size(); ++i) {
        const std::int64_t x[3] = {referenz::Halte(ein[0][i], s, 0), referenz::Halte(ein[1][i], s, 1),
                                   referenz::Halte(ein[2][i], s, 2)};
        std::int32_t y[3];
        referenz::Pixel(s, x, y);
        for (int k = 0; k < 3; ++k)
            aus[k][i] = static_cast<std::uint16_t>(y[k]);
    }
    return aus;
}

// One plane kernel, run on the planes, and how its reference is configured.
struct Ebenenfall
{
    // Used only to identify the kernel in a failure message.
    std::string name;
    std::function<int(Ebenen&, int, int)> kernel;
    // Builds the step when the case is run, so the table below can combine limits, offset and
    // look-up table as small lambdas.
    std::function<Schritt()> schritt;
};

TEST(FarbkernelTest, FixedPointPlaneKernelsMatchTheReference)
{
    referenz::Zufall z(11);
    double m[9];
    z.Matrix(m);
    const int offset = 300;
    const std::int32_t weiss[3] = {16000, 11000, 7000};
    // One entry per output value up to kMax. The white limits above are lower than kMax, so the
    // same table serves both families of kernels.
    std::vector<std::uint16_t> lut = z.Ebene(kMax + 1, 65535);
    auto amMaximum = [&](int o) {
        FarbtransformationsKoeffizienten000 k;
        k.Berechne(o, kMax, m);
        // The flag is false for a single common maximum and true where the coefficients come from
        // white limits per channel.
        return referenz::AusKoeffizienten(k, false);
    };
    auto anGrenzen = [&](int o) {
        FarbtransformationsKoeffizienten000 k;
        k.BerechneMitWeissgrenzen(o, weiss, m);
        return referenz::AusKoeffizienten(k, true);
    };
    // Takes the step by value and adds the table's address; the vector behind it lives until the
    // end of the test.
    auto mitLut = [&](Schritt s) {
        s.lut = lut.data();
        return s;
    };
    // Eight kernels, from three independent choices: common maximum or white limits, with or
    // without offset, with or without table. Kernels that take no offset are compared with a
    // reference built for offset 0.
    const std::vector<Ebenenfall> faelle = {
        {"An", [&](Ebenen& e, int s, int r) { return WendeFarbtransformationAn(kMax, m, s, r, e[0].data(), e[1].data(), e[2].data()); },
         [&] { return amMaximum(0); }},
        {"MitLut", [&](Ebenen& e, int s, int r) { return WendeFarbtransformationMitLutAn(kMax, m, s, r, e[0].data(), e[1].data(), e[2].data(), lut.data()); },
         [&] { return mitLut(amMaximum(0)); }},
        {"2", [&](Ebenen& e, int s, int r) { return WendeFarbtransformation2An(weiss, m, s, r, e[0].data(), e[1].data(), e[2].data()); },
         [&] { return anGrenzen(0); }},
        {"2MitLut", [&](Ebenen& e, int s, int r) { return WendeFarbtransformation2MitLutAn(weiss, m, s, r, e[0].data(), e[1].data(), e[2].data(), lut.data()); },
         [&] { return mitLut(anGrenzen(0)); }},
        {"MitOffset", [&](Ebenen& e, int s, int r) { return WendeFarbtransformationMitOffsetAn(offset, kMax, m, s, r, e[0].data(), e[1].data(), e[2].data()); },
         [&] { return amMaximum(offset); }},
        {"MitOffsetUndLut", [&](Ebenen& e, int s, int r) { return WendeFarbtransformationMitOffsetUndLutAn(offset, kMax, m, s, r, e[0].data(), e[1].data(), e[2].data(), lut.data()); },
         [&] { return mitLut(amMaximum(offset)); }},
        {"2MitOffset", [&](Ebenen& e, int s, int r) { return WendeFarbtransformation2MitOffsetAn(offset, weiss, m, s, r, e[0].data(), e[1].data(), e[2].data()); },
         [&] { return anGrenzen(offset); }},
        {"2MitOffsetUndLut", [&](Ebenen& e, int s, int r) { return WendeFarbtransformation2MitOffsetUndLutAn(offset, weiss, m, s, r, e[0].data(), e[1].data(), e[2].data(), lut.data()); },
         [&] { return mitLut(anGrenzen(offset)); }},
    };
    // The samples range beyond kMax and the white limits, so holding at the limit is exercised
    // too. 37 x 23 gives 851 pixels, an odd count, which leaves a remainder for any kernel that
    // works in groups of pixels.
    const Ebenen ein = ZufallsEbenen(z, 37 * 23, 17000);
    for (const Ebenenfall& f : faelle) {
        Ebenen e = ein;
        EXPECT_EQ(f.kernel(e, 37, 23), 0) << f.name;
        EXPECT_EQ(e, ReferenzEbenen(f.schritt(), ein)) << f.name;
        // A width of 0 counts as success, not as an error, and must leave the planes as they were.
        Ebenen leer = ein;
        EXPECT_EQ(f.kernel(leer, 0, 23), 0) << f.name;
        EXPECT_EQ(leer, ein) << f.name;
    }
}

TEST(FarbkernelTest, IdentityOffsetAndSaturation)
{
    // Identity, offset 0: samples up to the maximum unchanged, above it the maximum.
    std::vector<std::uint16_t> p{0, 1, 500, kMax, kMax + 1, 65535};
    Ebenen e{p, p, p};
    WendeFarbtransformationAn(kMax, kEinheit, 6, 1, e[0].data(), e[1].data(), e[2].data());
    EXPECT_EQ(e[0], (std::vector<std::uint16_t>{0, 1, 500, kMax, kMax, kMax}));
    // Below the offset a channel contributes negatively; a negative sum gives 0.
    const double mische[9] = {0.5, 0.5, 0, 0, 1, 0, 0, 0, 1};
    Ebenen o{std::vector<std::uint16_t>{1100, 50}, std::vector<std::uint16_t>{50, 1100}, std::vector<std::uint16_t>{0, 0}};
    // In pixel 0, red is 1100 - 100 = 1000 and green 50 - 100 = -50. Holding green at 0 first
    // would give 550 instead of 522.
    WendeFarbtransformationMitOffsetAn(100, 1100, mische, 2, 1, o[0].data(), o[1].data(), o[2].data());
    EXPECT_EQ(o[0][0], 522);  // (1000 x 0.5 - 50 x 0.5) x 1100 / 1000, truncated
    // Green's row takes green alone, so its sum is -50 and the result is held at 0.
    EXPECT_EQ(o[1][0], 0);
    // White limits: a pixel at its limits saturates where the row sum reaches the floor.
    const std::int32_t weiss[3] = {1000, 1000, 1000};
    const double schwach[9] = {1, 0, 0, 0, 0.9, 0, 0, 0, 1};
    Ebenen w{std::vector<std::uint16_t>{1000}, std::vector<std::uint16_t>{1200}, std::vector<std::uint16_t>{990}};
    // Green enters as 1200, is held at its limit 1000 and gives 1000 x 0.9 = 900. Its row sum is
    // too low for the lift to full value, so 900 stays.
    WendeFarbtransformation2An(weiss, schwach, 1, 1, w[0].data(), w[1].data(), w[2].data());
    EXPECT_EQ(w[0][0], 1000);
    EXPECT_EQ(w[1][0], 900);
    EXPECT_EQ(w[2][0], 990);  // below 0.9961 of the white limit: its own sum
}

TEST(FarbkernelTest, TwoMatrixPlaneKernels)
{
    referenz::Zufall z(5);
    double a[9], b[9];
    z.Matrix(a);
    z.Matrix(b);
    Ebenen ein = ZufallsEbenen(z, 400, 5000);
    // 4000 lies below the maximum 4095, so the tie comes from the samples themselves and not from
    // clamping.
    ein[0][0] = ein[1][0] = ein[2][0] = 4000;  // equal values take the second matrix
    struct Fall
    {
        const char* name;
        int (*kernel)(int, const double*, const double*, int, int, std::uint16_t*, std::uint16_t*, std::uint16_t*);
        // Channel numbers of the comparison: the first matrix applies where channel erster is
        // strictly below channel zweiter, otherwise the second.
        int erster, zweiter;
    };
    const Fall faelle[] = {{"RG", WendeFarbtransformationRGAn, 0, 1},
                           {"BG", WendeFarbtransformationBGAn, 2, 1},
                           {"RB", WendeFarbtransformationRBAn, 0, 2}};
    // One object holds both coefficient sets for a common maximum, so a single calculation serves
    // the three kernels.
    FarbtransformationsKoeffizienten001 k;
    k.Berechne(4095, a, b);
    for (const Fall& f : faelle) {
        Ebenen e = ein;
        f.kernel(4095, a, b, 20, 20, e[0].data(), e[1].data(), e[2].data());
        for (std::size_t i = 0; i < ein[0].size(); ++i) {
            // Clamping comes before the comparison and can decide it: 4500 and 4800 both become
            // 4095, count as equal and take the second matrix.
            const std::int64_t x[3] = {std::min<int>(ein[0][i], 4095), std::min<int>(ein[1][i], 4095),
                                       std::min<int>(ein[2][i], 4095)};
            Schritt s;
            std::copy_n(x[f.erster] < x[f.zweiter] ? k.KoeffizientenA : k.KoeffizientenB, 9, s.c);
            // The step is filled by hand, as this coefficient class carries two matrices; cap and
            // overflow value are both the full value.
            s.kappe = s.ueber = k.Vollwert;
            std::int32_t y[3];
            referenz::Pixel(s, x, y);
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(e[c][i], y[c]) << f.name << " " << i;
        }
    }
}

TEST(FarbkernelTest, FloatingPointAndTableKernels)
{
    referenz::Zufall z(9);
    double m[9];
    z.Matrix(m);
    const Ebenen ein = ZufallsEbenen(z, 500, 17000);
    Ebenen f = ein, d = ein, t = ein;
    EXPECT_EQ(WendeFarbtransformationFloatAn(kMax, m, 25, 20, f[0].data(), f[1].data(), f[2].data()), 0);
    EXPECT_EQ(WendeFarbtransformationDoubleAn(kMax, m, 25, 20, d[0].data(), d[1].data(), d[2].data()), 0);
    EXPECT_EQ(WendeFarbtransformationEinfachAn(kMax, m, 25, 20, t[0].data(), t[1].data(), t[2].data()), 0);
    // Range checks come before the cast, because converting a double outside the range of int is
    // undefined. Inside the range the cast truncates, so 522.9 gives 522.
    auto halte = [](double v) { return v <= 0 ? 0 : v >= kMax ? kMax : static_cast<int>(v); };
    for (std::size_t i = 0; i < ein[0].size(); ++i) {
        const int x[3] = {std::min<int>(ein[0][i], kMax), std::min<int>(ein[1][i], kMax), std::min<int>(ein[2][i], kMax)};
        for (int r = 0; r < 3; ++r) {
            // The results are compared exactly, so the order of the additions matters: red plus
            // green first, then blue, with every operand converted to float beforehand. Another
            // grouping can round differently and change the truncated integer.
            const float yf = (static_cast<float>(x[0]) * static_cast<float>(m[3 * r]) +
                              static_cast<float>(x[1]) * static_cast<float>(m[3 * r + 1])) +
                             static_cast<float>(x[2]) * static_cast<float>(m[3 * r + 2]);
            const double yd = (x[0] * m[3 * r] + x[1] * m[3 * r + 1]) + x[2] * m[3 * r + 2];
            // The table kernel is held to the same double-precision sum, in the same order, as the
            // double kernel.
            const double yt = (x[0] * m[3 * r] + x[1] * m[3 * r + 1]) + x[2] * m[3 * r + 2];
            ASSERT_EQ(f[r][i], halte(yf));
            ASSERT_EQ(d[r][i], halte(yd));
            ASSERT_EQ(t[r][i], halte(yt));
        }
    }
    // The largest accepted maximum is 65525; one more is refused with -1. The planes are restored
    // between the two calls because the accepted one has rewritten them, and the last check needs
    // the original input.
    Ebenen grenze = ein;
    EXPECT_EQ(WendeFarbtransformationEinfachAn(65525, m, 25, 20, grenze[0].data(), grenze[1].data(), grenze[2].data()), 0);
    grenze = ein;
    EXPECT_EQ(WendeFarbtransformationEinfachAn(65526, m, 25, 20, grenze[0].data(), grenze[1].data(), grenze[2].data()), -1);
    EXPECT_EQ(grenze, ein);
}

TEST(FarbkernelTest, GamutLiftOnPlanes)
{
    // Indexed by sample value from 0 to the maximum 1000 inclusive. Values under 100 are raised to
    // 100 and the others map to themselves, so only dark samples ask for a lift.
    std::vector<std::uint16_t> tabelle(1001);
    for (int v = 0; v <= 1000; ++v)
        tabelle[v] = static_cast<std::uint16_t>(v < 100 ? 100 : v);
    std::vector<std::uint16_t> r{50, 500, 2000}, g{500, 500, 600}, b{20, 990, 10};
    // The matrices only point at the vectors, so what the kernel writes shows up in r, g and b.
    I2Matrix pr{1, 3, r.data()}, pg{1, 3, g.data()}, pb{1, 3, b.data()};
    // The largest lift among the three channels is added to all of them, which keeps their
    // differences. Pixel 0 asks for 50 in red, 0 in green and 80 in blue, so 80 is added
    // throughout: 130, 580, 100. In pixel 2 red becomes 1000 + 90 and is held at 1000.
    WendeFarbGamutKorrekturAn(&pr, &pg, &pb, 1000, tabelle.data());
    // d = 80 (from blue 20), d = 0, d = 90 (blue 10; red held at the maximum for the look-up).
    EXPECT_EQ(r, (std::vector<std::uint16_t>{130, 500, 1000}));
    EXPECT_EQ(g, (std::vector<std::uint16_t>{580, 500, 690}));
    EXPECT_EQ(b, (std::vector<std::uint16_t>{100, 990, 100}));
    // A maximum outside 0..65535 leaves the planes unchanged.
    WendeFarbGamutKorrekturAn(&pr, &pg, &pb, -1, tabelle.data());
    EXPECT_EQ(r[0], 130);
}

// --- Bayer ---------------------------------------------------------------------------------

struct Mosaik
{
    int zeilen, spalten;
    std::vector<std::uint16_t> p;
    // A view into p without ownership. Assigning to the mosaic may move the buffer, so the tests
    // take a new view after restoring the samples.
    I2Matrix Bild() { return I2Matrix{zeilen, spalten, p.data()}; }
};

// Reference of the block step with a per-block choice of the step.
template <class Wahl>
Mosaik ReferenzBayer(int muster, const Mosaik& ein, Wahl wahl)
{
    // Samples are read from ein and results go to aus. Rows and columns must be even, since the
    // loop below steps by whole 2 x 2 blocks.
    Mosaik aus = ein;
    int dz[4], ds[4];
    // Gives the row and column inside the block for red, the two greens and blue, in that order.
    // All later indices 0 to 3 follow it.
    referenz::Lage(muster, dz, ds);
    for (int z = 0; z < ein.zeilen; z += 2)
        for (int s = 0; s < ein.spalten; s += 2) {
            std::int64_t roh[4];
            for (int k = 0; k < 4; ++k)
                roh[k] = ein.p[static_cast<std::size_t>(z + dz[k]) * ein.spalten + s + ds[k]];
            // The choice sees the raw block, before any sample is held at its limit.
            const Schritt& st = wahl(roh);
            const int kanal[4] = {0, 1, 1, 2};
            std::int64_t x[4];
            for (int k = 0; k < 4; ++k)
                x[k] = referenz::Halte(roh[k], st, kanal[k]);
            // The shift rounds down: greens 101 and 104 give 205 >> 1 = 102. Red and blue use this
            // mean, while each green output is computed from its own green sample, so the two
            // greens remain distinct.
            const std::int64_t gm = (x[1] + x[2]) >> 1;
            const std::int64_t y[4] = {st.c[0] * x[0] + st.c[1] * gm + st.c[2] * x[3],
                                       st.c[3] * x[0] + st.c[4] * x[1] + st.c[5] * x[3],
                                       st.c[3] * x[0] + st.c[4] * x[2] + st.c[5] * x[3],
                                       st.c[6] * x[0] + st.c[7] * gm + st.c[8] * x[3]};
            for (int k = 0; k < 4; ++k)
                aus.p[static_cast<std::size_t>(z + dz[k]) * ein.spalten + s + ds[k]] =
                    static_cast<std::uint16_t>(referenz::Aus(y[k], st));
        }
    return aus;
}

// Reference step for white limits per channel, shared by the Bayer tests; the offset is applied to
// all channels.
Schritt AnGrenzen(int offset, const std::int32_t* weiss, const double* m)
{
    FarbtransformationsKoeffizienten000 k;
    k.BerechneMitWeissgrenzen(offset, weiss, m);
    return referenz::AusKoeffizienten(k, true);
}

TEST(FarbkernelTest, BayerKernelsMatchTheReferenceForEveryPattern)
{
    referenz::Zufall z(21);
    double a[9], b[9];
    z.Matrix(a);
    z.Matrix(b);
    const int offset = 200;
    const std::int32_t weiss[3] = {15000, 12000, 9000};
    // 15001 entries, because the highest white limit is 15000 and that value is itself an index.
    const std::vector<std::uint16_t> lut = z.Ebene(15001, 65535);
    const Mosaik ein{12, 18, z.Ebene(12 * 18, 16383)};
    const Schritt sa = AnGrenzen(offset, weiss, a);
    const Schritt sb = AnGrenzen(offset, weiss, b);
    // A copy, so that sa stays without a table for the kernels that use none.
    Schritt saLut = sa;
    saLut.lut = lut.data();
    // The ratio of the red to the green white limit with ten fractional bits: 15000 x 1024 / 12000
    // = 1280, that is 1.25. With offset 200 a green of 1000 gives (800 x 1280) >> 10 = 1000, so
    // red samples below 1200 take the first matrix.
    const std::int64_t verhaeltnis = 15000 * 1024 / 12000;
    for (int muster = 0; muster <= 4; ++muster) {
        Mosaik m = ein;
        I2Matrix bild = m.Bild();
        EXPECT_EQ(WendeFarbtransformationBMAn(muster, offset, weiss, a, &bild), 0);
        EXPECT_EQ(m.p, ReferenzBayer(muster, ein, [&](const std::int64_t*) -> const Schritt& { return sa; }).p) << muster;

        // The previous kernel has overwritten the mosaic, so samples and view are both renewed
        // before the next call.
        m = ein;
        bild = m.Bild();
        WendeFarbtransformationBMMitLutAn(muster, offset, weiss, a, &bild, lut.data());
        EXPECT_EQ(m.p, ReferenzBayer(muster, ein, [&](const std::int64_t*) -> const Schritt& { return saLut; }).p);

        // Gamut kernel with pedestal 0 is the plain block kernel.
        m = ein;
        bild = m.Bild();
        // No table is passed, so with pedestal 0 the kernel has to work without reading one.
        WendeFarbGamutKorrekturBMAn(muster, offset, weiss, a, 0, nullptr, &bild);
        EXPECT_EQ(m.p, ReferenzBayer(muster, ein, [&](const std::int64_t*) -> const Schritt& { return sa; }).p);

        struct Paar
        {
            int (*kernel)(int, int, const std::int32_t*, const double*, const double*, I2Matrix*);
            // True when the block takes the first matrix. The argument holds the raw samples as
            // red, green, green, blue.
            std::function<bool(const std::int64_t*)> erste;
        };
        // The comparisons use raw samples less the offset, and where green takes part it is the
        // first green alone. They are strict, so equality selects the second matrix.
        const Paar paare[] = {
            {WendeFarbtransformationRGBMAn, [&](const std::int64_t* r) { return r[0] - offset < (((r[1] - offset) * verhaeltnis) >> 10); }},
            {WendeFarbtransformationBGBMAn, [&](const std::int64_t* r) { return r[3] - offset < (((r[1] - offset) * verhaeltnis) >> 10); }},
            {WendeFarbtransformationRBBMAn, [&](const std::int64_t* r) { return r[0] - offset < r[3] - offset; }},
        };
        for (const Paar& p : paare) {
            m = ein;
            bild = m.Bild();
            EXPECT_EQ(p.kernel(muster, offset, weiss, a, b, &bild), 0);
            EXPECT_EQ(m.p, ReferenzBayer(muster, ein, [&](const std::int64_t* r) -> const Schritt& {
                          return p.erste(r) ? sa : sb;
                      }).p);
        }
    }
}

TEST(FarbkernelTest, OddMosaicsAreRefusedUntouched)
{
    referenz::Zufall z(3);
    const std::int32_t weiss[3] = {1000, 1000, 1000};
    // One size has an odd number of rows, the other an odd number of columns; either is enough for
    // a refusal.
    for (auto [zeilen, spalten] : {std::pair{5, 4}, std::pair{4, 5}}) {
        Mosaik m{zeilen, spalten, z.Ebene(static_cast<std::size_t>(zeilen) * spalten, 1000)};
        // One copy serves all the calls below: each must return 1 without writing, so a single
        // comparison at the end covers them together.
        const std::vector<std::uint16_t> vorher = m.p;
        I2Matrix bild = m.Bild();
        EXPECT_EQ(WendeFarbtransformationBMAn(0, 0, weiss, kEinheit, &bild), 1);
        EXPECT_EQ(WendeFarbtransformationBM4x4An(0, 0, weiss, kEinheit, &bild), 1);
        EXPECT_EQ(WendeFarbtransformationRGBMAn(0, 0, weiss, kEinheit, kEinheit, &bild), 1);
        // With pedestal 4 the kernel would need a table, yet none is given, so the size check has
        // to come before any look-up.
        EXPECT_EQ(WendeFarbGamutKorrekturBMAn(0, 0, weiss, kEinheit, 4, nullptr, &bild), 1);
        std::vector<std::uint8_t> acht(static_cast<std::size_t>(zeilen) * spalten, 9);
        I1Matrix quelle{zeilen, spalten, acht.data()};
        EXPECT_EQ(WendeFarbtransformationBM8An(0, weiss, 4095, kEinheit, &quelle, &bild), 1);
        EXPECT_EQ(m.p, vorher);
    }
}

// 4 x 4: greens from the means over each block's group (square, edge pair or corner block).
Mosaik Referenz4x4(int muster, const Mosaik& ein, const Schritt& st)
{
    Mosaik aus = ein;
    int dz[4], ds[4];
    referenz::Lage(muster, dz, ds);
    // Counts of 2 x 2 blocks. An odd count in either direction leaves blocks at the edge that
    // can't form a full square.
    const int bz = ein.zeilen / 2, bs = ein.spalten / 2;
    // Reads from ein, so a group mean isn't affected by blocks whose results have already been
    // stored.
    auto wert = [&](int blockZ, int blockS, int k) {
        const int kanal[4] = {0, 1, 1, 2};
        return referenz::Halte(ein.p[static_cast<std::size_t>(2 * blockZ + dz[k]) * ein.spalten + 2 * blockS + ds[k]], st,
                               kanal[k]);
    };
    for (int i = 0; i < bz; ++i)
        for (int j = 0; j < bs; ++j) {
            std::int64_t sr = 0, sb = 0;
            int n = 0;
            // Groups start at even block numbers and are cut off at the edge. With 10 rows there
            // are 5 block rows, and block row 4 forms a group without a partner below it.
            for (int gi = i / 2 * 2; gi < std::min(i / 2 * 2 + 2, bz); ++gi)
                for (int gj = j / 2 * 2; gj < std::min(j / 2 * 2 + 2, bs); ++gj) {
                    sr += wert(gi, gj, 0);
                    sb += wert(gi, gj, 3);
                    ++n;
                }
            // A group spans one or two blocks each way, so n is 4, 2 or 1 and the mean can be
            // taken with a shift, which rounds down.
            const int schieben = n == 4 ? 2 : n == 2 ? 1 : 0;
            const std::int64_t rm = sr >> schieben, bm = sb >> schieben;
            std::int64_t x[4];
            for (int k = 0; k < 4; ++k)
                x[k] = wert(i, j, k);
            const std::int64_t gm = (x[1] + x[2]) >> 1;
            // Red and blue are computed from their own block alone. The greens combine their own
            // sample with the red and blue means of the group, so only they depend on neighbouring
            // blocks.
            const std::int64_t y[4] = {st.c[0] * x[0] + st.c[1] * gm + st.c[2] * x[3],
                                       st.c[3] * rm + st.c[4] * x[1] + st.c[5] * bm,
                                       st.c[3] * rm + st.c[4] * x[2] + st.c[5] * bm,
                                       st.c[6] * x[0] + st.c[7] * gm + st.c[8] * x[3]};
            for (int k = 0; k < 4; ++k)
                aus.p[static_cast<std::size_t>(2 * i + dz[k]) * ein.spalten + 2 * j + ds[k]] =
                    static_cast<std::uint16_t>(referenz::Aus(y[k], st));
        }
    return aus;
}

TEST(FarbkernelTest, FourByFourKernelUsesSquaresEdgePairsAndCorner)
{
    referenz::Zufall z(8);
    double m[9];
    z.Matrix(m);
    const std::int32_t weiss[3] = {14000, 16000, 10000};
    const Schritt st = AnGrenzen(150, weiss, m);
    // In blocks the sizes are 4 x 6 (squares only), 5 x 4 (pairs along the bottom), 4 x 5 (pairs
    // along the right edge), 5 x 7 (both edges and a corner) and 1 x 1 (a lone block).
    for (auto [zeilen, spalten] : {std::pair{8, 12}, std::pair{10, 8}, std::pair{8, 10}, std::pair{10, 14}, std::pair{2, 2}}) {
        for (int muster = 0; muster <= 3; ++muster) {
            const Mosaik ein{zeilen, spalten, z.Ebene(static_cast<std::size_t>(zeilen) * spalten, 16383)};
            Mosaik aus = ein;
            I2Matrix bild = aus.Bild();
            EXPECT_EQ(WendeFarbtransformationBM4x4An(muster, 150, weiss, m, &bild), 0);
            EXPECT_EQ(aus.p, Referenz4x4(muster, ein, st).p) << zeilen << "x" << spalten << " pattern " << muster;
        }
    }
}

TEST(FarbkernelTest, GamutBayerKernelLiftsEachBlock)
{
    referenz::Zufall z(13);
    double m[9];
    z.Matrix(m);
    const int p = 64;
    const std::int32_t weiss[3] = {4000, 4095, 3000};
    FarbtransformationsKoeffizienten000 k;
    k.BerechneMitWeissgrenzen(10, weiss, m);
    // Indexed by value plus pedestal, so it reaches 4095 + 64 and needs 4160 entries.
    std::vector<std::uint16_t> tabelle(4095 + p + 1);
    for (std::size_t v = 0; v < tabelle.size(); ++v)
        tabelle[v] = static_cast<std::uint16_t>(std::max<int>(static_cast<int>(v), p + 5) + (v % 7));
    // Each entry is at least its index, with a floor of 69. The remainder by 7 makes the lift
    // vary: index 100 gives 102, a lift of 2, and index 50 gives 70, a lift of 20.
    const Mosaik ein{6, 8, z.Ebene(48, 4500)};
    Mosaik aus = ein;
    I2Matrix bild = aus.Bild();
    ASSERT_EQ(WendeFarbGamutKorrekturBMAn(2, 10, weiss, m, p, tabelle.data(), &bild), 0);
    int dz[4], ds[4];
    referenz::Lage(2, dz, ds);
    const Schritt st = referenz::AusKoeffizienten(k, true);
    for (int zz = 0; zz < 6; zz += 2)
        for (int s = 0; s < 8; s += 2) {
            std::int64_t x[4];
            const int kanal[4] = {0, 1, 1, 2};
            for (int i = 0; i < 4; ++i)
                x[i] = referenz::Halte(ein.p[static_cast<std::size_t>(zz + dz[i]) * 8 + s + ds[i]], st, kanal[i]);
            // The pedestal is added after the samples have been held at their limits, and it then
            // passes through the matrix with them. This lets slightly negative results stay above
            // 0 and still reach the table.
            const std::int64_t gm = ((x[1] + x[2]) >> 1) + p;
            for (auto& v : x)
                v += p;
            const std::int64_t y[4] = {st.c[0] * x[0] + st.c[1] * gm + st.c[2] * x[3],
                                       st.c[3] * x[0] + st.c[4] * x[1] + st.c[5] * x[3],
                                       st.c[3] * x[0] + st.c[4] * x[2] + st.c[5] * x[3],
                                       st.c[6] * x[0] + st.c[7] * gm + st.c[8] * x[3]};
            // The start value lies below any possible difference, as table entries aren't negative
            // and the index is at most 4159.
            std::int64_t v[4], d = -100000;
            for (int i = 0; i < 4; ++i) {
                // The shift drops the ten fractional bits of the coefficients. The clamp then
                // keeps the value a valid table index.
                v[i] = std::clamp<std::int64_t>(y[i] >> 10, 0, k.Maximum + p);
                d = std::max<std::int64_t>(d, tabelle[v[i]] - v[i]);
            }
            for (int i = 0; i < 4; ++i)
                ASSERT_EQ(aus.p[static_cast<std::size_t>(zz + dz[i]) * 8 + s + ds[i]],
                          std::clamp<std::int64_t>(v[i] + d - p, 0, k.Maximum));
        }
}

TEST(FarbkernelTest, EightBitBayerKernels)
{
    referenz::Zufall z(17);
    double m[9];
    z.Matrix(m);
    const std::int32_t weiss[3] = {250, 255, 200};
    std::vector<std::uint8_t> acht(8 * 10);
    for (auto& v : acht)
        v = static_cast<std::uint8_t>(z.Ganz(0, 255));
    // One 16-bit entry for each possible 8-bit sample.
    const std::vector<std::uint16_t> eingang = z.Ebene(256, 16383);
    const I1Matrix quelle{8, 10, acht.data()};
    // Runs one kernel and compares it with the reference for pattern 1. The target starts filled
    // with ones, and every sample of it is compared, so the kernel has to write the whole mosaic.
    auto lauf = [&](auto kernel, const FarbtransformationsKoeffizienten000& k, bool mitTabelle) {
        Mosaik aus{8, 10, std::vector<std::uint16_t>(80, 1)};
        I2Matrix bild = aus.Bild();
        EXPECT_EQ(kernel(&bild), 0);
        Schritt st = referenz::AusKoeffizienten(k, true);
        // Input and output have separate ranges here: limits near 255 can lead to outputs up to
        // 16383. Cap and overflow value therefore come from the output fields of the coefficients.
        st.kappe = k.AusgabeKappgrenze;
        st.ueber = k.AusgabeVollwert;
        Mosaik ein{8, 10, {}};
        // Widens the bytes to a 16-bit mosaic, through the input table where the kernel has one,
        // so the ordinary Bayer reference can be used.
        for (std::uint8_t v : acht)
            ein.p.push_back(mitTabelle ? eingang[v] : v);
        EXPECT_EQ(aus.p, ReferenzBayer(1, ein, [&](const std::int64_t*) -> const Schritt& { return st; }).p);
    };
    // Offset 0 selects the kernels without an offset parameter and 12 those with one, so the two
    // passes cover four kernels.
    for (int offset : {0, 12}) {
        FarbtransformationsKoeffizienten000 skaliert;
        skaliert.BerechneMitWeissgrenzenSkaliert(offset, weiss, 16383, m);
        lauf([&](I2Matrix* b) {
            return offset ? WendeFarbtransformationBM8MitOffsetAn(1, offset, weiss, 16383, m, &quelle, b)
                          : WendeFarbtransformationBM8An(1, weiss, 16383, m, &quelle, b);
        }, skaliert, false);
        // These limits are on the scale of the input table's output, since samples are held at
        // their limits after the look-up. The limits above refer to the bytes themselves.
        const std::int32_t weissGross[3] = {15000, 16383, 12000};
        FarbtransformationsKoeffizienten000 mitMaximum;
        mitMaximum.BerechneMitWeissgrenzenUndMaximum(offset, weissGross, 16383, m);
        lauf([&](I2Matrix* b) {
            return offset ? WendeFarbtransformationBM8MitEingangsLutUndOffsetAn(1, offset, weissGross, 16383,
                                                                               eingang.data(), m, &quelle, b)
                          : WendeFarbtransformationBM8MitEingangsLutAn(1, weissGross, 16383, eingang.data(), m,
                                                                       &quelle, b);
        }, mitMaximum, true);
    }
}

// --- 8-bit window --------------------------------------------------------------------------

TEST(FarbkernelTest, WindowIntoEightBitRgb)
{
    referenz::Zufall z(23);
    double m[9];
    z.Matrix(m);
    const int zeilen = 9, spalten = 11;
    std::vector<std::uint16_t> ebenen[3] = {z.Ebene(99, 5000), z.Ebene(99, 5000), z.Ebene(99, 5000)};
    C3I2Matrizen quelle;
    quelle.SetzeDaten(zeilen, spalten, ebenen[0].data(), ebenen[1].data(), ebenen[2].data());
    const std::int32_t weiss[3] = {4000, 4095, 3500};
    // 4096 entries, so the highest white limit, 4095, is still a valid index.
    const std::vector<std::uint16_t> lut = z.Ebene(4096, 65535);
    FarbtransformationsKoeffizienten000 k;
    k.BerechneMitWeissgrenzen(20, weiss, m);
    for (int format : {0, 1}) {
        std::vector<std::uint8_t> bytes(4 * 5 * 3, 0);
        C3I1Matrix ziel;
        ziel.SetzeDaten(4, 5, bytes.data(), 0);
        // Selects the byte order: 0 stores red, green, blue and 1 stores blue, green, red.
        ziel.format = format;
        // Ends exactly at the last row and column.
        ASSERT_EQ(WendeFarbtransformationAufRGB888An(20, weiss, m, 5, 6, &quelle, &ziel, lut.data()), 0);
        Schritt st = referenz::AusKoeffizienten(k, true);
        st.lut = lut.data();
        // Format 1 differs in more than byte order: the reference uses the cap itself as its
        // overflow value there.
        if (format == 1)
            st.ueber = st.kappe;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) {
                // Position in the source planes, which are stored row by row; the target is
                // addressed from its own first pixel.
                const std::size_t q = static_cast<std::size_t>(5 + y) * spalten + 6 + x;
                const std::int64_t v[3] = {referenz::Halte(ebenen[0][q], st, 0), referenz::Halte(ebenen[1][q], st, 1),
                                           referenz::Halte(ebenen[2][q], st, 2)};
                std::int32_t a[3];
                referenz::Pixel(st, v, a);
                const std::uint8_t* px = &bytes[(static_cast<std::size_t>(y) * 5 + x) * 3];
                // Table entries can exceed a byte, and only the low eight bits are stored, without
                // scaling: 4660 (0x1234) becomes 52 (0x34).
                ASSERT_EQ(px[format == 0 ? 0 : 2], a[0] & 0xff);
                ASSERT_EQ(px[1], a[1] & 0xff);
                ASSERT_EQ(px[format == 0 ? 2 : 0], a[2] & 0xff);
            }
        const std::vector<std::uint8_t> vorher = bytes;
        // Start row 6 would need rows up to 9 and start column 7 columns up to 11, each one past
        // the end; the third call starts at a negative row. All three return 1 and write nothing.
        EXPECT_EQ(WendeFarbtransformationAufRGB888An(20, weiss, m, 6, 6, &quelle, &ziel, lut.data()), 1);
        EXPECT_EQ(WendeFarbtransformationAufRGB888An(20, weiss, m, 5, 7, &quelle, &ziel, lut.data()), 1);
        EXPECT_EQ(WendeFarbtransformationAufRGB888An(20, weiss, m, -1, 0, &quelle, &ziel, lut.data()), 1);
        EXPECT_EQ(bytes, vorher);
    }
    std::vector<std::uint8_t> bytes(3, 0);
    C3I1Matrix ziel;
    ziel.SetzeDaten(1, 1, bytes.data(), 0);
    ziel.format = 10;
    // A 1 x 1 window at the origin fits the source, so the refusal is due to the format value
    // alone.
    EXPECT_EQ(WendeFarbtransformationAufRGB888An(0, weiss, m, 0, 0, &quelle, &ziel, lut.data()), 1);
}

}  // namespace
