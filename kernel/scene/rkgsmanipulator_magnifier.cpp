// The local magnifier: one loupe for the whole process that shows a magnified fragment of the
// kernel image with the scene objects over it, a crosshair and a focus bar. It hides while the
// mouse moves fast and comes back when the mouse slows down or stands still for 500 ms.
#include "rkgsmanipulator.h"

#include "irkkernelimage.h"
#include "rkgseditor.h"
#include "rkgsobject.h"
#include "rkimage.h"
#include "rkkerneldata.h"
#include "rkpixengine.h"
#include "rkscreenarea.h"
#include "rksignalcenter.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTimer>

#include <cmath>

// Null while no loupe exists. The show, update and remove functions and the still timeout test it
// and return early, so it doubles as the existence flag.
QGraphicsPixmapItem* RkGsManipulator::theMagnifierPixmap = nullptr;
// What was asked for through showLocalMagnifier. Auto-hide changes only the pixmap's own
// visibility, so the loupe can come back without overriding an explicit hide.
bool RkGsManipulator::theMagnifierVisible = true;
bool RkGsManipulator::theMagnifierAutoHide = true;
bool RkGsManipulator::theMagnifierFixedCenter = false;
double RkGsManipulator::theMagnifierMagnScale = 1.0;
QSize RkGsManipulator::theMagnifierSizeSt;
QPointF RkGsManipulator::theMagnifierOffset;
// Same point in two systems: this one in editor coordinates, theMagnifierSceneCenter in scene
// coordinates. Code that moves one has to recompute the other by mapping.
QPointF RkGsManipulator::theMagnifierCenter;
QPointF RkGsManipulator::theMagnifierSceneCenter;
QPointF RkGsManipulator::theLastScenePos;
QPointF RkGsManipulator::theDistFromCenterPx;
double RkGsManipulator::theDistance = 0.0;
MvClock RkGsManipulator::theSpeedTimer;
int RkGsManipulator::theSpeedTreshHi = 100;
int RkGsManipulator::theSpeedTreshLo = 50;
QTimer* RkGsManipulator::theStillDetector = nullptr;
int RkGsManipulator::theMaxFocus = 0;
// Id of the newest asynchronous request; a fragment that carries another id is ignored. Zero
// stands for none pending.
int RkGsManipulator::theLastFragmentRequestId = 0;
QCursor RkGsManipulator::theStoredCursor;

namespace {

constexpr int kStillInterval = 500;
constexpr qint64 kSpeedInterval = 500;
// Scene objects that the magnifier paints.
constexpr int kLastMagnifiedType = QGraphicsItem::UserType + 1200;

QMetaObject::Connection theFragmentConnection;
QMetaObject::Connection theFrameConnection;

} // namespace

void RkGsManipulator::createLocalMagnifier(QPointF center, QSize size, double magnScale, bool autoHide,
                                           bool fixedCenter, QPoint offset)
{
    if (theMagnifierPixmap)
        return;
    // The cursor must be read before the static part runs, because that part can blank it. The
    // early return above keeps a second call from storing the blank cursor as the one to restore.
    theStoredCursor = m_editor->cursor();
    createLocalMagnifierStatic(this, center, size, magnScale, autoHide, fixedCenter, offset);
}

void RkGsManipulator::removeLocalMagnifier()
{
    removeLocalMagnifierStatic();
}

bool RkGsManipulator::magnifierCoversCursor()
{
    // Both axes must lie within half the size. With a 200 by 100 loupe, an offset of (60, 60)
    // passes in x (60 < 100) but fails in y (60 < 50), so the cursor counts as uncovered.
    return std::abs(theMagnifierOffset.x()) < theMagnifierSizeSt.width() / 2
        && std::abs(theMagnifierOffset.y()) < theMagnifierSizeSt.height() / 2;
}

