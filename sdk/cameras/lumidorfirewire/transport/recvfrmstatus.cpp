#include "recvfrmstatus.h"
#include "bufferedreception.h"
#include "cameraregisters.h"
#include "device.h"
#include "firetrace.h"

#include <cstring>

RecvFrmStatus::RecvFrmStatus(Device* device) : mDevice(device)
{
    InitializeCriticalSection(&mStateLock);
    mBufferCount = 10;
    mBufferSize = 8;
}

RecvFrmStatus::~RecvFrmStatus()
{
    stop();
    DeleteCriticalSection(&mStateLock);
}

namespace {
const BufferedReceptionSpec kFrameStatus{8, NotifyFrameStatus, 7, FlagFrameStatusAnnounced, FlagFrameStatusRunning,
                                         "Framestatus-Thread running, ThreadID=0x%8.8X\n"};
}

bool RecvFrmStatus::PrepareReception()
{
    return prepareBufferedReception(*mDevice, *this, mRangeStart, mRangeLength, kFrameStatus);
}

void RecvFrmStatus::ExitReception()
{
    mHandler = nullptr;
    exitBufferedReception(*mDevice, *this, mRangeStart, mRangeLength, kFrameStatus, 0);
}

void RecvFrmStatus::onExit()
{
    FIRE_TRACE(mDevice->trace(FlagTraceGeneral), "Framestatus-Thread exits, mThreadID=%8.8X\n", threadId());
}

void RecvFrmStatus::reset()
{
    lockState();
    mStatusCounter = 0;
    unlockState();
}

bool RecvFrmStatus::beginAcquisition(const ACQPARA* record, uint32_t statusesPerCycle, bool automatic)
{
    if (!record)
        return false;
    lockState();
    mBuffers.clear();
    for (uint32_t i = 0; i < record->nBuffers; ++i) {
        if (!record->buffers[i]) {
            unlockState();
            return false;
        }
        mBuffers.push_back(*record->buffers[i]);
    }
    mContext = record->context;
    mStatusesPerCycle = statusesPerCycle;
    mStatusCounter = 0;
    mFrameBuffers = record->nBuffers;
    mAutomatic = automatic;
    mHandler = record->handler;
    unlockState();
    return true;
}

int RecvFrmStatus::processBuffer(CVhpdBuffer* buffer)
{
    if (buffer->mStatus != 0)
        return 0;
    Device& d = *mDevice;
    if (d.mFrameMode != 1 || buffer->mBytesTransferred < 8)
        return 1;
    const bool t = d.trace(FlagTraceFrames);
    const uint32_t q0 = loadBe32(buffer->mData), q1 = loadBe32(buffer->mData + 4);
    const int frameStatus = int((q0 >> 16) & 0xFF), userStatus = int(q1 >> 24);
    FIRE_TRACE(t, "\nfrmstatus=%d userstatus=%d\n", frameStatus, userStatus);
    FIRE_TRACE(t, "recFrmSta[1]=0x%8.8X\n", q1);
    // The search runs under the state lock; the handler gets a copy of the found record, so a
    // start replacing the copies meanwhile cannot pull it away, and no lock is held while it runs.
    lockState();
    FireCFrameHandler handler = mHandler;
    void* context = mContext;
    const bool lastOfCycle = mStatusCounter + 1 >= mStatusesPerCycle && !mAutomatic;
    int status = frameStatus == 254 ? userStatus : frameStatus;
    FRAME_BUFFER report{};
    bool found = false;
    if (frameStatus != 255 && handler && (frameStatus == 5 || frameStatus == 52)) {
        for (int attempt = 0; attempt < 5 && !found; ++attempt) {
            if (attempt)
                Sleep(1);
            const uint32_t count = d.mFrameBufferCount;
            const uint32_t start = count ? d.mFrameSearchStart.load() % count : 0;
            for (uint32_t k = 0; k < count && !found; ++k) {
                FrameBufferEntry& e = d.mFrameBuffers[(start + k) % count];
                if (e.received.load() >= e.expected && e.expected > 0) {
                    e.received = 0;
                    if (e.bufferIndex < mBuffers.size()) {
                        report = mBuffers[e.bufferIndex];
                        found = true;
                    }
                }
            }
            if (count)
                d.mFrameSearchStart = (start + 1) % count;
        }
        if (!found) {
            status = 7;
            FIRE_TRACE(t, "completed buffer not found\n");
        }
    }
    if (frameStatus == 5 || frameStatus == 52 || frameStatus == 254 || frameStatus == 255) {
        if (++mStatusCounter >= mStatusesPerCycle)
            mStatusCounter = 0;
    }
    unlockState();
    if (frameStatus != 255 && handler) {
        if (lastOfCycle && d.mFlags.test(FlagIsoStarted)) {
            for (int waited = 0; waited < 1000 && d.mFlags.test(FlagIsoStarted); ++waited)
                Sleep(1);
        }
        if ((handler = mHandler))
            handler(status, context, found ? &report : nullptr);
        if (found)
            FIRE_TRACE(t, "status=%d,frame for buffer %8.8X,HEADER=%4.4X\n", status,
                       uint32_t(reinterpret_cast<uintptr_t>(report.data)),
                       uint32_t(static_cast<uint8_t*>(report.data)[0] | (static_cast<uint8_t*>(report.data)[1] << 8)));
        else
            FIRE_TRACE(t, "status=%d for NULL-buffer\n", status);
    }
    return 1;
}
