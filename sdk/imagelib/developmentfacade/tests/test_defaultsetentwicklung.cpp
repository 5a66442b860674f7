// The shipped default sets develop frames: for every pipeline number, parallel set, raw bit class
// and colour kind of a set's manifest, with the blocks written as the SDK writes them, the entry
// the SDK calls answers 0, logs no failed function and leaves a non-constant image, the same in
// strips as on the whole frame; the numbers of multi-shot modes also merge a 2 x 2 series.
#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "core/i2matrix.h"
#include "general/tests/vierarbeiter.h"
#include "geladenerdefaultset.h"
#include "sdklauf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace developmentfacade_defaultsetentwicklung {

constexpr int kZeilen = 48;
constexpr int kSpalten = 64;

// Varied content below 2^bits: gradients crossed with a checker of the Bayer cells.
std::vector<std::uint16_t> Rohbild(int bits, int verschiebung = 0)
{
    std::vector<std::uint16_t> roh(static_cast<size_t>(kZeilen * kSpalten));
    const int maximum = (1 << bits) - 1;
    for (int y = 0; y < kZeilen; ++y)
        for (int x = 0; x < kSpalten; ++x)
            roh[static_cast<size_t>(y * kSpalten + x)] =
                static_cast<std::uint16_t>(((x + verschiebung) * 37 + y * 53 + ((x / 4 + y / 4) % 2) * 400) % (maximum + 1));
    return roh;
}

// A frame large enough for every set's strips: 12-bit ramps with a texture of sevens.
constexpr int kHoch = 192;
constexpr int kBreit = 256;

std::vector<std::uint16_t> StreifenBild()
{
    std::vector<std::uint16_t> roh(static_cast<size_t>(kHoch * kBreit));
    for (int y = 0; y < kHoch; ++y)
        for (int x = 0; x < kBreit; ++x)
            roh[static_cast<size_t>(y * kBreit + x)] = static_cast<std::uint16_t>((x * 13 + y * 7 + (x ^ y) % 7 * 90) % 4096);
    return roh;
}

std::string FehlgeschlageneAufrufe(BildEntwicklungInterface1* f)
{
    int protokoll[1 + 6 * 64] = {};
    f->HoleParameter(9000, protokoll, nullptr);
    std::string text;
    for (int i = 0; i < protokoll[0]; ++i)
        if (protokoll[1 + 6 * i + 4] != 0)
            text += " function " + std::to_string(protokoll[1 + 6 * i]) + " -> " +
                    std::to_string(protokoll[1 + 6 * i + 4]);
    return text;
}

template <class T>
bool Konstant(const std::vector<T>& werte)
{
    return werte.empty() || std::all_of(werte.begin(), werte.end(), [&](T v) { return v == werte.front(); });
}

// One frame with the blocks as the SDK writes them before each frame (the image-state block
// changes in a run) and the given gamma, so that the output LUT is a curve. 0 or the first
// failing call's answer.
int EntwickleMitGamma(BildEntwicklungInterface1* facade, const SdkLauf& lauf, double gamma,
                      const std::vector<std::uint16_t>& roh, int zeilen, int spalten, SdkAusgabe ausgabe, SdkBild* bild)
{
    if (const int r = SchreibeSdkBloecke(facade, lauf))
        return r;
    int ints[64] = {};
    double doubles[64] = {};
    facade->HoleParameter(4000, ints, doubles);
    doubles[3] = gamma;
    facade->SetzeParameter(4000, ints, doubles);
    return EntwickleWieSdk(facade, roh, zeilen, spalten, 12, ausgabe, bild);
}

// Every pipeline number of a set serially, then every one in strips in the same order.
std::vector<SdkLauf> SerielleUndStreifenLaeufe(const std::vector<int>& nummern)
{
    std::vector<SdkLauf> laeufe;
    for (int parallel : {0, 4})
        for (int n : nummern) {
            SdkLauf lauf;
            lauf.nummer = n;
            lauf.parallelSatz = parallel;
            lauf.phase = n % 4;
            laeufe.push_back(lauf);
        }
    return laeufe;
}

using DefaultSetEntwicklung = GeladenerDefaultSet;

struct Klasse
{
    const char* name;
    int bits;
    bool komprimiert;
};

