/*
 * Runs the facade's image operations on small planes and checks pixels, return values and the step
 * log. Eintraege turns the time table into strings: entry 0 carries the image size, entry 1 names
 * the branch that ran. Each logged operation starts the table afresh, so it must be read before
 * the next one. Expected pixels are written out, computed by a formula, or produced by calling the
 * kernel directly with a matrix and white limits built in the test. Matrices and default modes
 * stay in a facade between calls, which is why each test creates its own.
 */
#include "fassadenhilfen.h"

#include "colour/farbkernel.h"
#include "colour/farbtemperatur.h"
#include "colour/weissabgleich.h"
#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "core/ctimetable.h"
#include "core/i1matrix.h"
#include "core/i2matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace colour_fassade_anwendung {

// The 14-bit maximum 16383, used both as the output limit and as the highest index of the lookup
// tables.
constexpr int kMax = 0x3fff;

// Three planes of one size with an I2Matrix view of each.
struct Bild
{
    Bild(int zeilen, int spalten, std::uint16_t start = 0)
    {
        for (int k = 0; k < 3; ++k) {
            for (int i = 0; i < zeilen * spalten; ++i)
                daten[k].push_back(static_cast<std::uint16_t>((start + i * 97 + k * 4001) % (kMax + 1)));
            p[k] = I2Matrix{zeilen, spalten, nullptr};
        }
        // Must come after the filling: push_back can move the storage, and a pointer taken earlier
        // would dangle.
        Verbinde();
    }
    // The default copy would keep pointers into the source's vectors. Rebinding gives the copy its
    // own views, so it can serve as the state before a call.
    Bild(const Bild& o) : daten{o.daten[0], o.daten[1], o.daten[2]}, p{o.p[0], o.p[1], o.p[2]} { Verbinde(); }
    void Verbinde()
    {
        for (int k = 0; k < 3; ++k)
            p[k].pixels = daten[k].data();
    }
    std::vector<std::uint16_t> daten[3];
    I2Matrix p[3];
};

std::vector<std::string> Eintraege(QuirmFarbtransformationsInterface& f)
{
    std::vector<std::string> e;
    const CTimeTable* t = f.HoleZeitTabelle();
    for (int i = 0; i < t->count; ++i)
        e.push_back(std::to_string(t->tags[i]) + " " + t->labels[i]);
    return e;
}

TEST(FassadeAnwendungTest, NewFacadeLeavesPlanesUnchangedAndLogsItsStep)
{
    auto f = fassade::Neu();
    const double weiss[3] = {1, 1, 1};
    Bild b(6, 7);
    // One sample at the upper limit checks that the maximum survives as well.
    b.daten[0][0] = kMax;
    const Bild vorher = b;
    EXPECT_EQ(f->FarbTransformation(&b.p[0], &b.p[1], &b.p[2], kMax, weiss, 0), 0);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(b.daten[k], vorher.daten[k]);
    EXPECT_EQ(Eintraege(*f), (std::vector<std::string>{"0 Start : 6 7 0 0", "1 FarbTransformationInt_3x3"}));
    // Mode -1 asks for the default, which is a different branch from mode 0 but must give the same
    // pixels.
    f->FarbTransformation(&b.p[0], &b.p[1], &b.p[2], kMax, weiss, -1);
    EXPECT_EQ(Eintraege(*f)[1], "1 FarbTransformationInt_3x3mG");
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(b.daten[k], vorher.daten[k]);
    // The stored default mode of the operation takes the place of -1.
    std::int32_t modi[31];
    std::fill(modi, modi + 31, -1);
    // Entry 17 belongs to FarbTransformation. Setting it to 2 makes a call with -1 run the double
    // branch; the other entries remain at -1.
    modi[17] = 2;
    f->SetzeParameter(12000, modi, nullptr);
    f->FarbTransformation(&b.p[0], &b.p[1], &b.p[2], kMax, weiss, -1);
    EXPECT_EQ(Eintraege(*f)[1], "1 FarbTransformationDouble_3x3");
}

