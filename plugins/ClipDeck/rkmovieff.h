/*
 * Declares the FFmpeg-based clip reader, whose decoding state is shared with a player thread that
 * exists while the movie is active. Callers give times in microseconds and set a file before
 * activating it.
 */
#pragma once

#include "irkvideoclip.h"
#include "rkffdecoding.h"

class RkFfPlayerThread;
class RkImage;

// A video file opened through libavformat and libavcodec; frames come from its player thread as
// posted events and are announced in the GUI thread.
class RkMovieFf : public iRkVideoClip
{
    Q_OBJECT

public:
    RkMovieFf();
    ~RkMovieFf() override;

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

    // True from activation until playFwd resumes the player, and again after a stop or a jump.
    bool isStopped() const { return m_stopped; }

protected:
    void customEvent(QEvent* event) override;

private:
    RkAppStatus determineMedia();
    qint64 measureFrameDuration();
    RkAppStatus makeStatus(int code, const QString& source, int result);
    RkAppStatus notImplemented(const char* operation);
    qint64 frameCount() const;
    double timeBase() const;
    void releasePlayer();

    // Shared ownership: the input stays open until the reader and the player have both let go.
    RkFfDecodingPtr m_decoding;
    // Set by activateMovie and null again after releasePlayer; the methods that use it check
    // m_active first.
    RkFfPlayerThread* m_player = nullptr;
    bool m_stopped = true;
    bool m_inEvent = false;
    RkImage* m_currentImage = nullptr;
    // Microseconds per frame; 0 means unknown.
    qint64 m_frameDuration = 0;
};
