/*
 * Gathers noise statistics over a series of 16-bit images and extrapolates two dark images to
 * another exposure time. CImgCharacteristics takes one image per add, which folds its mean, its
 * deviation and its difference from the image before into running sums; the averages and the noise
 * are worked out from those sums on request. ExposureExtrapolation takes its geometry and four
 * exposure times from setup, which has to come before combine and levels, as both draw straight
 * lines over exposure time. medianOf stands alone and works from a histogram.
 */
#include "processing/blackreference/imgcharacteristics.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

struct Moments
{
    double mean = 0.0;
    double sigma = 0.0;
};

// Population mean and deviation from the sum and the sum of squares of n values.
Moments moments(double sum, double squares, double n)
{
    Moments m;
    m.mean = sum / n;
    // Rounding can push the variance of an even image slightly below 0, where the square root
    // would give a NaN that spoils the sums it is added to.
    const double variance = squares / n - m.mean * m.mean;
    m.sigma = variance > 0.0 ? std::sqrt(variance) : 0.0;
    return m;
}

} // namespace

// Counts the samples per level and walks up until the running count passes half of them. The
// samples of a level are taken as spread evenly from level - 0.5 to level + 0.5: 5, 5, 5, 6 gives
// half = 2 and 5 - 0.5 + 2 / 3 = 5.17.
double medianOf(const uint16_t* samples, int32_t width, int32_t rows)
{
    if (!samples || width <= 0 || rows <= 0)
        return 0.0;
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(rows);
    std::vector<uint32_t> counts(65536, 0);
    for (size_t i = 0; i < n; ++i)
        ++counts[samples[i]];
    const size_t half = n / 2;
    size_t below = 0;
    for (size_t level = 0; level < counts.size(); ++level) {
        const size_t upTo = below + counts[level];
        if (upTo > half)
            return static_cast<double>(level) - 0.5
                + static_cast<double>(half - below) / static_cast<double>(upTo - below);
        below = upTo;
    }
    return 0.0;
}

int32_t CImgCharacteristics::add(const uint16_t* pixels, int32_t width, int32_t height, double tag)
{
    const size_t count = width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) : 0;
    if (!pixels || count == 0)
        return E_OK;
    // Only images of equal size can be subtracted pixel by pixel. After a change of size the new
    // image still counts for mean and spatial noise, but adds no difference.
    const bool hasPrevious = width == m_previousWidth && height == m_previousHeight && m_previousImage.size() == count;

    // Integer sums stay exact. The square of 65535 is below 2^32, so 64 bits hold the squares of
    // up to 2^32 pixels.
    uint64_t sum = 0;
    uint64_t squares = 0;
    int64_t differenceSum = 0;
    uint64_t differenceSquares = 0;
    if (hasPrevious) {
        const uint16_t* previous = m_previousImage.data();
        for (size_t i = 0; i < count; ++i) {
            const uint64_t v = pixels[i];
            sum += v;
            squares += v * v;
            const int64_t d = static_cast<int64_t>(v) - previous[i];
            differenceSum += d;
            differenceSquares += static_cast<uint64_t>(d * d);
        }
    } else {
        for (size_t i = 0; i < count; ++i) {
            const uint64_t v = pixels[i];
            sum += v;
            squares += v * v;
        }
        try {
            // The storage is obtained before any running sum changes, so a failure leaves the
            // statistics as they were.
            m_previousImage.resize(count);
        } catch (const std::bad_alloc&) {
            // The size is dropped with the pixels, so the next add starts without a previous
            // image.
            m_previousImage.clear();
            m_previousImage.shrink_to_fit();
            m_previousWidth = m_previousHeight = 0;
            VEXCAM_CHECK(E_IMG_CHARACTERISTICS_ALLOC_NEW_IMGBUF);
            return E_IMG_CHARACTERISTICS_ALLOC_NEW_IMGBUF;
        }
    }
    // The copy has to follow the difference loop, which still reads the older image.
    std::copy(pixels, pixels + count, m_previousImage.begin());
    m_previousWidth = width;
    m_previousHeight = height;

    const double n = static_cast<double>(count);
    const Moments image = moments(static_cast<double>(sum), static_cast<double>(squares), n);
    m_meanSum += image.mean;
    m_spatialSigmaSum += image.sigma;
    m_tagSum += tag;
    ++m_imageCount;
    if (hasPrevious) {
        const Moments difference =
            moments(static_cast<double>(differenceSum), static_cast<double>(differenceSquares), n);
        m_differenceMeanSum += difference.mean;
        m_differenceSigmaSum += difference.sigma;
        ++m_differenceCount;
    }
    return E_OK;
}

int32_t CImgCharacteristics::averageTag(double& out) const
{
    out = m_imageCount > 0 ? m_tagSum / m_imageCount : 0.0;
    return m_imageCount;
}

int32_t CImgCharacteristics::averageMean(double& out) const
{
    out = m_imageCount > 0 ? m_meanSum / m_imageCount : -1.0;
    return m_imageCount;
}