TEST(FassadeAnwendungTest, WhiteBalanceFromTheWhiteLevels)
{
    double d[3];
    std::int32_t l[3];
    const double pegel[3] = {2, 1, 1};
    // Factors are relative to the highest level: 2 / 2 = 1 and 2 / 1 = 2. The limits are the
    // maximum divided by the factor, 1000 and 500.
    BerechneWeissabgleichAusPegeln(pegel, 1000, d, l);
    EXPECT_EQ(std::vector<double>(d, d + 3), (std::vector<double>{1, 2, 2}));
    EXPECT_EQ(std::vector<std::int32_t>(l, l + 3), (std::vector<std::int32_t>{1000, 500, 500}));
    const double null[3] = {0, 0, 0};
    // Levels of zero would divide by zero; the factors become 1 and the limits 0.
    BerechneWeissabgleichAusPegeln(null, 1000, d, l);
    EXPECT_EQ(std::vector<double>(d, d + 3), (std::vector<double>{1, 1, 1}));
    EXPECT_EQ(std::vector<std::int32_t>(l, l + 3), (std::vector<std::int32_t>{0, 0, 0}));

    // Through the facade: (1000, 500, 500) is white at levels (2, 1, 1).
    auto f = fassade::Neu();
    std::vector<std::uint16_t> r{1000, 400}, g{500, 100}, b{500, 100};
    I2Matrix pr{1, 2, r.data()}, pg{1, 2, g.data()}, pb{1, 2, b.data()};
    // With the identity matrix only the balance acts: (400, 100, 100) becomes (400, 200, 200), and
    // the white pixel reaches 1000 in all planes.
    f->FarbTransformation(&pr, &pg, &pb, 1000, pegel, 17);
    EXPECT_EQ(r, (std::vector<std::uint16_t>{1000, 400}));
    EXPECT_EQ(g, (std::vector<std::uint16_t>{1000, 200}));
    EXPECT_EQ(b, (std::vector<std::uint16_t>{1000, 200}));
}

TEST(FassadeAnwendungTest, PerPixelBranchesAndModelNumberTest)
{
    auto f = fassade::Neu();
    std::vector<std::uint16_t> r{100}, g{100}, b{100};
    I2Matrix pr{1, 1, r.data()}, pg{1, 1, g.data()}, pb{1, 1, b.data()};
    f->FarbTransformationOhneWeissabgleich(&pr, &pg, &pb, kMax, 4);
    EXPECT_EQ(r[0] + g[0] + b[0], 300);
    EXPECT_EQ(Eintraege(*f)[1], "1 Transformation00");

    // Model 3: six terms; the kernels refuse it, the per-pixel branch evaluates it.
    DMatrix x;
    // Three rows of six coefficients: half of each colour, plus 0.001 times the fourth term for
    // red only. The expected values below show that this term is r * g / (r + g + b).
    fassade::Setze(x, 3, 6, {0.5, 0, 0, 0.001, 0, 0, 0, 0.5, 0, 0, 0, 0, 0, 0, 0.5, 0, 0, 0});
    f->SetzeFarbmatrix(3, x);
    const double weiss[3] = {1, 1, 1};
    Bild bild(4, 4, 1000);
    const Bild vorher = bild;
    // The refusal is silent: the result is 0, the planes stay as they were, and only the absent
    // entry 1 in the log gives it away.
    EXPECT_EQ(f->FarbTransformation(&bild.p[0], &bild.p[1], &bild.p[2], kMax, weiss, 0), 0);
    EXPECT_EQ(bild.daten[0], vorher.daten[0]);
    EXPECT_EQ(Eintraege(*f), std::vector<std::string>{"0 Start : 4 4 0 0"});
    std::vector<std::uint16_t> mosaik(16, 500);
    I2Matrix m{4, 4, mosaik.data()};
    EXPECT_EQ(f->FarbTransformationBM(&m, 0, kMax, weiss, 0, 0), 0);
    EXPECT_EQ(mosaik, std::vector<std::uint16_t>(16, 500));
    f->FarbTransformationOhneWeissabgleich(&bild.p[0], &bild.p[1], &bild.p[2], kMax, 0);
    EXPECT_EQ(Eintraege(*f)[1], "1 Transformation00");
    for (int i = 0; i < 16; ++i) {
        const double r0 = vorher.daten[0][i], g0 = vorher.daten[1][i], b0 = vorher.daten[2][i];
        const double s = r0 + g0 + b0;
        // Adding 0.5 before cutting rounds to nearest. Pixel 0 is (1000, 5001, 9002): 500 + 0.001
        // * 333.3 + 0.5 = 500.83 gives 500.
        const double erwartet = std::min<double>(kMax, std::trunc(0.5 * r0 + 0.001 * r0 * g0 / s + 0.5));
        EXPECT_EQ(bild.daten[0][i], erwartet);
        EXPECT_EQ(bild.daten[1][i], std::trunc(0.5 * g0 + 0.5));
    }
    // The monitor operation has no model-number test.
    f->FarbTransformationMonitor(&bild.p[0], &bild.p[1], &bild.p[2], kMax, 0);
    EXPECT_EQ(Eintraege(*f)[1], "1 FarbTransformationMonitorInt_3x3");
}

