#pragma once

#include "nucleon_export.h"
#include "rkappstatus.h"

#include <QObject>
#include <QString>

class RkImage;
class RkMediaInfo;

// An opened movie that can be played, stepped and read frame by frame. The video plug-in
// implements it; the fields are for the implementation to keep up to date.
class NUCLEON_EXPORT iRkVideoClip : public QObject
{
    Q_OBJECT

public:
    iRkVideoClip();
    ~iRkVideoClip() override;

    virtual RkAppStatus setMovieFile(const QString& path, bool activate) = 0;
    virtual RkAppStatus getImageFrame(qint64 frame, RkImage* image) = 0;
    virtual RkAppStatus getCurrentImageFrame(RkImage* image) = 0;
    virtual qint64 getFrameFromTime(qint64 time) = 0;
    virtual qint64 getTimeFromFrame(qint64 frame) = 0;
    virtual RkAppStatus activateMovie() = 0;
    virtual RkAppStatus deactivateMovie() = 0;
    virtual RkAppStatus playFwd() = 0;
    virtual RkAppStatus playBack() = 0;
    virtual RkAppStatus stop() = 0;
    virtual RkAppStatus stepFwd() = 0;
    virtual RkAppStatus stepBack() = 0;
    // The base answers "Not implemented".
    virtual RkAppStatus fastFwd(double speed);
    virtual RkAppStatus fastBack(double speed);
    virtual RkAppStatus goToStart() = 0;
    virtual RkAppStatus goToEnd() = 0;
    virtual RkAppStatus goToFrame(qint64 frame) = 0;
    virtual RkAppStatus goToTime(qint64 time) = 0;

    qint64 getCurrentFrame() const { return m_currentFrame; }
    RkMediaInfo* getMovieInfo() { return m_movieInfo; }
    // The argument has no effect.
    const QString& getMovieName(bool withExtension) const;
    const QString& getMoviePath() const { return m_moviePath; }
    bool isActive() { return m_active; }

signals:
    void signalMovieFrameReady(qlonglong aFrameNum, bool aPlaying, RkImage* aImage);

protected:
    bool m_active = false;
    RkMediaInfo* m_movieInfo = nullptr;   // not owned
    QString m_moviePath;
    QString m_movieName;
    qint64 m_currentFrame = 0;
};
