/*
 * Holds a black reference record in memory and predicts from it the black image for a given
 * exposure and gain. setData() validates a record, copies it and sorts its entries;
 * calcBlackReference() asks the monitor whether a new prediction is due and lets calcImages()
 * blend the stored images. Four entries form two exposure pairs at two gains, and a fifth can hold
 * a warm-up image that is added in proportion to the drift of the black lines. The sorted order,
 * the record kind and the checked image offsets are what the prediction relies on, so entries must
 * not be changed after setData().
 */
#include "processing/blackshadingdataext.h"

#include "cameraguid.h"
#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "processing/blackpredictionsamples.h"
#include "processing/blackreference/imgcharacteristics.h"
#include "processing/loadstoreshadingdata.h"

#include "core/vektorklone.h"
#include "core/befehlssatz.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

using LoadStoreShadingData::readField;

namespace {

constexpr uint32_t kMagic = 0x53484153;
constexpr uint32_t kVersion = 0x00010001;
constexpr uint32_t kVersionBlackLines = 0x00010002;
constexpr size_t kTotalSizeOffset = 12;
constexpr size_t kIdentifierOffset = 16;
constexpr size_t kVariantOffset = 144;
constexpr size_t kWidthOffset = 148;
constexpr size_t kHeightOffset = 152;
constexpr size_t kMaximumOffset = 156;
constexpr size_t kBlackLineRowsOffset = 180;
constexpr size_t kEntryCountOffset = 244;

// Entry fields.
constexpr size_t kExposure = 0;
// Counted in bytes from the start of the record; 0 means that the entry has no image.
constexpr size_t kImageOffset = 4;
// Fixed point with 16 fraction bits: 0x00018000 is gain 1.5. Comparing the raw values gives the
// same order as comparing the gains.
constexpr size_t kGain = 8;
constexpr size_t kMean = 12;
constexpr size_t kBlackLevel = 16;
constexpr size_t kBlackLineLevel = 36;
constexpr size_t kWarmBlackLineLevel = 48;

// The field is signed, so the cast to int32_t must come before the division: 0xFFFF8000 is -1.0,
// 0x00018000 is 3.0.
double fixed15(const uint8_t* at)
{
    return static_cast<int32_t>(readField(at)) / 32768.0;
}

// Limited to 0 ... 65535, then cut; branch-free, so the sample loops vectorise. The weights
// are checked finite before, so no NaN reaches it.
inline uint16_t toSample(double v)
{
    // Cutting rounds to nearest only because the callers put 0.5 into the sum: 99.6 + 0.5 = 100.1
    // gives 100.
    return static_cast<uint16_t>(static_cast<int32_t>(std::min(std::max(v, 0.0), 65535.0)));
}

// trunc(increase x f) as the corrected sample sees it: beyond +-131072 a sample of 0 ... 65535
// ends at 65535 or 0 either way, so the value is cut there and truncated in 32 bits, which
// keeps the loops vectorisable (the vectoriser takes no trunc of a double).
inline int32_t increaseOf(uint16_t increase, double f)
{
    return static_cast<int32_t>(std::min(std::max(increase * f, -131072.0), 131072.0));
}

inline uint16_t clampSample(int32_t v)
{
    // The sum passed in stays within -131072 ... 196607, so it cannot overflow 32 bits before it
    // is limited here.
    return static_cast<uint16_t>(std::min(std::max(v, 0), 65535));
}

// The per-sample loops of the prediction, each also built for AVX2 (four doubles a step).
// With an increase image, the warm-up correction is added in the same pass (as addIncrease).
KESTRIX_VEKTORKLONE void weighTwo(const uint16_t* __restrict a, const uint16_t* __restrict b, double wa, double wb,
                                  double flat, const uint16_t* __restrict increase, double f,
                                  uint16_t* __restrict out, size_t n)
{
    if (!increase) {
        for (size_t k = 0; k < n; ++k)
            out[k] = toSample(wa * a[k] + wb * b[k] + flat);
        return;
    }
    // The weighted sum is limited and cut to a sample before the increase is added. This order
    // gives the same result as a pass of weighTwo() followed by addIncrease(); adding everything
    // in double would round differently.
    for (size_t k = 0; k < n; ++k)
        out[k] = clampSample(toSample(wa * a[k] + wb * b[k] + flat) + increaseOf(increase[k], f));
}

KESTRIX_VEKTORKLONE void weighFour(const uint16_t* __restrict i0, const uint16_t* __restrict i1,
                                   const uint16_t* __restrict i2, const uint16_t* __restrict i3, const double* w,
                                   uint16_t* __restrict out, size_t n)
{
    const double w0 = w[0], w1 = w[1], w2 = w[2], w3 = w[3];
    for (size_t k = 0; k < n; ++k)
        out[k] = toSample(w0 * i0[k] + w1 * i1[k] + w2 * i2[k] + w3 * i3[k] + 0.5);
}

// Works in place, and f may be negative, which lowers the samples.
KESTRIX_VEKTORKLONE void addIncrease(uint16_t* __restrict samples, const uint16_t* __restrict increase, double f,
                                     size_t n)
{
    for (size_t k = 0; k < n; ++k)
        samples[k] = clampSample(samples[k] + increaseOf(increase[k], f));
}

// The sum of weight x image over two or four images plus flat (the scalar loops' forms), on
// AVX2 vectors where the processor runs them; the scalar loops take the rest.
void weigh(const uint16_t* const* images, const double* w, int count, double flat, const uint16_t* increase, double f,
           uint16_t* out, size_t n)
{
    // Counts the samples already finished by the vector code. If it did 1000 of 1003, the scalar
    // loop starts at index 1000 and does 3.
    size_t done = 0;
    if (MitAvx2())
        done = weighSamplesAvx2(images, w, count, flat, increase, f, out, n);
    if (done == n)
        return;
    // A null increase has to stay null, because weighTwo() takes it as the sign that there is no
    // correction.
    const auto at = [done](const uint16_t* p) { return p ? p + done : nullptr; };
    if (count == 4)
        weighFour(at(images[0]), at(images[1]), at(images[2]), at(images[3]), w, out + done, n - done);
    else
        weighTwo(at(images[0]), at(images[1]), w[0], w[1], flat, at(increase), f, out + done, n - done);
}

void weighTwoSamples(const uint16_t* a, const uint16_t* b, double wa, double wb, double flat,
                     const uint16_t* increase, double f, uint16_t* out, size_t n)
{
    const uint16_t* images[2] = {a, b};
    const double w[2] = {wa, wb};
    weigh(images, w, 2, flat, increase, f, out, n);
}

// The 0.5 must match the constant inside weighFour(), which ignores the flat value, or vector and
// scalar samples would round differently. The four-image form takes no increase either; a
// correction needs its own pass.
void weighFourSamples(const uint16_t* i0, const uint16_t* i1, const uint16_t* i2, const uint16_t* i3,
                      const double* w, uint16_t* out, size_t n)
{
    const uint16_t* images[4] = {i0, i1, i2, i3};
    weigh(images, w, 4, 0.5, nullptr, 0.0, out, n);
}

// Selection sort of the first four entries by gain, then exposure; a fifth entry, the warm-up one,
// keeps its place. As (gain, exposure), (2, 10) (1, 50) (1, 10) (2, 50) becomes (1, 10) (1, 50)
// (2, 10) (2, 50). Whole entries are swapped, so each image offset moves with its exposure and the
// images themselves stay put.
void sortEntries(uint8_t* entries, uint32_t count)
{
    const uint32_t sorted = std::min<uint32_t>(count, 4);
    const auto at = [entries](uint32_t i) { return entries + CBlackRefData::kEntrySize * i; };
    for (uint32_t p = 0; p + 1 < sorted; ++p) {
        uint32_t best = p;
        for (uint32_t q = p + 1; q < sorted; ++q) {
            const uint32_t gq = readField(at(q) + kGain), gb = readField(at(best) + kGain);
            if (gq < gb || (gq == gb && readField(at(q) + kExposure) < readField(at(best) + kExposure)))
                best = q;
        }
        if (best != p)
            std::swap_ranges(at(p), at(p) + CBlackRefData::kEntrySize, at(best));
    }
}

// Resetting the matrix makes a second call harmless, since free() accepts null. The pixels must
// come from the malloc family.
void freeImage(I2Matrix& image)
{
    std::free(image.pixels);
    image = I2Matrix{};
}

} // namespace

