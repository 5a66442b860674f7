/*
 * Offers single-valued camera settings (exposure, gain, frame rate, ROI, trigger modes) on top of
 * a frame list by writing each one into the matching feature of all edited frames. One row table
 * links user parameter to frame feature; registration, feature tests and the restart decision read
 * it. A setter handler casts the group back to this class, writes the feature with first -1, then
 * pushes the pending changes to a running list. Exposure, gain, rate and trigger modes keep a
 * stored copy for reading, while the ROI is read from edited frame 0 and converted in scan modes.
 * A change that an endless running list cannot take live is bracketed by parameterChanging, which
 * aborts and keeps the camera locked, and parameterChanged, which restarts and unlocks.
 */
#include "cameras/common/framelists/framelistmanageruserparameter.h"

#include "Vexcam.h"
#include "cameras/common/abstractcamera.h"
#include "cameras/common/cameraclasslog.h"
#include "cameras/common/descriptorrows.h"
#include "cameras/common/framelists/framefeaturetable.h"
#include "common/base/errorcodes.h"

#include <algorithm>

using namespace descriptorrows;

namespace {

// Logs the code and hands it back, so an error exit fits into one return statement.
int32_t fail(int32_t code, const char* file, int32_t line)
{
    checkAndLogClassError(code, file, line);
    return code;
}

// A macro, so that __LINE__ is the place of the error and not a line inside fail.
#define FAIL(code) fail((code), VEXCAM_SOURCE_PATH, __LINE__)

// The cast is unchecked: group must be a FrameListManagerUserParameter. That holds for the rows
// below because registerUserParameters adds them to its own object.
FrameListManagerUserParameter* userGroup(ParameterBase* group)
{
    return static_cast<FrameListManagerUserParameter*>(group);
}

// Indexed by triggerOutputIndex, so the order must stay T1, T2, T3.
constexpr uint32_t kTriggerOutputFeatures[3] = {ParameterIdFrameFeaturesTriggerOutputModeT1,
                                                ParameterIdFrameFeaturesTriggerOutputModeT2,
                                                ParameterIdFrameFeaturesTriggerOutputModeT3};

// -2405 for an id other than the three trigger outputs, else 0 to 2.
int32_t triggerOutputIndex(uint32_t id)
{
    if (id < ParameterIdImageCaptureTriggerOutputModeT1
        || id > ParameterIdImageCaptureTriggerOutputModeT3)
        return E_FRAME_LIST_USER_INVALID_TRIGGER_MODE;
    // Needs the three ids to be consecutive and ascending: T2 gives 1, T3 gives 2.
    return static_cast<int32_t>(id - ParameterIdImageCaptureTriggerOutputModeT1);
}

// Scaled with rounding, bit 0 cleared.
int32_t scaleEven(int32_t value, double factor)
{
    // Adding 0.5 before the truncating cast rounds to nearest for values from 0 up. Example: 101
    // at factor 0.5 gives 50.5, then 51, and with bit 0 cleared 50.
    return static_cast<int32_t>(value * factor + 0.5) & ~1;
}

} // namespace

// A user parameter and the frame feature that carries its value.
struct FrameListManagerUserParameter::UserRow
{
    ParameterDescriptor descriptor;
    // The ROI row names start x alone here, although its parameter carries four features; code
    // that looks up ROI features by this field must treat the other three separately.
    uint32_t frameFeature;
};

FrameListManagerUserParameter::FrameListManagerUserParameter(AbstractCamera* camera)
    : FrameListManager(camera)
{}

FrameListManagerUserParameter::~FrameListManagerUserParameter() = default;

