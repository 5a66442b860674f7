#pragma once

#include <QCoreApplication>
#include <QVariant>
#include <QVector>

#include <memory>

class MvCameraHandler;
class QSizeF;
class QTransform;
class RkImage;
class RkMediaInfo;

// A snapshot from the live/record button to the saver: the capture asked of the device-set
// manager, the captured image with the objects and the info band burnt in, the kernel's new medium
// made of it, and the shot handed to the saver with its description. Also what a new medium does
// to the annotations of the current one. Owned by the camera handler; GUI thread only.
class MvSnapshotFlow
{
    // The texts keep the handler's translation context.
    Q_DECLARE_TR_FUNCTIONS(MvCameraHandler)

public:
    explicit MvSnapshotFlow(MvCameraHandler& handler);

    void takeSnapshot();
    bool requestSnapshot();
    // The handler owns `image` (may be null).
    void transferComplete(RkImage* image, const QVector<QVariant>& cameraParams, bool formatKnown, int cancelled);
    // Takes the image.
    void createNewMedia(RkImage* image, const QVector<QVariant>& cameraParams, const QString& name, double umX,
                        double umY, double penScale, bool monochromeObjects);
    void newMediaReady(const RkMediaInfo& newInfo);
    // Before live frames replace an image with objects drawn since it was saved, the image is
    // written with them to a copy beside it, as for another medium; the objects stay for the caller
    // to clear.
    void keepAnnotatedImageBeforeLive();

    // A captured image is being handled; a second arrival in the nested event loops is dropped.
    bool isHandlingCapture() const { return m_inTransfer; }
    // A snapshot was asked for and its transfer has not arrived yet.
    bool isCaptureOutstanding() const { return m_captureOutstanding; }

private:
    RkImage* burnInObjects(RkImage* image, const QTransform& transform, bool& monochromeObjects);
    // The kernel's new medium from `image`, which stays the caller's; returns its description.
    RkMediaInfo makeNewMedium(RkImage& image, const QVector<QVariant>& cameraParams, const QString& name,
                              double umX, double umY, double penScale, bool monochromeObjects);
    void finishSingleShot(std::unique_ptr<RkImage> image, const QVector<QVariant>& params, const QString& name,
                          const QSizeF& um, double penScale, bool monochrome);
    void reportMissingImage(bool formatKnown, int cancelled);
    // An image medium with visible objects drawn since it was saved.
    bool annotatedSinceSaved(bool& colouredObject) const;
    // The annotated image is saved as a copy before another medium replaces it, and the user is
    // told of the copy; false when `newInfo` is the same file or the medium no image.
    bool exportAnnotatedImage(const RkMediaInfo& current, const RkMediaInfo& newInfo, bool colouredObject);

    MvCameraHandler& m_handler;
    bool m_inTransfer = false;
    bool m_captureOutstanding = false;
};
