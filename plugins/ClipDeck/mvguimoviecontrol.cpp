/*
 * Runs the playback bar for a video clip, embedded through a proxy in the editor's scene. Buttons
 * and slider only ask the clip to move; the frame comes back through slotFrameReady, which updates
 * the icon, the undo stack, the slider and the kernel image. Requests from the kernel take the
 * same path, and two flags keep it from looping: m_fromKernel marks a frame the kernel asked for,
 * m_pushing a frame change being put on the undo stack. The bar owns the clip and the overlay
 * items, and without a clip the controls do nothing.
 */
#include "mvguimoviecontrol.h"

#include "irkkernelimage.h"
#include "irkvideoclip.h"
#include "mvguimoviecontrolui.h"
#include "rkgseditor.h"
#include "rkimage.h"
#include "rkkerneldata.h"
#include "rkliveframes.h"
#include "rkpixengine.h"
#include "rksignalcenter.h"
#include "rkviewcommands.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPixmap>
#include <QProgressDialog>
#include <QSignalBlocker>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{

const char* const kPlayIcon = ":/morvaleresources/control-play.png";
const char* const kBreakIcon = ":/morvaleresources/control-break.png";

// Gives the first view of the scene, or nullptr while there is no scene or view; callers have to
// check.
QGraphicsView* editorView()
{
    QGraphicsScene* scene = RkGsEditor::getInstance()->scene();
    if (!scene || scene->views().isEmpty())
        return nullptr;
    return scene->views().first();
}

} // namespace

// The icons live in the plug-in's static library; outside any namespace, as the initialiser needs.
static void initClipDeckResources()
{
    Q_INIT_RESOURCE(clipdeck);
}

// The parent is ignored, because a scene can embed only a widget that has no parent outside it.
// The comma expression registers the icons before the form is created.
MvGuiMovieControl::MvGuiMovieControl(QWidget*, Qt::WindowFlags flags)
    : QWidget(nullptr, flags)
    , ui((initClipDeckResources(), new Ui::MvGuiMovieControlUi))
{
    ui->setupUi(this);
    ui->theSlFramePos->setRange(0, 0);
    m_pixEngine = RkPixEngine::getInstance();
    connect(ui->thePBPlay, &QPushButton::clicked, this, &MvGuiMovieControl::slotPlayStopClicked);
    connect(ui->thePBStart, &QPushButton::clicked, this, &MvGuiMovieControl::slotGotoStart);
    connect(ui->thePBEnd, &QPushButton::clicked, this, &MvGuiMovieControl::slotGotoEnd);
    connect(ui->theSlFramePos, &QSlider::sliderPressed, this, &MvGuiMovieControl::slotFrameSliderPressed);
    connect(ui->theSlFramePos, &QSlider::sliderMoved, this, &MvGuiMovieControl::slotFrameSliderMoved);
    // valueChanged also fires when code sets the slider, so code that merely shows a position must
    // block the slider's signals, or it would send the clip seeking.
    connect(ui->theSlFramePos, &QSlider::valueChanged, this, &MvGuiMovieControl::slotFrameSliderMoved);
    connect(ui->theSlFramePos, &QSlider::sliderReleased, this, &MvGuiMovieControl::slotFrameSliderReleased);
    ui->thePBPlay->setIcon(QIcon(QLatin1String(kPlayIcon)));
    if (QGraphicsScene* scene = RkGsEditor::getInstance()->scene()) {
        // Proxy and widget are tied from here: destroying either one destroys the other.
        m_proxy = scene->addWidget(this);
        m_proxy->hide();
        if (QGraphicsView* view = editorView())
            view->installEventFilter(this);
    }
}

MvGuiMovieControl::~MvGuiMovieControl()
{
    releaseClip();
    delete m_overlay[0];
    delete m_overlay[1];
    delete ui;
}

