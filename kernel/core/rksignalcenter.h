#pragma once

#include "nucleon_export.h"
#include "previewstyle.h"
#include "rkappstatus.h"
#include "rkcalibdata.h"
#include "rkmediainfo.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class QDomDocument;
class QDomElement;
class QGraphicsObject;
class RkImage;
class RkImageFilter;
class RkKernelObjectData;
class iRKKernelImage;
class iRkVideoWriter;

// The process-wide event bus between the kernel, the main program and the plug-ins. It only
// declares signals; the declaration order is the meta-object order that plug-ins rely on.
// Requests carry reference arguments that the answering receiver fills, so their receivers run
// inside the emission.
class NUCLEON_EXPORT RkSignalCenter : public QObject
{
    Q_OBJECT

public:
    // Created by the first call, in the GUI thread; never destroyed.
    static RkSignalCenter* getInstance();

    void emitSignalAppAboutToStart();
    void emitSignalMediaLoaded();
    void emitSignalCalibrationCreated(const QString& aName, const RkCalibData& aData);
    void emitSignalCalibrationChanged(const QString& aName, const RkCalibData& aData);
    void emitSignalAfterCalibrationChanged(const QString& aName, const RkCalibData& aData);
    void emitSignalCalibrationCurrent(const QString& aName, const RkCalibData& aData);
    void emitSignalCalibrationRemoved(const QString& aName);
    void emitSignalCalibrationRenamed(const QString& anOldName, const QString& aNewName);
    void emitSignalObjectShowValue(int aType, int aIdx, const QString& aValName);
    void emitSignalObjectCreated(int aType, int aIdx, const RkKernelObjectData* aData);
    void emitSignalObjectRemoved(int aType, int aIdx);
    void emitSignalObjectBeforeRemove(int aType, int aIdx);
    void emitSignalObjectChanged(int aType, int aIdx, const RkKernelObjectData* aData);
    void emitSignalGetLoadExtensions(QMap<QString, QStringList>& aMap);
    void emitSignalGetSaveExtensions(QMap<QString, QStringList>& aMap);
    void emitSignalGetExportExtensions(QMap<QString, QStringList>& aMap);
    void emitSignalMediaLoadRequest(const QString& aName, bool anActivate, bool& isHandled, RkAppStatus& anError);
    void emitSignalGetVideoRecordExtensions(QStringList& aList);
    void emitSignalVideoWriterRequest(const QString& aPath, QList<std::shared_ptr<iRkVideoWriter> >& aWriters);
    void emitSignalMediaGetImage(const QString& aName, RkImage** anImage, int aWidth, RkAppStatus& anError);
    void emitSignalMediaGetMediaGsObject(const QString& imageFileName, QGraphicsObject** aMediaObject, int aWidth,
                                         RkAppStatus& anError);
    void emitSignalNewMediaReady(const RkMediaInfo& anInfo, bool& aCleanedUp);
    void emitSignalMediaSaveRequest(const QString& aName, bool& isHandled, RkAppStatus& anError,
                                    RkMediaInfo::MediaFormatQuality aQuality, bool aStartLive);
    void emitSignalMediaExportRequest(const QString& aName, bool& isHandled, RkAppStatus& anError,
                                      RkMediaInfo::MediaFormatQuality aQuality);
    void emitSignalMediaCreateRequest(iRKKernelImage** anImage, RkMediaInfo& aInfo, bool& isHandled);
    void emitSignalMetadataAboutToSave(QDomDocument& doc, QDomElement& rootElem);
    void emitSignalMetadataAboutToLoad(QDomElement& rootElem);
    void emitSignalPlayoutStarted(qint64 aFrame);
    void emitSignalFrameChanged(qint64 aFrame);
    void emitSignalFrameReadyPlayout(qint64 aFrame);
    void emitSignalFrameReadyStop(qint64 aFrame);
    void emitSignalProcessedFrameReady(qint64 aFrame);
    void emitSignalFrameArrived(qint64 aFrame);
    void emitSignalFilterInserted(const RkImageFilter* aFilter, int aPosition);
    void emitSignalFilterRemoved(const RkImageFilter* aFilter, int aPosition);
    void emitSignalFilterMoved(const RkImageFilter* aFilter, int aFrom, int aTo);
    void emitSignalPluginsLoaded();
    void emitSignalPreviewSettingsChanged(PreviewStyle aStyle, const QColor& anOvrColor);
    void emitSignalCurrentView(int aType, int aIdx);
    void emitSignalExclusiveCameraAccess(void* aRequester, bool anAccess, bool& anAccepted);
    void emitSignalAppAboutToClose();
    void emitSignalCurentResChangedByCamera(QSize oldRes, QSize newRes);
    void emitSignalNewIndividualFileName(const QString& aName);

signals:
    void signalAppAboutToStart();
    void signalMediaLoaded();
    void signalCalibrationCreated(const QString&, const RkCalibData&);
    void signalCalibrationChanged(const QString&, const RkCalibData&);
    void signalAfterCalibrationChanged(const QString&, const RkCalibData&);
    void signalCalibrationCurrent(const QString&, const RkCalibData& aData);
    void signalCalibrationRemoved(const QString&);
    void signalCalibrationRenamed(const QString&, const QString&);
    void signalObjectShow(int, int, bool);
    void signalObjectShowValue(int aType, int aIdx, const QString& aValName);
    void signalObjectCreated(int, int, const RkKernelObjectData*);
    void signalObjectRemoved(int, int);
    void signalObjectBeforeRemove(int, int);
    void signalObjectChanged(int, int, const RkKernelObjectData*);
    void signalObjectColorChanged(int, int, const QColor&);
    void signalGetLoadExtensions(QMap<QString, QStringList>& aMap);
    void signalGetSaveExtensions(QMap<QString, QStringList>& aMap);
    void signalGetExportExtensions(QMap<QString, QStringList>& aMap);
    void signalMediaLoadRequest(const QString& aName, bool anActivate, bool& isHandled, RkAppStatus& anError);
    void signalGetVideoRecordExtensions(QStringList& aList);
    void signalVideoWriterRequest(const QString& aPath, QList<std::shared_ptr<iRkVideoWriter> >& aWriters);
    void signalMediaGetImage(const QString& aName, RkImage** anImage, int aWidth, RkAppStatus& anError);
    void signalMediaGetMediaGsObject(const QString& imageFileName, QGraphicsObject** aMediaObject, int aWidth,
                                     RkAppStatus& anError);
    void signalNewMediaReady(const RkMediaInfo& anInfo, bool& aCleanedUp);
    void signalMediaSaveRequest(const QString& aName, bool& isHandled, RkAppStatus& anError,
                                RkMediaInfo::MediaFormatQuality aQuality = RkMediaInfo::QualityDefault,
                                bool aStartLive = false);
    void signalMediaExportRequest(const QString& aName, bool& isHandled, RkAppStatus& anError,
                                  RkMediaInfo::MediaFormatQuality aQuality = RkMediaInfo::QualityDefault);
    void signalMediaCreateRequest(iRKKernelImage** anImage, RkMediaInfo& aInfo, bool& isHandled);
    void signalMetadataAboutToSave(QDomDocument& doc, QDomElement& rootElem);
    void signalMetadataAboutToLoad(QDomElement& rootElem);
    void signalPlayoutStarted(qint64 aFrame);
    void signalFrameChanged(qint64 aFrame);
    void signalFrameReadyPlayout(qint64 aFrame);
    void signalFrameReadyStop(qint64 aFrame);
    void signalProcessedFrameReady(qint64 aFrame);
    void signalFrameArrived(qint64 aFrame);
    void signalFilterInserted(const RkImageFilter* aFilter, int aPosition);
    void signalFilterRemoved(const RkImageFilter* aFilter, int aPosition);
    void signalFilterMoved(const RkImageFilter* aFilter, int aFrom, int aTo);
    void signalPluginsLoaded();
    void signalPreviewSettingsChanged(PreviewStyle aStyle, const QColor& anOvrColor);
    void signalCurrentView(int aType, int aIdx);
    void signalExclusiveCameraAccess(void* aRequester, bool anAccess, bool& anAccepted);
    void signalAppAboutToClose();
    void signalCurrentResChangedByCamera(QSize oldRes, QSize newRes);
    void signalNewIndividualFileName(const QString& aName);

private:
    RkSignalCenter() = default;

    static RkSignalCenter* theCenter;
};
