#pragma once

// Statistics of dark-image series and the exposure extrapolation the black reference is built
// from.

#include <cstdint>
#include <vector>

// The median of width x rows 16-bit samples, interpolated inside its level; 0 without samples.
double medianOf(const uint16_t* samples, int32_t width, int32_t rows);

// Mean, spatial noise and, from consecutive images, temporal noise of a series of 16-bit images,
// and from them how many images an average needs.
class CImgCharacteristics
{
public:
    // Adds one image; tag is summed alongside (the callers pass its black level). -6401 (logged)
    // when the copy of the image cannot be allocated; nothing is added then.
    int32_t add(const uint16_t* pixels, int32_t width, int32_t height, double tag);
    // Each returns the image count: tagSum / count (0 without images), meanSum / count (-1).
    int32_t averageTag(double& out) const;
    int32_t averageMean(double& out) const;
    // Returns the difference count: temporal and fixed-pattern noise and the images an average
    // needs for the aimed precision; -1, -1, 100000 without differences.
    int32_t noise(double& temporal, double& fixedPattern, int32_t& imagesNeeded) const;
    // Sums and counts to 0; the previous image stays.
    void reset();
    void release();

    static constexpr int32_t kImagesNeededUnknown = 100000;

private:
    std::vector<uint16_t> m_previousImage;
    int32_t m_previousWidth = 0;
    int32_t m_previousHeight = 0;
    double m_meanSum = 0.0;
    double m_spatialSigmaSum = 0.0;
    int32_t m_imageCount = 0;
    double m_differenceMeanSum = 0.0;
    double m_differenceSigmaSum = 0.0;
    int32_t m_differenceCount = 0;
    double m_tagSum = 0.0;
    double m_precision = 0.1;
};

// Extrapolates two dark images taken at t1 and t2 to the dark image at t3, through the mean
// interpolated at t0. Needs t1 != t0, t2 != t0 and t2 != t1 (the black-reference job checks).
class ExposureExtrapolation
{
public:
    void setup(int32_t width, int32_t height, int32_t extraRows, double t1, double t2, double t0, double t3);
    // 1: the second image alone unless it is near saturation; 2: both averaged; else the first.
    void setMode(int32_t mode) { m_mode = mode; }
    // Extrapolates every value of (height + extraRows) rows into target (which may be the second
    // image) and returns the reference mean.
    double combine(const uint16_t* firstImage, const uint16_t* secondImage, uint16_t* target);
    // The levels at t0 and t3 on the line through (t1, level1) and (t2, level2).
    void levels(double level1, double level2, long& atReference, long& atTarget) const;
    static double mean(const uint16_t* pixels, int32_t width, int32_t height);

    double referenceMean() const { return m_referenceMean; }
    double firstMean() const { return m_firstMean; }
    double secondMean() const { return m_secondMean; }

    // Second-image values above this are too close to saturation to extrapolate from.
    static constexpr uint16_t kSaturationLimit = 43689;

private:
    double m_referenceExposure = 1.0;
    double m_firstExposure = 2000.0;
    double m_secondExposure = 10000.0;
    double m_targetExposure = 0.0;
    double m_referenceMean = 0.0;
    double m_firstMean = 0.0;
    double m_secondMean = 0.0;
    int32_t m_mode = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_extraRows = 0;
};
