// Frames of the z-stack controller: the analysed live frames, taking layers, the preview results
// and the layer counter over the image.
#include "mvgsmanipzvideorect.h"

#include "mvedfcreatorthread.h"
#include "mvguizstacking.h"
#include "mvzstackingprocthread.h"
#include "mvzstackverdict.h"

#include <irkkernelimage.h>
#include <mvdevicesetmanager.h>
#include <mvguimainwindowbase.h>
#include <rkevent.h>
#include <rkgseditor.h>
#include <rkimage.h>
#include <rkkerneldata.h>

#include <QApplication>
#include <QBrush>
#include <QFontMetricsF>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QMessageBox>
#include <QPen>
#include <QRadioButton>

namespace {

constexpr int kParamState = 4;

} // namespace

// Two kinds of events arrive here: analysed live frames, which go to handleFrame(), and composed
// previews, which are shown beside the live picture.
void MvGsManipZVideoRect::customEvent(QEvent* event)
{
    if (int(event->type()) == int(PreviewReadyEvent::kType)) {
        if (auto* frame = dynamic_cast<MvZStackFrameEvent*>(event))
            handleFrame(frame);
        return;
    }
    if (event->type() != RkEvent::FrameTransfer)
        return;
    auto* data = static_cast<FrameData*>(static_cast<RkEvent*>(event)->data());
    if (!data)
        return;
    // The pointer is moved out of data, so the record no longer refers to the picture deleted
    // below. Outside a recording the picture is dropped, so a late preview does not appear after
    // the stop.
    RkImage* image = data->image;
    data->image = nullptr;
    iRKKernelImage* kernelImage = RkKernelData::getInstance()->getImage();
    if (image && m_recording && kernelImage) {
        // Passing the same number as done and total shows a plain layer count without the bar.
        updateOverlay(int(data->frame), int(data->frame));
        kernelImage->setBuddyImage(image, iRKKernelImage::BuddyLeft, true);
    }
    delete image;
}

// Averages up to ten intervals: at 40 ms each the label shows 1000 / 40 = 25. The lower limit of 1
// ms prevents a division by zero.
void MvGsManipZVideoRect::showFrameRate()
{
    const int elapsed = int(m_rateClock.restart());
    m_rateRing[m_ratePos] = elapsed;
    m_rateCount = qMin(m_rateCount + 1, 10);
    int sum = 0;
    for (int i = 0; i < m_rateCount; ++i)
        sum += m_rateRing[i];
    const int mean = qMax(1, sum / m_rateCount);
    m_ratePos = (m_ratePos + 1) % 10;
    if (QLabel* label = m_mainWindow ? m_mainWindow->getLiveFpsLabel() : nullptr)
        label->setText(QString::number(1000 / mean));
}

void MvGsManipZVideoRect::handleFrame(MvZStackFrameEvent* event)
{
    // Keeps m_busy, which the frame thread shares by pointer, raised for the whole call; the
    // destructor lowers it on the early returns too.
    struct BusyScope
    {
        std::atomic<bool>& flag;
        explicit BusyScope(std::atomic<bool>& f) : flag(f) { flag = true; }
        ~BusyScope() { flag = false; }
    } busy(m_busy);
    ++m_handledFrames;
    // A negative rate means the event brings none, so the rate is measured here instead.
    if (event->theFrameRate >= 0) {
        if (QLabel* label = m_mainWindow ? m_mainWindow->getLiveFpsLabel() : nullptr)
            label->setText(QString::number(double(event->theFrameRate), 'f', 2));
    } else {
        showFrameRate();
    }
    MvZStackVerdict* verdict = event->verdict();
    // Borrowed frames and frames without picture stay with the event, which frees what it owns.
    if (!verdict || !verdict->reduced || !event->ownedImage())
        return;
    if (!m_devices->getActiveCamera() || m_devices->getCameraParam(kParamState).toInt() == 0)
        return;
    // The live picture is updated before layers are chosen, so frames that are not taken still
    // show.
    if (iRKKernelImage* image = RkKernelData::getInstance()->getImage())
        image->updateWithFrame(verdict->reduced, 0, true, true);
    // Apart from the changed flag, the state must be exactly kWindow; another bit beside it rules
    // the frame out as a layer.
    if ((verdict->state & ~MvZStackVerdict::kChanged) != MvZStackVerdict::kWindow)
        return;
    if (m_takeNext) {
        m_takeNext = false;
    } else if (m_recording && (verdict->state & MvZStackVerdict::kChanged)) {
        if (m_frameThread)
            m_frameThread->requestReset();
    } else {
        return;
    }
    // From here on takeFrame() is responsible for both pictures, and the event no longer is.
    RkImage* reduced = event->takeReduced();
    takeFrame(reduced, event->takeImage());
}

