// Stored blocks come from parameter lists: seeded values far outside what the objects expect
// must be refused or survived, never read or written outside an image (the sanitizer build
// runs this test too). A cancelling monitor must not let an int out either.
#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "core/i1matrix.h"
#include "interpolation/tests/testbilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace interpolation_blockgrenzen {

constexpr int kZeilen = 24;
constexpr int kSpalten = 32;

// One full set of inputs and outputs for a single run. Several members point into others, so a set
// is built in place and passed on by reference.
struct Bilder {
    Ebene mosaik = Mosaik(kZeilen, kSpalten);
    // The small planes are 12 by 16, half the mosaic in both directions, for the operations that
    // reduce the picture.
    Drei ein{kZeilen, kSpalten, 700}, aus{kZeilen, kSpalten}, klein{kZeilen / 2, kSpalten / 2};
    // Sized for three bytes per pixel. The colour picture uses the whole buffer and the grey
    // picture i1 its first third, so both share the same memory.
    std::vector<std::uint8_t> acht = std::vector<std::uint8_t>(kZeilen * kSpalten * 3, 80);
    I1Matrix i1;
    C3I1Matrix rgb;
    C3I2Matrizen drei;
    CBlemishPixel2 liste{100};
    int offset = 0;
    Bilder()
    {
        i1.rows = kZeilen;
        i1.columns = kSpalten;
        i1.pixels = acht.data();
        rgb.SetzeDaten(kZeilen, kSpalten, acht.data(), 0);
        // This picture has no samples of its own: whatever is written through drei lands in the
        // planes of aus.
        drei.SetzeDaten(kZeilen, kSpalten, aus.r.daten.data(), aus.g.daten.data(), aus.b.daten.data());
        // This column is an ordinary defect inside the image; the entries after it are
        // deliberately not.
        liste.columnDefects.Add(5, 0, kZeilen - 1);
        liste.columnCount = 1;
        // The double column starts at the last column, 31, so its partner 32 lies outside the
        // image, and its last row 48 is far beyond row 23.
        liste.doubleColumns.Add(kSpalten - 1, 3, 2 * kZeilen);
        liste.doubleColumnCount = 1;
        // Row 27 and column -4 both lie outside the 24 by 32 image.
        liste.points.Add(kZeilen + 3, -4);
        liste.pointCount = 1;
    }
};

using Lauf = std::function<int(QuirmInterpolationsInterface1&, Bilder&)>;