void RkGsManipulator::createLocalMagnifierStatic(RkGsManipulator* manipulator, QPointF center, QSize size,
                                                 double magnScale, bool autoHide, bool fixedCenter, QPoint offset)
{
    RkGsEditor* editor = RkGsEditor::getInstance();
    theMagnifierMagnScale = magnScale;
    theMagnifierOffset = QPointF(offset);
    theMagnifierAutoHide = autoHide;
    theMagnifierFixedCenter = fixedCenter;
    const int screenWidth = kernelScreenArea().width();
    // On a screen 1920 wide the loupe hides above 480 scene units per second and returns below
    // 192. Speeds in between change nothing, which prevents flicker around a single limit.
    theSpeedTreshHi = screenWidth / 4;
    theSpeedTreshLo = screenWidth / 10;
    theMaxFocus = 0;

    if (!theMagnifierPixmap) {
        theMagnifierPixmap = new QGraphicsPixmapItem();
        if (editor->scene())
            editor->scene()->addItem(theMagnifierPixmap);
    }
    theMagnifierSizeSt = size;
    theMagnifierCenter = center;
    theMagnifierSceneCenter = editor->mapToScene(center);
    theLastScenePos = theMagnifierSceneCenter;
    theMagnifierVisible = true;

    if (iRKKernelImage* image = RkKernelData::getInstance()->getImage())
        theFragmentConnection = QObject::connect(image, &iRKKernelImage::signalImageCompleted, manipulator,
                                                 &RkGsManipulator::slotGetImageFragmentCompleted);
    theSpeedTimer.restart();
    if (!theStillDetector) {
        theStillDetector = new QTimer();
        QObject::connect(theStillDetector, &QTimer::timeout, &RkGsManipulator::slotStillDetectorTimeout);
    }
    theStillDetector->setSingleShot(true);
    theStillDetector->start(kStillInterval);

    if (!autoHide && std::abs(offset.x()) <= size.width() / 2 && std::abs(offset.y()) <= size.height() / 2)
        editor->setCursor(Qt::BlankCursor);
    theFrameConnection = QObject::connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalFrameReadyPlayout,
                                          &RkGsManipulator::slotFrameReadyPlayoutForMagnifier);
    updateLocalMagnifier(theMagnifierCenter, theLastScenePos, theMagnifierSizeSt);
}

void RkGsManipulator::removeLocalMagnifierStatic()
{
    if (!theMagnifierPixmap)
        return;
    delete theMagnifierPixmap;
    theMagnifierPixmap = nullptr;
    QObject::disconnect(theFragmentConnection);
    QObject::disconnect(theFrameConnection);
    delete theStillDetector;
    theStillDetector = nullptr;
    RkGsEditor::getInstance()->setCursor(theStoredCursor);
}

void RkGsManipulator::showLocalMagnifier(bool visible)
{
    if (!theMagnifierPixmap || visible == theMagnifierVisible)
        return;
    theMagnifierVisible = visible;
    theMagnifierPixmap->setVisible(visible);
    if (visible)
        updateLocalMagnifier(theMagnifierCenter, theLastScenePos, theMagnifierSizeSt);
}

