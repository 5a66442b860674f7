#pragma once

#include <cstdint>

class ImageProcessingInterface;
struct IoctlBuffers;

// One stage of a pipeline in use, as a client sees and edits it.
struct ChainEntry
{
    static constexpr int32_t kMaxVersions = 100;
    static constexpr int32_t kNameLength = 64;

    int32_t pipelineId;
    int32_t selection;
    int32_t function;
    int32_t stageIndex;
    int32_t version;
    int32_t argument;
    int32_t skip;
    // Set by a client's skip edit; the filters then leave the stage alone.
    int32_t locked;
    int32_t versions[kMaxVersions];
    int32_t versionCount;
    char pipelineName[kNameLength];
    char functionName[kNameLength];
};

// The development facade's processing chain for clients (Ioctls 0x480 read, 0x481 set a stage
// argument, 0x482 set a skip flag and lock it) and for the filters, which switch stages through
// setFunctionSkip without overriding a client's lock. One per development adapter.
class PipelineChainEdit
{
public:
    static constexpr uint32_t kCapacity = 100;
    static constexpr int32_t kRecordSize = 672;
    static constexpr int32_t kHeaderSize = 8;

    explicit PipelineChainEdit(ImageProcessingInterface* adapter);

    // -4402 for a code other than 0x480 to 0x482.
    int32_t ioctl(uint32_t code, const IoctlBuffers& buffers);
    // Runs with the processing lock held by the caller. Switches the function's stage unless a
    // client locked it; -4408 when the facade refuses a function the table does not hold.
    int32_t setFunctionSkip(int32_t function, int32_t skip, bool store);
    // Forgets the table (the pipelines it describes were replaced); caller holds the lock.
    void clear() { m_count = 0; }

    uint32_t count() const { return m_count; }
    const ChainEntry& entry(uint32_t index) const { return m_entries[index]; }

private:
    int32_t buildTable();
    int32_t addPipeline(int32_t id, int32_t selection);
    int32_t readChain(const IoctlBuffers& buffers);
    int32_t editStage(const IoctlBuffers& buffers, int32_t kind);

    ImageProcessingInterface* m_adapter;
    uint32_t m_count = 0;
    ChainEntry m_entries[kCapacity];
};
