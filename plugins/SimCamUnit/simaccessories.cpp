/*
 * Turns a script into two accessory drivers, an XY stage and a light, whose parameter tables are
 * filled once at construction. Whether they activate and count as available both depend on the
 * script's presence flag, copied at that time. A stage move goes through the event queue:
 * setParamValue checks the target and posts events to the driver itself, and customEvent hands
 * them to the base class together with the id of the position parameter. The event loop therefore
 * has to run before a new position can be read back.
 */
#include "simaccessories.h"

#include "devhubevents.h"

#include <QCoreApplication>

namespace {
constexpr int kXYPosition = 204;
constexpr int kXYSpeed = 205;
constexpr int kXYAcceleration = 206;
constexpr int kXYBacklash = 207;
constexpr int kLightIntensity = 214;
} // namespace

void describeSimAccessory(RkAccessoryDriver& driver, int kind, const QString& name)
{
    driver.setParamDescr(new DeviceParamDescr(RkAccessoryDriver::ParamType, QStringLiteral("Type"), QMetaType::Int, kind));
    driver.setParamDescr(new DeviceParamDescr(RkAccessoryDriver::ParamName, QStringLiteral("Name"), QMetaType::QString, name));
    driver.setParamDescr(new DeviceParamDescr(RkAccessoryDriver::ParamCapabilities, QStringLiteral("Capabilities"),
                                              QMetaType::Int, 0));
}

SimXYDriver::SimXYDriver(const SimScript& script) : m_present(script.xyPresent)
{
    describeSimAccessory(*this, KindXY, QStringLiteral("Simulated XY"));
    setParamDescr(new DeviceParamDescr(kXYPosition, QStringLiteral("XY Pos"), QMetaType::QVariantList,
                                       QVariantList{script.xyX, script.xyY},
                                       ParamMinMax(script.xyMinimum, script.xyMaximum)));
    setParamDescr(new DeviceParamDescr(kXYSpeed, QStringLiteral("XY Speed"), QMetaType::QVariantList,
                                       QVariantList{100, 100}, ParamMinMax(1, 1000)));
    setParamDescr(new DeviceParamDescr(kXYAcceleration, QStringLiteral("XY Acceleration"), QMetaType::Int, 10,
                                       ParamMinMax(1, 100)));
    setParamDescr(new DeviceParamDescr(kXYBacklash, QStringLiteral("XY Backlash"), QMetaType::Int, 0,
                                       ParamMinMax(0, 100)));
    setProperty("stopCount", 0);
    setProperty("optMods", QVariantList());
}

bool SimXYDriver::activate(bool)
{
    return m_present;
}

bool SimXYDriver::isAvailable()
{
    return m_present;
}

RkAppStatus SimXYDriver::setParamValue(int id, const QVariant& value)
{
    // Only the position needs the detour through events; speed, acceleration and backlash are
    // written by the base class.
    if (id != kXYPosition)
        return RkXYDriver::setParamValue(id, value);
    const RkAppStatus status = checkParam(id, value);
    const QVariantList pair = value.toList();
    if (!status.isOk())
        return status;
    // The table checks the type; the range holds for each of the two coordinates.
    const ParamMinMax range = getParamMinMax(id);
    // Both limits are allowed values: with a range of -100000 to 100000, 100000 passes and 100001
    // is refused.
    const auto inRange = [&](const QVariant& c) {
        return c.toInt() >= range.first.toInt() && c.toInt() <= range.second.toInt();
    };
    // The size test has to stay first, because at(0) and at(1) must not be reached for a shorter
    // list.
    if (pair.size() != 2 || !inRange(pair.at(0)) || !inRange(pair.at(1)))
        return RkAppStatus(RkAppStatus::Error, -1, QStringLiteral("XY position out of range"),
                           QStringLiteral("SimXYDriver::setParamValue"));
    // The stage arrives at once; the position is stored when its report comes in.
    QCoreApplication::postEvent(this, new XYPositionEvent(pair.at(0).toInt(), pair.at(1).toInt()));
    // Events of equal priority are delivered in posting order, so the position comes in before the
    // move is reported as finished. Qt owns both events once they are posted.
    QCoreApplication::postEvent(this, new XYMoveFinishedEvent(pair.at(0).toInt(), pair.at(1).toInt()));
    return status;
}

bool SimXYDriver::stop()
{
    setProperty("stopCount", property("stopCount").toInt() + 1);
    return true;
}

void SimXYDriver::setOptMod(double a, double b, double c, double d)
{
    QVariantList calls = property("optMods").toList();
    // The QVariant wrapper keeps the four numbers together as one entry. A bare list would pick
    // the append overload that adds its elements one by one.
    calls.append(QVariant(QVariantList{a, b, c, d}));
    // property() returned a copy, so the longer list has to be written back.
    setProperty("optMods", calls);
}

void SimXYDriver::customEvent(QEvent* event)
{
    takePositionEvent(event, kXYPosition);
}

SimLightDriver::SimLightDriver(const SimScript& script) : m_present(script.lightPresent)
{
    describeSimAccessory(*this, KindLight, QStringLiteral("Simulated Light"));
    setParamDescr(new DeviceParamDescr(kLightIntensity, QStringLiteral("Intensity"), QMetaType::Int,
                                       script.lightIntensity, ParamMinMax(0, 100)));
}

bool SimLightDriver::activate(bool)
{
    return m_present;
}

bool SimLightDriver::isAvailable()
{
    return m_present;
}
