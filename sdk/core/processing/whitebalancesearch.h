#pragma once

#include "processing/manualwhitebalance.h"

#include <cstdint>

// The grid of 40 x 40 squares the automatic white balance rates, mapped onto the raw frame.
// Image size W x H, raw frame Wr x Hr; squares are numbered rows first.
class WhiteBalanceSearchGrid
{
public:
    WhiteBalanceSearchGrid(int32_t width, int32_t height, int32_t rawWidth, int32_t rawHeight);

    int32_t columns() const { return m_columns; }
    int32_t rows() const { return m_rows; }
    // The inner grid points: (rows - 1) x (columns - 1).
    int32_t count() const { return (m_rows - 1) * (m_columns - 1); }
    WhitebalanceRegion square(int32_t index) const;

private:
    int32_t m_width;
    int32_t m_height;
    int32_t m_columns;
    int32_t m_rows;
    double m_scaleX;
    double m_scaleY;
};

// The pipette gains corrected by the relative brightness of the white reference's four Bayer
// phases, then scaled so that the smallest is 1. -1878 for a red phase outside 0..3 (gains kept).
int32_t applyWhiteShadingFactors(int32_t redOffset, const double factors[4], double gains[3]);
