// The parameter table of the camera driver base.
#include "rkphotodevicedriver.h"

#include "paramcheck.h"

namespace {

// Passed to both outcomes of checkCameraParam, so an unregistered parameter and a value that fails
// its check report the same source.
const QString kCheckSource = QStringLiteral("RkPhotoDeviceDriver::checkCameraParam");

} // namespace

// The current value starts equal to the default. Limits, choices and the stored value stay as
// Param sets them; the addParam overloads fill in limits or choices afterwards, before the entry
// goes into the table.
RkPhotoDeviceDriver::Param RkPhotoDeviceDriver::makeParam(const QString& name, int valueType,
                                                           const QVariant& defaultValue, int extraId)
{
    Param param;
    param.name = name;
    param.valueType = valueType;
    param.defaultValue = defaultValue;
    param.value = defaultValue;
    param.extraId = extraId;
    return param;
}

// Registering an id again replaces the whole entry, so a current or stored value set earlier is
// lost. This method takes m_paramLock, a mutex that is not recursive, so a caller must not hold
// it.
void RkPhotoDeviceDriver::insertParam(int device, int id, Param param)
{
    std::lock_guard<std::mutex> locker(m_paramLock);
    // Assigned in place: the node, and references to its value, stay where they are.
    m_params[device][id] = std::move(param);
}

void RkPhotoDeviceDriver::addParam(int device, int id, const QString& name, int valueType,
                                   const QVariant& defaultValue, int extraId)
{
    insertParam(device, id, makeParam(name, valueType, defaultValue, extraId));
}

void RkPhotoDeviceDriver::addParam(int device, int id, const QString& name, int valueType,
                                   const QVariant& defaultValue, int extraId, const ParamMinMax& minMax)
{
    Param param = makeParam(name, valueType, defaultValue, extraId);
    param.minMax = minMax;
    insertParam(device, id, std::move(param));
}

// The same registration with the limits ahead of the extra id; the order of the last two arguments
// picks the overload.
void RkPhotoDeviceDriver::addParam(int device, int id, const QString& name, int valueType,
                                   const QVariant& defaultValue, const ParamMinMax& minMax, int extraId)
{
    addParam(device, id, name, valueType, defaultValue, extraId, minMax);
}

// Registers a parameter with a list of choices; its limits stay at their defaults, just as the
// overloads with limits leave the choices alone.
void RkPhotoDeviceDriver::addParam(int device, int id, const QString& name, int valueType,
                                   const QVariant& defaultValue, int extraId, const ParamRange& choices)
{
    Param param = makeParam(name, valueType, defaultValue, extraId);
    param.choices = choices;
    insertParam(device, id, std::move(param));
}

void RkPhotoDeviceDriver::addParam(int device, int id, const QString& name, int valueType,
                                   const QVariant& defaultValue, const ParamRange& choices, int extraId)
{
    addParam(device, id, name, valueType, defaultValue, extraId, choices);
}

// Takes no lock: the caller must hold m_paramLock for the search and for as long as it uses the
// pointer. It searches with find, not operator[], so asking for an unknown device adds no empty
// table.
const RkPhotoDeviceDriver::Param* RkPhotoDeviceDriver::findParam(int device, int id) const
{
    const auto table = m_params.find(device);
    if (table == m_params.end())
        return nullptr;
    const auto entry = table->second.find(id);
    return entry == table->second.end() ? nullptr : &entry->second;
}

// Shares the const search. Casting const away is allowed here because this overload runs on a
// non-const driver, whose entries are not const either.
RkPhotoDeviceDriver::Param* RkPhotoDeviceDriver::findParam(int device, int id)
{
    return const_cast<Param*>(static_cast<const RkPhotoDeviceDriver*>(this)->findParam(device, id));
}

bool RkPhotoDeviceDriver::hasParam(int device, int id) const
{
    std::lock_guard<std::mutex> locker(m_paramLock);
    return findParam(device, id) != nullptr;
}

// An unregistered parameter gives an invalid QVariant, which looks the same as a registered one
// without a default; hasParam tells them apart.
QVariant RkPhotoDeviceDriver::getParamDefault(int device, int id) const
{
    std::lock_guard<std::mutex> locker(m_paramLock);
    const Param* param = findParam(device, id);
    return param ? param->defaultValue : QVariant();
}

ParamMinMax RkPhotoDeviceDriver::getParamMinMax(int device, int id) const
{
    std::lock_guard<std::mutex> locker(m_paramLock);
    const Param* param = findParam(device, id);
    return param ? param->minMax : ParamMinMax();
}

ParamRange RkPhotoDeviceDriver::getParamRange(int device, int id) const
{
    std::lock_guard<std::mutex> locker(m_paramLock);
    const Param* param = findParam(device, id);
    return param ? param->choices : ParamRange();
}

QString RkPhotoDeviceDriver::getParamName(int device, int id) const
{
    std::lock_guard<std::mutex> locker(m_paramLock);
    const Param* param = findParam(device, id);
    return param ? param->name : QString();
}

