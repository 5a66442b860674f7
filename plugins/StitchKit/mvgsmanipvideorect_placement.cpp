// What the tool does in the GUI thread with every tracked frame: show it, move the live
// rectangle, decide when and where it is inserted, grow the composition and blend it in.
#include "mvgsmanipvideorect.h"

#include "mvbkgrcompositionthread.h"
#include "mvfitsearch.h"
#include "mvgsliveimage.h"
#include "mvlivecompmessages.h"
#include "mvpaintedbounds.h"
#include "mvtrackingreport.h"

#include <devhubevents.h>
#include <rkkernelimage.h>
#include <mvdevicesetmanager.h>
#include <mvguimainwindowbase.h>
#include <rkgseditor.h>
#include <rkimage.h>
#include <rkimagetools.h>
#include <rkkerneldata.h>
#include <rkmediainfo.h>
#include <rkphotodevice.h>
#include <rkpixengine.h>
#include <rkproconqueue.h>

#include <QToolButton>
#include <QFrame>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QMessageBox>

#include <cmath>
#include <memory>

namespace {

// These two values must match ParamState and ParamGamma in mvgsmanipvideorect.cpp.
constexpr int kParamState = 4;
constexpr int kParamGamma = 18;
// insertFrame refuses to insert from this share of allocated memory upwards.
constexpr unsigned kMemoryWarningPercent = 60;

iRKKernelImage* kernelImage()
{
    return RkKernelData::getInstance()->getImage();
}

// A copy of the kernel image's pixels in a rectangle inside it; the caller frees it.
RkImage* fragment(const QRect& r)
{
    // Gives null without a kernel image, so callers check the result. An empty rectangle is passed
    // by growDisplay and cropToPainted to get the whole image.
    iRKKernelImage* k = kernelImage();
    return k ? const_cast<RkImage*>(k->getImageFragment(r, 1.0, false).image) : nullptr;
}

QGraphicsView* firstView()
{
    QGraphicsScene* scene = RkGsEditor::getInstance()->scene();
    return scene && !scene->views().isEmpty() ? scene->views().first() : nullptr;
}

} // namespace

QRect MvGsManipVideoRect::compositionRect() const
{
    iRKKernelImage* k = kernelImage();
    // Displayed pixels with the origin at the top left; empty when there is no kernel image.
    return k ? QRect(QPoint(0, 0), k->getSize()) : QRect();
}

// Painting and recovery are set as opposites here. Without a camera nothing changes, neither the
// flags nor the button nor the help text.
void MvGsManipVideoRect::setMode(bool painting)
{
    if (!hasCamera())
        return;
    QAbstractButton* button = m_mainWindow ? m_mainWindow->getCameraCtrlButton() : nullptr;
    m_painting = painting;
    m_recovery = !painting;
    // Makes placeFrame insert the next frame that arrives with tracking state 1.
    if (painting)
        m_insertPending = true;
    if (button)
        button->setIcon(painting ? m_stopIcon : m_recIcon);
    if (!painting)
        showHelp(livecompmessages::recovery());
    else
        showHelp(m_rollingShutter ? livecompmessages::paintingRolling() : livecompmessages::painting());
}

void MvGsManipVideoRect::centerOnLive()
{
    QGraphicsView* view = firstView();
    if (!view || !m_liveImage)
        return;
    const QRectF scene = view->sceneRect();
    // Scrolling is of use just when the scene is larger than the view in some direction.
    if (view->width() < scene.width() || view->height() < scene.height())
        view->centerOn(m_liveImage);
}

void MvGsManipVideoRect::showFrameRate(float carried)
{
    QLabel* label = m_mainWindow ? m_mainWindow->getLiveFpsLabel() : nullptr;
    // A rate that came with the event is shown as it is; a negative one means it has to be
    // measured here.
    if (carried >= 0) {
        if (label)
            label->setText(QString::number(double(carried), 'f', 2));
        return;
    }
    // Stores the milliseconds since the last report; the first call with an invalid timer stores 0
    // and starts it.
    m_rateRing[m_rateIndex] = m_rateTimer.isValid() ? int(m_rateTimer.restart()) : 0;
    if (!m_rateTimer.isValid())
        m_rateTimer.start();
    m_rateIndex = (m_rateIndex + 1) % 10;
    m_rateCount = qMin(m_rateCount + 1, 10);
    int sum = 0;
    for (int i = 0; i < m_rateCount; ++i)
        sum += m_rateRing[i];
    // The lower bound of 1 ms prevents a division by zero. Intervals averaging 40 ms show as 25,
    // and 33 ms show as 30 because the division is whole-numbered.
    const int mean = qMax(1, sum / m_rateCount);
    if (label)
        label->setText(QString::number(1000 / mean));
}

