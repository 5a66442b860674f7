#pragma once

#include <cstdint>

// The values a result image was made with, copied into every result image by the processing
// run. Fields marked "direct" are read by the result-image table through their offset, so the
// order matters; the first field is unnamed, so no table row has position 0.
struct ResultImageInfo
{
    int32_t reserved0 = 0;
    int32_t orientation = 0;     // direct
    int32_t modeIndex2 = 0;
    int32_t imageModeIndex = 0;  // direct
    int32_t captureRoi[4] = {0, 0, 2, 2};
    int32_t exposureTimeUsec = 0;  // direct
    int32_t imageType = 0;         // direct: single 1, live 2, scan-series image 3
    double gain = 1.0;             // direct
    double gammaCorrection = 1.0;  // direct
    double contrast = 0.0;         // direct
    double whiteBalance[3] = {0.0, 0.0, 0.0};
    double xyzWhite[3] = {0.0, 0.0, 0.0};
    double colorBalance[3] = {0.0, 0.0, 0.0};
    double saturation = 0.0;      // direct
    double sharpness = 0.0;       // direct
    int32_t colorSpace = 0;       // direct
    int32_t colorMatrixMode = 1;  // direct
    int32_t illumination = 0;     // direct
    bool highDynamicRange = false;  // direct, one byte
    double blackBalanceUsed = 0.0;
    int32_t rawBlackOffset16 = 0;  // direct
    int32_t reserved1 = 0;
    int32_t sensorBits = 0;          // direct
    int32_t sensorRedOffset = 0;     // direct
    int32_t blackShadingEnable = 0;  // direct, read as an integer
    int32_t whiteShadingEnable = 0;  // direct, read as an integer
    int32_t frameValue1 = 0;
    int32_t imageModeScan = 1;  // direct
    int32_t frameValue2 = 0;
    int32_t contNoiseFilterLevel = 0;    // direct
    int32_t contNoiseFilterQuality = 0;  // direct
    int32_t contNoiseFilterCtrlMode = 0; // direct
    int32_t exposureControlMode = 0;       // direct
    int32_t exposureControlAlgorithm = 4;  // direct
    int32_t exposureControlStatus = 0;     // direct
    double sensorTemperatureKelvin = -1.0;  // negative: none recorded
};
