#pragma once

// Statistics of a stream of values kept as sums, so a value costs a few operations and no memory.
#include <cstdint>

// The toolkit's square root: single precision, returned as a double.
double KitRoot(double x);

class CRunningStats
{
public:
    CRunningStats() { Reset(); }

    void Reset();
    void Add(double x);
    // Sums, mean, extremes and the population deviation only.
    void AddFast(double x);
    // Sums and extremes only; Finish derives the rest.
    void AddSums(double x);
    // Needs at least one value; returns the deviation.
    double Finish();
    // AddFast, then the outlier test once more than four values are in (true before).
    bool AddChecked(double x, double factor);
    bool IsOutlier(double x, double factor) const;
    // One process-wide buffer, overwritten by every call.
    const char* Report() const;

    uint32_t Count() const { return m_count; }
    double Sum() const { return m_sum; }
    double SumOfSquares() const { return m_sumSquares; }
    double Mean() const { return m_mean; }
    double Deviation() const { return m_deviation; }
    double SampleDeviation() const { return m_sampleDeviation; }
    double Variance() const { return m_variance; }
    double OneSigma() const { return m_sigma1; }
    double RootTwoSigma() const { return m_sigma2; }
    double RootThreeSigma() const { return m_sigma3; }
    double RootMeanSquare() const { return m_rms; }
    double Minimum() const { return m_min; }
    double Maximum() const { return m_max; }
    double LargestMagnitude() const { return m_largest; }

private:
    void addSums(double x);
    void addExtremes(double x);
    void updateMean();

    uint32_t m_count;
    double m_sum;
    double m_sumSquares;
    double m_mean;
    double m_nMeanSquare;
    double m_deviation;
    double m_sampleDeviation;
    double m_variance;
    double m_sigma1;
    double m_sigma2;
    double m_sigma3;
    double m_rms;
    double m_min;
    double m_max;
    double m_largest;
};
