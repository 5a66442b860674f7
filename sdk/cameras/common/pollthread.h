#pragma once

#include "cameras/common/connectedcamera.h"
#include "common/base/eventflags.h"
#include "common/base/thread.h"

#include <cstdint>
#include <mutex>

// Finds cameras plugged in or pulled out for a camera-class library whose transport cannot tell
// it: once a second it lists the connected cameras, compares with the previous list and reports
// every camera gone (event 0) and then every camera new (event 1) through the callback, on its
// own thread. The cameras connected at start are taken as known.
class PollThread : public Threading::Thread
{
public:
    // listFunction is called with class index 0.
    explicit PollThread(ListConnectedCamerasFunction listFunction);
    ~PollThread() override;

    // -1007 when either is null; nothing changes then.
    int32_t setEventCallback(ClassDeviceEventCallback callback, void* userData);
    // -1007 unless list function, callback and user data are set; else the result of the first
    // list call, which becomes the baseline, and the thread runs.
    virtual int32_t startPolling();
    // Stops and joins a running thread; 0.
    virtual int32_t stop();

protected:
    void run() override;

private:
    enum StopBit : uint32_t
    {
        StopRequested = 1,
    };
    enum StateBit : uint32_t
    {
        Finished = 1,
        Running = 8,
    };

    void compare(const ConnectedCameraList& current);

    ListConnectedCamerasFunction m_listFunction;
    ClassDeviceEventCallback m_callback = nullptr;
    void* m_userData = nullptr;
    std::mutex m_mutex;
    EventFlags m_stopFlags;
    EventFlags m_stateFlags;
    ConnectedCameraList m_previous;
};