TEST(FassadeAnwendungTest, TemperatureTintAndGamutTable)
{
    auto f = fassade::Neu();
    std::vector<std::uint16_t> r{1000, 5}, g{1000, 5}, b{1000, 5};
    I2Matrix pr{1, 2, r.data()}, pg{1, 2, g.data()}, pb{1, 2, b.data()};
    f->TransformationTYTint(&pr, &pg, &pb, kMax, 0);
    double kelvin, tonung;
    // The identity matrix passes RGB on as XYZ, so the expected values come from the free function
    // with the same three numbers.
    FarbortZuTemperaturTonung(&kelvin, &tonung, CIE_XYZ(1000, 1000, 1000));
    EXPECT_EQ(r[0], static_cast<int>(kelvin));
    EXPECT_EQ(g[0], 1000);
    // Tint is stored times 10 with an offset of 10000, so that negative tints fit an unsigned
    // sample.
    EXPECT_EQ(b[0], static_cast<int>(tonung * 10 + 10000));
    EXPECT_EQ(Eintraege(*f)[1], "1 Transformation00TYTint");

    std::vector<std::uint16_t> tabelle(101);
    for (int i = 0; i <= 100; ++i)
        tabelle[i] = static_cast<std::uint16_t>(1000 + i);
    std::vector<std::uint16_t> x{0, 50, 100, 60000};
    I2Matrix px{1, 4, x.data()}, py = px, pz = px;
    std::vector<std::uint16_t> y = x, z = x;
    // The copies of px still point at x. Without their own storage all three views would run the
    // table over the same samples.
    py.pixels = y.data();
    pz.pixels = z.data();
    f->KorrigiereFarbGamut(&px, &py, &pz, 100, tabelle.data(), 1);
    // Indices are limited to 100, so 60000 reads the last entry, 1100, and not memory past the 101
    // entries.
    EXPECT_EQ(x, (std::vector<std::uint16_t>{1000, 1050, 1100, 1100}));
    EXPECT_EQ(Eintraege(*f)[1], "1 LookUpTransformation");
    f->KorrigiereFarbGamut(&px, &py, &pz, 100, tabelle.data(), -1);
    EXPECT_EQ(Eintraege(*f)[1], "1 FarbGamutKorrektur");
}

