// White balance measured on the frame being developed: the gains go to the camera through its
// parameter interface (checks and notifications apply) and into this frame's values.
#include "processing/processingthread.h"

#include "Vexcam.h"
#include "abstractcamera.h"
#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/utils/internimage.h"
#include "imagemodeparameter.h"
#include "main/camera.h"
#include "processing/imageprocessinginterface.h"
#include "processing/whitebalancesearch.h"

// Runs the measurement that the white balance mode asks for and then refreshes the frame's gains
// from the camera. The three helpers hand back a result code and the done flag, not gains: each
// writes its gains to the camera, and they reach the frame through the read further down. Modes
// other than 3, 4 and 5 measure nothing and leave done false with E_OK.
int32_t ProcessingThread::measureWhiteBalance()
{
    ProcessingEntry& entry = m_job.entry();
    bool done = false;
    int32_t result = E_OK;
    switch (entry.values.state.whiteBalanceMode) {
    case 3: result = pipetteWhiteBalance(&done); break;
    case 4: result = searchWhiteBalance(&done); break;
    case 5: result = illuminationWhiteBalance(&done); break;
    default: break;
    }
    // With update mode 1 the function goes on even if nothing was measured, so the frame still
    // picks up the camera's present gains. In other update modes an unmeasured frame keeps the
    // gains it already has.
    if (entry.values.white.whiteBalanceUpdateMode == 1) {
        // Measured once: even a failed measurement is not repeated.
        setCameraInt(ParameterIdImageProcessingWhiteBalanceUpdateMode, 0);
    } else if (!done) {
        return result;
    }
    if (result < 0)
        return result;
    double gains[3] = {0.0, 0.0, 0.0};
    const int32_t read = m_job.camera.load()->getDoubleParameter(ParameterIdImageProcessingWhiteBalance, gains, 0, 3, 0);
    if (!VEXCAM_CHECK(read))
        return read;
    // The frame's values are touched only after the read has succeeded, so a failure on the way
    // leaves them as they were.
    for (int k = 0; k < 3; ++k)
        entry.values.white.whiteBalance[k] = gains[k];
    return result;
}

int32_t ProcessingThread::pipetteWhiteBalance(bool* done)
{
    ProcessingEntry& entry = m_job.entry();
    InternImage* raw = entry.rawImage;
    WhitebalanceRegion region;
    ManualWhitebalance::roiToPixels(raw, entry.values.state.whiteBalanceRoi, &region);
    int32_t result = E_OK;
    // The sums are made in 64 bits so that a large x plus width cannot wrap round to a small
    // number and pass. A region may end exactly at the border: x 90 with width 10 fits an image
    // 100 wide.
    const bool inside = region.width != 0 && region.height != 0
                        && static_cast<uint64_t>(region.x) + region.width <= static_cast<uint64_t>(raw->width())
                        && static_cast<uint64_t>(region.y) + region.height <= static_cast<uint64_t>(raw->height());
    if (inside) {
        // The array carries the image mode's factor into the calculation as its first element and
        // brings the gains out.
        double gains[3] = {imageModeWhiteFactor(), 1.0, 1.0};
        result = ManualWhitebalance::calc(raw, region, gains, entry.values.head.servicePipette);
        if (result >= 0) {
            // The correction changes gains in place and must come before the write. Its result is
            // not passed on: if the shading factors cannot be fetched, the uncorrected gains are
            // written.
            correctByWhiteShading(region, gains);
            *done = true;
            result = writeWhiteBalance(gains);
            if (result < 0)
                return result;
        }
    } else {
        result = E_PROCESSING_THREAD_PIPETTE_ROI;
    }
    VEXCAM_CHECK(result);
    // The pipette acts once.
    const int32_t update = setCameraInt(ParameterIdImageProcessingWhiteBalanceUpdateMode, 0);
    // Both settings are written before either result is looked at, so a failure of the first does
    // not keep the second from being tried.
    const int32_t mode = setCameraInt(ParameterIdImageProcessingWhiteBalanceMode, 1);
    if (update < 0)
        return update;
    if (mode < 0)
        return mode;
    return result;
}

