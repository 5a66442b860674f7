/*
 * Turns a raw camera frame into the form its mode asks for, inside the caller's buffer. process
 * picks the steps from the mode's expandKind and modeKind and from the number of colour channels.
 * The steps pass their results on through the pixels and the metadata, where region and black
 * level have to describe the current pixels. Hence the order: expand 8-bit pixels to 16 bits, then
 * correct defects at full resolution, then sum or bin. A negative result ends the chain.
 */
#include "usb30fx3preprocessing.h"

#include "cameras/common/cameraclasslog.h"
#include "cameras/common/simagemodeparameter.h"
#include "common/base/errorcodes.h"
#include "common/utils/internimagemetadata.h"
#include "core/blemishpurkorrektur000.h"
#include "uusbcameraif.h"
#include "uusbsqrtdecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Three separate groups share this enum: the first three are values of expandKind, the next three
// of modeKind, and the last two are error codes.
enum : int32_t
{
    kExpandNone = 0,
    kExpandDecode = 1,
    kExpandKeepCompressed = 2,
    kModeBinning = 2,
    kModeDefectsAndBinning = 3,
    kModeDecodeOnly = 4,
    kDestinationTooSmall = -110901,
    kInvalidOutBits = -110902,
};

void setEntry(MetaDataEntry<int32_t>& entry, int32_t value)
{
    entry.value = value;
    entry.valid = 1;
}

// trunc(v / f + 0.5) for the four ROI values.
void scaleRoi(InternImageMetaData& m, double fx, double fy)
{
    // Halves round up: a width of 1201 with factor 2 gives 600.5 + 0.5 = 601. sumMonochrome
    // computes its output size by the same formula, so metadata and written pixels agree. The
    // factors must not be 0.
    setEntry(m.roiStartX, int32_t(m.roiStartX.value / fx + 0.5));
    setEntry(m.roiStartY, int32_t(m.roiStartY.value / fy + 0.5));
    setEntry(m.roiWidth, int32_t(m.roiWidth.value / fx + 0.5));
    setEntry(m.roiHeight, int32_t(m.roiHeight.value / fy + 0.5));
}

// Black-level shift of a sum of n pixels: B' = ceil(B * sqrt(n) - 0.5), D0 = n * B - B'.
void summedBlack(int64_t black, int32_t n, int64_t& newBlack, int64_t& d0)
{
    // For B = 64 and n = 4, B' is 128 and D0 is 256 - 128 = 128. Subtracting D0 from a sum of n
    // black pixels thus lands exactly on B'.
    newBlack = int64_t(std::ceil(double(black) * std::sqrt(double(n)) - 0.5));
    d0 = int64_t(n) * black - newBlack;
}

// Sums at or below D0 become 0, so nothing negative reaches the unsigned cast; large sums saturate
// at maximum, which has to fit 16 bits.
inline uint16_t clip(int64_t sum, int64_t d0, int64_t maximum)
{
    return uint16_t(sum <= d0 ? 0 : std::min(sum - d0, maximum));
}

// Sums n x m blocks of width x height pixels (get(i) the input pixel at index i) into outputs
// written by put(k, value), from the last output to the first when backwards.
template <typename Get, typename Put>
void sumBlocks(int32_t width, int32_t height, int32_t n, int32_t m, int32_t outWidth, int32_t outHeight, int64_t d0,
               int64_t maximum, bool backwards, Get get, Put put)
{
    auto one = [&](int32_t r, int32_t c) {
        // Sums are held in 32 bits and more: a block of 14-bit pixels passes 16 bits.
        int64_t sum = 0;
        // The output size is rounded, so edge blocks need a limit: width 5 with n = 2 has 3
        // outputs and the last block holds column 4 alone, while width 7 with n = 3 has 2 outputs
        // and column 6 is not read.
        const int32_t rowEnd = std::min(height, (r + 1) * m);
        const int32_t colEnd = std::min(width, (c + 1) * n);
        for (int32_t y = r * m; y < rowEnd; ++y) {
            const int64_t row = int64_t(y) * width;
            for (int32_t x = c * n; x < colEnd; ++x)
                sum += get(row + x);
        }
        // Written only once the whole block is summed, because in place the target may be one of
        // the block's own inputs.
        put(int64_t(r) * outWidth + c, clip(sum, d0, maximum));
    };
    // Summing in place needs the forward order, or outputs would overwrite inputs not yet read.
    // With separate input and output areas either order gives the same result.
    if (backwards) {
        for (int32_t r = outHeight - 1; r >= 0; --r)
            for (int32_t c = outWidth - 1; c >= 0; --c)
                one(r, c);
    } else {
        for (int32_t r = 0; r < outHeight; ++r)
            for (int32_t c = 0; c < outWidth; ++c)
                one(r, c);
    }
}

} // namespace

