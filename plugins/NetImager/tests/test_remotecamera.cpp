/*
 * Tests the plug-in and its camera driver from outside, through return values, the parameter
 * table, signals and the requests that reach the scripted server. RemotePlugin covers driver
 * creation, event forwarding and translations, and one test loads the built library. RemoteCamera
 * gives its tests a fresh driver, which most of them activate before doing anything else. Client
 * and scripted server share the test's thread, so a server's answer is sent only while a wait or a
 * waiting driver call pumps the event loop.
 */
#include "devhubevents.h"
#include "mvcameraserverconnection.h"
#include "mvremoteaccessories.h"
#include "remotetestsupport.h"
#include "rkappsettings.h"
#include "rkevent.h"
#include "rkmediainfo.h"
#include "rkremotecamdevice.h"
#include "statuscapture.h"
#include "streamtestsupport.h"

#include <QFile>
#include <QPluginLoader>
#include <QRect>
#include <QSignalSpy>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace remotetest;
using namespace servertest;

namespace {

constexpr int kCameraSerial = 7;

class RemotePlugin : public ::testing::Test, public RemoteFixture
{
};

TEST_F(RemotePlugin, NamesAndDriversFollowTheExactNames)
{
    EXPECT_EQ(plugin.getPhotoDeviceDriverNames(), QStringList{"Remote Camera Device Driver"});
    EXPECT_EQ(plugin.getAccessoryDriverNames(),
              (QStringList{"Remote Z Driver", "Remote XY Driver", "Remote Illumination Driver"}));
    // Names are compared with their case: "remote z driver" creates nothing.
    struct Case
    {
        const char* name;
        bool created;
    };
    for (const Case& c : {Case{"Remote Z Driver", true}, Case{"Remote XY Driver", true},
                          Case{"Remote Illumination Driver", true}, Case{"remote z driver", false}, Case{"", false}}) {
        // Starts as a pointer that is not null, so the check below passes for a refused name only
        // if the call itself writes null.
        RkAccessoryDriver* out = reinterpret_cast<RkAccessoryDriver*>(0x1);
        RkAppStatus status;
        EXPECT_EQ(plugin.createAccessoryDriver(c.name, &out, status), c.created) << c.name;
        EXPECT_EQ(out != nullptr, c.created) << c.name;
        // An unknown name is no error in the status; the return value and the null pointer are the
        // only signs of it.
        EXPECT_TRUE(status.isOk());
        delete out;
    }
    RkAccessoryDriver* z = nullptr;
    RkAppStatus status;
    plugin.createAccessoryDriver("Remote Z Driver", &z, status);
    // Asks for the real type, as a driver of the wrong class could still carry the right name.
    EXPECT_NE(dynamic_cast<MvRemoteZDriver*>(z), nullptr);
    EXPECT_EQ(z->getParamValue(202).toString(), "Remote Z");
    delete z;

    RkPhotoDeviceDriver* first = nullptr;
    RkPhotoDeviceDriver* second = nullptr;
    // The name is not looked at: an empty and an arbitrary one both create a driver. The caller
    // owns the result, a new one with each of these calls.
    ASSERT_TRUE(plugin.createPhotoDeviceDriver("", &first));
    ASSERT_TRUE(plugin.createPhotoDeviceDriver("anything", &second));
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getDriverName(), "Remote camera");
    delete first;
    delete second;
}

TEST_F(RemotePlugin, EventsWithoutTheirDriverAreDroppedAndFreed)
{
    // Checked for leaks by the sanitizer build.
    QCoreApplication::postEvent(&plugin, new RkEvent(QEvent::Type(1108), new int(3)));
    // The payload is a raw pointer whose type goes with the event number, here an int for 1108 and
    // a bool for 1200. Whoever handles the event must know the pairing to free it.
    QCoreApplication::postEvent(&plugin, new RkEvent(QEvent::Type(1200), new bool(true)));
    QCoreApplication::postEvent(&plugin, new TransferCompleteEvent(new TransferData(QByteArray(10, 'x')), true));
    QCoreApplication::postEvent(&plugin, new XYPositionEvent(1, 2));
    // Delivers the plug-in's posted events at once, without running the rest of the event loop.
    QCoreApplication::sendPostedEvents(&plugin);

    RkAccessoryDriver* z = nullptr;
    RkAppStatus status;
    plugin.createAccessoryDriver("Remote Z Driver", &z, status);
    // The plug-in passes the event on as the driver's signal, so the spy has to be in place before
    // the event is delivered.
    QSignalSpy connection(z, &RkAccessoryDriver::signalDeviceConnection);
    QCoreApplication::postEvent(&plugin, new RkEvent(QEvent::Type(1200), new bool(true)));
    QCoreApplication::sendPostedEvents(&plugin);
    ASSERT_EQ(connection.size(), 1);
    EXPECT_TRUE(connection[0][0].toBool());
    delete z;
    // A deleted accessory driver is not reached any more.
    QCoreApplication::postEvent(&plugin, new RkEvent(QEvent::Type(1200), new bool(false)));
    // Nothing is checked afterwards: the test passes by not touching the deleted driver.
    QCoreApplication::sendPostedEvents(&plugin);
}

