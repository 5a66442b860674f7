#pragma once

// Interim shading data of a camera: no references are loaded or stored yet, so every reference
// operation answers -1001 and no black shading is predicted. A test can make it answer as an
// installed extended black reference with a fixed prediction.

#include "core/i2matrix.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

class Camera;
class ProcessingParameter;
class ResultImage;

// The prediction a test installs: image, maximum and black level handed out on every request.
struct BlackShadingPrediction
{
    I2Matrix image;
    int32_t maximum = 65535;
    int32_t blackLevel = 0;
    double blackLineMedian = 0.0;

    BlackShadingPrediction() = default;
    BlackShadingPrediction(const BlackShadingPrediction&) = delete;
    BlackShadingPrediction& operator=(const BlackShadingPrediction&) = delete;
    // Pixels made by I2Matrix::Create.
    ~BlackShadingPrediction() { std::free(image.pixels); }
};

class ShadingData
{
public:
    ShadingData(Camera* camera, ProcessingParameter* parameter);
    ~ShadingData();
    ShadingData(const ShadingData&) = delete;
    ShadingData& operator=(const ShadingData&) = delete;

    int32_t initWhiteShadingFromCamera();
    int32_t initBlackShadingFromCamera();
    int32_t getReferenceData(int32_t kind, void* buffer, int32_t* length);
    int32_t setReferenceData(int32_t kind, int32_t mode, const void* buffer, int32_t length);
    int32_t getReferenceDataFromImage(ResultImage* image, void* buffer, int32_t* length);
    int32_t getShadingWhiteFactors(const int32_t roi[4], double factors[4]);
    // 0 with the prediction (computed set to 1), 2 when no extended black reference is installed.
    int32_t computeBlackShading(int32_t exposureUs, double gain, double blackLineLevel, I2Matrix** image,
                                int32_t* maximum, int32_t* blackLevel, double* blackLineMedian, int32_t* computed);
    // 1 while the black references come from an extended black reference.
    int32_t blackRefInstalled() const { return m_prediction ? 1 : 0; }

    // Test hook: installs (or, with null, removes) a fixed prediction.
    void setTestPrediction(std::unique_ptr<BlackShadingPrediction> prediction);

private:
    Camera* m_camera;
    ProcessingParameter* m_parameter;
    std::unique_ptr<BlackShadingPrediction> m_prediction;
};
