// The strip's mouse, wheel, drag and scroll handling and the review countdown after a snapshot.
#include "mvfiltersarea.h"

#include "colorcombobox.h"
#include "mvctrlgui.h"
#include "mvguisnapshot.h"
#include "mvmfkernel.h"
#include "slider.h"

#include <mvprogressindicator.h>
#include <rkappsettings.h>
#include <rkphotodevice.h>
#include <rkphotodevicedriver.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QGraphicsProxyWidget>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTimer>
#include <QWheelEvent>

namespace
{

// Used both for the interval and for the percentage, so the two stay in step.
constexpr int kReviewSteps = 14;

} // namespace

// Finds the card under a point of the view. On a miss, or on the add card, it returns null and
// leaves index untouched, so callers set index to -1 beforehand.
MvGuiSnapshot* MvFiltersArea::cardAt(const QPoint& viewPos, int* index) const
{
    QGraphicsItem* item = itemAt(viewPos);
    if (!item)
        return nullptr;
    // The hit may be an item nested in a card, while theCards holds only the outermost ones.
    item = item->topLevelItem();
    for (int i = 0; i < theCards.size(); ++i) {
        if (theCards[i] == item) {
            *index = i;
            return card(i);
        }
    }
    return nullptr;
}

// Tells whether a point lies at the height of the card's thumbnail; x is not checked. With an
// offset of 200, a click at y 50 is strip y 250, which is inside a thumbnail that starts at 200
// and is 120 high. Both edges count as outside.
bool MvFiltersArea::inImageArea(int index, const QPoint& viewPos) const
{
    const QGraphicsView* thumb = card(index)->ui().theImageGW;
    const int top = int(theCards[index]->pos().y() + thumb->geometry().top());
    const int y = viewPos.y() + theScrollOffset;
    return y > top && y < top + thumb->height();
}

// Selects or unselects the card whose thumbnail was pressed, or adds a card. A press elsewhere on
// a card changes only the stacking order. What follows for the picture is left to
// slotWaitForDoubleClick, since this may be the first half of a double click.
void MvFiltersArea::mousePressEvent(QMouseEvent* event)
{
    // The base class passes the press to the widgets inside the cards, so it runs before the
    // selection is read.
    QGraphicsView::mousePressEvent(event);
    // An ignored event goes on to the parent widget.
    event->ignore();
    MvMFKernel* kernel = MvMFKernel::getInstance();
    if (kernel->cameraPanel)
        kernel->cameraPanel->setEnabled(true);
    const int s = selectedIndex();
    emit signalTrashActive(s != -1);
    emit signalEraseActive(false);

    QGraphicsItem* item = itemAt(event->pos());
    if (!item)
        return;
    item = item->topLevelItem();
    if (s != -1)
        emit signalPreviewSelected(false);
    if (theAddCard && item == theAddCard) {
        // With a filter of -1 the card gets a default filter and colour, so the white given here
        // has no effect.
        addCard(-1, 0xFFFFFF, true);
        theAloneIndex = -1;
    } else {
        int pressed = -1;
        cardAt(event->pos(), &pressed);
        const bool hit = pressed != -1 && inImageArea(pressed, event->pos());
        int selected = -1;
        for (int i = 0; i < theCards.size(); ++i) {
            if (i != pressed) {
                // Only a press on a thumbnail takes the selection away from the other cards.
                if (hit)
                    unselectCard(i);
                theCards[i]->setZValue(0);
                continue;
            }
            if (hit) {
                theAloneIndex = -1;
                MvGuiSnapshot* c = card(i);
                // State 1 means that the card was already selected, so a second press releases it.
                if (c->state() == 1) {
                    unselectCard(i);
                    emit signalTrashActive(true);
                } else {
                    selected = i;
                    theCards[i]->setSelected(true);
                    c->setState(1);
                    // The other cards get their stored intensities back once no card is waiting
                    // for an image.
                    if (allCardsHaveImages())
                        restoreIntensities(i);
                    RkPhotoDevice* camera = kernel->cameraPanel ? kernel->cameraPanel->photoDevice() : nullptr;
                    if (theColorCamera && camera) {
                        const bool grayscale = camera->getCameraParam(RkPhotoDeviceDriver::Grayscale).toBool();
                        // A colour of -1 asks for a colour picture, so Grayscale is wanted for any
                        // other value. The camera is written to only when the setting differs.
                        const bool wanted = c->color() != -1;
                        if (grayscale != wanted)
                            camera->setCameraParam(RkPhotoDeviceDriver::Grayscale, wanted);
                    }
                    {
                        // The slider goes to 50 without starting the delayed merge, and stays
                        // locked while the card is selected.
                        const QSignalBlocker block(c->ui().theIntensitySL);
                        c->ui().theIntensitySL->setValue(50);
                    }
                    c->ui().theIntensitySL->setEnabled(false);
                    c->ui().theIntensitySL->setStyleSheet(MvMFKernel::sliderStyleUnavailable());
                    emit signalSwichOffPreview(false);
                    c->setTarget(true);
                    emit signalTrashActive(true);
                    emit signalEraseActive(true);
                }
            }
            theCards[i]->setZValue(1);
        }
        if (hit) {
            // Stays -1 when the press released a card, which slotWaitForDoubleClick then takes as
            // no selection.
            theCurrentIndex = -1;
            if (selected != -1 && card(selected)->state() == 1) {
                emit signalCameraActive(true, false);
                emit signalPreviewSelected(false);
                setCurrentCard(card(selected));
                theCurrentIndex = selected;
            }
        }
    }
    // The 20 ms on top let a double click arrive first: with an interval of 400 ms the slot runs
    // after 420 ms and finds theAloneIndex already set.
    QTimer::singleShot(QApplication::doubleClickInterval() + 20, this, &MvFiltersArea::slotWaitForDoubleClick);
}