void MvGuiMovieControl::connectToKernel(QUndoStack* undoStack)
{
    m_signalCenter = RkSignalCenter::getInstance();
    m_undoStack = undoStack;
    RkSignalCenter* centre = m_signalCenter;
    connect(centre, &RkSignalCenter::signalGetLoadExtensions, this, &MvGuiMovieControl::slotGetLoadExtensions);
    connect(centre, &RkSignalCenter::signalGetSaveExtensions, this, &MvGuiMovieControl::slotGetSaveExtensions);
    connect(centre, &RkSignalCenter::signalNewMediaReady, this, &MvGuiMovieControl::slotNewMediaReadyInKernel);
    connect(centre, &RkSignalCenter::signalMediaLoadRequest, this, &MvGuiMovieControl::slotMediaLoadRequest);
    connect(centre, &RkSignalCenter::signalMediaSaveRequest, this,
            [this](const QString& name, bool& handled, RkAppStatus& error) { slotMediaSaveRequest(name, handled, error); });
    // Runs the slot inside the emit, on the emitter's thread, so that it is done when the emit
    // returns.
    connect(centre, &RkSignalCenter::signalMediaGetImage, this, &MvGuiMovieControl::slotMediaGetImage,
            Qt::DirectConnection);
    connect(centre, &RkSignalCenter::signalFrameChanged, this, &MvGuiMovieControl::slotFrameChangedInKernel);
    connect(centre, &RkSignalCenter::signalProcessedFrameReady, this,
            &MvGuiMovieControl::slotProcessedFrameReadyInKernel);
    connect(centre, &RkSignalCenter::signalAppAboutToClose, this, &MvGuiMovieControl::slotAppAboutToClose);
    // Live frames replace the video on the screen: its bar and its reader go with it, or play would
    // show the old video over the live view.
    connect(RkLiveFrames::getInstance(), &RkLiveFrames::signalLiveFramesBegin, this, [this] {
        closeMovie();
        if (m_proxy)
            m_proxy->hide();
    });
    RkGsEditor* editor = RkGsEditor::getInstance();
    // The bar sits in scene coordinates, so zooming or scrolling would carry it away from the
    // view's lower edge unless it is placed again.
    connect(editor, &QGraphicsObject::scaleChanged, this, &MvGuiMovieControl::slotUpdateProxyPosition);
    connect(editor, &RkGsEditor::signalEditorScrolledBy, this, &MvGuiMovieControl::slotEditorScrolled);
}

QStringList& MvGuiMovieControl::loadExtensions()
{
    // One list for the whole program, handed out by reference: a change made by a caller lasts
    // until the program ends.
    static QStringList extensions{"avi", "mpg", "mov", "wmv", "mp4", "ogv", "ivf", "webm", "mkv"};
    return extensions;
}

qint64 MvGuiMovieControl::frameCount() const
{
    if (!m_clip || !m_clip->getMovieInfo())
        return 0;
    return m_clip->getMovieInfo()->getParameter(RkMediaInfo::ParamVideoFrames).toLongLong();
}

QString MvGuiMovieControl::frameToTimeCode(qint64 frame) const
{
    // Stays 0 without a clip or its information, which leads to the all-zero time code below.
    double rate = 0.0;
    if (m_clip && m_clip->getMovieInfo())
        rate = m_clip->getMovieInfo()->getParameter(RkMediaInfo::ParamVideoFrameRate).toDouble();
    // A reader that found no frame rate would divide by zero.
    if (!(rate > 0.0))
        return QStringLiteral("00:00:00:00");
    // Takes off whole hours, then minutes, then seconds; what is left is frames. At 25 frames per
    // second, frame 93079 leaves 3079 after 1 hour, 79 after 2 minutes and 4 after 3 seconds:
    // 01:02:03:04.
    const double n = double(frame);
    // Caps a field at 99 so that it stays two digits wide and a huge value is not converted out of
    // unsigned's range. Negative frames are not handled; showFramePosition passes the absolute
    // value.
    const auto field = [](double value) { return unsigned(std::min(std::trunc(value), 99.0)); };
    const unsigned hours = field(n / (rate * 3600.0));
    double rest = std::trunc(n - hours * rate * 3600.0);
    const unsigned minutes = field(rest / (rate * 60.0));
    rest = std::trunc(rest - minutes * rate * 60.0);
    const unsigned seconds = field(rest / rate);
    const unsigned frames = field(rest - seconds * rate);
    return QString::asprintf("%02u:%02u:%02u:%02u", hours, minutes, seconds, frames);
}

void MvGuiMovieControl::waitForEvents(QEventLoop::ProcessEventsFlags flags, int milliseconds)
{
    // WaitForMoreEvents sleeps until something happens. The timer is that something when nothing
    // else does, so the wait ends after about the given time.
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(milliseconds);
    QCoreApplication::processEvents(flags | QEventLoop::WaitForMoreEvents);
}

void MvGuiMovieControl::startMovie()
{
    if (!m_clip)
        return;
    m_clip->activateMovie();
    if (!m_clip->getMovieInfo())
        return;
    // The slider's range includes both ends: 100 frames give 0 to 99. An empty clip gives 0 to 0
    // instead of a negative end.
    ui->theSlFramePos->setRange(0, int(std::max<qint64>(frameCount() - 1, 0)));
}

void MvGuiMovieControl::releaseClip()
{
    if (!m_clip)
        return;
    // An active clip is deactivated before it is deleted. Clearing the pointer afterwards is what
    // makes the slots ignore further clicks.
    if (m_clip->isActive())
        m_clip->deactivateMovie();
    delete m_clip;
    m_clip = nullptr;
}

