/*
 * Checks the desaturation functions 00 to 09 listed in kMitglieder, which change three colour
 * planes in place inside a region. Each entry wraps one function in a lambda of common signature
 * that picks its arguments from the nine values of Parameter, so Ebenen::Lauf can call them alike.
 * One parameterised test demands of each entry that grey stays grey and that bad parameters change
 * nothing. The tests for 05 and 07 reach their function by its index in the table and look at
 * single pixels.
 */
#include "bayertestbilder.h"
#include "demosaicing/farbentsaettigung.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace demosaicing_farbentsaettigung {

// The lambdas below pass p[7] ahead of p[5] and p[6], so an index is not the position in the call.
struct Parameter
{
    double p[9] = {10.0, 10.0, 10.0, 0.5, 2.0, 0.0, 2.0, 0.5, 3.0};
};

using Kern = std::function<int(const CBereich*, const Parameter&, I2Matrix*, I2Matrix*, I2Matrix*)>;

struct Mitglied
{
    const char* name;
    Kern kern;
};

// Called as the facade calls them: maximum 4095 (07: 0; 08, 09: A = (int)(p2·p8)).
const Mitglied kMitglieder[] = {
    {"E00", [](const CBereich* r, const Parameter& q, I2Matrix* a, I2Matrix* g, I2Matrix* b) {
         const double* p = q.p;
         return FarbEntsaettigung00(r, 4095, p[0], p[1], p[2], p[3], p[4], p[7], p[5], p[6], a, g, b);
     }},
    {"E02", [](const CBereich* r, const Parameter& q, I2Matrix* a, I2Matrix* g, I2Matrix* b) {
         const double* p = q.p;
         return FarbEntsaettigung02(r, 4095, p[0], p[1], p[2], p[3], p[4], p[7], p[5], p[6], a, g, b);
     }},
    {"E03", [](const CBereich* r, const Parameter& q, I2Matrix* a, I2Matrix* g, I2Matrix* b) {
         const double* p = q.p;
         return FarbEntsaettigung03(r, 4095, p[0], p[1], p[2], p[3], p[4], p[7], p[5], p[6], a, g, b);
     }},
    {"E05", [](const CBereich* r, const Parameter& q, I2Matrix* a, I2Matrix* g, I2Matrix* b) {
         const double* p = q.p;
         return FarbEntsaettigung05(r, 4095, p[0], p[1], p[2], p[3], p[4], p[7], p[5], p[6], a, g, b);
     }},
    {"E06", [](const CBereich* r, const Parameter& q, I2Matrix* a, I2Matrix* g, I2Matrix* b) {
         const double* p = q.p;
         return FarbEntsaettigung06(r, 4095, p[0], p[1], p[2], p[3], p[4], p[7], p[5], p[6], a, g, b);
     }},
    {"E07", [](const CBereich* r, const Parameter& q, I2Matrix* a, I2Matrix* g, I2Matrix* b) {
         const double* p = q.p;
         return FarbEntsaettigung07(r, 0, p[0], p[1], p[2], p[3], p[4], p[7], p[5], p[6], a, g, b);
     }},
    {"E08", [](const CBereich* r, const Parameter& q, I2Matrix* a, I2Matrix* g, I2Matrix* b) {
         const double* p = q.p;
         // With the defaults the second argument is (int)(10.0 * 3.0) = 30. Since p[0] and p[1]
         // are not passed to 08 and 09, changing those two has no effect on them.
         return FarbEntsaettigung08(r, static_cast<int>(p[2] * p[8]), p[2], p[3], p[4], p[7], p[5], p[6], a, g, b);
     }},
    {"E09", [](const CBereich* r, const Parameter& q, I2Matrix* a, I2Matrix* g, I2Matrix* b) {
         const double* p = q.p;
         return FarbEntsaettigung09(r, static_cast<int>(p[2] * p[8]), p[2], p[3], p[4], p[7], p[5], p[6], a, g, b);
     }},
};

struct Ebenen
{
    TestBild a, g, b;
    // Square planes of n x n pixels, each filled with one value of its own.
    Ebenen(int n, int va, int vg, int vb)
        : a(n, n, static_cast<std::uint16_t>(va)), g(n, n, static_cast<std::uint16_t>(vg)), b(n, n, static_cast<std::uint16_t>(vb))
    {
    }
    int Lauf(const Mitglied& m, const CBereich& r, const Parameter& p = {})
    {
        return m.kern(&r, p, &a.matrix, &g.matrix, &b.matrix);
    }
};

// Takes row before column, as TestBild::at does, and swaps them for Set, which wants x before y.
// Both corners are inclusive: (0, 0, 7, 7) covers 8 x 8 pixels.
CBereich Region(int y0, int x0, int y1, int x1)
{
    CBereich r;
    r.Set(x0, y0, x1, y1);
    return r;
}

