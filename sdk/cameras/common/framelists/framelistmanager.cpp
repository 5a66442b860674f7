#include "cameras/common/framelists/framelistmanager.h"

#include "Vexcam.h"
#include "cameras/common/abstractcamera.h"
#include "cameras/common/cameraclasslog.h"
#include "cameras/common/descriptorrows.h"
#include "cameras/common/framelists/framefeaturetable.h"
#include "common/base/errorcodes.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

using namespace descriptorrows;

namespace {

int32_t fail(int32_t code, const char* file, int32_t line)
{
    checkAndLogClassError(code, file, line);
    return code;
}

#define FAIL(code) fail((code), VEXCAM_SOURCE_PATH, __LINE__)

constexpr std::size_t kPendingReserve = 64;

// The features every frame list has, whatever the camera registers.
const FrameFeatureIdList& basicFeatures()
{
    static const FrameFeatureIdList features = {ParameterIdFrameFeaturesImageMode,
                                                ParameterIdFrameFeaturesRepetitions,
                                                ParameterIdFrameFeaturesActive,
                                                ParameterIdFrameFeaturesExposureTimeUsec,
                                                ParameterIdFrameFeaturesGain};
    return features;
}

template <typename T>
T& fieldAt(FrameRecord& frame, int32_t offset)
{
    return *reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(&frame) + offset);
}

template <typename T>
const T& fieldAt(const FrameRecord& frame, int32_t offset)
{
    return *reinterpret_cast<const T*>(reinterpret_cast<const unsigned char*>(&frame) + offset);
}

} // namespace

FrameListManager::FrameListManager(AbstractCamera* camera) : ParameterBase(camera), m_camera(camera)
{
    static constexpr ParameterDescriptor kRepetitionsRow[] = {
        intRow<&getRepetitions, &setRepetitions>(ParameterIdFrameFeaturesListRepetitions, ReadWrite,
                                                 2, false, 0, 1),
    };
    m_pending.reserve(kPendingReserve);
    addParameters(kRepetitionsRow, 1);
}

FrameListManager::~FrameListManager() = default;

const char* FrameListManager::getClassName() const
{
    return "FrameListManager\t";
}

int32_t FrameListManager::init(int32_t frameCount, const FrameRecord* minimum,
                               const FrameRecord* maximum, const FrameFeatureIdList& featureIds,
                               const FrameRecord* frameTemplate)
{
    if (frameCount < 1 || frameCount > kMaxFrames)
        return FAIL(E_FRAME_LIST_MANAGER_INVALID_NUM_FRAMES);
    m_frameCount = frameCount;
    int32_t result = allocateFrames();
    if (!CLASS_CHECK(result))
        return result;
    if (frameTemplate) {
        for (int32_t i = 0; i < m_frameCount; ++i) {
            m_defaults[static_cast<std::size_t>(i)] = *frameTemplate;
            m_defaults[static_cast<std::size_t>(i)].index = i;
        }
    }
    m_hasMinMax = minimum && maximum;
    if (m_hasMinMax) {
        m_minimum = *minimum;
        m_maximum = *maximum;
        m_minimum.active = 0;
        m_maximum.active = 1;
    }
    result = afterAllocate();
    if (!CLASS_CHECK(result))
        return result;
    // Unknown ids leave the known ones registered and are reported at the end.
    int32_t registration = E_OK;
    if (!featureIds.empty())
        registration = registerUserParameters(featureIds);
    const int32_t basic = registerUserParameters(basicFeatures());
    if (registration >= 0)
        registration = basic;
    m_current = m_defaults;
    m_edited = m_defaults;
    CLASS_CHECK(registration);
    return registration;
}

int32_t FrameListManager::resetList()
{
    return E_OK;
}

int32_t FrameListManager::extensionHook()
{
    return E_OK;
}

