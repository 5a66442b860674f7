#pragma once

#include "common/base/eventflags.h"

#include <cstdint>
#include <mutex>
#include <vector>

class Camera;
class InternImage;

// The SDK-wide queue of raw images between the cameras' image threads and the one processing
// thread. At most 5 images of a camera wait, except the middle and last images of an accepted
// scan series; a newer live frame replaces the camera's waiting live frame. Refused and replaced
// images go back to their camera before append returns.
class ProcessingQueue
{
public:
    ProcessingQueue();
    ~ProcessingQueue();
    ProcessingQueue(const ProcessingQueue&) = delete;
    ProcessingQueue& operator=(const ProcessingQueue&) = delete;

    int32_t addCamera(void* owner);
    int32_t removeCamera(void* owner);
    // Takes the image in every case: queued, or handed back.
    int32_t append(InternImage* image, Camera* camera);
    // Waits for the oldest pending image; null after abortWaiting. takenHook runs under the
    // queue's lock with the camera of the image taken, so a consumer can publish it atomically.
    int32_t getNext(InternImage** image, Camera** camera, void (*takenHook)(void*, Camera*) = nullptr,
                    void* hookContext = nullptr);
    int32_t removeCameraImages(Camera* camera);
    int32_t abortWaiting();

private:
    enum FlagBit : uint32_t
    {
        ImageAvailable = 1,
        Aborted = 2,
        Idle = 4,
    };

    struct Node
    {
        Camera* camera = nullptr;
        void* owner = nullptr;
        InternImage* image = nullptr;
        Node* next = nullptr;
        Node* previous = nullptr;
        int32_t kind = 0;
    };

    struct CameraEntry
    {
        void* owner = nullptr;
        int32_t pendingCount = 0;
        int32_t pendingLiveCount = 0;
        bool seriesAccepted = false;
    };

    static constexpr int32_t kMaxPendingPerCamera = 5;

    CameraEntry* findEntry(void* owner);
    // Under m_lock: the node leaves the pending list for the free list.
    void unlinkNode(Node* node);
    InternImage* takeNext(Camera** camera, void (*takenHook)(void*, Camera*), void* hookContext);

    std::mutex m_lock;
    EventFlags m_flags;
    std::mutex m_waitLock;
    int32_t m_waiterCount = 0;
    Node* m_head = nullptr;
    int32_t m_count = 0;
    Node* m_free = nullptr;
    std::vector<CameraEntry> m_cameras;
};