class Entsaettigung : public ::testing::TestWithParam<Mitglied>
{
};

TEST_P(Entsaettigung, GrauBleibtUndFalscheParameterAendernNichts)
{
    const Mitglied& m = GetParam();
    // Equal planes have no deviation from their mean, so nothing may move, from black up to the
    // maximum of 4095.
    for (int wert : {0, 7, 25, 1000, 4095}) {
        Ebenen e(8, wert, wert, wert);
        EXPECT_EQ(e.Lauf(m, Region(0, 0, 7, 7)), 0);
        for (const TestBild* t : {&e.a, &e.g, &e.b})
            for (std::uint16_t p : t->pixel)
                ASSERT_EQ(p, wert);
    }
    // Dark, slightly coloured pixels that the defaults change in some members; out-of-range
    // parameters leave them.
    Parameter schlecht[4];
    schlecht[0].p[4] = 1e6;
    schlecht[1].p[3] = -1.0;
    schlecht[2].p[0] = schlecht[2].p[2] = std::numeric_limits<double>::quiet_NaN();
    schlecht[3].p[4] = -3.0;
    for (const Parameter& p : schlecht) {
        Ebenen e(8, 5, 9, 6);
        // Bad parameters are not reported as an error: the call still returns 0 and the planes
        // keep their values.
        EXPECT_EQ(e.Lauf(m, Region(0, 0, 7, 7), p), 0);
        for (std::uint16_t v : e.g.pixel)
            ASSERT_EQ(v, 9);
        for (std::uint16_t v : e.a.pixel)
            ASSERT_EQ(v, 5);
    }
}

INSTANTIATE_TEST_SUITE_P(Mitglieder, Entsaettigung, ::testing::ValuesIn(kMitglieder),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Entsaettigung05, ZiehtZumMittel)
{
    Ebenen e(4, 1000, 1010, 1000);
    e.a.at(1, 1) = 1000;
    e.g.at(1, 1) = 1050;
    // Index 3 is E05; inserting an entry further up the table would silently point this at another
    // function.
    e.Lauf(kMitglieder[3], Region(0, 0, 3, 3));
    // The mean of 1000, 1010 and 1000 is 1003.3. Green has to come down without passing it, and
    // the other two planes may rise to 1003 at most.
    EXPECT_LT(e.g.at(0, 0), 1010);
    EXPECT_GE(e.g.at(0, 0), 1003);
    EXPECT_GE(e.a.at(0, 0), 1000);
    EXPECT_LE(e.a.at(0, 0), 1003);
    EXPECT_GE(e.b.at(0, 0), 1000);
    // |a - g| = 50 is not below Ea = 40.
    EXPECT_EQ(e.g.at(1, 1), 1050);
    EXPECT_EQ(e.a.at(1, 1), 1000);
}

TEST(Entsaettigung05, NegativeSpalteAbNull)
{
    Ebenen e(4, 1000, 1010, 1000);
    // Rows 1..2 and columns -3..1: the part left of the image is skipped, and columns 0 and 1 are
    // still processed.
    e.Lauf(kMitglieder[3], Region(1, -3, 2, 1));
    EXPECT_LT(e.g.at(1, 0), 1010);
    EXPECT_LT(e.g.at(2, 1), 1010);
    // Column 2 and the rows 0 and 3 lie just outside the region and must stay as they were.
    EXPECT_EQ(e.g.at(1, 2), 1010);
    EXPECT_EQ(e.g.at(0, 0), 1010);
    EXPECT_EQ(e.g.at(3, 0), 1010);
}

TEST(Entsaettigung07, TabellenJeEbeneUeberIhreLaenge)
{
    Parameter p;
    p.p[0] = 10.0;
    p.p[1] = 20.0;
    // The mean is (12 + 30 + 15) / 3 = 19, so green deviates by 11 and has to be lowered.
    Ebenen e(4, 12, 30, 15);
    // Index 5 is E07.
    e.Lauf(kMitglieder[5], Region(0, 0, 3, 3), p);
    EXPECT_LT(e.g.at(0, 0), 30);
    // A deviation beyond its plane's table (plane 1: 5 entries, deviation 12) asks for no
    // change instead of amplifying the pixel past 16 bits.
    p.p[0] = 2.0;
    // The mean is (3 + 39 + 3) / 3 = 15, which puts the first plane 12 below it, beyond its 5
    // entries.
    Ebenen f(4, 3, 39, 3);
    EXPECT_EQ(f.Lauf(kMitglieder[5], Region(0, 0, 3, 3), p), 0);
    EXPECT_EQ(f.a.at(0, 0), 3);
    EXPECT_EQ(f.g.at(0, 0), 39);
}

} // namespace
