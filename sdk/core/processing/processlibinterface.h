#pragma once

#include "developmentfacade/bildentwicklunginterface1.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// One point of a light spectrum: equally spaced wavelengths with their values.
struct LightSpectrumPoint
{
    int32_t wavelength;
    double value;
};

// The camera's development facade with the processing lock that serialises all work on it,
// and the mapping of the facade's failures to SDK result codes.
class ProcessLibInterface : public BildEntwicklungInterface1
{
public:
    ProcessLibInterface();
    ~ProcessLibInterface() override;

    // After a Processing call: 0 for 0, else the code of the last failed function of the call's
    // record, -5702 when the record names none.
    int32_t checkLibraryResult(int32_t callResult);
    // -(3801 + k) for function k of 0 to 103, -3999 for any other number.
    static int32_t functionErrorCode(int32_t functionNumber);
    // The facade's answers of ProcessingPrm and the block selection as SDK codes.
    static int32_t libraryResultCode(int32_t answer);
    int32_t addLightSpectrum(const std::vector<LightSpectrumPoint>& points, int32_t* lightSourceIndex);
    // How often 1 doubles to reach block 6000's maximum sample value (0 for 1 or less).
    int32_t getSampleBits(int32_t* bits);

    // The processing lock, with the thread that holds it recorded for diagnosis.
    void lockProcessing();
    void unlockProcessing();
    bool holdsProcessingLock() const { return m_lockHolder.load() == std::this_thread::get_id(); }

private:
    std::mutex m_processingLock;
    std::atomic<std::thread::id> m_lockHolder{};
};

// Holds a facade's processing lock for a scope.
class ProcessingLockGuard
{
public:
    explicit ProcessingLockGuard(ProcessLibInterface& facade) : m_facade(facade) { m_facade.lockProcessing(); }
    ~ProcessingLockGuard() { m_facade.unlockProcessing(); }
    ProcessingLockGuard(const ProcessingLockGuard&) = delete;
    ProcessingLockGuard& operator=(const ProcessingLockGuard&) = delete;

private:
    ProcessLibInterface& m_facade;
};

// Holds the processing lock for a scope unless this thread holds it already: the camera holds it
// around its processing Ioctls, a direct caller of the adapter does not.
class ProcessingLockUnlessHeld
{
public:
    explicit ProcessingLockUnlessHeld(ProcessLibInterface& facade)
        : m_facade(facade), m_taken(!facade.holdsProcessingLock())
    {
        if (m_taken)
            m_facade.lockProcessing();
    }
    ~ProcessingLockUnlessHeld()
    {
        if (m_taken)
            m_facade.unlockProcessing();
    }
    ProcessingLockUnlessHeld(const ProcessingLockUnlessHeld&) = delete;
    ProcessingLockUnlessHeld& operator=(const ProcessingLockUnlessHeld&) = delete;

private:
    ProcessLibInterface& m_facade;
    bool m_taken;
};