Usb30Fx3PreProcessing::Usb30Fx3PreProcessing() : m_correction(std::make_unique<BlemishPurKorrektur000>()) {}

// Defined here, where BlemishPurKorrektur000 is a complete type, as the unique_ptr has to be able
// to delete it.
Usb30Fx3PreProcessing::~Usb30Fx3PreProcessing() = default;

int32_t Usb30Fx3PreProcessing::process(UUsbPreProcessingFrame& frame)
{
    // 0 means the result starts at the beginning of the buffer; the compressed path of
    // sumMonochrome is the one that moves it.
    frame.extraOffset = 0;
    const int32_t expand = frame.mode->expandKind.value;
    const int32_t kind = frame.mode->modeKind.value;
    // A combination of kind and channels without a branch below leaves pixels and metadata as they
    // are and returns E_OK.
    const bool mono = frame.colourChannels == 1;
    const bool bayer = frame.colourChannels == 4;
    int32_t result = E_OK;
    // The pixels stay 8-bit; the frame just receives the table that expands them.
    if (expand == kExpandKeepCompressed) {
        frame.decodingTable = UUsbSqrtDecoder::table(frame.record->significantBits);
    } else if (expand == kExpandDecode) {
        if (kind == 0 || kind == 1 || kind == kModeDecodeOnly) {
            result = decode(frame);
        } else if (kind == kModeBinning && mono) {
            // Looks each pixel up while summing, which saves a separate decoding pass.
            result = sumMonochrome(frame, true);
        } else if (kind == kModeBinning && bayer) {
            // Binning reads 16-bit pixels, so decoding has to come first.
            result = decode(frame);
            if (result >= 0)
                result = binBayer(frame);
        } else if (kind == kModeDefectsAndBinning && mono) {
            // Defects are corrected before summing, which would spread a bad pixel over its block.
            // The last step gets false because the pixels are already expanded by then.
            result = decode(frame);
            if (result >= 0)
                result = correctDefects(frame);
            if (result >= 0)
                result = sumMonochrome(frame, false);
        }
    } else if (expand == kExpandNone) {
        if (kind == kModeBinning && mono) {
            result = sumMonochrome(frame, false);
        } else if (kind == kModeBinning && bayer) {
            result = binBayer(frame);
        } else if (kind == kModeDefectsAndBinning && mono) {
            result = correctDefects(frame);
            if (result >= 0)
                result = sumMonochrome(frame, false);
        }
    }
    return result;
}

int32_t Usb30Fx3PreProcessing::decode(UUsbPreProcessingFrame& frame)
{
    InternImageMetaData& m = *frame.metadata;
    const int32_t bits = frame.record->significantBits;
    // Negative sizes count as 0; converted to unsigned they would become huge counts.
    const uint64_t count = uint64_t(std::max(m.roiWidth.value, 0)) * uint64_t(std::max(m.roiHeight.value, 0));
    const int32_t result =
        UUsbSqrtDecoder::decode(frame.pixels, count, uint64_t(std::max(frame.record->bufferSize, 0)), bits);
    // On failure the black level keeps its compressed value. On success it goes through the same
    // table as the pixels, limited to the 256 entries an 8-bit value can reach: 300 uses entry
    // 255.
    if (result < 0)
        return CLASS_FAIL(result);
    // The black level is measured on the compressed pixels.
    m.blackOffset.value = UUsbSqrtDecoder::table(bits)[std::clamp(m.blackOffset.value, 0, 255)];
    return E_OK;
}

