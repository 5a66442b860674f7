/*
 * Loads the camera's identification and sensor modes and serves them as parameters. init reads
 * both through virtual calls and groups the modes; until that succeeds the mode getters return the
 * stored init state. Two positions, the current group and the resolution inside it, select the
 * mode entry that parameters 103 to 113 describe. Changing the resolution writes to the camera and
 * then has the derived class recompute the image format.
 */
#include "uusbsensorparameter.h"

#include "uusbparametermap.h"

#include <algorithm>
#include <climits>

namespace {

enum : int32_t
{
    kInitNotDone = -110301,
    kInitDone = -110302,
    kAcqModeOrder = -110303,
    kResolutionOrder = -110304,
    kSetAcqMode = -110306,
    kSetResolution = -110307,
    kNoImageModes = -110308,
};

} // namespace

// The lambdas reach pure virtual methods, which is fine because they run after construction;
// nothing here may call them directly. The initial state makes getters report kInitNotDone until
// init has run.
UUsbSensorParameter::UUsbSensorParameter() : m_initState(kInitNotDone)
{
    std::vector<Row> rows;
    for (int32_t id = 1; id <= 4; ++id)
        rows.push_back({id, kGroup, false, false, 1, [this](int32_t i, int32_t* v, int32_t) {
                            v[0] = m_identification[i - 1];
                            // The value is written in either case, but a failed or outstanding
                            // init is reported as the result. The index i - 1 stays within the
                            // array since these rows have ids 1 to 4.
                            return m_initState < 0 ? m_initState : 0;
                        },
                        nullptr});
    rows.push_back({5, kGroup, false, false, 1, [this](int32_t i, int32_t* v, int32_t) { return getRegisters(i, v); },
                    nullptr});
    rows.push_back({101, kGroup, true, true, 1, [this](int32_t, int32_t* v, int32_t q) { return getAcquisitionMode(v, q); },
                    [this](int32_t, const int32_t* v) { return setAcquisitionMode(v[0]); }});
    rows.push_back({102, kGroup, true, true, 1, [this](int32_t, int32_t* v, int32_t q) { return getResolution(v, q); },
                    [this](int32_t, const int32_t* v) { return setResolution(v[0]); }});
    for (int32_t id = 103; id <= 113; ++id)
        rows.push_back({id, kGroup, false, false, 1, [this](int32_t i, int32_t* v, int32_t) { return getSensorField(i, v); },
                        nullptr});
    // The row accepts one value while setRegisters takes its count from the parameter map, so the
    // map must list exactly one register for 210. The same holds for parameter 5.
    rows.push_back({210, kGroup, true, false, 1, [this](int32_t i, int32_t* v, int32_t) { return getRegisters(i, v); },
                    [this](int32_t i, const int32_t* v) { return setRegisters(i, v); }});
    registerRows(std::move(rows));
}

int32_t UUsbSensorParameter::numValues(int32_t id) const
{
    const int32_t* registers = nullptr;
    int32_t count = 0;
    // An id without a map entry counts as 0 values.
    return findUUsbParameterAddresses({kGroup, id}, &registers, &count) < 0 ? 0 : count;
}

int32_t UUsbSensorParameter::getRegisters(int32_t id, int32_t* values)
{
    return readCameraParameter(key(id), values, numValues(id));
}

int32_t UUsbSensorParameter::setRegisters(int32_t id, const int32_t* values)
{
    return writeCameraParameter(key(id), values, numValues(id));
}

int32_t UUsbSensorParameter::init()
{
    // Filled groups mark a completed init, and a second call leaves them and the state untouched.
    // After a failure the groups are empty, so init may be called again.
    if (!m_groups.empty())
        return kInitDone;
    int32_t result = readIdentification(m_identification);
    std::vector<UUsbSensorMode> modes;
    if (result == 0)
        result = readSensorModes(modes, kMaxSensorModes);
    if (result == 0)
        result = evalFrameModeParameter(modes, m_groups);
    m_currentAcquisitionMode = 0;
    // Storing the result lets later getters explain why there are no modes.
    m_initState = result;
    return result;
}