TEST_P(DefaultSetEntwicklung, EveryNumberDevelopsThroughTheEntriesTheSdkCalls)
{
    const Klasse klassen[] = {{"16", 12, false}, {"8", 8, false}, {"compressed", 8, true}};
    for (int parallel : {0, 2, 4})
        for (int n : GetParam().nummern)
            for (const Klasse& k : klassen) {
                if (std::find(GetParam().bits.begin(), GetParam().bits.end(), k.name) == GetParam().bits.end())
                    continue;
                std::vector<SdkAusgabe> ausgaben;
                if (GetParam().HatArt("colour"))
                    ausgaben.insert(ausgaben.end(), {SdkAusgabe::Rgb24, SdkAusgabe::Rgb48});
                if (GetParam().HatArt("mono"))
                    ausgaben.insert(ausgaben.end(), {SdkAusgabe::Grey8, SdkAusgabe::Grey16});
                for (SdkAusgabe a : ausgaben) {
                    SCOPED_TRACE("number " + std::to_string(n) + ", parallel set " + std::to_string(parallel) +
                                 ", raw " + k.name + ", output " + std::to_string(static_cast<int>(a)));
                    SdkLauf lauf;
                    lauf.nummer = n;
                    lauf.parallelSatz = parallel;
                    lauf.bits = k.bits;
                    lauf.phase = n % 4;
                    lauf.matrixWahl = n % 2 ? -2 : -1;
                    lauf.komprimiert = k.komprimiert;
                    ASSERT_EQ(SchreibeSdkBloecke(&facade, lauf), 0);
                    SdkBild bild;
                    EXPECT_EQ(EntwickleWieSdk(&facade, Rohbild(k.bits), kZeilen, kSpalten, k.bits, a, &bild), 0);
                    EXPECT_EQ(FehlgeschlageneAufrufe(&facade), "");
                    EXPECT_FALSE(Konstant(bild.acht) && Konstant(bild.sechzehn));
                }
            }
}

// The colour matrices' rows sum to 1 as the integer kernels round them: a flat raw frame develops
// to the same value in all three channels, serially and in strips, for the light source that white
// balance picks and for the custom matrix; the synthetic camera's 16-bit output keeps the level.
TEST_P(DefaultSetEntwicklung, FlatFramesDevelopNeutral)
{
    if (!GetParam().HatArt("colour"))
        GTEST_SKIP() << "monochrome set";
    const bool synthetisch = GetParam().kette == "synthetic";
    const std::vector<int> nummern = LiveUndSchnappschussNummern(GetParam());
    for (int parallel : {0, 4})
        for (int n : nummern)
            for (int matrix : {-2, -1})
                for (int pegel : {1000, 3001})
                    for (SdkAusgabe a : {SdkAusgabe::Rgb48, SdkAusgabe::Rgb24}) {
                        SCOPED_TRACE("number " + std::to_string(n) + ", parallel set " + std::to_string(parallel) +
                                     ", matrix " + std::to_string(matrix) + ", level " + std::to_string(pegel) +
                                     (a == SdkAusgabe::Rgb48 ? ", rgb48" : ", rgb24"));
                        const SdkLauf lauf = LaufFuer(n, parallel, matrix);
                        ASSERT_EQ(SchreibeSdkBloecke(&facade, lauf), 0);
                        const std::vector<std::uint16_t> flach(static_cast<size_t>(kZeilen * kSpalten),
                                                               static_cast<std::uint16_t>(pegel));
                        SdkBild bild;
                        ASSERT_EQ(EntwickleWieSdk(&facade, flach, kZeilen, kSpalten, 12, a, &bild), 0);
                        const size_t n3 = static_cast<size_t>(kZeilen * kSpalten);
                        if (a == SdkAusgabe::Rgb48) {
                            ASSERT_TRUE(Konstant(bild.sechzehn)) << bild.sechzehn[0] << " " << bild.sechzehn[n3]
                                                                 << " " << bild.sechzehn[2 * n3];
                            if (synthetisch) {
                                EXPECT_EQ(bild.sechzehn[0], pegel);
                            }
                        } else {
                            ASSERT_TRUE(Konstant(bild.acht)) << int{bild.acht[0]} << " " << int{bild.acht[1]} << " "
                                                             << int{bild.acht[2]};
                        }
                    }
}

