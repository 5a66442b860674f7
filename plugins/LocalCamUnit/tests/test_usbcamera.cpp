/*
 * Runs the camera driver against simulated USB cameras on a fake libusb bus and follows them from
 * plugging in to being pulled out. plug() puts a camera on the bus, enumeratePhotoDevices() makes
 * the driver list it, and only then is it activated by its index. The bus is one instance shared
 * by the whole suite, so it is emptied before and after each test. What happens on other threads
 * arrives as signals, which the tests wait for with waitFor().
 */
#include "fakelibusb.h"
#include "localcamtestenv.h"
#include "mvlumidordevice.h"
#include "previewtaker.h"
#include "rkimage.h"
#include "simfx3camera.h"
#include "statusrecorder.h"
#include "usb30fx3vendorids.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QThread>

#include <memory>

using namespace localcamtest;

namespace {

const QString kName = QStringLiteral("QUILMA_0300123");
// The number in the serial "0300123" that plug() sets: the name keeps the leading zero, the index
// does not.
constexpr int kIndex = 300123;


// The driver over simulated USB 3.0 cameras on the fake bus, beside the synthetic camera. The bus
// is installed before the process's first Vexcam_Init.
class UsbCamera : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { FakeLibUsb::install(); }
    static void TearDownTestSuite() { FakeLibUsb::uninstall(); }
    void SetUp() override
    {
        // Settings left behind by another test could filter or rename the cameras.
        clearSettings();
        FakeLibUsb::instance().reset();
    }
    void TearDown() override
    {
        // The driver goes first, while the bus and its cameras still exist; m_sims keeps its share
        // of the cameras until the bus has been emptied.
        m_driver.reset();
        FakeLibUsb::instance().reset();
        m_sims.clear();
        clearSettings();
    }
    // Returns the bus's number for the device, which unplug() takes. The camera is filled in
    // before addDevice(), so it is complete when the bus first shows it. Each call uses the same
    // serial, so a test has one such camera plugged at a time.
    int plug(int speed = LIBUSB_SPEED_SUPER)
    {
        auto sim = std::make_shared<SimFx3Camera>();
        sim->registers[3] = {12, true};
        sim->registers[4] = {1, true};
        FakeLibUsb::DeviceConfig config;
        config.vendorId = uint16_t(kUsb30Fx3VendorA);
        config.productId = uint16_t(kUsb30Fx3ProductId);
        config.serialNumber = "0300123";
        config.product = "Sim uUSB";
        config.speed = speed;
        m_sims.push_back(sim);
        return FakeLibUsb::instance().addDevice(config, sim);
    }
    // The size of the camera's current resolution mode.
    QSize modeSize()
    {
        // Parameter 19 holds the mode's number, and the list pairs each size with such a number. A
        // mode that is not listed gives an invalid size.
        const int mode = driver().getParamValueCopy(kIndex, 19).toInt();
        for (const auto& size : driver().getResolutionSizes(kIndex, RkPhotoDevice::ModeAll)) {
            if (size.second == mode)
                return size.first;
        }
        return QSize();
    }
    MvLumidorDevice& driver()
    {
        // Made on first use, so a test can plug a camera before the driver exists, and made anew
        // after m_driver.reset().
        if (!m_driver)
            m_driver = std::make_unique<MvLumidorDevice>();
        return *m_driver;
    }

    std::vector<std::shared_ptr<SimFx3Camera>> m_sims;
    std::unique_ptr<MvLumidorDevice> m_driver;
};

TEST_F(UsbCamera, ListedBesideTheSyntheticCameraAndActivated)
{
    plug();
    const QMap<QString, int> devices = driver().enumeratePhotoDevices();
    EXPECT_EQ(devices.value(QStringLiteral("SynthCam_00000000"), -1), 0);
    ASSERT_EQ(devices.value(kName, -1), kIndex);
    ASSERT_TRUE(driver().activateDevice(kIndex, true, QString()));
    EXPECT_TRUE(driver().hasParam(kIndex, 24));
    const QSize expected = modeSize();
    // Two invalid sizes would compare equal, so the next check means something only if this one
    // holds.
    EXPECT_TRUE(expected.isValid());
    EXPECT_EQ(driver().getCameraParam(kIndex, 23).toSize(), expected);
}