const FrameListManagerUserParameter::UserRow* FrameListManagerUserParameter::userRows(
    std::size_t* count)
{
    // The trigger rows have a spec handler because their permitted values come from the camera's
    // properties; the other rows report limits through the query argument of their getters. The
    // ROI row is the one with four values.
    static constexpr UserRow kRows[] = {
        {intRow<&getExposure, &setExposure>(ParameterIdImageCaptureExposureTimeUsec, ReadWrite, 2,
                                            true, 0, 1),
         ParameterIdFrameFeaturesExposureTimeUsec},
        {doubleRow<&getGainOrRate, &setGainOrRate>(ParameterIdImageCaptureGain, ReadWrite, 2, true,
                                                   0, 1),
         ParameterIdFrameFeaturesGain},
        {doubleRow<&getGainOrRate, &setGainOrRate>(ParameterIdImageCaptureFrameRate, ReadWrite, 2,
                                                   true, 0, 1),
         ParameterIdFrameFeaturesFrameRate},
        {intRow<&getRoiParam, &setRoiParam>(ParameterIdImageCaptureRoi, ReadWrite, 2, true, 0, 4),
         ParameterIdFrameFeaturesRoiStartX},
        {intRow<&getTrigger, &setTrigger, &triggerSpec>(ParameterIdImageCaptureTriggerInputMode,
                                                        ReadWrite, 3, false, 0, 1),
         ParameterIdFrameFeaturesTriggerInputMode},
        {intRow<&getTrigger, &setTrigger, &triggerSpec>(ParameterIdImageCaptureTriggerOutputModeT1,
                                                        ReadWrite, 3, false, 0, 1),
         ParameterIdFrameFeaturesTriggerOutputModeT1},
        {intRow<&getTrigger, &setTrigger, &triggerSpec>(ParameterIdImageCaptureTriggerOutputModeT2,
                                                        ReadWrite, 3, false, 0, 1),
         ParameterIdFrameFeaturesTriggerOutputModeT2},
        {intRow<&getTrigger, &setTrigger, &triggerSpec>(ParameterIdImageCaptureTriggerOutputModeT3,
                                                        ReadWrite, 3, false, 0, 1),
         ParameterIdFrameFeaturesTriggerOutputModeT3},
    };
    *count = sizeof kRows / sizeof kRows[0];
    return kRows;
}

// Null means that the id has no row, for example a frame feature that is set directly.
const FrameListManagerUserParameter::UserRow* FrameListManagerUserParameter::findUserRow(
    uint32_t id)
{
    std::size_t count = 0;
    const UserRow* rows = userRows(&count);
    for (std::size_t i = 0; i < count; ++i) {
        if (rows[i].descriptor.id == id)
            return &rows[i];
    }
    return nullptr;
}

// Sets the list up and then seeds the stored copies from edited frame 0, so that the user
// parameters read back sensible values before the first set.
int32_t FrameListManagerUserParameter::setFrameList(const FrameListSetup& setup)
{
    const int32_t result =
        init(setup.frameCount, setup.minimum, setup.maximum, setup.featureIds, setup.frameTemplate);
    // Frame 0 is read without a bounds check below, so a failed init has to leave here.
    if (!CLASS_CHECK(result))
        return result;
    const FrameRecord& initial = editedFrame(0);
    m_exposureUs = initial.exposureUs;
    m_gain = initial.gain;
    // Taken over only if the matching user parameter is registered; otherwise the members keep
    // their previous values.
    if (ParameterBase::hasParameter(ParameterIdImageCaptureRoi)) {
        m_minimumRoiWidth = setup.minimumRoiWidth;
        m_minimumRoiHeight = setup.minimumRoiHeight;
    }
    if (ParameterBase::hasParameter(ParameterIdImageCaptureFrameRate))
        m_frameRate = initial.frameRate;
    return result;
}

// Registers the frame features first and stops on an error, so no user parameter appears for a
// feature that was refused. Features without a row simply get no user parameter.
int32_t FrameListManagerUserParameter::registerUserParameters(const FrameFeatureIdList& featureIds)
{
    const int32_t result = registerFeatures(featureIds);
    if (result < 0)
        return result;
    std::size_t count = 0;
    const UserRow* rows = userRows(&count);
    for (uint32_t feature : featureIds) {
        for (std::size_t i = 0; i < count; ++i) {
            // The second test keeps a repeated feature id, or a second registration, from adding
            // the same parameter twice.
            if (rows[i].frameFeature == feature
                && !ParameterBase::hasParameter(rows[i].descriptor.id))
                addParameters(&rows[i].descriptor, 1);
        }
    }
    return E_OK;
}

