#include "processing/postprocessing/postprocessingformatconversion.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/utils/internimage.h"
#include "developmentfacade/bildentwicklunginterface.h"
#include "processing/imageprocessingjob.h"
#include "processing/postprocessing/sampleconversion.h"
#include "processing/processingbuffer.h"
#include "processing/resultimage.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t kImageInOutBlock = 6000;
constexpr int32_t kBlockValues = 64;

// A raw frame's samples to 16 bits: through the linearisation table when there is one (its
// values widened from the table's depth), else widened from the frame's depth.
class RawSampleMap
{
public:
    explicit RawSampleMap(const InternImage& raw)
    {
        const LinearizationLut& lut = raw.linearizationLut();
        m_table = lut.isConfigured() && lut.entries() > 0;
        if (!m_table) {
            m_scale = SampleScale(raw.getBitsPerPixel(), 16);
            return;
        }
        // Indexes beyond the table take its last entry.
        const SampleScale scale(lut.outputBits(), 16);
        const int32_t last = lut.entries() - 1;
        for (int32_t i = 0; i < 256; ++i) {
            const int32_t k = std::min(i, last);
            const uint32_t t = lut.outputBits() <= 8 ? static_cast<const uint8_t*>(lut.table())[k]
                                                     : static_cast<const uint16_t*>(lut.table())[k];
            m_widened[i] = static_cast<uint16_t>(scale(t));
        }
    }

    bool hasTable() const { return m_table; }

    void convert(const void* in, bool in16, uint16_t* out, std::size_t n) const
    {
        if (in16) {
            const auto* samples = static_cast<const uint16_t*>(in);
            if (m_table) {
                for (std::size_t i = 0; i < n; ++i)
                    out[i] = m_widened[std::min<uint32_t>(samples[i], 255)];
            } else if (m_scale.identity()) {
                if (out != samples)
                    std::memmove(out, samples, n * sizeof(uint16_t));
            } else {
                scaleSamples(samples, out, n, m_scale);
            }
            return;
        }
        const auto* samples = static_cast<const uint8_t*>(in);
        if (m_table) {
            for (std::size_t i = 0; i < n; ++i)
                out[i] = m_widened[samples[i]];
        } else {
            scaleSamples(samples, out, n, m_scale);
        }
    }

private:
    bool m_table = false;
    SampleScale m_scale{16, 16};
    uint16_t m_widened[256] = {};
};

// Interleaved 8-bit R, G, B into B, G, R with or without an alpha of 255.
void swapToBgr(const uint8_t* in, uint8_t* out, std::size_t pixels, bool alpha)
{
    const std::size_t step = alpha ? 4 : 3;
    for (std::size_t i = 0; i < pixels; ++i, in += 3, out += step) {
        const uint8_t r = in[0], g = in[1], b = in[2];
        out[0] = b;
        out[1] = g;
        out[2] = r;
        if (alpha)
            out[3] = 255;
    }
}

// In and out may be one buffer; nothing to do then when the scale keeps the values.
template <typename T>
void rescale(const T* in, T* out, std::size_t n, SampleScale scale)
{
    if (!scale.identity() || in != out)
        scaleSamples(in, out, n, scale);
}

// Three 16-bit planes into interleaved samples in `order` (plane indexes), scaled, with an
// optional alpha of the full value.
template <typename Out>
void interleavePlanes(const uint16_t* planes, std::size_t pixels, const int (&order)[3], bool alpha,
                      SampleScale scale, Out* out)
{
    const uint16_t* a = planes + order[0] * pixels;
    const uint16_t* b = planes + order[1] * pixels;
    const uint16_t* c = planes + order[2] * pixels;
    const std::size_t step = alpha ? 4 : 3;
    for (std::size_t i = 0; i < pixels; ++i, out += step) {
        out[0] = static_cast<Out>(scale(a[i]));
        out[1] = static_cast<Out>(scale(b[i]));
        out[2] = static_cast<Out>(scale(c[i]));
        if (alpha)
            out[3] = 255;
    }
}

} // namespace

int32_t PostProcessingFormatConversion::configure(ImageProcessingJob& job)
{
    m_greyFromColour = job.entry().greyFromColour;
    m_job = &job;
    return E_OK;
}

int32_t PostProcessingFormatConversion::setInput(int32_t format, int32_t width, int32_t height)
{
    if (format < 1 || format > 12 || format == 8 || format == 9) {
        POST_PROCESSING_CHECK(E_POST_PROC_FORMAT_CONV_INPUT_FORMAT);
        return E_POST_PROC_FORMAT_CONV_INPUT_FORMAT;
    }
    const int32_t requested = m_job ? m_job->entry().requestedFormat : 0;
    int32_t output = 0;  // 0: no row for the combination, the last frame's output stays
    switch (format) {
    case 1:
    case 3:
    case 5:
    case 6:
        output = format;
        break;
    case 2:
        output = 1;
        break;
    case 4:
        output = 3;
        break;
    case 7:
        output = m_greyFromColour ? 11 : requested == 7 ? 6 : requested == 8 ? 5 : 7;
        break;
    case 10:
        if (m_greyFromColour)
            output = requested == 4 ? 11 : requested == 5 ? 12 : 0;
        else
            output = requested == 2 ? 7 : requested == 3 ? 8 : requested == 7 ? 6 : requested == 8 ? 5 : 0;
        break;
    default:  // 11, 12
        output = requested == 4 ? 11 : requested == 5 ? 12 : 0;
        break;
    }
    if (output != 0)
        m_outputFormat = output;
    m_inputFormat = format;
    m_width = width;
    m_height = height;
    return E_OK;
}

