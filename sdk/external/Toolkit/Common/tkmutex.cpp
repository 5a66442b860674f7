/*
 * Implements a plain and a recursive mutex as core functions on heap records, with classes that
 * own one record each and forward to them. A failed allocation comes back as a result code, which
 * the class constructors turn into an exception. The recursive kind adds an owner and a depth, so
 * that only the outermost lock and unlock touch the system mutex.
 */
#include "tkmutex.h"

#include "tkbase.h"
#include "tkexceptions.h"

#include <new>

int tk_mutex_create(tk_mutex_t** ppMutex)
{
    TK_ASSERT(ppMutex != nullptr);
    *ppMutex = new (std::nothrow) tk_mutex_t;
    return *ppMutex ? TK_OK : TK_NO_RESOURCES;
}

// The mutex must be free: destroying a held std::mutex is undefined.
int tk_mutex_destroy(tk_mutex_t* pMutex)
{
    TK_ASSERT(pMutex != nullptr);
    delete pMutex;
    return TK_OK;
}

// The holder must not lock again; that is undefined for std::mutex, and TKRecursiveMutex serves
// that case.
int tk_mutex_lock(tk_mutex_t* pMutex)
{
    TK_ASSERT(pMutex != nullptr);
    pMutex->mMutex.lock();
    return TK_OK;
}

int tk_mutex_trylock(tk_mutex_t* pMutex)
{
    TK_ASSERT(pMutex != nullptr);
    return pMutex->mMutex.try_lock() ? TK_OK : TK_BUSY;
}

int tk_mutex_unlock(tk_mutex_t* pMutex)
{
    TK_ASSERT(pMutex != nullptr);
    pMutex->mMutex.unlock();
    return TK_OK;
}

int tk_recursive_mutex_create(tk_recursive_mutex_t** ppMutex)
{
    TK_ASSERT(ppMutex != nullptr);
    *ppMutex = new (std::nothrow) tk_recursive_mutex_t;
    return *ppMutex ? TK_OK : TK_NO_RESOURCES;
}

int tk_recursive_mutex_destroy(tk_recursive_mutex_t* pMutex)
{
    TK_ASSERT(pMutex != nullptr);
    delete pMutex;
    return TK_OK;
}

// The owner and depth are read before the mutex is held, hence atomics. A thread can find its own
// id there only while it is the holder, so a match means the mutex is already its own.
int tk_recursive_mutex_lock(tk_recursive_mutex_t* pMutex)
{
    TK_ASSERT(pMutex != nullptr);
    const long self = tkGetThreadId();
    if (pMutex->mLockCounter == 0 || pMutex->mOwner != self) {
        pMutex->mMutex.lock();
        pMutex->mOwner = self;
    }
    ++pMutex->mLockCounter;
    return TK_OK;
}

// The caller must be the holder. Two locks and two unlocks take the depth through 1, 2, 1, 0, and
// only the last step frees the mutex.
int tk_recursive_mutex_unlock(tk_recursive_mutex_t* pMutex)
{
    TK_ASSERT(pMutex != nullptr);
    TK_ASSERT(pMutex->mLockCounter > 0);
    if (--pMutex->mLockCounter == 0) {
        // Cleared before the release; afterwards it could overwrite the id that the next holder
        // has just stored.
        pMutex->mOwner = -1;
        pMutex->mMutex.unlock();
    }
    return TK_OK;
}

TKMutex::TKMutex()
{
    if (tk_mutex_create(&mMutex) != TK_OK)
        tkFailPrimitive("TKMutex::TKMutex() tk_mutex_create()");
}

// Runs only for a fully constructed object, so not after the constructor has thrown.
TKMutex::~TKMutex()
{
    if (tk_mutex_destroy(mMutex) != TK_OK)
        tkReportPrimitive("TKMutex::~TKMutex() tk_mutex_destroy()");
}

int TKMutex::lock()
{
    return tk_mutex_lock(mMutex);
}

int TKMutex::tryLock()
{
    return tk_mutex_trylock(mMutex);
}

int TKMutex::unlock()
{
    return tk_mutex_unlock(mMutex);
}

TKRecursiveMutex::TKRecursiveMutex()
{
    if (tk_recursive_mutex_create(&mMutex) != TK_OK)
        tkFailPrimitive("TKRecursiveMutex::TKRecursiveMutex() tk_recursive_mutex_create()");
}

TKRecursiveMutex::~TKRecursiveMutex()
{
    if (tk_recursive_mutex_destroy(mMutex) != TK_OK)
        tkReportPrimitive("TKRecursiveMutex::~TKRecursiveMutex() tk_recursive_mutex_destroy()");
}

int TKRecursiveMutex::lock()
{
    return tk_recursive_mutex_lock(mMutex);
}

int TKRecursiveMutex::unlock()
{
    return tk_recursive_mutex_unlock(mMutex);
}
