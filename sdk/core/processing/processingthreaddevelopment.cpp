// The development step of the processing thread: the facade prepared for exactly this image,
// the raw samples developed into the first post-processing step's buffer, and the steps run.
#include "processing/processingthread.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/utils/copybuffer.h"
#include "common/utils/internimage.h"
#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "core/dmatrix.h"
#include "core/i1matrix.h"
#include "core/i2matrix.h"
#include "processing/blacklinelevel.h"
#include "processing/chainplan.h"
#include "processing/filter/filtercontnoise.h"
#include "processing/imageprocessinginterface.h"
#include "processing/postprocessing/postprocessing.h"
#include "processing/resultimage.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

// Shared by all instances and atomic, so it can be set while another thread develops. develop16
// and develop8 load it once into a local, so the pointer they test is the pointer they call; null
// skips the call.
std::atomic<int32_t (*)()> g_developmentHook{nullptr};

// One leading count followed by 60 groups of four ints, 241 in total. switchFunctions walks block
// 1000 in this layout and derives its upper bound from this constant.
constexpr int32_t kBlockInts = 1 + 4 * 60;
constexpr int32_t kBlockDoubles = 32;

// A parameter block as read from and written back to the facade.
struct Block
{
    // Starts at zero and is then filled by HoleParameter. The callers change single fields of what
    // they read and write the whole block back, so fields they don't name keep the facade's
    // values.
    int32_t ints[kBlockInts] = {};
    double doubles[kBlockDoubles] = {};
};

// A missing, zero or negative entry counts as 1, so products of factors never drop to 0. With 2,
// an invalid entry and 2, the product is 2 * 1 * 2 = 4.
int32_t factorOf(const MetaDataEntry<int32_t>& entry)
{
    return entry.valid && entry.value > 0 ? entry.value : 1;
}

// The first processing format of the chain for a develop format.
int32_t firstProcessingFormat(int32_t developFormat, int32_t bits)
{
    // Only the raw formats 1 and 6 depend on the bit depth: format 1 with 12 bits gives 1, with 8
    // bits it gives 2. An unknown develop format gives 0.
    switch (developFormat) {
    case 1: return bits <= 8 ? 2 : 1;
    case 2: return 7;
    case 3: return 10;
    case 4: return 11;
    case 5: return 12;
    case 6: return bits <= 8 ? 4 : 3;
    case 7: return 6;
    case 8: return 5;
    default: return 0;
    }
}

// These two formats bypass the facade's development: prepareDevelopment selects no pipeline for
// them, and developRaw falls through to its default case.
bool isRawOutput(int32_t format)
{
    return format == 1 || format == 6;
}

// The two overloads let developRaw pick the view by the type of its OtherGrey matrix, so the
// template needs no branch on the depth.
int32_t viewGrey(ProcessingBuffer* buffer, int32_t w, int32_t h, I1Matrix* view)
{
    return buffer->viewI1(w, h, view);
}

int32_t viewGrey(ProcessingBuffer* buffer, int32_t w, int32_t h, I2Matrix* view)
{
    return buffer->viewI2(w, h, view);
}

// One raw depth: the colour outputs, grey of the other depth into the target, and grey of the
// raw's own depth (inPlaceFormat) in place on the raw samples.
template <typename RawView, typename OtherGrey>
int32_t developRaw(ImageProcessingInterface& facade, RawView* raw, ProcessingBuffer* target, int32_t developFormat,
                   int32_t inPlaceFormat, int32_t w, int32_t h)
{
    int32_t result = E_OK;
    int32_t answer = 0;
    // The result of taking the view and the facade's own answer are kept apart, because only the
    // answer needs translating. When the target can't give a view, the facade isn't called.
    switch (developFormat) {
    case 2:
    case 7:
    case 8: {
        C3I1Matrix out;
        result = target->viewC3I1(w, h, developFormat == 2 ? 0 : 1, developFormat == 8, &out);
        if (result >= 0)
            answer = facade.Processing(raw, &out);
        break;
    }
    case 3: {
        C3I2Matrizen out;
        result = target->viewC3I2(w, h, &out);
        if (result >= 0)
            answer = facade.Processing(raw, &out);
        break;
    }
    case 4:
    case 5:
        // With 16-bit raw samples the in-place format is 5, with 8-bit ones it is 4. Here the
        // facade gets no target, so the developed grey image overwrites the raw samples. The
        // opposite grey format goes to the target through a view of the other depth.
        if (developFormat == inPlaceFormat) {
            answer = facade.Processing(raw);
        } else {
            OtherGrey out;
            result = viewGrey(target, w, h, &out);
            if (result >= 0)
                answer = facade.Processing(raw, &out);
        }
        break;
    // The raw outputs 1 and 6 end here too: nothing is developed and the target stays untouched.
    default:
        return E_OK;
    }
    // A view error is already one of our result codes and must not pass through
    // checkLibraryResult, which expects a library answer.
    if (result < 0)
        return result;
    return facade.checkLibraryResult(answer);
}

} // namespace

