/*
 * Answers as a camera without references: both loads succeed without doing anything, and the
 * reference operations return E_NOT_IMPLEMENTED. Black shading depends solely on whether
 * setTestPrediction has installed a prediction.
 */
#include "processing/shading/shadingdata.h"

#include "common/base/errorcodes.h"

ShadingData::ShadingData(Camera* camera, ProcessingParameter* parameter) : m_camera(camera), m_parameter(parameter) {}

ShadingData::~ShadingData() = default;

int32_t ShadingData::initWhiteShadingFromCamera()
{
    return E_OK;
}

int32_t ShadingData::initBlackShadingFromCamera()
{
    return E_OK;
}

int32_t ShadingData::getReferenceData(int32_t, void*, int32_t*)
{
    return E_NOT_IMPLEMENTED;
}

int32_t ShadingData::setReferenceData(int32_t, int32_t, const void*, int32_t)
{
    return E_NOT_IMPLEMENTED;
}

int32_t ShadingData::getReferenceDataFromImage(ResultImage*, void*, int32_t*)
{
    return E_NOT_IMPLEMENTED;
}

int32_t ShadingData::getShadingWhiteFactors(const int32_t*, double*)
{
    return E_NOT_IMPLEMENTED;
}

int32_t ShadingData::computeBlackShading(int32_t, double, double, I2Matrix** image, int32_t* maximum,
                                         int32_t* blackLevel, double* blackLineMedian, int32_t* computed)
{
    // Without a prediction the outputs stay untouched. Otherwise the image pointer refers into
    // m_prediction and is not the caller's to free.
    if (!m_prediction)
        return 2;
    *image = &m_prediction->image;
    *maximum = m_prediction->maximum;
    *blackLevel = m_prediction->blackLevel;
    *blackLineMedian = m_prediction->blackLineMedian;
    *computed = 1;
    return E_OK;
}

void ShadingData::setTestPrediction(std::unique_ptr<BlackShadingPrediction> prediction)
{
    // Frees the previous prediction, which ends the life of image pointers handed out by
    // computeBlackShading.
    m_prediction = std::move(prediction);
}