CBlackRefData::~CBlackRefData()
{
    freeImage(m_image);
    freeImage(m_blackLineImage);
}

// Expects sorted entries and returns what the record can predict: 2 when the two longer exposures
// have images, 4 when all four have, plus 8 when the fifth entry holds a warm-up image. So 10 is
// two images with warm-up, 12 four with warm-up, 8 warm-up alone, and 0 nothing usable.
int32_t CBlackRefData::recordKind(const uint8_t* entries, uint32_t count)
{
    if (count < 4)
        return 0;
    const auto field = [entries](uint32_t i, size_t offset) { return readField(entries + kEntrySize * i + offset); };
    // Each pair must share its gain and have strictly rising exposures. Equal exposures would make
    // the divisor of the exposure weights zero in calcImages().
    if (field(0, kGain) != field(1, kGain) || field(2, kGain) != field(3, kGain)
        || field(0, kExposure) >= field(1, kExposure) || field(2, kExposure) >= field(3, kExposure))
        return 0;
    const auto hasImage = [&](uint32_t i) { return field(i, kImageOffset) != 0; };
    const bool warmUpImage = count == 5 && hasImage(4);
    if (!hasImage(1) || !hasImage(3))
        return warmUpImage ? 8 : 0;
    // One short exposure with an image is not enough for kind 4; the record then counts as kind 2.
    const int32_t kind = hasImage(0) && hasImage(2) ? 4 : 2;
    return warmUpImage ? kind + 8 : kind;
}