void ProcessingThread::setDevelopmentHook(int32_t (*hook)())
{
    // Takes effect with the next develop16 or develop8 call; passing null removes the hook.
    g_developmentHook.store(hook);
}

// Runs the setup in a fixed order: white balance, pipeline, image blocks, colour matrix, function
// switches, then the plan of the post-processing chain. The first negative result stops the
// remaining steps. A white balance or colour matrix error is reported only through
// whiteBalanceResult, so the image is still developed.
int32_t ProcessingThread::prepareDevelopment(int32_t pipelineIndex, int32_t* whiteBalanceResult)
{
    ProcessingEntry& entry = m_job.entry();
    *whiteBalanceResult = 0;
    // Raw outputs need buffer sizes and a chain plan but no pipeline, so the facade's parameter
    // blocks stay as they are.
    if (isRawOutput(entry.requestedFormat))
        return planPostProcessing();
    const bool colour = entry.rawImage->colorChannels() > 1;
    // Comes before setupImageBlocks, which reads the reported white balance and writes its
    // reciprocals into block 4000.
    if (colour && entry.values.white.whiteBalanceUpdateMode != 0)
        *whiteBalanceResult = measureWhiteBalance();
    int32_t result = selectPipeline(pipelineIndex);
    if (result >= 0)
        result = setupImageBlocks();
    // Skipped after a failed white balance measurement, which also keeps that first error from
    // being overwritten.
    if (result >= 0 && colour && *whiteBalanceResult >= 0)
        *whiteBalanceResult = applyColorMatrix();
    if (result >= 0)
        result = switchFunctions();
    if (result >= 0)
        result = planPostProcessing();
    return result;
}

// Reads block 5001, replaces the pipeline and the parallel set, writes it back and then lets
// ProcessingPrm act on it. The index refers to the image's colorArrangement table, not directly to
// a pipeline number.
int32_t ProcessingThread::selectPipeline(int32_t pipelineIndex)
{
    ImageProcessingInterface& facade = *m_job.adapter;
    const InternImageMetaData& meta = *m_job.entry().metadata;
    Block block;
    facade.HoleParameter(5001, block.ints, block.doubles);
    block.ints[1] = facade.parallelSet();
    // An index outside 0 to 3 becomes -1 and takes the same error path as a negative table entry,
    // so the table is never read out of bounds.
    const int32_t pipeline =
        pipelineIndex >= 0 && pipelineIndex < 4 ? meta.colorArrangement[pipelineIndex].value : -1;
    if (pipeline < 0) {
        VEXCAM_CHECK(E_PROCESSING_THREAD_NO_PIPELINE);
        return E_PROCESSING_THREAD_NO_PIPELINE;
    }
    // Selecting the pipeline that is already set keeps the recorded edits; only a real change
    // drops them.
    if (pipeline != block.ints[0]) {
        block.ints[0] = pipeline;
        // Recorded edits belong to the pipelines selected before.
        facade.clearChainEdits();
    }
    if (facade.SetzeParameter(5001, block.ints, block.doubles) != 0) {
        VEXCAM_CHECK(E_PROCESSING_THREAD_INIT_PIPELINES_FAILED);
        return E_PROCESSING_THREAD_INIT_PIPELINES_FAILED;
    }
    // ProcessingPrm answers with a library code, which is translated so that callers can test for
    // a negative result like everywhere else here.
    const int32_t result = ProcessLibInterface::libraryResultCode(facade.ProcessingPrm());
    VEXCAM_CHECK(result);
    return result;
}

