// Starting, pausing and stopping live video.
#include "mvlumidordevice.h"

#include "irkvideowriter.h"
#include "lumidorglobals.h"
#include "lumidorliveviewthread.h"
#include "vexcamcalls.h"

std::shared_ptr<iRkVideoWriter> MvLumidorDevice::videoWriter() const
{
    std::lock_guard<std::mutex> locker(m_videoWriterLock);
    return m_videoWriter;
}

RkAppStatus MvLumidorDevice::startLiveAcquisition(int device)
{
    const QString source = QStringLiteral("MvLumidorDevice::setLiveVideo");
    const bool mono = getParamValueCopy(device, CamCaps).toInt() & 0x80;
    const bool gray = hasParam(device, Grayscale) && getParamValueCopy(device, Grayscale).toBool();
    RkAppStatus status = writeSdkParameter(m_cameraHandle, ParameterIdImageProcessingOutputFormat,
                                           mono || gray ? 4 : 2, source, false);
    if (status.isOk() && hasParam(device, WhiteShadingOn)) {
        status = writeSdkParameter(m_cameraHandle, ParameterIdImageProcessingWhiteShadingEnable,
                                   getParamValueCopy(device, WhiteShadingOn).toBool() ? 1 : 0, source, false);
    }
    if (!status.isOk())
        return status;
    int result = vexcam().startAcquisition(m_cameraHandle, 0);
    if (result < 0) {
        vexcam().abortAcquisition(m_cameraHandle);
        result = vexcam().startAcquisition(m_cameraHandle, 0);
    }
    return checkSdkResult(result, QStringLiteral("Vexcam_StartAcquisition(Live)"));
}

bool MvLumidorDevice::setLiveVideo(int device, bool on, QObject* target, void*)
{
    const int state = getParamValueCopy(device, CamState).toInt();
    if (on) {
        if (state & StateLive)
            return true;
        m_previewTarget = target;
        if (!m_liveThread)
            m_liveThread = new LumidorLiveViewThread(target, this);
        m_liveThread->setTarget(target);
        m_liveThread->setCameraHandle(m_cameraHandle);
        m_liveThread->startThread();
        // Replaces a mode the list lacks by the default live mode.
        getLiveImageSize(device);
        if (!startLiveAcquisition(device).isOk()) {
            m_liveThread->stopThread();
            return false;
        }
        m_liveThread->resumeLive();
        setCameraParam(m_activeDevice, CamState, state | StateLive);
        setCameraParam(m_activeDevice, CamState, (state | StateLive) & ~StatePaused);
        m_modeSetWhileStopped = false;
        emit signalPhotoDeviceStateChanged(getParamValueCopy(device, CamState).toInt());
        return true;
    }

    if (!(state & StateLive)) {
        m_previewTarget = target;
        return true;
    }
    if (m_liveThread && m_liveThread->isRunning() && !m_liveThread->isWaiting())
        m_liveThread->requestPause();
    // Releases a fetch that waits for an image.
    vexcam().abortAcquisition(m_cameraHandle);
    if (m_liveThread)
        m_liveThread->pauseAndWait();
    // Live view stops either way; the caller learns that the recording it ended is not whole.
    bool recordedWhole = true;
    if ((state & StateCapture) && videoWriter() && m_recordMode.load() == 1)
        recordedWhole = closeVideoRecording();
    const int stopped = state & ~(StateLive | StateCapture | StatePaused);
    setCameraParam(device, CamState, stopped);
    emit signalPhotoDeviceStateChanged(stopped);
    return recordedWhole;
}

bool MvLumidorDevice::pauseLiveVideo(int device, bool pause)
{
    const int state = getParamValueCopy(device, CamState).toInt();
    if (pause == bool(state & StatePaused) || state == 0)
        return true;
    if (pause) {
        if (m_liveThread)
            m_liveThread->pauseAndWait();
        setCameraParam(m_activeDevice, CamState, state | StatePaused);
    } else {
        getLiveImageSize(device);
        if (m_liveThread)
            m_liveThread->resumeLive();
        setCameraParam(m_activeDevice, CamState, state & ~StatePaused);
    }
    emit signalPhotoDeviceStateChanged(getParamValueCopy(device, CamState).toInt());
    return true;
}

void MvLumidorDevice::stopLiveThread()
{
    if (!m_liveThread)
        return;
    m_liveThread->stopThread();
    delete m_liveThread;
    m_liveThread = nullptr;
}
