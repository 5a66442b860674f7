#pragma once

// Frame reception: frame requests to the camera, the frame layout that turns the selected
// sequence into DMA buffers inside the caller's frame memory, the start and abort of an
// acquisition, and the image thread that keeps those buffers submitted to the bus driver.
#include "cvhpd.h"
#include "cvhpdbufferpool.h"
#include "cvhpdthread.h"
#include "firecdefs.h"

#include <deque>
#include <vector>

class Device;

class RecvFrames : public CVhpd, public CVhpdThread
{
public:
    explicit RecvFrames(Device* device);
    ~RecvFrames() override;

    bool PrepareReception();
    // Camera result (0 success), -1 fault, -2 time-out.
    int SendFrameRequestC(const uint8_t request[48], uint8_t answer[192], int timeoutMs);
    int ConfigureFrameDo(const FRAME_FEATURES* features, int mode);
    int OpenFrameTransfer(FRAME_SEQUENCE* sequence);
    int QueryFrame(int32_t* record);
    int StartAcquisition(const ACQPARA* record);
    int AbortRequest();
    int CloseFrameTransfer();
    void ExitReception();
    void stopImageThread() { stop(); }

    void run() override;
    void wake() override;

    int mAbortTimeoutMs = 3000;
    int mLastError = 0;

    struct Sequence
    {
        uint32_t count = 0;
        FRAME_SEQUENCE_ENTRY entries[44] = {};
    };
    Sequence mCameraSequence;
    Sequence mSelection;
    uint32_t mPacketSize = 0;
    uint32_t mPacketCount = 0;
    bool mTooLarge = false;
    uint32_t mDmaCount = 0;
    uint32_t mLargestDma = 0;
    uint32_t mFramesPerCycle = 0;
    int mSubmitFailures = 0;
    uint64_t mReceivedBytes = 0;
    uint64_t mLastReceivedBytes = 0;
    uint64_t mExpectedPerCycle = 0;
    std::vector<uint32_t> mDmaSizes;

private:
    void internalAbort();
    // Withdraws the frame-request range and closes its channel.
    void releaseRequestChannel();
    bool layout(const ACQPARA* record);
    void bind();
    void IsoFunc();
    bool submitInitial();
    void resubmit();
    void handleCompleted(CVhpdBuffer* record);

    Device* mDevice;
    CVhpdBufferPool mDmaPool;
    CVhpd mRequestChannel;
    CVhpd mIdleChannel;
    CRITICAL_SECTION mAcqLock;
    CRITICAL_SECTION mRequestLock;
    uint64_t mRequestRangeStart = 0;
    uint32_t mRequestRangeLength = 0;
    HANDLE mStartEvent;
    HANDLE mLoopReady;
    HANDLE mReadyForNext;
    bool mAutomatic = false;
    vhpd::IsochAllocRes mIso{2, 0, 0, 0, 0, 0, 1};
    CVhpdBuffer mAnswer{4116};
    // The layout's inputs, to see whether a start changed them.
    uint32_t mPreviousBuffers = 0xFFFFFFFFu;
    std::vector<FRAME_BUFFER> mBuffers;
    std::vector<uint8_t> mHeaderSegments; // per segment of the cycle
    std::vector<uint32_t> mSegmentSizes;  // per segment of the cycle
    std::deque<CVhpdBuffer*> mInFlight;
    CVhpdBuffer* mLastSubmitted = nullptr;
    int mCurrentBuffer = -1;
    int mCurrentIndex = -1;
    int32_t mFramesPerBuffer = 1;
};