TEST_F(RemotePlugin, InstallsTheTranslationOfTheLanguageSetting)
{
    // Without a matching entry, translate returns the source text itself, which is what the
    // unknown language is expected to give.
    const auto text = [] { return QCoreApplication::translate("MvRemoteAccessory", "Server not connected"); };
    RkPhotoDeviceDriver* driver = nullptr;
    RkAppSettings::setValue("GEN_Language", "Klingon");
    plugin.createPhotoDeviceDriver("", &driver);
    delete driver;
    EXPECT_EQ(text(), "Server not connected");
    RkAppSettings::setValue("GEN_Language", "German");
    // The setting is read when a camera driver is created, so it must be stored before this call.
    // The translation outlasts the driver, which is deleted before the text is looked up.
    plugin.createPhotoDeviceDriver("", &driver);
    delete driver;
    EXPECT_EQ(text(), "Server nicht verbunden");
    for (const char* language : {"ChineseSimple", "English", "Slovakian"})
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/netimager/%1.qm").arg(language))) << language;
    // English carries the texts of the plug-in and of its panels.
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/netimager/English.qm")));
    const std::pair<const char*, const char*> texts[] = {
        {"RkRemoteCamDevice", "No server response after changing rotation or size"},
        {"MvGuiLumidorExposureUi", "Time"},
        {"MvGuiLumidorColorUi", "Saturation"},
        {"MvGuiLumidorEffectUi", "Sharpen"},
    };
    // Asks the translator directly, because it returns an empty string for a missing entry.
    // QCoreApplication would return the source text and so hide the gap.
    for (const auto& [context, source] : texts)
        EXPECT_EQ(english.translate(context, source), source) << context;
    // The setting outlives the fixture, so it is removed for the tests that follow.
    RkAppSettings::remove("GEN_Language");
}

TEST(RemotePluginLoader, AnswersItsNamesAndOneInstance)
{
    QPluginLoader loader(QStringLiteral(NETIMAGER_PLUGIN_PATH));
    // The metadata can be read before the plug-in's instance exists, so a host can check it
    // without running plug-in code.
    const QJsonObject meta = loader.metaData();
    EXPECT_EQ(meta.value("IID").toString(), "RkRemoteCamDriverPlugin");
    EXPECT_EQ(meta.value("className").toString(), "RkRemoteCamDriverPlugin");
    QObject* instance = loader.instance();
    ASSERT_NE(instance, nullptr) << qPrintable(loader.errorString());
    EXPECT_EQ(loader.instance(), instance);
    // The cast by name must lead to the object itself for the class name.
    EXPECT_EQ(instance->qt_metacast("RkRemoteCamDriverPlugin"), static_cast<void*>(instance));
    auto* driverInterface = qobject_cast<RkDeviceDriverPluginInterface*>(instance);
    ASSERT_NE(driverInterface, nullptr);
    // An interface is a separate base class, and its address can differ from the object's. The
    // result is therefore compared with the interface pointer and not with the instance.
    EXPECT_EQ(instance->qt_metacast("RkDeviceDriverPluginInterface"), static_cast<void*>(driverInterface));
    EXPECT_EQ(instance->qt_metacast("com.Quenzaro.plugin.PhotoDeviceDriverPluginInterface/1.0"),
              static_cast<void*>(driverInterface));
    EXPECT_NE(qobject_cast<iRkNetImagerTestHooks*>(instance), nullptr);
    EXPECT_EQ(driverInterface->getPhotoDeviceDriverNames(), QStringList{"Remote Camera Device Driver"});
    // The instance belongs to the loaded library, so the pointers above must not be used from here
    // on.
    loader.unload();
}