int32_t Usb30Fx3PreProcessing::correctDefects(UUsbPreProcessingFrame& frame)
{
    InternImageMetaData& m = *frame.metadata;
    // Korrigiere receives a raw pointer to the defect data, which has to stay valid until it
    // returns, so the lock spans the call.
    std::lock_guard<std::mutex> lock(m_defectLock);
    // Size and start are still in unsummed pixels here; once sumMonochrome has scaled them they
    // would no longer fit the defect positions.
    const int ok = m_correction->Korrigiere(m.roiWidth.value, m.roiHeight.value,
                                            reinterpret_cast<uint16_t*>(frame.pixels), m.roiStartX.value,
                                            m.roiStartY.value, m_plainDefects.get());
    if (ok != 1)
        return CLASS_FAIL(E_UUSBCAM_PREPROC_BLEMISH_CORR_FAILED);
    m.defectsCorrected.value = 1;
    m.defectsCorrected.valid = 1;
    return E_OK;
}

int32_t Usb30Fx3PreProcessing::sumMonochrome(UUsbPreProcessingFrame& frame, bool compressed)
{
    InternImageMetaData& m = *frame.metadata;
    const SImageModeParameter& mode = *frame.mode;
    const int32_t n = mode.summingX.value;
    const int32_t mm = mode.summingY.value;
    const int32_t bits = frame.record->significantBits;
    const uint16_t* table = UUsbSqrtDecoder::table(bits);
    // A null table means the bit depth is not supported; this is checked before the buffer is
    // touched.
    if (compressed && !table)
        return CLASS_FAIL(kInvalidOutBits);
    double fx = 1;
    double fy = 1;
    // One factor above 1 is enough: 2 x 1 sums pairs within a row.
    if (n > 1 || mm > 1) {
        const int32_t width = m.roiWidth.value;
        const int32_t height = m.roiHeight.value;
        const int32_t outWidth = int32_t(width / double(n) + 0.5);
        const int32_t outHeight = int32_t(height / double(mm) + 0.5);
        const int64_t maximum = (int64_t(1) << bits) - 1;
        int64_t black = m.blackOffset.value;
        if (compressed)
            black = table[std::clamp<int64_t>(black, 0, 255)];
        int64_t newBlack = 0;
        int64_t d0 = 0;
        // With 2 x 2 and black 100, the new black is 200 and D0 is 200. Four pixels of 1000 give
        // 4000 - 200 = 3800, so the signal above black is 3600, four times the former 900.
        summedBlack(black, n * mm, newBlack, d0);
        if (compressed) {
            // The 16-bit result goes behind the 8-bit input.
            const uint64_t inBytes = uint64_t(width) * uint64_t(height);
            // The buffer must hold both images: 1920 x 1200 summed 2 x 2 needs 2304000 input bytes
            // plus 2 * 960 * 600 = 1152000 output bytes.
            if (uint64_t(std::max(frame.record->bufferSize, 0)) < inBytes + 2 * uint64_t(outWidth) * outHeight)
                return CLASS_FAIL(kDestinationTooSmall);
            const uint8_t* in = frame.pixels;
            uint8_t* out = frame.pixels + inBytes;
            // memcpy stores the values because an odd input size puts the output at an odd
            // address.
            sumBlocks(width, height, n, mm, outWidth, outHeight, d0, maximum, true,
                      [in, table](int64_t i) { return table[in[i]]; },
                      [out](int64_t k, uint16_t v) { std::memcpy(out + 2 * k, &v, 2); });
            // Tells the reader of the frame to skip the compressed input.
            frame.extraOffset = inBytes;
        } else {
            uint16_t* pixels = reinterpret_cast<uint16_t*>(frame.pixels);
            // Every output lies before the inputs still to be read: in place from the start.
            sumBlocks(width, height, n, mm, outWidth, outHeight, d0, maximum, false,
                      [pixels](int64_t i) { return pixels[i]; },
                      [pixels](int64_t k, uint16_t v) { pixels[k] = v; });
        }
        m.blackOffset.value = int32_t(newBlack);
        fx = n;
        fy = mm;
    } else {
        if (compressed) {
            // Both factors 1: nothing to sum, the frame is decoded in place.
            const int32_t result = decode(frame);
            if (result < 0)
                return result;
        }
        // No summing was asked for, so the pixels keep their number and only the region is
        // converted. Averaging takes precedence over subsampling, and the lower limit of 1
        // prevents a division by 0.
        if (mode.averagingX.value > 1 || mode.averagingY.value > 1) {
            fx = std::max(mode.averagingX.value, 1);
            fy = std::max(mode.averagingY.value, 1);
        } else {
            fx = std::max(mode.subsamplingX.value, 1);
            fy = std::max(mode.subsamplingY.value, 1);
        }
    }
    // Comes last because the loops above need the unscaled size.
    scaleRoi(m, fx, fy);
    return E_OK;
}

