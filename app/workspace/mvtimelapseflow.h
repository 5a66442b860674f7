#pragma once

#include "mediafolderwatch.h"

#include <QCoreApplication>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QVector>

class MvCameraHandler;
class QDomDocument;
class QDomElement;
class QSizeF;
class RkAppStatus;
class RkImage;

// A time-lapse series: the start delay, one snapshot per interval into a folder of the series,
// each shot handed to the kernel's media-save request, the review settings held for the series,
// and the interval in each image's metadata. Owned by the camera handler; GUI thread only.
class MvTimeLapseFlow
{
    // The texts keep the handler's translation context.
    Q_DECLARE_TR_FUNCTIONS(MvCameraHandler)

public:
    explicit MvTimeLapseFlow(MvCameraHandler& handler);

    void toggleTimeLapse();
    // The start delay has passed.
    void startTimeLapse();
    // One tick of the series.
    void timelapseShot();
    // A captured shot of the series, prepared as a single shot is; takes the image.
    void seriesShot(RkImage* image, const QVector<QVariant>& params, const QString& name, const QSizeF& um,
                    double penScale, bool monochrome);
    void finishTimeLapse();
    void metadataAboutToSave(QDomDocument& doc, QDomElement& root);
    void imageWriteFailed(const QString& filePath, const RkAppStatus& status, bool& handled);

    bool isRunning() const { return m_timeLapseRunning; }
    // From the series' start until its end every captured shot is the series', also one asked for
    // before a stop.
    bool ownsShots() const { return m_reviewSettingsSaved; }
    // A shot was dropped on its arrival: the next tick may ask for another.
    void shotDropped() { m_shotDone = true; }

private:
    // A shot of the series could not be saved: the series stops, and the user is told once per
    // series, without waiting for an answer.
    void reportSeriesFailure(const QString& reason);

    // The media folder has gone or moved to another drive since the series started: it stops.
    bool mediaFolderChanged();

    MvCameraHandler& m_handler;
    QString m_timeLapseFolder;
    MediaFolderWatch m_mediaFolder;
    bool m_timeLapseRunning = false;
    int m_timeLapseCount = 0;
    bool m_shotDone = false;
    bool m_timeLapseStartPending = false;
    // The files the saver queued for the series; their write failures are the series' own.
    QSet<QString> m_seriesFiles;
    bool m_seriesFailureReported = false;
    QTimer m_timeLapseStartTimer;
    bool m_savedShowImage = true;
    int m_savedReviewDuration = 3;
    // Set when a series saved the two review settings, so that only that series restores them.
    bool m_reviewSettingsSaved = false;
};
