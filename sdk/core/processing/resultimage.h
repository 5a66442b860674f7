#pragma once

#include "common/parameterif/parameterbase.h"
#include "processing/resultimageinfo.h"

#include <cstdint>
#include <memory>
#include <vector>

class Histogram;
class MemoryBufferManager;
class UserImageManager;

// One developed image as the application receives it: pixel memory in one of the eight output
// formats, the values it was made with, its histogram, the raw copies attached to it, its
// processing result and user handle. Its parameters come from the fixed result-image table; only
// the two ROIs and one Ioctl code can be written. No lock: one holder at a time.
class ResultImage : public ParameterBase
{
public:
    static constexpr uint32_t kAttachedImageIoctl = 0x490;

    explicit ResultImage(void* cameraHandle);
    ~ResultImage() override;

    const char* getClassName() const override { return "ResultImage\t\t"; }
    bool hasParameter(ParameterId id) override;
    int32_t getParameterSpec(ParameterId id, int32_t* outType, int32_t* outAccess, int32_t* outFirstIndex,
                             int32_t* outCount, int32_t* outKind, int32_t* values, int32_t* numValues) override;
    int32_t getIntParameter(ParameterId id, int32_t* values, int32_t start, int32_t count, int32_t query) override;
    int32_t setIntParameter(ParameterId id, const int32_t* values, int32_t start, int32_t count) override;
    int32_t getDoubleParameter(ParameterId id, double* values, int32_t start, int32_t count, int32_t query) override;
    int32_t setDoubleParameter(ParameterId id, const double* values, int32_t start, int32_t count) override;
    int32_t parameterChanging(ParameterId, const bool*, int32_t, bool*) override { return 0; }
    int32_t parameterChanged() override { return 0; }
    virtual int32_t ioctl(uint32_t code, const void* inBuffer, int32_t inSize, void* outBuffer, int32_t* outSize);

    // Bytes per pixel of an output format, 0 for an unknown one.
    static int32_t bytesPerPixel(int32_t format);
    // The histogram mode of an output format.
    static int32_t histogramMode(int32_t format);
    // A ROI (left, top, width, height as fractions) as an image of the orientation sees it, and
    // the way back to the sensor.
    static void mapRoiForward(const double* roi, int32_t orientation, double* out);
    static void mapRoiBack(const double* roi, int32_t orientation, double* out);

    int32_t allocateMemory(uint32_t width, uint32_t height, int32_t format, uint32_t minimumSize,
                           MemoryBufferManager* memoryManager);
    int32_t releaseMemory();
    int32_t setUserHandle(void* handle, UserImageManager* manager);
    int32_t attachImage(ResultImage* image);
    ResultImage* getAttachedImage(int32_t index) const { return m_attachedImages[static_cast<std::size_t>(index)]; }
    int32_t attachedImageCount() const { return static_cast<int32_t>(m_attachedImages.size()); }
    void setSecondaryError(int32_t code, bool force);
    // The raw frame's black lines on the 16-bit scale, width x rows samples: a fresh buffer, or
    // null when there are none or the memory is short.
    uint16_t* createBlackLines(int32_t width, int32_t rows);
    const uint16_t* blackLines() const { return m_blackLines.get(); }
    int32_t blackLineSize() const { return m_blackLineSize; }
    int32_t blackLineRows() const { return m_blackLineRows; }

    ResultImageInfo& info() { return m_info; }
    const ResultImageInfo& info() const { return m_info; }
    void* cameraHandle() const { return m_cameraHandle; }
    int32_t processingResult() const { return m_processingResult; }
    void setProcessingResult(int32_t result) { m_processingResult = result; }
    int32_t secondaryError() const { return m_secondaryError; }
    int32_t outputFormat() const { return m_outputFormat; }
    uint32_t width() const { return m_width; }
    uint32_t height() const { return m_height; }
    uint32_t bufferSize() const { return m_bufferSize; }
    void* data() const { return m_data; }
    Histogram* histogram() const { return m_histogram.get(); }
    void* userHandle() const { return m_userHandle; }
    int32_t imageCounter() const { return m_imageCounter; }
    void setImageCounter(int32_t counter) { m_imageCounter = counter; }
    ResultImage* owner() const { return m_owner; }

private:
    enum MemoryKind : int32_t
    {
        NoMemory = 0,
        ManagerBlock = 2,
        OwnBlock = 3,
    };

    friend struct ResultImageHandlers;

    int32_t answer(ParameterId id, void* values, int32_t start, int32_t count, int32_t query);
    int32_t write(ParameterId id, const double* values, int32_t start, int32_t count);
    // BlackBalance: the level the image was developed with and the one measured in it.
    int32_t blackBalance(double* values, int32_t start, int32_t count);

    ResultImageInfo m_info;
    void* m_cameraHandle;
    int32_t m_processingResult = 0;
    int32_t m_secondaryError = 0;
    int32_t m_outputFormat = 0;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_bufferSize = 0;
    void* m_data = nullptr;
    int32_t m_memoryKind = NoMemory;
    MemoryBufferManager* m_memoryManager = nullptr;
    std::unique_ptr<Histogram> m_histogram;
    void* m_userHandle = nullptr;
    UserImageManager* m_userImageManager = nullptr;
    int32_t m_imageCounter = 0;
    std::vector<ResultImage*> m_attachedImages;
    ResultImage* m_owner = nullptr;
    std::unique_ptr<uint16_t[]> m_blackLines;
    int32_t m_blackLineSize = 0;
    int32_t m_blackLineRows = 0;
};