int32_t FrameListManager::allocateFrames()
{
    const auto n = static_cast<std::size_t>(m_frameCount);
    m_current.assign(n, FrameRecord{});
    m_edited.assign(n, FrameRecord{});
    m_defaults.assign(n, FrameRecord{});
    m_minimum = FrameRecord{};
    m_maximum = FrameRecord{};
    return resetFrames();
}

int32_t FrameListManager::afterAllocate()
{
    return E_OK;
}

int32_t FrameListManager::resetFrames()
{
    for (std::vector<FrameRecord>* frames : {&m_current, &m_edited, &m_defaults}) {
        for (std::size_t i = 0; i < frames->size(); ++i) {
            FrameRecord frame{};
            frame.index = static_cast<int32_t>(i);
            frame.imageMode = 0;
            frame.repetitions = 1;
            frame.active = i == 0 ? 1 : 0;
            frame.exposureUs = 1000;
            frame.gain = 1.0;
            frame.frameRate = 20.0;
            (*frames)[i] = frame;
        }
    }
    return E_OK;
}

int32_t FrameListManager::prepareFrames()
{
    return E_OK;
}

int32_t FrameListManager::applyChange(FrameRecord* /*current*/, const FrameRecord* /*edited*/,
                                      const PendingChange& /*change*/)
{
    return E_OK;
}

void FrameListManager::updateEffectiveRoi(FrameRecord& frame)
{
    frame.effectiveRoiX = frame.roiX + frame.roiOffsetX;
    frame.effectiveRoiY = frame.roiY + frame.roiOffsetY;
    frame.effectiveRoiWidth = frame.roiWidth;
    frame.effectiveRoiHeight = frame.roiHeight;
}

int32_t FrameListManager::applyRoiOffsets(const PendingList& changes)
{
    {
        std::lock_guard<std::mutex> lock(m_listMutex);
        for (const PendingChange& change : changes) {
            if (isRoiFeature(change.id) && change.frame >= 0 && change.frame < m_frameCount)
                updateEffectiveRoi(m_current[static_cast<std::size_t>(change.frame)]);
        }
    }
    const int32_t result = m_camera ? m_camera->applyCurrentFrame() : E_OK;
    CLASS_CHECK(result);
    return result;
}

int32_t FrameListManager::fitFrameRois(int32_t first, int32_t count)
{
    if (first == -1) {
        first = 0;
        count = m_frameCount;
    }
    if (!m_camera)
        return E_OK;
    const bool keepUserRois = ParameterBase::hasParameter(ParameterIdImageCaptureRoi);
    for (int32_t i = first; i < first + count && i < m_frameCount; ++i) {
        FrameRecord& frame = m_edited[static_cast<std::size_t>(i)];
        Roi full{};
        const int32_t result =
            m_camera->imageModeParameter()->getFullRoiForImageMode(frame.imageMode, &full);
        if (!CLASS_CHECK(result))
            return result;
        const int64_t right = static_cast<int64_t>(frame.roiX) + frame.roiWidth;
        const int64_t bottom = static_cast<int64_t>(frame.roiY) + frame.roiHeight;
        const bool fits = frame.roiWidth != 0 && frame.roiHeight != 0 && frame.roiX >= 0
            && frame.roiY >= 0 && right <= full.width && bottom <= full.height;
        if (!fits || !keepUserRois) {
            frame.roiX = full.x;
            frame.roiY = full.y;
            frame.roiWidth = full.width;
            frame.roiHeight = full.height;
        }
    }
    return E_OK;
}

