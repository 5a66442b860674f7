#pragma once

#include <atomic>
#include <mutex>

// Core records and functions of the two mutexes. Every function returns a TKResult and raises
// XAssertion when handed a null record.
struct tk_mutex_t
{
    std::mutex mMutex;
};

struct tk_recursive_mutex_t
{
    std::mutex mMutex;
    std::atomic<long> mOwner{-1};  // thread id of the holder, -1 when free
    std::atomic<int> mLockCounter{0};
};

int tk_mutex_create(tk_mutex_t** ppMutex);
int tk_mutex_destroy(tk_mutex_t* pMutex);
int tk_mutex_lock(tk_mutex_t* pMutex);
int tk_mutex_trylock(tk_mutex_t* pMutex);
int tk_mutex_unlock(tk_mutex_t* pMutex);

int tk_recursive_mutex_create(tk_recursive_mutex_t** ppMutex);
int tk_recursive_mutex_destroy(tk_recursive_mutex_t* pMutex);
int tk_recursive_mutex_lock(tk_recursive_mutex_t* pMutex);
int tk_recursive_mutex_unlock(tk_recursive_mutex_t* pMutex);

// A plain mutex; lock waits without limit.
class TKMutex
{
public:
    TKMutex();
    ~TKMutex();
    TKMutex(const TKMutex&) = delete;
    TKMutex& operator=(const TKMutex&) = delete;

    int lock();
    int tryLock();  // TK_BUSY when held
    int unlock();

private:
    tk_mutex_t* mMutex = nullptr;
};

// A mutex the holder may lock again; the system mutex is taken once per outermost lock.
class TKRecursiveMutex
{
public:
    TKRecursiveMutex();
    ~TKRecursiveMutex();
    TKRecursiveMutex(const TKRecursiveMutex&) = delete;
    TKRecursiveMutex& operator=(const TKRecursiveMutex&) = delete;

    int lock();
    int unlock();  // XAssertion when not locked

private:
    tk_recursive_mutex_t* mMutex = nullptr;
};
