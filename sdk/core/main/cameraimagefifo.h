#pragma once

#include "common/base/eventflags.h"

#include <cstdint>
#include <functional>
#include <list>
#include <mutex>

class ResultImage;

// An open camera's result images between the processing thread and get-image. Ready images wait
// oldest first; a handed-out image is held until release-image. A consumer that falls behind
// loses the oldest images. List nodes are recycled, so steady acquisition allocates none.
class CameraImageFifo
{
public:
    enum FlagBit : uint32_t
    {
        ImageAvailable = 1,
        Aborted = 2,
        Disabled = 4,
        ErrorPosted = 8,
    };
    static constexpr int32_t kDefaultMaximum = 5;

    CameraImageFifo();
    ~CameraImageFifo();
    CameraImageFifo(const CameraImageFifo&) = delete;
    CameraImageFifo& operator=(const CameraImageFifo&) = delete;

    // Trims while more than the maximum are ready, then appends: maximum + 1 remain. Always 0.
    int32_t appendImage(ResultImage* image);
    // timeoutMs 0 waits without limit. A failed image is released and its code returned.
    int32_t getNextImage(ResultImage** image, int32_t timeoutMs);
    int32_t releaseUserImage(ResultImage* image);
    int32_t setSize(int32_t maximum);
    int32_t disable();
    int32_t enable();
    int32_t clearError();
    int32_t postError(int32_t code);
    int32_t abortWaiting();
    int32_t flush();
    int32_t flushWithError(int32_t code);

    int32_t received() const;

    // Test hook: runs on the getter's thread each time its wait ends, before it takes the list's
    // lock, so that a test can change the FIFO in just that gap. Set while no getter waits.
    void setWokenHookForTesting(std::function<void()> hook);

private:
    // Releases an image: its memory, then the object (kept alive and logged when that fails).
    static int32_t releaseImage(ResultImage* image);
    // Under the ready mutex: releases the oldest ready image; its node goes to the free nodes.
    int32_t releaseOldestLocked();
    int32_t flushLocked();
    void updateAvailableLocked();

    mutable std::mutex m_readyMutex;
    EventFlags m_flags;
    std::list<ResultImage*> m_ready;
    bool m_waiting = false;
    int32_t m_postedError = 0;
    std::list<ResultImage*> m_held;
    std::mutex m_heldMutex;
    std::list<ResultImage*> m_freeNodes;
    int32_t m_maximum = kDefaultMaximum;
    int32_t m_received = 0;
    std::function<void()> m_wokenHook;
};
