#pragma once

#include "rkappstatus.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QVariant>

#include <atomic>
#include <cstdint>

class MvLumidorDevice;

// Image corrections and regions of the open camera: automatic exposure, orientation, grey, high
// dynamic range, noise filter, colour gains, and the white-balance, white-point and black-point
// regions, which arrive as displayed (turned, mirrored).
class MvLumidorCorrections
{
public:
    explicit MvLumidorCorrections(MvLumidorDevice& device) : m_device(device) {}

    RkAppStatus setAutoExposureMaxExp(int maxExposureUs);
    RkAppStatus setAutoExposure(int index, bool on);
    RkAppStatus setAutoExpTarget(int index, double target);
    RkAppStatus setOrientation(int index, int rotation, bool mirror);
    RkAppStatus setGrayscaleMode(int index, bool on);
    RkAppStatus setHighDynamicRange(int mode);
    RkAppStatus setNoiseReduction(int level);
    RkAppStatus setRGBGain(const QList<QVariant>& values);
    RkAppStatus setRGBCorrection(const QList<QVariant>& values);
    RkAppStatus setWBRoi(const QRect& rect, bool restoreExposure);
    RkAppStatus setWhitePointRoi(const QRect& rect);
    RkAppStatus setBlackPointRoi(const QRect& rect);
    RkAppStatus getImageOrientation(int& code);
    RkAppStatus convertRoiOrientationToRaw(QSize size, const QRect& rect, int code, QRect& raw);
    void calculateNewWB();
    bool isLiveViewActive() const;

    // The live-view thread's latches of a balance region too bright or too dark: true when the
    // latch was set already.
    bool latchTooBright() { return m_wbTooBright.exchange(true); }
    bool latchTooDark() { return m_wbTooDark.exchange(true); }

private:
    // Brightness and over-exposure percentages of automatic exposure for a target 0..1.
    RkAppStatus writeExposureTarget(double target, const QString& source);
    // The gain range's upper end (1.0 when unreadable) written back as the gain limit.
    RkAppStatus writeGainLimit(const QString& source);
    // A displayed region, turned by the current orientation, as fractions of the current mode's
    // capture rectangle; nothing without a valid region or a mode entry, an error for a rotation
    // without orientation code.
    RkAppStatus writeRegion(const QRect& rect, uint32_t id, const QString& source);

    MvLumidorDevice& m_device;
    std::atomic<bool> m_wbTooBright{false};
    std::atomic<bool> m_wbTooDark{false};
};