int32_t FrameListManager::getFrameFeatureOffset(uint32_t id)
{
    switch (id) {
    case ParameterIdFrameFeaturesImageMode:
        return offsetof(FrameRecord, imageMode);
    case ParameterIdFrameFeaturesRepetitions:
        return offsetof(FrameRecord, repetitions);
    case ParameterIdFrameFeaturesActive:
        return offsetof(FrameRecord, active);
    case ParameterIdFrameFeaturesExposureTimeUsec:
        return offsetof(FrameRecord, exposureUs);
    case ParameterIdFrameFeaturesGain:
        return offsetof(FrameRecord, gain);
    case ParameterIdFrameFeaturesFrameRate:
        return offsetof(FrameRecord, frameRate);
    case ParameterIdFrameFeaturesSensorFrequencyIndex:
        return offsetof(FrameRecord, sensorFrequencyIndex);
    case ParameterIdFrameFeaturesTestPattern:
        return offsetof(FrameRecord, testPattern);
    case ParameterIdFrameFeaturesScannerEnable:
        return offsetof(FrameRecord, scannerEnable);
    case ParameterIdFrameFeaturesScannerPosX:
        return offsetof(FrameRecord, scannerX);
    case ParameterIdFrameFeaturesScannerPosY:
        return offsetof(FrameRecord, scannerY);
    case ParameterIdFrameFeaturesPredelay:
        return offsetof(FrameRecord, preDelay);
    case ParameterIdFrameFeaturesPostdelay:
        return offsetof(FrameRecord, postDelay);
    case ParameterIdFrameFeaturesTriggerInputMode:
        return offsetof(FrameRecord, triggerInputMode);
    case ParameterIdFrameFeaturesTriggerOutputModeT1:
        return offsetof(FrameRecord, triggerOutputMode);
    case ParameterIdFrameFeaturesTriggerOutputModeT2:
        return offsetof(FrameRecord, triggerOutputMode) + 4;
    case ParameterIdFrameFeaturesTriggerOutputModeT3:
        return offsetof(FrameRecord, triggerOutputMode) + 8;
    case ParameterIdFrameFeaturesRoiStartX:
        return offsetof(FrameRecord, roiX);
    case ParameterIdFrameFeaturesRoiStartY:
        return offsetof(FrameRecord, roiY);
    case ParameterIdFrameFeaturesRoiWidth:
        return offsetof(FrameRecord, roiWidth);
    case ParameterIdFrameFeaturesRoiHeight:
        return offsetof(FrameRecord, roiHeight);
    default:
        return FAIL(E_FRAME_LIST_MANAGER_UNKNOWN_OFFSET);
    }
}

bool FrameListManager::isUserFeature(uint32_t /*id*/)
{
    return false;
}

int32_t FrameListManager::checkRange(int32_t first, int32_t count) const
{
    if (first < -1 || first >= m_frameCount || count < 0 || (first == -1 && count != 1)
        || static_cast<int64_t>(first) + count > m_frameCount)
        return FAIL(E_FRAME_LIST_MANAGER_INVALID_DIMENSION);
    return E_OK;
}

template <typename T>
int32_t FrameListManager::getFeature(uint32_t id, T* values, int32_t first, int32_t count,
                                     int32_t query)
{
    int32_t result = checkRange(first, count);
    if (result < 0)
        return result;
    if (first == -1)
        return FAIL(E_FRAME_LIST_MANAGER_GET_NOT_DEFINED);
    const int32_t offset = getFrameFeatureOffset(id);
    if (offset < 0)
        return offset;
    if (query == 1 || query == 2) {
        const FrameRecord& limit = query == 1 ? m_minimum : m_maximum;
        for (int32_t k = 0; k < count; ++k)
            values[k] = fieldAt<T>(limit, offset);
        return E_OK;
    }
    for (int32_t k = 0; k < count; ++k)
        values[k] = fieldAt<T>(m_edited[static_cast<std::size_t>(first + k)], offset);
    return E_OK;
}

