/*
 * Answers parameter, image mode and job calls from one scripted state shared by the whole process.
 * The bool functions return whether they dealt with the call. Where there is a result pointer the
 * SDK status travels through it, so a call can be dealt with and still fail, while false lets the
 * caller try its next source. Functions that use the state take its lock themselves, except
 * logNamed, which expects it held. The mutex is not recursive, so a helper that locks must not be
 * called under the lock.
 */
#include "fakeparams.h"

#include "api/parameternames.h"

#include "Vexcam.h"

#include <cstdio>
#include <cstring>

namespace fakesdk {

State& state()
{
    static State s;
    return s;
}

void logNamed(State& s, uint32_t id, const double* values, int count)
{
    // Values follow as %g text, six significant digits: 2592 stays "2592", but 1234567 becomes
    // "1.23457e+06".
    s.named += parameterName(id);
    s.named += " =";
    for (int i = 0; i < count; ++i) {
        char text[32];
        snprintf(text, sizeof text, " %g", values[i]);
        s.named += text;
    }
    s.named += '\n';
}

void logSet(uint32_t id, const double* values, int count)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    logNamed(s, id, values, count);
}

bool readParameter(uint32_t id, int query, double* values, int count)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.parameters.find(id);
    if (it == s.parameters.end() || !it->second.available)
        return false;
    const Parameter& p = it->second;
    // A query other than 1 or 2 reads the current values.
    const std::vector<double>& source = query == 1 ? p.minimum : query == 2 ? p.maximum : p.current;
    if (source.empty() || count <= 0)
        return false;
    // When more values are asked for than are stored, the last one repeats: {5, 7} read with count
    // 4 gives 5, 7, 7, 7.
    for (int i = 0; i < count; ++i)
        values[i] = source[size_t(i) < source.size() ? size_t(i) : source.size() - 1];
    return true;
}

bool removed(uint32_t id)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.parameters.find(id);
    // An id missing from the table is not removed, which a false from readParameter cannot tell
    // apart.
    return it != s.parameters.end() && !it->second.available;
}

int writeParameter(uint32_t id, const double* values, int count)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Logged before the lookup, so refused and unscripted sets appear in the named log too.
    logNamed(s, id, values, count);
    auto it = s.parameters.find(id);
    if (it == s.parameters.end())
        return 1;
    Parameter& p = it->second;
    if (!p.available)
        return -1;
    // Every value is checked before one is stored, so a refused array leaves the old values whole.
    for (int i = 0; i < count; ++i)
        for (double refused : p.refused)
            if (values[i] == refused)
                return -1;
    // A single value sets the first element of an array.
    if (p.current.size() < size_t(count))
        p.current.resize(size_t(count));
    // Elements past count stay: setting 9 alone on {1, 2, 3, 4} gives {9, 2, 3, 4}.
    for (int i = 0; i < count; ++i)
        p.current[size_t(i)] = values[i];
    return 0;
}

bool readImageMode(uint32_t id, int query, int32_t* values, int count, int32_t* result)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.modes.empty() || !values || count <= 0)
        return false;
    *result = 0;
    const bool twoValues = id == ParameterIdImageModeSize || id == ParameterIdImageModeBits;
    // The comma stores -1 and then returns true: dealt with, but failed.
    if (twoValues && count < 2)
        return *result = -1, true;
    // The virtual index picks the mode described here, not the mode index. It stays in range
    // because writeImageMode rejects others and new modes reset it to 0.
    const ImageMode& mode = s.modes[size_t(s.virtualIndex)];
    switch (id) {
    case ParameterIdImageModeIndex:
        values[0] = query == 2 ? int32_t(s.modes.size()) - 1 : query == 1 ? 0 : s.modeIndex;
        return true;
    case ParameterIdImageModeVirtualIndex:
        values[0] = s.virtualIndex;
        return true;
    case ParameterIdImageModeSize:
        values[0] = mode.width;
        values[1] = mode.height;
        return true;
    case ParameterIdImageModeBits:
        values[0] = mode.bitsLow;
        values[1] = mode.bitsHigh;
        return true;
    case ParameterIdImageModePreferredAcqMode:
        values[0] = mode.preferredAcqMode;
        return true;
    case ParameterIdImageModeScan:
        values[0] = mode.scan;
        return true;
    default:
        return false;
    }
}

