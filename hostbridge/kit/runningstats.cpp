/*
 * Derives mean and spread from three running totals: the count, the sum and the sum of squares.
 * Adding a value updates the totals first and then works out as much as that path needs, while the
 * outlier test only reads them.
 */
#include "runningstats.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

double KitRoot(double x) { return double(std::sqrt(float(x))); }

void CRunningStats::Reset()
{
    m_count = 0;
    m_sum = m_sumSquares = m_mean = m_nMeanSquare = 0.0;
    m_deviation = m_sampleDeviation = m_variance = 0.0;
    m_sigma1 = m_sigma2 = m_sigma3 = m_rms = 0.0;
    // Opposite ends of the range, so the first value added replaces both.
    m_min = DBL_MAX;
    m_max = -DBL_MAX;
    m_largest = DBL_MIN;
}

void CRunningStats::addSums(double x)
{
    ++m_count;
    m_sum += x;
    m_sumSquares += x * x;
}

void CRunningStats::addExtremes(double x)
{
    if (x > m_max)
        m_max = x;
    if (std::fabs(x) > m_largest)
        m_largest = std::fabs(x);
    if (x < m_min)
        m_min = x;
}

void CRunningStats::updateMean()
{
    m_mean = m_sum / m_count;
    m_nMeanSquare = m_count * m_mean * m_mean;
}

void CRunningStats::Add(double x)
{
    addSums(x);
    updateMean();
    m_rms = KitRoot(m_sumSquares / m_count);
    addExtremes(x);
    if (m_count < 2)
        return;
    // Sum of squared distances from the mean: for 1, 2, 3 it is 14 - 3 * 4 = 2, giving a variance
    // of 2 / 3 and a sample deviation of 1.
    const double s = m_sumSquares - m_nMeanSquare;
    if (s > 0) {
        m_deviation = KitRoot(s / m_count);
        m_sampleDeviation = KitRoot(s / (m_count - 1));
    }
    if (m_sumSquares - m_mean * m_mean > 0) {
        m_variance = s / m_count;
        if (m_variance > 0) {
            m_sigma1 = KitRoot(m_variance);
            // Roots of two and three times the variance, about 1.41 and 1.73 deviations, not two
            // and three.
            m_sigma2 = KitRoot(2 * m_variance);
            m_sigma3 = KitRoot(3 * m_variance);
        }
    }
}

void CRunningStats::AddFast(double x)
{
    addSums(x);
    updateMean();
    addExtremes(x);
    const double s = m_sumSquares - m_nMeanSquare;
    if (m_count > 1 && s > 0)
        m_deviation = KitRoot(s / m_count);
}

void CRunningStats::AddSums(double x)
{
    addSums(x);
    if (x > m_max)
        m_max = x;
    if (x < m_min)
        m_min = x;
}

double CRunningStats::Finish()
{
    updateMean();
    m_variance = (m_sumSquares - m_nMeanSquare) / m_count;
    // Rounding can leave equal values a tiny negative variance; its root would be NaN.
    m_deviation = m_sigma1 = KitRoot(m_variance > 0 ? m_variance : 0.0);
    return m_deviation;
}

bool CRunningStats::AddChecked(double x, double factor)
{
    AddFast(x);
    return m_count > 4 ? IsOutlier(x, factor) : true;
}

// Works out the spread the values would have with x added, without adding it. After 0 and 2 the
// deviation is 1; x = 4 gives s = 20 - 3 * 4 = 8 and a root of 8 / 3, about 1.63, so a factor of
// 1.5 flags it and 2 does not.
bool CRunningStats::IsOutlier(double x, double factor) const
{
    // After AddSums alone the deviation is still 0, so nothing is flagged before Finish.
    if (m_deviation == 0 || m_count == 0)
        return false;
    const double m = m_count + 1.0;
    const double mean = (m_sum + x) / m;
    const double s = x * x + m_sumSquares - mean * mean * m;
    if (!(s > 0))
        return false;
    return KitRoot(s / m) > m_deviation * factor;
}

const char* CRunningStats::Report() const
{
    // "%.6d" prints as the original "%0.6d" (the zero flag yields to the precision).
    static char buffer[512];
    snprintf(buffer, sizeof buffer, "CNT = %.6d\nMID = %0.4f\nSTD = %0.4f\nVAR = %0.4f\nMAX = %0.4f\nMIN = %0.4f\n",
             int(m_count), m_mean, m_deviation, m_variance, m_max, m_min);
    return buffer;
}
