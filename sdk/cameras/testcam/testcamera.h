#pragma once

#include "testcam_control.h"

#include "cameras/common/abstractcamera.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// The test camera class: an image mode over the whole sensor and one of 2 x 2 summing; frames
// from the image model at the exposure and gain the camera is set to, paced by the module's
// frame period (in the library's manual time, by moving the test clock instead, paced in real
// time only when the setup asks).
class TestCamera : public AbstractCamera
{
public:
    // index: the camera's place in the module's listing, for its last-frame record.
    TestCamera(uint64_t context, const TestcamSetup& setup, int32_t index, std::string serial);

    int32_t release() override;
    int32_t closeDevice() override;
    int32_t getDefaultParameterSet(const char** text, int32_t* length) override;
    int32_t openDevice() override;
    int32_t initFrameList() override;
    FactorySettingsManager* createFactorySettings() override;
    int32_t startAcquisitionInCamera() override;
    int32_t abortAcquisitionInCamera(int32_t reason) override;
    int32_t applyCurrentFrame() override;
    int32_t readImageModes(ImageModeList& modes, int32_t& shadingIndex) override;
    int32_t readSensorData(SensorData& sensor) override;
    int32_t readCameraProperties(CameraPropertyRecord& record, int32_t flags) override;
    int32_t getImage(InternImage** image, int32_t timeoutMs) override;
    int32_t cancelGetImage() override;
    int32_t releaseImage(InternImage* image) override;
    int32_t setIntParameterInCamera(uint32_t id, int32_t value) override;
    int32_t getIntParameterFromCamera(uint32_t id, int32_t query, int32_t* values, int32_t first) override;
    // 0x20001, 0x20002 and 0x20004 answer the reference data the test set.
    int32_t ioctl(uint32_t code, const void* inBuffer, int32_t inSize, void* outBuffer, int32_t* outSize) override;

private:
    // Waits for the next frame's time; false when cancelled, stopped or timed out (result set).
    bool waitForFrame(int32_t timeoutMs, int32_t* result);
    // Waits while the tests hold the next frame; false when cancelled or stopped meanwhile.
    bool waitAtHold(std::unique_lock<std::mutex>& lock);
    // Real time from one frame to the next: the module's period, in manual time the setup's pace.
    int32_t framePeriodUs() const;
    // The frame settings in force, copied from the edited frame (which every live change writes
    // first), so that frames never read the list the API threads write.
    void takeFrameSettings();
    InternImage* produceFrame();
    // The frame's black lines, owned by the frame until it is released; 0 or a failure.
    int32_t attachBlackLines(InternImage* frame, int32_t lines, int32_t exposureUs, double gain, int32_t counter,
                             double sinceOpen);
    static int32_t getExposureLatency(ParameterBase* group, uint32_t id, int32_t* values, int32_t start,
                                      int32_t count, int32_t query);

    const TestcamSetup m_setup;
    const int32_t m_index;
    const std::string m_serial;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_running = false;
    bool m_cancelled = false;
    int32_t m_exposureUs = 0;
    double m_gain = 1.0;
    int32_t m_repetitions = 1;
    int32_t m_counter = 0;
    int32_t m_blackLines = 0;
    int32_t m_modeId = 0;
    // The whole sensor's frame, summed into the smaller frames of the summing mode.
    std::vector<uint8_t> m_sensorFrame;
    // Frames made and not yet released.
    int32_t m_framesOut = 0;
    std::chrono::steady_clock::time_point m_due;
    // The test clock's reading at the open, for the warm-up drift.
    int64_t m_openedAtNs = 0;
};
