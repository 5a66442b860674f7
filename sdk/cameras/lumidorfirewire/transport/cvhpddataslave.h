#pragma once

// A buffered range with a reception thread that keeps every pool buffer submitted and hands
// completed buffers over strictly in submission order.
#include "cvhpdasyncslave.h"
#include "cvhpdthread.h"

class CVhpdDataSlave : public CVhpdAsyncSlave, public CVhpdThread
{
public:
    ~CVhpdDataSlave() override;
    // 0 refuses the buffer (it goes back to the pool and submitting stops).
    virtual int prepareBuffer(CVhpdBuffer*) { return 1; }
    // 0 ends the reception loop.
    virtual int processBuffer(CVhpdBuffer*) { return 1; }

    void run() override;
    void wake() override { AbortRequests(); }
};