// Fills the facade's blocks from the image's metadata and the entry's parameters. An error in the
// early sections is held in result and returned only after the linearisation curve is set, so some
// later sections still run; the filters are applied only if everything before them succeeded.
int32_t ProcessingThread::setupImageBlocks()
{
    ImageProcessingInterface& facade = *m_job.adapter;
    ProcessingEntry& entry = m_job.entry();
    const InternImageMetaData& meta = *entry.metadata;
    const ProcessingParameterValues::State& state = entry.values.state;
    InternImage* raw = entry.rawImage;
    double white[3];
    entry.values.reportedWhiteBalance(white);
    // A gain part that is missing counts as 1.0. A base gain of 2.0 with no valid gain gives 2.0.
    const double gain = (meta.baseGain.valid ? meta.baseGain.value : 1.0) * (meta.gain.valid ? meta.gain.value : 1.0);
    const int32_t bits = raw->getBitsPerPixel();
    // The largest sample value of this depth: 12 bits give 4095, 8 bits give 255.
    const int32_t maximum = static_cast<int32_t>((1u << bits) - 1u);
    // Bit 1 stands for white shading and bit 0 for black shading, so both together give 3.
    const int32_t shading = (state.whiteShadingEnable ? 2 : 0) + (state.blackShadingEnable ? 1 : 0);
    Block block;

    // 1: a black reference predicted for this exposure.
    int32_t result = E_OK;
    // The kind is asked for only with black shading on. Otherwise it is 0, which also goes into
    // field 19 of block 4000.
    const int32_t shadingKind = (shading & 1) ? facade.getShadingKind() : 0;
    if ((shading & 1) && shadingKind == 1) {
        I2Matrix* image = nullptr;
        int32_t recordMaximum = 0, blackLevel = 0, computed = 0;
        double median = 0.0;
        const int32_t answer = facade.computeBlackShading(meta.exposureTimeUs.value, gain, blackLineLevel(), &image,
                                                          &recordMaximum, &blackLevel, &median, &computed);
        // Without a computed reference, block 6000 isn't touched here and the setup goes on
        // without an error.
        if (answer == 0 && computed == 1) {
            facade.HoleParameter(6000, block.ints, block.doubles);
            // These values describe the predicted reference, not the image.
            // UebernehmeBildEinstellungen must run while they are in place, because section 4
            // writes the image's own values over the same fields.
            block.ints[0] = blackLevel;
            block.ints[2] = recordMaximum;
            block.ints[4] = meta.exposureTimeUs.value;
            block.doubles[6] = gain;
            facade.SetzeParameter(6000, block.ints, block.doubles);
            result = ProcessLibInterface::libraryResultCode(facade.UebernehmeBildEinstellungen(image, false));
        }
    }

    // 2 and 3: colour-matrix selection and the image-correction block.
    bool switchFailed = false;
    // A failed black reference skips this section, but switchFailed stays false, so block 6000 is
    // still filled for the image before the error is returned.
    if (result == E_OK) {
        const int32_t mode = state.colorMatrixMode;
        // Mode 0 gives -2, mode 1 the library index of the chosen illumination, mode 2 gives -1,
        // and other modes give 0. For mode 2 applyColorMatrix later supplies the matrix itself.
        const int32_t matrix = mode == 0   ? -2
                               : mode == 1 ? facade.illuminations().getLibraryIndex(static_cast<uint32_t>(state.illumination))
                               : mode == 2 ? -1
                                           : 0;
        facade.HoleParameter(4000, block.ints, block.doubles);
        block.ints[0] = meta.blackOffset.value;
        block.ints[1] = 0;
        // An 8-bit image is entered with a 12-bit maximum here, while section 4 gives block 6000
        // the true maximum. A 10-bit image has 1023 in both.
        block.ints[2] = maximum == 255 ? 4095 : maximum;
        block.ints[3] = meta.modeWord.value;
        block.ints[4] = static_cast<int32_t>(gain * 100.0 + 0.5);
        // The gain in hundredths, rounded to the nearest by adding a half: 1.5 becomes 150.
        block.ints[7] = shading;
        block.ints[19] = shadingKind;
        block.ints[21] = matrix;
        // The block takes the reciprocals of the white balance factors, so a factor of 2.0 is
        // entered as 0.5.
        for (int k = 0; k < 3; ++k)
            block.doubles[k] = 1.0 / white[k];
        block.doubles[3] = state.gammaCorrection;
        if (facade.hasProcessingFunction(107)) {
            // State 0 switches a function on and 1 switches it off, hence the inverted flag. Only
            // when the switch succeeds with compensation on is field 15 chosen: 0.125 without
            // summing, 0.35 with it.
            const int32_t switched = facade.setProcessingFunctionState(107, state.lineNoiseCompensation ? 0 : 1, true);
            switchFailed = !VEXCAM_CHECK(switched);
            if (switchFailed)
                result = switched;
            else if (state.lineNoiseCompensation)
                block.doubles[15] = factorOf(meta.summing[0]) * factorOf(meta.summing[1]) == 1 ? 0.125 : 0.35;
        }
        facade.SetzeParameter(4000, block.ints, block.doubles);
        facade.SpeichereParameterInStandardListe(4000, 0);
    }

    // 4: the image input/output block.
    if (!switchFailed) {
        int32_t defectMode = 0;
        const int32_t product = factorOf(meta.subsampling[0]) * factorOf(meta.averaging[0]) * factorOf(meta.summing[0]);
        // A series of more than one image takes mode 1 whatever its reduction factors are.
        if (meta.scanImageCount.valid && meta.scanImageCount.value > 1) {
            defectMode = 1;
        } else if (product >= 2) {
            // The stored entries start at a factor of 2, so the index is the product less two:
            // subsampling 2 with averaging 2 gives 4 and loads entry 2. Loading comes first, since
            // HoleParameter then reads the block just loaded. A product of 1 keeps mode 0.
            Block set;
            facade.LadeParameterAusStandardListe(6001, product - 2);
            facade.HoleParameter(6001, set.ints, set.doubles);
            defectMode = set.ints[8];
        }
        // Read afresh because block still holds values from the sections above, which would
        // otherwise be written into the fields not set here.
        facade.HoleParameter(6000, block.ints, block.doubles);
        block.ints[0] = meta.blackOffset.value;
        block.ints[1] = 0;
        block.ints[2] = maximum;
        block.ints[3] = meta.modeWord.value;
        block.ints[4] = meta.exposureTimeUs.value;
        block.ints[5] = 0;
        block.ints[6] = meta.sensorOffsetX.value;
        block.ints[7] = meta.sensorOffsetY.value;
        block.ints[8] = defectMode;
        for (int k = 0; k < 4; ++k)
            block.doubles[k] = 1.0;
        block.doubles[4] = 5000.0;
        block.doubles[5] = 0.0;
        block.doubles[6] = gain;
        facade.SetzeParameter(6000, block.ints, block.doubles);
    }

    // 5: the raw image's linearisation curve.
    const LinearizationLut& lut = raw->linearizationLut();
    // The curve goes with the maximum output value, 4095 for 12 output bits. An unconfigured table
    // leaves the facade's curve alone.
    if (lut.isConfigured())
        facade.SetzeKurve256(static_cast<int32_t>((1u << lut.outputBits()) - 1u), static_cast<const short*>(lut.table()));

    if (!VEXCAM_CHECK(result))
        return result;
    // 6: the filters, each for the pipeline this entry runs.
    const int32_t pipeline = meta.colorArrangement[entry.pipelineIndex].value;
    // Filters run in the facade's order, and the first one that fails ends the setup with its
    // code.
    for (const auto& filter : facade.filters()) {
        const int32_t applied = filter->apply(entry.values, pipeline, raw);
        if (!VEXCAM_CHECK(applied))
            return applied;
    }
    return E_OK;
}