// Decides whether a record can be used before setData() stores anything of it. NODATA means that
// the buffer is not a complete record of this format; ERROR means that it is one, but its size,
// offsets or entries allow no prediction. warmUpEnabled is not written on the early returns, so
// the caller has to initialise it.
int32_t CBlackRefData::checkRecord(const uint8_t* buffer, uint32_t length, bool& warmUpEnabled)
{
    if (!buffer || length < kMinimumLength)
        return E_LOAD_STORE_SHADING_DATA_NODATA;
    const uint32_t version = readField(buffer + 4);
    const uint64_t total = readField(buffer + kTotalSizeOffset);
    if (readField(buffer) != kMagic || (version != kVersion && version != kVersionBlackLines) || total > length)
        return E_LOAD_STORE_SHADING_DATA_NODATA;
    const uint32_t variant = readField(buffer + kVariantOffset);
    const uint32_t count = readField(buffer + kEntryCountOffset);
    if ((variant != 4 && variant != 5) || (count != 4 && count != 5))
        return E_LOAD_STORE_SHADING_DATA_NODATA;
    // All sizes in 64 bits: nothing outside may wrap a check.
    const uint64_t headerBytes = kEntriesOffset + uint64_t{kEntrySize} * count;
    // The record is stored and handed back up to its total, so the header must lie within it.
    if (headerBytes > total)
        return E_LOAD_STORE_SHADING_DATA_NODATA;
    // Both conditions are needed: a record of variant 4 may carry a fifth entry, but its warm-up
    // image is then not applied.
    warmUpEnabled = variant == 5 && count == 5;

    const uint64_t width = readField(buffer + kWidthOffset);
    const uint64_t height = readField(buffer + kHeightOffset);
    // The black-line rows follow directly behind each frame: 4 columns, 2 rows and 1 black-line
    // row take 2 x 4 x (2 + 1) = 24 bytes.
    const uint64_t imageBytes = 2 * width * (height + readField(buffer + kBlackLineRowsOffset));
    if (width == 0 || height == 0)
        return E_LOAD_STORE_SHADING_DATA_ERROR;
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t offset = readField(buffer + kEntriesOffset + kEntrySize * i + kImageOffset);
        // Images are read as 16-bit samples in place, so they must start on an even byte.
        if (offset != 0 && (offset + imageBytes > total || offset % 2 != 0))
            return E_LOAD_STORE_SHADING_DATA_ERROR;
    }

    // The caller's buffer is const and may be unsorted, while recordKind() needs sorted entries,
    // so a copy of the entries is sorted.
    std::vector<uint8_t> entries;
    try {
        entries.assign(buffer + kEntriesOffset, buffer + headerBytes);
    } catch (const std::bad_alloc&) {
        return E_LOAD_STORE_SHADING_ALLOC_NEW_HEADER;
    }
    sortEntries(entries.data(), count);
    const int32_t kind = recordKind(entries.data(), count);
    // Kind 8 holds no prediction, and equal gains leave the gain weights undefined.
    if (kind == 0 || kind == 8 || readField(entries.data() + kGain) == readField(entries.data() + 2 * kEntrySize + kGain))
        return E_LOAD_STORE_SHADING_DATA_ERROR;
    return E_OK;
}

