#pragma once

#include "nucleon_export.h"
#include "rkappstatus.h"
#include "rkmediainfo.h"
#include "rkrwlock.h"

#include <QDomDocument>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstddef>

struct FIBITMAP;
class QUndoStack;
class RkImage;
class RkKernelData;

// The kernel's one object for image files: reads them through FreeImage into RkImage with their
// media description and XMP packet, and writes RkImage with the packet attached.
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

    // Writes the bitmap; format -1 takes it from the path's extension.
    bool genericSaver(const QString& path, FIBITMAP* bitmap, int flags, int format = -1);
    // The image as 3 channels (R, G, B) or, for 16-bit RGBA files, 4; the caller owns it.
    RkImage* loadImageFile(const QString& path, RkAppStatus& status);
    // Also the description the file gives, with the packet it carries (null when none).
    RkImage* loadImageFile(const QString& path, RkMediaInfo& info, QDomDocument& packet, RkAppStatus& status);
    // An image file held in memory, as 3 channels of 8 bits (R, G, B).
    RkImage* loadImageBuffer(const void* buffer, std::size_t length, RkAppStatus& status);
    // Attaches the packet text as the bitmap's XMP tag.
    bool saveMetadata(FIBITMAP* bitmap, const QString& packet);
    // Converts the image in place (bit depth, channels, colour order) and writes it with the
    // packet of `info`. Only TIFF and PNG get 16 bits per channel, only BMP a resolution.
    bool saveImageFile(RkImage* image, const QString& path, RkMediaInfo::MediaFormatQuality quality,
                       const RkMediaInfo* info);

private:
    RkImageTools(QObject* parent, const char* name);

    FIBITMAP* genericLoader(const QString& path, int flags);
    RkImage* getRkImageFromFiBitmap(FIBITMAP* bitmap, RkAppStatus& status);
    // The text of the bitmap's "XMLPacket" tag, cut after the packet's end; empty when none.
    QString getXMPString(FIBITMAP* bitmap);
    // The packet written with an image; false when there is none to write.
    bool packetText(const RkMediaInfo* info, QString& text) const;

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