// The camera driver on an activated camera of the scripted server.
class RemoteCamera : public ::testing::Test, public RemoteFixture
{
protected:
    // Only creates the driver. Activation is left to the test, since some check what the driver
    // does before it.
    void SetUp() override
    {
        RkPhotoDeviceDriver* driver = nullptr;
        plugin.createPhotoDeviceDriver("", &driver);
        device = static_cast<RkRemoteCamDevice*>(driver);
    }
    // Runs before the plug-in in the base class is destroyed. A test that deletes the driver
    // itself must set the pointer to null, or it would be deleted twice.
    void TearDown() override { delete device; }

    // A failed activation ends only this function; the calling test goes on.
    void activate() { ASSERT_TRUE(RemoteFixture::activate(device, kCameraSerial, "Cam:host")); }

    RkRemoteCamDevice* device = nullptr;
};

TEST_F(RemoteCamera, EnumeratesAndActivatesAnAnnouncedCamera)
{
    announce(kCameraSerial, "Cam:host");
    EXPECT_EQ(device->enumeratePhotoDevices(), (QMap<QString, int>{{"Cam:host", kCameraSerial}}));
    EXPECT_EQ(device->getCameraParam(kCameraSerial, 3).toInt(), 0x40);
    EXPECT_EQ(device->getCameraParam(kCameraSerial, 2).toString(), "Cam:host");
    EXPECT_EQ(device->getCameraParam(kCameraSerial, 0).toString(), "Sim_Remote");
    // A serial that no server announced is refused, and the driver remains free for the right one.
    EXPECT_FALSE(device->activateDevice(99, true, QString()));
    ASSERT_TRUE(device->activateDevice(kCameraSerial, true, QString()));
    EXPECT_EQ(device->currentDevice(), kCameraSerial);
    EXPECT_EQ(device->getCameraParam(kCameraSerial, 4).toInt(), 0);
    // The size comes from the stream header the scripted server sends when the video connection
    // opens, not from a parameter line.
    EXPECT_EQ(device->getCameraParam(kCameraSerial, 23).toSize(), QSize(4, 2));
    EXPECT_EQ(device->getCameraParam(kCameraSerial, 8).toDouble(), 10.0);
    EXPECT_EQ(device->getCameraParam(kCameraSerial, 12).toInt(), 1);
    EXPECT_TRUE(device->hasParam(kCameraSerial, 209)) << "accessory parameters enter the camera's table too";
    EXPECT_FALSE(device->hasParam(kCameraSerial, 45));
    {
        // Captures status messages while in scope. Asking for an absent parameter has to log
        // exactly one, with the id and the serial in its text.
        StatusCapture log;
        device->getCameraParam(kCameraSerial, 45);
        ASSERT_EQ(log.captured().size(), 1);
        EXPECT_EQ(log.captured()[0].getMessage(), "Unsupported parameter type: 45 for device id: 7");
        EXPECT_EQ(log.captured()[0].getSource(), "RkRemoteCamDevice::getCameraParam");
    }

    // Only the resolution entries within bounds, and a pixel transform only from six numbers.
    const auto sizes = device->getResolutionSizes(kCameraSerial, 2);
    ASSERT_EQ(sizes.size(), 2);
    // The entry's number, 120, is the value that selects this size through parameter 19.
    EXPECT_EQ(sizes[1], qMakePair(QSize(960, 540), 120));
    EXPECT_EQ(device->getResolutionTypes(kCameraSerial, 1).size(), 0);
    // The six numbers are a scale by 2 and a shift by 1: the point (3, 4) goes to (7, 9).
    EXPECT_EQ(device->getPixelTransform(kCameraSerial, 110), QTransform(2, 0, 0, 2, 1, 1));
    EXPECT_TRUE(device->getPixelTransform(kCameraSerial, 120).isIdentity());

    // A second driver on the same connection answers true without taking the camera.
    RkPhotoDeviceDriver* other = nullptr;
    plugin.createPhotoDeviceDriver("", &other);
    EXPECT_TRUE(other->activateDevice(kCameraSerial + 1, true, QString()));
    EXPECT_EQ(static_cast<RkRemoteCamDevice*>(other)->currentDevice(), -1);
    delete other;

    // Deactivating another serial fails and leaves the camera active, as the success of the next
    // call shows.
    EXPECT_FALSE(device->activateDevice(kCameraSerial + 1, false, QString()));
    EXPECT_TRUE(device->activateDevice(kCameraSerial, false, QString()));
    EXPECT_EQ(device->currentDevice(), -1);
    // The stream size falls back to 0 x 0 and the resolutions are dropped, so nothing of the old
    // connection is mistaken for a current value.
    EXPECT_EQ(device->getCameraParam(kCameraSerial, 23).toSize(), QSize(0, 0));
    EXPECT_EQ(device->getResolutionSizes(kCameraSerial, 2).size(), 0);
}