// A rejected record also drops the one held before, so a failure leaves the object without data.
// The predicted images are not freed here: an image handed out earlier keeps its memory until a
// prediction of another size replaces it.
int32_t CBlackRefData::setData(const uint8_t* buffer, uint32_t length)
{
    bool warmUp = false;
    int32_t result = checkRecord(buffer, length, warmUp);
    m_monitor.configure(warmUp, 3, 200, 300);
    if (result >= 0) {
        result = m_record.resize(length);
        VEXCAM_CHECK(result);
    }
    if (result < 0) {
        m_record.free();
        m_warmUpEnabled = false;
        m_kind = 0;
    } else {
        std::memcpy(m_record.data(), buffer, length);
        m_entryCount = readField(buffer + kEntryCountOffset);
        // The stored copy is sorted in place, so getData() may return the entries in another order
        // than they came in. The kind is determined only after this.
        sortEntries(m_record.data() + kEntriesOffset, m_entryCount);
        m_width = readField(buffer + kWidthOffset);
        m_height = readField(buffer + kHeightOffset);
        m_blackLineRows = readField(buffer + kBlackLineRowsOffset);
        m_kind = recordKind(m_record.data() + kEntriesOffset, m_entryCount);
        m_warmUpEnabled = warmUp;
    }
    // Done on success and failure alike, so neither the black level nor the monitor's state
    // outlives the former record.
    m_blackLevel = 0;
    m_monitor.clear();
    return result;
}

int32_t CBlackRefData::checkCamera(const CameraGuid& identifier) const
{
    if (!hasData())
        return E_LOAD_STORE_SHADING_DATA_NODATA;
    const char* own = reinterpret_cast<const char*>(m_record.data() + kIdentifierOffset);
    // strncmp stops at the first zero byte, so whatever follows the end of the identifier does not
    // matter.
    return std::strncmp(own, identifier.bytes, CameraGuid::kSize) == 0 ? E_OK : E_LOAD_STORE_SHADING_DATA_WRONG_CAMERA;
}

