#pragma once

#include "common/base/eventflags.h"

#include <cstdint>
#include <mutex>

// A thread-safe queue of fixed-size elements with an optional maximum length. Readers wait for
// an element with a time limit; the producer is refused at the limit, never blocked.
class GenericQueue
{
public:
    GenericQueue(int32_t elementSize, int32_t maximumLength);
    ~GenericQueue();
    GenericQueue(const GenericQueue&) = delete;
    GenericQueue& operator=(const GenericQueue&) = delete;

    // Appends a copy of elementSize bytes; -3001 at the maximum length.
    int32_t append(const void* element);
    // Takes the first element into out, waiting at most timeoutMs (0: no limit): -3002 time-out,
    // -3003 waiting aborted, -3004 queue destroyed.
    int32_t get(void* out, int32_t timeoutMs);
    int32_t clear();
    // Makes every waiting reader return -3003; -3005 when they have not left within a second.
    int32_t releaseAllWaitingThreads();

private:
    enum Flag : uint32_t
    {
        DataAvailable = 1,
        Destroyed = 2,
        NoWaiter = 4,
        WaitAborted = 8,
    };

    struct Node
    {
        int32_t sequence;
        Node* next;
        uint8_t* data;
    };

    int32_t takeFirst(void* out);

    const int32_t m_elementSize;
    const int32_t m_maximumLength;
    int32_t m_count = 0;
    Node* m_first = nullptr;
    Node* m_last = nullptr;
    std::mutex m_listMutex;
    EventFlags m_flags;
    int32_t m_sequence = 0;
    std::mutex m_waiterMutex;
    int32_t m_waiters = 0;
};
