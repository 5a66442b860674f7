#include "main/cameraimagefifo.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "processing/resultimage.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace {

constexpr int32_t kTeardownPolls = 100;
constexpr auto kTeardownPollInterval = std::chrono::milliseconds(10);

} // namespace

CameraImageFifo::CameraImageFifo() = default;

CameraImageFifo::~CameraImageFifo()
{
    m_flags.set(Aborted);
    for (int32_t i = 0; i < kTeardownPolls; ++i) {
        {
            std::lock_guard<std::mutex> lock(m_readyMutex);
            if (!m_waiting)
                break;
        }
        std::this_thread::sleep_for(kTeardownPollInterval);
    }
    {
        std::lock_guard<std::mutex> lock(m_readyMutex);
        for (ResultImage* image : m_ready)
            releaseImage(image);
        m_ready.clear();
    }
    std::lock_guard<std::mutex> lock(m_heldMutex);
    for (ResultImage* image : m_held)
        releaseImage(image);
    m_held.clear();
}

int32_t CameraImageFifo::releaseImage(ResultImage* image)
{
    const int32_t result = image->releaseMemory();
    if (!VEXCAM_CHECK(result))
        return result;
    delete image;
    return result;
}

void CameraImageFifo::updateAvailableLocked()
{
    if (m_ready.empty())
        m_flags.mask(~static_cast<uint32_t>(ImageAvailable));
    else
        m_flags.set(ImageAvailable);
}

int32_t CameraImageFifo::releaseOldestLocked()
{
    ResultImage* oldest = m_ready.front();
    m_freeNodes.splice(m_freeNodes.end(), m_ready, m_ready.begin());
    return releaseImage(oldest);
}

int32_t CameraImageFifo::appendImage(ResultImage* image)
{
    std::lock_guard<std::mutex> lock(m_readyMutex);
    while (static_cast<int32_t>(m_ready.size()) > m_maximum)
        releaseOldestLocked();
    if (m_freeNodes.empty()) {
        m_ready.push_back(image);
    } else {
        m_freeNodes.front() = image;
        m_ready.splice(m_ready.end(), m_freeNodes, m_freeNodes.begin());
    }
    ++m_received;
    updateAvailableLocked();
    return E_OK;
}

int32_t CameraImageFifo::getNextImage(ResultImage** image, int32_t timeoutMs)
{
    *image = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_readyMutex);
        if (m_waiting)
            return E_CAMERA_IMAGE_FIFO_ALREADY_WAITING;
        const uint32_t now = m_flags.waitFor(Aborted | Disabled, EventFlags::WaitAny, 0);
        if (now & Aborted)
            return E_CAMERA_IMAGE_FIFO_ABORTED;
        if (now & Disabled)
            return E_CAMERA_IMAGE_FIFO_WAIT_DISABLED;
        m_waiting = true;
    }
    constexpr uint32_t kWaited = ImageAvailable | Aborted | Disabled | ErrorPosted;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int32_t result = E_OK;
    std::list<ResultImage*> taken;
    for (;;) {
        int32_t left = timeoutMs;
        if (timeoutMs > 0) {
            const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            // Rounded up to one: 0 would mean waiting without limit.
            left = static_cast<int32_t>(std::max<int64_t>(rest.count(), 1));
        }
        const bool woken = m_flags.wait(kWaited, EventFlags::WaitAny, left) != 0;
        if (m_wokenHook)
            m_wokenHook();
        std::lock_guard<std::mutex> lock(m_readyMutex);
        // The flags as they are now, under the lock: a flush may have taken the image this wait
        // woke for, and its error or the disabling may have come with it.
        const uint32_t seen = woken ? m_flags.waitFor(kWaited, EventFlags::WaitAny, 0) : 0;
        if (woken && seen == 0) {
            // The image went with a plain flush: wait on for the rest of the time.
            if (timeoutMs == 0 || std::chrono::steady_clock::now() < deadline)
                continue;
        }
        if (seen == 0) {
            result = E_CAMERA_IMAGE_FIFO_GET_IMAGE_TIMEOUT;
        } else if (seen & Aborted) {
            result = E_CAMERA_IMAGE_FIFO_GET_ABORTED;
        } else if (seen & ErrorPosted) {
            result = m_postedError;
            m_flags.mask(~static_cast<uint32_t>(ErrorPosted));
        } else if (seen & Disabled) {
            result = E_CAMERA_IMAGE_FIFO_WAIT_DISABLED;
        } else if (m_ready.empty()) {
            result = E_CAMERA_IMAGE_FIFO_INTERNAL;
        } else {
            result = m_ready.front()->processingResult();
            // A failed image is never handed out.
            if (result < 0)
                releaseOldestLocked();
            else
                taken.splice(taken.end(), m_ready, m_ready.begin());
            updateAvailableLocked();
        }
        m_waiting = false;
        break;
    }
    if (!taken.empty()) {
        *image = taken.front();
        std::lock_guard<std::mutex> lock(m_heldMutex);
        m_held.splice(m_held.end(), taken);
    }
    return result;
}