int32_t CImgCharacteristics::noise(double& temporal, double& fixedPattern, int32_t& imagesNeeded) const
{
    if (m_differenceCount <= 0 || m_imageCount <= 0) {
        temporal = fixedPattern = -1.0;
        imagesNeeded = kImagesNeededUnknown;
        return m_differenceCount;
    }
    // The difference of two images cancels the fixed pattern and doubles the variance of the
    // temporal noise, hence the factor 1 / sqrt(2) for one image and the halved square below.
    const double d = m_differenceSigmaSum / m_differenceCount;
    temporal = d * 0.7071067812;
    const double temporalVariance = d * d / 2.0;
    const double spatial = m_spatialSigmaSum / m_imageCount;
    // The spatial deviation of a single image holds both kinds of noise, and their variances add.
    // With d = 2 and spatial = 3 the temporal variance is 2, the fixed variance 7 and the fixed
    // pattern 2.65.
    const double fixedVariance = spatial * spatial - temporalVariance;
    if (fixedVariance > 0.0) {
        fixedPattern = std::sqrt(fixedVariance);
        // In double and capped before the conversion, so a tiny pattern cannot overflow it.
        const double needed = std::ceil(temporalVariance / (m_precision * m_precision * fixedVariance));
        imagesNeeded = static_cast<int32_t>(std::min(needed, static_cast<double>(kImagesNeededUnknown)));
    } else {
        fixedPattern = 0.0;
        imagesNeeded = kImagesNeededUnknown;
    }
    return m_differenceCount;
}

void CImgCharacteristics::reset()
{
    // As the previous image is kept, the first image of the same size after a reset already yields
    // a difference.
    m_meanSum = m_spatialSigmaSum = m_differenceMeanSum = m_differenceSigmaSum = m_tagSum = 0.0;
    m_imageCount = m_differenceCount = 0;
}

void CImgCharacteristics::release()
{
    // Swapping with an empty vector gives the memory back, which clear alone would not do. The
    // sums and counts are left alone.
    std::vector<uint16_t>().swap(m_previousImage);
    m_previousWidth = m_previousHeight = 0;
}

void ExposureExtrapolation::setup(int32_t width, int32_t height, int32_t extraRows, double t1, double t2, double t0,
                                  double t3)
{
    m_width = width;
    m_height = height;
    m_extraRows = extraRows;
    m_firstExposure = t1;
    m_secondExposure = t2;
    m_referenceExposure = t0;
    m_targetExposure = t3;
}

double ExposureExtrapolation::combine(const uint16_t* firstImage, const uint16_t* secondImage, uint16_t* target)
{
    const double t0 = m_referenceExposure;
    const double t1 = m_firstExposure;
    const double t2 = m_secondExposure;
    const double t3 = m_targetExposure;
    m_firstMean = mean(firstImage, m_width, m_height);
    m_secondMean = mean(secondImage, m_width, m_height);
    // The means cover the image rows only, yet r serves the extra rows too. With t1 = 2000, t2 =
    // 10000, t0 = 0 and means of 110 and 150, r is 100.
    const double r = (t0 - t1) * (m_secondMean - m_firstMean) / (t2 - t1) + m_firstMean;
    m_referenceMean = r;
    // f and g stretch a pixel's distance from r along the line from t0 through t1 or t2 to t3.
    // Continuing the example with t3 = 4000, f is 2 and g is 0.4, so a first value of 120 and a
    // second of 200 both give 140.
    const double f = (t3 - t0) / (t1 - t0);
    const double g = (t3 - t0) / (t2 - t0);
    const int32_t rows = m_height + std::max(m_extraRows, 0);
    const size_t count = m_width > 0 && rows > 0 ? static_cast<size_t>(m_width) * static_cast<size_t>(rows) : 0;
    const auto clampCut = [](double v) -> uint16_t {
        // Written so that a NaN lands on 0.
        return v > 0.0 ? static_cast<uint16_t>(std::min(v, 65535.0)) : 0;
    };
    for (size_t i = 0; i < count; ++i) {
        const double a = firstImage[i];
        // Both inputs are read before target[i] is written, which is what lets target be the
        // second image.
        const uint16_t bRaw = secondImage[i];
        const double b = bRaw;
        double v = (a - r) * f + r;
        // A second value above the limit leaves v at the extrapolation of the first image,
        // whatever the mode.
        if (bRaw <= kSaturationLimit) {
            if (m_mode == 2)
                v = 0.5 * (v + (b - r) * g + r);
            else if (m_mode == 1)
                v = (b - r) * g + r;
        }
        target[i] = clampCut(v);
    }
    return r;
}

void ExposureExtrapolation::levels(double level1, double level2, long& atReference, long& atTarget) const
{
    // k is the change of level per unit of exposure time. Levels of 100 at 2000 and 180 at 10000
    // give 0.01, so 80 at time 0 and 120 at 4000; the added 0.5 rounds before the cast cuts.
    const double k = (level2 - level1) / (m_secondExposure - m_firstExposure);
    atReference = static_cast<long>((m_referenceExposure - m_firstExposure) * k + level1 + 0.5);
    atTarget = static_cast<long>((m_targetExposure - m_firstExposure) * k + level1 + 0.5);
}

double ExposureExtrapolation::mean(const uint16_t* pixels, int32_t width, int32_t height)
{
    if (!pixels || width <= 0 || height <= 0)
        return 0.0;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    uint64_t sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += pixels[i];
    return static_cast<double>(sum) / static_cast<double>(count);
}