// Replaces the list of test patterns that getIntFeatureSpec reports. A count of 0 is valid, even
// with a null pointer, and empties the list.
int32_t FrameListManagerUserParameter::setAllowedValues(const int32_t* values, int32_t count)
{
    if (count < 0 || (count > 0 && !values))
        return FAIL(E_GENERAL_INVALID_PARAMETER);
    // Copies the values, so the caller's array need not outlive the call.
    m_allowedTestPatterns.assign(values, values + count);
    return E_OK;
}

// Answers for the test pattern alone; other ids are an error.
int32_t FrameListManagerUserParameter::getIntFeatureSpec(uint32_t id, int32_t* values,
                                                         int32_t* numValues)
{
    if (id != ParameterIdFrameFeaturesTestPattern)
        return FAIL(E_FRAME_LIST_USER_UNKNOWN_SPEC_FEATURE);
    static const int32_t kOnlyZero[1] = {0};
    // Without a configured list the spec still has one entry, the value 0, and is never empty.
    const bool none = m_allowedTestPatterns.empty();
    const int32_t result =
        fillIntParameterSpec(values, numValues, none ? kOnlyZero : m_allowedTestPatterns.data(),
                             none ? 1 : static_cast<int32_t>(m_allowedTestPatterns.size()));
    CLASS_CHECK(result);
    return result;
}

// Tells whether a user parameter writes this feature. For these features the setters in this class
// call applyPendingChanges themselves once their writes are done.
bool FrameListManagerUserParameter::isUserFeature(uint32_t id)
{
    // Tested apart from the table, which knows the ROI by its start x feature only.
    if (isRoiFeature(id))
        return true;
    std::size_t count = 0;
    const UserRow* rows = userRows(&count);
    for (std::size_t i = 0; i < count; ++i) {
        if (rows[i].frameFeature == id)
            return true;
    }
    return false;
}

// Makes all four values even: starts go down, sizes go up, so {5, 3, 7, 5} becomes {4, 2, 8, 6}.
// The right or bottom edge can grow by one, for example x 4 with width 7 ends at 12 instead of 11,
// so limits have to be checked after this call.
int32_t FrameListManagerUserParameter::alignRoi(Roi* roi, const SImageModeParameter* /*mode*/)
{
    if (!roi)
        return FAIL(E_FRAME_LIST_USER_NULL_POINTER_ACCESS);
    roi->x &= ~1;
    roi->y &= ~1;
    roi->width += roi->width & 1;
    roi->height += roi->height & 1;
    return E_OK;
}

int32_t FrameListManagerUserParameter::checkRoi(const Roi* roi, const SImageModeParameter* /*mode*/)
{
    if (!roi)
        return FAIL(E_FRAME_LIST_USER_NULL_POINTER_ACCESS);
    // The OR collects bit 0 of all four values, so a single odd one is enough to fail.
    if ((roi->x | roi->y | roi->width | roi->height) & 1)
        return FAIL(E_FRAME_LIST_USER_ROI_VALUE);
    return E_OK;
}

// Tests the ROI against the size of a mode and then for alignment. A null mode is an error, so
// callers can pass the result of a mode lookup directly.
int32_t FrameListManagerUserParameter::checkRoiInMode(const Roi& roi,
                                                      const SImageModeParameter* mode)
{
    if (!mode)
        return FAIL(E_FRAME_LIST_USER_NO_IMAGE_MODE);
    // Summed in 64 bits, since start plus size of two large int32 values would overflow.
    const int64_t right = static_cast<int64_t>(roi.x) + roi.width;
    const int64_t bottom = static_cast<int64_t>(roi.y) + roi.height;
    // An edge equal to the mode size is allowed: x 600 with width 40 fits a mode 640 wide.
    if (roi.width == 0 || roi.height == 0 || roi.x < 0 || roi.y < 0
        || right > mode->roiSpaceWidth.value || bottom > mode->roiSpaceHeight.value)
        return FAIL(E_FRAME_LIST_USER_ROI_LIMITS);
    return checkRoi(&roi, mode);
}

