#include "rksignalcenter.h"

RkSignalCenter* RkSignalCenter::theCenter = nullptr;

RkSignalCenter* RkSignalCenter::getInstance()
{
    if (!theCenter)
        theCenter = new RkSignalCenter;
    return theCenter;
}

void RkSignalCenter::emitSignalAppAboutToStart()
{
    emit signalAppAboutToStart();
}

void RkSignalCenter::emitSignalMediaLoaded()
{
    emit signalMediaLoaded();
}

void RkSignalCenter::emitSignalCalibrationCreated(const QString& aName, const RkCalibData& aData)
{
    emit signalCalibrationCreated(aName, aData);
}

void RkSignalCenter::emitSignalCalibrationChanged(const QString& aName, const RkCalibData& aData)
{
    emit signalCalibrationChanged(aName, aData);
}

void RkSignalCenter::emitSignalAfterCalibrationChanged(const QString& aName, const RkCalibData& aData)
{
    emit signalAfterCalibrationChanged(aName, aData);
}

void RkSignalCenter::emitSignalCalibrationCurrent(const QString& aName, const RkCalibData& aData)
{
    emit signalCalibrationCurrent(aName, aData);
}

void RkSignalCenter::emitSignalCalibrationRemoved(const QString& aName)
{
    emit signalCalibrationRemoved(aName);
}

void RkSignalCenter::emitSignalCalibrationRenamed(const QString& anOldName, const QString& aNewName)
{
    emit signalCalibrationRenamed(anOldName, aNewName);
}

void RkSignalCenter::emitSignalObjectShowValue(int aType, int aIdx, const QString& aValName)
{
    emit signalObjectShowValue(aType, aIdx, aValName);
}

void RkSignalCenter::emitSignalObjectCreated(int aType, int aIdx, const RkKernelObjectData* aData)
{
    emit signalObjectCreated(aType, aIdx, aData);
}

void RkSignalCenter::emitSignalObjectRemoved(int aType, int aIdx)
{
    emit signalObjectRemoved(aType, aIdx);
}

void RkSignalCenter::emitSignalObjectBeforeRemove(int aType, int aIdx)
{
    emit signalObjectBeforeRemove(aType, aIdx);
}

void RkSignalCenter::emitSignalObjectChanged(int aType, int aIdx, const RkKernelObjectData* aData)
{
    emit signalObjectChanged(aType, aIdx, aData);
}

void RkSignalCenter::emitSignalGetLoadExtensions(QMap<QString, QStringList>& aMap)
{
    emit signalGetLoadExtensions(aMap);
}

void RkSignalCenter::emitSignalGetSaveExtensions(QMap<QString, QStringList>& aMap)
{
    emit signalGetSaveExtensions(aMap);
}

void RkSignalCenter::emitSignalGetExportExtensions(QMap<QString, QStringList>& aMap)
{
    emit signalGetExportExtensions(aMap);
}

void RkSignalCenter::emitSignalMediaLoadRequest(const QString& aName, bool anActivate, bool& isHandled,
                                                RkAppStatus& anError)
{
    emit signalMediaLoadRequest(aName, anActivate, isHandled, anError);
}

void RkSignalCenter::emitSignalGetVideoRecordExtensions(QStringList& aList)
{
    emit signalGetVideoRecordExtensions(aList);
}

void RkSignalCenter::emitSignalVideoWriterRequest(const QString& aPath,
                                                  QList<std::shared_ptr<iRkVideoWriter> >& aWriters)
{
    emit signalVideoWriterRequest(aPath, aWriters);
}

void RkSignalCenter::emitSignalMediaGetImage(const QString& aName, RkImage** anImage, int aWidth, RkAppStatus& anError)
{
    emit signalMediaGetImage(aName, anImage, aWidth, anError);
}

void RkSignalCenter::emitSignalMediaGetMediaGsObject(const QString& imageFileName, QGraphicsObject** aMediaObject,
                                                     int aWidth, RkAppStatus& anError)
{
    emit signalMediaGetMediaGsObject(imageFileName, aMediaObject, aWidth, anError);
}