TEST_F(RemoteCamera, ListingFollowsTheAnnouncements)
{
    ScriptedServer second;
    announce(kCameraSerial, "Same");
    plugin.injectAnnouncement(second.announcement(kCameraSerial + 1, "Same"), QHostAddress::LocalHost);
    settle(60);
    // The map is keyed by name, so of two servers with one name only the later remains visible.
    // The parameter tables go by serial and keep both.
    EXPECT_EQ(device->enumeratePhotoDevices(), (QMap<QString, int>{{"Same", kCameraSerial + 1}}));
    EXPECT_EQ(device->getDevicesWithParams(), (QList<int>{kCameraSerial, kCameraSerial + 1}));
    // Both fall silent; only one comes back.
    settle(5300);
    announce(kCameraSerial, "Same");
    // Called for its effect: the listing also drops the parameters of a server that is no longer
    // announced. The map it returns is not needed.
    device->enumeratePhotoDevices();
    EXPECT_EQ(device->getDevicesWithParams(), QList<int>{kCameraSerial});
}

TEST_F(RemoteCamera, SendsChangedParametersOnly)
{
    activate();
    QSignalSpy changed(device, &RkRemoteCamDevice::signalSettingsChanged);
    // A difference of 0.0005 from the current 10.0 counts as no change: the call succeeds but
    // sends nothing.
    EXPECT_TRUE(device->setCameraParam(kCameraSerial, 8, 10.0005).isOk());
    EXPECT_TRUE(device->setCameraParam(kCameraSerial, 10, false).isOk());
    EXPECT_TRUE(device->setCameraParam(kCameraSerial, 29, QRect(1, 2, 30, 40)).isOk());
    EXPECT_TRUE(device->setCameraParam(kCameraSerial, 8, 20.0).isOk());
    EXPECT_FALSE(device->setCameraParam(kCameraSerial, 8, 9000.0).isOk());
    const QList<QJsonObject> sent = requests();
    // Five calls leave three requests and three signals; the unchanged value and the refused 9000
    // cause neither.
    ASSERT_EQ(sentIds(sent), (QList<int>{10, 29, 8}));
    // A rectangle travels as left, top, width and height. Its corners would read 1, 2, 30, 41.
    EXPECT_EQ(sent[1].value("p_val").toArray(), (QJsonArray{1, 2, 30, 40}));
    EXPECT_EQ(sent[2].value("p_val").toDouble(), 20.0);
    EXPECT_EQ(changed.size(), 3);
    EXPECT_EQ(device->getCameraParam(kCameraSerial, 8).toDouble(), 20.0);
}

