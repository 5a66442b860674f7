#pragma once

#include "localcamtestenv.h"
#include "mvlumidordevice.h"

#include <gtest/gtest.h>

#include <memory>

// A driver on the SDK's synthetic camera, "SynthCam_00000000" at index 0; a clean profile before
// and after. A test installs a scripted table first when it needs one.
class SynthCamDriverTest : public ::testing::Test
{
protected:
    // The synthetic camera counts as set up: a first activation would otherwise wait for an
    // automatic setup, which only the tests of that setup want.
    void SetUp() override
    {
        localcamtest::clearSettings();
        localcamtest::setSetting(QStringLiteral("LumidorCamera/SynthCam00000000/AutoSetupDone"), true);
    }
    void TearDown() override
    {
        m_driver.reset();
        m_script.reset();
        localcamtest::clearSettings();
    }

    localcamtest::ScriptedVexcam& script()
    {
        if (!m_script)
            m_script = std::make_unique<localcamtest::ScriptedVexcam>();
        return *m_script;
    }
    MvLumidorDevice& driver()
    {
        if (!m_driver)
            m_driver = std::make_unique<MvLumidorDevice>();
        return *m_driver;
    }
    // Enumerates and opens the synthetic camera.
    void activate()
    {
        const QMap<QString, int> devices = driver().enumeratePhotoDevices();
        ASSERT_EQ(devices.value(QStringLiteral("SynthCam_00000000"), -1), 0);
        ASSERT_TRUE(driver().activateDevice(0, true, QString()));
    }
    Vexcam_CameraHandle handle() { return driver().getCameraHandle(); }
    int sdkInt(uint32_t id, int query = 0)
    {
        int32_t value = -12345;
        EXPECT_EQ(Vexcam_GetIntParameter(handle(), id, &value, 1, query), 0) << std::hex << id;
        return value;
    }
    std::vector<double> sdkDoubles(uint32_t id, int count)
    {
        std::vector<double> values(size_t(count), 0.0);
        EXPECT_EQ(Vexcam_GetDoubleParameter(handle(), id, values.data(), count, 0), 0) << std::hex << id;
        return values;
    }

    std::unique_ptr<localcamtest::ScriptedVexcam> m_script;
    std::unique_ptr<MvLumidorDevice> m_driver;
};