// Judges the speed, moves the loupe and requests a new image fragment. Calls that pass
// theLastScenePos are a pure refresh: they add no distance and do not restart the still detector.
void RkGsManipulator::updateLocalMagnifier(QPointF& center, QPointF scenePos, QSize size)
{
    if (!theMagnifierPixmap)
        return;
    RkGsEditor* editor = RkGsEditor::getInstance();
    const QPointF movement = scenePos - theLastScenePos;
    const double length = std::hypot(movement.x(), movement.y());
    theDistance += length;
    theLastScenePos = scenePos;
    if (!size.isValid())
        size = theMagnifierSizeSt;
    if (length >= 1.0 && theStillDetector)
        theStillDetector->start(kStillInterval);

    const qint64 elapsed = theSpeedTimer.elapsed();
    // Speed is judged over windows of more than 500 ms: 300 units in 600 ms give 500 units per
    // second. Without movement the timer is not restarted, so the next window also includes the
    // pause.
    if (elapsed > kSpeedInterval && theDistance != 0.0) {
        const double speed = theDistance / (elapsed / 1000.0);
        theMaxFocus = 0;
        theDistance = 0.0;
        theSpeedTimer.restart();
        if (speed > theSpeedTreshHi && theMagnifierAutoHide) {
            // theMagnifierVisible stays as it was, so that the still detector or a slower window
            // can show the pixmap again. Returning here saves a fragment request for a hidden
            // loupe.
            theMagnifierPixmap->hide();
            if (magnifierCoversCursor())
                editor->setCursor(theStoredCursor);
            return;
        }
        if (speed < theSpeedTreshLo && !theMagnifierPixmap->isVisible() && theMagnifierAutoHide) {
            theMagnifierCenter = center;
            theMagnifierSceneCenter = scenePos;
            if (theMagnifierVisible)
                theMagnifierPixmap->show();
            if (magnifierCoversCursor())
                editor->setCursor(Qt::BlankCursor);
        }
    }
    if (!theMagnifierPixmap->isVisible())
        return;

    const int halfWidth = size.width() / 2;
    const int halfHeight = size.height() / 2;
    if (theMagnifierFixedCenter) {
        theMagnifierCenter = center;
        theMagnifierSceneCenter = scenePos;
    }
    // In fixed mode both centres were just set from the arguments, so this is zero and the
    // crosshair sits in the middle.
    theDistFromCenterPx = scenePos - theMagnifierSceneCenter;
    if (!theMagnifierFixedCenter) {
        // Per axis: near the centre the magnifier moves in the editor's coordinates, further
        // away in the scene's.
        if (std::abs(theDistFromCenterPx.x()) < halfWidth) {
            theMagnifierCenter.rx() += movement.x();
            theMagnifierSceneCenter.setX(editor->mapToScene(theMagnifierCenter).x());
        } else {
            theMagnifierSceneCenter.rx() += movement.x();
            theMagnifierCenter.setX(editor->mapFromScene(theMagnifierSceneCenter).x());
        }
        if (std::abs(theDistFromCenterPx.y()) < halfHeight) {
            theMagnifierCenter.ry() += movement.y();
            theMagnifierSceneCenter.setY(editor->mapToScene(theMagnifierCenter).y());
        } else {
            theMagnifierSceneCenter.ry() += movement.y();
            theMagnifierCenter.setY(editor->mapFromScene(theMagnifierSceneCenter).y());
        }
    }
    center = theMagnifierCenter + theDistFromCenterPx;

    QGraphicsScene* scene = editor->scene();
    if (theMagnifierFixedCenter && !theMagnifierOffset.isNull() && scene && !scene->views().isEmpty()) {
        // Mirror the offset on an axis where it would push the magnifier out of the view.
        const QGraphicsView* view = scene->views().first();
        const QRectF seen = view->mapToScene(view->viewport()->rect()).boundingRect();
        // Example along x: view 0 to 1000, half 100, offset 150, centre at 900. The limit is 750,
        // so the loupe is outside; mirrored, 900 lies between 250 and 1050, so the offset becomes
        // -150 and the loupe spans 650 to 850. If neither side fits, the offset stays.
        const auto mirror = [](double at, double low, double high, int half, double& offset) {
            const bool outside = at < int(low + half - offset) || at > int(high - half - offset);
            const bool insideMirrored = at >= int(low + half + offset) && at <= int(high - half + offset);
            if (outside && insideMirrored)
                offset = -offset;
        };
        // The new sign is kept in theMagnifierOffset, so the loupe stays on that side until the
        // opposite edge forces it back.
        mirror(theMagnifierSceneCenter.x(), seen.left(), seen.right(), halfWidth, theMagnifierOffset.rx());
        mirror(theMagnifierSceneCenter.y(), seen.top(), seen.bottom(), halfHeight, theMagnifierOffset.ry());
    }

    theMagnifierPixmap->setZValue(5000);
    theMagnifierPixmap->setPos(theMagnifierSceneCenter.x() - halfWidth + theMagnifierOffset.x(),
                               theMagnifierSceneCenter.y() - halfHeight + theMagnifierOffset.y());

    iRKKernelImage* image = RkKernelData::getInstance()->getImage();
    if (!image)
        return;
    const QPoint c = theMagnifierCenter.toPoint();
    // A 200 by 100 loupe at scale 2 reaches 50 and 25 pixels from its centre, so it requests a 100
    // by 50 fragment, which fills the loupe once magnified.
    const QPoint reach(int(size.width() / (2 * theMagnifierMagnScale)),
                       int(size.height() / (2 * theMagnifierMagnScale)));
    const QRect fragment(c - reach, QSize(2 * reach.x(), 2 * reach.y()));
    // The answer holds either a ready image, handled at once below, or a request id whose image
    // arrives later through signalImageCompleted.
    const iRKKernelImage::ProxyData answer = image->getImageFragment(fragment, theMagnifierMagnScale, false);
    if (answer.image) {
        theLastFragmentRequestId = 0;
        FrameData frame(const_cast<RkImage*>(answer.image), RkKernelData::getInstance()->getCurrentFrame(), 0,
                        answer.scale, answer.rect, 0);
        bool taken = false;
        getImageFragmentCompleted(frame, taken);
        // The image is ours to delete unless taken says that getImageFragmentCompleted has already
        // done so.
        if (!taken)
            delete answer.image;
    }
    if (answer.requestId >= 1)
        theLastFragmentRequestId = answer.requestId;
}

double RkGsManipulator::scaleFocusValue(double focus)
{
    // 2500 becomes 25, 25000 becomes 2.5 and exactly 100 stays 100, so a bar computed from the
    // result fits the loupe's height.
    while (focus > 100.0)
        focus /= 100.0;
    return focus;
}

