#pragma once

#include "framedata.h"
#include "nucleon_export.h"
#include "rkappstatus.h"
#include "rkmediainfo.h"
#include "rkrwlock.h"

#include <QDomDocument>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <cstddef>

struct FIBITMAP;
class QTransform;
class QUndoCommand;
class QUndoStack;
class RkImage;
class RkKernelData;
class iRKKernelImage;

// The kernel's one object for image files: reads them through FreeImage into RkImage with their
// media description and XMP packet, and writes RkImage with the packet attached. It answers the
// signal centre's media requests for image files and replaces the kernel's media state (clean
// state, new medium, the objects, filters and calibration of the packet).
//
// The loaders and genericSaver run in any thread. All saves of the process are serialised by the
// save lock; a load of the very file being written waits for the write on the file lock, loads of
// other files do not wait.
class NUCLEON_EXPORT RkImageTools : public QObject
{
    Q_OBJECT

public:
    // Created by the first call, in the GUI thread; never deleted.
    static RkImageTools* getInstance();

    // Writes the bitmap; format -1 takes it from the path's extension. The file is written beside
    // the target and renamed over it once complete, so a failed save keeps the previous file;
    // `reason` then gets the system's cause.
    bool genericSaver(const QString& path, FIBITMAP* bitmap, int flags, int format = -1, QString* reason = nullptr);
    // The image as 3 channels (R, G, B) or, for 16-bit RGBA files, 4; the caller owns it. A
    // positive `minimumWidth` allows a reduced decode, never narrower than that, where the format
    // has one (JPEG); other formats come at full size.
    RkImage* loadImageFile(const QString& path, RkAppStatus& status, int minimumWidth = 0);
    // Also the description the file gives, with the packet it carries (null when none).
    RkImage* loadImageFile(const QString& path, RkMediaInfo& info, QDomDocument& packet, RkAppStatus& status);
    // An image file held in memory, as 3 channels of 8 bits (R, G, B). Needs no kernel state.
    static RkImage* loadImageBuffer(const void* buffer, std::size_t length, RkAppStatus& status);
    // Attaches the packet text as the bitmap's XMP tag.
    bool saveMetadata(FIBITMAP* bitmap, const QString& packet);
    // Converts the image in place (bit depth, channels, colour order) and writes it with the
    // packet of `info`. Only TIFF and PNG get 16 bits per channel, only BMP a resolution. A failed
    // write gives the system's reason in `reason`.
    bool saveImageFile(RkImage* image, const QString& path, RkMediaInfo::MediaFormatQuality quality,
                       const RkMediaInfo* info, QString* reason = nullptr);

    // Media state, GUI thread. Everything that pushes commands or clears the history needs the
    // undo stack.
    void setUndoStack(QUndoStack* undoStack);
    // Takes the image over.
    void setImageAsNewMedia(RkImage* image, const QPointF& umPerPixel, double gamma, const QString& name);
    // No scene objects, no kernel objects but the filters' ones, no undo history, an empty image.
    void makeCleanState();
    void clearFilters();
    bool areFiltersInMetadata(const QDomNode& custom);
    // The kernel's current packet, with its objects and filters unless asked not to.
    QString codeMetadata(bool withoutObjects);
    // The calibration, objects and filters of the custom data element; false without objects.
    bool decodeCustomMetadata(const QDomNode& custom);

    // Paints the scene's visible objects into the image; scene-to-image transform.
    void drawEditorObjectsOnImage(RkImage* image, const QTransform& sceneToImage);
    // The capture with objects into a temporary file; nothing is printed.
    bool printStillImage();
    // Names of the icon cache: the SHA-1 of the path's Latin-1 bytes, and the files named by it.
    static QString getHashFileName(const QString& path);
    static QString getHashIconFileName(const QString& path);
    static QString getHashImageFileName(const QString& path);

public slots:
    void slotGetLoadExtensions(QMap<QString, QStringList>& aMap);
    void slotGetSaveExtensions(QMap<QString, QStringList>& aMap);
    void slotMediaLoadRequest(const QString& aName, bool anActivate, bool& isHandled, RkAppStatus& anError);
    void slotMediaGetImage(const QString& aName, RkImage** anImage, int aWidth, RkAppStatus& anError);
    void slotNewMediaReadyInKernel(const RkMediaInfo& anInfo, bool& aCleanedUp);
    void slotMediaSaveRequest(const QString& aName, bool& isHandled, RkAppStatus& anError,
                              RkMediaInfo::MediaFormatQuality aQuality);
    void slotMediaExportRequest(const QString& aName, bool& isHandled, RkAppStatus& anError,
                                RkMediaInfo::MediaFormatQuality aQuality);
    void slotImageCompleted(FrameData aFrame, bool& aHandled);

private:
    RkImageTools(QObject* parent, const char* name);

    // Null when the file cannot be read or is refused; `refusal` then names the failure.
    // `incomplete` tells of a file whose image data ends early (the decoder fills the rest).
    FIBITMAP* genericLoader(const QString& path, int flags, const char*& refusal, bool* incomplete = nullptr,
                            int minimumWidth = 0);
    // The warning of a loaded file whose image data ends early.
    static RkAppStatus incompleteWarning(const QString& path, const RkAppStatus& cause);
    RkImage* getRkImageFromFiBitmap(FIBITMAP* bitmap, RkAppStatus& status);
    // The text of the bitmap's "XMLPacket" tag, cut after the packet's end; empty when none.
    QString getXMPString(FIBITMAP* bitmap);
    // The packet written with an image: the description's, or the kernel's own with its objects.
    bool packetText(const RkMediaInfo* info, QString& text);

    // The current image as the pipe delivers it at scale 1, with the objects burnt in on request.
    bool saveImageFile(const QString& path, bool withObjects, RkMediaInfo::MediaFormatQuality quality,
                       QString* reason);
    void waitForPendingImage(iRKKernelImage* kernelImage, quint32 requestId);
    // One undoable change per scene object that hides it.
    void hideEditorObjects();
    void clearSceneObjects();
    void connectMediaRequests();
    void emitMediaLoaded();
    // The kernel's description with a packet of its own.
    RkMediaInfo keptMediaInfo() const;
    void pushCommand(QUndoCommand* command);

    QString fileBeingSaved() const;
    void setFileBeingSaved(const QString& path);

    static RkImageTools* theInstance;

    RkKernelData* m_kernelData;
    QStringList m_loadExtensions;
    QUndoStack* m_undoStack = nullptr;
    bool m_loading = false;
    RkImage* m_pendingImage = nullptr;
    quint32 m_pendingRequest = 0;
    RkRWLock m_saveLock;
    RkRWLock m_fileLock;
    // The path (native separators) FreeImage is writing; empty otherwise.
    QString m_fileBeingSaved;
    mutable QMutex m_fileNameLock;
};
