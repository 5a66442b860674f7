#pragma once

#include <QString>
#include <QVariant>

#include <atomic>

class MvLumidorDevice;

// Per-camera settings in "LumidorCamera/<type><serial>" of the loaded profile, the program's
// settings the driver follows, and the resets to the table's defaults.
class MvLumidorCameraSettings
{
public:
    explicit MvLumidorCameraSettings(MvLumidorDevice& device) : m_device(device) {}

    void storeCameraSettings();
    void restoreCameraSettings();
    void readParameterSetting(int param);
    void writeParameterSetting(int param);
    void writeRememberedParameterSetting(int param);
    void resetDeviceSettings(int device, int flags);
    void profileAboutToChange();
    void profileChanged();
    void valueSet(const QString& key, const QVariant& value);

    bool isAutoSetupDone() const { return m_autoSetupDone; }
    void setAutoSetupDone() { m_autoSetupDone = true; }
    bool isMinimizeGain() const { return m_minimizeGain.load(); }
    void setMinimizeGain(bool on) { m_minimizeGain = on; }

private:
    MvLumidorDevice& m_device;
    std::atomic<bool> m_minimizeGain{false};
    bool m_autoSetupDone = true;
};
