#pragma once

#include <QList>
#include <QSize>
#include <QSizeF>
#include <QString>

// One resolution mode: its id, image size, purpose bits, the scale of its pixels to the
// sensor's and the micrometres a pixel covers as the camera states them (empty: none stated).
struct SimMode
{
    int id = 0;
    QSize size;
    int kinds = 0;
    double scale = 1.0;
    QSizeF pixelSize;
};

struct SimCamera
{
    QString name;
    int index = 1;
    int caps = 0x101;
    QSize size{2560, 1920};
    int channels = 3;
    int bits = 8;
    double fps = 25.0;
    QList<SimMode> modes;
    int liveMode = 2;
    int snapshotMode = 0;
    // Registers parameter 42 "Cooling".
    bool cooling = false;
};

// What the simulated device does, from the JSON file named by KESTRIX_SIMCAM_SCRIPT or the
// defaults: one colour camera "SimCam_1".
struct SimScript
{
    QList<SimCamera> cameras;
    bool manualFrames = false;
    QString snapshotOutcome = QStringLiteral("image");
    int snapshotDelayMs = 20;
    bool liveFailure = false;
    int shadingSteps = 3;
    // Remaining seconds reported at each step; when given, one step per entry.
    QList<int> shadingRemaining;
    bool shadingFails = false;
    QString shadingMessage;
    bool zDrive = false;
    bool zPresent = true;
    int zPosition = 0;
    int zMinimum = 0;
    int zMaximum = 1000;
    bool xyStage = false;
    bool xyPresent = true;
    int xyX = 0;
    int xyY = 0;
    int xyMinimum = -100000;
    int xyMaximum = 100000;
    bool light = false;
    bool lightPresent = true;
    int lightIntensity = 50;
};

// A camera of the default kind: sensor 2560 x 1920 with modes of scale 1, 2 and 4.
SimCamera defaultSimCamera(const QString& name, int index);
// Reads the script when the variable names one; a file that cannot be read is logged and the
// defaults are used.
SimScript loadSimScript();
SimScript parseSimScript(const QByteArray& json, QString* error);
