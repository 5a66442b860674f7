/*
 * Keeps the default values of numbered parameter blocks in one constant table and hands out
 * pointers into it. A table row refers to separate integer and floating-point arrays and carries
 * their lengths. Nothing is copied or allocated, so the pointers stay valid for the whole run and
 * must not be freed.
 */
#include "algorithmenprm.h"

namespace
{

const std::int32_t kInts1000[] = {0, 0};
const std::int32_t kInts1100[] = {2, 12, 6, 32, 6, 1, 6, 2};
const std::int32_t kInts1200[] = {1000};
const std::int32_t kInts1300[] = {1, 0};
const double kDoubles1300[] = {1.0 / 16383.0, 255.0, 0.0, 0.0, 0.0, 0.0};
const std::int32_t kInts1400[] = {0, 0};
// Curve parameters of the look-up-table blocks; the values past the eighth start at 0.
const double kDoubles1400[40] = {1.0, 1.0, 1.0, 0.5, 1.0, 0.0, 1.0, 0.0};
const std::int32_t kInts1500[] = {14, 0, 1};
const double kDoubles1500[] = {99.0};
const std::int32_t kInts1600[] = {0, 64, 64, 16383, 0, 144, -1, -1, 16, 256, 32,
                                  0, 32, 16,  16,    0, 1,   16, 16, 100, 0,  0};
const double kDoubles1600[] = {0, 0, 512, 12288, 0, 16383, 512, 512, 128, 128, 128, 0, 4, 8, -4, 4};
const std::int32_t kInts1700[] = {1, 0};
const std::int32_t kInts1800[] = {0, 0, 2, 2, 0};
const std::int32_t kInts1900[] = {0, 0, 2, 2};
const std::int32_t kInts2000[] = {256, 16};
const std::int32_t kInts2100[] = {0, 600};
const std::int32_t kInts2200[] = {16383, 1, 0};

// The two numbers after the name are the lengths of the integer and double arrays. They are kept
// by hand, so adding a value to an array means raising its count here; a row without doubles has 0
// and a null pointer. The four rows 1400 to 1403 share the same arrays, so changing one default
// there changes all four.
const AlgorithmenPrmVorgabe kTabelle[kAnzahlAlgorithmenPrm] = {
    {1000, "IDBA_WAVELET_PRM", 2, 0, 1, kInts1000, nullptr},
    {1100, "IDBA_REKURSIVER_TIEFPASS_PRM", 8, 0, 1, kInts1100, nullptr},
    {1200, "IDBA_CLUSTERUNG_PRM", 1, 0, 0, kInts1200, nullptr},
    {1300, "IDBA_FOURIER_PRM", 2, 6, 1, kInts1300, kDoubles1300},
    {1400, "IDBA_LUT_PRM", 2, 40, 0, kInts1400, kDoubles1400},
    {1401, "IDBA_LUT_PRM_2", 2, 40, 0, kInts1400, kDoubles1400},
    {1402, "IDBA_LUT_PRM_3", 2, 40, 0, kInts1400, kDoubles1400},
    {1403, "IDBA_LUT_PRM_4", 2, 40, 0, kInts1400, kDoubles1400},
    {1500, "IDBA_SHADING_PRM", 3, 1, 0, kInts1500, kDoubles1500},
    {1600, "IDBA_TESTBILD_PRM", 22, 16, 0, kInts1600, kDoubles1600},
    {1700, "IDBA_PIXEL_VERDOPPLUNG_PRM", 2, 0, 0, kInts1700, nullptr},
    {1800, "IDBA_BAI_BEREICH_PRM", 5, 0, 1, kInts1800, nullptr},
    {1900, "IDBA_BAI_KREIS_BEREICH_PRM", 4, 0, 1, kInts1900, nullptr},
    {2000, "IDBA_HOUGH_PRM", 2, 0, 1, kInts2000, nullptr},
    {2100, "IDBA_IMX_MEDIAN_PRM", 2, 0, 1, kInts2100, nullptr},
    {2200, "IDBA_ALLGEMEIN_PRM", 3, 0, 0, kInts2200, nullptr},
};

} // namespace

// The table has no end marker; a reader must stop after kAnzahlAlgorithmenPrm rows.
const AlgorithmenPrmVorgabe* AlgorithmenPrmTabelle()
{
    return kTabelle;
}

// Searches linearly by number, not by position: 1402 yields the seventh row. An unknown number
// yields null, which the caller must test for.
const AlgorithmenPrmVorgabe* AlgorithmenPrmZeile(int id)
{
    for (const AlgorithmenPrmVorgabe& zeile : kTabelle)
        if (zeile.id == id)
            return &zeile;
    return nullptr;
}
