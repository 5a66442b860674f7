// Edge smoothing of the colour differences.
#include "denoise/kantenglaettung001.h"
#include "denoise/kantenglaettung002.h"
#include "denoise/kantenglaettung003.h"
#include "denoise/kantenglaettung004.h"
#include "denoise/kantenglaettung005.h"
#include "core/gaussfilter000.h"
#include "general/gradienten.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace denoise_kantenglaettung
{

// Runs six edge-smoothing variants through common tests and then checks single variants against
// formulas worked out here. The common idea is to smooth the differences red - green and blue -
// green and to add green back. M is the largest pixel value, and differences are stored with an
// offset of M + 1, so they lie between 1 and 32767 and fit an unsigned 16-bit plane; equal colours
// give 16384. The parameterised tests take a fresh filter from the factory in kVarianten, fill an
// Ebenen and compare its planes after Start.
constexpr int M = 0x3fff;

// The name does double duty: tests branch on it, and it becomes the suffix of the test name, so it
// must be unique and alphanumeric.
struct Variante
{
    const char* name;
    std::function<std::unique_ptr<KantenGlaettung000>()> neu;
};

const Variante kVarianten[] = {
    {"000", [] { return std::make_unique<KantenGlaettung000>(); }},
    {"001", [] { return std::make_unique<KantenGlaettung001>(); }},
    {"002", [] { return std::make_unique<KantenGlaettung002>(); }},
    {"003", [] { return std::make_unique<KantenGlaettung003>(); }},
    {"004", [] { return std::make_unique<KantenGlaettung004>(); }},
    {"005", [] { return std::make_unique<KantenGlaettung005>(); }},
};

// f receives plane, row and column. The outputs start at 9, which differs from the values the
// tests expect.
struct Ebenen
{
    Ebenen(int zeilen, int spalten, const std::function<int(int, int, int)>& f)
        : ein{TestBild(zeilen, spalten), TestBild(zeilen, spalten), TestBild(zeilen, spalten)},
          aus{TestBild(zeilen, spalten, 9), TestBild(zeilen, spalten, 9), TestBild(zeilen, spalten, 9)}
    {
        for (int k = 0; k < 3; ++k)
            ein[k].Fuelle([&f, k](int r, int c) { return f(k, r, c); });
    }
    int Start(KantenGlaettung000& filter)
    {
        return filter.Start(&ein[0].bild, &ein[1].bild, &ein[2].bild, &aus[0].bild, &aus[1].bild, &aus[2].bild);
    }
    TestBild ein[3];
    TestBild aus[3];
};

class Kantenvarianten : public ::testing::TestWithParam<Variante>
{
};

TEST_P(Kantenvarianten, KonstantesBildBleibtAuchAmRand)
{
    auto filter = GetParam().neu();
    // Red minus green is -700, stored as 15684, at each pixel. Nothing varies, so smoothing must
    // return the same difference and 15684 + 3700 - 16384 = 3000 again.
    Ebenen e(9, 11, [](int k, int, int) { return 3000 + 700 * k; });
    ASSERT_EQ(e.Start(*filter), 0);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(e.aus[k].Werte(), TestBild(9, 11, static_cast<std::uint16_t>(3000 + 700 * k)).Werte()) << k;
}

TEST_P(Kantenvarianten, GrauMitGruenerStruktur)
{
    const std::string name = GetParam().name;
    auto filter = GetParam().neu();
    // Neutral grey with a vertical green edge.
    Ebenen e(10, 12, [](int, int, int c) { return c < 6 ? 2000 : 6000; });
    const TestBild gruen = e.ein[1];
    ASSERT_EQ(e.Start(*filter), 0);
    EXPECT_EQ(e.aus[1].Werte(), gruen.Werte());
    // These three pull a difference towards M and not towards the neutral M + 1. In the formula of
    // 003 a grey pixel has di - M = 1; any gradient t > 0 makes 1 * 1 / (1 + t) truncate to 0, so
    // the colour ends one below green. With t = 0 the 1 survives.
    const bool schrumpft = name == "001" || name == "002" || name == "003";
    for (int k : {0, 2})
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 12; ++c)
            {
                const int g = gruen(r, c);
                const int x = e.aus[k](r, c);
                if (!schrumpft)
                {
                    ASSERT_EQ(x, g) << name << " " << r << " " << c;
                    continue;
                }
                // Neutral (GwMax + 1) moves to GwMax, one below green, only at green structure.
                ASSERT_TRUE(x == g || x == g - 1) << name << " " << r << " " << c;
                // The columns on either side of the step must show the shift. For 003 the first
                // and last row are exempt, as its gradient is 0 there.
                const bool kante = c == 5 || c == 6;
                if (kante && (name != "003" || (r > 0 && r < 9)))
                {
                    ASSERT_EQ(x, g - 1) << name << " " << r << " " << c;
                }
                // The fast gradient takes the end columns' neighbours across the row ends.
                const bool zeilenende = name == "003" && (c == 0 || c == 11);
                // Columns 4 and 7 are left open: there either value is accepted.
                if ((c < 4 || c > 7) && !zeilenende)
                {
                    ASSERT_EQ(x, g) << name << " " << r << " " << c;
                }
            }
}

