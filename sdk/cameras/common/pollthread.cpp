/*
 * Keeps a reference list of cameras and turns differences from it into callback calls.
 * setEventCallback has to come before startPolling, which takes the first list and starts the
 * thread; run then passes every list it could read to compare. stop raises StopRequested and waits
 * for Finished, which run sets on its way out. run also clears the list function, so a later
 * startPolling on the same object returns E_GENERAL_POINTER_ZERO.
 */
#include "cameras/common/pollthread.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"

#include <cstring>
#include <vector>

namespace {

constexpr int32_t kPollIntervalMs = 1000;

// The guid alone decides identity; a change in another field of an entry raises no event.
bool sameCamera(const ConnectedCameraEntry& a, const ConnectedCameraEntry& b)
{
    return std::memcmp(a.guid, b.guid, sizeof a.guid) == 0;
}

} // namespace

PollThread::PollThread(ListConnectedCamerasFunction listFunction) : m_listFunction(listFunction) {}

PollThread::~PollThread()
{
    stop();
    join();
}

int32_t PollThread::setEventCallback(ClassDeviceEventCallback callback, void* userData)
{
    if (!callback || !userData)
        return E_GENERAL_POINTER_ZERO;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_callback = callback;
    m_userData = userData;
    return E_OK;
}

int32_t PollThread::startPolling()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_listFunction || !m_callback || !m_userData)
        return E_GENERAL_POINTER_ZERO;
    m_previous.clear();
    // Filled before start(), while no poll thread uses m_previous. A failing call still lets the
    // thread start.
    const int32_t result = m_listFunction(0, &m_previous);
    m_stopFlags.mask(0);
    m_stateFlags.mask(0);
    start();
    return result;
}

int32_t PollThread::stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!isRunning())
        return E_OK;
    m_stopFlags.set(StopRequested);
    m_stateFlags.waitForever(Finished, EventFlags::WaitAny);
    join();
    return E_OK;
}

void PollThread::run()
{
    m_stateFlags.set(Running);
    ConnectedCameraList current;
    // A zero result means the interval passed without a stop request; a request ends the wait
    // early.
    while (m_stopFlags.waitFor(StopRequested, EventFlags::WaitAny, kPollIntervalMs) == 0) {
        current.clear();
        const int32_t result = m_listFunction ? m_listFunction(0, &current) : E_GENERAL_POINTER_ZERO;
        // A failing list call skips the cycle; the previous list stays the reference.
        if (!VEXCAM_CHECK(result))
            continue;
        compare(current);
    }
    m_listFunction = nullptr;
    m_stopFlags.set(StopRequested);
    m_stateFlags.set(Finished);
    m_stateFlags.mask(~static_cast<uint32_t>(Running));
}

void PollThread::compare(const ConnectedCameraList& current)
{
    // Entries pair off one to one: a guid listed once before and twice now gives one match and one
    // new camera.
    std::vector<bool> newUnmatched(current.size(), true);
    std::vector<bool> oldUnmatched(m_previous.size(), true);
    for (std::size_t n = 0; n < current.size(); ++n) {
        for (std::size_t p = 0; p < m_previous.size(); ++p) {
            if (newUnmatched[n] && oldUnmatched[p] && sameCamera(current[n], m_previous[p])) {
                newUnmatched[n] = false;
                oldUnmatched[p] = false;
            }
        }
    }
    for (std::size_t p = 0; p < m_previous.size(); ++p) {
        if (oldUnmatched[p])
            m_callback(&m_previous[p], 0, 0, m_userData);
    }
    for (std::size_t n = 0; n < current.size(); ++n) {
        if (newUnmatched[n])
            m_callback(&current[n], 0, 1, m_userData);
    }
    // Replaced only after the callbacks, because the removal events point into the old list.
    m_previous = current;
}