// A null buffer asks for the size only. length is the capacity on entry and the record's size on
// return; it stays unchanged on an error.
int32_t CBlackRefData::getData(uint8_t* buffer, uint32_t& length) const
{
    if (!hasData())
        return E_LOAD_STORE_SHADING_DATA_NODATA;
    // The record's own total is returned, not the length given to setData(), so trailing bytes of
    // that buffer are not handed back.
    const uint32_t total = readField(m_record.data() + kTotalSizeOffset);
    if (buffer) {
        if (length < total)
            return E_LOAD_STORE_SHADING_DATA_INVALID_BUFFER_LENGTH;
        std::memcpy(buffer, m_record.data(), total);
    }
    length = total;
    return E_OK;
}

void CBlackRefData::clearData()
{
    m_record.free();
    m_kind = 0;
    m_warmUpEnabled = false;
    m_blackLevel = 0;
    m_monitor.clear();
}

// No bounds check: index must be below m_entryCount, so index 4 needs a record with five entries.
const uint8_t* CBlackRefData::entry(uint32_t index) const
{
    return m_record.data() + kEntriesOffset + kEntrySize * index;
}

const uint16_t* CBlackRefData::entryImage(uint32_t index) const
{
    const uint32_t offset = readField(entry(index) + kImageOffset);
    // An offset of 0 gives null. checkRecord() has refused odd offsets, which the cast to 16-bit
    // samples depends on.
    return offset ? reinterpret_cast<const uint16_t*>(m_record.data() + offset) : nullptr;
}

// Predicts only when the sizes differ or the monitor reports a change; otherwise the last image is
// handed out again. *computed is set to 1 after a new prediction and never set back, so the caller
// must clear it first. Without data only *image is written. The image stays owned by this object
// and must not be freed by the caller.
int32_t CBlackRefData::calcBlackReference(int32_t exposureUs, double gain, double blackLineLevel, I2Matrix** image,
                                          int32_t* maximum, int32_t* blackLevel, double* blackLineMedian,
                                          int32_t* computed)
{
    if (!hasData()) {
        *image = nullptr;
        return E_LOAD_STORE_SHADING_DATA_NODATA;
    }
    const auto width = static_cast<int32_t>(m_width);
    const auto height = static_cast<int32_t>(m_height);
    const auto lineRows = static_cast<int32_t>(m_blackLineRows);
    // A record without black lines never matches its empty black-line image: predicted anew.
    const bool resize = m_image.columns != width || m_image.rows != height || m_blackLineImage.rows != lineRows
        || m_blackLineImage.columns != width;
    double target = 0.0;
    // Called on its own line and not inside the condition below, so the monitor sees every
    // exposure, gain and level even when a resize already forces a prediction. It also delivers
    // the target for the warm-up.
    const bool changed = m_monitor.update(exposureUs, gain, blackLineLevel, target);
    int32_t result = E_OK;
    if (resize || changed) {
        // New images are made before the old ones go, and the old ones (which the facade holds)
        // go only once the new prediction stands.
        I2Matrix frame = m_image;
        I2Matrix lines = m_blackLineImage;
        // Narrower than resize: without black lines an empty black-line image is no reason to
        // allocate again, so the prediction is repeated in the existing frame.
        const bool fresh = m_image.columns != width || m_image.rows != height
            || (lineRows > 0 && (m_blackLineImage.rows != lineRows || m_blackLineImage.columns != width));
        if (fresh) {
            frame = I2Matrix{};
            lines = I2Matrix{};
            if (frame.Create(height, width) != 0 || (lineRows > 0 && lines.Create(lineRows, width) != 0)) {
                // If the frame fails, the second Create() is not reached and lines is still empty;
                // freeing both covers either failure.
                freeImage(frame);
                freeImage(lines);
                result = E_CBUFFER_ALLOC_BUFFER;
                VEXCAM_CHECK(result);
            } else if (lineRows > 0) {
                // calcImages() writes no black lines for kind 2, so new ones must start at zero
                // instead of at undefined memory.
                std::memset(lines.pixels, 0, sizeof(uint16_t) * static_cast<size_t>(lineRows) * m_width);
            }
        }
        if (result == E_OK) {
            // A refused prediction is not reported as an error: the result stays E_OK, *computed
            // is left alone and the members keep their former images.
            if (calcImages(exposureUs, gain, target, frame, lines) == 0) {
                if (fresh) {
                    freeImage(m_image);
                    freeImage(m_blackLineImage);
                    m_image = frame;
                    m_blackLineImage = lines;
                }
                *computed = 1;
            } else if (fresh) {
                freeImage(frame);
                freeImage(lines);
            }
        }
    }
    *image = m_image.pixels ? &m_image : nullptr;
    *maximum = static_cast<int32_t>(readField(m_record.data() + kMaximumOffset));
    *blackLevel = m_blackLevel;
    *blackLineMedian = m_blackLineMedian;
    return result;
}

