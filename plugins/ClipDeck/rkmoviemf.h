/*
 * Declares a clip class that implements the iRkVideoClip interface over a Media Foundation source
 * reader. It holds raw COM pointers and the player thread; that thread adds its own references to
 * the reader and media type it is given, so one that outlives this object still has both.
 */
#pragma once

#include "comtypes.h"
#include "irkvideoclip.h"

#include <QPair>

class IMFMediaType;
class IMFSample;
class IMFSourceReader;
class RkImage;
class RkPlayerThread;

// A video file opened through the media framework's source reader; frames come from its player
// thread as posted events and are announced in the GUI thread.
class RkMovieMF : public iRkVideoClip
{
    Q_OBJECT

public:
    RkMovieMF();
    ~RkMovieMF() override;

    RkAppStatus setMovieFile(const QString& path, bool activate) override;
    RkAppStatus getImageFrame(qint64 frame, RkImage* image) override;
    RkAppStatus getCurrentImageFrame(RkImage* image) override;
    qint64 getFrameFromTime(qint64 time) override;
    qint64 getTimeFromFrame(qint64 frame) override;
    RkAppStatus activateMovie() override;
    RkAppStatus deactivateMovie() override;
    RkAppStatus playFwd() override;
    RkAppStatus playBack() override;
    RkAppStatus stop() override;
    RkAppStatus stepFwd() override;
    RkAppStatus stepBack() override;
    RkAppStatus fastFwd(double speed) override;
    RkAppStatus fastBack(double speed) override;
    RkAppStatus goToStart() override;
    RkAppStatus goToEnd() override;
    RkAppStatus goToFrame(qint64 frame) override;
    RkAppStatus goToTime(qint64 time) override;

    bool isStopped() const { return m_stopped; }
    static int liveReaders();

protected:
    // Qt calls this in the thread the object lives in, for events queued by
    // RkPlayerHandshake::deliver(). At the end of the stream such an event can carry a null image.
    void customEvent(QEvent* event) override;

private:
    RkAppStatus determineMedia();
    RkAppStatus getDefaultStep(IMFMediaType* type, int& stride);
    quint64 measureFrameDuration();
    RkAppStatus makeStatus(int code, const QString& source, HRESULT result);
    RkAppStatus inactive(const char* operation);
    qint64 frameCount() const;
    // Takes microseconds, while RkPlayerHandshake::positionOn() takes 100-ns units: 40000 here
    // corresponds to 400000 there.
    void positionOn(qint64 timeUs);
    void releasePlayer();

    IMFSourceReader* m_sourceReader = nullptr;
    IMFMediaType* m_currentType = nullptr;
    IMFMediaType* m_nativeType = nullptr;
    RkPlayerThread* m_player = nullptr;
    bool m_stopped = true;
    bool m_inEvent = false;
    RkImage* m_currentImage = nullptr;
    quint64 m_frameDuration = 0;
    bool m_nv12 = false;
};
