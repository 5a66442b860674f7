#pragma once

#include "moderecord.h"
#include "rkappstatus.h"

#include <QList>
#include <QPair>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QTransform>

class MvLumidorDevice;

// The open camera's resolution modes as the SDK lists them (with the profile's custom names and
// purposes), and the switch between them.
class MvLumidorResolutionModes
{
public:
    explicit MvLumidorResolutionModes(MvLumidorDevice& device) : m_device(device) {}
    ~MvLumidorResolutionModes() { qDeleteAll(m_modeList); }
    MvLumidorResolutionModes(const MvLumidorResolutionModes&) = delete;
    MvLumidorResolutionModes& operator=(const MvLumidorResolutionModes&) = delete;

    bool createModeProperties();
    bool applyModeSettings(ModeRecord& record);
    static QRect aspectCropRect(QSize size, int alignment);
    QList<QPair<QString, int>> getResolutionTypes(int modeMask);
    QList<QPair<QSize, int>> getResolutionSizes(int modeMask);
    QTransform getPixelTransform(int modeIndex);
    // The mode's pixel size on the sensor in micrometres; empty for an unknown mode.
    QSizeF getPixelSize(int modeIndex);
    QSize getLiveImageSize(int device);
    QList<int> getModeCaptureRoi(int modeIndex);
    double getModeSummingFactor(int modeIndex);
    // The live mode: the camera takes it, with the exposure kept as bright across summing modes.
    RkAppStatus setResolutionMode(int device, int modeIndex);
    // The camera's one image mode (and its capture region) set to the mode, nothing else: a
    // snapshot takes its picture at the capture mode this way and gives the live mode back.
    RkAppStatus writeCameraMode(int modeIndex, const QString& source);
    // The mode the camera is set to; -1 when it cannot be read.
    int cameraMode() const;
    const QList<ModeRecord*>& modeList() const { return m_modeList; }
    void clear()
    {
        qDeleteAll(m_modeList);
        m_modeList.clear();
    }
    // A mode was set while the camera was stopped; live view clears the mark.
    bool isModeSetWhileStopped() const { return m_modeSetWhileStopped; }
    void clearModeSetWhileStopped() { m_modeSetWhileStopped = false; }

private:
    MvLumidorDevice& m_device;
    QList<ModeRecord*> m_modeList;
    bool m_modeSetWhileStopped = false;
    int m_lastModeIndex = -1;
    int m_lastModeDevice = -1;
};
