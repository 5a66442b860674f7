/*
 * Connects parameter keys to camera registers and adds the local switches 310 and 311. A request
 * passes the checks of the base list, enters a row's lambda and, for register parameters, goes
 * through mapRegisters, which turns the key into register numbers for the owner. The constructor
 * adds the fixed rows; init probes the camera for optional ones and then loads the sensor modes.
 * The image format is computed from parameter values read back through the same list, so it needs
 * loaded sensor modes.
 */
#include "uusbparameter.h"

#include "cameras/common/cameraclasslog.h"
#include "uusbparameterowner.h"
#include "usbwireformat.h"
#include "uusbparametermap.h"

#include <algorithm>
#include <climits>

namespace {

enum : int32_t
{
    kGetNumValues = -110209,
    kNoCamera = -110401,
    kNotSupported = -110402,
    kBadAccess = -110403,
    kExpandLocked = -110404,
};

} // namespace

UUsbParameter::UUsbParameter(UUsbParameterOwner* owner) : m_owner(owner)
{
    // The sensor class has already filled the list by now, and these rows go in front of its rows.
    // The lambdas capture this, which stays valid because the base class forbids copying.
    std::vector<Row> rows{registerRow(201, true), registerRow(202, true), registerRow(300, true)};
    rows.push_back({310, kGroup, true, false, 1,
                    [this](int32_t, int32_t* v, int32_t) {
                        v[0] = m_expand ? 1 : 0;
                        return 0;
                    },
                    [this](int32_t, const int32_t* v) { return setExpand(v[0]); }});
    rows.push_back({311, kGroup, true, false, 1,
                    [this](int32_t, int32_t* v, int32_t) {
                        v[0] = m_decode ? 1 : 0;
                        return 0;
                    },
                    [this](int32_t, const int32_t* v) {
                        m_decode = v[0] != 0;
                        return 0;
                    }});
    registerRows(std::move(rows));
}

UUsbParameterBase::Row UUsbParameter::registerRow(int32_t id, bool hasMinMax)
{
    return {id, kGroup, true, hasMinMax, numValues(id),
            [this](int32_t i, int32_t* v, int32_t q) { return getCameraRegisters(i, v, q); },
            [this](int32_t i, const int32_t* v) { return setRegisters(i, v); }};
}

int32_t UUsbParameter::init()
{
    // Optional rows exist only when the camera answers their first read.
    int32_t blackLines = 0;
    // Without an owner or a successful read of item 8, blackLines stays 0 and parameter 206 is
    // left out without a probe.
    if (m_owner) {
        uint8_t item[4];
        if (m_owner->readCameraInfoItem(8, item, 4, nullptr) == 0)
            blackLines = int32_t(UsbWire::get32(item));
    }
    for (int32_t id : {114, 205, 301, 302, 303, 206}) {
        if (id == 206 && blackLines < 1)
            continue;
        int32_t values[kMaxRegisters];
        // A failed probe drops just this one row; it does not change the result of init. The
        // four-element buffer suffices because mapRegisters refuses a key with more than
        // kMaxRegisters registers before anything is read.
        const int32_t result = readCameraParameter(key(id), values, numValues(id));
        if (result < 0) {
            CLASS_CHECK(result);
            continue;
        }
        registerRows({registerRow(id, id == 205 || id == 206)});
    }
    return UUsbSensorParameter::init();
}

int32_t UUsbParameter::readIdentification(int32_t (&values)[4])
{
    // A null owner gives kNoCamera here, which ends up as the init state that the sensor getters
    // report.
    if (!m_owner)
        return kNoCamera;
    // Registers 3 and 4 hold ids 4 and 3.
    const uint32_t registers[4] = {1, 2, 3, 4};
    int32_t read[4] = {};
    const int32_t result = m_owner->readRegisters(registers, 4, read);
    if (result == 0) {
        values[0] = read[0];
        values[1] = read[1];
        values[2] = read[3];
        values[3] = read[2];
    }
    return result;
}

int32_t UUsbParameter::readSensorModes(std::vector<UUsbSensorMode>& modes, uint32_t capacity)
{
    return m_owner ? m_owner->readSensorModes(modes, capacity) : kNoCamera;
}

// Splits the key into group and id, so 0x1000000C9 looks up group 1, id 201. A return of 0 also
// guarantees a non-null owner, which the read and write callers rely on when they dereference it.
int32_t UUsbParameter::mapRegisters(uint64_t key, int32_t count, uint32_t (&ids)[kMaxRegisters]) const
{
    if (!m_owner)
        return kNoCamera;
    const int32_t* registers = nullptr;
    int32_t mapped = 0;
    const int32_t result =
        findUUsbParameterAddresses({int32_t(uint32_t(key >> 32)), int32_t(uint32_t(key))}, &registers, &mapped);
    if (result < 0)
        return result;
    // The count must match exactly, because the caller's value array is sized by it; the upper
    // bound protects the fixed ids array. Entries of ids beyond count stay unset.
    if (mapped != count || mapped > kMaxRegisters)
        return kGetNumValues;
    for (int32_t i = 0; i < mapped; ++i)
        ids[i] = uint32_t(registers[i]);
    return 0;
}

