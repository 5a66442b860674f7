/*
 * Builds the description of the simulated device from JSON, starting from built-in defaults that
 * single keys override. loadSimScript picks the source and passes the bytes to parseSimScript,
 * which reads the device-wide settings itself and leaves each camera entry to cameraOf. Input that
 * is no JSON object still gives a usable script with one default camera, and the error text
 * travels back separately to be logged.
 */
#include "simcamconfig.h"

#include "rkappstatus.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Accepts a two-number array with both sides above zero. Anything else, such as [640, 0], a single
// number or a missing key, gives the fallback.
QSize sizeOf(const QJsonValue& value, const QSize& fallback)
{
    const QJsonArray pair = value.toArray();
    if (pair.size() != 2)
        return fallback;
    const QSize size(pair.at(0).toInt(), pair.at(1).toInt());
    return size.isValid() && !size.isEmpty() ? size : fallback;
}

// Full frame for snapshots and other use, half for live and video, a quarter for all live use.
QList<SimMode> defaultModes(const QSize& sensor)
{
    // The sizes follow the sensor while the scales stay fixed: 2560 x 1920 gives modes of 2560 x
    // 1920, 1280 x 960 and 640 x 480.
    return {{0, sensor, 1 | 8, 1.0, QSizeF()},
            {1, sensor / 2, 1 | 2 | 4, 2.0, QSizeF()},
            {2, sensor / 4, 2 | 4 | 8, 4.0, QSizeF()}};
}

// Begins with a complete default camera and replaces what the object states, so an empty object is
// a valid entry. The order matters: the size has to be known before the modes, and the modes
// before the live and snapshot mode.
SimCamera cameraOf(const QJsonObject& object, int index)
{
    SimCamera camera = defaultSimCamera(object.value(QStringLiteral("name")).toString(), index);
    if (camera.name.isEmpty())
        camera.name = QStringLiteral("SimCam_%1").arg(index);
    // The current value serves as the default, which toInt also returns for a value of the wrong
    // type or a number that is not whole.
    camera.caps = object.value(QStringLiteral("caps")).toInt(camera.caps);
    camera.size = sizeOf(object.value(QStringLiteral("size")), camera.size);
    camera.channels = object.value(QStringLiteral("channels")).toInt(camera.channels);
    if (camera.channels != 1 && camera.channels != 3 && camera.channels != 4)
        camera.channels = 3;
    // A depth other than 16 becomes 8, so 12 is taken as 8.
    camera.bits = object.value(QStringLiteral("bits")).toInt(camera.bits) == 16 ? 16 : 8;
    camera.fps = object.value(QStringLiteral("fps")).toDouble(camera.fps);
    if (camera.fps <= 0.0)
        camera.fps = 25.0;
    // defaultSimCamera derived its modes from the default sensor size, so they are built again for
    // the size just read.
    camera.modes = defaultModes(camera.size);
    const QJsonArray modes = object.value(QStringLiteral("modes")).toArray();
    // An empty list counts as none given and keeps the default modes. The list therefore has at
    // least one entry when last() and first() are called below.
    if (!modes.isEmpty()) {
        camera.modes.clear();
        for (const QJsonValue& value : modes) {
            const QJsonObject mode = value.toObject();
            SimMode entry;
            // A mode without an id gets its position in the list: the first becomes 0, the second
            // 1.
            entry.id = mode.value(QStringLiteral("id")).toInt(camera.modes.size());
            entry.size = sizeOf(mode.value(QStringLiteral("size")), camera.size);
            // 15 is 1 | 2 | 4 | 8, so a mode that states no kinds serves all purposes.
            entry.kinds = mode.value(QStringLiteral("kinds")).toInt(15);
            entry.scale = mode.value(QStringLiteral("scale")).toDouble(1.0);
            const QJsonArray pixel = mode.value(QStringLiteral("pixelSize")).toArray();
            // Both sides must be positive; otherwise the size stays empty, which means that none
            // is stated.
            if (pixel.size() == 2 && pixel.at(0).toDouble() > 0.0 && pixel.at(1).toDouble() > 0.0)
                entry.pixelSize = QSizeF(pixel.at(0).toDouble(), pixel.at(1).toDouble());
            camera.modes.append(entry);
        }
    }
    camera.cooling = object.value(QStringLiteral("cooling")).toBool(false);
    // Without a stated id, live view takes the last mode and snapshots the first, which is 2 and 0
    // for the default modes.
    camera.liveMode = object.value(QStringLiteral("liveMode")).toInt(camera.modes.last().id);
    camera.snapshotMode = object.value(QStringLiteral("snapshotMode")).toInt(camera.modes.first().id);
    return camera;
}

} // namespace

SimCamera defaultSimCamera(const QString& name, int index)
{
    SimCamera camera;
    camera.name = name;
    camera.index = index;
    camera.modes = defaultModes(camera.size);
    return camera;
}