int32_t CameraImageFifo::releaseUserImage(ResultImage* image)
{
    std::list<ResultImage*> node;
    {
        std::lock_guard<std::mutex> lock(m_heldMutex);
        const auto it = std::find(m_held.begin(), m_held.end(), image);
        if (it == m_held.end())
            return E_CAMERA_IMAGE_FIFO_IMAGE_NOT_FOUND;
        node.splice(node.end(), m_held, it);
    }
    const int32_t result = releaseImage(image);
    std::lock_guard<std::mutex> lock(m_readyMutex);
    m_freeNodes.splice(m_freeNodes.end(), node);
    return result;
}

int32_t CameraImageFifo::setSize(int32_t maximum)
{
    std::lock_guard<std::mutex> lock(m_readyMutex);
    m_maximum = maximum;
    while (static_cast<int32_t>(m_ready.size()) > m_maximum)
        releaseOldestLocked();
    updateAvailableLocked();
    return E_OK;
}

int32_t CameraImageFifo::disable()
{
    m_flags.set(Disabled);
    return E_OK;
}

int32_t CameraImageFifo::enable()
{
    m_flags.mask(~static_cast<uint32_t>(Disabled));
    return E_OK;
}

int32_t CameraImageFifo::clearError()
{
    m_flags.mask(~static_cast<uint32_t>(ErrorPosted));
    return E_OK;
}

int32_t CameraImageFifo::postError(int32_t code)
{
    {
        std::lock_guard<std::mutex> lock(m_readyMutex);
        m_postedError = code;
    }
    m_flags.set(ErrorPosted);
    return E_OK;
}

int32_t CameraImageFifo::abortWaiting()
{
    m_flags.set(Aborted);
    return E_OK;
}

int32_t CameraImageFifo::flush()
{
    std::lock_guard<std::mutex> lock(m_readyMutex);
    return flushLocked();
}

int32_t CameraImageFifo::flushLocked()
{
    int32_t result = E_OK;
    while (!m_ready.empty())
        result = releaseOldestLocked();
    updateAvailableLocked();
    m_flags.mask(~static_cast<uint32_t>(ErrorPosted));
    return result;
}

int32_t CameraImageFifo::flushWithError(int32_t code)
{
    // One step under the lock: a getter never finds the list emptied without the error beside it.
    std::lock_guard<std::mutex> lock(m_readyMutex);
    const int32_t result = flushLocked();
    if (result < 0)
        return result;
    m_postedError = code;
    m_flags.set(Disabled | ErrorPosted);
    return result;
}

void CameraImageFifo::setWokenHookForTesting(std::function<void()> hook)
{
    m_wokenHook = std::move(hook);
}

int32_t CameraImageFifo::received() const
{
    std::lock_guard<std::mutex> lock(m_readyMutex);
    return m_received;
}
