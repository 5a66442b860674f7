/*
 * Counts 256-bin histograms of a borrowed image on the first read and serves later reads from the
 * stored bins. getHistogram() starts the count through calcAllHistograms(), which allocates the
 * channels of the mode and lets calcHistogram() choose a counting loop by pixel format. The loops
 * visit a coarse grid inside m_roiPixels, which deriveRoiPixels() computes from the fractions.
 * m_computed ties this together: a finished count sets it, and a changed fraction or freed bins
 * clear it, so the next read counts again.
 */
#include "processing/histogram.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "Vexcam.h"
#include "common/utils/copybuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

// About 100 positions per axis: the step is trunc(extent / sqrt(10000)), at least 1.
constexpr double kGridPositions = 100.0;

// An extent of 1920 gives trunc(19.2) = 19. Extents below 100 would give 0, and a counting loop
// with step 0 would not advance, hence the minimum of 1.
uint32_t gridStep(uint32_t extent)
{
    return std::max<uint32_t>(1, static_cast<uint32_t>(extent / kGridPositions));
}

// v = trunc(extent x fraction), 0 for anything not positive (NaN too), at most extent - 1, even.
uint32_t fractionToPixels(uint32_t extent, double fraction)
{
    // The negated comparison also catches NaN, for which scaled <= 0 would be false. Example: 1001
    // x 0.1 = 100.1 becomes 100.
    const double scaled = std::trunc(extent * fraction);
    if (!(scaled > 0))
        return 0;
    // The cap works on doubles, so a huge or infinite fraction is cut down before the conversion
    // to an integer. A fraction of 1.0 on 1000 pixels gives 999 and, made even, 998.
    const double capped = std::min(scaled, static_cast<double>(extent) - 1);
    return static_cast<uint32_t>(std::max(capped, 0.0)) & ~1u;
}

// Relies on the five ids being consecutive and in the order of Channel: the third id, red + 2,
// becomes Green2. channel stays unset when the result is false.
bool channelOfId(uint32_t id, Histogram::Channel& channel)
{
    if (id < ParameterIdImageProcessingHistogramRed || id > ParameterIdImageProcessingHistogramGrey)
        return false;
    channel = static_cast<Histogram::Channel>(id - ParameterIdImageProcessingHistogramRed);
    return true;
}

} // namespace

Histogram::Histogram(const void* pixels, uint32_t width, uint32_t height, int32_t format, int32_t redOffset)
    : m_pixels(pixels), m_width(width), m_height(height), m_format(format), m_redOffset(redOffset)
{
    // The status is dropped here. With the default fractions an axis under 20 pixels yields a size
    // of 0, and the counting loops then visit nothing.
    deriveRoiPixels();
}

Histogram::~Histogram() = default;

// Clearing m_computed belongs to the release: getHistogram() would otherwise skip the count and
// find no bins.
void Histogram::freeHistogramMemory()
{
    for (auto& channel : m_channels)
        channel.reset();
    m_computed = false;
}

int32_t Histogram::allocHistogramMemory(Channel channel)
{
    if (!m_channels[channel]) {
        m_channels[channel].reset(new (std::nothrow) Bins);
        if (!m_channels[channel])
            return E_RESULT_IMAGE_HISTO_OUT_OF_MEMORY;
    }
    // Needed for new and reused bins alike: new Bins leaves the counts uninitialised, and a
    // recount would add to the old ones.
    std::memset(m_channels[channel]->counts, 0, sizeof(Bins));
    return E_OK;
}

// Allocates the bins that belong to mode, then counts. The mode has to fit m_format, because the
// mode decides which bins exist while the format decides which loop writes into them.
int32_t Histogram::calcAllHistograms(int32_t mode)
{
    static constexpr Channel kRgb[] = {Red, Green, Blue};
    static constexpr Channel kRaw[] = {Green2, Red, Green, Blue};
    static constexpr Channel kGrey[] = {Grey};
    const Channel* channels = nullptr;
    std::size_t count = 0;
    // One id stands for the whole group, since calcHistogram() only distinguishes grey from the
    // rest and fills all channels of the group in one pass.
    uint32_t target = 0;
    switch (mode) {
    case ModeRgb:
        channels = kRgb, count = 3, target = ParameterIdImageProcessingHistogramRed;
        break;
    case ModeRawColour:
        channels = kRaw, count = 4, target = ParameterIdImageProcessingHistogramGreen2;
        break;
    case ModeGrey:
        channels = kGrey, count = 1, target = ParameterIdImageProcessingHistogramGrey;
        break;
    default:
        return E_RESULT_IMAGE_HISTO_NOT_EXIST;
    }
    int32_t result = E_OK;
    for (std::size_t i = 0; i < count && result >= 0; ++i)
        result = allocHistogramMemory(channels[i]);
    if (result >= 0)
        result = calcHistogram(target);
    if (!VEXCAM_CHECK(result))
        return result;
    // Reached only after a complete count, so a failed attempt is repeated by the next read.
    m_computed = true;
    return result;
}

