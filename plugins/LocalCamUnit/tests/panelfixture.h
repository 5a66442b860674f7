#pragma once

#include "localcamtestenv.h"
#include "mvguilumidorcolor.h"
#include "mvguilumidoreffect.h"
#include "mvguilumidorexposure.h"
#include "mvlumidordevice.h"

#include <gtest/gtest.h>

#include <QList>

#include <memory>

// The driver with what the panels ask of it recorded: parameters sent, resets, live view and the
// start and cancel of an automatic setup.
class RecordingDriver : public MvLumidorDevice
{
public:
    void resetDeviceSettings(int device, int flags) override
    {
        resets << flags;
        MvLumidorDevice::resetDeviceSettings(device, flags);
    }
    bool calibrateShading(int, RkPhotoDevice::DeviceShadingCalibration kind) override
    {
        calibrations << int(kind);
        return setupStarts;
    }
    bool breakCalibrateShading(int) override
    {
        ++breaks;
        return true;
    }

    RkAppStatus setCameraParam(int device, int param, const QVariant& value) override
    {
        sent << qMakePair(param, value);
        return MvLumidorDevice::setCameraParam(device, param, value);
    }
    // Live view is only recorded: the panels' tests need no frames.
    bool setLiveVideo(int, bool on, QObject*, void*) override
    {
        liveCalls << on;
        return true;
    }

    // The table as a camera without the parameter registers it: every other parameter with its
    // name, type, default, device id, bounds or choices and current value.
    void dropParam(int device, int id)
    {
        struct Kept
        {
            int id;
            QString name;
            int type;
            QVariant defaultValue;
            int extraId;
            ParamMinMax minMax;
            ParamRange choices;
            QVariant value;
        };
        QList<Kept> kept;
        for (int p = 0; p < CameraParamCount; ++p) {
            if (p != id && hasParam(device, p))
                kept << Kept{p, getParamName(device, p), getParamValueType(device, p), getParamDefault(device, p),
                             getParamExtraId(device, p), getParamMinMax(device, p), getParamRange(device, p),
                             getParamValueCopy(device, p)};
        }
        clearParameters(device);
        for (const Kept& k : kept) {
            if (k.choices.isEmpty())
                addParam(device, k.id, k.name, k.type, k.defaultValue, k.extraId, k.minMax);
            else
                addParam(device, k.id, k.name, k.type, k.defaultValue, k.extraId, k.choices);
            setParamValueDirect(device, k.id, k.value);
        }
    }

    QList<QPair<int, QVariant>> sent;
    QList<bool> liveCalls;
    QList<int> resets;
    QList<int> calibrations;
    int breaks = 0;
    bool setupStarts = true;
};

// The synthetic camera open with a live range up to 500 ms, and its three panels.
class PanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        localcamtest::clearSettings();
        localcamtest::setSetting(QStringLiteral("LumidorCamera/defaults/MaxExpLive"), 500000);
        driver = std::make_unique<RecordingDriver>();
        ASSERT_EQ(driver->enumeratePhotoDevices().value(QStringLiteral("SynthCam_00000000"), -1), 0);
        ASSERT_TRUE(driver->activateDevice(0, true, QString()));
    }
    void TearDown() override
    {
        delete exposurePanel;
        delete colorPanel;
        delete effectPanel;
        driver.reset();
        localcamtest::clearSettings();
    }

    MvGuiLumidorColor& color()
    {
        if (!colorPanel)
            colorPanel = static_cast<MvGuiLumidorColor*>(driver->createColorGui());
        return *colorPanel;
    }
    MvGuiLumidorEffect& effect()
    {
        if (!effectPanel)
            effectPanel = static_cast<MvGuiLumidorEffect*>(driver->createEffectGui());
        return *effectPanel;
    }
    MvGuiLumidorExposure& exposure()
    {
        if (!exposurePanel)
            exposurePanel = static_cast<MvGuiLumidorExposure*>(driver->createExposureGui());
        return *exposurePanel;
    }
    QVariant value(int id) { return driver->getCameraParam(0, id); }
    void set(int id, const QVariant& v) { driver->setCameraParam(0, id, v); }

    std::unique_ptr<RecordingDriver> driver;
    QPointer<MvGuiLumidorColor> colorPanel;
    QPointer<MvGuiLumidorEffect> effectPanel;
    QPointer<MvGuiLumidorExposure> exposurePanel;
};