// Only mode 2 brings its own nine coefficients. In the other modes function 9 is merely set to
// strength 1 or 0, depending on whether a colour space is chosen.
int32_t ProcessingThread::applyColorMatrix()
{
    ImageProcessingInterface& facade = *m_job.adapter;
    const ProcessingParameterValues::State& state = m_job.entry().values.state;
    if (state.colorMatrixMode != 2) {
        facade.SetzeFunktionsStaerke(9, state.colorSpace != 0 ? 1 : 0, 0);
        return E_OK;
    }
    DMatrix matrix(3, 3);
    facade.UebernehmeFarbmatrix(&matrix);
    // Copies 3 * 3 = 9 values, and the two limits of 9 match the size of the matrix. The matrix is
    // handed to the facade only if this copy succeeds, so a half-filled one is never used.
    const int32_t copied =
        copyTypedBuffer<double>(matrix.elements, state.colorMatrix, 0, 0, matrix.rows * matrix.columns, 9, 9);
    if (VEXCAM_CHECK(copied))
        facade.SetzeFarbmatrixFuerAlle(&matrix);
    return copied;
}

// Switches single stages of the pipeline already selected, so selectPipeline has to run first.
// State 0 means on and 1 means off.
int32_t ProcessingThread::switchFunctions()
{
    ImageProcessingInterface& facade = *m_job.adapter;
    ProcessingEntry& entry = m_job.entry();
    Block block;
    if (facade.HoleParameter(1000, block.ints, block.doubles) != 0) {
        VEXCAM_CHECK(E_PROCESSING_THREAD_INIT_SKIPS);
        return E_PROCESSING_THREAD_INIT_SKIPS;
    }
    if (entry.values.head.imageProcessingDisable) {
        // The first int is the number of stages and each group of four starts with a function
        // number. Clamping to 60 keeps the last index read at 1 + 4 * 59 = 237, inside the 241
        // ints even if the reported count is larger.
        const int32_t stages = std::clamp(block.ints[0], 0, (kBlockInts - 1) / 4);
        for (int32_t k = 0; k < stages; ++k)
            facade.setProcessingFunctionState(block.ints[1 + 4 * k], 1, false);
        return E_OK;
    }
    FilterContNoise* noise = facade.getContNoiseFilter();
    // A facade without this filter counts as inactive, and function 22 is then switched off
    // explicitly so that no earlier image's state remains.
    const bool noiseActive = noise && noise->isActive(entry.values) == 1;
    facade.setProcessingFunctionState(22, noiseActive ? 0 : 1, false);
    if (entry.requestedFormat == 6)
        facade.setProcessingFunctionState(43, 1, false);
    int32_t present = 0;
    facade.FrageFunktionAb(4, &present);
    const bool corrected = entry.metadata->defectsCorrected.valid && entry.metadata->defectsCorrected.value;
    // Function 4 is to be on for an image whose defects aren't corrected yet and off for one
    // already corrected, so the correction isn't applied twice. It is switched only when the
    // reported state differs from the wanted one.
    if (!corrected && present == 1)
        facade.setProcessingFunctionState(4, 0, false);
    else if (corrected && present == 0)
        facade.setProcessingFunctionState(4, 1, false);
    return E_OK;
}

