#pragma once

#include "cameras/common/abstractcamera.h"
#include "cameras/common/cameraevent.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>

// The fake module's camera class: a sensor and pace set by the test, frames made on demand.
struct FakeSensor
{
    int32_t channels = 1;
    int32_t bits = 12;
    int32_t width = 64;
    int32_t height = 48;
};

class FakeCamera : public AbstractCamera
{
public:
    FakeCamera(uint64_t context, const FakeSensor& sensor, void (*onRelease)(FakeCamera*));
    int32_t release() override;
    int32_t closeDevice() override;
    int32_t getDefaultParameterSet(const char** text, int32_t* length) override;
    int32_t openDevice() override;
    int32_t initFrameList() override;
    FactorySettingsManager* createFactorySettings() override;
    int32_t startAcquisitionInCamera() override;
    int32_t abortAcquisitionInCamera(int32_t reason) override;
    int32_t readImageModes(ImageModeList& modes, int32_t& shadingIndex) override;
    int32_t readSensorData(SensorData& sensor) override;
    int32_t readCameraProperties(CameraPropertyRecord& record, int32_t flags) override;
    int32_t getImage(InternImage** image, int32_t timeoutMs) override;
    int32_t cancelGetImage() override;
    int32_t releaseImage(InternImage* image) override;

    void sendEvent(const CameraEvent& event) { reportDeviceEvent(&event); }
    static void setPace(int32_t milliseconds, bool paused);

private:
    FakeSensor m_sensor;
    void (*m_onRelease)(FakeCamera*);
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_running = false;
    bool m_cancelled = false;
    int32_t m_counter = 0;
    int32_t m_kind = 0;
};
