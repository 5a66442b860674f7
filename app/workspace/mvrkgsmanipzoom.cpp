/*
 * Zooms and pans the editor item inside the view and runs the mouse tools that go with each zoom
 * mode. The mode setters note the point at the view's centre and then call slotScale, directly or
 * through the scale animation, which scales the editor around that point. Resizes of the
 * surrounding frame take a shorter path through eventFilter, which sets the scale itself.
 * m_zoomMode decides whether a left drag opens the detail window or moves the image, and whether
 * hovering shows the magnifier. The kernel signals connected in the constructor keep a fit current
 * even while another tool is active.
 */
#include "mvrkgsmanipzoom.h"

#include "mvmagnifiersettings.h"
#include "mvrkgsview.h"
#include "mvscale.h"
#include "mvworkspacecursors.h"
#include "mvzoomanimations.h"
#include "rkgseditor.h"
#include "rksignalcenter.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QResizeEvent>

#include <cmath>

namespace {

// Fitting may enlarge more than a given scale may: a 100 x 100 image in an 800 x 800 frame stops
// at 5 instead of 8.
constexpr double kMaxFitScale = 5.0;
constexpr double kMaxGivenScale = 2.0;
constexpr double kScaleTolerance = 0.001;
constexpr double kKeyStep = 1.3;
constexpr int kScaleAnimationMs = 250;

// One side too long is enough; content of exactly the given size does not overflow.
bool overflows(const QSizeF& content, const QSize& size)
{
    return content.width() > size.width() || content.height() > size.height();
}

} // namespace

MvRkGsManipZoom::MvRkGsManipZoom(MvRkGsView* view, QObject* parent, QUndoStack* undoStack)
    : RkGsManipulator(parent, undoStack),
      m_glassCursor(scaledCursor(QStringLiteral(":/morvaleresources/glasscursor.svg"), QSize(49, 41),
                                 QPointF(24, 20), readScalingFactor())),
      m_view(view),
      m_frame(view ? view->parentWidget() : nullptr),
      m_opacityAnimation(new MvOpacityAnimation(this)),
      m_scaleAnimation(new MvScaleAnimation(this)),
      m_magnifier(new MvMagnifierSettings(this))
{
    connect(m_signalCenter, &RkSignalCenter::signalMediaLoaded, this, &MvRkGsManipZoom::slotMediaLodaedInKernel);
    // Queued: the kernel image resizes the editor only after it has announced the frame.
    for (auto frameShown : {&RkSignalCenter::signalFrameReadyPlayout, &RkSignalCenter::signalFrameReadyStop})
        connect(m_signalCenter, frameShown, this, &MvRkGsManipZoom::slotFrameShownInKernel, Qt::QueuedConnection);
    // The filter sees the frame's resizes, on which both the fit and the cursor depend.
    if (m_frame)
        m_frame->installEventFilter(this);
    m_editor->registerManipulatorHotKey(this, Qt::Key_Space);
    connect(m_opacityAnimation, &QVariantAnimation::valueChanged, this, &MvRkGsManipZoom::slotOpacity);
    connect(m_scaleAnimation, &QVariantAnimation::valueChanged, this, &MvRkGsManipZoom::slotScale);
}

MvRkGsManipZoom::~MvRkGsManipZoom()
{
    deleteDetailWindow();
    // The editor is a process-wide singleton: it must not keep a key or role of a dead tool.
    m_editor->deregisterManipulator(this);
}

// Guards the cursor changes: the editor is shared, so an inactive tool would otherwise replace the
// cursor of the active one.
bool MvRkGsManipZoom::isActive() const
{
    return m_editor->getActiveManipulator() == this;
}

void MvRkGsManipZoom::setEditorCursor(const QCursor& cursor)
{
    m_editor->setCursor(cursor);
}

// 0 without an image or frame, so callers never scale by a division by zero.
double MvRkGsManipZoom::fitScale() const
{
    const QRectF editorRect = m_editor->boundingRect();
    if (!m_frame || editorRect.width() <= 0 || editorRect.height() <= 0)
        return 0.0;
    // The smaller ratio shows the whole image: 1600 x 900 in an 800 x 600 frame gives min(0.5,
    // 0.67) = 0.5.
    return std::min(m_frame->width() / editorRect.width(), m_frame->height() / editorRect.height());
}

// Stored in editor coordinates, which scaling does not change, so one call serves a whole
// animation.
void MvRkGsManipZoom::setZoomCentre()
{
    m_zoomCentre = m_editor->mapFromScene(m_view->mapToScene(QPoint(m_view->width() / 2, m_view->height() / 2)));
}