TEST_F(RemoteCamera, RotationAndModeWaitForTheirStreamSize)
{
    activate();
    // No header goes out on a new video connection from here on; the sizes come only from the
    // answers below.
    server.sendHeader = false;
    // Slots run in the order they were connected, so the server's own has already added the new
    // bytes to what was received. The answer for 90 must be tested first, since the shorter
    // pattern for parameter 15 matches that request too.
    QObject::connect(server.client, &QTcpSocket::readyRead, &server, [this] {
        // The scripted server answers a change with the stream it gives.
        if (server.received.contains("\"p_typ\":15,\"p_val\":90"))
            server.sendStreamHeader(2, 4);
        else if (server.received.contains("\"p_typ\":15"))
            server.sendStreamHeader(4, 2);
        else if (server.received.contains("\"p_typ\":19"))
            server.sendStreamHeader(960, 540);
        // Emptied so that an answered request is not found again when the next one arrives.
        server.received.clear();
    });
    // The call returns once the stream has the expected size. The 4 x 2 picture turned by 90
    // degrees must arrive as 2 x 4, and the answer above is sent while the call waits.
    EXPECT_TRUE(device->setCameraParam(kCameraSerial, 15, 90).isOk());
    EXPECT_EQ(device->getCameraParam(kCameraSerial, 23).toSize(), QSize(2, 4));
    EXPECT_TRUE(device->setCameraParam(kCameraSerial, 15, 0).isOk()) << "back to 0 waits for 4 x 2, which the stream has";
    // Mode 120 stands for 960 x 540, so the driver waits for that size.
    EXPECT_TRUE(device->setCameraParam(kCameraSerial, 19, 120).isOk());
    EXPECT_EQ(device->getCameraParam(kCameraSerial, 23).toSize(), QSize(960, 540));
}

TEST_F(RemoteCamera, RotationWithoutAnAnswerKeepsTheOldValue)
{
    activate();
    QSignalSpy changed(device, &RkRemoteCamDevice::signalSettingsChanged);
    QElapsedTimer clock;
    clock.start();
    // The server stays silent, so the call blocks for the full waiting time of about five seconds
    // before it gives up.
    const RkAppStatus status = device->setCameraParam(kCameraSerial, 15, 90);
    EXPECT_GE(clock.elapsed(), 5000);
    EXPECT_LT(clock.elapsed(), 6000);
    EXPECT_EQ(status.getCategory(), RkAppStatus::Warning);
    EXPECT_EQ(status.getMessage(), "No server response after changing rotation or size");
    EXPECT_EQ(device->getCameraParam(kCameraSerial, 15).toInt(), 0);
    EXPECT_EQ(changed.size(), 0);
    // The request did go out. Only the driver's own value and its signal depend on the server's
    // answer.
    EXPECT_EQ(sentIds(requests()), QList<int>{15});
}

TEST_F(RemoteCamera, LiveViewStatesAndPause)
{
    activate();
    QSignalSpy states(device, &RkPhotoDeviceDriver::signalPhotoDeviceStateChanged);
    EXPECT_TRUE(device->pauseLiveVideo(kCameraSerial, true)) << "idle: nothing to pause";
    EXPECT_EQ(device->getCameraParam(kCameraSerial, 4).toInt(), 0);
    // The target only has to be a QObject here; the scripted server sends no pictures in this
    // test.
    EXPECT_TRUE(device->setLiveVideo(kCameraSerial, true, &server, nullptr));
    EXPECT_EQ(device->getCameraParam(kCameraSerial, 4).toInt(), 1);
    EXPECT_TRUE(device->pauseLiveVideo(kCameraSerial, true));
    EXPECT_EQ(device->getCameraParam(kCameraSerial, 4).toInt(), 5);
    EXPECT_TRUE(device->pauseLiveVideo(kCameraSerial, false));
    EXPECT_EQ(device->getCameraParam(kCameraSerial, 4).toInt(), 1);
    EXPECT_TRUE(device->setLiveVideo(kCameraSerial, false, nullptr, nullptr));
    EXPECT_EQ(device->getCameraParam(kCameraSerial, 4).toInt(), 0);
    // The states go 1, 5, 1, 0. The pause while idle succeeds without a change and so adds no
    // signal.
    ASSERT_EQ(states.size(), 4);
    EXPECT_EQ(states.last()[0].toInt(), 0);
}

