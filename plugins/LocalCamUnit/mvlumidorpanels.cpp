// The camera's three panels: made on first request, forgotten when whoever shows them deletes them.
#include "mvguilumidorcolor.h"
#include "mvguilumidoreffect.h"
#include "mvguilumidorexposure.h"
#include "mvlumidordevice.h"

namespace {

template <typename Panel>
QObject* heldOrNew(MvLumidorDevice* driver, QWidget*& held)
{
    if (!held) {
        held = new Panel(driver);
        QObject::connect(held, &QObject::destroyed, driver, &MvLumidorDevice::slotGuiDestroyed);
    }
    return held;
}

} // namespace

QObject* MvLumidorDevice::createExposureGui()
{
    return heldOrNew<MvGuiLumidorExposure>(this, m_exposureGui);
}

QObject* MvLumidorDevice::createColorGui()
{
    return heldOrNew<MvGuiLumidorColor>(this, m_colorGui);
}

QObject* MvLumidorDevice::createEffectGui()
{
    return heldOrNew<MvGuiLumidorEffect>(this, m_effectGui);
}

void MvLumidorDevice::slotGuiDestroyed(QObject* gui)
{
    for (QWidget** held : {&m_exposureGui, &m_colorGui, &m_effectGui}) {
        if (*held == gui)
            *held = nullptr;
    }
}