// Only notes which card is to be shown alone; slotWaitForDoubleClick, started by the first press,
// does the rest. A card without an image is not accepted.
void MvFiltersArea::mouseDoubleClickEvent(QMouseEvent* event)
{
    QGraphicsView::mouseDoubleClickEvent(event);
    int index = -1;
    MvGuiSnapshot* c = cardAt(event->pos(), &index);
    if (c && inImageArea(index, event->pos()) && c->hasImage()) {
        theAloneIndex = index;
        c->setState(2);
    }
    event->ignore();
}

void MvFiltersArea::mouseMoveEvent(QMouseEvent* event)
{
    QGraphicsView::mouseMoveEvent(event);
    event->ignore();
}

void MvFiltersArea::mouseReleaseEvent(QMouseEvent* event)
{
    QGraphicsView::mouseReleaseEvent(event);
    event->ignore();
}

// Runs once the time for a double click is over and settles what the press meant: a card shown
// alone, no card selected, or one card waiting for a snapshot.
void MvFiltersArea::slotWaitForDoubleClick()
{
    if (theAloneIndex != -1) {
        // A card shown alone must not leave any card waiting for the next snapshot.
        for (int i = 0; i < theCards.size(); ++i)
            card(i)->setTarget(false);
        updateMerge(false);
        // Sent here because updateMerge leaves these signals out while theCurrentIndex is still
        // set.
        emit signalCameraActive(false, true);
        emit signalPreviewSelected(false);
        theCurrentIndex = -1;
        return;
    }
    // With no card selected, the next empty one is prepared, unless the user is looking at the
    // preview.
    if (theCurrentIndex == -1) {
        updateMerge(false);
        if (!thePreviewSelected)
            selectNextEmptyCard();
        return;
    }
    MvGuiSnapshot* c = card(theCurrentIndex);
    // The card may have been removed or released during the wait, so both are checked again.
    if (c && c->state() == 1) {
        c->setTarget(true);
        if (c->hasImage())
            updateMerge(false);
    }
}

// A colour list opens upwards when its card starts below two fifths of the visible height. In a
// strip 500 high, a card at y 450 with an offset of 200 sits at 250, past the limit of 200, and
// opens upwards. The closing applySceneRect also makes a new scroll offset visible, which both
// scroll methods rely on.
void MvFiltersArea::updatePopupDirections()
{
    for (int i = 0; i < theCards.size(); ++i) {
        const int top = int(theCards[i]->pos().y());
        card(i)->ui().theColorCB->setPopupUp(top - theScrollOffset > (2 * theStripHeight) / 5);
    }
    applySceneRect();
}

void MvFiltersArea::setScrollOffset(int offset)
{
    theScrollOffset = std::max(offset, 0);
    updatePopupDirections();
}

// Gives the nearest top above the current offset. The add card lies lowest, so it is tried first,
// then the cards from the last one up: with tops at 0, 100 and 200 and an offset of 200, the
// result is 100.
int MvFiltersArea::previousCardTop() const
{
    if (theAddCard && theAddCard->pos().y() < theScrollOffset)
        return int(theAddCard->pos().y());
    for (int i = theCards.size() - 1; i >= 0; --i)
        if (theCards[i]->pos().y() < theScrollOffset)
            return int(theCards[i]->pos().y());
    return 0;
}

// The counterpart for the way down: with an offset of 100 and tops at 0, 100 and 200, the result
// is 200. When nothing lies lower it returns 0, which sends the strip back to its start.
int MvFiltersArea::nextCardTop() const
{
    if (theCards.isEmpty())
        return 0;
    for (QGraphicsProxyWidget* item : theCards)
        if (item->pos().y() > theScrollOffset)
            return int(item->pos().y());
    if (theAddCard && theAddCard->pos().y() > theScrollOffset)
        return int(theAddCard->pos().y());
    return 0;
}