int32_t Histogram::calcHistogram(uint32_t targetId)
{
    // Derived anew for each count because the rectangle may have changed since the last one.
    m_stepX = gridStep(m_roiPixels[2]);
    m_stepY = gridStep(m_roiPixels[3]);
    if (targetId == ParameterIdImageProcessingHistogramGrey) {
        switch (m_format) {
        case 4:
            countGrey<uint8_t>(0);
            return E_OK;
        case 5:
        case 6:
            // Two-byte samples are shifted by 8 so that 0..65535 maps onto bins 0..255; 0x1234
            // counts in bin 0x12.
            countGrey<uint16_t>(8);
            return E_OK;
        default:
            return E_RESULT_IMAGE_HISTO_UNKNOWN_OUTPUT_FORMAT;
        }
    }
    switch (m_format) {
    case 1:
        countRawColour();
        return E_OK;
    case 2:
        countRgb<uint8_t>(0);
        return E_OK;
    case 3:
        countRgb<uint16_t>(8);
        return E_OK;
    case 7:
    case 8:
        return E_RESULT_IMAGE_HISTO_NOT_EXIST;
    default:
        return E_RESULT_IMAGE_HISTO_UNKNOWN_OUTPUT_FORMAT;
    }
}

void Histogram::countRawColour()
{
    // Quad sample numbers of red, green, green2 and blue for the four Bayer phases.
    static constexpr int32_t kQuadSample[4][4] = {{0, 1, 2, 3}, {1, 0, 3, 2}, {2, 3, 0, 1}, {3, 2, 1, 0}};
    // The mask keeps the index within the four phases. For phase 1 red is sample 1 (upper right),
    // green sample 0, green2 sample 3 and blue sample 2.
    const int32_t* quad = kQuadSample[m_redOffset & 3];
    uint64_t* bins[4] = {m_channels[Red]->counts, m_channels[Green]->counts, m_channels[Green2]->counts, m_channels[Blue]->counts};
    const auto* samples = static_cast<const uint16_t*>(m_pixels);
    const uint32_t x = m_roiPixels[0], y = m_roiPixels[1];
    const uint32_t right = x + m_roiPixels[2], bottom = y + m_roiPixels[3];
    // Doubling the step keeps each visit on the first sample of a Bayer quad. The rectangle's
    // origin and size are even, so r + 1 and c + 1 stay inside it as well.
    for (uint32_t r = y; r < bottom; r += 2 * m_stepY) {
        const uint16_t* rows[2] = {samples + static_cast<std::size_t>(r) * m_width,
                                   samples + static_cast<std::size_t>(r + 1) * m_width};
        for (uint32_t c = x; c < right; c += 2 * m_stepX) {
            const uint16_t quadSamples[4] = {rows[0][c], rows[0][c + 1], rows[1][c], rows[1][c + 1]};
            for (int32_t channel = 0; channel < 4; ++channel)
                ++bins[channel][quadSamples[quad[channel]] >> 8];
        }
    }
}

// Expects red, green and blue interleaved and rows without padding, so a row is m_width x 3
// samples long.
template <typename Sample>
void Histogram::countRgb(int32_t bitsShift)
{
    uint64_t* red = m_channels[Red]->counts;
    uint64_t* green = m_channels[Green]->counts;
    uint64_t* blue = m_channels[Blue]->counts;
    const auto* samples = static_cast<const Sample*>(m_pixels);
    const uint32_t x = m_roiPixels[0], y = m_roiPixels[1];
    const uint32_t right = x + m_roiPixels[2], bottom = y + m_roiPixels[3];
    for (uint32_t r = y; r < bottom; r += m_stepY) {
        const Sample* row = samples + static_cast<std::size_t>(r) * m_width * 3;
        for (uint32_t c = x; c < right; c += m_stepX) {
            const Sample* pixel = row + static_cast<std::size_t>(c) * 3;
            ++red[pixel[0] >> bitsShift];
            ++green[pixel[1] >> bitsShift];
            ++blue[pixel[2] >> bitsShift];
        }
    }
}