TEST(FassadeAnwendungTest, KernelFailuresArePassedOnAfterTheStepName)
{
    auto f = fassade::Neu();
    const double weiss[3] = {1, 1, 1};
    // Three rows by five columns do not divide into 2 x 2 Bayer cells, and the kernel answers 1.
    // The step name is in the log all the same, so an entry there does not prove success.
    std::vector<std::uint16_t> mosaik(15, 7);
    I2Matrix m{3, 5, mosaik.data()};
    EXPECT_EQ(f->FarbTransformationBM(&m, 0, kMax, weiss, 0, 0), 1);
    EXPECT_EQ(Eintraege(*f), (std::vector<std::string>{"0 Start : 3 5 0 0", "1 FarbTransformationBMIntLut_3x3mO"}));
    Bild b(2, 2);
    EXPECT_EQ(f->FarbTransformation(&b.p[0], &b.p[1], &b.p[2], 65526, weiss, 1), -1);
    EXPECT_EQ(Eintraege(*f)[1], "1 FarbTransformationEinfach_3x3");
}

// Every mosaic and window operation runs its kernel with E x D and the white limits.
TEST(FassadeAnwendungTest, MosaicAndWindowOperationsRunTheirKernels)
{
    auto f = fassade::Neu();
    DMatrix x;
    fassade::Setze(x, 3, 3, {0.9, 0.2, -0.1, 0.1, 0.8, 0.1, -0.05, 0.15, 0.9});
    f->SetzeFarbmatrix(1, x);
    // Both matrices are the same x, so the RGBM operation must agree with the plain mosaic kernel
    // in the table below.
    f->SetzeRGMatrizen(1, x, x, 0);
    const double pegel[3] = {2000, 4000, 3000};
    double ed[9];
    std::int32_t l[3];
    {
        double d[3];
        BerechneWeissabgleichAusPegeln(pegel, kMax, d, l);
        for (int i = 0; i < 9; ++i)
            ed[i] = x.elements[i] * d[i % 3];
    }
    std::vector<std::uint16_t> quelle;
    for (int i = 0; i < 64; ++i)
        quelle.push_back(static_cast<std::uint16_t>(i * 251 % 16000));
    struct Fall
    {
        const char* name;
        std::function<int(I2Matrix*)> fassade;
        std::function<int(I2Matrix*)> kernel;
    };
    // A constant table makes its use visible in the result; its length covers each index from 0 to
    // kMax.
    const std::vector<std::uint16_t> lut(kMax + 1, 77);
    const Fall faelle[] = {
        {"1 FarbTransformationBMIntLut_3x3mO_4x4", [&](I2Matrix* m) { return f->FarbTransformationBM(m, 2, kMax, pegel, 64, 1); },
         [&](I2Matrix* m) { return WendeFarbtransformationBM4x4An(2, 64, l, ed, m); }},
        {"1 FarbTransformationBMIntLut_3x3mOmG", [&](I2Matrix* m) { return f->FarbTransformationBMLut(m, 3, kMax, pegel, 64, lut.data(), 0); },
         [&](I2Matrix* m) { return WendeFarbtransformationBMMitLutAn(3, 64, l, ed, m, lut.data()); }},
        {"1 FarbTransformationBMGamutLut_3x3mO", [&](I2Matrix* m) { return f->FarbTransformationBMGamutLut(m, 1, kMax, pegel, 64, 0, nullptr, 0); },
         [&](I2Matrix* m) { return WendeFarbtransformationBMAn(1, 64, l, ed, m); }},
        {"1 FarbTransformationRGBMIntLut_3x3mO", [&](I2Matrix* m) { return f->FarbTransformationRGBM(m, 0, kMax, pegel, 64, 0); },
         [&](I2Matrix* m) { return WendeFarbtransformationBMAn(0, 64, l, ed, m); }},
    };
    for (const Fall& fall : faelle) {
        // Facade and kernel work in place, so each gets a fresh copy of the same source.
        std::vector<std::uint16_t> a = quelle, b = quelle;
        I2Matrix ma{8, 8, a.data()}, mb{8, 8, b.data()};
        EXPECT_EQ(fall.fassade(&ma), 0);
        EXPECT_EQ(Eintraege(*f)[1], fall.name);
        fall.kernel(&mb);
        EXPECT_EQ(a, b) << fall.name;
    }

    // 8-bit mosaic: white limits scaled to 255.
    std::vector<std::uint8_t> acht(64);
    for (int i = 0; i < 64; ++i)
        acht[i] = static_cast<std::uint8_t>(i * 7);
    I1Matrix q{8, 8, acht.data()};
    std::vector<std::uint16_t> a(64), b(64);
    I2Matrix za{8, 8, a.data()}, zb{8, 8, b.data()};
    f->FarbTransformationBM8(&q, &za, 0, 4095, pegel, 0, 0);
    // The input has 8 bits, so the limits are computed for 255. The factors depend only on the
    // ratio of the levels, so ed is still valid; 4095 remains the output maximum.
    std::int32_t l255[3];
    double d[3];
    BerechneWeissabgleichAusPegeln(pegel, 255, d, l255);
    WendeFarbtransformationBM8An(0, l255, 4095, ed, &q, &zb);
    EXPECT_EQ(a, b);
    EXPECT_EQ(Eintraege(*f), (std::vector<std::string>{"0 Start : 8 8 0 0", "1 FarbTransformationBMIntLut_3x3mOmG"}));

    // Window: Direkt uses E without D.
    std::vector<std::uint16_t> e0 = quelle, e1 = quelle, e2 = quelle;
    C3I2Matrizen src;
    src.SetzeDaten(8, 8, e0.data(), e1.data(), e2.data());
    // An identity table leaves the kernel's values as they are, so only matrix, limits and window
    // position are compared.
    std::vector<std::uint16_t> ramp(kMax + 1);
    for (int i = 0; i <= kMax; ++i)
        ramp[i] = static_cast<std::uint16_t>(i);
    std::vector<std::uint8_t> ra(4 * 4 * 3), rb(4 * 4 * 3);
    C3I1Matrix da, db;
    da.SetzeDaten(4, 4, ra.data(), 0);
    db.SetzeDaten(4, 4, rb.data(), 0);
    EXPECT_EQ(f->FarbTransformationAufRGB888Direkt(&src, &da, 2, 3, kMax, pegel, 10, ramp.data(), 0), 0);
    // The bare matrix goes in here, while the limits l still come from the levels.
    WendeFarbtransformationAufRGB888An(10, l, x.elements, 2, 3, &src, &db, ramp.data());
    EXPECT_EQ(ra, rb);
    // A 4 x 4 window starting at 5 would end at 9 in planes of 8, so the kernel returns 1; the
    // same size at (2, 3) fits.
    EXPECT_EQ(f->FarbTransformationAufRGB888(&src, &da, 5, 5, kMax, pegel, 10, ramp.data(), 0), 1);
    EXPECT_EQ(Eintraege(*f), (std::vector<std::string>{"0 Start : 8 8 0 0", "1 FarbTransformationIntLut_3x3mOmG"}));
}

TEST(FassadeAnwendungTest, SingleValuesWriteNoLog)
{
    auto f = fassade::Neu();
    const double weiss[3] = {1, 1, 1};
    Bild b(2, 2);
    // Fills the log with its two entries first. If a single-value call wrote to the table or
    // restarted it, the count below would no longer be 2.
    f->FarbTransformation(&b.p[0], &b.p[1], &b.p[2], kMax, weiss, 0);
    double a0, a1, a2;
    f->FarbTransformationWert(1, 2, 3, &a0, &a1, &a2, 0);
    EXPECT_EQ(a0 + a1 + a2, 6.0);
    f->TransformationXYZWert(1, 2, 3, &a0, &a1, &a2, 0);
    f->HoleFarbtemperaturVonRGB(1, 1, 1, &a0, &a1, 0);
    EXPECT_EQ(f->HoleZeitTabelle()->count, 2);
}

}  // namespace
