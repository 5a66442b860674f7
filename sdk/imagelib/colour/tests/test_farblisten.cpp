// Colour-list, chromaticity and calibration-list helpers.
#include "core/cie_xyz.h"
#include "core/cie_xyzvektor.h"
#include "core/dvektor.h"
#include "core/ivektor.h"

#include <gtest/gtest.h>

namespace colour_farblisten {

// Builds a list by appending to an empty one, so count equals the number of triples given.
FarbTripelVektor Liste(std::initializer_list<FarbTripel> werte)
{
    FarbTripelVektor v(0);
    for (const FarbTripel& w : werte)
        v.Add(w.x, w.y, w.z);
    return v;
}

void ErwarteTripel(const FarbTripel& t, double x, double y, double z)
{
    EXPECT_DOUBLE_EQ(t.x, x);
    EXPECT_DOUBLE_EQ(t.y, y);
    EXPECT_DOUBLE_EQ(t.z, z);
}

TEST(FarblistenTest, NormiereAufReferenzScalesTheReferenceToOne)
{
    // The reference (0.5, 0.25, 0.2) gives the factors 2, 4 and 5, which the first entry of ones
    // shows directly.
    FarbTripelVektor v = Liste({{1, 1, 1}, {0.5, 0.25, 0.2}});
    FarbTripelVektor aus(0);
    EXPECT_EQ(v.NormiereAufReferenz(1, aus), 0);
    ASSERT_EQ(aus.count, 2);
    ErwarteTripel(aus[0], 2, 4, 5);
    ErwarteTripel(aus[1], 1, 1, 1);
    // Index outside: element 0 is the reference.
    v.NormiereAufReferenz(7, aus);
    // Index 7 falls back to entry 0, which is (1, 1, 1), so the factors are 1 and the second entry
    // comes out unchanged.
    ErwarteTripel(aus[1], 0.5, 0.25, 0.2);
    // A zero or negative component copies.
    for (const FarbTripel& ref : {FarbTripel(0, 1, 1), FarbTripel(1, -1, 1)}) {
        // One unusable component is enough to leave all three unscaled, even where the others
        // could serve as divisors.
        FarbTripelVektor w = Liste({{3, 4, 5}, ref});
        w.NormiereAufReferenz(1, aus);
        ErwarteTripel(aus[0], 3, 4, 5);
    }
    // aus still holds entries from the calls above, so a count of 0 shows that the output is
    // emptied and not merely left alone.
    FarbTripelVektor leer(0);
    leer.NormiereAufReferenz(0, aus);
    EXPECT_EQ(aus.count, 0);
}

TEST(FarblistenTest, CopiesAndComponentProducts)
{
    FarbTripelVektor v = Liste({{1, 2, 3}, {4, 5, 6}});
    FarbTripelVektor aus(0);
    v.MultipliziereKomponenten(FarbTripel(2, 3, 4), aus);
    ErwarteTripel(aus[1], 8, 15, 24);
    v.Kopiere(aus);
    ASSERT_EQ(aus.count, 2);
    ErwarteTripel(aus[1], 4, 5, 6);
    FarbTripel w;
    // An index outside the list delivers entry 0 and still returns 1, so the return code does not
    // reveal the fallback.
    EXPECT_EQ(FarbTripelVektor::HoleWert(9, v, w), 1);
    ErwarteTripel(w, 1, 2, 3);
}

TEST(FarblistenTest, Chromaticities)
{
    EXPECT_EQ(FarbTripel(0, 1, 1).AnteilX(), 0.0);
    EXPECT_EQ(FarbTripel(-1, 1, 1).AnteilX(), 0.0);
    // Negative components count as 0 in the sum as well: 1 / (1 + 0 + 3) = 0.25, where the plain
    // sum of 2 would give 0.5.
    EXPECT_DOUBLE_EQ(FarbTripel(1, -2, 3).AnteilX(), 0.25);
    EXPECT_DOUBLE_EQ(FarbTripel(1, 2, 1).AnteilY(), 0.5);
    FarbTripel t(-1, 1, 3);
    t.NormiereAufSumme();
    ErwarteTripel(t, 0, 0.25, 0.75);
    // With a sum of 0 there is nothing to divide by; the triple stays zero and does not become
    // NaN.
    FarbTripel null;
    null.NormiereAufSumme();
    ErwarteTripel(null, 0, 0, 0);
}

// Entry 0 is the sum of the whole list times 1 + 1/n; the entries after it are sums over windows
// of 41 values. 42 values have two such windows, hence three results.
TEST(FarblistenTest, GleitendeSummeWindows)
{
    FarbTripelVektor v(0);
    for (int i = 0; i < 42; ++i)
        v.Add(i, 1, 2 * i);
    FarbTripelVektor aus(0);
    EXPECT_EQ(v.GleitendeSumme(aus), 3);
    ASSERT_EQ(aus.count, 3);
    const double summe = 41 * 42 / 2;
    // The sum of 0 to 41 is 861, and 861 * 43 / 42 = 881.5.
    EXPECT_DOUBLE_EQ(aus[0].x, summe * (1.0 + 1.0 / 42));
    EXPECT_DOUBLE_EQ(aus[1].x, 40 * 41 / 2);  // 0..40
    EXPECT_DOUBLE_EQ(aus[2].x, 41 * 42 / 2 - 0);  // 1..41
    EXPECT_DOUBLE_EQ(aus[2].y, 41);

    FarbTripelVektor v41(0);
    for (int i = 0; i < 41; ++i)
        v41.Add(1, 1, 1);
    EXPECT_EQ(v41.GleitendeSumme(aus), 2);
    EXPECT_DOUBLE_EQ(aus[0].x, 42);
    EXPECT_DOUBLE_EQ(aus[1].x, 41);

    // Too short for a window, so only entry 0 remains: 2 * (1 + 1/2) = 3.
    FarbTripelVektor kurz = Liste({{1, 2, 3}, {1, 2, 3}});
    EXPECT_EQ(kurz.GleitendeSumme(aus), 1);
    EXPECT_EQ(aus.count, 1);
    EXPECT_DOUBLE_EQ(aus[0].x, 3);
    FarbTripelVektor leer(0);
    EXPECT_EQ(leer.GleitendeSumme(aus), 0);
    EXPECT_EQ(aus.count, 0);
}

// Each x holds its own index, so a copied entry shows which position it came from.
FarbTripelVektor Zehn()
{
    FarbTripelVektor v(0);
    for (int i = 0; i < 10; ++i)
        v.Add(i, 0, 0);
    return v;
}

TEST(KalibrierlistenTest, KopiereOhneBereich)
{
    const FarbTripelVektor v = Zehn();
    FarbTripelVektor aus(0);
    // The end is exclusive: 3 and 4 are dropped and 5 stays, which leaves eight entries. A
    // reversed range drops nothing.
    EXPECT_EQ(v.KopiereOhneBereich(aus, 3, 5), 1);
    ASSERT_EQ(aus.count, 8);
    EXPECT_EQ(aus[2].x, 2);
    EXPECT_EQ(aus[3].x, 5);
    v.KopiereOhneBereich(aus, 5, 3);
    EXPECT_EQ(aus.count, 10);
}

TEST(KalibrierlistenTest, KopiereUnmaskierteDropsMaskedAndLaterEntries)
{
    FarbTripelVektor v(0);
    for (int i = 0; i < 6; ++i)
        v.Add(i, 0, 0);
    IVektor maske;
    maske.Create(4);
    // A nonzero mask value drops entry 1. Entries 4 and 5 lie beyond the four mask values and are
    // dropped too.
    const int m[4] = {0, 1, 0, 0};
    std::copy(m, m + 4, maske.elements);
    FarbTripelVektor aus(0);
    EXPECT_EQ(v.KopiereUnmaskierte(aus, maske), 1);
    ASSERT_EQ(aus.count, 3);
    EXPECT_EQ(aus[0].x, 0);
    EXPECT_EQ(aus[1].x, 2);
    EXPECT_EQ(aus[2].x, 3);
}

TEST(KalibrierlistenTest, MarkiereHelleProben)
{
    FarbTripelVektor v = Liste({{0.005, 0.005, 0.005}, {0.1, 0, 0}, {0, 0, 0.02}});
    IVektor maske;
    maske.Create(3);
    v.MarkiereHelleProben(maske, 1, 1, 1, 3);
    EXPECT_EQ(maske.elements[0], 1);  // 0.015 > 0.01
    EXPECT_EQ(maske.elements[1], 1);
    EXPECT_EQ(maske.elements[2], 1);
    // Zero weights make each sum 0. The marks from the first call must disappear, so the method
    // has to write 0 and not only set 1.
    v.MarkiereHelleProben(maske, 0, 0, 0, 3);
    EXPECT_EQ(maske.elements[0] + maske.elements[1] + maske.elements[2], 0);
    // n beyond the mask stays within it.
    v.MarkiereHelleProben(maske, 1, 0, 0, 100);
    EXPECT_EQ(maske.elements[1], 1);
}

TEST(KalibrierlistenTest, LabDifferences)
{
    const CIE_XYZ weiss(95.0, 100.0, 108.0);
    CIE_XYZVektor v(0);
    v.Add(95.0, 100.0, 108.0);
    v.Add(20.0, 30.0, 10.0);
    DVektor d;
    EXPECT_EQ(v.LabAbleitungLY(weiss, d), 1);
    ASSERT_EQ(d.n, 2);
    // For the white itself the slope of L* is 116 / (3 * 100) per unit of Y. The expected value is
    // twice that, about 0.773, as a difference across two units of Y gives.
    EXPECT_NEAR(d.elements[0], 2.0 * 116.0 / (3.0 * 100.0), 1e-4);
    // a* rises with X, falls with Y; b* rises with Y, falls with Z.
    v.LabAbleitungAX(weiss, d);
    EXPECT_GT(d.elements[1], 0);
    v.LabAbleitungAY(weiss, d);
    EXPECT_LT(d.elements[1], 0);
    v.LabAbleitungBY(weiss, d);
    EXPECT_GT(d.elements[1], 0);
    v.LabAbleitungBZ(weiss, d);
    EXPECT_LT(d.elements[1], 0);
    CIE_XYZVektor leer(0);
    // An empty list still returns 1, and d is emptied of the values from the previous call.
    EXPECT_EQ(leer.LabAbleitungBZ(weiss, d), 1);
    EXPECT_EQ(d.n, 0);
}

} // namespace