int32_t UUsbParameter::writeCameraParameter(uint64_t key, const int32_t* values, int32_t count)
{
    uint32_t ids[kMaxRegisters];
    const int32_t result = mapRegisters(key, count, ids);
    return result < 0 ? result : m_owner->writeRegisters(ids, values, uint32_t(count));
}

int32_t UUsbParameter::readCameraParameter(uint64_t key, int32_t* values, int32_t count)
{
    uint32_t ids[kMaxRegisters];
    const int32_t result = mapRegisters(key, count, ids);
    return result < 0 ? result : m_owner->readRegisters(ids, uint32_t(count), values);
}

// The current value comes from the mapped registers, while limits come from elsewhere and fill
// values[0] alone, even for a parameter with several registers.
int32_t UUsbParameter::getCameraRegisters(int32_t id, int32_t* values, int32_t query)
{
    if (!m_owner)
        return kNoCamera;
    if (query == 0)
        return readCameraParameter(key(id), values, numValues(id));
    if (query != 1 && query != 2)
        return kBadAccess;
    switch (id) {
    case 201:
    case 202:
    case 205: {
        uint32_t triple[3] = {};
        uint32_t length = sizeof triple;
        // Codes 0x1008, 0x1009 and 0x100A serve 201, 202 and 205. The reply is ordered minimum,
        // maximum, step, so query 2 picks triple[1].
        const int32_t result = m_owner->ioctl(0x1008 + uint32_t(id == 201 ? 0 : id == 202 ? 1 : 2), triple, &length,
                                              nullptr, nullptr);
        if (result == 0)
            values[0] = int32_t(triple[query - 1]);
        return result;
    }
    case 206: {
        uint8_t item[4];
        const int32_t result = m_owner->readCameraInfoItem(8, item, 4, nullptr);
        // The maximum is the same item 8 value that decided in init whether 206 exists; the
        // minimum is fixed at 0.
        if (result == 0)
            values[0] = query == 1 ? 0 : int32_t(UsbWire::get32(item));
        return result;
    }
    case 300:
        values[0] = query == 1 ? 0 : 1;
        return 0;
    default:
        return kNotSupported;
    }
}

int32_t UUsbParameter::setExpand(int32_t value)
{
    if (m_expandLocked)
        return kExpandLocked;
    // The flag must be stored before the format is recomputed, since readImageFormat reads it back
    // as parameter 310.
    m_expand = value != 0;
    return readImageFormat();
}

int32_t UUsbParameter::readImageFormat()
{
    // The order fixes the meaning of v below: 105 lands in v[0], 108 in v[1], and so on to 104 in
    // v[6]. The first failing read returns early, and the owner keeps the format it had.
    const int32_t ids[] = {105, 108, 107, 109, 310, 103, 104};
    int32_t v[7] = {};
    for (int i = 0; i < 7; ++i) {
        const int32_t result = getParameter(key(ids[i]), &v[i], 1, 0);
        if (result < 0)
            return result;
    }
    const int32_t imageSize = v[0], significant = v[1], transfer = v[2], compressed = v[3];
    // Expansion takes effect for transfers of at most 8 bits; with 16-bit transfer the switch may
    // be on and still have no influence.
    const bool expand = v[4] != 0 && transfer <= 8;
    // Both cases turn one byte per pixel into two within the same buffer. A compressed 1000 x 1000
    // frame with 12 significant and 8 transfer bits has imageSize 1000000 and bufferSize 2000000.
    // Uncompressed 8-bit data without expansion keeps the two sizes equal.
    const bool doubled = (compressed != 0 && significant > 8 && transfer < 9) || (expand && transfer < 9);
    UUsbImageFormat format{};
    format.width = v[5];
    format.height = v[6];
    format.transferBits = transfer;
    format.significantBits = significant;
    format.imageSize = imageSize;
    // The product is formed in 64 bits because imageSize may already be clipped to INT32_MAX, and
    // doubling that would overflow int32.
    format.bufferSize = doubled ? int32_t(std::min<int64_t>(2 * int64_t(imageSize), INT32_MAX)) : imageSize;
    format.compressed = compressed != 0;
    format.expand8To12 = expand;
    if (m_owner)
        m_owner->setImageFormat(format);
    return 0;
}