// Paints a delivered fragment and swaps it into the loupe. On the early return taken is left
// untouched and the image still belongs to the caller; otherwise the image is deleted here and
// taken is set.
void RkGsManipulator::getImageFragmentCompleted(FrameData frame, bool& taken)
{
    if (int(frame.requestId) != theLastFragmentRequestId || !frame.image || !theMagnifierPixmap)
        return;
    RkImage* image = frame.image;
    const QRect rect = frame.area;
    // The colour copy has to be made first, because convertToGray works on the image itself.
    QPixmap pixmap = QPixmap::fromImage(image->getQImage(rect));

    RkPixEngine* engine = RkPixEngine::getInstance();
    engine->convertToGray(image);
    const int thirdWidth = rect.width() / 3;
    const int thirdHeight = rect.height() / 3;
    // Focus is measured on the middle ninth only: for 300 by 150 the region is 100 by 50, starting
    // 100 and 50 in.
    image->setQRoi(rect.adjusted(thirdWidth, thirdHeight, -thirdWidth, -thirdHeight));
    double mean = 0.0;
    double focus = 0.0;
    engine->computeFocusValue(image, &mean, &focus);
    const int bar = int(rect.height() * scaleFocusValue(focus) / 100.0);
    delete image;
    taken = true;

    RkGsEditor* editor = RkGsEditor::getInstance();
    const double magnScale = theMagnifierMagnScale;
    const QPoint c = theMagnifierCenter.toPoint();
    const int halfWidth = pixmap.width() / 2;
    const int halfHeight = pixmap.height() / 2;
    QPainter painter(&pixmap);
    if (QGraphicsScene* scene = editor->scene()) {
        const QRectF under(theMagnifierSceneCenter - QPointF(halfWidth, halfHeight), QSizeF(pixmap.size()));
        QStyleOptionGraphicsItem option;
        for (QGraphicsItem* item : scene->items(under, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
            if (item->type() > RkGsObject::kGsObjectTypeBase && item->type() < kLastMagnifiedType) {
                RkGsObject* object = RkGsObject::fromItem(item);
                if (!object)
                    continue;
                // The outline is divided by the magnification, which the transform multiplies
                // back: a width of 4 at scale 2 becomes 2 and is drawn 4 wide. The editor's scale
                // must be put back afterwards, since the normal view draws the same object.
                object->adjustScale(magnScale);
                painter.save();
                painter.setOpacity(object->opacity());
                // Object position relative to the fragment's left edge, magnified: centre 500,
                // half width 100 and scale 2 put that edge at 450, so an object at x 460 lands at
                // pixel 20.
                painter.setTransform(QTransform(magnScale, 0, 0, magnScale,
                                                (object->x() - (c.x() - halfWidth / magnScale)) * magnScale,
                                                (object->y() - (c.y() - halfHeight / magnScale)) * magnScale));
                object->paintWithChildren(&painter, &option, nullptr);
                painter.restore();
                object->adjustScale(editor->scale());
            }
        }
    }

    const int width = pixmap.width();
    const int height = pixmap.height();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::red);
    // The red peak goes first and the current bar covers it from the bottom: a peak of 80 under a
    // bar of 50 leaves 30 red pixels showing. Each speed window starts a new peak.
    painter.drawRect(width - 5, height - theMaxFocus, 5, theMaxFocus);
    painter.setBrush(QColor(0, 177, 253));
    painter.drawRect(width - 5, height - bar, 5, bar);
    theMaxFocus = std::max(theMaxFocus, bar);

    const QPointF p(halfWidth + theDistFromCenterPx.x(), halfHeight + theDistFromCenterPx.y());
    const QLineF horizontal(p.x() - 10, p.y(), p.x() + 10, p.y());
    const QLineF vertical(p.x(), p.y() - 10, p.x(), p.y() + 10);
    painter.setBrush(Qt::NoBrush);
    // Black lines with white ones shifted by a pixel stay visible on dark and light image parts
    // alike.
    painter.setPen(Qt::black);
    painter.drawLine(horizontal);
    painter.drawLine(vertical);
    painter.drawRect(-1, -1, width, height);
    painter.setPen(Qt::white);
    painter.drawLine(horizontal.translated(1, 1));
    painter.drawLine(vertical.translated(1, 1));
    painter.drawRect(0, 0, width, height);
    painter.end();
    theMagnifierPixmap->setPixmap(pixmap);
}

void RkGsManipulator::slotGetImageFragmentCompleted(FrameData aFrame, bool& aTaken)
{
    getImageFragmentCompleted(aFrame, aTaken);
}

void RkGsManipulator::slotStillDetectorTimeout()
{
    if (!theStillDetector || !theMagnifierPixmap || theMagnifierPixmap->isVisible())
        return;
    if (theMagnifierVisible)
        theMagnifierPixmap->show();
    RkGsEditor* editor = RkGsEditor::getInstance();
    if (magnifierCoversCursor())
        editor->setCursor(Qt::BlankCursor);
    // The mouse may have moved on while the loupe was hidden, so both centres are set to its last
    // position and the update finds no distance between them.
    theMagnifierSceneCenter = theLastScenePos;
    theMagnifierCenter = editor->mapFromScene(theLastScenePos);
    updateLocalMagnifier(theMagnifierCenter, theLastScenePos, theMagnifierSizeSt);
}

void RkGsManipulator::slotFrameReadyPlayoutForMagnifier(qlonglong)
{
    updateLocalMagnifier(theMagnifierCenter, theLastScenePos, theMagnifierSizeSt);
}
