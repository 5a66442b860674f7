#pragma once

// The white reference job: exposes a bright, even scene automatically, averages a series of raw
// images into one white shading buffer and checks it for evenness and colour balance; the buffer
// is then fetched and handed back to the camera as its white reference.

#include "processing/blackreference/exposurectrlparam.h"
#include "processing/blackreference/generatereferencedata.h"
#include "processing/blackreference/whiteimageanalysis.h"

#include <cstddef>
#include <memory>
#include <mutex>

class JobImage;
struct IoctlBuffers;

class GenerateWhiteReferenceData : public GenerateReferenceData
{
public:
    static constexpr int32_t kOperation = 2;

    explicit GenerateWhiteReferenceData(Camera* camera);
    ~GenerateWhiteReferenceData() override;

    // The job's start; any failure of it is -5204.
    int32_t start();
    // The result buffer: its size without an output buffer, else the checked copy; -5210 without
    // a result.
    int32_t fetchResult(const IoctlBuffers& buffers);
    // Installs a white shading buffer as the camera's white reference; -5211 without input.
    int32_t installReference(const IoctlBuffers& buffers);

    // The series' length at a gain, and whether a slow series ends after done of total images.
    static int32_t seriesLength(double gain);
    static bool seriesEndsEarly(double elapsedMs, int32_t done, int32_t total);

protected:
    void run() override;
    void prepare() override {}

private:
    // Histogram control until it settles, then the exposure fine-tuned to the window.
    int32_t runAutoExposure(bool& controlRead);
    int32_t waitForSettled(WhiteImageAnalysis& analysis);
    int32_t fineAdjust(WhiteImageAnalysis& analysis);
    // The series averaged into the result; 0 or the warning 12.
    int32_t takeSeries();
    int32_t storeResult();
    // Raw images only.
    void analyse(JobImage& image, WhiteImageAnalysis& analysis);
    int32_t restartLive();

    std::unique_ptr<uint8_t[]> m_resultData;
    size_t m_resultSize = 0;
    // The result is read by the fetch on an API thread while a new run may replace it.
    mutable std::mutex m_resultMutex;
    std::unique_ptr<uint8_t[]> m_frameBuffer;
    size_t m_frameCapacity = 0;
    int32_t m_exposureUs = 5000;
    double m_gain = 1.0;
    int32_t m_framesDone = 0;
    int32_t m_framesTotal = 50;
    int32_t m_redOffset = 0;
    int32_t m_colorChannels = 4;
    ExposureCtrlParam m_savedControl;
    ExposureCtrlParam m_workingControl;
    LevelHistogram m_histogram;
};