// Keeps m_zoomCentre where it stands in the view: v is its view position before scaling, p the
// image point found at v afterwards, and the last call moves the image by the difference.
void MvRkGsManipZoom::slotScale(const QVariant& value)
{
    const QPoint v = m_view->mapFromScene(m_editor->mapToScene(m_zoomCentre));
    double s = value.toReal();
    if (std::isnan(s))
        s = 1.0;
    // Without an image or frame there is nothing to fit; the editor never gets a degenerate scale.
    if (!(s > 0.0) || std::isinf(s))
        return;
    m_editor->setScale(s);
    m_view->adjustToScene();
    const QPointF p = m_editor->mapFromScene(m_view->mapToScene(v));
    m_view->moveImagePoint(m_zoomCentre, p);
}

// Starts from the scale the editor has now, so a zoom that interrupts another goes on without a
// jump.
void MvRkGsManipZoom::animateScale(double to)
{
    m_scaleAnimation->stop();
    m_scaleAnimation->setStartValue(m_editor->scale());
    m_scaleAnimation->setEndValue(to);
    m_scaleAnimation->setDuration(kScaleAnimationMs);
    m_scaleAnimation->start(QAbstractAnimation::KeepWhenStopped);
}

void MvRkGsManipZoom::setZoomMode(int mode, double scale, bool animated)
{
    // Set before the call because setScaleValue returns early when the scale already stands; it
    // may also replace the mode with fit or 1:1.
    m_zoomMode = mode;
    switch (mode) {
    case kOneToOne: setOneToOne(animated); break;
    case kFitToWindow: fitToWindow(); break;
    case kGivenScale: setScaleValue(scale, animated); break;
    default: break;
    }
}

void MvRkGsManipZoom::setOneToOne(bool animated)
{
    setZoomCentre();
    if (animated) {
        animateScale(1.0);
    } else {
        m_scaleAnimation->stop();
        slotScale(1.0);
    }
    if (isLocalMagnifier())
        removeLocalMagnifier();
    if (isActive())
        setEditorCursor(m_handCursor);
    m_zoomMode = kOneToOne;
}

void MvRkGsManipZoom::fitToWindow()
{
    // A running zoom animation would otherwise carry the image away from the fit.
    m_scaleAnimation->stop();
    setZoomCentre();
    // Without an image fitScale gives 0 and slotScale leaves the scale alone. The mode still
    // becomes fit, so the first frame of another size is fitted by slotFrameShownInKernel.
    slotScale(std::min(kMaxFitScale, fitScale()));
    m_fittedSize = m_editor->boundingRect().size();
    if (isActive())
        setEditorCursor(m_glassCursor);
    m_zoomMode = kFitToWindow;
}

// A fitted image stays fitted when a frame of another size replaces it (the first live frame
// after the start's empty medium, a camera switching its format), as it does when the frame
// is resized.
void MvRkGsManipZoom::slotFrameShownInKernel()
{
    if (m_zoomMode == kFitToWindow && m_editor->boundingRect().size() != m_fittedSize)
        fitToWindow();
}

// With a fit of 0.5, asking for 0.4 fits, 1.0005 goes to 1:1 and 3 is capped at 2. The fit is
// tested first, so where it is 3, asking for 2 gives the fit.
void MvRkGsManipZoom::setScaleValue(double scale, bool animated)
{
    if (std::abs(m_editor->scale() - scale) < kScaleTolerance)
        return;
    const double fit = fitScale();
    if (fit >= scale || std::abs(fit - scale) < kScaleTolerance) {
        fitToWindow();
        return;
    }
    if (std::abs(scale - 1.0) < kScaleTolerance) {
        setOneToOne(animated);
        return;
    }
    scale = std::min(kMaxGivenScale, scale);
    setZoomCentre();
    if (animated) {
        animateScale(scale);
    } else {
        m_scaleAnimation->stop();
        slotScale(scale);
    }
    if (isLocalMagnifier())
        removeLocalMagnifier();
    if (isActive())
        setEditorCursor(m_handCursor);
    m_zoomMode = kGivenScale;
}

// A tool in 1:1 mode shows the new medium fitted and then animates to scale 1; a given scale is
// dropped for the fit.
void MvRkGsManipZoom::slotMediaLodaedInKernel()
{
    if (m_zoomMode == kOneToOne) {
        fitToWindow();
        m_zoomMode = kOneToOne;
        setOneToOne(true);
    } else {
        fitToWindow();
    }
}

bool MvRkGsManipZoom::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_frame || event->type() != QEvent::Resize)
        return RkGsManipulator::eventFilter(watched, event);
    const auto* resize = static_cast<QResizeEvent*>(event);
    // Includes the editor's children, so objects reaching beyond the image count towards the size,
    // unlike in fitScale.
    const QSizeF content = (m_editor->boundingRect() | m_editor->childrenBoundingRect()).size();
    if (m_zoomMode == kFitToWindow) {
        if (content.width() > 0 && content.height() > 0) {
            const double s = std::min({kMaxFitScale, resize->size().height() / content.height(),
                                       resize->size().width() / content.width()});
            if (s > 0.0 && std::abs(s - m_editor->scale()) > kScaleTolerance)
                m_editor->setScale(s);
        }
    } else {
        const bool overflowed = overflows(content, resize->oldSize());
        const bool overflowing = overflows(content, resize->size());
        // Acts only when the resize crosses the border between fitting and overflowing, the point
        // where panning starts or stops being of use.
        if (overflowed != overflowing && isActive())
            setEditorCursor(overflowing ? m_handCursor : m_glassCursor);
    }
    m_view->adjustToScene();
    // Ends the delivery: the frame's own resize handler does not run.
    return true;
}

