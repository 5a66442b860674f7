/*
 * Runs seven development chains through one set of parameterised tests and then checks values they
 * derive from their parameters. Each table row holds a factory for a chain and the step labels it
 * should log with and without a LUT. Umgebung owns the images; its Bereite hands parameters and
 * images to the chain and has to run before Start or StartRGB888. The chain then works on planes
 * owned by Umgebung, so the tests create the environment first and let it outlive the chain.
 */
#include "core/c3i2matrizen.h"
#include "core/ctimetable.h"
#include "development/bmbildentwicklunga002.h"
#include "development/bmbildentwicklunga003.h"
#include "development/bmbildentwicklunga005.h"
#include "development/bmbildentwicklunga006.h"
#include "development/bmbildentwicklunga007.h"
#include "entwicklungstest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace development_linie_a {

using Fabrik = std::function<std::unique_ptr<BMBildEntwicklungA001>()>;

template <class T>
Fabrik F()
{
    // Each call builds a fresh chain, so no log or parameter carries over between tests. T must
    // derive from BMBildEntwicklungA001 for the pointer to convert.
    return [] { return std::make_unique<T>(); };
}

const char* const S = "Start";
const char* const GF = "SchachbrettFilter00";
const char* const EX = "ExtractRGBAusBayermatrix";
const char* const FT = "FarbTransformationInt_3x3";
const char* const LT = "LookUpTransformation";
const char* const BV = "BildVerdopplung";

// Where both label lists are equal, a LUT adds no log entry of its own for that chain.
struct Variante
{
    int n;
    Fabrik neu;
    std::vector<const char*> ohneLut;
    std::vector<const char*> mitLut;
};

// Must stand before kVarianten, which copies it during start-up; objects in one source file are
// initialised in the order they are written.
const std::vector<const char*> kA007 = {S, "BM2 Create", "WeissAbgleich01", GF, EX, "BM2 Clear", FT, BV};

const Variante kVarianten[] = {
    {1, F<BMBildEntwicklungA001>(), {S, GF, EX, FT, BV}, {S, GF, EX, FT, LT, BV}},
    {2, F<BMBildEntwicklungA002>(), {S, EX, FT, BV}, {S, EX, FT, LT, BV}},
    {3, F<BMBildEntwicklungA003>(), {S, EX, FT, BV}, {S, EX, FT, BV}},
    {4, F<BMBildEntwicklungA004>(), {S, EX, FT, BV}, {S, EX, FT, BV}},
    {5, F<BMBildEntwicklungA005>(), {S, GF, EX, FT, BV}, {S, GF, EX, FT, LT, BV}},
    {6, F<BMBildEntwicklungA006>(), {S, GF, EX, FT, BV}, {S, GF, EX, FT, BV}},
    {7, F<BMBildEntwicklungA007>(), kA007, kA007},
};

// The facade's images for one mosaic size: green plane, work planes, 16-bit and 8-bit outputs.
struct Umgebung
{
    Umgebung(int rows, int columns, std::uint16_t wert)
        : mosaik(rows, columns, wert), gruen(rows, columns), rgb(rows, columns)
    {
        arbeit.Create(rows, columns);
        ziel.Create(rows, columns);
        // The fill 0x1234 (4660) differs from the values the tests expect, so a plane that was not
        // written shows up.
        for (std::uint16_t* p : ziel.planes)
            std::fill(p, p + rows * columns, 0x1234);
        // These pointers refer to members of this very object, so a copied Umgebung would still
        // point at the images of the first.
        bilder.gruen = &gruen.bild;
        bilder.arbeit = &arbeit;
    }
    ~Umgebung()
    {
        arbeit.Clear();
        ziel.Clear();
    }
    // Sets the LUT on each call, so leaving it out also removes one from an earlier call.
    void Bereite(BMBildEntwicklungA001& chain, const ChainParameter& prm, const std::uint16_t* lut = nullptr)
    {
        chain.SetzeParameter(prm.ints, prm.doubles);
        bilder.lut = lut;
        chain.SetzeBilder(bilder);
    }
    std::vector<std::uint16_t> Ebene(int k) const
    {
        // Returns a copy, which lets a test keep the state from before a run and compare it
        // afterwards.
        return std::vector<std::uint16_t>(ziel.planes[k], ziel.planes[k] + ziel.rows * ziel.columns);
    }
    Mosaik mosaik;
    Mosaik gruen;
    Farbbild rgb;
    C3I2Matrizen arbeit;
    C3I2Matrizen ziel;
    EntwicklungsBilder bilder;
};