// A set whose block 2000 ends in the output LUT and whose block 14000 is the 8-bit conversion
// through a table develops to 8 bits in one pass through the composed table: bit for bit what the
// two stages give one after the other (the 16-bit development, then its conversion to 8 bits
// through block 14000), serially and in strips.
TEST_P(DefaultSetEntwicklung, OutputLutJoinedToTheEightBitConversionChangesNoBit)
{
    if (!GetParam().HatArt("colour"))
        GTEST_SKIP() << "monochrome set";
    const std::vector<std::uint16_t> roh = StreifenBild();
    for (const SdkLauf& lauf : SerielleUndStreifenLaeufe(GetParam().nummern)) {
        SCOPED_TRACE("number " + std::to_string(lauf.nummer) + ", parallel set " + std::to_string(lauf.parallelSatz));
        // With a gamma, a table applied in the wrong place shows.
        SdkBild verbunden, sechzehn;
        ASSERT_EQ(EntwickleMitGamma(&facade, lauf, 0.45, roh, kHoch, kBreit, SdkAusgabe::Rgb24, &verbunden), 0);
        ASSERT_EQ(EntwickleMitGamma(&facade, lauf, 0.45, roh, kHoch, kBreit, SdkAusgabe::Rgb48, &sechzehn), 0);
        const size_t flaeche = static_cast<size_t>(kHoch * kBreit);
        C3I2Matrizen ein;
        ein.SetzeDaten(kHoch, kBreit, sechzehn.sechzehn.data(), sechzehn.sechzehn.data() + flaeche,
                       sechzehn.sechzehn.data() + 2 * flaeche);
        std::vector<std::uint8_t> getrennt(3 * flaeche);
        C3I1Matrix aus;
        aus.SetzeDaten(kHoch, kBreit, getrennt.data(), 0);
        ASSERT_EQ(facade.Processing(&ein, &aus), 0);
        EXPECT_EQ(FehlgeschlageneAufrufe(&facade), "");
        EXPECT_TRUE(verbunden.acht == getrennt);
        EXPECT_FALSE(Konstant(verbunden.acht));
    }
}

// The strip route develops, in 8 and in 16 bits, the image the whole-frame route develops: its
// strips' borders, scratch images and copy-backs leave no seam.
TEST_P(DefaultSetEntwicklung, StripsDevelopTheImageOfTheWholeFrameRoute)
{
    if (!GetParam().HatArt("colour"))
        GTEST_SKIP() << "monochrome set";
    const std::vector<std::uint16_t> roh = StreifenBild();
    const std::vector<int>& nummern = GetParam().nummern;
    const std::vector<SdkLauf> laeufe = SerielleUndStreifenLaeufe(nummern);
    for (std::size_t i = 0; i < nummern.size(); ++i)
        for (SdkAusgabe ausgabe : {SdkAusgabe::Rgb24, SdkAusgabe::Rgb48}) {
            const SdkLauf& seriell = laeufe[i];
            const SdkLauf& streifen = laeufe[i + nummern.size()];
            SCOPED_TRACE("number " + std::to_string(seriell.nummer) + ", output " +
                         std::to_string(static_cast<int>(ausgabe)));
            SdkBild ganz, geteilt;
            ASSERT_EQ(EntwickleMitGamma(&facade, seriell, 0.45, roh, kHoch, kBreit, ausgabe, &ganz), 0);
            ASSERT_EQ(EntwickleMitGamma(&facade, streifen, 0.45, roh, kHoch, kBreit, ausgabe, &geteilt), 0);
            EXPECT_TRUE(ganz.acht == geteilt.acht);
            EXPECT_TRUE(ganz.sechzehn == geteilt.sechzehn);
        }
}

// On a frame large enough that the copy-backs of the odd strips go parallel (four workers, the
// machine's load left out), the strip route still develops the whole-frame route's image.
TEST_P(DefaultSetEntwicklung, StripsCopiedBackInParallelDevelopTheImageOfTheWholeFrameRoute)
{
    if (!GetParam().HatArt("colour"))
        GTEST_SKIP() << "monochrome set";
    constexpr int hoch = 480, breit = 640;
    std::vector<std::uint16_t> roh(static_cast<size_t>(hoch) * breit);
    for (size_t i = 0; i < roh.size(); ++i)
        roh[i] = static_cast<std::uint16_t>((i * 2654435761u >> 7) % 4096);
    const testhilfe::VierArbeiter vier;
    const std::vector<SdkLauf> laeufe = SerielleUndStreifenLaeufe({GetParam().nummern.front()});
    for (SdkAusgabe ausgabe : {SdkAusgabe::Rgb24, SdkAusgabe::Rgb48}) {
        SCOPED_TRACE("output " + std::to_string(static_cast<int>(ausgabe)));
        SdkBild ganz, geteilt;
        ASSERT_EQ(EntwickleMitGamma(&facade, laeufe[0], 0.45, roh, hoch, breit, ausgabe, &ganz), 0);
        ASSERT_EQ(EntwickleMitGamma(&facade, laeufe[1], 0.45, roh, hoch, breit, ausgabe, &geteilt), 0);
        EXPECT_TRUE(ganz.acht == geteilt.acht);
        EXPECT_TRUE(ganz.sechzehn == geteilt.sechzehn);
    }
}