// Pictures the server streams reach the live target while live view runs, none while it is
// paused, and again after it resumes.
TEST_F(RemoteCamera, PausedLiveViewDeliversNoPicturesAndResumedDeliversAgain)
{
    activate();
    // The video connection is made separately from the control connection, and the pictures are
    // written to it directly, so it must exist first.
    ASSERT_TRUE(spin([this] { return bool(server.stream); }));
    streamtest::Receiver live;
    // Counts on across the calls, so the timestamps tell the batches apart: 1000 to 1002 live,
    // 1003 to 1005 paused, 1006 to 1008 resumed.
    int pts = 0;
    const auto stream = [this, &pts](int pictures) {
        // No header is built, since the connection already got one when it opened.
        streamtest::StreamBuilder s;
        for (int i = 0; i < pictures; ++i, ++pts)
            s.packet(pts, streamtest::rawPicture(4, 2, pts), 1000 + pts);
        server.stream->write(s.bytes);
    };
    ASSERT_TRUE(device->setLiveVideo(kCameraSerial, true, &live, nullptr));
    stream(3);
    ASSERT_TRUE(spin([&live] { return live.pictures.size() == 3; }));

    ASSERT_TRUE(device->pauseLiveVideo(kCameraSerial, true));
    stream(3);
    // Gives the pictures time to arrive, so that the count below shows they were held back and not
    // merely late.
    settle(500);
    EXPECT_EQ(live.pictures.size(), 3) << "none while paused";

    ASSERT_TRUE(device->pauseLiveVideo(kCameraSerial, false));
    stream(3);
    ASSERT_TRUE(spin([&live] { return live.pictures.size() == 6; }));
    // The timestamps show that the paused pictures were dropped: had they been queued, 1003 would
    // come first.
    EXPECT_EQ(live.timestamps.mid(3), (QVector<qint64>{1006, 1007, 1008}));
    EXPECT_EQ(live.pictures.last().getQSize(), QSize(4, 2));
    EXPECT_TRUE(device->setLiveVideo(kCameraSerial, false, nullptr, nullptr));
}

// The devices, the live targets, are deleted right after their drivers while the plug-in's
// connection lives on: the stream must end with the driver, or its thread posts to a freed target.
TEST_F(RemoteCamera, AGoneDriverEndsTheStreamThatPostsToItsLiveTarget)
{
    activate();
    ASSERT_TRUE(spin([this] { return bool(server.stream); }));
    streamtest::Receiver live;
    ASSERT_TRUE(device->setLiveVideo(kCameraSerial, true, &live, nullptr));
    streamtest::StreamBuilder s;
    s.packet(0, streamtest::rawPicture(4, 2, 0), 1000);
    server.stream->write(s.bytes);
    // A delivered picture proves that the stream is running and posting to the target before the
    // driver goes.
    ASSERT_TRUE(spin([&live] { return live.pictures.size() == 1; }));

    delete device;
    // Keeps TearDown from deleting the driver again.
    device = nullptr;
    // The socket may be closed or already deleted, and the guarded pointer is null in the second
    // case. Either one means the stream has ended.
    EXPECT_TRUE(spin([this] { return !server.stream || server.stream->state() != QAbstractSocket::ConnectedState; }));
}

TEST_F(RemoteCamera, SnapshotReportsProgressAndThePicture)
{
    activate();
    // Context of the answering slot, so that it can be disconnected alone while the server goes on
    // collecting requests.
    QObject answering;
    QObject::connect(server.client, &QTcpSocket::readyRead, &answering, [this] {
        if (!server.received.contains("\"snapshot\""))
            return;
        server.received.clear();
        // The length line comes first and the raw bytes follow with no line end, so the client has
        // to count 1000 bytes before it reads lines again.
        server.client->write(netcam::jsonLine(QJsonObject{{"snapshot_len", 1000}}));
        server.client->write(QByteArray(1000, 'p'));
    });
    QSignalSpy progress(device, &RkPhotoDeviceDriver::signalPhotoDeviceTransferProgress);
    QSignalSpy complete(device, &RkPhotoDeviceDriver::signalPhotoDeviceTransferComplete);
    QSignalSpy states(device, &RkPhotoDeviceDriver::signalPhotoDeviceStateChanged);
    ASSERT_TRUE(device->snapshotPicture(kCameraSerial));
    ASSERT_TRUE(spin([&] { return complete.size() == 1; }));
    EXPECT_EQ(progress.last()[0].toInt(), 100);
    // The signal hands over the record, and the receiver has to free it.
    auto* data = complete[0][0].value<TransferData*>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->theData, QByteArray(1000, 'p'));
    // The third argument tells how the transfer ended: 0 for a finished one, 1 for a cancelled
    // one.
    EXPECT_EQ(complete[0][2].toInt(), 0);
    deleteTransferRecord(data);
    EXPECT_EQ(states.last()[0].toInt(), 0);

    // Broken off: "stop_transfer" goes out and the transfer ends as cancelled.
    QObject::disconnect(server.client, &QTcpSocket::readyRead, &answering, nullptr);
    ASSERT_TRUE(device->snapshotPicture(kCameraSerial));
    device->breakSnapshot(kCameraSerial);
    // Checked without a wait, because breaking off reports the end before it returns and does not
    // depend on the server.
    ASSERT_EQ(complete.size(), 2);
    EXPECT_EQ(complete[1][0].value<TransferData*>(), nullptr);
    EXPECT_EQ(complete[1][2].toInt(), 1);
    // The request itself still has to cross the socket to be seen on the server's side.
    settle(100);
    EXPECT_TRUE(server.received.contains("\"stop_transfer\":1"));

    // An empty snapshot ends with a transfer without data.
    server.client->write(netcam::jsonLine(QJsonObject{{"snapshot_len", 0}}));
    ASSERT_TRUE(spin([&] { return complete.size() == 3; }));
    EXPECT_EQ(complete[2][0].value<TransferData*>(), nullptr);
}