// Scan conversion applies when the current mode is a scan mode whose base mode frame 0 uses:
// the factors are the ratios of the current mode's pixel size to the base mode's.
int32_t FrameListManagerUserParameter::scanFactors(const SImageModeParameter* current, double* fx,
                                                   double* fy)
{
    *fx = 1.0;
    *fy = 1.0;
    // A return of 0 leaves both factors at 1.0 and tells the caller that no conversion is needed.
    if (!current || !current->isScanMode() || editedFrame(0).imageMode != current->baseModeId.value)
        return 0;
    const SImageModeParameter* base =
        camera()->imageModeParameter()->findImageMode(current->baseModeId.value);
    // The base sizes are divisors below, so a missing mode or a size of 0 ends the conversion
    // here. With a current pixel size of 4 and a base size of 2 the factor is 2: 100 scan pixels
    // cover 200 base pixels.
    if (!base || base->pixelSizeX.value <= 0.0 || base->pixelSizeY.value <= 0.0)
        return 0;
    *fx = current->pixelSizeX.value / base->pixelSizeX.value;
    *fy = current->pixelSizeY.value / base->pixelSizeY.value;
    return 1;
}

// Converts from the current scan mode's grid to the frames' base grid, or back with the reciprocal
// factors. Each direction rounds to even values, so a round trip need not return the input: at
// factor 1.5, 10 becomes 14 and then 8.
Roi FrameListManagerUserParameter::convertRoi(const Roi& roi, double fx, double fy, bool toFrames)
{
    if (!toFrames) {
        fx = 1.0 / fx;
        fy = 1.0 / fy;
    }
    return Roi{scaleEven(roi.x, fx), scaleEven(roi.y, fy), scaleEven(roi.width, fx),
               scaleEven(roi.height, fy)};
}

// Gives the stricter of two lower limits, the size from the setup and the one in the minimum
// record. 64 and 128 give 128; without a minimum record the setup values stand alone.
int32_t FrameListManagerUserParameter::minimumRoiSize(int32_t* width, int32_t* height) const
{
    *width = m_minimumRoiWidth;
    *height = m_minimumRoiHeight;
    if (hasMinMax()) {
        *width = std::max(*width, minimumFrame().roiWidth);
        *height = std::max(*height, minimumFrame().roiHeight);
    }
    return E_OK;
}

// Query 1 returns the minimum, 2 the maximum and other values the present ROI, as x, y, width,
// height.
int32_t FrameListManagerUserParameter::getRoi(int32_t* values, int32_t query)
{
    // Answered before the mode lookup, so the minimum is available without a current image mode.
    if (query == 1) {
        if (!hasMinMax())
            return FAIL(E_FRAME_LIST_USER_NO_MIN_MAX);
        const FrameRecord& minimum = minimumFrame();
        values[0] = minimum.roiX;
        values[1] = minimum.roiY;
        minimumRoiSize(&values[2], &values[3]);
        return E_OK;
    }
    const SImageModeParameter* current = camera()->imageModeParameter()->getCurrentImageMode();
    if (!current)
        return FAIL(E_FRAME_LIST_USER_NO_IMAGE_MODE);
    if (query == 2) {
        int32_t minWidth = 0;
        int32_t minHeight = 0;
        minimumRoiSize(&minWidth, &minHeight);
        // The largest start still leaves room for the smallest ROI: a mode 2048 wide with a
        // minimum width of 64 gives 1984. Unlike exposure and gain, the maximum comes from the
        // current mode and not from the maximum record.
        values[0] = current->roiSpaceWidth.value - minWidth;
        values[1] = current->roiSpaceHeight.value - minHeight;
        values[2] = current->roiSpaceWidth.value;
        values[3] = current->roiSpaceHeight.value;
        return E_OK;
    }
    // Frame 0 stands for the whole list. Frames hold base-mode coordinates, so in a scan mode the
    // caller gets them converted to the scan grid.
    const FrameRecord& frame = editedFrame(0);
    Roi roi{frame.roiX, frame.roiY, frame.roiWidth, frame.roiHeight};
    double fx = 1.0;
    double fy = 1.0;
    if (scanFactors(current, &fx, &fy))
        roi = convertRoi(roi, fx, fy, false);
    values[0] = roi.x;
    values[1] = roi.y;
    values[2] = roi.width;
    values[3] = roi.height;
    return E_OK;
}