// Walks the steps in order, handing each one the format and size its predecessor puts out, and
// keeps the largest buffer needed on the way. assignChainBuffers relies on the number of copying
// steps counted here.
int32_t ProcessingThread::planPostProcessing()
{
    ProcessingEntry& entry = m_job.entry();
    const InternImageMetaData& meta = *entry.metadata;
    const InternImage* raw = entry.rawImage;
    int32_t format = firstProcessingFormat(entry.developFormat, raw->getBitsPerPixel());
    int32_t width = 0, height = 0;
    if (isRawOutput(entry.developFormat)) {
        width = meta.rawWidth.valid ? meta.rawWidth.value : raw->width();
        height = meta.rawHeight.valid ? meta.rawHeight.value : raw->height();
        // Stacked scan images lie below each other: 4 images of 1000 rows make 4000 rows. An
        // invalid count leaves the height unchanged.
        if (meta.isScanImage.valid && meta.isScanImage.value)
            height *= factorOf(meta.scanImageCount);
    } else {
        width = meta.imageWidth.valid ? meta.imageWidth.value : raw->width();
        height = meta.imageHeight.valid ? meta.imageHeight.value : raw->height();
    }
    // Saved before the loop moves width and height on, because develop16 and develop8 view the
    // chain's start in this size and outputSize falls back to it.
    m_inputWidth = width;
    m_inputHeight = height;
    // Calculated in 64 bits, since three int factors can exceed the 32-bit range for large stacked
    // images.
    int64_t need = static_cast<int64_t>(ProcessingFormat::bytesPerPixel(format)) * width * height;
    int32_t copies = 0;
    for (const auto& step : m_job.adapter->postProcessingSteps()) {
        if (!VEXCAM_CHECK(step->configure(m_job)) || !VEXCAM_CHECK(step->setInput(format, width, height)))
            break;
        const int32_t nextFormat = step->getOutputFormat();
        int32_t nextWidth = 0, nextHeight = 0;
        step->getOutputSize(&nextWidth, &nextHeight);
        if (!step->worksInPlace()) {
            ++copies;
            need = std::max(need, static_cast<int64_t>(ProcessingFormat::bytesPerPixel(format)) * nextWidth * nextHeight);
        }
        format = nextFormat;
        width = nextWidth;
        height = nextHeight;
    }
    // The job field has only 32 bits, so larger values are capped; the intermediate storage below
    // grows by the uncapped size.
    m_job.maxBufferSize = static_cast<int32_t>(std::min<int64_t>(need, INT32_MAX));
    m_job.copyingSteps = copies;
    // A chain that works entirely in place never leaves its first buffer and needs no intermediate
    // storage.
    if (need != 0 && copies != 0)
        return m_intermediateStorage.grow(static_cast<std::size_t>(need));
    return E_OK;
}