// The black lines are predicted first: the warm-up correction takes their median, so that the
// frame is predicted and corrected in one pass over it.
int32_t CBlackRefData::calcImages(int32_t exposureUs, double gain, double target, I2Matrix& image,
                                  I2Matrix& blackLines)
{
    if (m_entryCount < 4 || (m_kind != 2 && m_kind != 4 && m_kind != 10 && m_kind != 12))
        return 1;
    m_blackLineMedian = 0.0;
    const double t = exposureUs;
    double e[4], level[4], mean[4], lineLevel[4];
    for (uint32_t i = 0; i < 4; ++i) {
        e[i] = readField(entry(i) + kExposure);
        // The level sits in the upper 16 bits: 0x00400000 gives 64.
        level[i] = readField(entry(i) + kBlackLevel) >> 16;
        mean[i] = fixed15(entry(i) + kMean);
        lineLevel[i] = fixed15(entry(i) + kBlackLineLevel);
    }
    // Entries 0 and 1 share one gain, 2 and 3 the other, so one entry of each pair is enough.
    const double g0 = readField(entry(0) + kGain) / 65536.0;
    const double g1 = readField(entry(2) + kGain) / 65536.0;
    // No lower limit: beyond the longer exposure or outside the gains the weights extrapolate.
    const double a = std::min(1.0, (e[1] - t) / (e[1] - e[0]));
    // Share of the shorter exposure in the second pair. With 1000 and 5000 us, 2000 us gives 3000
    // / 4000 = 0.75, 500 us is held at 1.0, and 9000 us gives -1.0, which continues the line
    // beyond the longer exposure.
    const double b = std::min(1.0, (e[3] - t) / (e[3] - e[2]));
    const double x = (g1 - gain) / (g1 - g0);
    // The weights add up to 1. With both exposure shares 0.75 and gain 2 between gains 1 and 4, x
    // is 2/3 and the weights are 0.5, 0.167, 0.25 and 0.083.
    const double w[4] = {a * x, (1.0 - a) * x, b * (1.0 - x), (1.0 - b) * (1.0 - x)};
    for (const double weight : w)
        if (!std::isfinite(weight))
            return 1;
    const size_t samples = static_cast<size_t>(m_width) * m_height;
    if (!image.pixels || static_cast<size_t>(image.rows) * static_cast<size_t>(image.columns) < samples)
        return 2;
    const double blackLevel = w[0] * level[0] + w[1] * level[1] + w[2] * level[2] + w[3] * level[3] + 0.5;
    // Extrapolated weights can push the level far out, and converting a double beyond the int32_t
    // range is undefined, so it is limited first.
    m_blackLevel = static_cast<int32_t>(std::clamp(blackLevel, -2147483648.0, 2147483647.0));

    const uint16_t* i1 = entryImage(1);
    const uint16_t* i3 = entryImage(3);
    // Zero without a black-line image, which skips both black-line branches below.
    const size_t lineSamples = blackLines.pixels ? static_cast<size_t>(m_blackLineRows) * m_width : 0;
    uint16_t* lines = blackLines.pixels;
    bool medianTaken = false;
    if (lineSamples > 0 && m_kind == 10) {
        // The short exposures contribute their black-line level as one constant instead of an
        // image. The rows start right behind the frame, hence i1 + samples and i3 + samples. The
        // 0.5 rounds.
        weighTwoSamples(i1 + samples, i3 + samples, w[1], w[3], w[0] * lineLevel[0] + w[2] * lineLevel[2] + 0.5,
                        nullptr, 0.0, lines, lineSamples);
        // Taken before the warm-up correction changes the lines, because the correction is
        // measured against the uncorrected median.
        m_blackLineMedian = medianOf(lines, static_cast<int32_t>(m_width), static_cast<int32_t>(m_blackLineRows));
        medianTaken = true;
    } else if (lineSamples > 0 && (m_kind == 4 || m_kind == 12)) {
        // These kinds carry all four images: their black-line rows are interpolated alike.
        weighFourSamples(entryImage(0) + samples, i1 + samples, entryImage(2) + samples, i3 + samples, w, lines,
                         lineSamples);
    }
    double f = 0.0;
    const uint16_t* increase = nullptr;
    if (m_warmUpEnabled && target > 0.0) {
        // Kind 10 has its median already; for the other kinds it is computed only when a
        // correction is due and otherwise reported as 0.
        if (!medianTaken)
            m_blackLineMedian =
                medianOf(blackLines.pixels, static_cast<int32_t>(m_width), static_cast<int32_t>(m_blackLineRows));
        increase = warmUpIncrease(exposureUs, target, m_blackLineMedian, f);
    }
    uint16_t* out = image.pixels;
    if (m_kind == 4) {
        weighFourSamples(entryImage(0), i1, entryImage(2), i3, w, out, samples);
        if (increase)
            addIncrease(out, increase, f, samples);
    } else {
        // The short exposures enter through their mean alone: with weights 0.5 and 0.25 and means
        // 100 and 120, each sample gets 50 + 30 + 0.5 as its flat part. A correction is added in
        // the same pass.
        weighTwoSamples(i1, i3, w[1], w[3], w[0] * mean[0] + w[2] * mean[2] + 0.5, increase, f, out, samples);
    }
    // The warm-up image has its own black-line rows behind its frame, so the lines are corrected
    // with the same factor as the frame.
    if (increase && blackLines.pixels)
        addIncrease(blackLines.pixels, increase + samples, f, static_cast<size_t>(m_blackLineRows) * m_width);
    return 0;
}

