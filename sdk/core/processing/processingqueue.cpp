/*
 * Hands raw images from the cameras to a waiting consumer through one list in arrival order, with
 * limits counted for each registered owner. After addCamera, append queues an image, swaps it for
 * a waiting one or hands it back, and getNext blocks on the event flags until takeNext can unlink
 * the head. m_lock guards the list, the free nodes and the counters; m_waitLock guards the number
 * of consumers inside getNext. ImageAvailable stays set while the list holds an image, Idle while
 * no consumer is counted in.
 */
#include "processing/processingqueue.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/utils/internimage.h"
#include "main/internimagecore.h"

#include <algorithm>

namespace {

// Kinds 0 and 1 are single images, 1 being the live one; 2 opens a series, 3 and 4 belong to the
// series opened before.
int32_t kindOf(const InternImage* image)
{
    return image->metaData().kind.value;
}

} // namespace

ProcessingQueue::ProcessingQueue()
{
    m_flags.set(Idle);
}

ProcessingQueue::~ProcessingQueue()
{
    m_flags.set(Aborted);
    // Aborted wakes the waiting consumers, and the last one to leave getNext sets Idle, so the
    // list is not torn down under a consumer still counted in.
    m_flags.waitForever(Idle, EventFlags::WaitAny);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        while (m_head) {
            Node* node = m_head;
            InternImageCore::destroy(node->image);
            unlinkNode(node);
        }
        // unlinkNode moved the pending nodes here, so this loop frees both those and the ones that
        // were already spare.
        while (m_free) {
            Node* node = m_free;
            m_free = node->next;
            delete node;
        }
    }
}

// The caller holds m_lock. The result points into a vector, so it must not be kept past the lock:
// addCamera and removeCamera can move the entries.
ProcessingQueue::CameraEntry* ProcessingQueue::findEntry(void* owner)
{
    for (CameraEntry& entry : m_cameras) {
        if (entry.owner == owner)
            return &entry;
    }
    return nullptr;
}

int32_t ProcessingQueue::addCamera(void* owner)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (findEntry(owner))
        return E_PROCESSING_QUEUE_CAMERA_ALREADY_KNOWN;
    m_cameras.push_back(CameraEntry{owner, 0, 0, false});
    return E_OK;
}

int32_t ProcessingQueue::removeCamera(void* owner)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto it = std::find_if(m_cameras.begin(), m_cameras.end(),
                                 [owner](const CameraEntry& entry) { return entry.owner == owner; });
    if (it == m_cameras.end())
        return E_PROCESSING_QUEUE_REMOVE_CAMERA_NOT_KNOWN;
    // Waiting nodes still refer to this owner's counters, so the images have to be taken or
    // dropped with removeCameraImages first.
    if (it->pendingCount != 0)
        return E_PROCESSING_QUEUE_CAMERA_HAS_IMAGES;
    m_cameras.erase(it);
    return E_OK;
}

int32_t ProcessingQueue::append(InternImage* image, Camera* camera)
{
    const int32_t kind = kindOf(image);
    void* owner = image->userData();
    InternImage* handBack = nullptr;
    int32_t result = E_OK;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        CameraEntry* entry = findEntry(owner);
        if (!entry) {
            handBack = image;
            result = E_PROCESSING_QUEUE_APPEND_CAMERA_NOT_KNOWN;
        } else if (kind == 1 && entry->pendingLiveCount >= 1) {
            // The camera's newest waiting image is replaced only when it is live.
            Node* newest = nullptr;
            // The walk goes on to the end because the last match is the newest image.
            for (Node* node = m_head; node; node = node->next) {
                if (node->camera == camera)
                    newest = node;
            }
            if (newest && newest->kind == 1) {
                handBack = newest->image;
                // The new frame inherits the old one's place in the list, so neither the counters
                // nor ImageAvailable change.
                newest->image = image;
            } else {
                // With a live frame and then a still waiting, the newest image is the still, so
                // the new live frame is refused with an error.
                handBack = image;
                result = E_PROCESSING_QUEUE_REPLACE_NOT_POSSIBLE;
            }
        } else {
            bool accepted = false;
            switch (kind) {
            case 0:
            case 1:
                accepted = entry->pendingCount < kMaxPendingPerCamera;
                break;
            case 2:
                // The first image decides for the whole series. With 4 images waiting it is
                // accepted as the fifth and the following kinds 3 and 4 pass even as sixth and
                // seventh; with 5 waiting it is refused, and so are they.
                accepted = entry->seriesAccepted = entry->pendingCount < kMaxPendingPerCamera;
                break;
            case 3:
            case 4:
                accepted = entry->seriesAccepted;
                break;
            default:
                break;
            }
            if (!accepted) {
                // A full queue is no error: result stays E_OK and the caller gets the code of
                // handing the image back.
                handBack = image;
            } else {
                Node* node = m_free;
                if (node)
                    m_free = node->next;
                else
                    node = new Node;
                *node = Node{camera, owner, image, nullptr, nullptr, kind};
                if (!m_head) {
                    m_head = node;
                } else {
                    Node* tail = m_head;
                    while (tail->next)
                        tail = tail->next;
                    tail->next = node;
                    node->previous = tail;
                }
                ++entry->pendingCount;
                if (kind == 1)
                    ++entry->pendingLiveCount;
                ++m_count;
                m_flags.set(ImageAvailable);
            }
        }
    }
    // m_lock is already released here, unlike in removeCameraImages, where destroy runs under it
    // and must not call back into the queue.
    if (handBack) {
        const int32_t handedBack = InternImageCore::destroy(handBack);
        if (result == E_OK)
            result = handedBack;
    }
    VEXCAM_CHECK(result);
    return result;
}

