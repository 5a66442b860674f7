#pragma once

#include "cameras/common/abstractcamera.h"
#include "cameras/common/scanner/scanner.h"
#include "common/base/eventflags.h"
#include "synthcamframememory.h"

#include <memory>

// The synthetic camera's scanner: calibrated tables of offsets (10 i, 5 i) for every grid.
class ScannerSynthCam : public Scanner
{
public:
    using Scanner::Scanner;
    int32_t setUp() override;
};

// A camera without hardware: eight image modes on a 4000 x 3000 Bayer sensor, 12-bit images in a
// rotation of colour bars, flat field and XOR pattern, paced by the exposure time.
class CameraClassSynthCam : public AbstractCamera
{
public:
    static constexpr uint32_t kRunning = 1;
    static constexpr uint32_t kCancel = 2;
    static constexpr uint32_t kIdle = 4; // no image being produced
    static constexpr int32_t kAbortWaitMs = 5000;

    explicit CameraClassSynthCam(uint64_t handle);
    ~CameraClassSynthCam() override;

    int32_t release() override;
    int32_t closeDevice() override;
    int32_t getImage(InternImage** image, int32_t timeoutMs) override;
    int32_t cancelGetImage() override;
    int32_t releaseImage(InternImage* image) override;
    int32_t getDefaultParameterSet(const char** text, int32_t* length) override;
    int32_t ioctl(uint32_t code, const void* inBuffer, int32_t inSize, void* outBuffer,
                  int32_t* outSize) override;
    int32_t openDevice() override;
    int32_t initFrameList() override;
    FactorySettingsManager* createFactorySettings() override;
    int32_t startAcquisitionInCamera() override;
    int32_t abortAcquisitionInCamera(int32_t reason) override;
    int32_t applyCurrentFrame() override;
    Scanner* getScanner() override;

    int32_t readImageModes(ImageModeList& modes, int32_t& shadingIndex) override;
    int32_t readSensorData(SensorData& sensor) override;
    int32_t readCameraProperties(CameraPropertyRecord& record, int32_t flags) override;

private:
    int32_t produceImage(InternImage** image);

    EventFlags m_flags;
    std::unique_ptr<ScannerSynthCam> m_scanner;
    SynthCamFrameMemory m_frameMemory;
};
