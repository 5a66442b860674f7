/*
 * Keeps one process-wide set of switches that other code reads while it runs. The subtype list and
 * the waiting of blocked reads share one mutex.
 */
#include "mftesthooks.h"

#include "comtypes.h"

#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

namespace {
QMutex g_mutex;
QWaitCondition g_released;
QList<GUID> g_subtypes;
} // namespace

MfTestHooks& mfTestHooks()
{
    static MfTestHooks hooks;
    return hooks;
}

void MfTestHooks::restrictSubtypes(const QList<GUID>& subtypes)
{
    QMutexLocker locker(&g_mutex);
    g_subtypes = subtypes;
}

bool MfTestHooks::subtypeAllowed(const GUID& subtype) const
{
    QMutexLocker locker(&g_mutex);
    return g_subtypes.isEmpty() || g_subtypes.contains(subtype);
}

void MfTestHooks::releaseBlockedReads()
{
    QMutexLocker locker(&g_mutex);
    // Cleared under the mutex, so a waiter cannot test the flag and then miss the wake-up.
    blockReads = false;
    g_released.wakeAll();
}

void MfTestHooks::waitWhileReadsBlocked()
{
    QMutexLocker locker(&g_mutex);
    while (blockReads.load())
        g_released.wait(&g_mutex);
}

void MfTestHooks::reset()
{
    failStartup = false;
    throwOnSetInputMediaType = false;
    softwareH264Available = true;
    bottomUpBuffers = false;
    extraPitch = 0;
    no2DBuffer = false;
    noFrameRate = false;
    // Also wakes waiting reads, which storing false alone would not do.
    releaseBlockedReads();
    windowsVersion = 0x00C0;
    restrictSubtypes({});
}
