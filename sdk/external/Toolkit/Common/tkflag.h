#pragma once

#include "tksysevent.h"

#include <cstdint>
#include <mutex>

// Core record of a flag word: the word, its waiters and the manual-reset event that wakes them,
// all under the system mutex.
struct tk_flag_t
{
    std::mutex mMutex;
    uint32_t mWord = 0;
    TKManualResetEvent mEvent;
    int32_t mWaiters = 0;
};

int tk_flag_create(tk_flag_t** ppFlag);
int tk_flag_destroy(tk_flag_t* pFlag);
int tk_flag_set(tk_flag_t* pFlag, uint32_t bits);
int tk_flag_clear(tk_flag_t* pFlag, uint32_t mask);
// timeoutMs kTKInfinite waits without limit; TK_FAILED with *out 0 when the time ran out.
int tk_flag_wait(tk_flag_t* pFlag, uint32_t bits, int mode, uint32_t timeoutMs, uint32_t* out);

// A 32-bit word of flags that threads set and wait for.
class TKFlag
{
public:
    // Bits of the wait mode.
    enum Mode : int
    {
        ClearOnMatch = 1,  // a successful wait clears the whole word
        Any = 2,           // any of the bits matches; otherwise all of them must be set
    };

    TKFlag();
    ~TKFlag();
    TKFlag(const TKFlag&) = delete;
    TKFlag& operator=(const TKFlag&) = delete;

    // ORs bits into the word and wakes every waiter.
    int set(uint32_t bits);
    // ANDs the word with mask.
    int clear(uint32_t mask);
    // Waits until the bits match (bits 0 never matches); out receives the matched word.
    int wait(uint32_t bits, int mode, uint32_t* out);
    // As wait, but gives up after timeoutMs with TK_FAILED and out 0.
    int waitTimeout(uint32_t bits, int mode, uint32_t timeoutMs, uint32_t* out);

private:
    tk_flag_t* mFlag = nullptr;
};