int32_t Usb30Fx3PreProcessing::binBayer(UUsbPreProcessingFrame& frame)
{
    const SImageModeParameter& mode = *frame.mode;
    const int32_t sx = mode.summingX.value;
    const int32_t sy = mode.summingY.value;
    int32_t passes = 0;
    // Other factors give no pass and leave the frame unchanged; 4 x 4 is done as 2 x 2 twice.
    if (sx == 2 && sy == 2)
        passes = 1;
    else if (sx == 4 && sy == 4)
        passes = 2;
    InternImageMetaData& m = *frame.metadata;
    const int32_t maximum = (1 << frame.record->significantBits) - 1;
    uint16_t* pixels = reinterpret_cast<uint16_t*>(frame.pixels);
    // The second pass starts from the size and black level the first one stored: black 64 becomes
    // 128, then 256.
    for (int32_t p = 0; p < passes; ++p) {
        int32_t black = m.blackOffset.value;
        binBayerPass(pixels, m.roiWidth.value, m.roiHeight.value, black, maximum);
        m.blackOffset.value = black;
        scaleRoi(m, 2.0, 2.0);
    }
    return E_OK;
}

void Usb30Fx3PreProcessing::binBayerPass(uint16_t* pixels, int32_t width, int32_t height, int32_t& black,
                                         int32_t maximum)
{
    // The root of 4 pixels is 2, so black 64 becomes 128 and D0 is 256 - 128 = 128, as in
    // summedBlack.
    const int64_t newBlack = int64_t(std::ceil(2.0 * black - 0.5));
    const int64_t d0 = 4 * int64_t(black) - newBlack;
    const int32_t outWidth = width / 2;
    if (int32_t(m_scratch.size()) < 2 * outWidth)
        m_scratch.resize(size_t(2 * outWidth));
    // Each step turns four input rows into two output rows, preserving the Bayer pattern. Rows
    // left over at the bottom are not read: height 10 gives two steps.
    for (int32_t blockRow = 0; 4 * blockRow + 3 < height; ++blockRow) {
        const uint16_t* p0 = pixels + int64_t(4 * blockRow) * width;
        const uint16_t* p1 = p0 + width;
        const uint16_t* p2 = p1 + width;
        const uint16_t* p3 = p2 + width;
        // The first row pair would overwrite its own input: it goes through the scratch rows.
        uint16_t* top = blockRow == 0 ? m_scratch.data() : pixels + int64_t(2 * blockRow) * outWidth;
        // Later block rows can write directly: their output ends at (blockRow + 1) * width, before
        // their input begins at 4 * blockRow * width.
        uint16_t* bottom = top + outWidth;
        // Weights 8, 3, 3 and 2 add up to 16, and the shift divides by 4, so four equal pixels v
        // give 4 * v. The heaviest is the pixel in the outer corner of the 4 x 4 block, the
        // lightest the one diagonal to it.
        auto value = [&](int32_t h, int32_t a, int32_t b, int32_t d) {
            return clip((3 * int64_t(a + b) + 8 * int64_t(h) + 2 * int64_t(d)) >> 2, d0, maximum);
        };
        for (int32_t x = 0; x + 3 < width; x += 4) {
            const int32_t o = x / 2;
            top[o] = value(p0[x], p0[x + 2], p2[x], p2[x + 2]);
            top[o + 1] = value(p0[x + 3], p0[x + 1], p2[x + 3], p2[x + 1]);
            bottom[o] = value(p3[x], p1[x], p3[x + 2], p1[x + 2]);
            bottom[o + 1] = value(p3[x + 3], p3[x + 1], p1[x + 3], p1[x + 1]);
        }
        // By now the first four rows have been read and may be overwritten.
        if (blockRow == 0)
            std::memcpy(pixels, m_scratch.data(), size_t(2 * outWidth) * sizeof(uint16_t));
    }
    black = int32_t(newBlack);
}