// Compares the squares of a grid by their grey deviation and computes the gains from the one with
// the smallest.
int32_t ProcessingThread::searchWhiteBalance(bool* done)
{
    ProcessingEntry& entry = m_job.entry();
    const InternImageMetaData& meta = *entry.metadata;
    InternImage* raw = entry.rawImage;
    // The size from the metadata takes precedence; the raw image's own size stands in where an
    // entry is not marked valid.
    const int32_t width = meta.imageWidth.valid ? meta.imageWidth.value : raw->width();
    const int32_t height = meta.imageHeight.valid ? meta.imageHeight.value : raw->height();
    const WhiteBalanceSearchGrid grid(width, height, raw->width(), raw->height());
    const double factor = imageModeWhiteFactor();
    double best = 1e100;
    int32_t bestIndex = -1;
    int32_t result = E_OK;
    for (int32_t k = 0; k < grid.count(); ++k) {
        // Set anew for each square, because the call takes the factor in through this variable and
        // returns the deviation in it.
        double value = factor;
        result = ManualWhitebalance::greyDeviation(raw, grid.square(k), &value);
        // Strictly smaller: ties keep the earlier square.
        if (result >= 0 && value < best) {
            best = value;
            bestIndex = k;
        }
    }
    // No square was chosen. The result is then that of the last square tried, or E_OK for a grid
    // without squares, and done stays false.
    if (bestIndex < 0) {
        VEXCAM_CHECK(result);
        return result;
    }
    double gains[3] = {factor, 1.0, 1.0};
    result = ManualWhitebalance::calc(raw, grid.square(bestIndex), gains, entry.values.head.servicePipette);
    *done = true;
    if (!VEXCAM_CHECK(result))
        return result;
    return writeWhiteBalance(gains);
}

// Needs no pixels: the gains stored with the selected illumination are written as they are. An
// illumination that is not found leaves done false.
int32_t ProcessingThread::illuminationWhiteBalance(bool* done)
{
    IlluminationEntry illumination;
    const int32_t found = m_job.adapter->illuminations().getEntry(
        static_cast<uint32_t>(m_job.entry().values.state.illumination), &illumination);
    if (!VEXCAM_CHECK(found))
        return found;
    *done = true;
    return writeWhiteBalance(illumination.whiteBalanceGains);
}

int32_t ProcessingThread::correctByWhiteShading(const WhitebalanceRegion& region, double* gains)
{
    ProcessingEntry& entry = m_job.entry();
    if (!entry.values.state.whiteShadingEnable)
        return E_OK;
    double factors[4] = {1.0, 1.0, 1.0, 1.0};
    const int32_t roi[4] = {static_cast<int32_t>(region.x), static_cast<int32_t>(region.y),
                            static_cast<int32_t>(region.width), static_cast<int32_t>(region.height)};
    int32_t result = m_job.adapter->getShadingWhiteFactors(roi, factors);
    if (!VEXCAM_CHECK(result))
        return result;
    result = applyWhiteShadingFactors(entry.metadata->modeWord.value, factors, gains);
    VEXCAM_CHECK(result);
    return result;
}

// Gives the mode's scale if both ratios are in use and the mode kind is 4. Otherwise, also without
// a camera class object or a matching mode, it gives the neutral 1.0.
double ProcessingThread::imageModeWhiteFactor()
{
    AbstractCamera* classObject = m_job.camera.load()->classObject();
    if (!classObject)
        return 1.0;
    const SImageModeParameter* mode = classObject->imageModeParameter()->findImageMode(m_job.entry().metadata->imageModeId.value);
    if (mode && mode->pixelRatio.use && mode->secondRatio.use && mode->modeKind.value == 4)
        return mode->scale;
    return 1.0;
}

int32_t ProcessingThread::writeWhiteBalance(const double* gains)
{
    const int32_t result = m_job.camera.load()->setDoubleParameter(ParameterIdImageProcessingWhiteBalance, gains, 0, 3);
    VEXCAM_CHECK(result);
    return result;
}

int32_t ProcessingThread::setCameraInt(uint32_t id, int32_t value)
{
    const int32_t result = m_job.camera.load()->setIntParameter(id, &value, 0, 1);
    VEXCAM_CHECK(result);
    return result;
}