// Checks the ROI in the caller's grid, converts it if a scan mode is current, checks it again in
// the frames' grid and only then writes.
int32_t FrameListManagerUserParameter::setRoi(const int32_t* values)
{
    ImageModeParameter* modes = camera()->imageModeParameter();
    const SImageModeParameter* current = modes->getCurrentImageMode();
    Roi roi{values[0], values[1], values[2], values[3]};
    int32_t result = checkRoiInMode(roi, current);
    if (result < 0)
        return result;
    double fx = 1.0;
    double fy = 1.0;
    if (scanFactors(current, &fx, &fy))
        roi = convertRoi(roi, fx, fy, true);
    // The conversion rounds, and frame 0 may use another mode than the current one, so the first
    // check does not cover what is stored.
    result = checkRoiInMode(roi, modes->findImageMode(editedFrame(0).imageMode));
    if (result < 0)
        return result;
    const FrameRecord& frame = editedFrame(0);
    // Captured before the first write, because setIntFeature changes the edited frames that the
    // reference points to.
    const int32_t old[4] = {frame.roiX, frame.roiY, frame.roiWidth, frame.roiHeight};
    const int32_t wanted[4] = {roi.x, roi.y, roi.width, roi.height};
    // Coordinates equal to those of frame 0 are not written and so cause no pending change. The
    // index order x, y, width, height must match kRoiFeatureIds.
    for (int k = 0; k < 4; ++k) {
        if (wanted[k] == old[k])
            continue;
        result = setIntFeature(kRoiFeatureIds[k], &wanted[k], -1, 1);
        if (result < 0)
            return result;
    }
    // Called once after the loop, so the running list gets the changed coordinates together and
    // not one by one.
    result = applyPendingChanges();
    CLASS_CHECK(result);
    return result;
}

// Rescales the ROIs of the first count edited frames. The frames' imageMode is read but not
// changed here, since it names the grid the present ROI belongs to; it must still hold the old
// mode when this is called.
int32_t FrameListManagerUserParameter::applyToFrames(int32_t modeId, int32_t count)
{
    ImageModeParameter* modes = camera()->imageModeParameter();
    const SImageModeParameter* newMode = modes->findImageMode(modeId);
    if (!newMode)
        return FAIL(E_FRAME_LIST_USER_NO_IMAGE_MODE);
    // Limits the count to the frames that exist, as the loops index them directly.
    count = std::min(count, frameCount());
    // A mode without a size cannot be scaled from: refused before any frame changes.
    for (int32_t i = 0; i < count; ++i) {
        const int32_t oldId = editedFrame(i).imageMode;
        if (oldId == modeId)
            continue;
        const SImageModeParameter* oldMode = modes->findImageMode(oldId);
        // An unknown old mode passes this test, because the second loop handles it without
        // scaling.
        if (oldMode && (oldMode->roiSpaceWidth.value <= 0 || oldMode->roiSpaceHeight.value <= 0))
            return FAIL(E_FRAME_LIST_USER_ROI_LIMITS);
    }
    for (int32_t i = 0; i < count; ++i) {
        FrameRecord& frame = editedFrames()[i];
        if (frame.imageMode == modeId)
            continue;
        const SImageModeParameter* oldMode = modes->findImageMode(frame.imageMode);
        if (!oldMode) {
            // No grid to scale from: the frame takes the whole new mode.
            frame.roiX = 0;
            frame.roiY = 0;
            frame.roiWidth = newMode->roiSpaceWidth.value;
            frame.roiHeight = newMode->roiSpaceHeight.value;
            continue;
        }
        const int32_t result = adaptFrameRoi(frame, *oldMode, *newMode);
        if (result < 0)
            return result;
    }
    return E_OK;
}