// Takes over the report and the transfer record, shows the small frame and then places the full
// one. m_busy is shared with the tracking thread and is cleared on every path that set it.
void MvGsManipVideoRect::handleFrameEvent(MvTrackingEvent* event)
{
    showFrameRate(event->theFrameRate);
    std::unique_ptr<MvTrackingReport> report(event->takeReport());
    TransferData* record = event->theTransferData;
    // With a queue attached, the record comes from there instead of from the event, and a failed
    // pop counts as no record.
    if (event->theQueue) {
        bool ok = false;
        record = static_cast<TransferData*>(event->theQueue->pop(ok));
        if (!ok)
            record = nullptr;
    }
    if (!record || !report)
        return;
    m_busy = true;
    if (!record->theImage || record->theStatus != 0) {
        deleteTransferRecord(record);
        m_busy = false;
        return;
    }
    m_blueRect = report->current.toRect();
    m_redRect = report->reference.toRect();
    // Bit 8 is masked out so that placeFrame can switch on the rest: 10 becomes 2 and 9 becomes 1.
    m_trackingState = report->state & ~8;
    const QPointF d = report->current.topLeft() - report->previous.topLeft();
    if (hasCamera() && m_devices->getCameraParam(kParamState).toInt() != 0) {
        RkImage* frame = report->frame;
        // showFrame takes ownership, so the report must not keep the pointer.
        report->frame = nullptr;
        if (m_liveImage) {
            RkImage* full = record->theImage;
            // placeFrame now owns the full image; clearing the field keeps deleteTransferRecord
            // from freeing it as well.
            record->theImage = nullptr;
            // Shown first, because the fit search and the blending in placeFrame work on
            // m_displayFrame.
            showFrame(frame);
            placeFrame(d, full);
        } else {
            if (iRKKernelImage* k = kernelImage())
                k->updateWithFrame(frame, 0, true, true);
            delete frame;
        }
    }
    deleteTransferRecord(record);
    ++m_handledReports;
    m_busy = false;
}

// Takes ownership of the frame and frees the previous one; null leaves nothing to show.
void MvGsManipVideoRect::showFrame(RkImage* frame)
{
    delete m_displayFrame;
    m_displayFrame = frame;
    if (m_displayFrame) {
        // The fourth channel carries the opacity here and receives the seam weight in insertFrame.
        m_engine->convertChannels(m_displayFrame, 4);
        // Half transparent while the user looks for a matching place, so the composition stays
        // visible beneath.
        m_displayFrame->fillAlpha(m_recovery || m_dragging ? 0.5f : 1.0f);
    }
    if (m_liveImage)
        m_liveImage->frameChanged();
    RkGsEditor::getInstance()->update();
}