// Connects the steps to the buffers. It needs planPostProcessing to have run for copyingSteps, and
// it must run before develop16 or develop8, which write into m_chainStart.
int32_t ProcessingThread::assignChainBuffers()
{
    ProcessingEntry& entry = m_job.entry();
    const int32_t bits = entry.rawImage->getBitsPerPixel();
    const auto& steps = m_job.adapter->postProcessingSteps();
    constexpr std::size_t kMaxSteps = 8;
    const int32_t count = static_cast<int32_t>(std::min(steps.size(), kMaxSteps));
    bool inPlace[kMaxSteps] = {};
    bool conversion[kMaxSteps] = {};
    for (int32_t k = 0; k < count; ++k) {
        inPlace[k] = steps[k]->worksInPlace();
        conversion[k] = std::strcmp(steps[k]->name(), "FormatConversion") == 0;
    }
    ChainLink links[kMaxSteps];
    // planChain returns an index into this array and fills the links with such indices, so the
    // order result, intermediate, raw is part of the agreement with it.
    ProcessingBuffer* buffers[3] = {&m_resultBuffer, &m_intermediateBuffer, &m_rawBuffer};
    const bool fromRaw = chainStartsFromRaw(entry.developFormat, entry.requestedFormat, bits);
    m_chainStart = buffers[planChain(m_job.copyingSteps, fromRaw, inPlace, conversion, count, links)];
    if (bits < 1 || bits > 16) {
        VEXCAM_CHECK(E_PROCESSING_THREAD_BITDEPTH_NOT_SUPPORTED);
        return E_PROCESSING_THREAD_BITDEPTH_NOT_SUPPORTED;
    }
    for (int32_t k = 0; k < count; ++k) {
        const int32_t result = steps[k]->bind(buffers[links[k].input], buffers[links[k].output]);
        if (!VEXCAM_CHECK(result))
            return result;
    }
    return E_OK;
}

// Develops samples stored in 16 bits, which covers depths from 9 to 16. The view points straight
// at the raw image's memory, so develop format 5 changes those samples instead of filling
// m_chainStart.
int32_t ProcessingThread::develop16()
{
    if (auto hook = g_developmentHook.load()) {
        const int32_t result = hook();
        if (!VEXCAM_CHECK(result))
            return result;
    }
    ProcessingEntry& entry = m_job.entry();
    InternImage* raw = entry.rawImage;
    const int32_t bits = raw->getBitsPerPixel();
    if (bits < 9 || bits > 16) {
        VEXCAM_CHECK(E_PROCESSING_THREAD_RAW_SRC_MISSING);
        return E_PROCESSING_THREAD_RAW_SRC_MISSING;
    }
    I2Matrix view;
    view.rows = raw->height();
    view.columns = raw->width();
    view.pixels = static_cast<uint16_t*>(raw->getPixelData());
    // The target is viewed in the planned input size, which can differ from the raw size used for
    // the source view.
    const int32_t result = developRaw<I2Matrix, I1Matrix>(*m_job.adapter, &view, m_chainStart, entry.developFormat, 5,
                                                          m_inputWidth, m_inputHeight);
    VEXCAM_CHECK(result);
    return result;
}

