#pragma once

#include "cameras/common/framelists/framerecord.h"
#include "common/base/classexport.h"
#include "common/parameterif/parameterbase.h"

#include <cstdint>
#include <mutex>
#include <vector>

class AbstractCamera;
struct SImageModeParameter;

// A camera's frame list (1 to 128 frames) and its frame-feature parameters (group 4, ids
// 0x180-0x1B5). Parameter sets change the edited frames; a start copies them over the current
// (running) frames, while edits of live features on an endless running list reach the running
// camera at once. The camera class steps through the current frames as images arrive.
class VEXCAM_CLASS_API FrameListManager : public ParameterBase
{
public:
    static constexpr int32_t kMaxFrames = 128;

    // One edit waiting for the running list; kind 1 integer, 2 double.
    struct PendingChange
    {
        uint32_t id;
        int32_t frame;
        int32_t kind;
    };
    using PendingList = std::vector<PendingChange>;

    explicit FrameListManager(AbstractCamera* camera);
    ~FrameListManager() override;

    const char* getClassName() const override;

    // Sets the list up: n frames, optional minimum/maximum records (both or none), the camera's
    // feature ids and an optional template.
    virtual int32_t init(int32_t frameCount, const FrameRecord* minimum, const FrameRecord* maximum,
                         const FrameFeatureIdList& featureIds, const FrameRecord* frameTemplate);
    virtual int32_t resetList();
    // Registers the frame features of the list and their user parameters.
    virtual int32_t registerUserParameters(const FrameFeatureIdList& featureIds) = 0;
    virtual int32_t extensionHook();
    virtual int32_t allocateFrames();
    virtual int32_t afterAllocate();
    virtual int32_t resetFrames();
    // A class writes the whole edited list to its device here.
    virtual int32_t prepareFrames();
    // A class writes one pending change to the running device here.
    virtual int32_t applyChange(FrameRecord* current, const FrameRecord* edited,
                                const PendingChange& change);
    // Recomputes the effective ROIs the changes touch, then the camera's applyCurrentFrame.
    virtual int32_t applyRoiOffsets(const PendingList& changes);
    virtual int32_t fitFrameRois(int32_t first, int32_t count);
    // Byte offset of the feature's field in FrameRecord, or -2309.
    virtual int32_t getFrameFeatureOffset(uint32_t id);
    virtual int32_t getIntFeatureSpec(uint32_t id, int32_t* values, int32_t* numValues) = 0;
    virtual bool isUserFeature(uint32_t id);
    // Adapts the ROIs of the first count edited frames to a new image mode.
    virtual int32_t applyToFrames(int32_t modeId, int32_t count) = 0;

    // Frame-feature access: first -1 addresses all frames (sets only).
    int32_t getIntFeature(uint32_t id, int32_t* values, int32_t first, int32_t count,
                          int32_t query);
    int32_t getDoubleFeature(uint32_t id, double* values, int32_t first, int32_t count,
                             int32_t query);
    int32_t setIntFeature(uint32_t id, const int32_t* values, int32_t first, int32_t count);
    int32_t setDoubleFeature(uint32_t id, const double* values, int32_t first, int32_t count);

    // List control, used by the camera class around acquisition and per image.
    int32_t startFrameList(const FrameRecord** current = nullptr);
    int32_t stopFrameList();
    // Advances to the next image's frame; *frame is null when the list has just ended.
    int32_t nextFrame(const FrameRecord** frame);
    int32_t getCurrentFrame(const FrameRecord** frame);
    int32_t frameListControlGetCurrentImageMode(const SImageModeParameter** mode,
                                                const FrameRecord** frame = nullptr);

    // Image-mode selection: m frames of the mode, the rest inactive.
    int32_t setImageModeFrames(int32_t modeId, int32_t m);
    int32_t setRoiOffsets(int32_t m, int32_t x, int32_t y);
    int32_t setFeatureIds(const FrameFeatureIdList& featureIds);
    int32_t setControlActive(int32_t flag);
    // At acquisition start: prepareFrames, then the edited frames become current.
    int32_t applyEditedFrames();
    // Applies the pending changes of live features to the running list.
    int32_t applyPendingChanges();
    // Registers the SDK's descriptors of the given frame features; -2302 for unknown ids.
    int32_t registerFeatures(const FrameFeatureIdList& featureIds);

    int32_t frameCount() const { return m_frameCount; }
    int32_t listRepetitions() const;
    bool hasMinMax() const { return m_hasMinMax; }
    const FrameRecord& editedFrame(int32_t index) const { return m_edited[index]; }
    const FrameRecord& currentFrame(int32_t index) const { return m_current[index]; }
    const FrameRecord& minimumFrame() const { return m_minimum; }
    const FrameRecord& maximumFrame() const { return m_maximum; }
    bool isListActive() const;
    // A list runs without end: active with list repetitions 0.
    bool isEndlessListRunning() const;
    bool isLiveFeature(uint32_t id) const;
    PendingList pendingChanges() const;

protected:
    AbstractCamera* camera() const { return m_camera; }
    FrameRecord* editedFrames() { return m_edited.data(); }

private:
    int32_t checkRange(int32_t first, int32_t count) const;
    template <typename T>
    int32_t getFeature(uint32_t id, T* values, int32_t first, int32_t count, int32_t query);
    template <typename T>
    int32_t setFeature(uint32_t id, const T* values, int32_t first, int32_t count);
    // Notes a live change for the running list; applies it unless a user parameter will.
    int32_t noteChange(uint32_t id, int32_t first, int32_t count, int32_t kind);
    void stopLocked();
    static void updateEffectiveRoi(FrameRecord& frame);

    static int32_t getRepetitions(ParameterBase* group, uint32_t id, int32_t* values, int32_t start,
                                  int32_t count, int32_t query);
    static int32_t setRepetitions(ParameterBase* group, uint32_t id, const int32_t* values,
                                  int32_t start, int32_t count);

    AbstractCamera* m_camera;
    int32_t m_frameCount = 0;
    std::vector<FrameRecord> m_current;
    std::vector<FrameRecord> m_edited;
    std::vector<FrameRecord> m_defaults;
    FrameRecord m_minimum{};
    FrameRecord m_maximum{};
    bool m_hasMinMax = false;
    FrameFeatureIdList m_liveFeatures;
    PendingList m_pending;

    mutable std::mutex m_listMutex;
    int32_t m_controlActive = 0;
    uint8_t m_listActive = 0;
    int32_t m_currentIndex = 0;
    int32_t m_listRepetitions = 1;
    int32_t m_remainingRuns = 0;
    int32_t m_remainingRepetitions = 0;
};