// Owns full: it is deleted at the end unless insertFrame handed it on and set it to null. State 4
// falls back to recovery, state 2 follows the movement, and state 1 carries out an insertion that
// is due.
void MvGsManipVideoRect::placeFrame(const QPointF& d, RkImage* full)
{
    QPointF p = livePos();
    switch (m_trackingState) {
    case 4:
        m_liveImage->setWhiteRect(QRect());
        if (hasCamera())
            setMode(false);
        break;
    case 2:
        if (m_dragging)
            break;
        // In recovery the rectangle stays where it is; the movement is noted so that the next
        // state 1 tries a fit.
        if (m_recovery) {
            m_movedDuringRecovery = true;
            break;
        }
        m_accX += d.x();
        m_accY += d.y();
        m_liveImage->setWhiteRect(QRect());
        // An insertion is due after more than half a step in either direction: with a step of
        // 100x80, at 51 across or 41 down.
        if (std::abs(m_accX) > 0.5 * m_step.width() || std::abs(m_accY) > 0.5 * m_step.height()) {
            // The rectangle moves against the reported displacement, here and in the small-move
            // branch below.
            setLivePos(p - d);
            centerOnLive();
            int hint;
            // The axis with the larger sum picks the edge to try: sums of (-60, 20) give 8, and
            // (10, 45) give 1.
            if (std::abs(m_accX) >= std::abs(m_accY))
                hint = m_accX > 0 ? 4 : 8;
            else
                hint = m_accY > 0 ? 1 : 2;
            // With a rolling shutter, frames are not inserted in motion; the insertion waits for
            // state 1.
            if (m_rollingShutter) {
                m_insertPending = true;
            } else {
                QPointF position;
                QRect rect;
                int edge = hint;
                if (findFit(position, rect, edge, QSize(5, 5))) {
                    const bool clamped = clampToComposition(position);
                    setLivePos(position);
                    centerOnLive();
                    m_insertPending = false;
                    // A fit that had to be pushed back no longer matches the picture under it, so
                    // painting stops instead of inserting there.
                    if (clamped)
                        setMode(false);
                    else
                        insertFrame(full, edge);
                } else {
                    m_insertPending = true;
                }
            }
            // The distance counts afresh after each attempt, whether or not it led to an
            // insertion.
            m_accX = m_accY = 0;
        } else if (m_painting) {
            // Both parts are rounded so that the rectangle stays on whole pixels: 100 with d = 2.6
            // gives 97.
            QPointF next(std::round(p.x()) - std::round(d.x()), std::round(p.y()) - std::round(d.y()));
            const bool clamped = clampToComposition(next);
            if (clamped) {
                setMode(false);
                m_accX = m_accY = 0;
                m_insertPending = false;
            }
            setLivePos(next);
            centerOnLive();
            if (!clamped)
                m_insertPending = true;
        }
        break;
    case 1:
        if (m_painting && m_insertPending) {
            // The tracked position is used without a search, and -1 says that no edge was chosen.
            // The request is cleared even if the insertion fails.
            insertFrame(full, -1);
            m_insertPending = false;
        } else if (m_recovery && m_movedDuringRecovery && !m_dragging) {
            QPointF position;
            QRect rect;
            int edge = 4;
            // A fit counts just when it needs no clamping; painting then resumes by itself from
            // the place found.
            if (findFit(position, rect, edge, QSize()) && !clampToComposition(position)) {
                setLivePos(position);
                centerOnLive();
                insertFrame(full, edge);
                setMode(true);
            }
            const QPointF now = livePos();
            // The strip comes in composition coordinates and is drawn relative to the live image,
            // so the position is read after any move above.
            m_liveImage->setWhiteRect(rect.translated(-qRound(now.x()), -qRound(now.y())));
            // One search per movement: without this every still frame in recovery would search
            // again.
            m_movedDuringRecovery = false;
        }
        break;
    default:
        break;
    }
    // Deleting null is harmless when the composition thread has taken the image.
    delete full;
}

// Position, rect and edge are overwritten even when no fit is found, so callers must look at the
// return value. The edge is also an input, the one to start from.
bool MvGsManipVideoRect::findFit(QPointF& position, QRect& rect, int& edge, const QSize& strip)
{
    fitsearch::Result result;
    result.edge = edge;
    result.strip = rect;
    const bool ok = fitsearch::findFit(m_displayFrame, livePos(), compositionRect(), fragment, result, strip);
    position = result.position;
    rect = result.strip;
    edge = result.edge;
    return ok;
}

bool MvGsManipVideoRect::clampToComposition(QPointF& position) const
{
    // While the canvas may still grow there is no border to keep to.
    if (m_mayGrow || !m_displayFrame)
        return false;
    // A frame may hang over the border by half its size. With a 640 wide frame on a 1920 wide
    // composition, x runs from -320 to 2240 - 640 = 1600.
    const int hw = int(0.5 * m_displayFrame->getWidth()), hh = int(0.5 * m_displayFrame->getHeight());
    const QRect kr = compositionRect();
    const double left = kr.left() - hw, top = kr.top() - hh;
    const double right = kr.left() + kr.width() + hw, bottom = kr.top() + kr.height() + hh;
    const QPointF before = position;
    const double w = m_displayFrame->getWidth(), h = m_displayFrame->getHeight();
    if (position.x() < left)
        position.setX(left);
    else if (position.x() + w > right)
        position.setX(right - w);
    if (position.y() < top)
        position.setY(top);
    else if (position.y() + h > bottom)
        position.setY(bottom - h);
    return position != before;
}

