/*
 * Checks the colour conversions between XYZ and Lab, the growing lists of colour triples, the
 * matrix built from primaries, and the integer helpers for divisors and multiples. Conversions are
 * run forwards and back, so each direction confirms the other within a tolerance; exact comparison
 * is used where the value itself reveals the branch taken.
 */
#include "core/cie_lab.h"
#include "core/cie_labvektor.h"
#include "core/cie_xyz.h"
#include "core/cie_xyzvektor.h"
#include "core/dmatrix.h"
#include "core/farbtripel.h"
#include "core/ganzzahl.h"

#include <gtest/gtest.h>

TEST(Lab, WhitePointGivesHundredAndNeutral)
{
    const FarbTripel weiss(95.047, 100.0, 108.883);
    CIE_Lab lab;
    // Each component divided by its white gives exactly 1, so the results are 116 * 1 - 16 = 100
    // and twice a difference of 0.
    EXPECT_EQ(lab.AusXYZ(95.047, 100.0, 108.883, &weiss), 1);
    EXPECT_EQ(lab.L, 100.0);
    EXPECT_EQ(lab.a, 0.0);
    EXPECT_EQ(lab.b, 0.0);
}

TEST(Lab, LinearBranchIsTakenAtTheThresholdItself)
{
    const FarbTripel weiss(1.0, 1.0, 1.0);
    CIE_Lab lab;
    lab.AusXYZ(0.008856, 0.008856, 0.008856, &weiss);
    // Linear and cube-root formula both give about 8 at this ratio, so only the exact comparison
    // shows that the threshold belongs to the linear branch.
    EXPECT_EQ(lab.L, 903.3 * 0.008856);
    EXPECT_EQ(lab.a, 0.0);
    // Negative components count as 0.
    lab.AusXYZ(-1.0, -1.0, -1.0, &weiss);
    EXPECT_EQ(lab.L, 0.0);
}

TEST(Lab, ConversionBackAndDistance)
{
    const FarbTripel weiss(95.047, 100.0, 108.883);
    CIE_Lab lab;
    lab.AusXYZ(41.24, 21.26, 1.93, &weiss);
    double x = 0;
    double y = 0;
    double z = 0;
    EXPECT_EQ(lab.NachXYZ(&x, &y, &z, &weiss), 0);
    EXPECT_NEAR(x, 41.24, 1e-9);
    EXPECT_NEAR(y, 21.26, 1e-9);
    EXPECT_NEAR(z, 1.93, 1e-9);

    CIE_Lab anderer;
    anderer.L = lab.L + 3;
    anderer.a = lab.a - 4;
    anderer.b = lab.b;
    // The differences are 3, -4 and 0, and the root of 9 + 16 is 5.
    EXPECT_DOUBLE_EQ(lab.Abstand(&anderer), 5.0);
    EXPECT_NEAR(lab.Kubikwurzel(27.0), 3.0, 1e-12);
    EXPECT_EQ(lab.LabFunktion(0.0), 16.0 / 116.0);
}

TEST(FarbListen, GrowByTwoHundredFiftyAndReadOutOfRangeAsFirst)
{
    CIE_LabVektor lab;
    EXPECT_EQ(lab.capacity, 240);
    for (int k = 0; k < 240; ++k)
        ASSERT_EQ(lab.Add(k, 0, 0), k + 1);
    EXPECT_EQ(lab.capacity, 240);
    // The 241st element exceeds the initial 240, and the storage grows to 240 + 250 = 490.
    EXPECT_EQ(lab.Add(240, 1, 2), 241);
    EXPECT_EQ(lab.capacity, 490);
    EXPECT_EQ(lab[240].z, 2.0);
    EXPECT_EQ(lab[-1].x, 0.0);
    // Index 241 equals the count and is already out of range, so it yields the first element,
    // whose x is 0.
    EXPECT_EQ(lab[241].x, 0.0);
    lab[5].x = 55;
    EXPECT_EQ(lab[5].x, 55.0);

    // Setting the capacity also empties the list, and the answer here is 1, not the new capacity.
    EXPECT_EQ(lab.SetzeKapazitaet(0), 1);
    EXPECT_EQ(lab.count, 0);

    CIE_XYZVektor leer(-4);
    EXPECT_EQ(leer.capacity, 0);
    EXPECT_EQ(leer[0].x, 0.0);  // no storage: a zero element of its own
    leer[0].x = 7;              // writing it touches no list memory
    EXPECT_EQ(leer[3].x, 0.0);
    EXPECT_EQ(leer.Add(1, 2, 3), 1);
    EXPECT_EQ(leer.capacity, 250);
    EXPECT_EQ(leer[0].y, 2.0);
}