// The run operations whose blocks are drawn, each on images of the test size.
std::vector<std::pair<const char*, Lauf>> Laeufe()
{
    using F = QuirmInterpolationsInterface1;
    using B = Bilder;
    // The lambdas capture nothing and get facade and images on each call, so one table serves both
    // tests. The order matters: the defect list is handed over first, and the binning runs that
    // follow meet the state it left in the facade.
    return {
        {"BinningDefekte", [](F& f, B& b) { return f.SetzeBinningDefekte(&b.liste, kZeilen, kSpalten); }},
        {"BinningInterpolation",
         [](F& f, B& b) { return f.FuehreBinningInterpolationAus(5003, 1, &b.mosaik.m, &b.klein.r.m, &b.klein.g.m, &b.klein.b.m); }},
        {"BinningPixel",
         [](F& f, B& b) { return f.FuehreBinningInterpolationAus(5001, 2, &b.mosaik.m, &b.klein.r.m, &b.klein.g.m, &b.klein.b.m); }},
        {"BinningKorrektur",
         [](F& f, B& b) { return f.FuehreBinningMitKorrekturAus(0, 3, &b.mosaik.m, &b.aus.r.m, &b.aus.g.m, &b.aus.b.m); }},
        {"BinningBM", [](F& f, B& b) { return f.FuehreBinningBMAus(0, 0, &b.mosaik.m, &b.klein.r.m); }},
        {"BinningZeilen", [](F& f, B& b) { return f.FuehreBinningAus(0, &b.mosaik.m, &b.klein.g.m); }},
        {"Abtastung", [](F& f, B& b) { return f.FuehreAbtastungAus(0, &b.mosaik.m, &b.klein.b.m); }},
        {"Verzeichnung",
         [](F& f, B& b) { return f.FuehreVerzeichnungBildAus(-1, &b.ein.r.m, &b.ein.g.m, &b.ein.b.m); }},
        {"LNC16", [](F& f, B& b) { return f.LNCFilterI2(-1, &b.mosaik.m, &b.offset, 14, 2.0); }},
        {"LNC8", [](F& f, B& b) { return f.LNCFilterI1(-1, &b.i1, &b.offset, 8, 2.0); }},
        {"ToneMapping", [](F& f, B& b) { return f.FuehreToneMappingBildAus(-1, &b.ein.r.m, &b.ein.g.m, &b.ein.b.m); }},
        {"ToneMappingKanal", [](F& f, B& b) { return f.FuehreToneMappingKanalBildAus(20003, &b.mosaik.m, 1); }},
        {"ToneMappingRGB8", [](F& f, B& b) { return f.FuehreToneMappingRGB8BildAus(20003, &b.rgb); }},
        {"ToneMappingI1", [](F& f, B& b) { return f.FuehreToneMappingI1BildAus(-1, &b.i1, 2); }},
        {"Farbentsaettigung",
         [](F& f, B& b) {
             // Both corners are inclusive, so this range covers the whole image. It is a local
             // object because the operation takes a pointer to it.
             CBereich_Offset r = Bereich(0, 0, kZeilen - 1, kSpalten - 1);
             return f.FuehreFarbentsaettigungAus(-1, &r, &b.ein.r.m, &b.ein.g.m, &b.ein.b.m);
         }},
        {"Farbentsaettigung12008",
         [](F& f, B& b) {
             // Here the range stays two pixels away from each edge, so the run also meets a region
             // smaller than the image.
             CBereich_Offset r = Bereich(2, 2, kZeilen - 3, kSpalten - 3);
             return f.FuehreFarbentsaettigungAus(12008, &r, &b.ein.r.m, &b.ein.g.m, &b.ein.b.m);
         }},
        {"RGBDynamik", [](F& f, B& b) { return f.FuehreRGBDynamikAus(14003, &b.offset, &b.ein.r.m, &b.ein.g.m, &b.ein.b.m); }},
        {"RGBDynamik1", [](F& f, B& b) { return f.FuehreRGBDynamikAus1(14002, 9000, &b.ein.r.m, &b.ein.g.m, &b.ein.b.m); }},
        {"Entschmierung", [](F& f, B& b) { return f.FuehreEntschmierungAus(13004, &b.mosaik.m); }},
        {"EntschmierungB", [](F& f, B& b) { return f.FuehreEntschmierungBAus(13002, &b.mosaik.m); }},
        {"EntschmierungC", [](F& f, B& b) { return f.FuehreEntschmierungCAus(0, &b.mosaik.m); }},
        {"Entschmierung005", [](F& f, B& b) { return f.FuehreEntschmierung005Aus(0, &b.mosaik.m); }},
        {"DualOutputRR00", [](F& f, B& b) { return f.FuehreDualOutputKorrekturAus(16003, &b.mosaik.m); }},
        {"DualOutputRR01", [](F& f, B& b) { return f.FuehreDualOutputKorrekturAus(16004, &b.mosaik.m); }},
        {"Kachelnaht", [](F& f, B& b) { return f.FuehreDualOutputKorrekturAus(16002, &b.mosaik.m); }},
        {"RGBAbtastung",
         [](F& f, B& b) { return f.FuehreRGBAbtastungAus(-1, 1, &b.mosaik.m, &b.klein.r.m, &b.klein.g.m, &b.klein.b.m); }},
        {"RGBTiefpass",
         [](F& f, B& b) { return f.FuehreRGBTiefpassAus(-1, &b.ein.r.m, &b.ein.g.m, &b.ein.b.m, &b.aus.r.m, &b.aus.g.m, &b.aus.b.m); }},
        {"RGBUnterabtastung",
         [](F& f, B& b) {
             return f.FuehreRGBUnterabtastungAus(0, &b.ein.r.m, &b.ein.g.m, &b.ein.b.m, &b.klein.r.m, &b.klein.g.m, &b.klein.b.m);
         }},
        {"Schachbrett", [](F& f, B& b) { return f.FuehreSchachbrettInterpolationAus(-1, &b.mosaik.m, &b.ein.g.m, &b.drei, 1); }},
        {"SchachbrettRGB8", [](F& f, B& b) { return f.FuehreSchachbrettInterpolationRGB8Aus(0, &b.mosaik.m, &b.ein.g.m, &b.rgb, 0); }},
        {"BlinkerSucheUndKorrektur", [](F& f, B& b) { return f.BlinkerSucheUndKorrektur(-1, &b.mosaik.m); }},
        {"BlemishKorrektur", [](F& f, B& b) { return f.FuehreBlemishKorrekturAus(-1, &b.mosaik.m, &b.liste); }},
        {"Rauschfilter", [](F& f, B& b) { return f.FuehreRauschfilterBildAus(-1, &b.ein.r.m, &b.ein.g.m, &b.ein.b.m); }},
        {"Schaerfefilter", [](F& f, B& b) { return f.FuehreSchaerfefilterBildAus(-1, &b.ein.r.m, &b.ein.g.m, &b.ein.b.m); }},
        {"FarbGlaettung",
         [](F& f, B& b) { return f.FuehreFarbGlaettungAus(9002, &b.ein.r.m, &b.ein.g.m, &b.ein.b.m, &b.aus.r.m, &b.aus.g.m, &b.aus.b.m); }},
    };
}