bool writeImageMode(uint32_t id, const int32_t* values, int count, int32_t* result)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!values || count <= 0)
        return false;
    *result = 0;
    // An accepted region returns false on purpose, so the caller goes on to store it in the
    // parameter table.
    if (id == ParameterIdImageCaptureRoi) {
        if (count < 4)
            return *result = -1, true;
        for (const auto& refused : s.refusedRegions)
            if (refused.first == values[2] && refused.second == values[3])
                return *result = -1, true;
        return false;
    }
    if (s.modes.empty() || (id != ParameterIdImageModeIndex && id != ParameterIdImageModeVirtualIndex))
        return false;
    if (values[0] < 0 || size_t(values[0]) >= s.modes.size())
        return *result = -1, true;
    (id == ParameterIdImageModeIndex ? s.modeIndex : s.virtualIndex) = values[0];
    return true;
}

namespace {

enum : uint32_t {
    kStartJob = 0x20007,
    kJobStatus = 0x20009,
    kEndJob = 0x2000A,
    kGetBlack = 0x2000B,
    kGetWhite = 0x2000C,
    kSetBlack = 0x2000D,
    kSetWhite = 0x2000E,
};

int referenceKind(uint32_t code) { return code == kGetBlack || code == kSetBlack ? 1 : 2; }

} // namespace

bool jobIoctl(uint32_t code, const void* in, int32_t inSize, void* out, int32_t* outSize, int32_t* result)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    *result = 0;
    switch (code) {
    case kStartJob: {
        int kind = 0;
        if (!in || inSize != 4)
            return *result = -1, true;
        memcpy(&kind, in, 4);
        if (kind != 1 && kind != 2 && kind != 10)
            return *result = -3110, true;
        if (s.job.running)
            return *result = -1, true;
        // The script is copied, so it can be replayed from step 0. A kind without a script gets a
        // default job, which ends at its first status read with progress 100, state 2 and result
        // 0.
        s.job = s.scripts.count(kind) ? s.scripts[kind] : Job{};
        s.job.kind = kind;
        s.job.running = true;
        s.job.step = 0;
        return true;
    }
    case kJobStatus: {
        if (!out || !outSize || *outSize < 20)
            return *result = -1, true;
        // Each read shows the next scripted progress; the last one stays and finishes the job.
        Job& j = s.job;
        // With progress {10, 60}, the first read gives 10 in state 1 and the second gives 60 with
        // the final state and result, as do later reads.
        const bool last = j.step + 1 >= j.progress.size();
        const int progress = j.progress.empty() ? 100 : j.progress[j.step];
        if (!last)
            ++j.step;
        const int record[5] = {j.kind, last ? j.finalState : 1, last ? j.result : 0, progress, 0};
        memcpy(out, record, sizeof record);
        *outSize = 20;
        return true;
    }
    case kEndJob:
        // Reading the last progress does not clear running, so a new start is refused until this
        // call.
        s.job.running = false;
        return true;
    case kGetBlack:
    case kGetWhite: {
        const std::vector<uint8_t>& data = s.references[referenceKind(code)];
        if (!outSize)
            return *result = -1, true;
        // A null out asks for the size alone.
        if (out) {
            if (*outSize < int32_t(data.size()))
                return *result = -1, true;
            memcpy(out, data.data(), data.size());
        }
        *outSize = int32_t(data.size());
        return true;
    }
    case kSetBlack:
    case kSetWhite: {
        const uint8_t* bytes = static_cast<const uint8_t*>(in);
        s.references[referenceKind(code)].assign(bytes, bytes + (bytes && inSize > 0 ? inSize : 0));
        return true;
    }
    default:
        return false;
    }
}

} // namespace fakesdk