int32_t UUsbSensorParameter::evalFrameModeParameter(const std::vector<UUsbSensorMode>& entries,
                                                    std::vector<ModeGroup>& groups)
{
    groups.clear();
    if (entries.empty())
        return kNoImageModes;
    for (const UUsbSensorMode& entry : entries) {
        // Acquisition modes must not decrease, but gaps are allowed: modes 0, 0, 3 give two
        // groups, at positions 0 and 1. A new group starts at resolution position 0.
        if (groups.empty() || entry.acquisitionMode > groups.back().acquisitionMode) {
            groups.push_back({entry.acquisitionMode, 0, {}});
        } else if (entry.acquisitionMode < groups.back().acquisitionMode) {
            groups.clear();
            // Clearing on an error keeps a partial list from looking like a finished init.
            return kAcqModeOrder;
        } else if (entry.resolutionIndex != int32_t(groups.back().entries.size())) {
            // The first entry of a group is taken as it is.
            groups.clear();
            return kResolutionOrder;
        }
        // Each group receives an entry right after its creation, so no group is empty and
        // getSensorField can index it. Within a group, the second entry must carry resolution
        // index 1, the third 2.
        groups.back().entries.push_back(entry);
    }
    return 0;
}

int32_t UUsbSensorParameter::getAcquisitionMode(int32_t* values, int32_t query)
{
    if (m_groups.empty())
        return m_initState;
    // These are positions in the group list, not the camera's own acquisitionMode numbers. With
    // two groups the limits are 0 and 1.
    values[0] = query == 2 ? int32_t(m_groups.size()) - 1 : query == 1 ? 0 : m_currentAcquisitionMode;
    return 0;
}

int32_t UUsbSensorParameter::setAcquisitionMode(int32_t value)
{
    if (value < 0 || value >= int32_t(m_groups.size()))
        return kSetAcqMode;
    // Stores the position locally without a register write. Each group keeps its own resolution,
    // so 102 to 113 now reflect the one last chosen in that group.
    m_currentAcquisitionMode = value;
    return 0;
}

int32_t UUsbSensorParameter::getResolution(int32_t* values, int32_t query)
{
    if (m_groups.empty())
        return m_initState;
    const ModeGroup& group = m_groups[size_t(m_currentAcquisitionMode)];
    values[0] = query == 2 ? int32_t(group.entries.size()) - 1 : query == 1 ? 0 : group.currentResolution;
    return 0;
}

int32_t UUsbSensorParameter::setResolution(int32_t value)
{
    if (m_groups.empty())
        return m_initState;
    ModeGroup& group = m_groups[size_t(m_currentAcquisitionMode)];
    if (value < 0 || value >= int32_t(group.entries.size()))
        return kSetResolution;
    if (value == group.currentResolution)
        return 0;
    // Must precede readImageFormat, which reads size and bit depths from the entry selected here.
    // An unchanged value has already returned without camera traffic.
    group.currentResolution = value;
    int32_t result = writeCameraParameter(key(102), &value, 1);
    if (result == 0)
        result = readImageFormat();
    return result;
}

int32_t UUsbSensorParameter::getSensorField(int32_t id, int32_t* values)
{
    if (m_groups.empty())
        return m_initState;
    const ModeGroup& group = m_groups[size_t(m_currentAcquisitionMode)];
    const UUsbSensorMode& m = group.entries[size_t(group.currentResolution)];
    switch (id) {
    case 103: values[0] = m.width; break;
    case 104: values[0] = m.height; break;
    case 105: // 16-bit sizes from the camera can exceed int32; larger frames are refused later
        // Bits are rounded up to whole bytes per pixel: 12 transfer bits give 2, so 1920 x 1080
        // yields 4147200. The cast makes the whole product 64-bit before it is clipped.
        values[0] = int32_t(std::min<int64_t>(int64_t((m.transferBits + 7) / 8) * m.width * m.height, INT32_MAX));
        break;
    case 106: values[0] = m.value; break;
    case 107: values[0] = m.transferBits; break;
    case 108: values[0] = m.significantBits; break;
    case 109: values[0] = m.compressed; break;
    case 110: values[0] = m.low9; break;
    // The low halves of bytes 9 and 10 come first, then the high halves, so 111 belongs to byte 10
    // and 112 to byte 9.
    case 111: values[0] = m.low10; break;
    case 112: values[0] = m.high9; break;
    default: values[0] = m.high10; break; // 113
    }
    return 0;
}