template <typename T>
int32_t FrameListManager::setFeature(uint32_t id, const T* values, int32_t first, int32_t count)
{
    int32_t result = checkRange(first, count);
    if (result < 0)
        return result;
    const int32_t offset = getFrameFeatureOffset(id);
    if (offset < 0)
        return offset;
    if (m_hasMinMax) {
        const T low = fieldAt<T>(m_minimum, offset);
        const T high = fieldAt<T>(m_maximum, offset);
        for (int32_t k = 0; k < count; ++k) {
            if (!(values[k] >= low && values[k] <= high))
                return FAIL(E_FRAME_LIST_MANAGER_MIN_MAX);
        }
    }
    int32_t begin = first;
    int32_t end = first + count;
    if (first == -1) {
        begin = 0;
        end = m_frameCount;
    }
    for (int32_t i = begin; i < end; ++i)
        fieldAt<T>(m_edited[static_cast<std::size_t>(i)], offset) =
            values[first == -1 ? 0 : i - first];
    if (id == ParameterIdFrameFeaturesImageMode) {
        result = fitFrameRois(begin, end - begin);
        if (result < 0)
            return result;
    }
    return noteChange(id, begin, end - begin, std::is_same<T, double>::value ? 2 : 1);
}

int32_t FrameListManager::getIntFeature(uint32_t id, int32_t* values, int32_t first, int32_t count,
                                        int32_t query)
{
    return getFeature(id, values, first, count, query);
}

int32_t FrameListManager::getDoubleFeature(uint32_t id, double* values, int32_t first,
                                           int32_t count, int32_t query)
{
    return getFeature(id, values, first, count, query);
}

int32_t FrameListManager::setIntFeature(uint32_t id, const int32_t* values, int32_t first,
                                        int32_t count)
{
    return setFeature(id, values, first, count);
}

int32_t FrameListManager::setDoubleFeature(uint32_t id, const double* values, int32_t first,
                                           int32_t count)
{
    return setFeature(id, values, first, count);
}

bool FrameListManager::isLiveFeature(uint32_t id) const
{
    return std::find(m_liveFeatures.begin(), m_liveFeatures.end(), id) != m_liveFeatures.end();
}

int32_t FrameListManager::noteChange(uint32_t id, int32_t first, int32_t count, int32_t kind)
{
    if (!isLiveFeature(id))
        return E_OK;
    {
        std::lock_guard<std::mutex> lock(m_listMutex);
        if (!m_listActive || m_listRepetitions != 0)
            return E_OK;
        for (int32_t frame = first; frame < first + count; ++frame) {
            if (!m_current[static_cast<std::size_t>(frame)].active)
                continue;
            const bool known =
                std::any_of(m_pending.begin(), m_pending.end(), [&](const PendingChange& change) {
                    return change.id == id && change.frame == frame && change.kind == kind;
                });
            if (!known)
                m_pending.push_back(PendingChange{id, frame, kind});
        }
    }
    // User parameters apply their changes themselves once every frame is written.
    return isUserFeature(id) ? E_OK : applyPendingChanges();
}

int32_t FrameListManager::applyPendingChanges()
{
    PendingList applied;
    {
        std::lock_guard<std::mutex> lock(m_listMutex);
        if (!m_listActive || m_listRepetitions != 0 || m_pending.empty())
            return E_OK;
        for (const PendingChange& change : m_pending) {
            const auto frame = static_cast<std::size_t>(change.frame);
            const int32_t result = applyChange(&m_current[frame], &m_edited[frame], change);
            if (!CLASS_CHECK(result))
                return result;
        }
        for (const PendingChange& change : m_pending) {
            const auto frame = static_cast<std::size_t>(change.frame);
            const int32_t offset = getFrameFeatureOffset(change.id);
            if (offset < 0)
                continue;
            std::memcpy(reinterpret_cast<unsigned char*>(&m_current[frame]) + offset,
                        reinterpret_cast<const unsigned char*>(&m_edited[frame]) + offset,
                        change.kind == 2 ? 8 : 4);
        }
        applied.swap(m_pending);
        m_pending.reserve(kPendingReserve);
    }
    return applyRoiOffsets(applied);
}

