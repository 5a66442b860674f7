// Interim development step of the processing thread: every result image is the raw frame, mono,
// at its own depth (output format 4 for 1 to 8 bits, 6 for 9 to 16). The processing pipeline
// replaces this file with the development proper.
#include "processing/processingthread.h"

#include "common/base/errorcodes.h"
#include "common/utils/internimage.h"
#include "processing/resultimage.h"

#include <atomic>
#include <cstring>

namespace {

std::atomic<int32_t (*)()> g_developmentHook{nullptr};

} // namespace

void ProcessingThread::setDevelopmentHook(int32_t (*hook)())
{
    g_developmentHook.store(hook);
}

bool ProcessingThread::processWithNoiseFilter(int32_t)
{
    return false;
}

int32_t ProcessingThread::prepareDevelopment(int32_t, int32_t* whiteBalanceResult)
{
    *whiteBalanceResult = 0;
    ProcessingEntry& entry = m_job.entry();
    entry.developFormat = entry.requestedFormat = entry.rawImage->getBitsPerPixel() <= 8 ? 4 : 6;
    return E_OK;
}

void ProcessingThread::outputSize(uint32_t* width, uint32_t* height) const
{
    const InternImage* raw = m_job.entries[m_job.current].rawImage;
    *width = static_cast<uint32_t>(raw->width());
    *height = static_cast<uint32_t>(raw->height());
}

int32_t ProcessingThread::assignChainBuffers()
{
    return E_OK;
}

int32_t ProcessingThread::runPostProcessing()
{
    return E_OK;
}

// Both copy the raw samples unchanged: no table, no widening.
int32_t ProcessingThread::develop8()
{
    if (auto hook = g_developmentHook.load()) {
        const int32_t result = hook();
        if (result < 0)
            return result;
    }
    ProcessingEntry& entry = m_job.entry();
    std::memcpy(entry.resultImage->data(), entry.rawImage->getPixelData(),
                static_cast<std::size_t>(entry.rawImage->width()) * entry.rawImage->height());
    return E_OK;
}

int32_t ProcessingThread::develop16()
{
    if (auto hook = g_developmentHook.load()) {
        const int32_t result = hook();
        if (result < 0)
            return result;
    }
    ProcessingEntry& entry = m_job.entry();
    std::memcpy(entry.resultImage->data(), entry.rawImage->getPixelData(),
                static_cast<std::size_t>(entry.rawImage->width()) * entry.rawImage->height() * 2);
    return E_OK;
}
