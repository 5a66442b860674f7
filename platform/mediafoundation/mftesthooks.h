#pragma once

#include <QList>

#include <atomic>

struct GUID;

// Switches for tests of the callers; the plug-in never sets them. Defaults behave normally.
struct MfTestHooks
{
    std::atomic<bool> failStartup{false};
    std::atomic<bool> throwOnSetInputMediaType{false};
    std::atomic<bool> softwareH264Available{true};
    // Source reader: rows bottom-up, extra pitch bytes, plain buffers only, no frame rate.
    std::atomic<bool> bottomUpBuffers{false};
    std::atomic<int> extraPitch{0};
    std::atomic<bool> no2DBuffer{false};
    std::atomic<bool> noFrameRate{false};
    // Source reader: ReadSample waits until released.
    std::atomic<bool> blockReads{false};
    std::atomic<unsigned> windowsVersion{0x00C0};

    // Output subtypes the source reader accepts; empty = all of its table.
    void restrictSubtypes(const QList<GUID>& subtypes);
    bool subtypeAllowed(const GUID& subtype) const;
    void releaseBlockedReads();
    void waitWhileReadsBlocked();
    void reset();
};

MfTestHooks& mfTestHooks();
