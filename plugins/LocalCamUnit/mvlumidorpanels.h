#pragma once

class MvLumidorDevice;
class QObject;
class QWidget;

// The camera's three panels: made on first request, forgotten when whoever shows them deletes them.
class MvLumidorPanels
{
public:
    explicit MvLumidorPanels(MvLumidorDevice& device) : m_device(device) {}

    QObject* createExposureGui();
    QObject* createColorGui();
    QObject* createEffectGui();
    void forget(QObject* gui);

private:
    MvLumidorDevice& m_device;
    QWidget* m_exposureGui = nullptr;
    QWidget* m_colorGui = nullptr;
    QWidget* m_effectGui = nullptr;
};
