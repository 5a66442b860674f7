/*
 * Ties the shared queue and its thread together: the thread keeps a raw pointer to the queue, so
 * the queue is built first and freed last.
 */
#include "processing/processingmanager.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "main/camera.h"
#include "processing/imageprocessinginterface.h"
#include "processing/processingqueue.h"
#include "processing/processingthread.h"

ProcessingManager::ProcessingManager()
    : m_queue(std::make_unique<ProcessingQueue>()), m_thread(std::make_unique<ProcessingThread>(m_queue.get()))
{
}

ProcessingManager::~ProcessingManager()
{
    // Waiting is aborted before the thread is destroyed, so it is not left blocked on the queue.
    m_queue->abortWaiting();
    m_thread.reset();
    m_queue.reset();
}

int32_t ProcessingManager::flushCamera(Camera* camera)
{
    // Emptied first, so the thread finds no further queued image of this camera once the wait is
    // over.
    int32_t result = m_queue->removeCameraImages(camera);
    if (result >= 0)
        result = m_thread->waitWhileProcessing(camera);
    if (!VEXCAM_CHECK(result))
        return result;
    ImageProcessingInterface* adapter = camera->adapter();
    return adapter ? adapter->clearSeriesImages() : E_OK;
}
