#pragma once

// The automatic bright-field setup: brings the camera to the whole sensor, neutral processing,
// automatic exposure at 70 % brightness, a one-shot white balance and an assigned colour matrix,
// as one background job. On failure the settings the camera had before are written back.

#include "processing/backgroundprocess.h"
#include "processing/blackreference/autosetupsettings.h"

class AutoCameraSetupProcess : public BackgroundProcess
{
public:
    static constexpr int32_t kOperation = 10;

    explicit AutoCameraSetupProcess(Camera* camera);
    ~AutoCameraSetupProcess() override;

    // The job's start; any failure of it is -5303.
    int32_t start();

protected:
    void run() override;
    void prepare() override {}

private:
    void setProgress(int32_t percent, int32_t seconds);
    // Automatic exposure on, until it settles; a dark scene gets one more try with relaxed limits.
    int32_t runExposurePhase();
    // Result images until the exposure control reports settled, a failure, or 20 s pass.
    int32_t waitForExposureSettled();
    // A one-shot balance by the processing, until the images' gains move; then kept fixed.
    int32_t runWhiteBalance();
    // Colour matrix assignment, until the images report an illumination.
    int32_t checkColorMatrix();

    AutoSetupSettings m_settings;
};
