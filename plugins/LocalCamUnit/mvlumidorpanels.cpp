/*
 * Hands out the exposure, color and effect panels of a camera, creating each on first request and
 * returning the same one until it is destroyed.
 */
#include "mvlumidorpanels.h"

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
        // A panel can be deleted by whoever shows it; this signal lets the driver learn of it
        // before the stale pointer is handed out again.
        QObject::connect(held, &QObject::destroyed, driver, &MvLumidorDevice::slotGuiDestroyed);
    }
    return held;
}

} // namespace

QObject* MvLumidorPanels::createExposureGui()
{
    return heldOrNew<MvGuiLumidorExposure>(&m_device, m_exposureGui);
}

QObject* MvLumidorPanels::createColorGui()
{
    return heldOrNew<MvGuiLumidorColor>(&m_device, m_colorGui);
}

QObject* MvLumidorPanels::createEffectGui()
{
    return heldOrNew<MvGuiLumidorEffect>(&m_device, m_effectGui);
}

void MvLumidorPanels::forget(QObject* gui)
{
    // Only the address is compared, so a partly destroyed object is no problem, and an unknown one
    // changes nothing.
    for (QWidget** held : {&m_exposureGui, &m_colorGui, &m_effectGui}) {
        if (*held == gui)
            *held = nullptr;
    }
}