// Returns true, with full set to null, once the composition thread has accepted the image. On
// false the caller still owns it, though the display may already have been grown or blended.
bool MvGsManipVideoRect::insertFrame(RkImage*& full, int hint)
{
    RkImage* l = m_displayFrame;
    iRKKernelImage* k = kernelImage();
    if (!l || !k || !m_compositionThread)
        return false;
    const QPointF p0 = livePos();
    QSize g = stitchgeometry::growthDirection(p0, compositionRect().size(), l->getQSize());
    if (RkImage::getAllocatedMemoryPercent() >= kMemoryWarningPercent) {
        QMessageBox::warning(m_mainWindow, livecompmessages::memoryTitle(), livecompmessages::memory(), QMessageBox::Ok);
        if (hasCamera())
            setMode(false);
        m_recovery = false;
        return false;
    }
    stitchgeometry::Growth growth;
    if (m_mayGrow && !g.isNull()) {
        growth = stitchgeometry::grow(g, m_step);
        const QSize kr = compositionRect().size();
        // Checked before anything is enlarged, so the display keeps its size when the limit is
        // hit. From then on clampToComposition holds the frame near the existing area.
        if (stitchgeometry::exceedsCanvasLimit(m_factor, kr.width() + growth.added.width(),
                                               kr.height() + growth.added.height())) {
            QMessageBox::warning(m_mainWindow, livecompmessages::sizeTitle(), livecompmessages::size(), QMessageBox::Ok);
            m_mayGrow = false;
            return false;
        }
        growDisplay(growth);
    }
    if (!m_mayGrow)
        growth = stitchgeometry::Growth();

    // Blend into the displayed composition with a seam weight in the frame's fourth channel.
    k = kernelImage();
    // Read again, because growDisplay may have moved the live image.
    const QPointF p = livePos();
    const QPoint at(int(p.x()), int(p.y()));
    // Just the overlap can be blended: a 640 wide frame at x = -100 covers columns 0 to 539 of the
    // composition, which are columns 100 to 639 of the frame.
    const QRect under = QRect(at, l->getQSize()) & compositionRect();
    if (!under.isEmpty()) {
        std::unique_ptr<RkImage> painted(fragment(under));
        std::unique_ptr<RkImage> mask(new RkImage(l->getWidth(), l->getHeight(), 1, l->getBitDepth()));
        if (painted && !mask->isNull()) {
            const QRect inFrame = under.translated(-at);
            mask->setQRoi(inFrame);
            // The last argument scales with the frame: a height of 512 gives 25.
            m_engine->createSeamMask(mask.get(), painted.get(), l->getHeight() / 20);
            l->setQRoi(inFrame);
            m_engine->copyChannel(mask.get(), 0, l, 3);
            // The restriction served the mask copy; the update below is given the frame without
            // it.
            l->resetRoi();
            k->update(l, at, true);
        }
    }
    // The same place in the full-resolution canvas: (640, 512) at factor 2 is (1280, 1024). The
    // growth goes along with it, since the position already counts from the enlarged composition's
    // origin.
    const QPoint fullPos(m_factor * at.x(), m_factor * at.y());
    if (!full || !m_compositionThread->queueFrame(full, fullPos, hint, growth))
        return false;
    full = nullptr;
    return true;
}

// Replaces the kernel image with a larger one, so pointers to the old one must be fetched again
// afterwards, as insertFrame does.
void MvGsManipVideoRect::growDisplay(const stitchgeometry::Growth& growth)
{
    iRKKernelImage* old = kernelImage();
    if (growth.isNull() || !old)
        return;
    const QSize size = old->getSize() + growth.added;
    // Copied before the kernel image is replaced below.
    std::unique_ptr<RkImage> content(fragment(QRect()));
    auto* grown = new RKKernelImage(size.width(), size.height(), old->getChannelNum(),
                                    RkImage::BitDepth(old->getBitDepth()));
    // The unpainted colour, not white: the seam weight counts white as painted.
    grown->initialize(QColor(254, 255, 255), false);
    RkKernelData::getInstance()->setImage(grown);
    grown->enableConnections(true, 0);
    if (content)
        grown->update(content.get(), growth.shift, true);
    // Old content and live image move by the same shift, so they stay aligned: with a shift of
    // 100, a live x of -40 becomes 60.
    if (!growth.shift.isNull() && m_liveImage)
        m_liveImage->moveBy(growth.shift.x(), growth.shift.y());
    if (QGraphicsView* view = firstView()) {
        const double s = RkGsEditor::getInstance()->scale();
        const QRectF rect(0, 0, size.width() * s, size.height() * s);
        view->setSceneRect(rect);
        view->setMaximumSize(rect.size().toSize());
        if (auto* frame = qobject_cast<QFrame*>(view->parentWidget())) {
            // Centres the view in its frame: 800 in 1000 starts at 100. A 1200 wide view would
            // start at -100, so it is set to 0 with the frame's width and scrolls.
            int x = (frame->width() - view->width()) / 2, y = (frame->height() - view->height()) / 2;
            int w = view->width(), h = view->height();
            if (x < 0) {
                x = 0;
                w = frame->width();
            }
            if (y < 0) {
                y = 0;
                h = frame->height();
            }
            view->setGeometry(x, y, w, h);
        }
    }
    centerOnLive();
}

