#pragma once

#include <cstdint>
#include <memory>

class Camera;
class ProcessingQueue;
class ProcessingThread;

// The SDK-wide processing queue and the one processing thread behind every camera. Created
// first and destroyed last by SdkMain.
class ProcessingManager
{
public:
    ProcessingManager();
    ~ProcessingManager();
    ProcessingManager(const ProcessingManager&) = delete;
    ProcessingManager& operator=(const ProcessingManager&) = delete;

    // Part of the SDK's initialisation; 0.
    int32_t init() { return 0; }
    // Drops the camera's waiting raw images, waits until the thread no longer works on the
    // camera, then hands back an unfinished scan series.
    int32_t flushCamera(Camera* camera);

    ProcessingQueue* queue() const { return m_queue.get(); }
    ProcessingThread* thread() const { return m_thread.get(); }

private:
    std::unique_ptr<ProcessingQueue> m_queue;
    std::unique_ptr<ProcessingThread> m_thread;
};
