// The device-set manager: exclusive control of the camera.
#include "mvdevicesetmanager.h"

#include "irkexclusivedevicecontroler.h"

// A request is granted when nobody holds control, when the holder asks again (its flag becomes
// the new one) and when the holder lacks full control: that one is preempted and waits for its
// turn. A holder with full control keeps it. A waiting controller is refused until its turn comes:
// the camera handler asks again on every new medium, and would otherwise take the camera straight
// back from a tool that makes its own medium once it holds the camera.
bool MvDeviceSetManager::requestExclusiveControl(iRkExclusiveDeviceControler* controler, bool fullControl)
{
    if (!controler)
        return false;
    if (m_holder && m_holder != controler && (m_holder->theFullControl || m_preempted.contains(controler)))
        return false;

    iRkExclusiveDeviceControler* preempted = nullptr;
    if (m_holder && m_holder != controler) {
        preempted = m_holder;
        m_preempted.removeAll(preempted);
        m_preempted.append(preempted);
    }
    m_preempted.removeAll(controler);
    grant(controler, fullControl);
    if (preempted)
        preempted->exclusiveControlLost();
    announceFullControl();
    return true;
}

void MvDeviceSetManager::releaseExclusiveControl(iRkExclusiveDeviceControler* controler)
{
    if (!controler)
        return;
    if (controler != m_holder) {
        // A waiting controller leaves the queue without a word.
        if (m_preempted.removeAll(controler)) {
            controler->theDevice = nullptr;
            controler->theFullControl = false;
        }
        return;
    }

    m_holder = nullptr;
    controler->theDevice = nullptr;
    controler->theFullControl = false;
    iRkExclusiveDeviceControler* restored = nullptr;
    if (!m_preempted.isEmpty()) {
        restored = m_preempted.takeLast();
        grant(restored, false);
    }
    announceFullControl();
    if (restored)
        restored->exclusiveControlRestored();
}

void MvDeviceSetManager::releaseIfExisting(iRkExclusiveDeviceControler* controler)
{
    if (theInstance)
        theInstance->releaseExclusiveControl(controler);
}

void MvDeviceSetManager::grant(iRkExclusiveDeviceControler* controler, bool fullControl)
{
    m_holder = controler;
    controler->theDevice = m_activeCamera.data();
    controler->theFullControl = fullControl;
}

void MvDeviceSetManager::announceFullControl()
{
    iRkExclusiveDeviceControler* now = (m_holder && m_holder->theFullControl) ? m_holder : nullptr;
    if (now == m_fullHolder)
        return;
    iRkExclusiveDeviceControler* before = m_fullHolder;
    m_fullHolder = now;
    if (before)
        emit signalFullCameraControlGranted(before, false);
    if (now)
        emit signalFullCameraControlGranted(now, true);
}

void MvDeviceSetManager::forgetDevice(RkPhotoDevice* device)
{
    if (m_holder && m_holder->theDevice == device)
        m_holder->theDevice = nullptr;
    for (iRkExclusiveDeviceControler* controler : qAsConst(m_preempted)) {
        if (controler->theDevice == device)
            controler->theDevice = nullptr;
    }
}