// Scales a ROI by the ratio of the mode sizes, fits it into the new mode, aligns and checks it. It
// works on local values and writes the frame last, so an error leaves the frame as it was. The old
// sizes must be above 0, which the first loop in applyToFrames ensures.
int32_t FrameListManagerUserParameter::adaptFrameRoi(FrameRecord& frame,
                                                     const SImageModeParameter& oldMode,
                                                     const SImageModeParameter& newMode)
{
    // Negative values become 0 before the cast, which would otherwise wrap them to huge numbers.
    // The 64-bit type also holds the product of two int32 sizes.
    const auto size = [](int32_t value) { return static_cast<uint64_t>(std::max(value, 0)); };
    const uint64_t oldWidth = size(oldMode.roiSpaceWidth.value);
    const uint64_t oldHeight = size(oldMode.roiSpaceHeight.value);
    const uint64_t newWidth = size(newMode.roiSpaceWidth.value);
    const uint64_t newHeight = size(newMode.roiSpaceHeight.value);
    // Half the divisor is added to round to nearest. From 2000 to 1000 pixels, x 1899 gives
    // 1900000 / 2000 = 950 and width 101 gives 102000 / 2000 = 51.
    uint64_t x = (oldWidth / 2 + newWidth * size(frame.roiX)) / oldWidth;
    uint64_t width = (oldWidth / 2 + newWidth * size(frame.roiWidth)) / oldWidth;
    uint64_t y = (oldHeight / 2 + newHeight * size(frame.roiY)) / oldHeight;
    uint64_t height = (oldHeight / 2 + newHeight * size(frame.roiHeight)) / oldHeight;
    // At least 2, the smallest even size, but not more than the mode offers.
    width = std::min(std::max<uint64_t>(width, 2), newWidth);
    height = std::min(std::max<uint64_t>(height, 2), newHeight);
    // Moves the start back inside; a start smaller than the excess gives the whole extent.
    const auto fit = [](uint64_t& start, uint64_t& extent, uint64_t limit) {
        if (start + extent <= limit)
            return;
        // Rounding start and size up separately can pass the limit: 950 + 51 is 1001 in a mode of
        // 1000, so the excess is 1 and the start moves to 949.
        const uint64_t excess = start + extent - limit;
        if (start < excess) {
            start = 0;
            extent = limit;
        } else {
            start -= excess;
        }
    };
    fit(x, width, newWidth);
    fit(y, height, newHeight);
    Roi roi{static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(width),
            static_cast<int32_t>(height)};
    // Turns start 949 and width 51 into 948 and 52, which ends at 1000. Since sizes are rounded up
    // here, the limit check has to come afterwards.
    int32_t result = alignRoi(&roi, &newMode);
    if (result < 0)
        return result;
    if (roi.width == 0 || roi.height == 0)
        return FAIL(E_FRAME_LIST_USER_ROI_LIMITS);
    result = checkRoiInMode(roi, &newMode);
    if (result < 0)
        return result;
    frame.roiX = roi.x;
    frame.roiY = roi.y;
    frame.roiWidth = roi.width;
    frame.roiHeight = roi.height;
    return E_OK;
}

// Decides whether a change needs the acquisition to restart. If so, it aborts the acquisition and
// returns with the camera still locked; parameterChanged must follow to start it again and release
// the lock.
int32_t FrameListManagerUserParameter::parameterChanging(uint32_t id, const bool* changed,
                                                         int32_t count, bool* requestChanged)
{
    // Nothing to do without an endless running list, or if the id is itself a live feature.
    if (!camera() || !isEndlessListRunning() || isLiveFeature(id))
        return E_OK;
    // Stays true for an id without a row, such as a frame feature that is not live.
    bool restart = true;
    // Each coordinate is judged on its own: if start x is live and width is not, a pure shift in x
    // goes on without a restart, but a new width forces one.
    if (id == ParameterIdImageCaptureRoi) {
        restart = false;
        for (int32_t k = 0; k < count && k < 4; ++k) {
            if (changed[k] && !isLiveFeature(kRoiFeatureIds[k]))
                restart = true;
        }
    } else if (const UserRow* row = findUserRow(id)) {
        // Setting the value it already has does not interrupt the acquisition.
        const bool anyChanged = std::any_of(changed, changed + count, [](bool c) { return c; });
        restart = anyChanged && !isLiveFeature(row->frameFeature);
    }
    if (!restart)
        return E_OK;
    camera()->lock();
    const int32_t result = camera()->abortAcquisition(0);
    if (!CLASS_CHECK(result)) {
        // On failure no restart is noted, so parameterChanged would not unlock; it has to happen
        // here.
        camera()->unlock();
        return result;
    }
    // Also records that the lock is held, which parameterChanged relies on.
    m_restartPending = true;
    *requestChanged = true;
    return result;
}

