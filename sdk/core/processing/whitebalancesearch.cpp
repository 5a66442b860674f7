#include "processing/whitebalancesearch.h"

#include "common/base/errorcodes.h"

#include <algorithm>

namespace {

constexpr int32_t kSquare = 40;

// Raw positions and extents stay on whole 2 x 2 Bayer cells of both phases.
uint32_t downToFour(int32_t v)
{
    return v > 0 ? static_cast<uint32_t>(v) & ~3u : 0u;
}

} // namespace

WhiteBalanceSearchGrid::WhiteBalanceSearchGrid(int32_t width, int32_t height, int32_t rawWidth, int32_t rawHeight)
    : m_width(width),
      m_height(height),
      m_columns(std::clamp(width / 160, 2, 10)),
      m_rows(std::max(height / 160, 10)),
      m_scaleX(width > 0 ? static_cast<double>(rawWidth) / width : 0.0),
      m_scaleY(height > 0 ? static_cast<double>(rawHeight) / height : 0.0)
{
}

WhitebalanceRegion WhiteBalanceSearchGrid::square(int32_t index) const
{
    const int32_t i = index / (m_columns - 1) + 1;
    const int32_t j = index % (m_columns - 1) + 1;
    const int32_t left = j * (m_width / m_columns) - kSquare / 2;
    const int32_t top = i * (m_height / m_rows) - kSquare / 2;
    WhitebalanceRegion region;
    region.x = downToFour(static_cast<int32_t>(left * m_scaleX));
    region.y = downToFour(static_cast<int32_t>(top * m_scaleY));
    region.width = downToFour(static_cast<int32_t>(kSquare * m_scaleX) + 3);
    region.height = downToFour(static_cast<int32_t>(kSquare * m_scaleY) + 3);
    return region;
}

int32_t applyWhiteShadingFactors(int32_t redOffset, const double factors[4], double gains[3])
{
    if (redOffset < 0 || redOffset > 3)
        return E_PROCESSING_WB_REDOFFSET_INVALID;
    const bool greensInColumn = redOffset == 0 || redOffset == 3;
    const int32_t green1 = greensInColumn ? 1 : 0;
    const int32_t green2 = greensInColumn ? 2 : 3;
    gains[0] *= factors[redOffset];
    gains[2] *= factors[3 - redOffset];
    gains[1] *= (factors[green1] + factors[green2]) / 2.0;
    const double smallest = std::min({gains[2], gains[1], std::min(gains[0], 100000.0)});
    if (smallest > 0.0) {
        for (int k = 0; k < 3; ++k)
            gains[k] /= smallest;
    }
    return E_OK;
}