TEST(Primaerfarben, MatrixFromPrimariesAndBack)
{
    // sRGB primaries (chromaticities, Y = 1 white scaled) and D65.
    const CIE_XYZ rot(0.64, 0.33, 0.03);
    const CIE_XYZ gruen(0.30, 0.60, 0.10);
    const CIE_XYZ blau(0.15, 0.06, 0.79);
    const CIE_XYZ weiss(0.9505, 1.0, 1.089);
    DMatrix m(3, 3);
    // The object itself is the red primary; green, blue and white are passed in.
    EXPECT_EQ(rot.MatrixAusPrimaerfarben(&gruen, &blau, &weiss, &m), 0);
    // m maps the white onto (1, 1, 1) and each primary onto its own axis.
    for (int i = 0; i < 3; ++i) {
        const double w = m.elements[i * 3] * weiss.X + m.elements[i * 3 + 1] * weiss.Y + m.elements[i * 3 + 2] * weiss.Z;
        EXPECT_NEAR(w, 1.0, 1e-3);
    }
    const CIE_XYZ* primaries[3] = {&rot, &gruen, &blau};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (i != j) {
                EXPECT_NEAR(m.elements[i * 3] * primaries[j]->X + m.elements[i * 3 + 1] * primaries[j]->Y
                                + m.elements[i * 3 + 2] * primaries[j]->Z,
                            0.0, 1e-3);
            }

    CIE_XYZ r;
    CIE_XYZ g;
    CIE_XYZ b;
    CIE_XYZ w;
    EXPECT_EQ(r.PrimaerfarbenAusMatrix(&g, &b, &w, &m), 0);
    EXPECT_NEAR(r.X, 0.64, 2e-3);
    EXPECT_NEAR(g.Y, 0.60, 2e-3);
    EXPECT_NEAR(b.Z, 0.79, 2e-3);
    EXPECT_NEAR(w.Y, 1.0, 2e-3);
    EXPECT_EQ(r.WeichtVonMatrixAb(&g, &b, &w, &m), 0);
    // A shift of 0.01 in one component is enough to be reported as a deviation, answered with 1.
    const CIE_XYZ verschoben(w.X + 0.01, w.Y, w.Z);
    EXPECT_EQ(r.WeichtVonMatrixAb(&g, &b, &verschoben, &m), 1);
}

TEST(Ganzzahl, DivisorsAndMultiples)
{
    EXPECT_EQ(GGT(12, 18), 6);
    // A zero leaves the other number as the divisor.
    EXPECT_EQ(GGT(7, 0), 7);
    EXPECT_EQ(KGV(4, 6), 12);
    EXPECT_EQ(KGV(5, 7), 35);
    std::int32_t f1 = 0;
    std::int32_t f2 = 0;
    EXPECT_EQ(KGVFaktoren(4, 6, &f1, &f2), 0);
    // The factors are the numbers divided by their common divisor 2. They apply crosswise: 4 * f2
    // = 6 * f1 = 12.
    EXPECT_EQ(f1, 2);
    EXPECT_EQ(f2, 3);
}