// Second half of the restart begun in parameterChanging; without one pending it does nothing and
// does not touch the lock.
int32_t FrameListManagerUserParameter::parameterChanged()
{
    if (!m_restartPending)
        return E_OK;
    // Cleared before the start, so a failed start is not repeated by the next call and the lock is
    // released once.
    m_restartPending = false;
    const int32_t result = camera()->startAcquisition();
    // Unlocks whether or not the start succeeded.
    camera()->unlock();
    CLASS_CHECK(result);
    return result;
}

int32_t FrameListManagerUserParameter::getExposure(ParameterBase* group, uint32_t /*id*/,
                                                   int32_t* values, int32_t /*start*/,
                                                   int32_t /*count*/, int32_t query)
{
    FrameListManagerUserParameter* self = userGroup(group);
    // Limits exist only if the list was set up with minimum and maximum records.
    if (query == 1 || query == 2) {
        if (!self->hasMinMax())
            return FAIL(E_FRAME_LIST_USER_NO_MIN_MAX);
        values[0] = (query == 1 ? self->minimumFrame() : self->maximumFrame()).exposureUs;
        return E_OK;
    }
    // The stored copy, meaning the last value set through this parameter or seeded by
    // setFrameList, not a value read from a frame.
    values[0] = self->m_exposureUs;
    return E_OK;
}

// Writes all edited frames (first -1), then updates the copy, then pushes the change to a running
// list.
int32_t FrameListManagerUserParameter::setExposure(ParameterBase* group, uint32_t /*id*/,
                                                   const int32_t* values, int32_t /*start*/,
                                                   int32_t /*count*/)
{
    FrameListManagerUserParameter* self = userGroup(group);
    const int32_t result =
        self->setIntFeature(ParameterIdFrameFeaturesExposureTimeUsec, values, -1, 1);
    if (result < 0)
        return result;
    // Follows the error return, so a refused value does not reach the copy.
    self->m_exposureUs = values[0];
    return self->applyPendingChanges();
}

// Serves two rows: an id other than gain is treated as the frame rate, so a further row using this
// handler would need its own case.
int32_t FrameListManagerUserParameter::getGainOrRate(ParameterBase* group, uint32_t id,
                                                     double* values, int32_t /*start*/,
                                                     int32_t /*count*/, int32_t query)
{
    FrameListManagerUserParameter* self = userGroup(group);
    const bool gain = id == ParameterIdImageCaptureGain;
    if (query == 1 || query == 2) {
        if (!self->hasMinMax())
            return FAIL(E_FRAME_LIST_USER_NO_MIN_MAX);
        const FrameRecord& limit = query == 1 ? self->minimumFrame() : self->maximumFrame();
        values[0] = gain ? limit.gain : limit.frameRate;
        return E_OK;
    }
    values[0] = gain ? self->m_gain : self->m_frameRate;
    return E_OK;
}

int32_t FrameListManagerUserParameter::setGainOrRate(ParameterBase* group, uint32_t id,
                                                     const double* values, int32_t /*start*/,
                                                     int32_t /*count*/)
{
    FrameListManagerUserParameter* self = userGroup(group);
    const bool gain = id == ParameterIdImageCaptureGain;
    const int32_t result = self->setDoubleFeature(gain ? ParameterIdFrameFeaturesGain
                                                       : ParameterIdFrameFeaturesFrameRate,
                                                  values, -1, 1);
    // Leaves before the copy changes, as in setExposure.
    if (result < 0)
        return result;
    (gain ? self->m_gain : self->m_frameRate) = values[0];
    return self->applyPendingChanges();
}

