#pragma once

#include <cstdint>

// The stored values of a camera's processing parameter group, in three blocks that are copied
// separately: the head, the processing state, and white balance with exposure control.
struct ProcessingParameterValues
{
    struct Head
    {
        int32_t shadingAvailable = 0; // 4 white shading, 1 and 2 the two black references
        bool servicePipette = false;
        bool imageProcessingDisable = false;
    };

    struct State
    {
        int32_t outputFormat = 0;
        int32_t orientation = 0;
        int32_t whiteBalanceMode = 0;
        double whiteBalanceRoi[4] = {0.45, 0.45, 0.1, 0.1};
        bool lineNoiseCompensation = false;
        int32_t whiteShadingEnable = 0;
        int32_t blackShadingEnable = 0;
        int32_t colorMatrixMode = 1;
        double colorMatrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        int32_t illumination = 0;
        double colorBalance[3] = {0, 0, 0};
        bool colorBalKeepBrightness = true;
        double saturation = 0;
        double contrast = 0;
        double sharpness = 0;
        int32_t colorSpace = 0;
        double colorSkew = 0;
        bool highDynamicRange = false;
        double hdrWeight = 0.2;
        double hdrColorGamma = 0.7;
        int32_t hdrSmoothFieldSize = 4;
        double gammaCorrection = 1.0;
        double blackBalance = 0;
        double blackBalanceRoi[4] = {0.45, 0.45, 0.1, 0.1};
        int32_t contNoiseFilterLevel = 0;
        int32_t contNoiseFilterQuality = 5;
        int32_t contNoiseFilterCtrlMode = 0;
        bool cutHistogramBorder = false;
        int32_t outputFifoSize = 5;
        bool attachRawImages = false;
    };

    struct WhiteAndExposure
    {
        double whiteBalance[3] = {1.5, 1.0, 1.28};
        int32_t whiteBalanceUpdateMode = 0;
        int32_t exposureControlMode = 0;
        int32_t exposureControlAlgorithm = 4;
        double exposureControlRoi[4] = {0, 0, 1.0, 1.0};
        int32_t brightnessPercentage = 70;
        uint32_t minExposureUsec = 1000;
        uint32_t maxExposureUsec = 150000;
        double minGain = 1.0;
        double maxGain = 1.0;
        int32_t maxOePercentage = 20;
        uint32_t exposureRangeMinUsec = 0;
        uint32_t exposureRangeMaxUsec = 1000000;
        double gainRangeMin = 1.0;
        double gainRangeMax = 1.0;
    };

    Head head;
    State state;
    WhiteAndExposure white;

    // The single values the processing filters follow, as getters they can point to.
    double saturation() const { return state.saturation; }
    double colorSkew() const { return state.colorSkew; }
    double contrast() const { return state.contrast; }
    double blackBalance() const { return state.blackBalance; }

    // The white-balance gains as the values report them: 1, 1, 1 while the mode is 0.
    void reportedWhiteBalance(double* gains) const
    {
        for (int i = 0; i < 3; ++i)
            gains[i] = state.whiteBalanceMode == 0 ? 1.0 : white.whiteBalance[i];
    }
};