int RkPhotoDeviceDriver::getParamValueType(int device, int id) const
{
    std::lock_guard<std::mutex> locker(m_paramLock);
    const Param* param = findParam(device, id);
    return param ? param->valueType : int(QMetaType::UnknownType);
}

// -1 stands for an unregistered parameter, so an entry registered with -1 as its extra id reads
// the same.
int RkPhotoDeviceDriver::getParamExtraId(int device, int id) const
{
    std::lock_guard<std::mutex> locker(m_paramLock);
    const Param* param = findParam(device, id);
    return param ? param->extraId : -1;
}

// Gives access to the upper limit in the entry itself, so an assignment to the result changes what
// checkCameraParam tests against. For an unregistered id the result is a scratch value, emptied on
// each such call so that nothing written to it earlier is read back.
QVariant& RkPhotoDeviceDriver::paramMaxValue(int device, int id)
{
    std::lock_guard<std::mutex> locker(m_paramLock);
    Param* param = findParam(device, id);
    if (param)
        return param->minMax.second;
    m_scratchMax = QVariant();
    return m_scratchMax;
}

// Changes the table alone: no check against type, limits or choices, and no conversion. False
// means the parameter is not registered, and then nothing is written.
bool RkPhotoDeviceDriver::setParamValueDirect(int device, int id, const QVariant& value)
{
    std::lock_guard<std::mutex> locker(m_paramLock);
    Param* param = findParam(device, id);
    if (!param)
        return false;
    param->value = value;
    return true;
}

// Only judges the value; the entry stays as it is. The lock is held through checkValue because the
// limits and choices are read from the entry.
RkAppStatus RkPhotoDeviceDriver::checkCameraParam(int device, int id, const QVariant& value) const
{
    std::lock_guard<std::mutex> locker(m_paramLock);
    const Param* param = findParam(device, id);
    if (!param)
        return devhub::notRegistered(id, device, kCheckSource);
    return devhub::checkValue(id, param->valueType, param->minMax, param->choices, value, kCheckSource);
}

// Each parameter has one slot for a stored value, so a second call overwrites the first. An
// unregistered parameter is ignored.
void RkPhotoDeviceDriver::storeParamValue(int device, int id)
{
    std::lock_guard<std::mutex> locker(m_paramLock);
    Param* param = findParam(device, id);
    if (param)
        param->stored = param->value;
}

RkAppStatus RkPhotoDeviceDriver::restoreParamValue(int device, int id)
{
    QVariant stored;
    {
        // The lock ends with this block. setCameraParam below locks m_paramLock again through
        // checkCameraParam, and holding it across that call would deadlock.
        std::lock_guard<std::mutex> locker(m_paramLock);
        const Param* param = findParam(device, id);
        if (!param || !param->stored.isValid())
            return RkAppStatus(RkAppStatus::Error, -1, QStringLiteral("Parameter %1 has no stored value").arg(id),
                               QStringLiteral("RkPhotoDeviceDriver::restoreParamValue"));
        stored = param->stored;
    }
    // Through the driver, so the value also reaches the camera.
    return setCameraParam(device, id, stored);
}

QVariant RkPhotoDeviceDriver::getStoredParamValue(int device, int id) const
{
    std::lock_guard<std::mutex> locker(m_paramLock);
    const Param* param = findParam(device, id);
    return param ? param->stored : QVariant();
}

// Drops the device's entries with their stored values, which also ends the life of references that
// getCameraParam gave out for them.
void RkPhotoDeviceDriver::clearParameters(int device)
{
    std::lock_guard<std::mutex> locker(m_paramLock);
    m_params.erase(device);
}

QList<int> RkPhotoDeviceDriver::getDevicesWithParams() const
{
    std::lock_guard<std::mutex> locker(m_paramLock);
    QList<int> devices;
    for (const auto& table : m_params) {
        if (!table.second.empty())
            devices.append(table.first);
    }
    return devices;
}

// The copy is made under the lock, so it stays as it was when the entry changes or is cleared
// later, unlike the reference from getCameraParam.
QVariant RkPhotoDeviceDriver::getParamValueCopy(int device, int id) const
{
    std::lock_guard<std::mutex> locker(m_paramLock);
    const Param* param = findParam(device, id);
    return param ? param->value : QVariant();
}

// The reference follows the entry and shows values set later. Unregistered parameters share
// m_missingValue.
const QVariant& RkPhotoDeviceDriver::getCameraParam(int device, int param)
{
    std::lock_guard<std::mutex> locker(m_paramLock);
    const Param* entry = findParam(device, param);
    return entry ? entry->value : m_missingValue;
}

// Checks, converts and stores, in that order; a refused value leaves the entry as it was. The
// helpers each take the lock themselves, so it must not be held here.
RkAppStatus RkPhotoDeviceDriver::setCameraParam(int device, int param, const QVariant& value)
{
    const RkAppStatus status = checkCameraParam(device, param, value);
    if (!status.isOk())
        return status;
    // Converted to the registered value type, so what readers get does not depend on the type a
    // caller passed in.
    QVariant converted;
    devhub::convertToType(value, getParamValueType(device, param), converted);
    setParamValueDirect(device, param, converted);
    return status;
}
