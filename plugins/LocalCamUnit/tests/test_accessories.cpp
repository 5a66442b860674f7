/*
 * Drives the light and Z accessory drivers through the one command thread they share, against a
 * scripted camera. A test creates the drivers, binds them to the opened camera by signal,
 * activates the driver it needs and then sets parameters by number: 214 is the LED intensity, 209
 * the Z position and 210 the Z speed. An accepted setting is merely queued, so results are awaited
 * with waitFor or counted by signal spies. The thread reads the same script as the test, so values
 * changed while it runs are changed under the script's lock.
 */
#include "mvvexaccessories.h"
#include "mvvexcommandthread.h"
#include "rkdevicedirector.h"
#include "rkphotodevice.h"
#include "rksignalcenter.h"
#include "statusrecorder.h"
#include "synthcamfixture.h"

#include <QSignalSpy>

using namespace localcamtest;

namespace {

// Both drivers on one command thread, bound to the opened synthetic camera through the
// activation signal that DevHub sends once all plug-ins are loaded.
class Accessories : public SynthCamDriverTest
{
protected:
    // Both drivers were built with the raw thread pointer, so they go before the thread. The
    // director is released after them, and the base class clears up last.
    void TearDown() override
    {
        m_z.reset();
        m_light.reset();
        m_thread.reset();
        RkDeviceDirector::release();
        SynthCamDriverTest::TearDown();
    }

    void createDrivers()
    {
        m_thread = std::make_unique<MvVexCommandThread>();
        m_light = std::make_unique<MvVexLightDriver>(m_thread.get());
        m_z = std::make_unique<MvVexZDriver>(m_thread.get());
    }
    // createDrivers() must have run, because a signal reaches just those objects that are already
    // connected. The handles are compared straight after the emit, so the drivers have to bind
    // within it and not through a later event.
    void bind()
    {
        activate();
        m_device = std::make_unique<RkPhotoDevice>(&driver(), 0, QStringLiteral("SynthCam_00000000"));
        emit RkSignalCenter::getInstance()->signalPluginsLoaded();
        emit RkDeviceDirector::getInstance()->signalPhotoDeviceActivated(true, m_device.get());
        // A failing ASSERT returns from bind() alone; the calling test carries on with its next
        // line.
        ASSERT_EQ(m_light->cameraHandle(), handle());
        ASSERT_EQ(m_z->cameraHandle(), handle());
    }

    // From now on the command thread polls a scripted drive at 100 that moves speed units per read.
    void useSlowZ(int speed)
    {
        std::lock_guard<std::mutex> locker(script().lock);
        script().slowZ = true;
        // With position equal to target the drive stands still until a request changes the target.
        script().zPosition = script().zTarget = 100;
        script().zSpeed = speed;
    }

