#include "main/cameraimagethread.h"

#include "common/base/errorcodes.h"
#include "common/utils/internimage.h"

#include <cstdio>

CameraImageThread::CameraImageThread(CameraImageSource* source) : m_source(source)
{
    m_flags.set(Idle);
    start();
}

CameraImageThread::~CameraImageThread()
{
    m_flags.set(Exit);
    m_flags.waitFor(Exited, EventFlags::WaitAny, kIdleWaitMs);
    join();
}

int32_t CameraImageThread::setFetching(bool on)
{
    if (on) {
        m_flags.set(Fetch);
        return E_OK;
    }
    m_flags.mask(~static_cast<uint32_t>(Fetch));
    m_source->cancelFetch();
    if (std::this_thread::get_id() == m_threadId)
        return E_OK;
    if (m_flags.waitFor(Idle, EventFlags::WaitAny, kIdleWaitMs) == 0) {
        std::printf("warning timeout waiting for abortFetchImageFromCamera\n");
        return E_CAM_IMAGE_THREAD_WAIT_FOR_IDLE;
    }
    return E_OK;
}

void CameraImageThread::run()
{
    m_threadId = std::this_thread::get_id();
    for (;;) {
        const uint32_t woken = m_flags.waitForever(Fetch | Exit, EventFlags::WaitAny);
        if (woken & Exit)
            break;
        m_flags.mask(~static_cast<uint32_t>(Idle));
        InternImage* image = nullptr;
        const int32_t result = m_source->fetchImage(&image);
        const uint32_t now = m_flags.waitFor(Fetch | Exit, EventFlags::WaitAny, 0);
        const bool counts = (now & Fetch) && !(now & Exit);
        if (result >= 0 && image) {
            if (counts) {
                m_source->queueRawImage(image);
            } else {
                std::printf("===== %05d CameraImageThread: skip A: p=0x%p,\n", image->metaData().frameCounter.value,
                            image->getAssignedBuffer());
                m_source->releaseRawImage(image);
            }
        } else if (result < 0 && counts) {
            m_source->handleFetchError(result);
        }
        m_flags.set(Idle);
    }
    m_flags.set(Exited);
}
