// Interim development adapter; the processing pipeline replaces this file.
#include "processing/imageprocessinginterface.h"

#include "cameras/common/abstractcamera.h"
#include "common/base/errorcodes.h"
#include "main/camera.h"

ImageProcessingInterface::ImageProcessingInterface(Camera* camera) : m_camera(camera) {}

ImageProcessingInterface::~ImageProcessingInterface() = default;

int32_t ImageProcessingInterface::initialize(AbstractCamera* classObject)
{
    const int32_t result = init(m_camera, classObject->cameraPropertyRecord());
    if (result < 0)
        return result;
    return addOptionalParameters(0);
}

int32_t ImageProcessingInterface::ioctl(uint32_t, const IoctlBuffers&)
{
    return E_NOT_IMPLEMENTED;
}

int32_t ImageProcessingInterface::getReferenceData(int32_t, void*, int32_t*)
{
    return E_NOT_IMPLEMENTED;
}

int32_t ImageProcessingInterface::setReferenceData(int32_t, int32_t, const void*, int32_t)
{
    return E_NOT_IMPLEMENTED;
}

int32_t ImageProcessingInterface::getReferenceDataFromImage(ResultImage*, void*, int32_t*)
{
    return E_NOT_IMPLEMENTED;
}

int32_t ImageProcessingInterface::onShadingDataChanged(int32_t)
{
    return E_OK;
}

void ImageProcessingInterface::restartAutoExposure(int32_t) {}

int32_t ImageProcessingInterface::runAutoExposure(ResultImage*, const ProcessingParameterValues&,
                                                  const InternImageMetaData&)
{
    return E_OK;
}

int32_t ImageProcessingInterface::updateContNoiseFilter(int32_t*)
{
    return E_OK;
}

int32_t ImageProcessingInterface::clearSeriesImages()
{
    return m_series.clear();
}

int32_t ImageProcessingInterface::resizeOutputFifo(int32_t size)
{
    return m_camera->imageFifo().setSize(size);
}

void ImageProcessingInterface::lockProcessing()
{
    m_processingLock.lock();
    m_lockHolder.store(std::this_thread::get_id());
}

void ImageProcessingInterface::unlockProcessing()
{
    m_lockHolder.store(std::thread::id());
    m_processingLock.unlock();
}