    // Declared before the drivers, so member destruction too would remove it after them.
    std::unique_ptr<MvVexCommandThread> m_thread;
    std::unique_ptr<MvVexLightDriver> m_light;
    std::unique_ptr<MvVexZDriver> m_z;
    std::unique_ptr<RkPhotoDevice> m_device;
};

// Without bind() there is no handle: activation fails and neither 214 nor 209 appears, yet the
// name under 202 is still answered.
TEST_F(Accessories, WithoutACameraNothingIsAdded)
{
    createDrivers();
    EXPECT_FALSE(m_light->activate(true));
    EXPECT_FALSE(m_z->activate(true));
    EXPECT_FALSE(m_light->hasParam(214));
    EXPECT_FALSE(m_z->hasParam(209));
    EXPECT_FALSE(m_z->isAvailable());
    EXPECT_EQ(m_z->getParamValue(202).toString(), QStringLiteral("Vex Z"));
    EXPECT_EQ(m_light->getParamValue(202).toString(), QStringLiteral("Vex Illumination"));
}

TEST_F(Accessories, BindingFollowsActivationOfTheLocalDriverOnly)
{
    createDrivers();
    bind();
    emit RkDeviceDirector::getInstance()->signalPhotoDeviceActivated(false, m_device.get());
    EXPECT_EQ(m_light->cameraHandle(), nullptr);
    RkPhotoDeviceDriver other(QStringLiteral("Sim"));
    // Has index 0 like the bound device, so the index cannot tell the two apart. The handle is
    // already null from the deactivation, hence a non-null value below could come just from this
    // activation.
    RkPhotoDevice foreign(&other, 0, QStringLiteral("Other"));
    emit RkDeviceDirector::getInstance()->signalPhotoDeviceActivated(true, &foreign);
    EXPECT_EQ(m_z->cameraHandle(), nullptr);
}

TEST_F(Accessories, LedIntensityReachesTheCamera)
{
    createDrivers();
    bind();
    ASSERT_TRUE(m_light->activate(true));
    EXPECT_TRUE(m_light->isAvailable());
    EXPECT_EQ(m_light->getParamMinMax(214), ParamMinMax(0, 100));
    EXPECT_EQ(m_light->getParamValue(214).toInt(), 50);
    EXPECT_TRUE(m_light->setParamValue(214, 80).isOk());
    // The setter returned when the request was queued; the write itself happens later on the
    // command thread.
    EXPECT_TRUE(waitFor([&] { return sdkInt(ParameterIdCameraFeaturesIlluminationIntensity) == 80; }));
    EXPECT_EQ(m_light->getParamValue(214).toInt(), 80);
}

TEST_F(Accessories, ZMoveReportsPositionThenFinish)
{
    createDrivers();
    bind();
    ASSERT_TRUE(m_z->activate(true));
    EXPECT_EQ(m_z->getParamMinMax(209), ParamMinMax(0, 1000));
    EXPECT_EQ(m_z->getParamValue(209).toInt(), 100);
    EXPECT_EQ(m_z->getParamRange(210).size(), 11);
    EXPECT_EQ(m_z->getParamRange(210).first().first, QStringLiteral("-8x"));
    EXPECT_EQ(m_z->getParamValue(210).toInt(), 0);
    // By now the full travel has been timed. A time of 0 ms is accepted, and the position must
    // again be the 100 seen above.
    EXPECT_EQ(m_thread->maxSpeedFactor(), 8.0);
    EXPECT_GE(m_thread->fullTravelMs(), 0);
    EXPECT_EQ(sdkInt(ParameterIdCameraFeaturesZPosition), 100) << "the measurement returns to the start";

    // Attached after activation, so the counts start with the move to 500.
    QSignalSpy position(m_z.get(), &RkZDriver::signalZPosition);
    QSignalSpy finished(m_z.get(), &RkZDriver::signalZMoveFinished);
    EXPECT_TRUE(m_z->setParamValue(209, 500).isOk());
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }));
    EXPECT_GE(position.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), 500);
    EXPECT_EQ(m_z->getParamValue(209).toInt(), 500);

    // Past the end the drive goes to the nearest end.
    ASSERT_TRUE(m_thread->enqueueRequest({AccessoryRequest::MoveAbsolute, 5000}));
    // This request went straight to the thread, past the driver's setter. 5000 lies outside 0 to
    // 1000, so the reported end is 1000.
    ASSERT_TRUE(waitFor([&] { return finished.count() == 2; }));
    EXPECT_EQ(finished.at(1).at(0).toInt(), 1000);

    // Deactivation takes away the two drive parameters, while 201 to 203 stay.
    EXPECT_TRUE(m_z->activate(false));
    EXPECT_TRUE(m_z->hasParam(201) && m_z->hasParam(202) && m_z->hasParam(203));
    EXPECT_FALSE(m_z->hasParam(209));
    EXPECT_FALSE(m_z->hasParam(210));
}

TEST_F(Accessories, RequestsDuringAMoveCollapseIntoTheLast)
{
    createDrivers();
    bind();
    ASSERT_TRUE(m_z->activate(true));
    // From 100 to 900 at 2 units per read takes 400 reads, which leaves time to send three more
    // targets during the move.
    useSlowZ(2);
    QSignalSpy position(m_z.get(), &RkZDriver::signalZPosition);
    QSignalSpy finished(m_z.get(), &RkZDriver::signalZMoveFinished);
    ASSERT_TRUE(m_z->setParamValue(209, 900).isOk());
    ASSERT_TRUE(waitFor([&] { return position.count() >= 1; }));
    for (int target : {200, 300, 400})
        EXPECT_TRUE(m_z->setParamValue(209, target).isOk());
    // Each new target replaces the one still waiting: of 200, 300 and 400 just the last is left.
    EXPECT_EQ(m_thread->waitingRequests(), 1);
    EXPECT_EQ(m_thread->peekRequest().value.toInt(), 400);
    {
        std::lock_guard<std::mutex> locker(script().lock);
        // One read now covers whatever distance remains, so the test need not sit through the slow
        // move.
        script().zSpeed = 1000;
    }
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }));
    // Gives a second, unwanted finish signal time to arrive before the count is checked again.
    processEvents(300);
    ASSERT_EQ(finished.count(), 1) << "the interrupted move reports no end";
    EXPECT_EQ(finished.at(0).at(0).toInt(), 400);
}