// Families whose blocks these operations read, each written whole through the set operation.
const int kFamilien[] = {501, 5001, 18001, 12001, 13001, 14001, 16001, 17001, 19001, 20001, 23001};

// Values at and beyond every border a block value meets: signs, zero, powers of two around the
// sample widths, the int limits.
int Zahl(std::mt19937& z)
{
    // The extremes of int are included because negating or subtracting from the minimum, or adding
    // to the maximum, overflows.
    static const int kWerte[] = {std::numeric_limits<int>::min(), -65536, -4097, -2, -1, 0, 1, 2, 3, 4, 5, 7, 15,
                                 16, 17, 33, 255, 256, 4095, 16383, 65535, 65536, 1 << 24, std::numeric_limits<int>::max()};
    // The distribution includes its upper bound, hence the size minus one.
    return kWerte[std::uniform_int_distribution<int>(0, std::size(kWerte) - 1)(z)];
}

double Reell(std::mt19937& z)
{
    // NaN makes every ordered comparison false, so a range check that only rejects values below or
    // above its limits lets it through; 1e300 and infinity do not fit an int when converted.
    static const double kWerte[] = {-1e300, -1e6, -1.0, -0.5, 0.0, 1e-300, 0.25, 1.0, 2.6, 1000.0, 1e9, 1e300,
                                    std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    return kWerte[std::uniform_int_distribution<int>(0, std::size(kWerte) - 1)(z)];
}

// The parameter is the seed of the random generator.
class Blockgrenzen : public ::testing::TestWithParam<int> {};

// Fills the listed blocks with drawn values and then performs all runs on that one facade. Return
// codes are ignored, since refusal and success are both acceptable; what counts is that nothing is
// thrown and that the facade is no longer marked as inside an operation.
TEST_P(Blockgrenzen, DrawnBlocksAreRefusedOrSurvived)
{
    // The generator repeats its sequence for a given seed, so a failing case can be run again by
    // its number. The distributions are left to the standard library, so another library may draw
    // other values.
    std::mt19937 zufall(static_cast<std::uint32_t>(GetParam()));
    auto f = Neu();
    // Small thread counts: the slices are the compensator's to size, not the host's.
    int allgemein[3] = {0x3fff, 50, std::uniform_int_distribution<int>(-2, 6)(zufall)};
    double verstaerkung[3] = {1, 1, 1};
    f->SetzeParameter(1999, allgemein, verstaerkung);
    for (int familie : kFamilien) {
        // Both arrays have the largest block size, so a family can read as many values as its
        // block has without leaving them.
        int ints[ParameterBlock::kMaxInts];
        double doubles[ParameterBlock::kMaxDoubles];
        for (int& i : ints)
            i = Zahl(zufall);
        for (double& d : doubles)
            d = Reell(zufall);
        f->SetzeParameter(familie, ints, doubles);
    }
    for (const auto& [name, lauf] : Laeufe()) {
        // Fresh images for each run keep the changes of one operation from becoming the input of
        // the next; the facade's own state does carry over.
        Bilder b;
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(lauf(*f, b));
        EXPECT_FALSE(f->protokoll.innen);
    }
}

int Abbrechen(std::int32_t, std::int32_t)
{
    // A nonzero answer asks the monitor to cancel.
    return 1;
}

// A monitor that cancels at its first report ends runs by result, never by a thrown int.
TEST(Abbruch, NoRunOperationThrowsWhenEveryStepCancels)
{
    // The blocks keep their defaults here, so cancelling is what ends a run early, not a refused
    // setting.
    auto f = Neu();
    f->protokoll.monitor.SetzeRueckruf1(&Abbrechen);
    // With an interval of 1 the callback is asked as early and as often as possible.
    f->protokoll.monitor.interval = 1;
    for (const auto& [name, lauf] : Laeufe()) {
        Bilder b;
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(lauf(*f, b));
        EXPECT_FALSE(f->protokoll.innen);
    }
    Bilder b;
    // A cancelled run shows itself to the caller through the monitor's id as return code.
    EXPECT_EQ(f->FuehreFarbGlaettungAus(9003, &b.ein.r.m, &b.ein.g.m, &b.ein.b.m, &b.aus.r.m, &b.aus.g.m, &b.aus.b.m),
              f->protokoll.monitor.id);
}

// The upper end of Range is excluded, so the seeds are 1 to 24.
INSTANTIATE_TEST_SUITE_P(Saat, Blockgrenzen, ::testing::Range(1, 25),
                         [](const auto& i) { return "Saat" + std::to_string(i.param); });

} // namespace
