#include "rkaccessorydriver.h"

#include "devhubevents.h"
#include "devhubmetatypes.h"
#include "paramcheck.h"

namespace {
const QString kCheckSource = QStringLiteral("RkAccessoryDriver::checkParam");
}

DeviceParamDescr::DeviceParamDescr(int id, const QString& name, int valueType, const QVariant& defaultValue,
                                   int extra)
    : theId(id), theName(name), theValueType(valueType), theDefault(defaultValue), theExtra(extra)
{
}

DeviceParamDescr::DeviceParamDescr(int id, const QString& name, int valueType, const QVariant& defaultValue,
                                   const ParamMinMax& minMax, int extra)
    : theId(id), theName(name), theValueType(valueType), theDefault(defaultValue), theMinMax(minMax),
      theExtra(extra)
{
}

DeviceParamDescr::DeviceParamDescr(int id, const QString& name, int valueType, const QVariant& defaultValue,
                                   const ParamRange& choices, int extra)
    : theId(id), theName(name), theValueType(valueType), theDefault(defaultValue), theChoices(choices),
      theExtra(extra)
{
}

RkAccessoryDriver::RkAccessoryDriver(QObject* parent) : QObject(parent)
{
    registerDevHubMetaTypes();
}

RkAccessoryDriver::~RkAccessoryDriver()
{
    qDeleteAll(m_descriptors);
}

bool RkAccessoryDriver::activate(bool)
{
    return false;
}

bool RkAccessoryDriver::isPresent()
{
    return isAvailable();
}

bool RkAccessoryDriver::isAvailable()
{
    return false;
}

RkAppStatus RkAccessoryDriver::setParamValue(int id, const QVariant& value)
{
    const RkAppStatus status = checkParam(id, value);
    if (status.isOk()) {
        QVariant converted;
        devhub::convertToType(value, getParamValueType(id), converted);
        setParamValueDirect(id, converted);
    }
    return status;
}

const QVariant& RkAccessoryDriver::getParamValue(int id)
{
    const auto it = m_values.constFind(id);
    return it == m_values.constEnd() ? m_missingValue : it.value();
}

bool RkAccessoryDriver::hasParam(int id) const
{
    return m_descriptors.contains(id);
}

QList<int> RkAccessoryDriver::getParamIds() const
{
    return m_descriptors.keys();
}

QString RkAccessoryDriver::getParamName(int id) const
{
    const DeviceParamDescr* descr = m_descriptors.value(id);
    return descr ? descr->theName : QString();
}

int RkAccessoryDriver::getParamValueType(int id) const
{
    const DeviceParamDescr* descr = m_descriptors.value(id);
    return descr ? descr->theValueType : int(QMetaType::UnknownType);
}

ParamMinMax RkAccessoryDriver::getParamMinMax(int id) const
{
    const DeviceParamDescr* descr = m_descriptors.value(id);
    return descr ? descr->theMinMax : ParamMinMax();
}

ParamRange RkAccessoryDriver::getParamRange(int id) const
{
    const DeviceParamDescr* descr = m_descriptors.value(id);
    return descr ? descr->theChoices : ParamRange();
}

QVariant RkAccessoryDriver::getParamDefault(int id) const
{
    const DeviceParamDescr* descr = m_descriptors.value(id);
    return descr ? descr->theDefault : QVariant();
}

int RkAccessoryDriver::getParamExtra(int id) const
{
    const DeviceParamDescr* descr = m_descriptors.value(id);
    return descr ? descr->theExtra : -1;
}

RkAppStatus RkAccessoryDriver::checkParam(int id, const QVariant& value) const
{
    const DeviceParamDescr* descr = m_descriptors.value(id);
    // The accessory kind stands for the device in the message.
    if (!descr)
        return devhub::notRegistered(id, m_values.value(ParamType).toInt(), kCheckSource);
    return devhub::checkValue(id, descr->theValueType, descr->theMinMax, descr->theChoices, value, kCheckSource);
}

bool RkAccessoryDriver::setParamValueDirect(int id, const QVariant& value)
{
    if (!m_descriptors.contains(id))
        return false;
    m_values.insert(id, value);
    return true;
}

void RkAccessoryDriver::setParamDescr(DeviceParamDescr* descr)
{
    if (!descr)
        return;
    DeviceParamDescr* old = m_descriptors.value(descr->theId);
    if (old != descr)
        delete old;
    m_descriptors.insert(descr->theId, descr);
    m_values.insert(descr->theId, descr->theDefault);
}

void RkAccessoryDriver::removeParam(int id)
{
    delete m_descriptors.take(id);
    m_values.remove(id);
}

RkLightDriver::RkLightDriver(QObject* parent) : RkAccessoryDriver(parent) {}

RkXYDriver::RkXYDriver(QObject* parent) : RkAccessoryDriver(parent) {}

bool RkXYDriver::stop()
{
    return stopMove();
}

void RkXYDriver::setOptMod(double, double, double, double) {}

bool RkXYDriver::stopMove()
{
    return false;
}

bool RkXYDriver::takePositionEvent(QEvent* event, int positionParamId)
{
    if (event->type() == XYPositionEvent::kType) {
        const auto* position = static_cast<XYPositionEvent*>(event);
        setParamValueDirect(positionParamId, QVariantList{position->theX, position->theY});
        emit signalXYPosition(position->theX, position->theY);
        return true;
    }
    if (event->type() == XYMoveFinishedEvent::kType) {
        const auto* finished = static_cast<XYMoveFinishedEvent*>(event);
        setParamValueDirect(positionParamId, QVariantList{finished->theX, finished->theY});
        emit signalXYMoveFinished(finished->theX, finished->theY);
        return true;
    }
    return false;
}

RkZDriver::RkZDriver(QObject* parent) : RkAccessoryDriver(parent) {}

bool RkZDriver::stop()
{
    return stopMove();
}

bool RkZDriver::stopMove()
{
    return false;
}

bool RkZDriver::takePositionEvent(QEvent* event, int positionParamId)
{
    if (event->type() == ZPositionEvent::kType) {
        const int z = static_cast<ZPositionEvent*>(event)->theZ;
        setParamValueDirect(positionParamId, z);
        emit signalZPosition(z);
        return true;
    }
    if (event->type() == ZMoveFinishedEvent::kType) {
        const int z = static_cast<ZMoveFinishedEvent*>(event)->theZ;
        setParamValueDirect(positionParamId, z);
        emit signalZMoveFinished(z);
        return true;
    }
    return false;
}