void RkSignalCenter::emitSignalNewMediaReady(const RkMediaInfo& anInfo, bool& aCleanedUp)
{
    emit signalNewMediaReady(anInfo, aCleanedUp);
}

void RkSignalCenter::emitSignalMediaSaveRequest(const QString& aName, bool& isHandled, RkAppStatus& anError,
                                                RkMediaInfo::MediaFormatQuality aQuality, bool aStartLive)
{
    emit signalMediaSaveRequest(aName, isHandled, anError, aQuality, aStartLive);
}

void RkSignalCenter::emitSignalMediaExportRequest(const QString& aName, bool& isHandled, RkAppStatus& anError,
                                                  RkMediaInfo::MediaFormatQuality aQuality)
{
    emit signalMediaExportRequest(aName, isHandled, anError, aQuality);
}

void RkSignalCenter::emitSignalMediaCreateRequest(iRKKernelImage** anImage, RkMediaInfo& aInfo, bool& isHandled)
{
    emit signalMediaCreateRequest(anImage, aInfo, isHandled);
}

void RkSignalCenter::emitSignalMetadataAboutToSave(QDomDocument& doc, QDomElement& rootElem)
{
    emit signalMetadataAboutToSave(doc, rootElem);
}

void RkSignalCenter::emitSignalMetadataAboutToLoad(QDomElement& rootElem)
{
    emit signalMetadataAboutToLoad(rootElem);
}

void RkSignalCenter::emitSignalPlayoutStarted(qint64 aFrame)
{
    emit signalPlayoutStarted(aFrame);
}

void RkSignalCenter::emitSignalFrameChanged(qint64 aFrame)
{
    emit signalFrameChanged(aFrame);
}

void RkSignalCenter::emitSignalFrameReadyPlayout(qint64 aFrame)
{
    emit signalFrameReadyPlayout(aFrame);
}

void RkSignalCenter::emitSignalFrameReadyStop(qint64 aFrame)
{
    emit signalFrameReadyStop(aFrame);
}

void RkSignalCenter::emitSignalProcessedFrameReady(qint64 aFrame)
{
    emit signalProcessedFrameReady(aFrame);
}

void RkSignalCenter::emitSignalFrameArrived(qint64 aFrame)
{
    emit signalFrameArrived(aFrame);
}

void RkSignalCenter::emitSignalFilterInserted(const RkImageFilter* aFilter, int aPosition)
{
    emit signalFilterInserted(aFilter, aPosition);
}

void RkSignalCenter::emitSignalFilterRemoved(const RkImageFilter* aFilter, int aPosition)
{
    emit signalFilterRemoved(aFilter, aPosition);
}

void RkSignalCenter::emitSignalFilterMoved(const RkImageFilter* aFilter, int aFrom, int aTo)
{
    emit signalFilterMoved(aFilter, aFrom, aTo);
}

void RkSignalCenter::emitSignalPluginsLoaded()
{
    emit signalPluginsLoaded();
}

void RkSignalCenter::emitSignalPreviewSettingsChanged(PreviewStyle aStyle, const QColor& anOvrColor)
{
    emit signalPreviewSettingsChanged(aStyle, anOvrColor);
}

void RkSignalCenter::emitSignalCurrentView(int aType, int aIdx)
{
    emit signalCurrentView(aType, aIdx);
}

void RkSignalCenter::emitSignalExclusiveCameraAccess(void* aRequester, bool anAccess, bool& anAccepted)
{
    emit signalExclusiveCameraAccess(aRequester, anAccess, anAccepted);
}

void RkSignalCenter::emitSignalAppAboutToClose()
{
    emit signalAppAboutToClose();
}

void RkSignalCenter::emitSignalCurentResChangedByCamera(QSize oldRes, QSize newRes)
{
    emit signalCurrentResChangedByCamera(oldRes, newRes);
}

void RkSignalCenter::emitSignalNewIndividualFileName(const QString& aName)
{
    emit signalNewIndividualFileName(aName);
}
