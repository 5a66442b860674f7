#include "processing/pipelinechainedit.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/utils/miscfunctions.h"
#include "developmentfacade/parameterbloecke.h"
#include "processing/imageprocessinginterface.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kIoctlReadChain = 0x480;
constexpr uint32_t kIoctlSetArgument = 0x481;
constexpr uint32_t kIoctlSetSkip = 0x482;
// Stage columns of the facade's pipeline blocks.
constexpr int32_t kArgumentColumn = 3;
constexpr int32_t kSkipColumn = 4;
constexpr int32_t kSelectionBlock = 5000;
// Longer than any block or function name the facade hands out.
constexpr std::size_t kFacadeNameLength = ParameterBloecke::kNameLaenge;

struct VisitedPipeline
{
    int32_t id;
    int32_t position;  // its value's index in the selection block
};
constexpr VisitedPipeline kVisitOrder[] = {{1002, 10}, {1001, 9},  {1000, 0}, {1003, 11}, {3000, 2},  {12000, 6},
                                           {13000, 7}, {10000, 5}, {2000, 1}, {14000, 8},  {2001, 12}};

int32_t failed(int32_t code)
{
    VEXCAM_CHECK(code);
    return code;
}

void copyName(char (&target)[ChainEntry::kNameLength], const char* source)
{
    // Cut to the record's field, always terminated.
    std::memset(target, 0, sizeof target);
    std::memcpy(target, source, std::min(std::strlen(source), sizeof target - 1));
}

} // namespace

PipelineChainEdit::PipelineChainEdit(ImageProcessingInterface* adapter) : m_adapter(adapter)
{
    std::memset(m_entries, 0, sizeof m_entries);
}

int32_t PipelineChainEdit::ioctl(uint32_t code, const IoctlBuffers& buffers)
{
    switch (code) {
    case kIoctlReadChain: return readChain(buffers);
    case kIoctlSetArgument: return editStage(buffers, kArgumentColumn);
    case kIoctlSetSkip: return editStage(buffers, kSkipColumn);
    default: return failed(E_PIPELINE_CHAIN_EDIT_IOCTL_NOT_IMPLEMENTED);
    }
}

int32_t PipelineChainEdit::buildTable()
{
    ProcessingLockUnlessHeld lock(*m_adapter);
    m_count = 0;
    for (ChainEntry& entry : m_entries)
        entry.locked = 0;
    int selection[sizeof(ParameterBloecke::b5000) / sizeof(int)] = {};
    m_adapter->HoleParameter(kSelectionBlock, selection, nullptr);
    // Each pipeline logs its own failure; the last one visited gives the result.
    int32_t result = E_OK;
    for (const VisitedPipeline& pipeline : kVisitOrder)
        result = addPipeline(pipeline.id, selection[pipeline.position]);
    return result;
}

int32_t PipelineChainEdit::addPipeline(int32_t id, int32_t selection)
{
    if (selection < 0)
        return E_OK;
    int block[sizeof(ParameterBloecke::pipelines[0]) / sizeof(int)] = {};
    const int answer = m_adapter->HoleParameter(id, block, nullptr);
    if (answer != 0)
        return failed(ProcessLibInterface::libraryResultCode(answer));
    char pipelineName[kFacadeNameLength] = {};
    m_adapter->HoleParameterName(id, pipelineName);
    const int32_t stages = std::clamp(block[0], 0, ParameterBloecke::kMaxStufen);
    // The table holds kCapacity stages; further ones are not offered for editing.
    for (int32_t k = 0; k < stages && m_count < kCapacity; ++k) {
        const int* stage = block + 1 + 4 * k;
        ChainEntry& entry = m_entries[m_count++];
        entry = ChainEntry{id, selection, stage[0], k, stage[1], stage[2], stage[3], 0, {}, 0, {}, {}};
        copyName(entry.pipelineName, pipelineName);
        char functionName[kFacadeNameLength] = {};
        m_adapter->HoleFunktionsName(entry.function, functionName);
        copyName(entry.functionName, functionName);
        // The facade may write one value past a full list.
        int versions[ChainEntry::kMaxVersions + 1] = {};
        int count = 0;
        m_adapter->HoleFunktionsVersionen(entry.function, ChainEntry::kMaxVersions, &count, versions);
        entry.versionCount = std::clamp(count, 0, ChainEntry::kMaxVersions);
        std::copy_n(versions, entry.versionCount, entry.versions);
    }
    return E_OK;
}