// The counterpart of develop16 for depths from 1 to 8: the samples are bytes, the in-place format
// is 4, and format 5 is the one written to the target.
int32_t ProcessingThread::develop8()
{
    if (auto hook = g_developmentHook.load()) {
        const int32_t result = hook();
        if (!VEXCAM_CHECK(result))
            return result;
    }
    ProcessingEntry& entry = m_job.entry();
    InternImage* raw = entry.rawImage;
    const int32_t bits = raw->getBitsPerPixel();
    if (bits < 1 || bits > 8) {
        VEXCAM_CHECK(E_PROCESSING_THREAD_RAW_SRC_MISSING);
        return E_PROCESSING_THREAD_RAW_SRC_MISSING;
    }
    I1Matrix view;
    view.rows = raw->height();
    view.columns = raw->width();
    view.pixels = static_cast<uint8_t*>(raw->getPixelData());
    const int32_t result = developRaw<I1Matrix, I2Matrix>(*m_job.adapter, &view, m_chainStart, entry.developFormat, 4,
                                                          m_inputWidth, m_inputHeight);
    VEXCAM_CHECK(result);
    return result;
}

// Executes the steps in the order they were planned and bound. Later steps read what earlier ones
// wrote, so the first failure ends the run.
int32_t ProcessingThread::runPostProcessing()
{
    for (const auto& step : m_job.adapter->postProcessingSteps()) {
        const int32_t result = step->execute();
        if (!VEXCAM_CHECK(result))
            return result;
    }
    return E_OK;
}

// The size after the last step, or the planned input size when there are no steps. Negative values
// become 0 before the cast, where they would otherwise turn into huge unsigned numbers.
void ProcessingThread::outputSize(uint32_t* width, uint32_t* height) const
{
    int32_t w = m_inputWidth, h = m_inputHeight;
    const auto& steps = m_job.adapter->postProcessingSteps();
    if (!steps.empty())
        steps.back()->getOutputSize(&w, &h);
    *width = static_cast<uint32_t>(std::max(w, 0));
    *height = static_cast<uint32_t>(std::max(h, 0));
}

// Feeds one frame to the noise accumulation when the filter is active and still counts frames
// down. The caller must look at taken: if it is false, E_OK only means that the frame needs normal
// development. The frame counter moves only for an active filter, because that test comes first.
int32_t ProcessingThread::processWithNoiseFilter(int32_t bits, bool* taken)
{
    *taken = false;
    ImageProcessingInterface& facade = *m_job.adapter;
    ProcessingEntry& entry = m_job.entry();
    FilterContNoise* noise = facade.getContNoiseFilter();
    // The planned frames of a single acquisition only feed the accumulation.
    if (!noise || noise->isActive(entry.values) != 1 || noise->countDownFrame() == 0)
        return E_OK;
    *taken = true;
    int32_t result = selectPipeline(entry.pipelineIndex);
    if (result >= 0)
        result = switchFunctions();
    if (result >= 0)
        result = setupImageBlocks();
    if (!VEXCAM_CHECK(result))
        return result;
    InternImage* raw = entry.rawImage;
    int32_t answer = 0;
    if (bits > 8) {
        // Developed in place: source and result share the raw image's memory, so no target is
        // needed above 8 bits.
        I2Matrix view{raw->height(), raw->width(), static_cast<uint16_t*>(raw->getPixelData())};
        answer = facade.Processing(&view);
    } else {
        // The noise stage needs a 16-bit target: a camera-less raw image from the result memory.
        ResultImage scratch(nullptr);
        result = scratch.allocateMemory(static_cast<uint32_t>(raw->width()), static_cast<uint32_t>(raw->height()), 1, 0,
                                        &m_resultMemory);
        if (!VEXCAM_CHECK(result))
            return result;
        I1Matrix in{raw->height(), raw->width(), static_cast<uint8_t*>(raw->getPixelData())};
        // The scratch image ends with this block and its pixels are not passed on; what matters is
        // that the facade has seen the frame.
        I2Matrix out{raw->height(), raw->width(), static_cast<uint16_t*>(scratch.data())};
        answer = facade.Processing(&in, &out);
    }
    result = facade.checkLibraryResult(answer);
    VEXCAM_CHECK(result);
    return result;
}

// Gives computeBlackShading the median of the image's black lines, or 0.0 when the image has none
// or they can't be read. The sample count is multiplied in 64 bits.
double ProcessingThread::blackLineLevel()
{
    const InternImage* raw = m_job.entry().rawImage;
    void* data = nullptr;
    int32_t width = 0, count = 0;
    if (raw->getBlackLines(&data, &width, &count) < 0 || !data)
        return 0.0;
    return blackLineMedian(data, static_cast<int64_t>(width) * count, raw->getBitsPerPixel(), m_blackLineBins);
}
