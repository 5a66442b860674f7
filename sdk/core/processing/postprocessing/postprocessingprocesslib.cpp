/*
 * Runs the facade's HDR function over the developed image when the frame asks for it. init finds
 * out whether the library offers the function, configure decides for each frame and passes on
 * changed values, and setInput marks raw input. execute then wraps both bound buffers in the
 * matrix type that fits the pixel format and lets the facade work from one into the other.
 */
#include "processing/postprocessing/postprocessingprocesslib.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "core/i1matrix.h"
#include "core/i2matrix.h"
#include "developmentfacade/bildentwicklunginterface.h"
#include "processing/imageprocessingjob.h"
#include "processing/processingbuffer.h"

namespace {

// The facade's parameter calls take no length, so both arrays must be large enough for the
// function's whole parameter block.
constexpr int32_t kFunctionValues = 256;

// The view of one buffer; a failure is logged and leaves the view empty.
template <typename View, typename Make>
View viewOf(Make make)
{
    View view;
    POST_PROCESSING_CHECK(make(&view));
    return view;
}

} // namespace

int32_t PostProcessingProcessLib::init(int32_t& featureMask)
{
    m_adapter->developmentFacade().ProcessingPrmA();
    // Without the function m_active stays false, so configure returns early and the step never
    // becomes enabled.
    if (m_adapter->hasProcessingFunction(kHdrFunction)) {
        m_active = true;
        featureMask |= kHdrFeatureBit;
    }
    return E_OK;
}

int32_t PostProcessingProcessLib::configure(ImageProcessingJob& job)
{
    if (!m_active)
        return E_OK;
    const ProcessingEntry& entry = job.entry();
    const ProcessingParameterValues::State& state = entry.values.state;
    m_enabled = state.highDynamicRange && entry.requestedFormat != 1 && entry.requestedFormat != 6;
    if (!m_enabled)
        return E_OK;
    // The members start at -10, so the first enabled frame with any other values is written.
    if (state.hdrWeight == m_weight && state.hdrColorGamma == m_colorGamma
        && state.hdrSmoothFieldSize == m_smoothFieldSize)
        return E_OK;
    m_weight = state.hdrWeight;
    m_colorGamma = state.hdrColorGamma;
    m_smoothFieldSize = state.hdrSmoothFieldSize;
    int ints[kFunctionValues] = {};
    double doubles[kFunctionValues] = {};
    BildEntwicklungInterface& facade = m_adapter->developmentFacade();
    // The write passes whole arrays, so the current values are read first; otherwise everything
    // but integer 0 and doubles 0 and 1 would go back as zero.
    facade.HoleFunktionsParameter(kHdrFunction, 0, ints, doubles);
    ints[0] = m_smoothFieldSize;
    doubles[0] = m_colorGamma;
    doubles[1] = m_weight;
    facade.SetzeFunktionsParameter(kHdrFunction, 0, ints, doubles);
    return E_OK;
}

int32_t PostProcessingProcessLib::setInput(int32_t format, int32_t width, int32_t height)
{
    m_rawInput = format >= 1 && format <= 4;
    return PostProcessing::setInput(format, width, height);
}

int32_t PostProcessingProcessLib::execute()
{
    if (!m_enabled || m_rawInput)
        return E_OK;
    // Both views are built from the input's format, so an output in another layout would be
    // written with the wrong channel order or sample size.
    if (m_inputFormat != m_outputFormat) {
        POST_PROCESSING_CHECK(E_POST_PROC_PROC_LIB_FORMAT);
        return E_POST_PROC_PROC_LIB_FORMAT;
    }
    const int32_t w = m_width, h = m_height;
    ProcessingBuffer* in = m_input;
    ProcessingBuffer* out = m_output;
    BildEntwicklungInterface& facade = m_adapter->developmentFacade();
    int32_t answer = 0;
    switch (m_inputFormat) {
    case 5:
    case 6:
    case 7: {
        // 5 is B, G, R, A as the development writes it for output 8; 6 is B, G, R; 7 R, G, B.
        const int32_t order = m_inputFormat == 7 ? 0 : 1;
        const bool alpha = m_inputFormat == 5;
        auto a = viewOf<C3I1Matrix>([&](C3I1Matrix* v) { return in->viewC3I1(w, h, order, alpha, v); });
        auto b = viewOf<C3I1Matrix>([&](C3I1Matrix* v) { return out->viewC3I1(w, h, order, alpha, v); });
        answer = facade.ProcessingA(&a, &b);
        break;
    }
    // Format 10 keeps its three colours in separate 16-bit planes, so this view needs neither
    // channel order nor alpha.
    case 10: {
        auto a = viewOf<C3I2Matrizen>([&](C3I2Matrizen* v) { return in->viewC3I2(w, h, v); });
        auto b = viewOf<C3I2Matrizen>([&](C3I2Matrizen* v) { return out->viewC3I2(w, h, v); });
        answer = facade.ProcessingA(&a, &b);
        break;
    }
    case 11: {
        auto a = viewOf<I1Matrix>([&](I1Matrix* v) { return in->viewI1(w, h, v); });
        auto b = viewOf<I1Matrix>([&](I1Matrix* v) { return out->viewI1(w, h, v); });
        answer = facade.ProcessingA(&a, &b);
        break;
    }
    case 12: {
        auto a = viewOf<I2Matrix>([&](I2Matrix* v) { return in->viewI2(w, h, v); });
        auto b = viewOf<I2Matrix>([&](I2Matrix* v) { return out->viewI2(w, h, v); });
        answer = facade.ProcessingA(&a, &b);
        break;
    }
    // Raw formats 1 to 4 have returned above, so this catches 8, 9 and numbers outside the format
    // range.
    default:
        POST_PROCESSING_CHECK(E_POST_PROC_PROC_LIB_FORMAT_SUPPORT);
        return E_POST_PROC_PROC_LIB_FORMAT_SUPPORT;
    }
    return m_adapter->checkLibraryResult(answer);
}