TEST_F(UsbCamera, HighSpeedPortWarnsAndStillActivates)
{
    plug(LIBUSB_SPEED_HIGH);
    driver().enumeratePhotoDevices();
    // Created after the enumeration, so that just the messages of the activation are recorded.
    StatusRecorder recorder(RkAppStatus::Message);
    ASSERT_TRUE(driver().activateDevice(kIndex, true, QString()));
    const QList<RkAppStatus> shown = StatusRecorder::fromSource(QStringLiteral("MvLumidorDevice::activateDevice"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().getMessage(), QStringLiteral("USB3 Camera connected to an USB2 Port!!"));
    EXPECT_EQ(shown.first().getPreferredDestination(), 4);
}

// An arrival before the first enumeration is not signalled; one after it is. Pulling the active
// camera signals its index, clears the handle and makes no close call, and the same camera can be
// plugged in, listed and activated again.
TEST_F(UsbCamera, ArrivalsCountAfterEnumerationAndPullingDropsTheHandle)
{
    ScriptedVexcam script;
    QSignalSpy connected(&driver(), &RkPhotoDeviceDriver::signalPhotoDeviceConnected);
    QSignalSpy disconnected(&driver(), &RkPhotoDeviceDriver::signalPhotoDeviceDisconnected);
    int device = plug();
    // Give the SDK's camera-list thread time to see the arrival before the first enumeration.
    processEvents(2500);
    EXPECT_EQ(connected.count(), 0);
    driver().enumeratePhotoDevices();
    ASSERT_TRUE(driver().activateDevice(kIndex, true, QString()));

    QThread* guiThread = QThread::currentThread();
    QThread* signalThread = nullptr;
    // A direct connection runs the lambda in the thread that emits. A queued one would run it in
    // the driver's own thread and hide a signal sent from the wrong place.
    QObject::connect(&driver(), &RkPhotoDeviceDriver::signalPhotoDeviceDisconnected, &driver(),
                     [&](int) { signalThread = QThread::currentThread(); }, Qt::DirectConnection);
    const int closesBefore = script.closeCalls;
    FakeLibUsb::instance().unplug(device);
    ASSERT_TRUE(waitFor([&] { return disconnected.count() == 1; }));
    EXPECT_EQ(disconnected.at(0).at(0).toInt(), kIndex);
    EXPECT_EQ(signalThread, guiThread);
    EXPECT_EQ(driver().getCameraHandle(), nullptr);
    EXPECT_EQ(script.closeCalls, closesBefore) << "a pulled camera is not closed";

    device = plug();
    // Exactly one: the arrival before the enumeration was never counted.
    ASSERT_TRUE(waitFor([&] { return connected.count() == 1; }));
    EXPECT_TRUE(driver().enumeratePhotoDevices().contains(kName));
    EXPECT_TRUE(driver().activateDevice(kIndex, true, QString()));
    // The driver must go while script and the spies still exist; TearDown would run after they are
    // destroyed.
    m_driver.reset();
}

TEST_F(UsbCamera, LiveViewAndASnapshotThenPullingTheCameraWhileLive)
{
    const int device = plug();
    driver().enumeratePhotoDevices();
    ASSERT_TRUE(driver().activateDevice(kIndex, true, QString()));
    PreviewTaker taker;
    ASSERT_TRUE(driver().setLiveVideo(kIndex, true, &taker, nullptr));
    ASSERT_TRUE(waitFor([&] { return taker.frames >= 3; }));
    EXPECT_EQ(taker.size, modeSize());

    // -1 stands for "no answer yet", so the wait below ends with the first code of 0 or more.
    int result = -1;
    QSize shot;
    QObject::connect(&driver(), &RkPhotoDeviceDriver::signalPhotoDeviceTransferComplete,
                     [&](TransferData* data, const QVector<QVariant>&, int code) {
                         result = code;
                         if (data && data->theImage)
                             shot = data->theImage->getQSize();
                         // The receiver frees the record, so the size is copied out before this.
                         deleteTransferRecord(data);
                     });
    ASSERT_TRUE(driver().snapshotPicture(kIndex));
    ASSERT_TRUE(waitFor([&] { return result >= 0; }));
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(shot.isValid());

    // Live view again, then the cable goes.
    ASSERT_TRUE(driver().setLiveVideo(kIndex, true, &taker, nullptr));
    // taker keeps counting across both live views, so only a count above this one proves that new
    // frames arrive.
    const int before = taker.frames;
    ASSERT_TRUE(waitFor([&] { return taker.frames > before; }));
    QSignalSpy disconnected(&driver(), &RkPhotoDeviceDriver::signalPhotoDeviceDisconnected);
    FakeLibUsb::instance().unplug(device);
    ASSERT_TRUE(waitFor([&] { return disconnected.count() == 1; }));
    EXPECT_EQ(driver().getParamValueCopy(kIndex, 4).toInt(), 0);
    EXPECT_EQ(driver().getCameraHandle(), nullptr);
    // The driver holds a pointer to taker and a lambda that refers to result and shot, so it must
    // go before these locals do.
    m_driver.reset();
}

} // namespace
