#pragma once

#include "rkappstatus.h"

#include <QVariant>

class MvLumidorDevice;

// Reading and writing the registered parameters: the stored value, the camera's, or a setter of
// the driver, as each parameter's row says.
class MvLumidorParameterAccess
{
public:
    explicit MvLumidorParameterAccess(MvLumidorDevice& device) : m_device(device) {}

    const QVariant& getCameraParam(int device, int param);
    const QVariant& getUpdatedCameraParam(int device, int param);
    RkAppStatus setCameraParam(int device, int param, const QVariant& value);

private:
    // How one parameter is read from and written to the camera; null for the numbers DevHub
    // leaves unnamed.
    struct ParamRow;
    static const ParamRow* paramRow(int param);
    // Posts the exposure-changed event once an exposure of that many ms can have taken effect,
    // without holding up the caller; a later change supersedes an announcement still pending.
    void announceExposureLater(double ms);

    MvLumidorDevice& m_device;
    QVariant m_updatedValue;
    // Counts exposure announcements (GUI thread only); only the newest one is posted.
    quint64 m_exposureAnnouncement = 0;
};
