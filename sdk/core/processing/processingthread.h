#pragma once

#include "common/base/thread.h"
#include "common/utils/memorybuffermanager.h"
#include "processing/imageprocessingjob.h"
#include "processing/processingbuffer.h"

#include <atomic>
#include <cstdint>
#include <memory>

class Camera;
class InternImage;
class ProcessingQueue;
class ResultImage;
struct InternImageMetaData;

// The one thread that develops the raw images of every open camera, one frame at a time in
// queue order, and delivers one result image per developed raw image to its camera's FIFO.
class ProcessingThread : public Threading::Thread
{
public:
    static constexpr int32_t kResultMemorySlots = 16;

    explicit ProcessingThread(ProcessingQueue* queue);
    ~ProcessingThread() override;

    // Returns once the thread no longer works on the camera.
    int32_t waitWhileProcessing(Camera* camera);

    // Test hook: runs on the processing thread inside each development; a negative answer fails
    // the development with that code.
    static void setDevelopmentHook(int32_t (*hook)());

protected:
    void run() override;

private:
    int32_t bindImage(Camera* camera, InternImage* image);
    int32_t processImage();
    int32_t processEntry();
    int32_t finishEntry(int32_t result);
    int32_t attachRawImage();
    int32_t createResultImageMemory(const InternImageMetaData* override);
    void fillResultImageState(ResultImage* image, const ProcessingEntry& entry);
    int32_t completeResultImage(ResultImage* image);
    int32_t copyRawSamples(ResultImage* target, int64_t offset, const InternImage* raw);
    static void transformRoi(const InternImageMetaData& meta, int32_t orientation, const int32_t* fullSize,
                             int32_t* roi);

    // The development step; interim until the processing pipeline (processingthreaddevelopment).
    bool processWithNoiseFilter(int32_t bits);
    int32_t prepareDevelopment(int32_t pipelineIndex, int32_t* whiteBalanceResult);
    int32_t assignChainBuffers();
    int32_t develop8();
    int32_t develop16();
    int32_t runPostProcessing();
    void outputSize(uint32_t* width, uint32_t* height) const;

    ProcessingQueue* m_queue;
    std::atomic<bool> m_stopRequested{false};
    ImageProcessingJob m_job;
    MemoryBufferManager m_resultMemory{kResultMemorySlots, true};
    ProcessingBuffer m_resultBuffer;
    ProcessingBufferStorage m_intermediateStorage;
    ProcessingBuffer m_intermediateBuffer{&m_intermediateStorage};
    ProcessingBuffer m_rawBuffer;
};
