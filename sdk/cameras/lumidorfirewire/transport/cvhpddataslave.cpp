#include "cvhpddataslave.h"

CVhpdDataSlave::~CVhpdDataSlave()
{
    stop();
}

void CVhpdDataSlave::run()
{
    if (mPool.freeCount() == 0)
        return;
    mHead = mTail = nullptr;
    auto append = [this](CVhpdBuffer* b) {
        b->mNext = nullptr;
        if (mTail)
            mTail->mNext = b;
        else
            mHead = b;
        mTail = b;
    };
    bool go = !stopRequested();
    while (go) {
        bool refused = false;
        while (CVhpdBuffer* b = mPool.get()) {
            b->mRequestLength = b->mCapacity;
            if (!prepareBuffer(b)) {
                mPool.put(b);
                refused = true;
                break;
            }
            SubmitSlaveBuffer(b);
            append(b);
        }
        if (!mHead || refused)
            break;
        CVhpdBuffer* oldest = mHead;
        WaitRequest(oldest, INFINITE);
        const int more = processBuffer(oldest);
        mHead = oldest->mNext;
        if (!mHead)
            mTail = nullptr;
        mPool.put(oldest);
        go = more && !stopRequested();
    }
    CancelRequests();
    while (CVhpdBuffer* b = mHead) {
        WaitRequest(b, INFINITE);
        mHead = b->mNext;
        mPool.put(b);
    }
    mTail = nullptr;
}
