#pragma once
// Removes row-wise offset noise from a Bayer mosaic in place: phase means of every row pair in
// strips of about 160 columns, a ten-knot fit along the rows per strip and phase, weighted row
// offsets from the departures, and the offsets plus a pedestal added with a carried rounding
// error. Serial and parallel mode run the same bodies and give identical images.
#include "splinefit.h"
#include "splinespeicher.h"

#include <cstdint>
#include <memory>

template <class T>
class LineNoiseCompensator {
public:
    LineNoiseCompensator() = default;
    LineNoiseCompensator(const LineNoiseCompensator&) = delete;
    LineNoiseCompensator& operator=(const LineNoiseCompensator&) = delete;
    virtual ~LineNoiseCompensator() = default;

    // 0; -1 width 0 or odd; -2 height 0 or odd; -3 no data; -4 a store failed. With fewer than
    // ten row pairs or a failed fit the image and *offset stay unchanged.
    int Compensate(T* data, std::uint32_t width, std::uint32_t height, int* offset, std::uint32_t bitsPerSample,
                   std::uint32_t applyMode, double noiseFactor);

    // Abscissae 0 .. n - 1 of the fits; kept while n stays. 0 or -4.
    int InitSplineAbszissen(std::uint32_t n);
    // Fresh work items when k differs from their count (none for k 0).
    void SetWorkItemCount(std::uint32_t k);
    // One row (even then odd columns) or two rows from `row` on, shifted by x with a carry that
    // starts at 0.5 per call and is taken before clamping.
    void ApplyRowOffset(T* data, std::uint32_t row, double x) const;
    void ApplyLineOffset(T* data, std::uint32_t row, double x) const;

    std::uint32_t width = 2;
    std::uint32_t height = 2;
    std::uint32_t bitsPerSample = 8;
    std::uint32_t applyMode = 1;
    double noiseFactor = 0.0;
    std::uint32_t targetBlockWidth = 160;
    std::uint32_t blockWidth = 2;
    std::uint32_t blockCount = 1;
    std::uint32_t workerCount = 10;
    // The parallel mode gives a frame at most samples / samplesPerWorker workers (at least one);
    // the slices and the results stay the same.
    std::uint32_t samplesPerWorker = 1u << 18;
    SplineArray3 phaseMeans;
    SplineArray3 fitDeviations;
    SplineArray3 fitWeights;
    SplineVektor rowOffsets;
    SplineFit serielleAnpassung;  // the serial mode's fit scratch
    std::uint32_t executionMode = 1;
    std::unique_ptr<SplineFit[]> workItems;
    std::unique_ptr<int[]> teilErgebnisse;  // each slice's fit result
    std::uint32_t workItemCount = 0;
    SplineVektor abszissen;
    std::uint32_t abszissenFuer = 0;

private:
    void BlockLayout();
    void ComputePhaseMeans(const T* data, std::uint32_t von, std::uint32_t bis);
    int FitBlocks(SplineFit& fit, std::uint32_t von, std::uint32_t bis);
    double WeightedRowOffset(std::uint32_t i) const;
    void ApplyPass(T* zeile, std::uint32_t erste, double x, double& carry) const;
};

extern template class LineNoiseCompensator<unsigned char>;
extern template class LineNoiseCompensator<unsigned short>;