// A changed curve reaches the 8-bit output with the frame that brings it: the frame after the
// change equals the next one, developed with the curve already in place, serially and in strips.
TEST_P(DefaultSetEntwicklung, EightBitOutputFollowsAChangedCurveAtOnce)
{
    if (!GetParam().HatArt("colour"))
        GTEST_SKIP() << "monochrome set";
    const std::vector<std::uint16_t> roh = Rohbild(12);
    for (const SdkLauf& lauf : SerielleUndStreifenLaeufe(GetParam().nummern)) {
        SCOPED_TRACE("number " + std::to_string(lauf.nummer) + ", parallel set " + std::to_string(lauf.parallelSatz));
        SdkBild vorher, danach, wieder;
        for (auto [gamma, bild] : {std::pair{1.0, &vorher}, {0.45, &danach}, {0.45, &wieder}})
            ASSERT_EQ(EntwickleMitGamma(&facade, lauf, gamma, roh, kZeilen, kSpalten, SdkAusgabe::Rgb24, bild), 0);
        EXPECT_FALSE(vorher.acht == danach.acht);
        EXPECT_TRUE(danach.acht == wieder.acht);
    }
}

TEST_P(DefaultSetEntwicklung, MultiShotNumbersMergeASeries)
{
    for (int n : GetParam().scan) {
        SCOPED_TRACE("number " + std::to_string(n));
        SdkLauf lauf;
        lauf.nummer = n;
        ASSERT_EQ(SchreibeSdkBloecke(&facade, lauf), 0);
        const int raster[3] = {2, 2, 0};
        facade.SetzeParameter(11000, raster, nullptr);

        std::vector<std::vector<std::uint16_t>> schuesse;
        std::vector<I2Matrix> bilder(4);
        std::vector<I2Matrix*> zeiger;
        for (int i = 0; i < 4; ++i) {
            schuesse.push_back(Rohbild(12, i));
            bilder[static_cast<size_t>(i)].rows = kZeilen;
            bilder[static_cast<size_t>(i)].columns = kSpalten;
            bilder[static_cast<size_t>(i)].pixels = schuesse.back().data();
            zeiger.push_back(&bilder[static_cast<size_t>(i)]);
        }
        const int ein[2] = {kZeilen, kSpalten};
        int aus[2] = {};
        facade.HoleAusgabeGroesse(ein, aus);
        std::vector<std::uint16_t> s(static_cast<size_t>(3 * aus[0] * aus[1]));
        C3I2Matrizen serie;
        const size_t ebene = static_cast<size_t>(aus[0] * aus[1]);
        serie.SetzeDaten(aus[0], aus[1], s.data(), s.data() + ebene, s.data() + 2 * ebene);
        EXPECT_EQ(facade.ProcessingScan(4, zeiger.data(), &serie), 0);
        EXPECT_EQ(FehlgeschlageneAufrufe(&facade), "");
        // Cut to the shots' size, then zoom to twice that, as the SDK assembles a series.
        const int ziel[2] = {kZeilen, kSpalten};
        EXPECT_EQ(facade.ProcessingShrink(&serie, ziel, nullptr), 0);
        std::vector<std::uint16_t> t(static_cast<size_t>(3 * 4 * kZeilen * kSpalten));
        const size_t tEbene = t.size() / 3;
        C3I2Matrizen zoom;
        zoom.SetzeDaten(2 * kZeilen, 2 * kSpalten, t.data(), t.data() + tEbene, t.data() + 2 * tEbene);
        EXPECT_EQ(facade.Processing(&serie, &zoom), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, DefaultSetEntwicklung, testing::ValuesIn(DefaultSetManifest()), DefaultSetName);

}  // namespace
