/*
 * Simulates a Z drive whose moves complete at once. Setting the position stores nothing directly:
 * it posts two events to the driver itself, which customEvent() picks up once the event loop runs.
 */
#include "simzdriver.h"

#include "simaccessories.h"

#include "devhubevents.h"

#include <QCoreApplication>

namespace {
constexpr int kZPosition = 209;
constexpr int kZSpeed = 210;
}

// Presence is copied from the script here, and activate() and isAvailable() both answer from that
// copy.
SimZDriver::SimZDriver(const SimScript& script) : m_present(script.zPresent)
{
    describeSimAccessory(*this, KindZ, QStringLiteral("Simulated Z"));
    setParamDescr(new DeviceParamDescr(kZPosition, QStringLiteral("Z Pos"), QMetaType::Int, script.zPosition,
                                       ParamMinMax(script.zMinimum, script.zMaximum)));
    setParamDescr(new DeviceParamDescr(kZSpeed, QStringLiteral("Z Speed"), QMetaType::Int, 100, ParamMinMax(1, 1000)));
}

bool SimZDriver::activate(bool)
{
    return m_present;
}

bool SimZDriver::isAvailable()
{
    return m_present;
}

// Parameters other than the position go to the base class. A position that checkParam rejects
// posts no events, so no move is reported.
RkAppStatus SimZDriver::setParamValue(int id, const QVariant& value)
{
    if (id != kZPosition)
        return RkZDriver::setParamValue(id, value);
    const RkAppStatus status = checkParam(id, value);
    if (!status.isOk())
        return status;
    // The drive arrives at once; the position is stored when its report comes in.
    const int z = value.toInt();
    QCoreApplication::postEvent(this, new ZPositionEvent(z));
    QCoreApplication::postEvent(this, new ZMoveFinishedEvent(z));
    return status;
}

bool SimZDriver::stopMove()
{
    return true;
}

void SimZDriver::customEvent(QEvent* event)
{
    takePositionEvent(event, kZPosition);
}