// Stops where the last item meets the lower edge: content 700 high in a strip of 500 allows 200 at
// most, so 400 becomes 200. Content that fits is not scrolled at all.
void MvFiltersArea::scrollDownTo(int offset)
{
    theScrollOffset = offset;
    qreal total = theAddCard ? theAddCard->geometry().height() : 0;
    for (QGraphicsProxyWidget* item : theCards)
        total += item->geometry().height();
    const int m = int(total) - theStripHeight;
    if (m < 0)
        theScrollOffset = 0;
    else if (m < theScrollOffset)
        theScrollOffset = m;
    updatePopupDirections();
}

// One wheel event moves by one card, whatever the size of the delta. A positive delta moves down
// the strip, and a purely horizontal one does nothing.
void MvFiltersArea::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta > 0)
        scrollDownTo(nextCardTop());
    else if (delta < 0)
        setScrollOffset(previousCardTop());
}

// Keeps the scene rectangle as large as the view, which the mapping in inImageArea needs.
void MvFiltersArea::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    theStripWidth = width();
    theStripHeight = height();
    applySceneRect();
    event->ignore();
}

// Shared by the enter, move and drop handlers so that all three give the same answer. A drag that
// began in this strip becomes a move; one from elsewhere keeps the action its source proposed.
bool MvFiltersArea::acceptGalleryDrag(QDropEvent* event, QObject* self)
{
    if (!event->mimeData()->hasFormat(QStringLiteral("GalleryDrag"))) {
        event->ignore();
        return false;
    }
    if (event->source() == self) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->acceptProposedAction();
    }
    return true;
}

void MvFiltersArea::dragEnterEvent(QDragEnterEvent* event)
{
    acceptGalleryDrag(event, this);
}

void MvFiltersArea::dragMoveEvent(QDragMoveEvent* event)
{
    acceptGalleryDrag(event, this);
}

void MvFiltersArea::dropEvent(QDropEvent* event)
{
    if (acceptGalleryDrag(event, this))
        event->mimeData()->data(QStringLiteral("GalleryDrag"));
}

// Starts the countdown that keeps a new snapshot in view. It does nothing while a card is shown
// alone or a countdown is running, so two timer chains never overlap.
void MvFiltersArea::startReview()
{
    if (theAloneIndex != -1 || theReviewSteps != 0)
        return;
    if (!RkAppSettings::value(QStringLiteral("ST_ShowImage"), false).toBool())
        return;
    // The setting is in seconds; zero, a negative value or text that is no number means no review.
    const int d = RkAppSettings::value(QStringLiteral("ST_RevDuration"), QString()).toInt() * 1000;
    if (d <= 0)
        return;
    theReviewSteps = kReviewSteps;
    // A duration of 5 seconds gives 5000 / 14 = 357 ms for each step.
    theReviewInterval = d / kReviewSteps;
    MvProgressIndicator::getInstance()->startProgress(0, 100, true, 0, false);
    QTimer::singleShot(theReviewInterval, this, &MvFiltersArea::slotDisplayProgress);
}

// Each call shows the progress and schedules the next one, so a single chain of timers runs down
// the steps. It goes on only with a workspace, so setWorkspaceView has to be called before a
// review starts.
void MvFiltersArea::slotDisplayProgress()
{
    if (!theWorkspaceView || !theWorkspaceScene)
        return;
    if (theReviewSteps <= 0) {
        MvProgressIndicator::getInstance()->breakProgress(true);
        finishReview();
        theReviewSteps = 0;
        return;
    }
    // The percentage rises from 0 at 14 steps left to 92 at one step left (13 * 100 / 14).
    MvProgressIndicator::getInstance()->slotSetProgress((kReviewSteps - theReviewSteps) * 100 / kReviewSteps, true);
    QTimer::singleShot(theReviewInterval, this, &MvFiltersArea::slotDisplayProgress);
    --theReviewSteps;
}

// Chooses what follows the review: the merged picture if all cards are filled and none is selected
// or the preview is on, the camera if images are still to be taken, or the card that is shown
// alone.
void MvFiltersArea::finishReview()
{
    if ((allCardsHaveImages() && selectedIndex() == -1) || thePreviewSelected) {
        theCurrentIndex = -1;
        updateMerge(false);
    } else if (!anyCardShownAlone()) {
        emit signalCameraActive(true, false);
        emit signalPreviewSelected(false);
        emit signalRefreshPreview();
    } else {
        updateMerge(false);
    }
}
