#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QVariant>
#include <QString>

class RkImage;

// Test and demonstration controls of the simulated photo device, reached by qobject_cast on
// RkPhotoDevice::getDriver(). All calls come from the GUI thread.
class iRkSimPhotoControl
{
public:
    virtual ~iRkSimPhotoControl() = default;

    // Manual frames: frames are made only by stepFrames and pushFrame, not by the clock.
    virtual void setManualFrames(bool manual) = 0;
    // Makes up to n frames of the live camera on the frame thread and returns once they are
    // delivered; the number made (none unless live view runs unpaused).
    virtual int stepFrames(int count) = 0;
    // Delivers the image as the next frame, like a made one; takes ownership.
    virtual bool pushFrame(RkImage* image) = 0;
    // Sets the active camera's state word and announces it.
    virtual void setState(int state) = 0;
    // outcome: "image", "png", "oversized" (a PNG declaring 20000 x 20000), "garbage", "none",
    // "abort" or "fail"; delay in ms.
    virtual void setSnapshotOutcome(const QString& outcome, int delayMs) = 0;
    // A further colour camera of the default kind; false when the name is taken.
    virtual bool addCamera(const QString& name) = 0;
    virtual bool removeCamera(const QString& name) = 0;
    virtual void emitExposure(double exposureMs) = 0;
    // How often an operation of the driver ran ("setLiveVideo", "snapshotPicture", ...).
    virtual int callCount(const QString& operation) const = 0;
    // Every parameter write (id, value) that reached the driver, in call order, accepted or not.
    virtual QList<QPair<int, QVariant>> paramWrites() const = 0;
    // The flags of each resetDeviceSettings, in call order.
    virtual QList<int> resetFlags() const = 0;
    virtual void clearRecord() = 0;
    // Makes the next call of "snapshotPicture" or "startVideoRecording" fail, or with "closeRecording"
    // the next stop of live view that ends a recording; other names are ignored.
    virtual void failNext(const QString& operation) = 0;
    // The arguments of the last setRenderFile call, whether it succeeded or not.
    virtual QString lastRenderPath() const = 0;
    virtual double lastRenderRate() const = 0;
    virtual quint32 lastRenderCodec() const = 0;
    // The local XY stage (kind 1, at x, y) or Z drive (kind 2, at x) reports a position, or a
    // finished move; other kinds are ignored.
    virtual void emitAccessoryPosition(int kind, int x, int y, bool finished) = 0;
};

#define iRkSimPhotoControl_iid "com.Quenzaro.devhub.SimPhotoControl/1.0"
Q_DECLARE_INTERFACE(iRkSimPhotoControl, iRkSimPhotoControl_iid)
