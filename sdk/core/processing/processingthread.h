#pragma once

#include "common/base/thread.h"
#include "common/utils/memorybuffermanager.h"
#include "processing/imageprocessingjob.h"
#include "processing/manualwhitebalance.h"
#include "processing/processingbuffer.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class C3I2Matrizen;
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

    // Test hook: runs on the processing thread at the start of each facade development; a
    // negative answer fails the development with that code.
    static void setDevelopmentHook(int32_t (*hook)());

protected:
    void run() override;

private:
    int32_t bindImage(Camera* camera, InternImage* image);
    int32_t processImage();
    int32_t processEntry();
    int32_t finishEntry(int32_t result);
    int32_t attachRawImage(const InternImage* raw);
    int32_t createResultImageMemory(const InternImageMetaData* override);
    void fillResultImageState(ResultImage* image, const ProcessingEntry& entry);
    int32_t completeResultImage(ResultImage* image);
    int32_t copyRawSamples(ResultImage* target, int64_t offset, const InternImage* raw);
    static void transformRoi(const InternImageMetaData& meta, int32_t orientation, const int32_t* fullSize,
                             int32_t* roi);

    // The development step.
    int32_t processWithNoiseFilter(int32_t bits, bool* taken);
    int32_t prepareDevelopment(int32_t pipelineIndex, int32_t* whiteBalanceResult);
    int32_t selectPipeline(int32_t pipelineIndex);
    int32_t setupImageBlocks();
    int32_t applyColorMatrix();
    int32_t switchFunctions();
    int32_t planPostProcessing();
    int32_t assignChainBuffers();
    int32_t develop8();
    int32_t develop16();
    int32_t runPostProcessing();
    double blackLineLevel();
    void outputSize(uint32_t* width, uint32_t* height) const;

    // White balance measured on the frame being developed.
    int32_t measureWhiteBalance();
    int32_t pipetteWhiteBalance(bool* done);
    int32_t searchWhiteBalance(bool* done);
    int32_t illuminationWhiteBalance(bool* done);
    int32_t correctByWhiteShading(const WhitebalanceRegion& region, double* gains);
    double imageModeWhiteFactor();
    int32_t writeWhiteBalance(const double* gains);
    int32_t setCameraInt(uint32_t id, int32_t value);

    // Scan series: collected by index, assembled when the last image arrives.
    int32_t startSeries();
    int32_t storeSeriesImage();
    int32_t finishSeries();
    int32_t assembleSeries(uint32_t columns, uint32_t rows);
    int32_t assembleRawSeries(uint32_t columns, uint32_t rows);
    // The merged shots scaled into the first step's input, whose shape may differ from theirs.
    void zoomMerged(C3I2Matrizen& merged, C3I2Matrizen& target);

    ProcessingQueue* m_queue;
    std::atomic<bool> m_stopRequested{false};
    ImageProcessingJob m_job;
    MemoryBufferManager m_resultMemory{kResultMemorySlots, true};
    ProcessingBuffer m_resultBuffer;
    ProcessingBufferStorage m_intermediateStorage;
    ProcessingBuffer m_intermediateBuffer{&m_intermediateStorage};
    ProcessingBuffer m_rawBuffer;
    // Where the development writes and the size the first step takes.
    ProcessingBuffer* m_chainStart = nullptr;
    int32_t m_inputWidth = 0;
    int32_t m_inputHeight = 0;
    std::vector<uint32_t> m_blackLineBins;
    // The OpenMP thread count this thread applied last (0: none yet).
    int32_t m_appliedThreads = 0;
};