TEST_F(RemoteCamera, AServerVanishingMidSnapshotLeavesTheDriverIdleAndReady)
{
    activate();
    // Promises 1000 bytes and sends as many as told. The slot ends with its context object, so a
    // new connection needs a new call.
    const auto answerSnapshots = [this](QObject* context, int sent) {
        QObject::connect(server.client, &QTcpSocket::readyRead, context, [this, sent] {
            if (!server.received.contains("\"snapshot\""))
                return;
            server.received.clear();
            server.client->write(netcam::jsonLine(QJsonObject{{"snapshot_len", 1000}}));
            server.client->write(QByteArray(sent, 'p'));
        });
    };
    QSignalSpy progress(device, &RkPhotoDeviceDriver::signalPhotoDeviceTransferProgress);
    QSignalSpy lost(device, &RkPhotoDeviceDriver::signalPhotoDeviceDisconnected);
    {
        QObject answering;
        answerSnapshots(&answering, 400);
        ASSERT_TRUE(device->snapshotPicture(kCameraSerial));
        ASSERT_TRUE(spin([&] { return !progress.isEmpty(); }));
        // 400 of the 1000 promised bytes are in, so the progress stands at 40 percent.
        EXPECT_EQ(progress.last()[0].toInt(), 40);
        // Cuts the connection without sending the remaining 600 bytes, so the driver must end the
        // transfer by itself.
        server.client->abort();
        ASSERT_TRUE(spin([&] { return lost.size() == 1; }));
    }
    EXPECT_EQ(lost[0][0].toInt(), kCameraSerial);
    EXPECT_EQ(device->currentDevice(), -1);
    // State 0 is idle. A driver still waiting for the missing bytes could not take the next
    // snapshot.
    EXPECT_EQ(device->getCameraParam(kCameraSerial, 4).toInt(), 0);

    // Connected again, the next snapshot arrives whole.
    activate();
    QObject answering;
    // Must follow the activation, which replaces the server's client socket; the slot is bound to
    // the socket that is current at this moment.
    answerSnapshots(&answering, 1000);
    QSignalSpy complete(device, &RkPhotoDeviceDriver::signalPhotoDeviceTransferComplete);
    ASSERT_TRUE(device->snapshotPicture(kCameraSerial));
    ASSERT_TRUE(spin([&] { return complete.size() == 1; }));
    auto* data = complete[0][0].value<TransferData*>();
    ASSERT_NE(data, nullptr);
    // The 400 bytes of the broken transfer must not appear in front of the new data.
    EXPECT_EQ(data->theData, QByteArray(1000, 'p'));
    deleteTransferRecord(data);
}

TEST_F(RemoteCamera, MediaInfoDescribesTheCamera)
{
    activate();
    device->setCameraParam(kCameraSerial, 10, true);
    struct Case
    {
        int rotation;
        int orientation;
    };
    // The orientations are EXIF values: 6 for a quarter turn clockwise, 8 for one
    // counter-clockwise, 3 for a half turn. An angle without a value of its own, such as 45, gives
    // 1 like no rotation.
    for (const Case& c : {Case{-90, 8}, Case{90, 6}, Case{180, 3}, Case{0, 1}, Case{45, 1}}) {
        // Written straight into the table, as a normal change of the rotation would wait for a new
        // stream size.
        device->setParamValueDirect(kCameraSerial, 15, c.rotation);
        RkMediaInfo info;
        device->updateMediaInfo(kCameraSerial, &info);
        EXPECT_EQ(info.getParameter(RkMediaInfo::ParamOrientation).toInt(), c.orientation) << c.rotation;
        EXPECT_EQ(info.getParameter(RkMediaInfo::ParamMake).toString(), "Veltrona Optical Systems");
        EXPECT_EQ(info.getParameter(RkMediaInfo::ParamModel).toString(), "Veltrona Cam:host camera");
        EXPECT_EQ(info.getParameter(RkMediaInfo::ParamExposureProgram).toInt(), 2);
        EXPECT_EQ(info.getParameter(RkMediaInfo::ParamColorMatrixMode).toString(), "Daylight");
    }
}

