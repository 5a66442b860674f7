/*
 * Measures local contrast as the standard deviation of the first channel in a d x d window at each
 * position. compute() builds running tables of values and squares, and exact() gets a window's
 * sums from four corners of each, whatever d is. exact() therefore depends on the tables, m_d,
 * m_stride and m_unit of the last compute().
 */
#include "mvwindowcontrast.h"

#include <rkimage.h>
#include <rkpixellocker.h>

#include <cmath>

namespace {

// The tables have an extra row and column of zeros, so windows at the top or left edge need no
// special case. Column 0 is cleared here, row 0 by the caller.
template <typename T>
void integrate(const unsigned char* data, int step, int channels, int width, int height, std::int64_t* sum,
               std::int64_t* squares, int stride)
{
    for (int y = 0; y < height; ++y) {
        const T* src = reinterpret_cast<const T*>(data + std::size_t(y) * std::size_t(step));
        std::int64_t rowSum = 0, rowSquares = 0;
        std::int64_t* s = sum + std::size_t(y + 1) * std::size_t(stride);
        std::int64_t* q = squares + std::size_t(y + 1) * std::size_t(stride);
        const std::int64_t* sAbove = s - stride;
        const std::int64_t* qAbove = q - stride;
        s[0] = q[0] = 0;
        for (int x = 0; x < width; ++x) {
            const std::int64_t v = src[std::size_t(x) * std::size_t(channels)];
            rowSum += v;
            rowSquares += v * v;
            s[x + 1] = sAbove[x + 1] + rowSum;
            q[x + 1] = qAbove[x + 1] + rowSquares;
        }
    }
}

} // namespace

void MvWindowContrast::compute(const RkImage* image, int d)
{
    m_d = d;
    const int w = image ? image->getWidth() : 0, h = image ? image->getHeight() : 0;
    // A null picture, or one no larger than d in either direction, gives no positions. Width 12
    // and d = 5 give 7 columns.
    m_columns = w - d > 0 && d > 0 ? w - d : 0;
    m_rows = h - d > 0 && d > 0 ? h - d : 0;
    if (m_columns == 0 || m_rows == 0) {
        m_columns = m_rows = 0;
        return;
    }
    m_stride = w + 1;
    const std::size_t cells = std::size_t(m_stride) * std::size_t(h + 1);
    if (m_sum.size() < cells) {
        m_sum.resize(cells);
        m_squares.resize(cells);
    }
    // The tables are reused and only grow, so row 0 may hold sums from a picture of another width.
    std::fill(m_sum.begin(), m_sum.begin() + m_stride, 0);
    std::fill(m_squares.begin(), m_squares.begin() + m_stride, 0);
    RkPixelLocker lock(const_cast<RkImage*>(image));
    if (image->getBitDepth() == RkImage::Depth16) {
        // 65535 / 257 = 255 puts 16-bit contrast on the 8-bit scale.
        m_unit = 257.0;
        integrate<std::uint16_t>(lock.getData(), image->getStep(), image->getChannelNum(), w, h, m_sum.data(),
                                 m_squares.data(), m_stride);
    } else {
        m_unit = 1.0;
        integrate<std::uint8_t>(lock.getData(), image->getStep(), image->getChannelNum(), w, h, m_sum.data(),
                                m_squares.data(), m_stride);
    }
    m_values.resize(std::size_t(m_columns) * std::size_t(m_rows));
#pragma omp parallel for schedule(dynamic, 16)
    // Each row writes only its own part of m_values, so rows can run in parallel. The deviation is
    // at most 127.5, so the truncated value fits a byte.
    for (int y = 0; y < m_rows; ++y) {
        std::uint8_t* out = m_values.data() + std::size_t(y) * std::size_t(m_columns);
        for (int x = 0; x < m_columns; ++x)
            out[x] = std::uint8_t(int(exact(x, y)));
    }
}

double MvWindowContrast::exact(int x, int y) const
{
    const std::size_t top = std::size_t(y) * std::size_t(m_stride), bottom = std::size_t(y + m_d) * std::size_t(m_stride);
    const std::size_t left = std::size_t(x), right = std::size_t(x + m_d);
    // For d = 2 and the values 1, 1, 3, 3: s = 8, q = 20, n = 4, so the variance is (80 - 64) / 16
    // = 1.
    const std::int64_t s = m_sum[bottom + right] - m_sum[bottom + left] - m_sum[top + right] + m_sum[top + left];
    const std::int64_t q = m_squares[bottom + right] - m_squares[bottom + left] - m_squares[top + right]
        + m_squares[top + left];
    const std::int64_t n = std::int64_t(m_d) * m_d;
    // n x q - s x s is exact in integers, so a flat window is exactly 0.
    const double variance = double(n * q - s * s) / double(n * n);
    return std::sqrt(variance) / m_unit;
}