bool PostProcessingFormatConversion::worksInPlace() const
{
    switch (m_inputFormat) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 10:
        return false;
    case 7:
        return m_outputFormat == 7;
    case 11:
        return m_outputFormat == 11;
    default:
        return true;
    }
}

int32_t PostProcessingFormatConversion::libraryBits()
{
    int32_t ints[kBlockValues] = {};
    double doubles[kBlockValues] = {};
    m_adapter->developmentFacade().HoleParameter(kImageInOutBlock, ints, doubles);
    int32_t bits = 0;
    while (bits < 31 && (int64_t{1} << bits) < ints[2])
        ++bits;
    return bits;
}

int32_t PostProcessingFormatConversion::execute()
{
    if (!m_input || !m_output)
        return E_OK;
    const std::size_t pixels = static_cast<std::size_t>(std::max(m_width, 0)) * std::max(m_height, 0);
    if (m_output->data() != m_input->data()) {
        const int32_t bytes = ProcessingFormat::bytesPerPixel(m_outputFormat);
        const int32_t ready = m_output->makeReady(pixels * static_cast<std::size_t>(bytes));
        if (ready < 0)
            return ready;
    }
    const void* in = m_input->data();
    void* out = m_output->data();
    switch (m_inputFormat) {
    case 1:
    case 3:
        return convertRaw(true);
    case 2:
    case 4:
        return convertRaw(false);
    case 7: {
        const auto* rgb = static_cast<const uint8_t*>(in);
        auto* target = static_cast<uint8_t*>(out);
        if (m_outputFormat == 5 || m_outputFormat == 6) {
            swapToBgr(rgb, target, pixels, m_outputFormat == 5);
        } else if (m_outputFormat == 11) {
            for (std::size_t i = 0; i < pixels; ++i, rgb += 3)
                target[i] = static_cast<uint8_t>((rgb[0] + rgb[1] + rgb[2]) / 3);
        } else {
            copyUnchanged(pixels);
        }
        return E_OK;
    }
    case 10: {
        const auto* planes = static_cast<const uint16_t*>(in);
        const int32_t b = libraryBits();
        static constexpr int kBgr[3] = {2, 1, 0};
        static constexpr int kRgb[3] = {0, 1, 2};
        switch (m_outputFormat) {
        case 5:
        case 6:
            interleavePlanes(planes, pixels, kBgr, m_outputFormat == 5, SampleScale(b, 8), static_cast<uint8_t*>(out));
            break;
        case 7:
            interleavePlanes(planes, pixels, kRgb, false, SampleScale(b, 8), static_cast<uint8_t*>(out));
            break;
        case 8:
            interleavePlanes(planes, pixels, kRgb, false, SampleScale(b, 16), static_cast<uint16_t*>(out));
            break;
        case 11:
            scaleSamples(planes + pixels, static_cast<uint8_t*>(out), pixels, SampleScale(b, 8));
            break;
        case 12:
            scaleSamples(planes + pixels, static_cast<uint16_t*>(out), pixels, SampleScale(b, 16));
            break;
        default:
            break;
        }
        return E_OK;
    }
    case 11:
        if (m_outputFormat == 11)
            rescale(static_cast<const uint8_t*>(in), static_cast<uint8_t*>(out), pixels, SampleScale(libraryBits(), 8));
        else if (m_outputFormat == 12)
            scaleSamples(static_cast<const uint8_t*>(in), static_cast<uint16_t*>(out), pixels,
                         SampleScale(libraryBits(), 16));
        return E_OK;
    case 12:
        if (m_outputFormat == 12)
            rescale(static_cast<const uint16_t*>(in), static_cast<uint16_t*>(out), pixels,
                    SampleScale(libraryBits(), 16));
        return E_OK;
    default:
        copyUnchanged(pixels);
        return E_OK;
    }
}

void PostProcessingFormatConversion::copyUnchanged(std::size_t pixels)
{
    // A step that works in place may still be bound to two buffers (the first step after a
    // development in place): the image then moves unchanged.
    if (m_output->data() != m_input->data())
        std::memcpy(m_output->data(), m_input->data(),
                    pixels * static_cast<std::size_t>(ProcessingFormat::bytesPerPixel(m_inputFormat)));
}

int32_t PostProcessingFormatConversion::convertRaw(bool sixteenBit)
{
    const ProcessingEntry& entry = m_job->entry();
    const InternImage* raw = entry.rawImage;
    if (!raw)
        return E_OK;
    const RawSampleMap map(*raw);
    map.convert(m_input->data(), sixteenBit, static_cast<uint16_t*>(m_output->data()),
                static_cast<std::size_t>(std::max(m_width, 0)) * std::max(m_height, 0));
    ResultImage* image = entry.resultImage;
    if (!image)
        return E_OK;
    int32_t& significant = image->info().sensorBits;
    if (map.hasTable())
        significant = raw->linearizationLut().outputBits();
    significant = std::min(significant, 16);

    // The black lines alike; their result is not the step's.
    void* lines = nullptr;
    int32_t width = 0, count = 0;
    if (raw->getBlackLines(&lines, &width, &count) < 0 || !lines || width <= 0 || count <= 0)
        return E_OK;
    if (uint16_t* target = image->createBlackLines(width, count))
        map.convert(lines, raw->getBitsPerPixel() > 8, target, static_cast<std::size_t>(width) * count);
    return E_OK;
}