void MvRkGsManipZoom::activate()
{
    setEditorCursor(m_zoomMode == kFitToWindow ? m_glassCursor : m_handCursor);
    // The unique connection keeps a repeated activation from handling each frame twice.
    connect(m_signalCenter, &RkSignalCenter::signalFrameReadyPlayout, this, &MvRkGsManipZoom::slotFrameReadyInKernel,
            Qt::UniqueConnection);
}

// Undoes what activation and a drag may have left behind. The constructor's connections stay, so
// the fit goes on following new frames.
void MvRkGsManipZoom::deactivate()
{
    if (isLocalMagnifier())
        removeLocalMagnifier();
    disconnect(m_signalCenter, &RkSignalCenter::signalFrameReadyPlayout, this,
               &MvRkGsManipZoom::slotFrameReadyInKernel);
    deleteDetailWindow();
    connectImageCompleted(false);
    m_fading = false;
}

void MvRkGsManipZoom::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        m_leftDrag = false;
        event->ignore();
        return;
    }
    m_leftDrag = true;
    // In editor coordinates, so during a pan the pressed image point can be kept under the cursor
    // without updating it on each move.
    m_pressPos = event->pos();
    event->accept();
    if (m_zoomMode == kFitToWindow) {
        if (isLocalMagnifier())
            removeLocalMagnifier();
        connectImageCompleted(true);
    }
}

void MvRkGsManipZoom::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // While the detail window fades out, moves are passed on, so a new drag cannot alter it.
    if (!m_leftDrag || m_fading) {
        event->ignore();
        return;
    }
    if (m_zoomMode == kFitToWindow)
        updateDetailWindow(event->scenePos());
    else
        m_view->moveImagePoint(m_pressPos, event->pos());
    event->accept();
}

void MvRkGsManipZoom::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Comes first so that a late image fragment cannot reach the window that is about to fade.
    connectImageCompleted(false);
    if (m_detailPixmap && !m_fading) {
        m_opacityAnimation->stop();
        m_opacityAnimation->setStartValue(1.0);
        m_opacityAnimation->setEndValue(0.0);
        m_opacityAnimation->setDuration(500);
        m_opacityAnimation->start(QAbstractAnimation::KeepWhenStopped);
        // The outline goes at once; the pixmap stays for the 500 ms fade.
        delete m_detailFrame;
        m_detailFrame = nullptr;
        m_fading = true;
    }
    event->accept();
}

void MvRkGsManipZoom::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    // Matches Ctrl with no other modifier: the key is consumed without zooming.
    if (event->modifiers() == Qt::ControlModifier)
        return;
    switch (event->key()) {
    case Qt::Key_Slash: setOneToOne(true); break;
    case Qt::Key_0: fitToWindow(); break;
    // From scale 1 the steps are 1.3 and 1.69; the next, 2.197, is capped at 2 by setScaleValue.
    case Qt::Key_Plus: setScaleValue(m_editor->scale() * kKeyStep, false); break;
    case Qt::Key_Minus: setScaleValue(m_editor->scale() / kKeyStep, false); break;
    default: event->ignore(); break;
    }
}

// The modifiers are those still held after the release, so the Alt branch runs when another key is
// let go while Alt is down.
void MvRkGsManipZoom::keyReleaseEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::ControlModifier) {
        event->accept();
    } else if (event->modifiers() == Qt::AltModifier) {
        setEditorCursor(m_glassCursor);
        event->accept();
    } else {
        event->ignore();
    }
}

void MvRkGsManipZoom::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    if (m_zoomMode == kFitToWindow)
        showLocalMagnifier(true);
    event->accept();
}

// Hides the glass whatever the mode, as the mode may have changed since the cursor entered.
void MvRkGsManipZoom::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    showLocalMagnifier(false);
    event->accept();
}

void MvRkGsManipZoom::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    // Creates the glass on the first move in fit mode, also after a press has removed it, and
    // reads size and enlargement at that moment. A size of 180 x 180 gives an offset of (100,
    // 100).
    if (!isLocalMagnifier() && m_zoomMode == kFitToWindow) {
        const QSize size = m_magnifier->size();
        createLocalMagnifier(event->pos(), size, m_magnifier->scale(), false, true,
                             QPoint(size.width() / 2 + 10, size.height() / 2 + 10));
    }
    QPointF centre = event->pos();
    updateLocalMagnifier(centre, event->scenePos(), QSize());
    event->accept();
}