TEST_F(Accessories, SpeedMoveStopsWhereTheDriveIs)
{
    createDrivers();
    bind();
    ASSERT_TRUE(m_z->activate(true));
    // The way from 100 to the end at 1000 takes 90 reads, so the stop arrives long before the end.
    useSlowZ(10);
    QSignalSpy position(m_z.get(), &RkZDriver::signalZPosition);
    QSignalSpy finished(m_z.get(), &RkZDriver::signalZMoveFinished);
    ASSERT_TRUE(m_z->setParamValue(210, 8).isOk());
    EXPECT_EQ(m_z->getParamValue(210).toInt(), 8);
    ASSERT_TRUE(waitFor([&] { return position.count() >= 1; }));
    EXPECT_TRUE(m_z->setParamValue(210, 0).isOk());
    EXPECT_EQ(m_z->getParamValue(210).toInt(), 8) << "stopping leaves the stored speed";
    // Waiting for the empty queue as well makes sure the stop request has been taken before the
    // script is examined.
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1 && m_thread->waitingRequests() == 0; }));
    processEvents(300);
    EXPECT_EQ(finished.count(), 1);
    std::lock_guard<std::mutex> locker(script().lock);
    EXPECT_EQ(script().zTarget, script().zPosition) << "the drive stopped where it was";
    EXPECT_LT(script().zPosition, 1000);
}

struct StepCase
{
    const char* name;
    int minimum;
    int maximum;
    int speed;
    int travel;
    int step;
    // The travel time after the call: speedStep changes its last argument, raising 1500 to 2000
    // and leaving longer times alone.
    int raisedTravel;
};

// Needs no camera or thread, since speedStep is static and works on its arguments alone.
class SpeedStep : public ::testing::TestWithParam<StepCase>
{
};

TEST_P(SpeedStep, FollowsRangeSpeedAndTravel)
{
    const StepCase& c = GetParam();
    // A copy, because the parameter is const and speedStep writes to this argument.
    int travel = c.travel;
    EXPECT_EQ(MvVexCommandThread::speedStep(c.minimum, c.maximum, c.speed, 8.0, travel), c.step);
    EXPECT_EQ(travel, c.raisedTravel);
}