void ProcessingQueue::unlinkNode(Node* node)
{
    if (node->previous)
        node->previous->next = node->next;
    else
        m_head = node->next;
    if (node->next)
        node->next->previous = node->previous;
    // The flag is cleared under the same lock that append sets it under, so it cannot be lost
    // between a removal and a new image.
    if (--m_count == 0)
        m_flags.mask(~static_cast<uint32_t>(ImageAvailable));
    node->image = nullptr;
    node->previous = nullptr;
    node->next = m_free;
    m_free = node;
}

InternImage* ProcessingQueue::takeNext(Camera** camera, void (*takenHook)(void*, Camera*), void* hookContext)
{
    std::lock_guard<std::mutex> lock(m_lock);
    Node* node = m_head;
    if (!node)
        return nullptr;
    if (CameraEntry* entry = findEntry(node->owner)) {
        --entry->pendingCount;
        if (node->kind == 1)
            --entry->pendingLiveCount;
    }
    // Read before unlinkNode, which clears the node's image pointer; from here the caller owns the
    // image.
    InternImage* image = node->image;
    *camera = node->camera;
    if (takenHook)
        takenHook(hookContext, node->camera);
    unlinkNode(node);
    return image;
}

int32_t ProcessingQueue::getNext(InternImage** image, Camera** camera, void (*takenHook)(void*, Camera*),
                                 void* hookContext)
{
    {
        std::lock_guard<std::mutex> lock(m_waitLock);
        if (m_waiterCount++ == 0)
            m_flags.mask(~static_cast<uint32_t>(Idle));
    }
    InternImage* taken = nullptr;
    // The flag may be seen just before removeCameraImages or another consumer empties the list;
    // takeNext then returns null and the wait starts again. An abort wins even over images still
    // pending.
    while (!taken) {
        const uint32_t seen = m_flags.waitForever(ImageAvailable | Aborted, EventFlags::WaitAny);
        if (seen & Aborted)
            break;
        taken = takeNext(camera, takenHook, hookContext);
    }
    *image = taken;
    {
        std::lock_guard<std::mutex> lock(m_waitLock);
        if (--m_waiterCount == 0)
            m_flags.set(Idle);
    }
    return E_OK;
}

int32_t ProcessingQueue::removeCameraImages(Camera* camera)
{
    std::lock_guard<std::mutex> lock(m_lock);
    for (;;) {
        // Each search restarts at the head, because unlinkNode has redirected the removed node's
        // next pointer into the free list.
        Node* node = m_head;
        while (node && node->camera != camera)
            node = node->next;
        if (!node)
            break;
        if (CameraEntry* entry = findEntry(node->owner)) {
            --entry->pendingCount;
            if (node->kind == 1)
                --entry->pendingLiveCount;
        }
        InternImageCore::destroy(node->image);
        unlinkNode(node);
    }
    return E_OK;
}

int32_t ProcessingQueue::abortWaiting()
{
    // Nothing here clears the bit again, so later getNext calls also return at once with a null
    // image.
    m_flags.set(Aborted);
    return E_OK;
}