TEST_P(Kantenvarianten, GroessenUndAbbruch)
{
    auto filter = GetParam().neu();
    Ebenen e(10, 12, [](int k, int r, int c) { return 2000 + 500 * k + Muster(r, c, k) % 400; });
    const Ebenen original = e;
    TestBild schmal(10, 11, 4);
    // Tried before a monitor is attached, so the code 8 can come only from the narrow red output.
    EXPECT_EQ(filter->Start(&e.ein[0].bild, &e.ein[1].bild, &e.ein[2].bild, &schmal.bild, &e.aus[1].bild,
                            &e.aus[2].bild),
              8);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(e.ein[k].Werte(), original.ein[k].Werte());
    AblaufUeberwachung monitor;
    monitor.id = 44;
    monitor.interval = 1;
    // Lets two steps pass, so the stop comes in the middle of the work.
    monitor.SetzeRueckruf1([](std::int32_t fertig, std::int32_t) -> std::int32_t { return fertig >= 3; });
    filter->SetzeAblaufUeberwachung(&monitor);
    try
    {
        e.Start(*filter);
        // Reached only if Start returns although a stop was requested; here cancellation has to
        // arrive as a thrown id.
        ADD_FAILURE();
    }
    catch (int code)
    {
        EXPECT_EQ(code, 44);
    }
}

INSTANTIATE_TEST_SUITE_P(Alle, Kantenvarianten, ::testing::ValuesIn(kVarianten),
                         [](const ::testing::TestParamInfo<Variante>& info) { return std::string(info.param.name); });

TEST(KantenGlaettung000, FormelUndProtokoll)
{
    KantenGlaettung000 filter;
    CTimeTable tabelle;
    AblaufUeberwachung monitor;
    filter.SetzeZeitTabelle(&tabelle);
    filter.SetzeAblaufUeberwachung(&monitor);
    Ebenen e(10, 12, [](int k, int r, int c) { return 3000 + 400 * k + Muster(r, c, k) % 500; });
    const Ebenen original = e;
    ASSERT_EQ(e.Start(filter), 0);
    // Reference from the differences, their Gauss low pass and green's.
    TestBild d(10, 12), f(10, 12), lg(10, 12);
    d.Fuelle([&](int r, int c) { return original.ein[0](r, c) - original.ein[1](r, c) + M + 1; });
    GaussFilter000 gauss;
    gauss.Start(1, d, f);
    gauss.Start(1, original.ein[1], lg);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 12; ++c)
        {
            // g is how far the difference departs from its low pass, h how far green departs from
            // its own.
            const std::int64_t di = d(r, c), fi = f(r, c), g = std::abs(di - fi),
                               h = std::abs(original.ein[1](r, c) - lg(r, c));
            // Strong green structure favours the low pass fi, calm green keeps di. With di =
            // 16500, fi = 16400, g = 100 and h = 300 the result is (4920000 + 1650000) / 400 =
            // 16425; for a green of 3400 that is 3441. If both are 0 the division is skipped and
            // di stays.
            const std::int64_t neu = g + h == 0 ? di : (fi * h + di * g) / (g + h);
            ASSERT_EQ(e.aus[0](r, c), std::clamp<std::int64_t>(neu + original.ein[1](r, c) - M - 1, 0, M));
        }
    EXPECT_EQ(monitor.done, 9);
    ASSERT_EQ(tabelle.count, 9);
    // Labels are checked by index, so a step added or moved inside the filter shifts them.
    EXPECT_EQ(std::string(tabelle.labels[0]), "Start Schaerfung : 1 1 0 0 ");
    EXPECT_EQ(std::string(tabelle.labels[2]), "GaussMittelung FilterLen = 1  : 10 10 0 0 ");
    EXPECT_EQ(std::string(tabelle.labels[5]), "Glaettung0  : 10 10 0 0 ");
    EXPECT_EQ(std::string(tabelle.labels[8]), "FarbSummenMitGrenze GwMax= 16383  : 10 10 0 0 ");
}

