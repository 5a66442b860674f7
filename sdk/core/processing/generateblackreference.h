#pragma once

// The black reference job: series of dark frames at four exposure and gain settings, averaged
// until the temporal noise is small against the fixed pattern, built into the extended black
// reference record. Cameras whose exposure time takes effect with a latency follow the sensor's
// dark level while it warms up and add a warm-up entry to the record.

#include "common/utils/cbuffer.h"
#include "common/utils/stopwatch.h"
#include "processing/blackreference/blackrefdatacreate.h"
#include "processing/blackreference/generatereferencedata.h"

#include <cstdint>
#include <mutex>

class ResultImage;

class GenerateBlackReferenceData : public GenerateReferenceData
{
public:
    static constexpr int32_t kSettings = 4;

    explicit GenerateBlackReferenceData(Camera* camera);
    ~GenerateBlackReferenceData() override;

    // Chosen before a start: the warm-up procedure instead of the standard one.
    void setWarmUp(bool warmUp) { m_warmUp = warmUp; }
    // Without buffer the record's size in length; -4610 without a record.
    int32_t getRecord(void* buffer, int32_t* length);
    // Replaces the camera's black references by the record of length bytes.
    int32_t installRecord(const void* buffer, int32_t length);

    int32_t exposure(int32_t setting) const { return m_exposures[setting]; }
    double gain(int32_t setting) const { return m_gains[setting]; }
    int32_t targetExposure(int32_t setting) const { return m_targetExposures[setting]; }

protected:
    void run() override;
    void prepare() override;
    void updateStatus(BackgroundProcessStatus& status) override;

private:
    // A monitoring frame of the warm-up procedure: samples, then its black lines.
    struct MonitorFrame
    {
        CBuffer samples;
        int32_t width = 0;
        int32_t height = 0;
        int32_t blackLineRows = 0;
        int32_t blackLevel = 0;
    };

    void runStandard();
    void runWarmUp();
    void resetBookkeeping();
    int32_t acquireSettings();
    int32_t acquireAveraged(int32_t exposureUs, double gain, CBuffer& output);
    int32_t acquireFrame();
    // The frame's shading buffer in m_frame: 0 or the failure.
    int32_t readFrameBuffer(ResultImage* image);
    int32_t accumulateFrame(ResultImage* image);
    void updateProgress(int32_t exposureUs);
    int32_t buildRecord();
    int32_t buildPair(int32_t pair);
    int32_t buildWarmUpEntry();
    int32_t takeMonitoringFrame(MonitorFrame& target);
    int32_t waitWarming(int32_t ms);
    void estimate();
    // After a run: the averages, the averager's and the statistics' memory.
    void freeMemory();
    int32_t prepareForDarkFrames(int32_t setting);
    static bool endsSeries(int32_t result);

    int32_t m_exposures[kSettings];
    double m_gains[kSettings];
    int32_t m_targetExposures[kSettings];
    CBuffer m_averages[kSettings];
    // Rebuilt on the job's thread, fetched on API threads.
    std::mutex m_recordMutex;
    BlackRefDataCreate m_record;
    CBuffer m_frame;
    // The state the run ends in, published when everything is restored and freed.
    int32_t m_endState = Running;
    bool m_useBlackLines = false;
    bool m_warmUp = false;
    int32_t m_frameCounter = 0;
    int32_t m_targetFrames = 10;
    int32_t m_settingIndex = 0;
    int32_t m_settingCount = kSettings;
    int32_t m_secondsPerSetting = 150;
    int32_t m_settingSeconds = 0;
    int32_t m_maxDarkMean = 65535;
    int32_t m_budgetSeconds = 300;
    int32_t m_progressLow = 0;
    int32_t m_progressHigh = 100;
    int32_t m_extraSeconds = 0;
    int32_t m_monitorExposure = 60000000;
    double m_monitorGain = 1.0;
    int32_t m_waitMs = 300000;
    double m_startLevel = 0.0;
    double m_targetLevel = 7600.0;
    double m_darkLevel = 0.0;
    MonitorFrame m_start;
    MonitorFrame m_hot;

    // The warm-up timer and the last estimate, read by status polls on API threads.
    mutable std::mutex m_estimateMutex;
    Stopwatch m_warmUpTimer;
    double m_lastElapsed = 0.0;
    double m_lastRemaining = 0.0;
    double m_lastPercent = 0.0;
};
