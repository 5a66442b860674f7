/*
 * Feeds the black balance as an offset and a matching gain into the stage's parameter table, and
 * measures on a finished image which level would turn its brightest region sample black. The
 * measurement undoes the balance already recorded in the image, so its answer refers to the
 * unbalanced signal and can be compared between images taken with different settings.
 */
#include "processing/filter/filterblackbalance.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "processing/imageprocessinginterface.h"
#include "processing/resultimage.h"

#include <algorithm>

namespace {

// Functions 72 and 82 share one parameter table: the parameters always go through 72.
constexpr int32_t kColourStage = 72;
constexpr int32_t kMonochromeStage = 82;
constexpr int32_t kFeatureBit = 8;
// Keeps the gain 1 / (1 - level) finite: at 0.9 it is 10.
constexpr double kMaximum = 0.9;

int32_t failed(int32_t code)
{
    VEXCAM_CHECK(code);
    return code;
}

// Clears the lowest bit, so 7 becomes 6 and 8 stays 8.
int32_t evenBelow(int64_t value)
{
    return static_cast<int32_t>(value & ~int64_t{1});
}

// A fraction of an extent as a whole pixel count, bounded to what the extent can hold.
int64_t pixelsOf(uint32_t extent, double fraction)
{
    const double pixels = static_cast<double>(extent) * fraction;
    // The negated comparison also sends a NaN fraction to 0.
    if (!(pixels > 0.0))
        return 0;
    return static_cast<int64_t>(std::min(pixels, static_cast<double>(extent)));
}

// Colour channels are not told apart: first, count and rowLength are in samples, not pixels, so
// the maximum runs over every channel, including the fourth of format 8.
template <typename Sample>
uint32_t brightestSample(const Sample* samples, int64_t rowLength, int64_t first, int64_t count, int64_t top,
                         int64_t rows)
{
    Sample brightest = 0;
    for (int64_t y = top; y < top + rows; ++y) {
        const Sample* row = samples + y * rowLength + first;
#pragma omp simd reduction(max : brightest)
        for (int64_t k = 0; k < count; ++k)
            brightest = row[k] > brightest ? row[k] : brightest;
    }
    return brightest;
}

} // namespace

FilterBlackBalance::FilterBlackBalance(ImageProcessingInterface* adapter)
    : FilterWithSingleValue<double>("BlackBalance", adapter, &ProcessingParameterValues::blackBalance)
{
}

int32_t FilterBlackBalance::detect(int32_t& featureMask)
{
    if (m_adapter->hasProcessingFunction(m_adapter->isColor() ? kColourStage : kMonochromeStage)) {
        m_active = true;
        featureMask |= kFeatureBit;
    }
    return 0;
}

int32_t FilterBlackBalance::setValue(double value)
{
    const double level = std::min(value, kMaximum);
    edit(Target::Function, kColourStage, [level](Parameters& parameters) {
        // The gain stretches what remains above the offset back to full range: level 0.2 gives
        // 1.25.
        parameters.doubles[2] = level;
        parameters.doubles[5] = 1.0 / (1.0 - level);
    });
    m_adapter->SetzeFunktionsStaerke(kColourStage, -1, 0);
    return 0;
}

int32_t FilterBlackBalance::calcBlackBalance(const ResultImage& image, const double region[4], double& out)
{
    const int32_t format = image.outputFormat();
    if (format < 1 || format > 8)
        return failed(E_FILTER_BLACK_BALANCE_IMAGE_FORMAT);
    if (format == 1 || format == 6)
        return failed(E_FILTER_BLACK_BALANCE_RAW_IMAGE);
    const uint32_t width = image.width();
    const uint32_t height = image.height();
    const int64_t x0 = evenBelow(pixelsOf(width, region[0]));
    const int64_t y0 = evenBelow(pixelsOf(height, region[1]));
    // The extents round up by one before they round down to even; the region never leaves the image.
    const int64_t w = std::min<int64_t>(evenBelow(pixelsOf(width, region[2]) + 1), width - x0);
    const int64_t h = std::min<int64_t>(evenBelow(pixelsOf(height, region[3]) + 1), height - y0);
    const int64_t channels = format == 2 || format == 3 || format == 7 ? 3 : format == 8 ? 4 : 1;
    const int64_t rowLength = static_cast<int64_t>(width) * channels;
    uint32_t brightest = 0;
    // An empty region or an image without data leaves the maximum at 0, and the result is then the
    // balance already in use.
    if (w > 0 && h > 0 && image.data()) {
        if (format == 3 || format == 5) {
            brightest = brightestSample(static_cast<const uint16_t*>(image.data()), rowLength, x0 * channels,
                                        w * channels, y0, h);
        } else {
            // Shifting 8-bit samples by 8 puts them on the 16-bit scale the formula below expects.
            brightest = brightestSample(static_cast<const uint8_t*>(image.data()), rowLength, x0 * channels,
                                        w * channels, y0, h)
                     << 8;
        }
    }
    const double g = brightest;
    const double b = image.info().blackBalanceUsed;
    // Inverts offset and gain, g / 65536 * (1 - b) + b: a sample of 32768 under a balance of 0.2
    // gives 0.5 * 0.8 + 0.2 = 0.6.
    out = (g - g * b + 65536.0 * b) / 65536.0;
    return 0;
}