TEST(KantenGlaettung003, GradientUndExtraSchritt)
{
    KantenGlaettung003 filter;
    CTimeTable tabelle;
    AblaufUeberwachung monitor;
    filter.SetzeZeitTabelle(&tabelle);
    filter.SetzeAblaufUeberwachung(&monitor);
    Ebenen e(10, 12, [](int k, int r, int c) { return 3000 + 400 * k + Muster(r, c, k) % 500; });
    const Ebenen original = e;
    ASSERT_EQ(e.Start(filter), 0);
    TestBild t(10, 12);
    SchnellerGradient(original.ein[1], t);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 12; ++c)
        {
            const std::int64_t g = original.ein[1](r, c);
            const std::int64_t di = original.ein[2](r, c) - g + M + 1;
            // The gradient counts as 0 in the first and last row, so there the difference comes
            // back unchanged.
            const std::int64_t f = std::abs(di - M), ti = r == 0 || r == 9 ? 0 : t(r, c);
            // Shrinks the distance to M as the green gradient grows: a distance of 400 with ti =
            // 100 becomes 400 * 400 / 500 = 320. Division truncates towards zero, so both signs
            // shrink alike. f + ti is 0 only for di = M without gradient, where di is already the
            // result.
            const std::int64_t neu = f + ti == 0 ? di : (di - M) * f / (f + ti) + M;
            ASSERT_EQ(e.aus[2](r, c), std::clamp<std::int64_t>(neu + g - M - 1, 0, M)) << r << " " << c;
        }
    EXPECT_EQ(monitor.done, 8);
    EXPECT_EQ(std::string(tabelle.labels[3]), "Glaettung1 : 10 10 0 0 ");
}

TEST(KantenGlaettung004, FarbebenenGleichGruen)
{
    KantenGlaettung004 filter;
    // However strong the pattern, all three planes are equal, so each difference is the constant M
    // + 1 and green must come back exactly.
    Ebenen e(10, 12, [](int, int r, int c) { return 1000 + Muster(r, c) % 3000; });
    const TestBild gruen = e.ein[1];
    ASSERT_EQ(e.Start(filter), 0);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(e.aus[k].Werte(), gruen.Werte());
    EXPECT_EQ(e.ein[0].Werte(), gruen.Werte());  // inputs unchanged
}

TEST(KantenGlaettung, VerweigerterTiefpass)
{
    SchaerfeParameter prm;
    // A box of length 3 does not fit a 6 x 6 image, which makes the low pass refuse.
    prm.FilterTyp = 0, prm.FilterLen = 3;
    for (const Variante& v : kVarianten)
    {
        auto filter = v.neu();
        filter->SetzeParameter(&prm);
        Ebenen e(6, 6, [](int k, int r, int c) { return 2000 + 500 * k + Muster(r, c, k) % 400; });
        const Ebenen original = e;
        const int code = e.Start(*filter);
        const std::string name = v.name;
        if (name == "003")
        {
            EXPECT_EQ(code, 0);  // no low pass
            continue;
        }
        // The failure is reported, yet the outputs hold the unsmoothed inputs and not the
        // prefilled 9.
        EXPECT_EQ(code, 7) << name;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(e.aus[k].Werte(), original.ein[k].Werte()) << name << " " << k;
    }
}

TEST(KantenGlaettung005, RotEndetAlsGradientDesBlauUnterschieds)
{
    KantenGlaettung005 filter;
    CTimeTable tabelle;
    filter.SetzeZeitTabelle(&tabelle);
    Ebenen e(10, 12, [](int k, int r, int c) { return 3000 + 400 * k + Muster(r, c, k) % 500; });
    const Ebenen original = e;
    ASSERT_EQ(e.Start(filter), 0);
    TestBild blau(10, 12), gradient(10, 12);
    blau.Fuelle([&](int r, int c) { return original.ein[2](r, c) - original.ein[1](r, c) + M + 1; });
    SchnellerGradient(blau, gradient);
    // The reference needs its first and last row cleared, because the filter leaves 0 there.
    for (int c = 0; c < 12; ++c)
        gradient(0, c) = gradient(9, c) = 0;
    // The red input plane serves as working memory and ends up holding this gradient, so a caller
    // who still needs red must keep a copy.
    EXPECT_EQ(e.ein[0].Werte(), gradient.Werte());
    EXPECT_EQ(std::string(tabelle.labels[tabelle.count - 2]), "SchnelleBildCopy Gruen : 10 10 0 0 ");
}

}  // namespace