template <typename Sample>
void Histogram::countGrey(int32_t bitsShift)
{
    uint64_t* grey = m_channels[Grey]->counts;
    const auto* samples = static_cast<const Sample*>(m_pixels);
    const uint32_t x = m_roiPixels[0], y = m_roiPixels[1];
    const uint32_t right = x + m_roiPixels[2], bottom = y + m_roiPixels[3];
    for (uint32_t r = y; r < bottom; r += m_stepY) {
        const Sample* row = samples + static_cast<std::size_t>(r) * m_width;
        for (uint32_t c = x; c < right; c += m_stepX)
            ++grey[row[c] >> bitsShift];
    }
}

// The mode matters only when a count is due; otherwise the stored bins answer. Needs first >= 0,
// first + count <= 256 and room for count values in out.
int32_t Histogram::getHistogram(uint32_t id, int32_t* out, int32_t first, int32_t count, int32_t mode)
{
    int32_t result = E_OK;
    if (!m_computed) {
        result = calcAllHistograms(mode);
        if (!VEXCAM_CHECK(result))
            return result;
    }
    Channel channel;
    if (!channelOfId(id, channel) || !m_channels[channel])
        return E_RESULT_IMAGE_HISTO_NOT_EXIST;
    const uint64_t* bins = m_channels[channel]->counts;
    // The narrowing loses nothing: an even extent gives at most 198 positions per axis, so a bin
    // holds at most 198 x 198 = 39204.
    for (int32_t i = 0; i < count; ++i)
        out[i] = static_cast<int32_t>(static_cast<uint32_t>(bins[first + i]));
    return result;
}

int32_t Histogram::getHistogramRoi(double* out, int32_t first, int32_t count) const
{
    // Returns the fractions as they were set, not the rectangle after rounding and clamping.
    return copyTypedBuffer<double>(out, m_roiFractions, 0, first, count, 4, count);
}

int32_t Histogram::setHistogramRoi(const double* values, int32_t first, int32_t count)
{
    double previous[4];
    // Kept for the comparison below, as the copy may overwrite only some of the four values.
    std::memcpy(previous, m_roiFractions, sizeof previous);
    const int32_t copied = copyTypedBuffer<double>(m_roiFractions, values, first, 0, 4, count, count);
    if (!VEXCAM_CHECK(copied))
        return copied;
    for (int32_t i = 0; i < 4; ++i) {
        // A NaN differs from everything, itself included.
        if (!(m_roiFractions[i] == previous[i]))
            m_computed = false;
    }
    // Even when this reports an error, the new fractions stay stored and the clamped rectangle is
    // the one counted next.
    return deriveRoiPixels();
}

int32_t Histogram::deriveRoiPixels()
{
    m_roiPixels[0] = fractionToPixels(m_width, m_roiFractions[0]);
    m_roiPixels[1] = fractionToPixels(m_height, m_roiFractions[1]);
    m_roiPixels[2] = fractionToPixels(m_width, m_roiFractions[2]);
    m_roiPixels[3] = fractionToPixels(m_height, m_roiFractions[3]);
    int32_t result = E_OK;
    if (m_roiPixels[2] == 0 || m_roiPixels[3] == 0)
        result = E_RESULT_IMAGE_HISTO_ROI;
    // A rectangle reaching past the image (a partial write) is refused and kept inside it, so the
    // counting never reads outside the image.
    if (m_roiPixels[0] + m_roiPixels[2] > m_width) {
        // x is below m_width, so the difference cannot wrap. With a width of 1000, x = 800 and a
        // requested 500 the width becomes 200; the mask keeps it even for the Bayer loop.
        m_roiPixels[2] = (m_width - m_roiPixels[0]) & ~1u;
        result = E_RESULT_IMAGE_HISTO_ROI;
    }
    if (m_roiPixels[1] + m_roiPixels[3] > m_height) {
        m_roiPixels[3] = (m_height - m_roiPixels[1]) & ~1u;
        result = E_RESULT_IMAGE_HISTO_ROI;
    }
    return result;
}

// Answers from id and mode alone, without an image or a count. Green2 is valid only for raw colour
// and Grey only in grey mode.
int32_t Histogram::checkHistogramId(uint32_t id, int32_t mode)
{
    Channel channel;
    if (!channelOfId(id, channel))
        return E_RESULT_IMAGE_HISTO_NOT_EXIST;
    switch (mode) {
    case ModeRgb:
        return channel == Red || channel == Green || channel == Blue ? E_OK : E_RESULT_IMAGE_HISTO_NOT_EXIST;
    case ModeRawColour:
        return channel != Grey ? E_OK : E_RESULT_IMAGE_HISTO_NOT_EXIST;
    case ModeGrey:
        return channel == Grey ? E_OK : E_RESULT_IMAGE_HISTO_NOT_EXIST;
    default:
        return E_RESULT_IMAGE_HISTO_NOT_EXIST;
    }
}
