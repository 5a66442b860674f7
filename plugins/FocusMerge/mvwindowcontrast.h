#pragma once

#include <cstdint>
#include <vector>

class RkImage;

// The contrast (population standard deviation in 8-bit units, as channelStatistics gives it) of
// channel 0 in every D x D window of an image, by the window's top-left corner, from integral
// images of the samples and their squares: O(W x H) instead of O(W x H x D x D).
class MvWindowContrast
{
public:
    // Windows at 0 <= x < width - D, 0 <= y < height - D; none when a side is at most D.
    void compute(const RkImage* image, int d);
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    // The contrast truncated to an integer.
    std::uint8_t truncated(int x, int y) const { return m_values[std::size_t(y) * std::size_t(m_columns) + std::size_t(x)]; }
    const std::uint8_t* row(int y) const { return m_values.data() + std::size_t(y) * std::size_t(m_columns); }
    // The contrast itself, from the integrals kept by the last compute.
    double exact(int x, int y) const;

private:
    int m_d = 0;
    int m_columns = 0;
    int m_rows = 0;
    int m_stride = 0;
    double m_unit = 1.0;
    std::vector<std::int64_t> m_sum;
    std::vector<std::int64_t> m_squares;
    std::vector<std::uint8_t> m_values;
};
