#include "simzdriver.h"

#include "devhubevents.h"

#include <QCoreApplication>

namespace {
constexpr int kZPosition = 209;
}

SimZDriver::SimZDriver(const SimScript& script)
{
    setParamDescr(new DeviceParamDescr(ParamType, QStringLiteral("Type"), QMetaType::Int, int(KindZ)));
    setParamDescr(new DeviceParamDescr(ParamName, QStringLiteral("Name"), QMetaType::QString,
                                       QStringLiteral("Simulated Z")));
    setParamDescr(new DeviceParamDescr(ParamCapabilities, QStringLiteral("Capabilities"), QMetaType::Int, 0));
    setParamDescr(new DeviceParamDescr(kZPosition, QStringLiteral("Z Pos"), QMetaType::Int, script.zPosition,
                                       ParamMinMax(script.zMinimum, script.zMaximum)));
}

bool SimZDriver::activate(bool)
{
    return true;
}

bool SimZDriver::isAvailable()
{
    return true;
}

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
    if (event->type() == ZPositionEvent::kType) {
        const int z = static_cast<ZPositionEvent*>(event)->theZ;
        setParamValueDirect(kZPosition, z);
        emit signalZPosition(z);
    } else if (event->type() == ZMoveFinishedEvent::kType) {
        const int z = static_cast<ZMoveFinishedEvent*>(event)->theZ;
        setParamValueDirect(kZPosition, z);
        emit signalZMoveFinished(z);
    }
}
