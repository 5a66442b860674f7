#pragma once

#include "common/base/eventflags.h"
#include "common/base/thread.h"

#include <atomic>
#include <cstdint>
#include <thread>

class InternImage;

// What the image thread does with the camera; the Camera answers.
class CameraImageSource
{
public:
    virtual int32_t fetchImage(InternImage** image) = 0;
    virtual int32_t cancelFetch() = 0;
    virtual int32_t queueRawImage(InternImage* image) = 0;
    virtual int32_t handleFetchError(int32_t code) = 0;
    virtual int32_t releaseRawImage(InternImage* image) = 0;

protected:
    ~CameraImageSource() = default;
};

// One per open camera: while fetching is on, waits for the class's raw images and queues each
// for processing. A raw image fetched while fetching was being switched off goes straight back.
class CameraImageThread : public Threading::Thread
{
public:
    enum FlagBit : uint32_t
    {
        Fetch = 1,
        Exit = 2,
        Idle = 4,
        Exited = 8,
    };
    static constexpr int32_t kIdleWaitMs = 5000;

    explicit CameraImageThread(CameraImageSource* source);
    ~CameraImageThread() override;

    // Off cancels the class's get-image and waits up to 5 s for the thread to be idle (-1401 on
    // time-out); on the image thread itself the wait is skipped.
    int32_t setFetching(bool on);

protected:
    void run() override;

private:
    CameraImageSource* m_source;
    EventFlags m_flags;
    std::atomic<std::thread::id> m_threadId{};
};