int32_t PipelineChainEdit::readChain(const IoctlBuffers& buffers)
{
    if (!buffers.output || !buffers.outputSize)
        return failed(E_PIPELINE_CHAIN_EDIT_IOCTL_OUT_BUFFER);
    const int32_t built = buildTable();
    if (built < 0)
        return built;
    const int32_t total = kRecordSize * static_cast<int32_t>(m_count) + kHeaderSize;
    const int32_t size = *buffers.outputSize;
    auto* out = static_cast<uint8_t*>(buffers.output);
    if (size != 4 && size != kHeaderSize && size != total)
        return failed(E_PIPELINE_CHAIN_EDIT_OUT_SIZE);
    std::memcpy(out, &total, 4);
    if (size == 4)
        return E_OK;
    std::memcpy(out + 4, &m_count, 4);
    if (size == kHeaderSize)
        return E_OK;
    for (uint32_t i = 0; i < m_count; ++i) {
        const ChainEntry& entry = m_entries[i];
        uint8_t* record = out + kHeaderSize + static_cast<std::size_t>(kRecordSize) * i;
        std::memcpy(record, &entry.pipelineId, 7 * sizeof(int32_t));
        std::memcpy(record + 28, entry.versions, sizeof entry.versions);
        // 28 int32 after the versions are the caller's.
        std::memcpy(record + 540, &entry.versionCount, sizeof entry.versionCount);
        std::memcpy(record + 544, entry.pipelineName, sizeof entry.pipelineName);
        std::memcpy(record + 608, entry.functionName, sizeof entry.functionName);
    }
    return E_OK;
}

int32_t PipelineChainEdit::editStage(const IoctlBuffers& buffers, int32_t kind)
{
    if (!buffers.input)
        return failed(E_PIPELINE_CHAIN_EDIT_IOCTL_IN_BUFFER_NULL);
    if (buffers.inputSize != 8)
        return failed(E_PIPELINE_CHAIN_EDIT_IOCTL_IN_BUFFER_SIZE);
    uint32_t request[2] = {};
    std::memcpy(request, buffers.input, sizeof request);
    const uint32_t index = request[0];
    const auto value = static_cast<int32_t>(request[1]);
    ProcessingLockUnlessHeld lock(*m_adapter);
    if (index >= m_count)
        return failed(E_PIPELINE_CHAIN_EDIT_INVALID_FUNCTION);
    ChainEntry& entry = m_entries[index];
    const bool accepted = m_adapter->SetzeFunktionsStufenWert(entry.function, value, kind, false) == 0;
    if (kind == kSkipColumn) {
        if (accepted)
            entry.skip = value;
        // Locked whatever the facade answered: the filters keep their hands off.
        entry.locked = 1;
        return E_OK;
    }
    // A refused argument is reported, never passed off as set.
    if (!accepted)
        return failed(E_PIPELINE_CHAIN_EDIT_FUNCTION_NOT_SUPPORTED);
    entry.argument = value;
    return E_OK;
}

int32_t PipelineChainEdit::setFunctionSkip(int32_t function, int32_t skip, bool store)
{
    for (uint32_t i = m_count; i-- > 0;) {
        ChainEntry& entry = m_entries[i];
        if (entry.function != function)
            continue;
        if (!entry.locked && m_adapter->SetzeFunktionsStufenWert(function, skip, kSkipColumn, store) == 0)
            entry.skip = skip;
        return E_OK;
    }
    VEXCAM_CHECK(E_PIPELINE_CHAIN_EDIT_FUNCTION_NOT_FOUND);
    if (m_adapter->SetzeFunktionsStufenWert(function, skip, kSkipColumn, store) != 0)
        return E_PIPELINE_CHAIN_EDIT_FUNCTION_NOT_SUPPORTED;
    return E_OK;
}
