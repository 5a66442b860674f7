#include "rkphotodevice.h"

#include "devhubmetatypes.h"
#include "mvdevicesetmanager.h"
#include "rkdevicedirector.h"
#include "rkphotodevicedriver.h"

RkPhotoDevice::RkPhotoDevice(RkPhotoDeviceDriver* driver, int deviceIndex, const QString& name)
    : m_driver(driver), m_index(deviceIndex), m_name(name)
{
    registerDevHubMetaTypes();
}

RkPhotoDevice::~RkPhotoDevice() = default;

bool RkPhotoDevice::activateOnDriver(bool activate, const QString& setName)
{
    if (!m_driver->activateDevice(m_index, activate, setName))
        return false;
    if (RkDeviceDirector::theInstance)
        RkDeviceDirector::theInstance->deviceActivated(this, activate);
    return true;
}

bool RkPhotoDevice::activateDevice(bool activate, const QString& setName)
{
    if (!activateOnDriver(activate, setName))
        return false;
    if (MvDeviceSetManager::theInstance)
        MvDeviceSetManager::theInstance->onDeviceActivated(this, activate);
    return true;
}

void RkPhotoDevice::connectRelays()
{
    disconnectRelays();
    m_relays << connect(m_driver, &RkPhotoDeviceDriver::signalPhotoDeviceExposureChanged, this,
                        &RkPhotoDevice::signalPhotoDeviceExposureChanged);
    // Automatic: a driver reporting from a worker thread reaches the GUI thread queued.
    m_relays << connect(m_driver, &RkPhotoDeviceDriver::signalPhotoDeviceShadingStatus, this,
                        &RkPhotoDevice::signalPhotoDeviceShadingStatus);
    m_relays << connect(m_driver, &RkPhotoDeviceDriver::signalPhotoDeviceShadingComplete, this,
                        &RkPhotoDevice::signalPhotoDeviceShadingComplete);
    m_relays << connect(m_driver, &RkPhotoDeviceDriver::signalPhotoDeviceTransferProgress, this,
                        &RkPhotoDevice::signalPhotoDeviceTransferProgress);
    // Drivers declare this signal themselves, when they have it.
    if (m_driver->metaObject()->indexOfSignal("signalSettingsChanged()") >= 0)
        m_relays << connect(m_driver, SIGNAL(signalSettingsChanged()), this, SIGNAL(signalSettingsChanged()));
}

void RkPhotoDevice::disconnectRelays()
{
    for (const QMetaObject::Connection& relay : qAsConst(m_relays))
        disconnect(relay);
    m_relays.clear();
}

bool RkPhotoDevice::hasParam(int id) const
{
    return m_driver->hasParam(m_index, id);
}

QString RkPhotoDevice::getParamName(int id) const
{
    return m_driver->getParamName(m_index, id);
}

int RkPhotoDevice::getParamValueType(int id) const
{
    return m_driver->getParamValueType(m_index, id);
}

ParamMinMax RkPhotoDevice::getParamMinMax(int id) const
{
    return m_driver->getParamMinMax(m_index, id);
}

ParamRange RkPhotoDevice::getParamRange(int id) const
{
    return m_driver->getParamRange(m_index, id);
}

QVariant RkPhotoDevice::getParamDefault(int id) const
{
    return m_driver->getParamDefault(m_index, id);
}

const QVariant& RkPhotoDevice::getCameraParam(int id) const
{
    return m_driver->getCameraParam(m_index, id);
}

RkAppStatus RkPhotoDevice::setCameraParam(int id, const QVariant& value)
{
    return m_driver->setCameraParam(m_index, id, value);
}

QTransform RkPhotoDevice::getPixelTransform(int mode) const
{
    return m_driver->getPixelTransform(m_index, mode);
}

QSizeF RkPhotoDevice::getModePixelSize(int mode) const
{
    return m_driver->getModePixelSize(m_index, mode);
}

void RkPhotoDevice::updateMediaInfo(RkMediaInfo& info) const
{
    m_driver->updateMediaInfo(m_index, &info);
}

void RkPhotoDevice::resetDeviceSettings(int flags)
{
    m_driver->resetDeviceSettings(m_index, flags);
}

void RkPhotoDevice::setTargetQueue(RkProConQueue* queue)
{
    m_driver->setTargetQueue(queue);
}

void RkPhotoDevice::releaseExclusiveControl(iRkExclusiveDeviceControler* controler)
{
    MvDeviceSetManager::releaseIfExisting(controler);
}

void RkPhotoDevice::breakSnapshot()
{
    m_driver->breakSnapshot(m_index);
}

void RkPhotoDevice::customEvent(QEvent* event)
{
    MvDeviceSetManager::routeLiveEvent(this, event);
}
