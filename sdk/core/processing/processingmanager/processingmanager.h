#pragma once

#include <cstdint>

// The SDK-wide processing queue and processing thread behind every camera. Created first and
// destroyed last by SdkMain.
// Interim: holds no queue and no thread yet; the processing pipeline fills in this class.
class ProcessingManager
{
public:
    ProcessingManager() = default;
    ~ProcessingManager() = default;
    ProcessingManager(const ProcessingManager&) = delete;
    ProcessingManager& operator=(const ProcessingManager&) = delete;

    // Part of the SDK's initialisation; does nothing and returns 0.
    int32_t init() { return 0; }
};