SimScript parseSimScript(const QByteArray& json, QString* error)
{
    SimScript script;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (!document.isObject()) {
        // Callers that do not want the text pass a null pointer; the default camera is added
        // either way.
        if (error)
            *error = parseError.errorString();
        script.cameras.append(defaultSimCamera(QStringLiteral("SimCam_1"), 1));
        return script;
    }
    const QJsonObject root = document.object();

    const QJsonArray cameras = root.value(QStringLiteral("cameras")).toArray();
    // Camera indexes start at 1, so the entry at position 0 gets index 1.
    for (int i = 0; i < cameras.size(); ++i)
        script.cameras.append(cameraOf(cameras.at(i).toObject(), i + 1));
    // The test is for the key, not for an empty list: "cameras": [] describes a device without
    // cameras, while leaving the key out gives the default one.
    if (!root.contains(QStringLiteral("cameras")))
        script.cameras.append(defaultSimCamera(QStringLiteral("SimCam_1"), 1));

    script.manualFrames = root.value(QStringLiteral("manual")).toBool(false);
    const QJsonObject snapshot = root.value(QStringLiteral("snapshot")).toObject();
    script.snapshotOutcome = snapshot.value(QStringLiteral("outcome")).toString(script.snapshotOutcome);
    script.snapshotDelayMs = snapshot.value(QStringLiteral("delay")).toInt(script.snapshotDelayMs);
    script.liveFailure = root.value(QStringLiteral("liveFailure")).toBool(false);

    const QJsonObject shading = root.value(QStringLiteral("shading")).toObject();
    script.shadingSteps = shading.value(QStringLiteral("steps")).toInt(script.shadingSteps);
    for (const QJsonValue& remaining : shading.value(QStringLiteral("remaining")).toArray())
        script.shadingRemaining.append(remaining.toInt());
    // The list decides the number of steps, whatever "steps" says: [30, 20, 5] gives three.
    // slotShadingStep indexes the list by step and relies on the two agreeing.
    if (!script.shadingRemaining.isEmpty())
        script.shadingSteps = script.shadingRemaining.size();
    script.shadingFails = shading.value(QStringLiteral("status")).toString() == QLatin1String("error");
    script.shadingMessage = shading.value(QStringLiteral("message")).toString(QStringLiteral("Shading failed"));

    // The key alone switches the drive on, so an empty object gives a drive with the default range
    // and position. The stage and the light below work the same way.
    if (root.contains(QStringLiteral("zDrive"))) {
        const QJsonObject z = root.value(QStringLiteral("zDrive")).toObject();
        script.zDrive = true;
        script.zMinimum = z.value(QStringLiteral("min")).toInt(script.zMinimum);
        script.zMaximum = z.value(QStringLiteral("max")).toInt(script.zMaximum);
        script.zPosition = z.value(QStringLiteral("position")).toInt(script.zPosition);
        script.zPresent = z.value(QStringLiteral("present")).toBool(true);
    }
    if (root.contains(QStringLiteral("xyStage"))) {
        const QJsonObject xy = root.value(QStringLiteral("xyStage")).toObject();
        script.xyStage = true;
        script.xyMinimum = xy.value(QStringLiteral("min")).toInt(script.xyMinimum);
        script.xyMaximum = xy.value(QStringLiteral("max")).toInt(script.xyMaximum);
        script.xyX = xy.value(QStringLiteral("x")).toInt(script.xyX);
        script.xyY = xy.value(QStringLiteral("y")).toInt(script.xyY);
        script.xyPresent = xy.value(QStringLiteral("present")).toBool(true);
    }
    if (root.contains(QStringLiteral("light"))) {
        const QJsonObject light = root.value(QStringLiteral("light")).toObject();
        script.light = true;
        script.lightIntensity = light.value(QStringLiteral("intensity")).toInt(script.lightIntensity);
        script.lightPresent = light.value(QStringLiteral("present")).toBool(true);
    }
    return script;
}

SimScript loadSimScript()
{
    const QString path = qEnvironmentVariable("KESTRIX_SIMCAM_SCRIPT");
    if (path.isEmpty())
        return parseSimScript("{}", nullptr);
    QFile file(path);
    QString error;
    SimScript script;
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        script = parseSimScript("{}", nullptr);
    } else {
        script = parseSimScript(file.readAll(), &error);
    }
    // The text is set both when the file cannot be opened and when its content is not a JSON
    // object. The script already holds the defaults by then, so the warning does not change the
    // result.
    if (!error.isEmpty())
        RkAppStatus(RkAppStatus::Warning, 0, QStringLiteral("Simulation script %1 not used: %2").arg(path, error),
                    QStringLiteral("SimCamDevice::loadSimScript"))
            .logStatus();
    return script;
}
