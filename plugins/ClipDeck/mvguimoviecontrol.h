#pragma once

#include "rkappstatus.h"
#include "rkmediainfo.h"
#include "rkrwlock.h"

#include <QEventLoop>
#include <QMap>
#include <QPointF>
#include <QStringList>
#include <QWidget>

class QDomDocument;
class QDomElement;
class QGraphicsItem;
class QGraphicsProxyWidget;
class QProgressDialog;
class QTimer;
class QUndoStack;
class RkImage;
class RkPixEngine;
class RkSignalCenter;
class iRkVideoClip;

namespace mvsidefile {
struct Content;
}

namespace Ui {
class MvGuiMovieControlUi;
}

// The transport bar of a loaded video, embedded in the editor's scene above the view's bottom
// edge. It owns the current movie reader, drives it from its buttons and slider, hands every
// delivered frame to the kernel image and records positioned frame changes as undoable commands.
// It also answers the kernel's media requests for video files and their "ccmt" side files.
class MvGuiMovieControl : public QWidget
{
    Q_OBJECT

public:
    // The widget has no parent whatever is passed: the scene embeds it.
    explicit MvGuiMovieControl(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~MvGuiMovieControl() override;

    void connectToKernel(QUndoStack* undoStack);

    // The suffixes a video may be loaded from, shared by the process.
    static QStringList& loadExtensions();
    // "00:00:00:00" of a frame number at the clip's frame rate.
    QString frameToTimeCode(qint64 frame) const;

    void startMovie();
    void closeMovie();

    iRkVideoClip* clip() const { return m_clip; }
    QGraphicsProxyWidget* proxy() const { return m_proxy; }
    bool isStopped() const { return m_stopped; }
    // Overlay items shown or hidden by the time-code toggle; the bar owns them.
    void setOverlayItems(QGraphicsItem* first, QGraphicsItem* second);

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void slotGetLoadExtensions(QMap<QString, QStringList>& aMap);
    void slotGetSaveExtensions(QMap<QString, QStringList>& aMap);
    void slotNewMediaReadyInKernel(const RkMediaInfo& anInfo, bool& aCleanedUp);
    void slotProcessedFrameReadyInKernel(qint64 aFrame);
    void slotMediaLoadRequest(const QString& aMovieFile, bool anActivate, bool& isHandled, RkAppStatus& anErr);
    void slotMediaSaveRequest(const QString& aMovieFile, bool& isHandled, RkAppStatus& anErr);
    void slotFrameChangedInKernel(qint64 aFrame);

private slots:
    void slotPlayStopClicked();
    void slotStop();
    void slotStepFwd();
    void slotStepBack();
    void slotGotoStart();
    void slotGotoEnd();
    void slotTbTCodeToggled(bool visible);
    void slotFrameSliderPressed();
    void slotFrameSliderReleased();
    void slotFrameSliderMoved(int value);
    void slotFrameReady(qlonglong aFrame, bool aPlayout, RkImage* anImage);
    void slotSbChangedFrame(int value);
    void slotDelayTimeout();
    void slotAppAboutToClose();
    void slotMediaGetImage(const QString& imageFileName, RkImage** uProxy, int aWidth, RkAppStatus& error);
    void slotUpdateProxyPosition();
    void slotEditorScrolled(const QPointF& aDelta);

private:
    void showFramePosition(qint64 frame);
    void showFrameInKernel(qint64 frame, RkImage* image, bool playout);
    void setPlayIcon(const char* file);
    void releaseClip();
    qint64 frameCount() const;
    // Handles events until one arrives or the time (ms) is up, without spinning.
    static void waitForEvents(QEventLoop::ProcessEventsFlags flags, int milliseconds);

    // Media handlers.
    void activateLoadedMovie(QProgressDialog* loading, const mvsidefile::Content& side);
    void applySideFile(QDomDocument document);
    // False when no still frame arrived within 5000 ms.
    bool waitForFirstFrame();
    void buildObjects(QDomDocument& document, QDomElement& objects);
    void openProgress(QTimer& delay, int maximum);
    void closeProgress(QTimer& delay);

    Ui::MvGuiMovieControlUi* ui;
    RkPixEngine* m_pixEngine = nullptr;
    bool m_fromKernel = false;
    bool m_pushing = false;
    bool m_stopped = true;
    RkSignalCenter* m_signalCenter = nullptr;
    QUndoStack* m_undoStack = nullptr;
    iRkVideoClip* m_clip = nullptr;
    QGraphicsItem* m_overlay[2] = {nullptr, nullptr};
    QProgressDialog* m_progress = nullptr;
    QGraphicsProxyWidget* m_proxy = nullptr;
    RkRWLock m_lock;
};
