#pragma once

// Interim development adapter: holds what the processing thread and the camera need of it (the
// camera, the processing lock, the series container, the parameter group) while the development
// itself is not built. The processing pipeline replaces this file.

#include "processing/processingparameter.h"
#include "processing/seriesimagecontainer.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

class AbstractCamera;
class Camera;
class ResultImage;
struct InternImageMetaData;
struct IoctlBuffers;

class ImageProcessingInterface : public ProcessingParameter
{
public:
    explicit ImageProcessingInterface(Camera* camera);
    ~ImageProcessingInterface() override;

    // The group's init and no optional parameters.
    int32_t initialize(AbstractCamera* classObject);
    int32_t ioctl(uint32_t code, const IoctlBuffers& buffers);
    int32_t getReferenceData(int32_t kind, void* buffer, int32_t* length);
    int32_t setReferenceData(int32_t kind, int32_t mode, const void* buffer, int32_t length);
    int32_t getReferenceDataFromImage(ResultImage* image, void* buffer, int32_t* length);
    // Nothing is installed that would need reloading.
    int32_t onShadingDataChanged(int32_t kind);
    // Without an auto exposure nothing happens.
    void restartAutoExposure(int32_t request);
    int32_t runAutoExposure(ResultImage* image, const ProcessingParameterValues& values,
                            const InternImageMetaData& metadata);
    // Leaves the repetitions as the camera set them.
    int32_t updateContNoiseFilter(int32_t* repetitions);
    int32_t clearSeriesImages();

    int32_t coresImageProcessing() override { return m_threadsUsed; }
    int32_t processorCores() override { return m_processorCount; }
    int32_t resizeOutputFifo(int32_t size) override;
    std::vector<int32_t> illuminationIds() override { return {}; }

    // The processing lock, with the thread that holds it recorded for diagnosis.
    void lockProcessing();
    void unlockProcessing();
    SeriesImageContainer& seriesContainer() { return m_series; }
    Camera* camera() const { return m_camera; }

private:
    Camera* m_camera;
    std::mutex m_processingLock;
    std::atomic<std::thread::id> m_lockHolder{};
    SeriesImageContainer m_series;
    int32_t m_threadsUsed = 1;
    int32_t m_processorCount = 1;
};

// Holds the adapter's processing lock for a scope.
class ProcessingLockGuard
{
public:
    explicit ProcessingLockGuard(ImageProcessingInterface& adapter) : m_adapter(adapter) { m_adapter.lockProcessing(); }
    ~ProcessingLockGuard() { m_adapter.unlockProcessing(); }
    ProcessingLockGuard(const ProcessingLockGuard&) = delete;
    ProcessingLockGuard& operator=(const ProcessingLockGuard&) = delete;

private:
    ImageProcessingInterface& m_adapter;
};