std::vector<std::string> Text(const std::vector<const char*>& v)
{
    // Turns the labels into strings so that they are compared by content and not by address.
    return std::vector<std::string>(v.begin(), v.end());
}

class LinieA : public ::testing::TestWithParam<Variante>
{
};

TEST_P(LinieA, LogsItsStepsWithAndWithoutLut)
{
    const auto lut = Einheitslut(16383);
    for (const bool mitLut : {false, true}) {
        Umgebung u(16, 20, 500);
        auto chain = GetParam().neu();
        u.Bereite(*chain, ChainParameter(), mitLut ? lut.data() : nullptr);
        EXPECT_EQ(chain->Start(u.mosaik.bild, u.ziel), 0);
        EXPECT_EQ(Eintraege(*chain), Text(mitLut ? GetParam().mitLut : GetParam().ohneLut));
        // The second run must log the same list again and not a doubled one, so each start begins
        // a new log.
        EXPECT_EQ(chain->StartRGB888(u.mosaik.bild, u.rgb.bild), 0);
        EXPECT_EQ(Eintraege(*chain), Text(mitLut ? GetParam().mitLut : GetParam().ohneLut));
    }
}

TEST_P(LinieA, FlatMosaicStaysFlatInEveryPhase)
{
    const auto lut = Einheitslut(4095);
    for (int phase = 0; phase < 4; ++phase)
        for (const int maximum : {16383, 4095}) {
            Umgebung u(12, 18, 1000);
            auto chain = GetParam().neu();
            u.Bereite(*chain, ChainParameter().Phase(phase).Maximum(maximum).Weiss(1.5, 1.5, 1.5),
                      maximum == 4095 ? lut.data() : nullptr);
            ASSERT_EQ(chain->Start(u.mosaik.bild, u.ziel), 0);
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(u.Ebene(k), std::vector<std::uint16_t>(12 * 18, 1000)) << "plane " << k << " phase " << phase;
            ASSERT_EQ(chain->StartRGB888(u.mosaik.bild, u.rgb.bild), 0);
            // 16383 -> shift 6, 4095 -> shift 4.
            const std::uint8_t byte = static_cast<std::uint8_t>(1000 >> (maximum == 4095 ? 4 : 6));
            // The expected byte is 1000 >> 6 = 15 for 16383 and 1000 >> 4 = 62 for 4095.
            EXPECT_EQ(u.rgb.daten, std::vector<std::uint8_t>(12 * 18 * 3, byte)) << "phase " << phase;
        }
}

TEST_P(LinieA, RefusesOutputsItCannotWriteAndReportsKernelRefusals)
{
    Umgebung u(12, 16, 700);
    auto chain = GetParam().neu();
    u.Bereite(*chain, ChainParameter());
    for (const auto& [format, alpha] : {std::pair{11, 0}, std::pair{0, 2}, std::pair{1, 0}}) {
        u.rgb.bild.format = format;
        u.rgb.bild.alphaState = alpha;
        EXPECT_EQ(chain->StartRGB888(u.mosaik.bild, u.rgb.bild), 1);
        EXPECT_EQ(u.rgb.daten, std::vector<std::uint8_t>(u.rgb.daten.size(), 0xA5));
        // One entry means that only Start was logged: the output is checked before any step runs,
        // and its bytes keep their fill.
        EXPECT_EQ(chain->HoleTimeTable()->count, 1);
    }
    // Outputs more than twice the half view: the enlargement refuses, the run says so and logs every step.
    C3I2Matrizen gross;
    // The 12 x 16 mosaic has a half view of 6 x 8, which doubles to 12 x 16, so 14 output rows are
    // too many. The last step is logged even though it fails.
    gross.Create(14, 16);
    EXPECT_EQ(chain->Start(u.mosaik.bild, gross), -1);
    EXPECT_STREQ(chain->HoleTimeTable()->labels[chain->HoleTimeTable()->count - 1], "BildVerdopplung");
    gross.Clear();
    // Without work planes nothing runs.
    EntwicklungsBilder leer;
    chain->SetzeBilder(leer);
    EXPECT_EQ(chain->Start(u.mosaik.bild, u.ziel), 1);
    EXPECT_EQ(chain->HoleTimeTable()->count, 1);
}

