#include "receivemsg.h"
#include "bufferedreception.h"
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

namespace {
const BufferedReceptionSpec kMessages{128, NotifyMessages, 3, FlagMessageAnnounced, FlagMessageRunning,
                                      "Message-Thread running, ThreadID=0x%8.8X\n"};
}

bool ReceiveMsg::PrepareReception(MessageHandler handler, void* argument)
{
    if (!handler)
        return false;
    mHandler = handler;
    mArgument = argument;
    return prepareBufferedReception(*mDevice, *this, mRangeStart, mRangeLength, kMessages);
}

void ReceiveMsg::ExitReception()
{
    Device& d = *mDevice;
    if (!d.mFlags.test(FlagOpen))
        return;
    mHandler = nullptr;
    exitBufferedReception(d, *this, mRangeStart, mRangeLength, kMessages, 0x80030000u);
    mArgument = nullptr;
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
