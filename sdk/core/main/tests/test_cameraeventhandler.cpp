#include "main/cameraeventhandler.h"

#include "Vexcam.h"
#include "common/base/errorcodes.h"
#include "common/parameterif/parameterbase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

constexpr ParameterId kReadOnly = ParameterIdSensorImageCounter;

// A camera's parameters as the event handler sees them: exposure (int), gain (double), a
// read-only int and a two-element array, stored in the group.
class EventParameters : public ParameterBase, public CameraEventOwner
{
public:
    EventParameters()
    {
        static const ParameterDescriptor rows[] = {
            {ParameterIdImageCaptureExposureTimeUsec, 0, 2, 3, 1, false, 0, 1, getInt, setInt, nullptr},
            {ParameterIdImageCaptureGain, 0, 3, 3, 1, false, 0, 1, getDouble, setDouble, nullptr},
            {kReadOnly, 0, 2, 1, 1, false, 0, 1, getInt, nullptr, nullptr},
            {ParameterIdImageModeSize, 0, 2, 3, 1, false, 0, 2, getInt, setInt, nullptr},
        };
        addParameters(rows, 4);
    }
    const char* getClassName() const override { return "EventParameters"; }
    ParameterBase* eventParameters() override { return this; }
    int32_t reloadShadingData(int32_t kind) override
    {
        shadingKind = kind;
        return 0;
    }

    int32_t exposure = 500;
    double gain = 1.0;
    int32_t shadingKind = 0;

private:
    static int32_t getInt(ParameterBase* group, ParameterId, void* values, int32_t, int32_t, int32_t)
    {
        *static_cast<int32_t*>(values) = static_cast<EventParameters*>(group)->exposure;
        return 0;
    }
    static int32_t setInt(ParameterBase* group, ParameterId, const void* values, int32_t, int32_t)
    {
        static_cast<EventParameters*>(group)->exposure = *static_cast<const int32_t*>(values);
        return 0;
    }
    static int32_t getDouble(ParameterBase* group, ParameterId, void* values, int32_t, int32_t, int32_t)
    {
        *static_cast<double*>(values) = static_cast<EventParameters*>(group)->gain;
        return 0;
    }
    static int32_t setDouble(ParameterBase* group, ParameterId, const void* values, int32_t, int32_t)
    {
        static_cast<EventParameters*>(group)->gain = *static_cast<const double*>(values);
        return 0;
    }
};

CameraEvent parameterEvent(ParameterId id, int32_t value, double number = 0)
{
    CameraEvent event{};
    event.eventId = CameraEvent::ParameterChanged;
    event.data1 = static_cast<int32_t>(id);
    event.data2 = value;
    event.doubleValue = number;
    return event;
}

class CameraEventHandlerTest : public testing::Test
{
protected:
    void SetUp() override { m_handler.setOwner(&m_camera); }
    EventParameters m_camera;
    CameraEventHandler m_handler;
};

TEST_F(CameraEventHandlerTest, ParameterEventsFollowTheDevice)
{
    EXPECT_EQ(m_handler.onEvent(parameterEvent(ParameterIdImageCaptureExposureTimeUsec, 1000)), E_OK);
    EXPECT_EQ(m_camera.exposure, 1000);
    EXPECT_EQ(m_handler.onEvent(parameterEvent(ParameterIdImageCaptureGain, 0, 2.5)), E_OK);
    EXPECT_DOUBLE_EQ(m_camera.gain, 2.5);
    // Read-only and array parameters are queued untouched; unknown ones are refused.
    EXPECT_EQ(m_handler.onEvent(parameterEvent(kReadOnly, 7)), E_OK);
    EXPECT_EQ(m_handler.onEvent(parameterEvent(ParameterIdImageModeSize, 9)), E_OK);
    EXPECT_EQ(m_camera.exposure, 1000);
    EXPECT_EQ(m_handler.onEvent(parameterEvent(0x20000111, 1)), E_CAMERA_EVENT_UNKNOWN_PARAM_ID);
    CameraEvent unknown{};
    unknown.eventId = 3;
    EXPECT_EQ(m_handler.onEvent(unknown), E_CAMERA_EVENT_UNKNOWN_ID);

    CameraEvent event{};
    ASSERT_EQ(m_handler.waitForEvent(&event, 100), E_OK);
    EXPECT_EQ(event.eventId, 1);
    EXPECT_EQ(static_cast<ParameterId>(event.data1), ParameterIdImageCaptureExposureTimeUsec);
    EXPECT_EQ(event.data2, 1000);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(m_handler.waitForEvent(&event, 100), E_OK);
    EXPECT_EQ(static_cast<ParameterId>(event.data1), ParameterIdImageModeSize);
    EXPECT_EQ(m_handler.waitForEvent(&event, 100), E_CAMERA_EVENT_WAIT_TIMEOUT);
}

TEST_F(CameraEventHandlerTest, ShadingEventReloadsAndIsQueued)
{
    CameraEvent shading{};
    shading.eventId = CameraEvent::ShadingDataChanged;
    shading.data1 = 1;
    testing::internal::CaptureStdout();
    EXPECT_EQ(m_handler.onEvent(shading), E_OK);
    shading.data1 = 3;
    EXPECT_EQ(m_handler.onEvent(shading), E_OK);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "white shadingdata changed\nblack shadingdata changed\n");
    EXPECT_EQ(m_camera.shadingKind, 3);
}

TEST_F(CameraEventHandlerTest, FiveUnreadEventsKeepTheNewestFourInOrder)
{
    for (int32_t value = 1; value <= 5; ++value)
        ASSERT_EQ(m_handler.onEvent(parameterEvent(ParameterIdImageCaptureExposureTimeUsec, value)), E_OK);
    CameraEvent event{};
    for (int32_t expected = 2; expected <= 5; ++expected) {
        ASSERT_EQ(m_handler.waitForEvent(&event, 100), E_OK);
        EXPECT_EQ(event.data2, expected);
    }
    EXPECT_EQ(m_handler.waitForEvent(&event, 50), E_CAMERA_EVENT_WAIT_TIMEOUT);
}

TEST_F(CameraEventHandlerTest, TwoWaitersOneEventAndAbort)
{
    std::atomic<int32_t> results[2] = {{1}, {1}};
    std::thread first([&] {
        CameraEvent event{};
        results[0] = m_handler.waitForEvent(&event, 0);
    });
    std::thread second([&] {
        CameraEvent event{};
        results[1] = m_handler.waitForEvent(&event, 0);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(m_handler.onEvent(parameterEvent(ParameterIdImageCaptureExposureTimeUsec, 1)), E_OK);
    // One of the two took the event, the other found the ring empty again or is still waiting.
    while (results[0] == 1 && results[1] == 1)
        std::this_thread::yield();
    m_handler.abortWaiting();
    first.join();
    second.join();
    const int32_t a = results[0], b = results[1];
    EXPECT_TRUE((a == E_OK) != (b == E_OK)) << a << " " << b;
    const int32_t other = a == E_OK ? b : a;
    EXPECT_TRUE(other == E_CAMERA_EVENT_NO_EVENT || other == E_CAMERA_EVENT_WAIT_ABORTED) << other;
    CameraEvent event{};
    EXPECT_EQ(m_handler.waitForEvent(&event, 0), E_CAMERA_EVENT_WAIT_ABORTED);
}

} // namespace
