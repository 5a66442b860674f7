/*
 * Checks how colour matrices become integer coefficients with 10 fractional bits, and how the
 * limits that go with them are derived. The first class takes one matrix with an offset, white
 * limits or an output maximum; the second takes two matrices at once. The expected values are
 * worked out by hand from the factor 1024.
 */
#include "colour/farbtransformationskoeffizienten.h"

#include <gtest/gtest.h>

#include <cmath>

namespace colour_koeffizienten {

const double kEinheit[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

TEST(KoeffizientenTest, RoundingAndFactor)
{
    const double m[9] = {1.5, -0.3, 0, 0, 1, 0, -0.2, 0.1, 2};
    FarbtransformationsKoeffizienten000 k;
    EXPECT_EQ(k.Bitverschiebung, 10);
    EXPECT_EQ(k.Kappgrenze, 0);
    k.Berechne(0, 1000, m);
    // 1.5 x 1024 = 1536. Rounding adds 0.5 and truncates towards zero, so negative values are not
    // rounded to the nearest: -307.2 becomes -306 and -204.8 becomes -204.
    EXPECT_EQ(k.Koeffizienten[0], 1536);
    EXPECT_EQ(k.Koeffizienten[1], -306);
    EXPECT_EQ(k.Koeffizienten[6], -204);
    EXPECT_EQ(k.Kappgrenze, 1000 * 1024);
    EXPECT_EQ(k.Vollwert, 1000 * 1024);
    k.Berechne(200, 1000, kEinheit);
    // The range left above the offset is stretched to the full one: 1000 / (1000 - 200) = 1.25,
    // times 1024 is 1280.
    EXPECT_EQ(k.Koeffizienten[0], 1280);
    EXPECT_EQ(k.Schwarzwert, 200);
    // An offset at the maximum: infinite factor held at the int range, 0 x infinity as 0.
    k.Berechne(1000, 1000, kEinheit);
    EXPECT_EQ(k.Koeffizienten[0], 2147483647);
    EXPECT_EQ(k.Koeffizienten[1], 0);
}

TEST(KoeffizientenTest, WhiteLimitsAndClipLimit)
{
    const std::int32_t w[3] = {1000, 800, 600};
    FarbtransformationsKoeffizienten000 k;
    k.BerechneMitWeissgrenzen(0, w, kEinheit);
    EXPECT_EQ(k.Maximum, 1000);
    EXPECT_EQ(k.Weissgrenzen[0], 1000);
    EXPECT_EQ(k.Weissgrenzen[2], 600);
    // Row 1 sums to 800 x 1024 < full scale, but the floor is 0.9961 of full scale.
    EXPECT_EQ(k.Kappgrenze, static_cast<std::int32_t>(std::trunc(1000 * 1024 * 0.9961)));

    const std::int32_t gleich[3] = {1000, 1000, 1000};
    const double gross[9] = {1.2, 0, 0, 0, 1.2, 0, 0, 0, 1.2};
    k = FarbtransformationsKoeffizienten000();
    k.BerechneMitWeissgrenzen(0, gleich, gross);
    EXPECT_EQ(k.Kappgrenze, k.Vollwert);  // every row exceeds full scale

    const double knapp[9] = {0.998, 0, 0, 0, 1.2, 0, 0, 0, 1.2};
    k.BerechneMitWeissgrenzen(0, gleich, knapp);
    // 0.998 x 1024 rounds to 1022, so the weakest row reaches 1022000. The limit sits one below
    // that, between the floor of 1020006 and full scale at 1024000.
    EXPECT_EQ(k.Kappgrenze, static_cast<std::int32_t>(std::lround(0.998 * 1024)) * 1000 - 1);

    const std::int32_t negativ[3] = {0, -5, -1};
    k.BerechneMitWeissgrenzen(0, negativ, kEinheit);
    // The maximum is held at 1 or more, even when no limit is positive.
    EXPECT_EQ(k.Maximum, 1);

    const std::int32_t mitOffset[3] = {1000, 500, 250};
    k.BerechneMitWeissgrenzen(100, mitOffset, kEinheit);
    // Limits shrink in proportion, by (1000 - 100) / 1000 = 0.9, rather than by subtracting the
    // offset.
    EXPECT_EQ(k.Weissgrenzen[0], 900);
    EXPECT_EQ(k.Weissgrenzen[1], 450);
    EXPECT_EQ(k.Weissgrenzen[2], 225);
}

TEST(KoeffizientenTest, OutputMaximumVariants)
{
    const std::int32_t w[3] = {255, 255, 255};
    FarbtransformationsKoeffizienten000 k;
    k.BerechneMitWeissgrenzenUndMaximum(0, w, 16383, kEinheit);
    EXPECT_EQ(k.Kappgrenze, 0);
    EXPECT_EQ(k.Vollwert, 0);
    EXPECT_EQ(k.AusgabeVollwert, 16383 * 1024);
    // The larger output range does not enter the coefficients in this variant. The scaled one
    // below multiplies it in: 16383 / 255 x 1024 gives 65789.
    EXPECT_EQ(k.Koeffizienten[0], 1024);
    FarbtransformationsKoeffizienten000 s;
    s.BerechneMitWeissgrenzenSkaliert(0, w, 16383, kEinheit);
    EXPECT_EQ(s.Koeffizienten[0], static_cast<std::int32_t>(16383.0 / 255.0 * 1024 + 0.5));
    EXPECT_EQ(s.Kappgrenze, 0);

    FarbtransformationsKoeffizienten001 z;
    const double b[9] = {0.5, 0, 0, 0, 0.5, 0, 0, 0, 0.5};
    z.Berechne(4095, kEinheit, b);
    EXPECT_EQ(z.KoeffizientenA[4], 1024);
    // Each matrix is converted on its own: 0.5 x 1024 = 512.
    EXPECT_EQ(z.KoeffizientenB[4], 512);
    EXPECT_EQ(z.Kappgrenze, 4095 * 1024);
}

}  // namespace
