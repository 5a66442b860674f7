#include "receivemsg.h"
#include "cameraregisters.h"
#include "device.h"
#include "firetrace.h"

#include <cstring>

ReceiveMsg::ReceiveMsg(Device* device) : mDevice(device)
{
    mBufferCount = 10;
    mBufferSize = 128;
}

ReceiveMsg::~ReceiveMsg()
{
    stop();
}

bool ReceiveMsg::PrepareReception(MessageHandler handler, void* argument)
{
    if (!handler)
        return false;
    Device& d = *mDevice;
    mHandler = handler;
    mArgument = argument;
    if (OpenInterface(d.mIndex, d.mList, &d.mClass) != 0)
        return false;
    vhpd::RangeRecord record{0, 0, 128, 2, 32, 0};
    if (!d.mOwner->ranges().allocate(*this, record))
        return false;
    FreeAddressRange();
    mRangeStart = record.start;
    mRangeLength = 128;
    if (announceRange(*this, record.start, NotifyMessages) != 0) {
        d.mOwner->ranges().release(mRangeStart, mRangeLength);
        mRangeLength = 0;
        return false;
    }
    d.mFlags.set(FlagMessageAnnounced);
    if (Setup(record.start, 128, record.start + 3, 2, 32, 10, 128) != 0)
        return false;
    start();
    FIRE_TRACE(d.trace(FlagTraceGeneral), "Message-Thread running, ThreadID=0x%8.8X\n", threadId());
    d.mFlags.set(FlagMessageRunning);
    return true;
}

void ReceiveMsg::ExitReception()
{
    Device& d = *mDevice;
    if (!d.mFlags.test(FlagOpen))
        return;
    mHandler = nullptr;
    if (d.mFlags.test(FlagMessageRunning)) {
        writeNotificationAddress(*this, 0, 0x80030000u);
        stop();
        Release();
        Close();
        d.mFlags.clear(FlagMessageRunning);
    }
    mHandler = nullptr;
    mArgument = nullptr;
    if (d.mFlags.test(FlagMessageAnnounced)) {
        d.mOwner->ranges().release(mRangeStart, mRangeLength);
        mRangeLength = 0;
        d.mFlags.clear(FlagMessageAnnounced);
    }
    Close();
    FIRE_TRACE(d.trace(FlagTraceGeneral), "ReceiveMsg::ExitReception() end\n");
}

int ReceiveMsg::processBuffer(CVhpdBuffer* buffer)
{
    if (buffer->mStatus != 0)
        return 0;
    memset(mMessage, 0, sizeof mMessage);
    memcpy(mMessage, buffer->mData, std::min<DWORD>(buffer->mBytesTransferred, sizeof mMessage));
    vhpd::swapQuadlets(mMessage, sizeof mMessage);
    if (MessageHandler handler = mHandler)
        handler(0, mArgument, mMessage);
    return 1;
}

void ReceiveMsg::onExit()
{
    FIRE_TRACE(mDevice->trace(FlagTraceGeneral), "Message-Thread exits, mThreadID=%8.8X\n", threadId());
}
