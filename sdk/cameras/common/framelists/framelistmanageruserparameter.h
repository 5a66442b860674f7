#pragma once

#include "cameras/common/framelists/framelistmanager.h"
#include "common/base/classexport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The frame-list manager AbstractCamera creates by default: on top of the per-frame features it
// offers the image-capture parameters of group 1 (ids 0x0-0x7), one exposure, gain, frame rate,
// ROI and set of trigger modes for every frame at once, and stops and restarts a running
// acquisition around a change the running camera cannot take live.
class VEXCAM_CLASS_API FrameListManagerUserParameter : public FrameListManager
{
public:
    explicit FrameListManagerUserParameter(AbstractCamera* camera);
    ~FrameListManagerUserParameter() override;

    // The restart decision before a set, and the restart after it.
    int32_t parameterChanging(uint32_t id, const bool* changed, int32_t count,
                              bool* requestChanged) override;
    int32_t parameterChanged() override;

    int32_t registerUserParameters(const FrameFeatureIdList& featureIds) override;
    int32_t getIntFeatureSpec(uint32_t id, int32_t* values, int32_t* numValues) override;
    bool isUserFeature(uint32_t id) override;
    int32_t applyToFrames(int32_t modeId, int32_t count) override;

    // Sets the list up from the camera class's set-up record.
    virtual int32_t setFrameList(const FrameListSetup& setup);
    // Starts rounded down, sizes up, to even values.
    virtual int32_t alignRoi(Roi* roi, const SImageModeParameter* mode);
    // Refuses any odd value with -2403.
    virtual int32_t checkRoi(const Roi* roi, const SImageModeParameter* mode);

    // The user trigger output mode of T1, T2 or T3 (ids 0x20000004-0x20000006); -2405 for
    // another id, whose get still reports the T1 value.
    int32_t getUserParamTriggerOutputMode(uint32_t id, int32_t* value) const;
    int32_t setUserParamTriggerOutputMode(uint32_t id, int32_t value);

    // The allowed test-pattern values (a copy is kept).
    int32_t setAllowedValues(const int32_t* values, int32_t count);

    int32_t userExposure() const { return m_exposureUs; }
    double userGain() const { return m_gain; }
    double userFrameRate() const { return m_frameRate; }

private:
    struct UserRow;
    static const UserRow* userRows(std::size_t* count);
    static const UserRow* findUserRow(uint32_t id);

    int32_t checkRoiInMode(const Roi& roi, const SImageModeParameter* mode);
    int32_t scanFactors(const SImageModeParameter* current, double* fx, double* fy);
    static Roi convertRoi(const Roi& roi, double fx, double fy, bool toFrames);
    int32_t minimumRoiSize(int32_t* width, int32_t* height) const;
    int32_t getRoi(int32_t* values, int32_t query);
    int32_t setRoi(const int32_t* values);
    int32_t adaptFrameRoi(FrameRecord& frame, const SImageModeParameter& oldMode,
                          const SImageModeParameter& newMode);

    static int32_t getExposure(ParameterBase* group, uint32_t id, int32_t* values, int32_t start,
                               int32_t count, int32_t query);
    static int32_t setExposure(ParameterBase* group, uint32_t id, const int32_t* values,
                               int32_t start, int32_t count);
    static int32_t getGainOrRate(ParameterBase* group, uint32_t id, double* values, int32_t start,
                                 int32_t count, int32_t query);
    static int32_t setGainOrRate(ParameterBase* group, uint32_t id, const double* values,
                                 int32_t start, int32_t count);
    static int32_t getRoiParam(ParameterBase* group, uint32_t id, int32_t* values, int32_t start,
                               int32_t count, int32_t query);
    static int32_t setRoiParam(ParameterBase* group, uint32_t id, const int32_t* values,
                               int32_t start, int32_t count);
    static int32_t getTrigger(ParameterBase* group, uint32_t id, int32_t* values, int32_t start,
                              int32_t count, int32_t query);
    static int32_t setTrigger(ParameterBase* group, uint32_t id, const int32_t* values,
                              int32_t start, int32_t count);
    static int32_t triggerSpec(ParameterBase* group, uint32_t id, int32_t* type, int32_t* access,
                               int32_t* firstIndex, int32_t* count, int32_t* kind, int32_t* values,
                               int32_t* numValues);

    int32_t m_exposureUs = 1000;
    double m_gain = 1.0;
    double m_frameRate = 20.0;
    int32_t m_triggerInputMode = 0;
    int32_t m_triggerOutputModes[3] = {0, 0, 0};
    int32_t m_minimumRoiWidth = 0;
    int32_t m_minimumRoiHeight = 0;
    std::vector<int32_t> m_allowedTestPatterns;
    bool m_restartPending = false; // the camera lock is held until parameterChanged
};