void MvGsManipVideoRect::cropToPainted()
{
    std::unique_ptr<RkImage> whole(fragment(QRect()));
    if (!whole)
        return;
    const MvPaintedBounds b = findPaintedBounds(*whole);
    // Without worthwhile bounds the uncropped panorama stays as the published media.
    if (!b.worthCropping())
        return;
    // The bounds are inclusive: left 100 and right 739 give 640 columns.
    auto* crop = new RkImage(b.right - b.left + 1, b.bottom - b.top + 1, whole->getChannelNum(), whole->getBitDepth());
    whole->setRoi(b.left, b.top, crop->getWidth(), crop->getHeight());
    m_engine->convertImage(whole.get(), crop);
    const QSizeF u = m_devices->getLiveUmPerPixel();
    double gamma = m_devices->getCameraParam(kParamGamma).toDouble();
    if (gamma <= 0)
        gamma = 1.0;
    RkImageTools::getInstance()->setImageAsNewMedia(crop, QPointF(u.width(), u.height()), 1.0 / gamma,
                                                    QStringLiteral("Panorama"));
    // The crop became new media, so the camera fills in the media information once more.
    if (RkPhotoDevice* camera = m_devices->getActiveCamera()) {
        RkMediaInfo info = RkKernelData::getInstance()->getMediaInfo();
        camera->updateMediaInfo(info);
        RkKernelData::getInstance()->setMediaInfo(info);
    }
}

void MvGsManipVideoRect::dragStarted(const QPoint& screenPos)
{
    m_lastMousePos = screenPos;
    if (m_painting && hasCamera())
        setMode(false);
    // Set directly as well, since setMode is skipped when the tool was not painting.
    m_recovery = true;
    // While this is set, placeFrame ignores movement and does not search for a fit by itself.
    m_dragging = true;
    // Comes after setMode, whose recovery text it replaces.
    showHelp(livecompmessages::manual());
}

void MvGsManipVideoRect::dragMoved(const QPoint& screenPos)
{
    m_lastMousePos = screenPos;
    if (m_liveImage)
        m_liveImage->setWhiteRect(QRect());
    // Zero stands for "no fit yet", and any move invalidates the previous fit.
    m_manualFitPos = QPointF(0, 0);
    // Each move restarts the 200 ms, so the search does not run while the mouse keeps moving.
    m_mouseStopTimer.start(200);
}

void MvGsManipVideoRect::slotMouseStopTimeout()
{
    // The timer repeats, so it is stopped to get one search per rest.
    m_mouseStopTimer.stop();
    QRect rect;
    int edge = 4;
    // The position goes straight into m_manualFitPos, where dragEnded picks it up.
    const bool found = findFit(m_manualFitPos, rect, edge, QSize());
    const QPointF p = livePos();
    // Turns the strip from composition coordinates into those of the live image.
    const QPoint shift(-qRound(p.x()), -qRound(p.y()));
    rect.translate(shift);
    if (found) {
        showHelp(livecompmessages::manualFit());
        if (m_liveImage)
            m_liveImage->setWhiteRect(rect);
    }
}

void MvGsManipVideoRect::dragEnded(const QPoint& screenPos)
{
    m_lastMousePos = screenPos;
    m_dragging = false;
    if (m_liveImage)
        m_liveImage->setWhiteRect(QRect());
    // Releasing the button before a search has run leaves zero here, and the tool stays in
    // recovery.
    if (std::abs(m_manualFitPos.x()) < 1e-12 && std::abs(m_manualFitPos.y()) < 1e-12) {
        if (hasCamera())
            setMode(false);
    } else {
        setLivePos(m_manualFitPos);
        centerOnLive();
        // Painting starts at the fitted place, and the next frame with state 1 is inserted there.
        setMode(true);
    }
    m_manualFitPos = QPointF(0, 0);
    // A search still due must not run after the drag has ended.
    m_mouseStopTimer.stop();
}