void MvGuiMovieControl::closeMovie()
{
    releaseClip();
    m_stopped = true;
    setPlayIcon(kPlayIcon);
    // The reference lets the loop clear the members themselves; otherwise the destructor would
    // delete the same items again.
    for (QGraphicsItem*& item : m_overlay) {
        delete item;
        item = nullptr;
    }
    const QSignalBlocker blocker(ui->theSlFramePos);
    ui->theSlFramePos->setRange(0, 0);
}

void MvGuiMovieControl::setOverlayItems(QGraphicsItem* first, QGraphicsItem* second)
{
    // The bar owns both items from now on: closeMovie or the destructor deletes them.
    m_overlay[0] = first;
    m_overlay[1] = second;
}

void MvGuiMovieControl::setPlayIcon(const char* file)
{
    ui->thePBPlay->setIcon(QIcon(QPixmap(QLatin1String(file))));
}

bool MvGuiMovieControl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == editorView()) {
        slotUpdateProxyPosition();
        // The view still lays out its viewport and scroll bars from the same event.
        return false;
    }
    return false;
}

void MvGuiMovieControl::slotNewMediaReadyInKernel(const RkMediaInfo& anInfo, bool& aCleanedUp)
{
    // A signal that arrives during our own undo push comes from the bar itself and must not close
    // the clip.
    if (m_pushing || !m_clip)
        return;
    // The flag tells the sender that the old movie was closed here. A clip that is not active yet
    // is left alone, and the bar just follows the type of the new media.
    if (m_clip->isActive()) {
        closeMovie();
        aCleanedUp = true;
    }
    if (m_proxy)
        m_proxy->setVisible(anInfo.getParameter(RkMediaInfo::ParamMediaType).toInt() == RkMediaInfo::MediaVideo);
}

void MvGuiMovieControl::slotProcessedFrameReadyInKernel(qint64 aFrame)
{
    RkKernelData* kernel = RkKernelData::getInstance();
    // In these two previews slotFrameReady leaves the slider and time code alone, so they move
    // here, once the processed frame is ready.
    if (!m_pushing && (kernel->isSegmentedPreview() || kernel->isOverlayPreview()))
        showFramePosition(aFrame);
}

void MvGuiMovieControl::slotFrameChangedInKernel(qint64 aFrame)
{
    if (m_pushing || !m_clip)
        return;
    // Set before the request, as the frame may arrive while goToFrame is still running.
    // slotFrameReady then adds no undo step for a move the kernel made itself.
    m_fromKernel = true;
    m_clip->goToFrame(aFrame);
}

void MvGuiMovieControl::slotPlayStopClicked()
{
    if (!m_clip)
        return;
    // m_stopped is not changed here but by slotFrameReady, so the button follows what the clip
    // delivers, not what was clicked.
    if (!m_stopped) {
        m_clip->stop();
        return;
    }
    // On the last frame, 99 of 100, play starts over. The rewind is only a request, so events are
    // handled in slices of up to 50 ms until frame 0 is there; after 3 s playback starts
    // regardless.
    if (m_clip->getCurrentFrame() >= frameCount() - 1) {
        m_clip->goToStart();
        QElapsedTimer waited;
        waited.start();
        while (m_clip->getCurrentFrame() != 0 && waited.elapsed() < 3000)
            waitForEvents(QEventLoop::AllEvents, 50);
    }
    if (m_signalCenter)
        m_signalCenter->emitSignalPlayoutStarted(RkKernelData::getInstance()->getCurrentFrame());
    m_clip->playFwd();
}

void MvGuiMovieControl::slotStop()
{
    if (m_clip)
        m_clip->stop();
}

void MvGuiMovieControl::slotStepFwd()
{
    if (m_clip)
        m_clip->stepFwd();
}

void MvGuiMovieControl::slotStepBack()
{
    if (m_clip)
        m_clip->stepBack();
}

void MvGuiMovieControl::slotGotoStart()
{
    if (m_clip)
        m_clip->goToStart();
}

void MvGuiMovieControl::slotGotoEnd()
{
    if (m_clip)
        m_clip->goToEnd();
}

void MvGuiMovieControl::slotTbTCodeToggled(bool visible)
{
    // Either item may be missing, as both are null after closeMovie.
    for (QGraphicsItem* item : m_overlay) {
        if (item)
            item->setVisible(visible);
    }
    RkGsEditor::getInstance()->update();
}

void MvGuiMovieControl::slotFrameSliderPressed()
{
    // Playback stops first, or arriving frames would pull the slider away from the user's hand.
    if (m_clip)
        m_clip->stop();
}

void MvGuiMovieControl::slotFrameSliderReleased()
{
}