int32_t FrameListManagerUserParameter::getRoiParam(ParameterBase* group, uint32_t /*id*/,
                                                   int32_t* values, int32_t start, int32_t count,
                                                   int32_t query)
{
    // The ROI is transferred as a whole, because its four values are only valid in combination.
    if (start != 0 || count != 4)
        return FAIL(E_FRAME_LIST_USER_INVALID_ROI_DIM);
    return userGroup(group)->getRoi(values, query);
}

int32_t FrameListManagerUserParameter::setRoiParam(ParameterBase* group, uint32_t /*id*/,
                                                   const int32_t* values, int32_t start,
                                                   int32_t count)
{
    if (start != 0 || count != 4)
        return FAIL(E_FRAME_LIST_USER_INVALID_ROI_DIM);
    return userGroup(group)->setRoi(values);
}

int32_t FrameListManagerUserParameter::getUserParamTriggerOutputMode(uint32_t id,
                                                                     int32_t* value) const
{
    // The index is negative for an unknown id. *value is then still written, from the first entry,
    // so callers must go by the return code.
    const int32_t index = triggerOutputIndex(id);
    *value = m_triggerOutputModes[index < 0 ? 0 : index];
    return index < 0 ? FAIL(index) : E_OK;
}

int32_t FrameListManagerUserParameter::setUserParamTriggerOutputMode(uint32_t id, int32_t value)
{
    const int32_t index = triggerOutputIndex(id);
    // Has to come before the index is used on the two arrays below.
    if (index < 0)
        return FAIL(index);
    const int32_t result = setIntFeature(kTriggerOutputFeatures[index], &value, -1, 1);
    if (result < 0)
        return result;
    m_triggerOutputModes[index] = value;
    return applyPendingChanges();
}

int32_t FrameListManagerUserParameter::getTrigger(ParameterBase* group, uint32_t id,
                                                  int32_t* values, int32_t /*start*/,
                                                  int32_t /*count*/, int32_t /*query*/)
{
    FrameListManagerUserParameter* self = userGroup(group);
    // Other ids go to the output getter, which refuses those that are not one of the three
    // outputs. The query is ignored, as permitted values are reported by triggerSpec.
    if (id != ParameterIdImageCaptureTriggerInputMode)
        return self->getUserParamTriggerOutputMode(id, values);
    values[0] = self->m_triggerInputMode;
    return E_OK;
}

int32_t FrameListManagerUserParameter::setTrigger(ParameterBase* group, uint32_t id,
                                                  const int32_t* values, int32_t /*start*/,
                                                  int32_t /*count*/)
{
    FrameListManagerUserParameter* self = userGroup(group);
    // The input mode has its own member, while the outputs share an array and a common setter.
    if (id != ParameterIdImageCaptureTriggerInputMode)
        return self->setUserParamTriggerOutputMode(id, values[0]);
    const int32_t result =
        self->setIntFeature(ParameterIdFrameFeaturesTriggerInputMode, values, -1, 1);
    if (result < 0)
        return result;
    self->m_triggerInputMode = values[0];
    return self->applyPendingChanges();
}

// Fetches the permitted values of a trigger parameter from the camera's properties. The remaining
// output arguments are left untouched.
int32_t FrameListManagerUserParameter::triggerSpec(ParameterBase* group, uint32_t id,
                                                   int32_t* /*type*/, int32_t* /*access*/,
                                                   int32_t* /*firstIndex*/, int32_t* /*count*/,
                                                   int32_t* /*kind*/, int32_t* values,
                                                   int32_t* numValues)
{
    AbstractCamera* camera = userGroup(group)->camera();
    if (!camera)
        return FAIL(E_GENERAL_POINTER_ZERO);
    return camera->cameraProperties()->getCameraSpec(id, values, numValues);
}
