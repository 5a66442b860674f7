// Deconvolution by repeated smoothing through the general-algorithms facade.
#include "general/bildalgorithmeninterface1.h"
#include "core/ebenenkopien.h"
#include "core/gaussfilter000.h"
#include "core/kastenfilter000.h"

#include "core/ctimetable.h"
#include "core/binomialfilter.h"
#include "filters/kernfilter.h"
#include "schrittlog.h"
#include "testbilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace general_fassade_entfaltung
{

using Bild = std::vector<std::int64_t>;

// The pixel vector has one element more than the image, which is dropped here. Widening to 64 bits
// lets the reference arithmetic go below 0 and above 65535 without wrapping.
Bild Werte(const TestBild& b)
{
    return Bild(b.pixel.begin(), b.pixel.end() - 1);
}

using Glaetter = std::function<void(const I2Matrix&, I2Matrix&)>;

// The size is captured by value because the returned function outlives this call.
Glaetter Kasten(int m)
{
    return [m](const I2Matrix& e, I2Matrix& a) { KastenFilter000().Start(m, e, a); };
}

// The documented step sequences, written out on plain vectors around a smoothing.
Bild L(const Bild& x, int zeilen, int spalten, const Glaetter& glaette)
{
    // Smooths a copy, so x stays usable for later steps. The values must already lie within 0 to
    // 65535, since the cast to 16 bits would cut off anything above.
    TestBild ein(zeilen, spalten), aus(zeilen, spalten);
    for (std::size_t i = 0; i < x.size(); ++i)
        ein.pixel[i] = static_cast<std::uint16_t>(x[i]);
    glaette(ein.bild, aus.bild);
    return Werte(aus);
}

// Combines two images pixel by pixel. Both must have the same size, because the loop runs over the
// length of a alone.
template <class F>
Bild Je(const Bild& a, const Bild& b, F f)
{
    Bild r(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        r[i] = f(a[i], b[i]);
    return r;
}

// Saturates at both ends, unlike Pos, which wraps at the top. The step sequences need both, and
// swapping them changes results for extreme offsets.
std::int64_t Clip16(std::int64_t v)
{
    return std::clamp<std::int64_t>(v, 0, 65535);
}

// Negative values become 0, but values above 65535 keep their low 16 bits: 70000 turns into 4464.
std::int64_t Pos(std::int64_t v)
{
    return std::max<std::int64_t>(v, 0) & 0xFFFF;
}

// Multiplies in float and wraps to 16 bits: 65535 gives 196605 and then 65533. Products of 16-bit
// inputs stay below 2^24, so the float result is exact.
std::int64_t Mal3(std::int64_t v)
{
    const float p = static_cast<float>(v) * 3.0f;
    return p >= 1.0f ? static_cast<std::int64_t>(p) & 0xFFFF : 0;
}

// Reference result built from the input i and its repeated smoothings l1, l2 and l3. Without
// clipping or wrapping, the passes give 2i - l1, 3i - 3l1 + l2 and 4i - 6l1 + 4l2 - l3. The
// weights add up to 1 in each case, so a flat image is reproduced.
Bild Erwartet(int paesse, std::int64_t a, const Bild& i, int zeilen, int spalten, const Glaetter& m)
{
    const Bild l1 = L(i, zeilen, spalten, m);
    // The doubled input wraps to 16 bits before the subtraction, and the offset a has no effect
    // here. An input of 40000 becomes 14464, and subtracting a smoothed 40000 then gives 0.
    if (paesse == 1)
        return Je(i, l1, [](std::int64_t x, std::int64_t y) { return Pos(((2 * x) & 0xFFFF) - y); });
    const Bild l2 = L(l1, zeilen, spalten, m);
    if (paesse == 2)
    {
        // The offset lifts the difference above zero so that negative values survive the 16-bit
        // step. It is tripled along with the difference, which is why the next line takes off 3a.
        Bild o = Je(i, l1, [a](std::int64_t x, std::int64_t y) { return Mal3(Clip16(x + a - y)); });
        return Je(o, l2, [a](std::int64_t x, std::int64_t t) { return Pos(x + t - 3 * a); });
    }
    const Bild l3 = L(l2, zeilen, spalten, m);
    // These differences must be formed in separate steps, each clipped on its own. Joining them
    // into one formula would give other values as soon as a step saturates.
    const Bild o = Je(l2, l3, [a](std::int64_t x, std::int64_t y) { return Clip16(x + a - y); });
    const Bild t2 = Je(l1, l2, [a](std::int64_t x, std::int64_t y) { return Clip16(x + a - y); });
    const Bild t1 = Je(i, l1, [a](std::int64_t x, std::int64_t y) { return Clip16(x + a - y); });
    Bild t2b = Je(t1, t2, [a](std::int64_t x, std::int64_t y) { return Mal3(Clip16(x + a - y)); });
    t2b = Je(t2b, i, [a](std::int64_t x, std::int64_t y) { return Pos(x + y - 3 * a); });
    return Je(o, t2b, [a](std::int64_t x, std::int64_t y) { return Pos(x + y - a); });
}

// The offsets range from harmless to extreme, so clipping and wrapping are compared too: with
// 50000000 the first clipped difference is 65535 at each pixel.
TEST(FassadeEntfaltung, PassesFollowTheStepSequence)
{
    BildAlgorithmenInterface1 fassade;
    for (int paesse : {1, 2, 3})
        for (int a : {0, 2000, -5000, 40000, 50000000})
        {
            // The images are built anew for each offset, because a single pass doubles the input
            // in place.
            TestBild ein(12, 14), aus(12, 14, 5);
            ein.Fuelle([](int r, int c) { return Muster(r, c, 4); });
            const Bild erwartet = Erwartet(paesse, a, Werte(ein), 12, 14, Kasten(2));
            EXPECT_EQ(fassade.KastenEntfaltung(paesse, a, 2, &ein.bild, &aus.bild, 0), 0);
            EXPECT_EQ(Werte(aus), erwartet) << paesse << " passes, a " << a;
        }
    EXPECT_EQ(fassade.HoleTimeTable()->count, 0);
}

// On a flat image smoothing changes nothing, so each pass count must return the input value. The
// second half of the check is the side effect: one pass leaves the input doubled for kinds below
// 10, while kinds 10 and 11 leave it alone.
TEST(FassadeEntfaltung, FlatImagesStayFlatAndOnePassDoublesTheInput)
{
    BildAlgorithmenInterface1 fassade;
    for (int art : {0, 1, 2, 10, 11})
        for (int p : {1, 2, 3})
        {
            TestBild ein(16, 16, 1200), aus(16, 16);
            EXPECT_EQ(fassade.Entfaltung(art, p, 3000, 1, &ein.bild, &aus.bild, 0), 0) << art;
            EXPECT_EQ(aus.Werte(), TestBild(16, 16, 1200).Werte()) << "kind " << art << " passes " << p;
            const bool verdoppelt = p == 1 && art < 10;
            EXPECT_EQ(ein(3, 3), verdoppelt ? 2400 : 1200) << "kind " << art << " passes " << p;
        }
    TestBild hoch(16, 16, 40000), aus(16, 16);
    EXPECT_EQ(fassade.KastenEntfaltung1(0, 1, &hoch.bild, &aus.bild, 0), 0);
    // Doubling in place wraps: 80000 - 65536 = 14464.
    EXPECT_EQ(hoch(0, 0), static_cast<std::uint16_t>(80000));
}

// A pass count outside 1 to 3 is not an error: the dispatcher copies the input and returns 0. The
// step log tells this copy from a computed result.
TEST(FassadeEntfaltung, DispatchersCopyForOtherPassesAndKinds)
{
    BildAlgorithmenInterface1 fassade;
    TestBild ein(8, 8), aus(8, 8, 1);
    ein.Fuelle([](int r, int c) { return Muster(r, c, 2); });
    EXPECT_EQ(fassade.Entfaltung(0, 4, 100, 1, &ein.bild, &aus.bild, 0), 0);
    EXPECT_EQ(aus.Werte(), ein.Werte());
    EXPECT_EQ(SchrittLog(fassade), (std::vector<std::string>{"Start", "BildCopy"}));
    // The log accumulates over calls, so it is emptied before the next dispatcher is examined.
    fassade.HoleTimeTable()->Clear();
    TestBild aus2(8, 8, 1);
    EXPECT_EQ(fassade.Entfaltung1(3, 100, 1, &ein.bild, &aus2.bild, 0), 0);
    EXPECT_EQ(aus2.Werte(), ein.Werte());
    EXPECT_EQ(SchrittLog(fassade), (std::vector<std::string>{"Start", "BildCopy"}));
    TestBild aus3(8, 8, 1);
    EXPECT_EQ(fassade.GaussEntfaltung(0, 100, 1, &ein.bild, &aus3.bild, 0), 0);
    EXPECT_EQ(fassade.Glaettung(5, 1, &ein.bild, &aus3.bild, 0), 0);
    EXPECT_EQ(aus3.Werte(), ein.Werte());
}

// With the last argument set to 1, sizes 1 and 2 must match the fixed 3 x 3 and 5 x 5 filters,
// while size 3 must match the general filter.
TEST(FassadeEntfaltung, FastGaussAndBayerPlanes)
{
    BildAlgorithmenInterface1 fassade;
    TestBild ein(12, 12);
    ein.Fuelle([](int r, int c) { return Muster(r, c, 3); });
    TestBild aus(12, 12), erwartet(12, 12);
    EXPECT_EQ(fassade.GaussGlaettung(1, &ein.bild, &aus.bild, 1), 0);
    GaussFilter3x3(&ein.bild, &erwartet.bild);
    EXPECT_EQ(aus.Werte(), erwartet.Werte());
    EXPECT_EQ(fassade.GaussGlaettung(2, &ein.bild, &aus.bild, 1), 0);
    GaussFilter5x5(&ein.bild, &erwartet.bild);
    EXPECT_EQ(aus.Werte(), erwartet.Werte());
    EXPECT_EQ(fassade.GaussGlaettung(3, &ein.bild, &aus.bild, 1), 0);
    GaussFilter000().Start(3, ein, erwartet);
    EXPECT_EQ(aus.Werte(), erwartet.Werte());

    // Bayer kinds: each plane through the whole-image kind, written back; input unchanged.
    TestBild mosaik(16, 20);
    mosaik.Fuelle([](int r, int c) { return Muster(r, c, 8); });
    const TestBild vorher = mosaik;
    TestBild bayer(16, 20, 1);
    EXPECT_EQ(fassade.KastenEntfaltungBayer(2, 500, 1, &mosaik.bild, &bayer.bild, 0), 0);
    EXPECT_EQ(mosaik.Werte(), vorher.Werte());
    for (int phase = 0; phase < 4; ++phase)
    {
        // A phase picks every second pixel in both directions, so the 16 x 20 mosaic yields planes
        // of 8 x 10.
        TestBild ebene(8, 10), ergebnis(8, 10), zurueck(8, 10);
        HoleBayerEbene(phase, mosaik, ebene);
        fassade.KastenEntfaltung2(500, 1, &ebene.bild, &ergebnis.bild, 0);
        HoleBayerEbene(phase, bayer, zurueck);
        EXPECT_EQ(zurueck.Werte(), ergebnis.Werte()) << phase;
    }
    // In-place plane smoothing of one phase leaves the others.
    TestBild inPlace = mosaik;
    // Phase 2 is smoothed within the mosaic itself. Valid phases are 0 to 3; phase 4 is answered
    // with 1 at the end of the test.
    EXPECT_EQ(fassade.GaussGlaettungBayerEbene(2, 1, &inPlace.bild, 0), 0);
    EXPECT_EQ(inPlace(0, 0), mosaik(0, 0));
    TestBild ebene(8, 10), glatt(8, 10), zurueck(8, 10);
    HoleBayerEbene(2, mosaik, ebene);
    GaussFilter000().Start(1, ebene, glatt);
    HoleBayerEbene(2, inPlace, zurueck);
    EXPECT_EQ(zurueck.Werte(), glatt.Werte());
    EXPECT_EQ(fassade.GaussGlaettungBayerEbene(4, 1, &inPlace.bild, 0), 1);
}

// The code of the refusing filter, 7, comes back as the result of the run. Even the single pass
// must not have doubled its input by then, so both images are compared with their starting values.
TEST(FassadeEntfaltung, ARefusedSmoothingEndsTheRun)
{
    BildAlgorithmenInterface1 fassade;
    TestBild ein(5, 5, 100), aus(5, 5, 9);
    // Window 5 on 5 x 5: refused with 7 before anything is written.
    EXPECT_EQ(fassade.KastenEntfaltung3(10, 2, &ein.bild, &aus.bild, 0), 7);
    EXPECT_EQ(fassade.KastenEntfaltung1(10, 2, &ein.bild, &aus.bild, 0), 7);
    EXPECT_EQ(aus.Werte(), TestBild(5, 5, 9).Werte());
    EXPECT_EQ(ein.Werte(), TestBild(5, 5, 100).Werte());
}

TEST(FassadeEntfaltung, ConvolutionKindFollowsTheStepSequence)
{
    BildAlgorithmenInterface1 fassade;
    TestBild kern(3, 3);
    // Gives the rows 1 2 1, 2 4 2 and 1 2 1.
    kern.Fuelle([](int r, int c) { return (1 + (r & 1)) * (1 + (c & 1)); });
    // Called directly: a table of pointers to these members picked the wrong pass in the
    // sanitizer build.
    auto pass = [&](int paesse, int a, I2Matrix* ein, I2Matrix* aus) {
        if (paesse == 1)
            return fassade.FaltungEntfaltung1(a, &kern.bild, ein, aus);
        if (paesse == 2)
            return fassade.FaltungEntfaltung2(a, &kern.bild, ein, aus);
        return fassade.FaltungEntfaltung3(a, &kern.bild, ein, aus);
    };
    for (int paesse : {1, 2, 3})
        for (int a : {3000, 40000})
        {
            TestBild ein(11, 13), aus(11, 13, 5);
            ein.Fuelle([](int r, int c) { return Muster(r, c, 6); });
            const TestBild kopie = ein;
            // The kernel filter receives a as its first argument too, so the reference needs the
            // same a in both places. The captures by reference hold because the function is used
            // within this iteration.
            const Glaetter faltung = [&](const I2Matrix& e, I2Matrix& z) { FaltungMitKernI2(a, kern.bild, e, z); };
            const Bild erwartet = Erwartet(paesse, a, Werte(ein), 11, 13, faltung);
            EXPECT_EQ(pass(paesse, a, &ein.bild, &aus.bild), 0);
            EXPECT_EQ(Werte(aus), erwartet) << paesse << " passes, a " << a;
            // One pass leaves the doubled input behind, cut to 16 bits, and that is why the
            // dispatcher below starts from the saved copy.
            EXPECT_EQ(ein(4, 4), static_cast<std::uint16_t>(paesse == 1 ? 2 * kopie(4, 4) : kopie(4, 4)));
            // The dispatcher runs the same pass operation.
            TestBild ein2 = kopie, aus2(11, 13, 5);
            EXPECT_EQ(fassade.FaltungEntfaltung(paesse, a, &kern.bild, &ein2.bild, &aus2.bild, 0), 0);
            EXPECT_EQ(aus2.Werte(), aus.Werte());
        }
    EXPECT_EQ(fassade.HoleTimeTable()->count, 0);
}

// The plain slots are compared with the free kernel functions, followed by the refusal of a kernel
// that does not fit and the copy for other pass counts.
TEST(FassadeEntfaltung, ConvolutionSlotsRunTheKernelFilters)
{
    BildAlgorithmenInterface1 fassade;
    TestBild kern(3, 3);
    // Eight ones and a 10 add up to 18, and 18 / 9 = 2 leaves no remainder.
    kern.Fuelle([](int r, int c) { return r == 1 && c == 1 ? 10 : 1; });  // integer mean 2
    TestBild ein(9, 10);
    ein.Fuelle([](int r, int c) { return Muster(r, c, 7); });
    TestBild aus(9, 10, 1), erwartet(9, 10, 1);
    EXPECT_EQ(fassade.FaltungGlaettung(12000, &kern.bild, &ein.bild, &aus.bild), 0);
    FaltungMitKernI2(12000, kern.bild, ein.bild, erwartet.bild);
    EXPECT_EQ(aus.Werte(), erwartet.Werte());
    EXPECT_EQ(fassade.MittelwertfreieFaltung(16383, &kern.bild, &ein.bild, &aus.bild), 0);
    KorrelationMitKernI2(16383, kern.bild, ein.bild, erwartet.bild);
    EXPECT_EQ(aus.Werte(), erwartet.Werte());

    // A kernel larger than the image: refused before anything is written, input not doubled.
    TestBild gross(12, 3, 1), klein(4, 4, 300), leer(4, 4, 9);
    // The kernel has 12 rows and the image 4. Both calls return 1 and leave the images as they
    // were.
    EXPECT_EQ(fassade.FaltungEntfaltung1(100, &gross.bild, &klein.bild, &leer.bild), 1);
    EXPECT_EQ(fassade.FaltungEntfaltung3(100, &gross.bild, &klein.bild, &leer.bild), 1);
    EXPECT_EQ(leer.Werte(), TestBild(4, 4, 9).Werte());
    EXPECT_EQ(klein.Werte(), TestBild(4, 4, 300).Werte());
    // Other pass counts copy with BildCopy.
    EXPECT_EQ(fassade.FaltungEntfaltung(0, 100, &kern.bild, &klein.bild, &leer.bild, 0), 0);
    EXPECT_EQ(leer.Werte(), klein.Werte());
    EXPECT_EQ(SchrittLog(fassade), (std::vector<std::string>{"Start", "BildCopy"}));
}

#if !defined(__SANITIZE_ADDRESS__)
// The first number in statm is the total size of the address space in pages, the quantity that
// RLIMIT_AS limits. The address sanitizer reserves a huge range of its own, which is why this part
// is left out of such builds.
std::size_t BelegterAdressraum()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t seiten = 0;
    statm >> seiten;
    return seiten * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// In the death-test child: the images fit, the temporaries do not.
[[noreturn]] void EntfaltungOhneSpeicher()
{
    BildAlgorithmenInterface1 fassade;
    TestBild ein(3000, 3000, 700), aus(3000, 3000, 9), kern(3, 3, 1);
    // The limit is taken after the images exist and leaves 4 MiB, or 4194304 bytes. A full
    // temporary needs 3000 * 3000 * 2 = 18000000 bytes and a Bayer plane 4500000, so neither fits.
    const rlim_t grenze = BelegterAdressraum() + 4u * 1024u * 1024u;
    const rlimit limit{grenze, grenze};
    setrlimit(RLIMIT_AS, &limit);
    const int drei = fassade.KastenEntfaltung3(100, 1, &ein.bild, &aus.bild, 0);
    const int bayer = fassade.GaussEntfaltungBayer1(100, 1, &ein.bild, &aus.bild, 0);
    const int faltung = fassade.FaltungEntfaltung2(100, &kern.bild, &ein.bild, &aus.bild);
    const bool unveraendert = std::all_of(ein.pixel.begin(), ein.pixel.end() - 1, [](int v) { return v == 700; }) &&
                              std::all_of(aus.pixel.begin(), aus.pixel.end() - 1, [](int v) { return v == 9; });
    // Ends the child at once, without destructors or exit handlers, and packs all conditions into
    // the exit code: 0 means that three calls returned 1 and both images are intact.
    std::_Exit(drei == 1 && bayer == 1 && faltung == 1 && unveraendert ? 0 : 1);
}

TEST(FassadeEntfaltungDeathTest, TemporariesThatCannotBeAllocatedLeaveBothImages)
{
    // In this style the child starts the test program afresh instead of continuing from a fork, so
    // threads of the parent cannot disturb it. The lowered memory limit ends with the child and
    // does not reach other tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(EntfaltungOhneSpeicher(), ::testing::ExitedWithCode(0), "");
}
#endif

} // namespace