TEST_F(RemoteCamera, ResetSendsTheDefaultsInTableOrder)
{
    activate();
    // Moves the parameters off their defaults without sending anything. Both branches of the
    // choice yield a double, so the values are 2.0 and 1.0.
    for (int id : {18, 34, 33, 26, 8, 11, 24, 25, 35, 36, 27})
        device->setParamValueDirect(kCameraSerial, id, id == 33 || id == 24 || id == 25 || id == 18 ? 2.0 : 1);
    QSignalSpy changed(device, &RkRemoteCamDevice::signalSettingsChanged);
    device->resetDeviceSettings(kCameraSerial, 0x7F);
    // One signal for the whole reset, not one for each parameter.
    EXPECT_EQ(changed.size(), 1);
    const QList<QJsonObject> sent = requests();
    // The order is the driver's own and not that of the loop above. Parameter 10 goes out twice,
    // and 19 is sent although the test did not change it.
    EXPECT_EQ(sentIds(sent), (QList<int>{18, 34, 33, 26, 8, 10, 10, 11, 24, 25, 35, 19, 36, 27}));
    EXPECT_EQ(device->getCameraParam(kCameraSerial, 8).toDouble(), 100.0);

    // With high dynamic on, gamma and contrast stay.
    device->setParamValueDirect(kCameraSerial, 37, 1);
    device->setParamValueDirect(kCameraSerial, 18, 2.0);
    // The mask picks groups of settings, and 0x01 covers parameter 18. With parameter 37 set, that
    // group is passed over: nothing is sent and 2.0 stays.
    device->resetDeviceSettings(kCameraSerial, 0x01);
    EXPECT_EQ(sentIds(requests()), QList<int>{});
    EXPECT_EQ(device->getCameraParam(kCameraSerial, 18).toDouble(), 2.0);
}

TEST_F(RemoteCamera, ServerReportsReachTheDriver)
{
    activate();
    QSignalSpy changed(device, &RkRemoteCamDevice::signalSettingsChanged);
    QSignalSpy lost(device, &RkPhotoDeviceDriver::signalPhotoDeviceDisconnected);
    // A change the client did not ask for: the value enters the table and is signalled like one of
    // its own.
    server.client->write(netcam::jsonLine(QJsonObject{{"p_typ", 8}, {"p_spont", 1}, {"p_val", 42.5}}));
    ASSERT_TRUE(spin([&] { return changed.size() == 1; }));
    EXPECT_EQ(device->getCameraParam(kCameraSerial, 8).toDouble(), 42.5);

    // Live view runs when the connection breaks, so the check for state 0 below shows that the
    // loss ends it.
    device->setLiveVideo(kCameraSerial, true, &server, nullptr);
    server.client->abort();
    ASSERT_TRUE(spin([&] { return lost.size() == 1; }));
    EXPECT_EQ(lost[0][0].toInt(), kCameraSerial);
    EXPECT_EQ(device->currentDevice(), -1);
    EXPECT_EQ(device->getCameraParam(kCameraSerial, 4).toInt(), 0);
    // After the loss both calls must refuse at once instead of waiting for a server that is gone.
    EXPECT_FALSE(device->snapshotPicture(kCameraSerial));
    EXPECT_FALSE(device->setLiveVideo(kCameraSerial, true, &server, nullptr));

    // A new connection works.
    announce(kCameraSerial, "Cam:host");
    // The same driver object takes the camera again, so the loss left nothing behind that blocks a
    // new activation.
    EXPECT_TRUE(device->activateDevice(kCameraSerial, true, QString()));
}

} // namespace