// Returns the warm-up image and in f the factor to add it with, or null when no correction
// applies; f has no meaning then.
const uint16_t* CBlackRefData::warmUpIncrease(int32_t exposureUs, double target, double median, double& f) const
{
    const uint16_t* increase = m_entryCount >= 5 ? entryImage(4) : nullptr;
    if (!increase)
        return nullptr;
    // Taken in 64 bits, since the difference of two signed 32-bit values may not fit in 32.
    const int64_t d = int64_t{static_cast<int32_t>(readField(entry(4) + kWarmBlackLineLevel))}
        - static_cast<int32_t>(readField(entry(4) + kBlackLineLevel));
    // Without a real rise between the two stored levels there is nothing to scale by; this also
    // keeps zero and negative divisors out.
    if (d <= 1)
        return nullptr;
    // The wanted shift as a fraction of the stored rise: levels 100 and 108 give d = 262144, and a
    // target of 104 over a median of 100 gives f = 0.5.
    f = (target - median) * 32768.0 / static_cast<double>(d);
    if (exposureUs < 200000) {
        // Below 200 ms the correction shrinks with the square of the exposure: 100000 us gives a
        // share of 0.5 and a quarter of f.
        const double share = exposureUs / 200000.0;
        f *= share * share;
    }
    return std::isfinite(f) ? increase : nullptr;
}