int32_t FrameListManager::applyEditedFrames()
{
    for (FrameRecord& frame : m_edited)
        updateEffectiveRoi(frame);
    const int32_t result = prepareFrames();
    if (!CLASS_CHECK(result))
        return result;
    std::lock_guard<std::mutex> lock(m_listMutex);
    m_current = m_edited;
    return E_OK;
}

int32_t FrameListManager::registerFeatures(const FrameFeatureIdList& featureIds)
{
    int32_t result = E_OK;
    for (uint32_t id : featureIds) {
        if (ParameterBase::hasParameter(id))
            continue;
        const ParameterDescriptor* row = findFrameFeatureDescriptor(id);
        if (!row) {
            result = E_FRAME_LIST_MANAGER_FEATURE_NOT_FOUND;
            continue;
        }
        ParameterDescriptor copy = *row;
        copy.firstIndex = -1;
        copy.elementLimit = m_frameCount + 1;
        copy.minMaxSupported = m_hasMinMax && copy.specKind != kParameterSpecKindList;
        addParameters(&copy, 1);
    }
    CLASS_CHECK(result);
    return result;
}

int32_t FrameListManager::startFrameList(const FrameRecord** current)
{
    std::lock_guard<std::mutex> lock(m_listMutex);
    if (!m_controlActive)
        return FAIL(E_FRAME_LIST_MANAGER_CONTROL_NOT_ACTIVE);
    if (m_listActive)
        return FAIL(E_FRAME_LIST_MANAGER_LIST_ALREADY_ACTIVE);
    for (int32_t i = 0; i < m_frameCount; ++i) {
        const FrameRecord& frame = m_current[static_cast<std::size_t>(i)];
        if (!frame.active)
            continue;
        m_currentIndex = i;
        m_remainingRepetitions = frame.repetitions;
        m_remainingRuns = m_listRepetitions;
        m_listActive = 1;
        if (current)
            *current = &frame;
        return E_OK;
    }
    return FAIL(E_FRAME_LIST_MANAGER_NO_ACTIVE_FRAME);
}

void FrameListManager::stopLocked()
{
    m_listActive = 0;
    m_remainingRuns = 0;
    m_remainingRepetitions = 0;
    m_currentIndex = 0;
    m_pending.clear();
}

int32_t FrameListManager::stopFrameList()
{
    std::lock_guard<std::mutex> lock(m_listMutex);
    stopLocked();
    return E_OK;
}

int32_t FrameListManager::nextFrame(const FrameRecord** frame)
{
    std::lock_guard<std::mutex> lock(m_listMutex);
    if (!m_controlActive || !m_listActive)
        return FAIL(E_FRAME_LIST_MANAGER_FRAME_LIST_NOT_ACTIVE);
    if (m_remainingRepetitions == 0 || --m_remainingRepetitions > 0) {
        *frame = &m_current[static_cast<std::size_t>(m_currentIndex)];
        return E_OK;
    }
    // Next active frame; at the end of the list one run is over. A list whose frames were all
    // deactivated meanwhile ends rather than searching for ever.
    int32_t index = m_currentIndex;
    for (int32_t step = 0; step < m_frameCount; ++step) {
        if (++index >= m_frameCount) {
            index = 0;
            if (m_remainingRuns != 0 && --m_remainingRuns == 0)
                break;
        }
        const FrameRecord& next = m_current[static_cast<std::size_t>(index)];
        if (next.active) {
            m_currentIndex = index;
            m_remainingRepetitions = next.repetitions;
            *frame = &next;
            return E_OK;
        }
    }
    stopLocked();
    *frame = nullptr;
    return E_OK;
}

int32_t FrameListManager::getCurrentFrame(const FrameRecord** frame)
{
    std::lock_guard<std::mutex> lock(m_listMutex);
    if (!m_controlActive || !m_listActive)
        return FAIL(E_FRAME_LIST_MANAGER_FRAME_LIST_NOT_ACTIVE);
    *frame = &m_current[static_cast<std::size_t>(m_currentIndex)];
    return E_OK;
}

