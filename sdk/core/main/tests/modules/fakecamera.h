#pragma once

#include "cameras/common/abstractcamera.h"
#include "cameras/common/cameraevent.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

// The fake module's camera class: a sensor and pace set by the test, frames made on demand.
struct FakeSensor
{
    int32_t channels = 1;
    int32_t bits = 12;
    int32_t width = 64;
    int32_t height = 48;
    // The processing set handed out; null: the synthetic set for colour, the plain USB
    // monochrome list otherwise.
    const char* defaultSet = nullptr;
    // What the defect-list length query (Ioctl 0x488) answers: a length of zeroed words, or a
    // failure (-2008: the class has no such Ioctl).
    int32_t defectListLength = -2008;
    // The maximum of the black-lines feature; 0: the camera has none.
    int32_t blackLinesMaximum = 0;
    // The camera description's line-noise compensation flag.
    bool lineNoiseCompensation = false;
    // The camera description's shading support.
    bool blackShading = false;
    bool whiteShading = false;
    // Reference data the camera keeps, answered by Ioctls 0x20001 (white image), 0x20002 (white
    // buffer) and 0x20004 (black buffer); empty: -2008, the class has none.
    std::vector<uint8_t> whiteImage{};
    std::vector<uint8_t> whiteBuffer{};
    std::vector<uint8_t> blackBuffer{};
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
    int32_t ioctl(uint32_t code, const void* inBuffer, int32_t inSize, void* outBuffer, int32_t* outSize) override;
    int32_t setIntParameterInCamera(uint32_t id, int32_t value) override;
    int32_t getIntParameterFromCamera(uint32_t id, int32_t query, int32_t* values, int32_t first) override;

    // The black lines the SDK set, and the defect lists it wrote with Ioctl 0x489.
    int32_t blackLines() const { return m_blackLines; }
    int32_t defectListsWritten() const { return m_defectListsWritten; }

    void sendEvent(const CameraEvent& event) { reportDeviceEvent(&event); }
    static void setPace(int32_t milliseconds, bool paused);
    // Runs on every frame before it is handed out (null: none); the frames given back so far.
    static void setFrameHook(void (*hook)(InternImage* frame));
    static int32_t releasedFrames();

private:
    FakeSensor m_sensor;
    void (*m_onRelease)(FakeCamera*);
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_running = false;
    bool m_cancelled = false;
    int32_t m_counter = 0;
    int32_t m_kind = 0;
    int32_t m_blackLines = -1;
    int32_t m_defectListsWritten = 0;
};