// The steps fit range * speed / 8 * 100 / raised travel, made whole. Full speed gives 1000 * 8 / 8
// * 100 / 2000 = 50, the slow case 3.125 and so 3, and the short range 0.0625 and so 0.
INSTANTIATE_TEST_SUITE_P(Steps, SpeedStep,
                         ::testing::Values(StepCase{"FullSpeedShortTravel", 0, 1000, 8, 1500, 50, 2000},
                                           StepCase{"SlowLongTravel", 0, 1000, 1, 4000, 3, 4000},
                                           StepCase{"Backwards", 0, 1000, -4, 2000, -25, 2000},
                                           StepCase{"TooShortARange", 0, 10, 1, 2000, 0, 2000}),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// On a range of 10 at speed 1 the step is 0, as in TooShortARange. The move must then end with one
// finish signal at the current position 4 instead of polling for ever without progress.
TEST_F(Accessories, SpeedMoveWithoutAStepFinishesAtOnce)
{
    createDrivers();
    bind();
    ASSERT_TRUE(m_z->activate(true));
    {
        std::lock_guard<std::mutex> locker(script().lock);
        script().slowZ = true;
        script().zMaximum = 10;
        script().zPosition = script().zTarget = 4;
    }
    QSignalSpy finished(m_z.get(), &RkZDriver::signalZMoveFinished);
    QSignalSpy position(m_z.get(), &RkZDriver::signalZPosition);
    ASSERT_TRUE(m_z->setParamValue(210, 1).isOk());
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }));
    EXPECT_EQ(finished.at(0).at(0).toInt(), 4);
    processEvents(200);
    EXPECT_EQ(position.count(), 0);
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(Accessories, FullQueueRefusesAndStoppedThreadRefuses)
{
    createDrivers();
    bind();
    ASSERT_TRUE(m_light->activate(true));
    ASSERT_TRUE(m_z->activate(true));
    {
        // The thread waits in its first read while the script is held.
        std::lock_guard<std::mutex> locker(script().lock);
        ASSERT_TRUE(m_thread->enqueueRequest({AccessoryRequest::StopMove, QVariant()}));
        // An empty queue means the thread has taken the stop request. The predicate must not touch
        // the script, as this thread already holds its non-recursive mutex.
        ASSERT_TRUE(waitFor([&] { return m_thread->waitingRequests() == 0; }));
        for (int i = 0; i < MvVexCommandThread::kMaxRequests; ++i) {
            // The two kinds alternate so that no request replaces the one waiting before it; equal
            // neighbours could collapse and the queue would not fill.
            const AccessoryRequest request = i % 2 ? AccessoryRequest{AccessoryRequest::StopMove, QVariant()}
                                                   : AccessoryRequest{AccessoryRequest::SetLedIntensity, 10.0};
            ASSERT_TRUE(m_thread->enqueueRequest(request)) << i;
        }
        EXPECT_EQ(m_thread->waitingRequests(), 10);
        EXPECT_FALSE(m_thread->enqueueRequest({AccessoryRequest::MoveRelative, 1}));
        const RkAppStatus refused = m_light->setParamValue(214, 20);
        EXPECT_EQ(refused.getMessage(), QStringLiteral("cannot enqueque request"));
        EXPECT_EQ(refused.getCode(), 0);
        EXPECT_EQ(refused.getSource(), QStringLiteral("MvVexLightDriver::setParamValue"));
    }
    // The script lock has to be free by now: the reset stops a thread that is waiting for that
    // lock. The light driver survives, but its requests are refused from here on.
    m_z.reset();
    EXPECT_FALSE(m_thread->isRunning());
    EXPECT_EQ(m_light->setParamValue(214, 30).getMessage(), QStringLiteral("cannot enqueque request"));
}

TEST_F(Accessories, DestroyingTheZDriverDuringAMoveStopsTheSharedThread)
{
    createDrivers();
    bind();
    ASSERT_TRUE(m_light->activate(true));
    ASSERT_TRUE(m_z->activate(true));
    // 800 reads at 1 unit each, so the driver is destroyed while the move is still under way.
    useSlowZ(1);
    QSignalSpy position(m_z.get(), &RkZDriver::signalZPosition);
    ASSERT_TRUE(m_z->setParamValue(209, 900).isOk());
    ASSERT_TRUE(waitFor([&] { return position.count() >= 1; }));
    m_z.reset();
    EXPECT_FALSE(m_thread->isRunning());
    EXPECT_EQ(m_thread->zDriver(), nullptr);
    processEvents(200); // events posted to the gone driver are dropped with it
    EXPECT_EQ(m_light->setParamValue(214, 30).getMessage(), QStringLiteral("cannot enqueque request"));
}

TEST_F(Accessories, WriterWithoutHandleAndMissingZDrive)
{
    StatusRecorder recorder(RkAppStatus::Message);
    const RkAppStatus status =
        writeAccessorySdkParameter(nullptr, ParameterIdCameraFeaturesIlluminationIntensity, 5, QStringLiteral("test"));
    EXPECT_EQ(status.getMessage(), QStringLiteral("NULL camera handle. Cannot set Vexcam parameter 536871568"));
    EXPECT_EQ(status.getCode(), -1);
    // The failure is both returned and reported, and reported once.
    ASSERT_EQ(recorder.statuses().size(), 1);

    // Set before the command thread exists, so no lock is taken. It must precede bind(), where the
    // drivers first meet the camera.
    script().absent.insert(ParameterIdCameraFeaturesZPosition);
    createDrivers();
    bind();
    // Drops whatever binding reported, so the one status counted below comes from isAvailable().
    recorder.clear();
    EXPECT_FALSE(m_z->isAvailable());
    ASSERT_EQ(recorder.statuses().size(), 1);
    EXPECT_EQ(recorder.statuses().first().getMessage(), QStringLiteral("has ParameterIdCameraFeaturesZPosition returned: -506"));
}

} // namespace