void MvGsManipZVideoRect::takeFrame(RkImage* reduced, RkImage* full)
{
    // The threads are created with the first layer because their window sizes depend on its
    // pictures: a full width of 2448 gives 12, a reduced width of 612 the minimum of 5.
    if (!m_preview) {
        const bool precise = m_panel->ui().theRBPrecise->isChecked();
        const int d = windowSize(reduced->getWidth());
        m_preview = new MvEdfCreatorThread(this, d, d, true, precise);
        if (m_factor > 1) {
            const int fd = windowSize(full->getWidth());
            m_full = new MvEdfCreatorThread(this, fd, fd, false, precise);
        }
    }
    // At factor 1 the preview thread composes the full frames and is the full-resolution thread.
    if (m_factor <= 1) {
        delete full;
        full = nullptr;
    }
    // Above 85 percent only this layer is dropped and its pictures freed; layers already added
    // stay and the recording goes on.
    if (RkImage::getAllocatedMemoryPercent() > 85) {
        delete reduced;
        delete full;
        QMessageBox::warning(m_mainWindow, tr("Low memory"), tr("Too much image memory used. Cannot use more layers."),
                             QMessageBox::Ok);
        return;
    }
    // The full-resolution thread goes first: if it refuses the layer, the preview does not get it
    // either and so shows none that the result lacks. A picture passed to addFrame() is not
    // deleted here.
    if (full && m_full && !m_full->addFrame(full)) {
        delete reduced;
        return;
    }
    m_preview->addFrame(reduced);
}

void MvGsManipZVideoRect::updateOverlay(int done, int total)
{
    RkGsEditor* editor = RkGsEditor::getInstance();
    if (!m_overlayBox) {
        const QPen pen(QBrush(QColor(49, 49, 49)), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        m_overlayBox = new QGraphicsRectItem(-50, -20, 100, 20, editor);
        m_overlayBox->setBrush(QColor(160, 160, 160));
        m_overlayBox->setPen(pen);
        m_overlayBar = new QGraphicsRectItem(0, -20, 0, 20, editor);
        m_overlayBar->setBrush(Qt::white);
        m_overlayBar->setPen(Qt::NoPen);
        m_overlayText = new QGraphicsSimpleTextItem(editor);
        QFont font = QApplication::font();
        font.setPixelSize(12);
        m_overlayText->setFont(font);
        m_overlayText->setBrush(QColor(0, 0, 49));
        for (QGraphicsItem* item : {static_cast<QGraphicsItem*>(m_overlayBox), static_cast<QGraphicsItem*>(m_overlayBar),
                                    static_cast<QGraphicsItem*>(m_overlayText)}) {
            // The items ignore the editor's scale, so their sizes are screen pixels while their
            // positions are editor units. That is why offsets below are divided by s: at scale
            // 0.5, 20 pixels are 40 units.
            item->setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
            item->setOpacity(0.6);
        }
    }
    const QRectF bounds = editor->boundingRect();
    const double w = bounds.width(), h = bounds.height();
    const double s = editor->scale() > 0 ? editor->scale() : 1.0;
    m_overlayBox->setPos(w * 0.5, h - 20 / s);
    // done = 2 and total = 5 give 2 * 100 / 4 = 50, half the width of the box. The test on total
    // avoids a division by zero at 1.
    m_overlayBar->setRect(0, -20, total > 1 ? done * 100 / (total - 1) : 0, 20);
    m_overlayBar->setVisible(done != total);
    m_overlayBar->setPos((w - 100 / s) * 0.5, h - 20 / s);
    // done = 0 keeps the text as it is; slotEditorScaleChanged() uses this to move the counter
    // without knowing its number.
    if (done > 0)
        m_overlayText->setText(done == total ? QString::number(total) : QStringLiteral("%1/%2").arg(done).arg(total));
    const double textWidth = m_overlayText->boundingRect().width();
    m_overlayText->setPos((w - textWidth / s) * 0.5, h - 36 / s);
}

void MvGsManipZVideoRect::removeOverlay()
{
    // Setting the pointers to null lets updateOverlay() create the items again and makes a second
    // call harmless.
    delete m_overlayBox;
    delete m_overlayBar;
    delete m_overlayText;
    m_overlayBox = m_overlayBar = nullptr;
    m_overlayText = nullptr;
}

void MvGsManipZVideoRect::slotEditorScaleChanged()
{
    if (m_overlayBox)
        updateOverlay(0, 0);
}
