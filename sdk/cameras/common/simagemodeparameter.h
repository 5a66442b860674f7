#pragma once

#include "cameras/common/validvalue.h"

#include <cstdint>
#include <memory>
#include <string>

// Pixel-size ratio of a mode against the sensor: x = numeratorX * sensor x / denominatorX.
struct PixelRatio
{
    int32_t numeratorX = 1;
    int32_t denominatorX = 1;
    int32_t numeratorY = 1;
    int32_t denominatorY = 1;
    bool use = false;
};

// One image mode of a camera, created by the camera class's readImageModes and owned by the
// image-mode group. Fields only camera classes and the processing pipeline read are stored and
// copied here without interpretation.
struct SImageModeParameter
{
    int32_t id = -1; // must be set, unique within the camera
    ValidValue<int32_t> resultWidth{2, false};
    ValidValue<int32_t> resultHeight{2, false};
    ValidValue<int32_t> bitsPerPixel{14, true};
    ValidValue<int32_t> secondBits{16, true}; // differs from bitsPerPixel: "(sqrt)" in the name
    // Size the frame ROIs refer to; both 0 after reading: the result size.
    ValidValue<int32_t> roiSpaceWidth{0, true};
    ValidValue<int32_t> roiSpaceHeight{0, true};
    int32_t roiOffsetX = 0; // window start on the sensor
    int32_t roiOffsetY = 0;
    ValidValue<int32_t> subsamplingX{1, true};
    ValidValue<int32_t> subsamplingY{1, true};
    ValidValue<int32_t> averagingX{1, true};
    ValidValue<int32_t> averagingY{1, true};
    ValidValue<int32_t> summingX{1, true};
    ValidValue<int32_t> summingY{1, true};
    ValidValue<double> pixelSizeX{0.0, false}; // micrometres; the flag says "computed"
    ValidValue<double> pixelSizeY{0.0, false};
    PixelRatio pixelRatio;
    PixelRatio secondRatio;
    double scale = 1.0;
    int64_t further = 0;
    ValidValue<int32_t> modeKind{1, true};
    ValidValue<int32_t> expandKind{0, true};
    ValidValue<int32_t> scanImages{1, true};   // more than 1: a multi-shot scan mode
    ValidValue<int32_t> baseModeId{-1, false}; // scan mode: the mode whose frames are taken
    int32_t modeWord = 0;                      // copied into every image's metadata
    ValidValue<int32_t> modeWordExtra{1, true};
    std::string name;
    int32_t scanOutputScale = 1; // copied into the scan data of every image
    int32_t colourArrangement[4] = {-1, -1, -1, -1};
    int32_t reserved = 0;
    ValidValue<int32_t> preferredAcqMode{3, false};
    std::shared_ptr<void> cameraData; // the camera class's own data of the mode; copies share it

    bool isScanMode() const { return scanImages.valid && scanImages.value > 1; }
};