int32_t FrameListManager::frameListControlGetCurrentImageMode(const SImageModeParameter** mode,
                                                              const FrameRecord** frame)
{
    const FrameRecord* current = nullptr;
    const int32_t result = getCurrentFrame(&current);
    if (result < 0)
        return result;
    const SImageModeParameter* found =
        m_camera ? m_camera->imageModeParameter()->findImageMode(current->imageMode) : nullptr;
    if (!found)
        return FAIL(E_FRAME_LIST_MANAGER_NO_IMAGE_MODE);
    *mode = found;
    if (frame)
        *frame = current;
    return E_OK;
}

int32_t FrameListManager::setImageModeFrames(int32_t modeId, int32_t m)
{
    if (m < 1 || m > m_frameCount)
        return FAIL(E_FRAME_LIST_MANAGER_INVALID_DIMENSION);
    int32_t result = applyToFrames(modeId, m);
    if (!CLASS_CHECK(result))
        return result;
    for (int32_t i = 0; i < m_frameCount; ++i) {
        FrameRecord& frame = m_edited[static_cast<std::size_t>(i)];
        if (i < m) {
            if (!frame.active)
                frame = m_edited[0];
            frame.imageMode = modeId;
            frame.index = i;
        } else {
            frame.active = 0;
        }
    }
    // Through the own parameter set, so that checks, ROI fitting and change noting run.
    int32_t values[kMaxFrames];
    std::fill(values, values + m, modeId);
    result = ParameterBase::setIntParameter(ParameterIdFrameFeaturesImageMode, values, 0, m);
    if (!CLASS_CHECK(result))
        return result;
    std::fill(values, values + m, 1);
    result = ParameterBase::setIntParameter(ParameterIdFrameFeaturesActive, values, 0, m);
    CLASS_CHECK(result);
    return result;
}

int32_t FrameListManager::setRoiOffsets(int32_t m, int32_t x, int32_t y)
{
    for (int32_t i = 0; i < m && i < m_frameCount; ++i) {
        m_edited[static_cast<std::size_t>(i)].roiOffsetX = x;
        m_edited[static_cast<std::size_t>(i)].roiOffsetY = y;
    }
    return E_OK;
}

int32_t FrameListManager::setFeatureIds(const FrameFeatureIdList& featureIds)
{
    m_liveFeatures = featureIds;
    return E_OK;
}

int32_t FrameListManager::setControlActive(int32_t flag)
{
    std::lock_guard<std::mutex> lock(m_listMutex);
    m_controlActive = flag;
    return E_OK;
}

int32_t FrameListManager::listRepetitions() const
{
    std::lock_guard<std::mutex> lock(m_listMutex);
    return m_listRepetitions;
}

bool FrameListManager::isListActive() const
{
    std::lock_guard<std::mutex> lock(m_listMutex);
    return m_listActive != 0;
}

bool FrameListManager::isEndlessListRunning() const
{
    std::lock_guard<std::mutex> lock(m_listMutex);
    return m_listActive != 0 && m_listRepetitions == 0;
}

FrameListManager::PendingList FrameListManager::pendingChanges() const
{
    std::lock_guard<std::mutex> lock(m_listMutex);
    return m_pending;
}

int32_t FrameListManager::getRepetitions(ParameterBase* group, uint32_t /*id*/, int32_t* values,
                                         int32_t /*start*/, int32_t /*count*/, int32_t /*query*/)
{
    values[0] = static_cast<FrameListManager*>(group)->listRepetitions();
    return E_OK;
}

int32_t FrameListManager::setRepetitions(ParameterBase* group, uint32_t /*id*/,
                                         const int32_t* values, int32_t /*start*/,
                                         int32_t /*count*/)
{
    FrameListManager* self = static_cast<FrameListManager*>(group);
    std::lock_guard<std::mutex> lock(self->m_listMutex);
    self->m_listRepetitions = values[0];
    return E_OK;
}
