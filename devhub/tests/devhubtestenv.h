#pragma once

#include "mvdevicesetmanager.h"
#include "rkimage.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class iRkSimPhotoControl;
class RkPhotoDevice;

// The device tests share one settings store (version 2.1 of "Veltrona"/"KESTRIX") below a
// temporary XDG_DATA_HOME, with a user profile of their own.
namespace devhubtest {

QString tempPath();
QString profilePath();
// A folder of the build that holds the SimCamUnit plug-in alone.
QString pluginFolder();

// Processes events until the condition holds or the time is up; whether it holds.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 30000);
void processEvents(int ms = 0);

// What the live-frame sink saw: size, channels, depth and the frame number of pixel (0, 0).
struct SeenFrame
{
    int width = 0;
    int height = 0;
    int channels = 0;
    int bits = 0;
    unsigned number = 0;
};
unsigned frameNumberOf(const RkImage& image);

// One delivered snapshot; the test owns the image.
struct Snapshot
{
    std::unique_ptr<RkImage> image;
    QVector<QVariant> params;
    bool formatKnown = false;
    int cancelled = -1;
    qint64 atMs = 0;
};

// Devices from the build's plug-in folder with the simulated camera in manual-frame mode, the
// manager with a recording sink, and a clean profile afterwards.
class DevHubTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the devices (after a test has set a script or a folder); simulated cameras make
    // frames on request only.
    void createDevices(const QString& folder = pluginFolder());
    RkPhotoDevice* simCamera() const;
    iRkSimPhotoControl* sim() const;
    // Makes SimCam_1 the active camera and starts live view.
    void startLive();
    // Collects the snapshots the manager delivers from now on.
    void receiveSnapshots();

    MvDeviceSetManager* m_manager = nullptr;
    std::vector<SeenFrame> m_seen;
    std::vector<Snapshot> m_snapshots;
    QElapsedTimer m_clock;
};

} // namespace devhubtest
