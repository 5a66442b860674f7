/*
 * Starts, pauses and stops live video by coordinating the SDK acquisition, the live-view thread
 * and the CamState bits of the device. Starting readies the thread first, then the acquisition,
 * and marks the state as live only when both are up. Stopping goes the other way: the thread is
 * asked to pause, the acquisition is aborted to free it, and only then are a recording closed and
 * the state cleared. The thread object is kept between runs until stopLiveThread.
 */
#include "mvlumidorliveview.h"

#include "mvlumidordevice.h"

#include "lumidorglobals.h"
#include "lumidorliveviewthread.h"
#include "vexcamcalls.h"

// Writes the settings that must be in place before the camera delivers images, then starts the
// acquisition. The first write that fails ends it, and nothing is started.
RkAppStatus MvLumidorLiveView::startLiveAcquisition(int device)
{
    const QString source = QStringLiteral("MvLumidorDevice::setLiveVideo");
    // Bit 0x80 of the capabilities marks a camera without color; it gets format 4 whatever the
    // Grayscale setting says.
    const bool mono = m_device.getParamValueCopy(device, RkPhotoDeviceDriver::CamCaps).toInt() & 0x80;
    const bool gray = m_device.hasParam(device, RkPhotoDeviceDriver::Grayscale) &&
                      m_device.getParamValueCopy(device, RkPhotoDeviceDriver::Grayscale).toBool();
    RkAppStatus status = m_device.writeSdkParameter(m_device.m_cameraHandle, ParameterIdImageProcessingOutputFormat,
                                                    mono || gray ? 4 : 2, source, false);
    // The stored switch is sent again at each start, so the camera follows the store even if its
    // own setting differs.
    if (status.isOk() && m_device.hasParam(device, RkPhotoDeviceDriver::WhiteShadingOn)) {
        status = m_device.writeSdkParameter(
            m_device.m_cameraHandle, ParameterIdImageProcessingWhiteShadingEnable,
            m_device.getParamValueCopy(device, RkPhotoDeviceDriver::WhiteShadingOn).toBool() ? 1 : 0, source, false);
    }
    if (!status.isOk())
        return status;
    int result = vexcam().startAcquisition(m_device.m_cameraHandle, 0);
    // A start can fail because an acquisition is still running, so that one is aborted and the
    // start tried once more. The second result is final.
    if (result < 0) {
        vexcam().abortAcquisition(m_device.m_cameraHandle);
        result = vexcam().startAcquisition(m_device.m_cameraHandle, 0);
    }
    return m_device.checkSdkResult(result, QStringLiteral("Vexcam_StartAcquisition(Live)"));
}

// Switching on while live is a success without effect, and the target stays as it was. Switching
// off returns false only if a recording that ended with it could not be closed whole.
bool MvLumidorLiveView::setLiveVideo(int device, bool on, QObject* target)
{
    const int state = m_device.getParamValueCopy(device, RkPhotoDeviceDriver::CamState).toInt();
    if (on) {
        if (state & RkPhotoDeviceDriver::StateLive)
            return true;
        m_previewTarget = target;
        if (!m_liveThread)
            m_liveThread = new LumidorLiveViewThread(target, &m_device);
        // Repeated for a reused thread, whose target and camera handle may come from an earlier
        // run.
        m_liveThread->setTarget(target);
        m_liveThread->setCameraHandle(m_device.m_cameraHandle);
        m_liveThread->startThread();
        // Replaces a mode the list lacks by the default live mode.
        m_device.getLiveImageSize(device);
        if (!startLiveAcquisition(device).isOk()) {
            // Without an acquisition the thread would have no images to fetch, so it is stopped
            // again; CamState has not been touched yet.
            m_liveThread->stopThread();
            return false;
        }
        m_liveThread->resumeLive();
        m_device.setCameraParam(m_device.m_activeDevice, RkPhotoDeviceDriver::CamState,
                                state | RkPhotoDeviceDriver::StateLive);
        // Clears a pause left over from before, so a fresh start always counts as running.
        m_device.setCameraParam(m_device.m_activeDevice, RkPhotoDeviceDriver::CamState,
                                (state | RkPhotoDeviceDriver::StateLive) & ~RkPhotoDeviceDriver::StatePaused);
        m_device.m_modes.clearModeSetWhileStopped();
        emit m_device.signalPhotoDeviceStateChanged(
            m_device.getParamValueCopy(device, RkPhotoDeviceDriver::CamState).toInt());
        return true;
    }

    // Nothing has to be stopped, but the new target is still remembered.
    if (!(state & RkPhotoDeviceDriver::StateLive)) {
        m_previewTarget = target;
        return true;
    }
    // The request must come before the abort below: the released thread then finds it and pauses
    // instead of fetching again.
    if (m_liveThread && m_liveThread->isRunning() && !m_liveThread->isWaiting())
        m_liveThread->requestPause();
    // Releases a fetch that waits for an image.
    vexcam().abortAcquisition(m_device.m_cameraHandle);
    // From here on the thread is at rest, so the recording below is closed without it still
    // delivering images.
    if (m_liveThread)
        m_liveThread->pauseAndWait();
    // Live view stops either way; the caller learns that the recording it ended is not whole.
    bool recordedWhole = true;
    if ((state & RkPhotoDeviceDriver::StateCapture) && m_device.videoWriter() && m_device.m_recording.recordMode() == 1)
        recordedWhole = m_device.m_recording.closeVideoRecording();
    // All three bits go together, since neither a recording nor a pause outlives live view; other
    // bits of the state are kept.
    const int stopped = state & ~(RkPhotoDeviceDriver::StateLive | RkPhotoDeviceDriver::StateCapture |
                                  RkPhotoDeviceDriver::StatePaused);
    m_device.setCameraParam(device, RkPhotoDeviceDriver::CamState, stopped);
    emit m_device.signalPhotoDeviceStateChanged(stopped);
    return recordedWhole;
}

// Returns true without doing anything if the wanted state already holds or if the state is 0. The
// acquisition itself keeps running; only the thread rests.
bool MvLumidorLiveView::pauseLiveVideo(int device, bool pause)
{
    const int state = m_device.getParamValueCopy(device, RkPhotoDeviceDriver::CamState).toInt();
    if (pause == bool(state & RkPhotoDeviceDriver::StatePaused) || state == 0)
        return true;
    if (pause) {
        if (m_liveThread)
            m_liveThread->pauseAndWait();
        m_device.setCameraParam(m_device.m_activeDevice, RkPhotoDeviceDriver::CamState,
                                state | RkPhotoDeviceDriver::StatePaused);
    } else {
        // As on starting, the live mode is settled before the thread fetches images again.
        m_device.getLiveImageSize(device);
        if (m_liveThread)
            m_liveThread->resumeLive();
        m_device.setCameraParam(m_device.m_activeDevice, RkPhotoDeviceDriver::CamState,
                                state & ~RkPhotoDeviceDriver::StatePaused);
    }
    emit m_device.signalPhotoDeviceStateChanged(
        m_device.getParamValueCopy(device, RkPhotoDeviceDriver::CamState).toInt());
    return true;
}

void MvLumidorLiveView::stopLiveThread()
{
    if (!m_liveThread)
        return;
    // The thread must have ended before its object is deleted. The null pointer afterwards lets
    // the next start create a new one.
    m_liveThread->stopThread();
    delete m_liveThread;
    m_liveThread = nullptr;
}