void MvGuiMovieControl::slotFrameSliderMoved(int value)
{
    // Called for the user's drag as well as for value changes from keys or clicks in the groove;
    // the clip seeks at once, so the release has nothing left to do.
    if (m_clip)
        m_clip->goToFrame(value);
}

void MvGuiMovieControl::slotSbChangedFrame(int value)
{
    slotFrameSliderMoved(value);
}

void MvGuiMovieControl::slotFrameReady(qlonglong aFrame, bool aPlayout, RkImage* anImage)
{
    // The icon is changed only when playback starts or ends, not for each frame.
    if (aPlayout && m_stopped) {
        m_stopped = false;
        setPlayIcon(kBreakIcon);
    } else if (!aPlayout && !m_stopped) {
        m_stopped = true;
        setPlayIcon(kPlayIcon);
    }
    // The mark covers one frame: the first to arrive uses it up. Other frames become undo steps
    // unless they belong to playback, which would otherwise fill the stack.
    if (m_fromKernel) {
        m_fromKernel = false;
    } else if (!aPlayout && m_undoStack) {
        m_pushing = true;
        // push runs the command's redo at once. While m_pushing is set, a frame change announced
        // by it is ignored by slotFrameChangedInKernel and does not send the clip seeking again.
        m_undoStack->push(new CmdChangeFrame(aFrame));
        m_pushing = false;
    }
    RkKernelData* kernel = RkKernelData::getInstance();
    if (!kernel->isSegmentedPreview() && !kernel->isOverlayPreview())
        showFramePosition(aFrame);
    // Hands over ownership of the image, which is deleted on each path there; it must not be used
    // after this call.
    showFrameInKernel(aFrame, anImage, aPlayout);
}

void MvGuiMovieControl::showFramePosition(qint64 frame)
{
    {
        // Without this, setValue would reach slotFrameSliderMoved and ask the clip for the frame
        // just shown.
        const QSignalBlocker blocker(ui->theSlFramePos);
        ui->theSlFramePos->setValue(int(frame));
    }
    // The second time is the length, not the last position: at 25 frames per second, the last of
    // 100 frames reads 00:00:03:24/00:00:04:00.
    ui->theLbTimecode->setText(frameToTimeCode(std::llabs(frame)) + QLatin1Char('/') + frameToTimeCode(frameCount()));
}

void MvGuiMovieControl::showFrameInKernel(qint64 frame, RkImage* image, bool playout)
{
    iRKKernelImage* kernelImage = RkKernelData::getInstance()->getImage();
    if (playout) {
        if (!image)
            return;
        // During playback the frame is adapted to the channel count of the image on display before
        // it is passed on.
        if (kernelImage && kernelImage->getChannelNum() != image->getChannelNum())
            m_pixEngine->convertChannels(image, kernelImage->getChannelNum());
        if (kernelImage)
            kernelImage->updateWithFrame(image, frame, true, true);
        delete image;
        return;
    }
    if (!kernelImage) {
        delete image;
        return;
    }
    // A still frame may come without a picture. One is then made in the media's size, with the
    // display's channels and 8 bits, and filled from the clip.
    if (!image) {
        const QSize size = RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamSize).toSize();
        image = new RkImage(size.width(), size.height(), kernelImage->getChannelNum(), RkImage::Depth8, nullptr, 4);
        if (m_clip)
            m_clip->getCurrentImageFrame(image);
    }
    kernelImage->updateWithFrame(image, frame, true, false);
    delete image;
}

void MvGuiMovieControl::slotDelayTimeout()
{
    if (m_progress)
        m_progress->show();
}

void MvGuiMovieControl::slotAppAboutToClose()
{
    // Taking the proxy out of the scene ends the scene's ownership, so the scene's own teardown
    // does not delete this widget along with it.
    if (m_proxy && m_proxy->scene())
        m_proxy->scene()->removeItem(m_proxy);
    releaseClip();
}

void MvGuiMovieControl::slotUpdateProxyPosition()
{
    QGraphicsView* view = editorView();
    if (!view || !m_proxy)
        return;
    const QSizeF size = m_proxy->size();
    // Centred, with its lower edge 10 pixels above the view's: a 400x50 bar in a 1000x600 view
    // goes to (300, 540). mapToScene then turns that view point into the scene position for the
    // current scroll and zoom.
    const int x = int((view->width() - size.width()) * 0.5);
    const int y = int(view->height() - size.height() - 10);
    m_proxy->setPos(view->mapToScene(QPoint(x, y)));
}

void MvGuiMovieControl::slotEditorScrolled(const QPointF&)
{
    // The distance is not needed, since the position is worked out afresh from the view.
    slotUpdateProxyPosition();
}
