#include "receivecmdresponse.h"
#include "cameraregisters.h"
#include "device.h"
#include "fireids.h"
#include "firetrace.h"

#include <cstring>

ReceiveCmdResponse::ReceiveCmdResponse(Device* device) : mDevice(device)
{
    InitializeCriticalSection(&mLock);
    mBufferCount = 10;
    mBufferSize = 132;
}

ReceiveCmdResponse::~ReceiveCmdResponse()
{
    stop();
    DeleteCriticalSection(&mLock);
}

uint16_t ReceiveCmdResponse::enterPending(CommandRecord* record)
{
    const uint16_t tag = mNextTag;
    mNextTag = uint16_t((mNextTag + 1) & 0x1FFF);
    mPending[tag] = Pending{record->target, 2, tag, record};
    return tag;
}

bool ReceiveCmdResponse::PrepareReception()
{
    Device& d = *mDevice;
    const bool t = d.trace(FlagTraceGeneral);
    char guid[64];
    formatWindowsGuid(guid, d.mClass);
    FIRE_TRACE(t, "ReceiveCmdResponse::PrepareReception() start\n");
    FIRE_TRACE(t, "%s", guid);
    DWORD status = OpenInterface(d.mIndex, d.mList, &d.mClass);
    if (status == VHPD_ALREADY_OPEN) {
        Close();
        status = OpenInterface(d.mIndex, d.mList, &d.mClass);
    }
    if (status != 0) {
        FIRE_TRACE(t, "ReceiveCmdResponse::Open failed vhpdstate=%8.8X\n", status);
        FIRE_TRACE(t, "DevNmb=%d, DevList=%8.8lX\n", d.mIndex, static_cast<unsigned long>(reinterpret_cast<uintptr_t>(d.mList)));
        FIRE_TRACE(t, "%s", guid);
        return false;
    }
    FIRE_TRACE(t, "ReceiveCmdResponse::PrepareReception() Open OK\n");
    vhpd::RangeRecord record{0, 0, 132, 2, 32, 0};
    if (!d.mOwner->ranges().allocate(*this, record)) {
        FIRE_TRACE(t, "ReceiveCmdResponse::PrepareReception() Mapping failed\n");
        return false;
    }
    if (FreeAddressRange() != 0)
        FIRE_TRACE(t, "ReceiveCmdResponse::FreeAddressRange() failed\n");
    mRangeStart = record.start;
    mRangeLength = 132;
    status = announceRange(*this, record.start, NotifyListedResponses);
    if (status != 0)
        status = announceRange(*this, record.start, NotifyListedResponses);
    if (status != 0) {
        FIRE_TRACE(t, "ReceiveCmdResponse::PrepareReception() Type_B failed\n");
        FIRE_TRACE(t, "vhpdstate=%8.8X, BytesWritten=%ld\n", status, 0L);
        d.mOwner->ranges().release(mRangeStart, mRangeLength);
        mRangeLength = 0;
        return false;
    }
    d.mFlags.set(FlagResponseAnnounced);
    if (Setup(record.start, 132, record.start + 131, 2, 32, 10, 132) != 0) {
        FIRE_TRACE(t, "ReceiveCmdResponse::PrepareReception() Setup failed\n");
        return false;
    }
    start();
    FIRE_TRACE(t, "Command-Thread running, ThreadID=0x%8.8X\n", threadId());
    d.mFlags.set(FlagResponseRunning);
    return true;
}

void ReceiveCmdResponse::ExitReception()
{
    Device& d = *mDevice;
    EnterCriticalSection(&mLock);
    mPending.clear();
    mCallback = nullptr;
    mContext = nullptr;
    LeaveCriticalSection(&mLock);
    if (d.mFlags.test(FlagResponseRunning)) {
        writeNotificationAddress(*this, 0, 0x80020000u);
        DisableAddressRange();
        stop();
        Release();
        Close();
        d.mFlags.clear(FlagResponseRunning);
    }
    if (d.mFlags.test(FlagResponseAnnounced)) {
        d.mOwner->ranges().release(mRangeStart, mRangeLength);
        mRangeLength = 0;
        d.mFlags.clear(FlagResponseAnnounced);
    }
    Close();
    FIRE_TRACE(d.trace(FlagTraceGeneral), "ReceiveCmdResponse::ExitReception() end\n");
}

int ReceiveCmdResponse::processBuffer(CVhpdBuffer* buffer)
{
    if (buffer->mStatus != 0)
        return 0;
    uint8_t answer[132] = {};
    memcpy(answer, buffer->mData, std::min<DWORD>(buffer->mBytesTransferred, sizeof answer));
    vhpd::swapQuadlets(answer, sizeof answer);
    const uint16_t tag = uint16_t(answer[2] | (answer[3] << 8));
    EnterCriticalSection(&mLock);
    auto it = mPending.find(uint16_t(tag & 0x1FFF));
    if (it != mPending.end()) {
        const Pending& p = it->second;
        if (p.target == answer[0] && p.kind == answer[1] && p.record->command[0] == answer[4]
            && (tag & 0x3FFF) == p.tag) {
            CommandRecord* record = p.record;
            memcpy(record->answer, answer + 4, 128);
            mPending.erase(it);
            if (mCallback)
                mCallback(0, mContext, record);
        }
    }
    LeaveCriticalSection(&mLock);
    return 1;
}

void ReceiveCmdResponse::onExit()
{
    FIRE_TRACE(mDevice->trace(FlagTraceGeneral), "Command-Thread exits, mThreadID=%8.8X\n", threadId());
}