INSTANTIATE_TEST_SUITE_P(Varianten, LinieA, ::testing::ValuesIn(kVarianten),
                         [](const ::testing::TestParamInfo<Variante>& i) { return "A00" + std::to_string(i.param.n); });

// Exposes the derived members for the checks below.
template <class T>
struct Offen : T
{
    using T::halb_;
    using T::werte_;
};

// Returns the chain's own array, so it shows the limits of the latest SetzeParameter call.
struct Offen4 : BMBildEntwicklungA004
{
    const std::int32_t* Grenzen() const { return weissGrenzen_; }
};

TEST(LinieAWerte, WhiteFactorsLimitsAndHalfView)
{
    Offen<BMBildEntwicklungA001> a1;
    Offen4 a4;
    const ChainParameter prm = ChainParameter().Weiss(2, 1, 1);
    a1.SetzeParameter(prm.ints, prm.doubles);
    a4.SetzeParameter(prm.ints, prm.doubles);
    // Points into the chain, so the checks after the second SetzeParameter read the new matrix
    // through the same pointer.
    const double* m = a1.werte_.zweiteMatrix.elements;
    // Each diagonal entry is the largest white factor divided by the channel's own: 2/2, 2/1 and
    // 2/1. The limits go the other way, 16383 / 2 = 8191 after rounding down.
    const double erwartet[9] = {1, 0, 0, 0, 2, 0, 0, 0, 2};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(m[i], erwartet[i]);
    EXPECT_EQ(a4.Grenzen()[0], 16383);
    EXPECT_EQ(a4.Grenzen()[1], 8191);
    EXPECT_EQ(a4.Grenzen()[2], 8191);

    // Factors of zero or below count as no white balance, giving the identity matrix and full
    // limits instead of a division by zero.
    const ChainParameter ohneWeiss = ChainParameter().Weiss(0, -1, 0);
    a1.SetzeParameter(ohneWeiss.ints, ohneWeiss.doubles);
    a4.SetzeParameter(ohneWeiss.ints, ohneWeiss.doubles);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(m[i], i % 4 == 0 ? 1.0 : 0.0);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(a4.Grenzen()[c], 16383);

    // Odd sizes round down, so 11 x 13 gives a half view of 5 x 6. The view borrows the work
    // planes and has no memory of its own.
    Umgebung u(11, 13, 0);
    a1.SetzeBilder(u.bilder);
    EXPECT_EQ(a1.halb_.rows, 5);
    EXPECT_EQ(a1.halb_.columns, 6);
    EXPECT_EQ(a1.halb_.planeRows, 5);
    EXPECT_EQ(a1.halb_.planeColumns, 6);
    EXPECT_EQ(a1.halb_.planes[1], u.arbeit.planes[1]);
    EntwicklungsBilder zurueck;
    a1.HoleBilder(zurueck);
    EXPECT_EQ(zurueck.arbeit, &u.arbeit);
    EXPECT_EQ(zurueck.gruen, &u.gruen.bild);
}

TEST(LinieAWerte, A007WithoutRoomForItsCopyStopsAfterStart)
{
    Umgebung u(8, 8, 100);
    BMBildEntwicklungA007 chain;
    u.Bereite(chain, ChainParameter());
    // The header claims 65536 x 65536 samples but points at a small 8 x 8 buffer, so the chain has
    // to give up before it reads a pixel. The product is 2^32, which no longer fits in 32 bits.
    I2Matrix riesig{1 << 16, 1 << 16, u.mosaik.bild.pixels};  // too large for one image
    const auto vorher = u.Ebene(0);
    EXPECT_EQ(chain.Start(riesig, u.ziel), 2);
    // Only Start is in the log, so the failed copy leaves no entry, and the output planes stay as
    // they were.
    EXPECT_EQ(chain.HoleTimeTable()->count, 1);
    EXPECT_EQ(u.Ebene(0), vorher);
    EXPECT_EQ(chain.StartRGB888(riesig, u.rgb.bild), 2);
    EXPECT_EQ(u.rgb.daten, std::vector<std::uint8_t>(u.rgb.daten.size(), 0xA5));
}

}  // namespace
