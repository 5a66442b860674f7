#pragma once

// The device's 64-bit flag word: shared by the administration, reception and frame threads, so
// it changes only by atomic or/and.
#include <atomic>
#include <cstdint>

class DeviceFlags
{
public:
    bool test(int bit) const { return (m_word.load() >> bit) & 1u; }
    void set(int bit) { m_word.fetch_or(uint64_t(1) << bit); }
    void clear(int bit) { m_word.fetch_and(~(uint64_t(1) << bit)); }
    void assign(int bit, bool on) { on ? set(bit) : clear(bit); }
    void clearAll() { m_word.store(0); }
    uint64_t word() const { return m_word.load(); }
    // Bits 24..31 (the trace mask) from the same bits of value.
    void setTraceMask(uint32_t value)
    {
        m_word.fetch_and(~uint64_t(0xFF000000u));
        m_word.fetch_or(uint64_t(value & 0xFF000000u));
    }

private:
    std::atomic<uint64_t> m_word{0};
};

enum DeviceFlag : int
{
    FlagOpen = 0,
    FlagOwned = 1,
    FlagOwnIdWritten = 2,
    FlagCameraInfoValid = 3,
    FlagCommandRangeAnnounced = 4,
    FlagCommandRangeSetUp = 5,
    FlagResponseRunning = 6,
    FlagResponseAnnounced = 7,
    FlagDataChannelOpen = 8,
    FlagCompletionChannelOpen = 9,
    FlagMessageAnnounced = 10,
    FlagMessageRunning = 11,
    FlagFrameRequestAnnounced = 12,
    FlagFrameStatusAnnounced = 13,
    FlagFrameStatusRunning = 14,
    FlagImageThreadRunning = 15,
    FlagIsoStarted = 16,
    FlagStopRequested = 18,
    FlagIsoResources = 19,
    FlagReceptionMayStart = 20,
    FlagReceptionOnly = 21,
    FlagFrameTransferOpen = 23,
    FlagTraceHeader = 24,
    FlagTraceData = 28,
    FlagTraceCommands = 29,
    FlagTraceGeneral = 30,
    FlagTraceFrames = 31,
    FlagFrameState = 34,
    FlagStatusArea = 48,
    FlagHostNotifications = 49,
    FlagSelectionBuilt = 50,
    FlagSelectionUnchanged = 51,
    FlagReceptionRunning = 53,
    FlagAbortPending = 54,
    FlagAbortSent = 55,
};
