/*
 * Runs one progress display at a time, driven either by a 100 ms timer (timed mode) or by calls of
 * slotSetProgress() (value mode). Both compute a percentage and pass it to updatePixmap(), which
 * picks the ring picture, updates the time box and places the ring again. Starting a run first
 * breaks the one before it, and a run ends in breakProgress(), which removes the ring and then
 * reports the stop. The scene can delete the ring during a run; the item pointers are then null
 * and the run goes on without a picture.
 */
#include "mvprogressindicator.h"

#include "mvlookhelpers.h"
#include "mvscale.h"
#include "rkgseditor.h"

#include <QBrush>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGraphicsPixmapItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QPen>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <climits>
#include <functional>
#include <cmath>

namespace {

// The ring lives in the editor's scene graph, which deletes it with the editor window's frame;
// the indicator then forgets its items instead of keeping dangling pointers.
class RingItem : public QGraphicsPixmapItem
{
public:
    RingItem(const QPixmap& picture, std::function<void()> onDestroyed)
        : QGraphicsPixmapItem(picture), m_onDestroyed(std::move(onDestroyed))
    {
    }
    ~RingItem() override { m_onDestroyed(); }
    RingItem(const RingItem&) = delete;
    RingItem& operator=(const RingItem&) = delete;

private:
    std::function<void()> m_onDestroyed;
};

QPixmap ringPicture(int step)
{
    return QPixmap(QStringLiteral(":/morvaleresources/indicator%1.png").arg(step));
}

int roundHalfUp(double value)
{
    return int(std::floor(value + 0.5));
}

} // namespace

MvProgressIndicator* MvProgressIndicator::theInstance = nullptr;

MvProgressIndicator* MvProgressIndicator::getInstance()
{
    if (!theInstance)
        theInstance = new MvProgressIndicator;
    return theInstance;
}

MvProgressIndicator::MvProgressIndicator() : m_font(QGuiApplication::font())
{
    // setPixelSize() takes only positive sizes. The metrics come after it because they measure the
    // font as it is when they are built.
    m_font.setPixelSize(qMax(1, int(12 * readScalingFactor())));
    m_fontMetrics = new QFontMetrics(m_font);
}

MvProgressIndicator::~MvProgressIndicator()
{
    delete m_fontMetrics;
}

bool MvProgressIndicator::isGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void MvProgressIndicator::processPendingEvents()
{
    // Clicks and keys stay queued, so drawing the ring from inside a long job cannot start another
    // action of the user.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool MvProgressIndicator::startProgress(unsigned int durationMs, bool processEvents)
{
    if (!isGuiThread())
        return false;
    // Ends a running display, including its signalProgressStopped, before any field is set; called
    // later it would clear the new values.
    breakProgress(true);
    m_timedMode = true;
    m_elapsed = 0;
    m_remaining = 0;
    if (!m_timer) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, &MvProgressIndicator::slotTimerTimeout);
        m_timer->setSingleShot(false);
        m_timer->setInterval(kTimeoutInterval);
    }
    m_startValue = 0;
    m_endValue = 0;
    m_range = 0;
    m_duration = durationMs;
    m_running = true;
    m_step = 0;
    if (!m_ringItem) {
        createRing(false);
        if (processEvents)
            processPendingEvents();
    }
    m_timer->start();
    return true;
}

bool MvProgressIndicator::startProgress(double start, double end, bool processEvents, int seconds, bool withCancel)
{
    // Refused before the old run is broken, so a failed start leaves that run as it is. The range
    // must not be near zero because the percentage divides by it.
    if (!isGuiThread() || std::fabs(end - start) < 1e-4)
        return false;
    breakProgress(true);
    m_timedMode = false;
    m_running = true;
    m_startValue = start;
    m_endValue = end;
    m_range = end - start;
    m_duration = 0;
    m_elapsed = 0;
    m_remaining = seconds * 1000;
    m_accumulated = 0;
    m_progressValue = start;
    m_withCancel = withCancel;
    if (!m_ringItem) {
        createRing(true);
        if (processEvents)
            processPendingEvents();
    }
    m_clock.restart();
    return true;
}

void MvProgressIndicator::createRing(bool withTimeBox)
{
    m_ringItem = new RingItem(ringPicture(0), [this] {
        m_ringItem = nullptr;
        m_timeBoxItem = nullptr;
        m_timeTextItem = nullptr;
        m_cancelProxy = nullptr;
    });
    if (withTimeBox) {
        m_timeBoxItem = new QGraphicsRectItem(m_ringItem);
        m_timeBoxItem->setBrush(QColor(160, 160, 160));
        m_timeBoxItem->setPen(QPen(QColor(49, 49, 49), 1));
        m_timeBoxItem->setOpacity(0.6);
        m_timeTextItem = new QGraphicsSimpleTextItem(m_timeBoxItem);
        m_timeTextItem->setFont(m_font);
        m_timeTextItem->setPos(4, 4);

        auto* cancelButton = new QPushButton(tr("Cancel"));
        cancelButton->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        cancelButton->setStyleSheet(buildScaledStyleSheet(readScalingFactor()));
        connect(cancelButton, &QPushButton::clicked, this, &MvProgressIndicator::slotCancelClicked);
        // Child of the ring, so it moves and dies with it. It stays hidden until a progress report
        // leaves three seconds or more and the caller asked for it.
        m_cancelProxy = new QGraphicsProxyWidget(m_ringItem);
        m_cancelProxy->setWidget(cancelButton);
        m_cancelProxy->hide();
    }
    placeRing();
    m_ringItem->setFlag(QGraphicsItem::ItemIgnoresTransformations);
    m_ringItem->setZValue(5000);
    m_ringItem->setVisible(true);
}

// Called again at each new picture, so the ring follows a resized view during the run.
void MvProgressIndicator::placeRing()
{
    RkGsEditor* editor = RkGsEditor::getInstance();
    QGraphicsItem* frame = editor->getEditorWindowFrame();
    QGraphicsItem* parent = frame ? frame : static_cast<QGraphicsItem*>(editor);
    if (m_ringItem->parentItem() != parent)
        m_ringItem->setParentItem(parent);

    const QSize ring = m_ringItem->pixmap().size();
    if (frame) {
        m_ringItem->setPos(-ring.width() / 2, -ring.height() / 2);
        return;
    }
    QGraphicsScene* scene = editor->scene();
    if (scene && !scene->views().isEmpty()) {
        QGraphicsView* view = scene->views().first();
        // Computed in view pixels, then mapped through the scene to the editor: a 40-pixel ring in
        // an 800 x 600 view starts at (380, 280).
        const QPoint centre(int((view->width() - ring.width()) * 0.5), int((view->height() - ring.height()) * 0.5));
        m_ringItem->setPos(editor->mapFromScene(view->mapToScene(centre)));
        return;
    }
    // The ring ignores the zoom, so its size is divided by the scale: at scale 2 a 40-pixel ring
    // counts as 20, and in an area 1000 wide it starts at 490.
    const double scale = editor->scale();
    const QRectF area = editor->boundingRect();
    m_ringItem->setPos((area.width() - ring.width() / scale) * 0.5, (area.height() - ring.height() / scale) * 0.5);
}

void MvProgressIndicator::slotTimerTimeout()
{
    // Counts ticks, not real time: a duration of 250 ends at the third tick with 120 percent. With
    // duration 0 the percentage is -1, which makes the ring spin and never ends the run.
    m_elapsed += kTimeoutInterval;
    const int percent = m_duration == 0 ? -1 : int(m_elapsed * 100.0 / m_duration);
    updatePixmap(percent, -1);
    if (percent >= 100)
        breakProgress(true);
}

void MvProgressIndicator::slotSetProgress(double value, bool aForceRepaint)
{
    if (!m_running || m_timedMode)
        return;
    // Values that step back are dropped before the clock restarts, so the time they took still
    // counts for the next accepted value.
    const bool forward = m_range >= 0;
    if (forward ? value < m_progressValue : value > m_progressValue)
        return;

    const int t = int(m_clock.elapsed());
    m_clock.restart();
    const double distance = std::fabs(value - m_progressValue);
    if (forward ? value >= m_endValue : value <= m_endValue) {
        m_progressValue = m_endValue;
        m_remaining = 0;
    } else if (distance > 0) {
        // Distance left times the time per unit of the latest advance: from 0 to 10 of 100 in 2000
        // ms leaves 90 * 2000 / 10 = 18000 ms. The cap matters because converting a double beyond
        // int's range is undefined.
        const double remaining = std::fabs(m_endValue - value) * (double(t) + m_accumulated) / distance;
        m_remaining = remaining >= INT_MAX ? INT_MAX : int(remaining);
        m_progressValue = value;
        m_accumulated = 0;
    } else {
        // No advance: the estimate runs down, and the waiting time is saved so that the next
        // advance is measured over the whole pause.
        if (m_remaining > 0)
            m_remaining = qMax(0, m_remaining - t);
        m_accumulated += t;
    }

    const int percent = getProgressPercent();
    updatePixmap(percent, m_remaining);
    if (aForceRepaint && isGuiThread())
        processPendingEvents();
    if (percent >= 100)
        breakProgress(true);
}

int MvProgressIndicator::getProgressPercent() const
{
    if (m_timedMode && m_duration > 0)
        return qMin(100, int(m_elapsed * 100.0 / m_duration));
    if (std::fabs(m_range) <= 1e-6)
        return 0;
    // Falling runs work too, as both signs cancel: 100 to 0 at 75 gives -25 / -100, 25 percent.
    // Rounding turns 99.5 into 100, which ends the run.
    return qMin(100, roundHalfUp((m_progressValue - m_startValue) / m_range * 100.0));
}

void MvProgressIndicator::updatePixmap(int percent, int remainingMs)
{
    if (percent < 0) {
        // Spinning shows pictures 0 to 12 in turn, one round in 13 ticks or 1.3 seconds.
        m_step = m_step >= kPixmapSteps ? 0 : m_step + 1;
    } else {
        if (m_timeTextItem)
            showTimeBox(remainingMs);
        const int step = qMin(kPixmapSteps, roundHalfUp(percent * double(kPixmapSteps) / 100.0));
        // The ring only fills: 50 percent gives picture 6, and 55 gives 6.6, so 7. An unchanged
        // step needs no redraw, but the time box above has already been updated.
        if (step <= m_step)
            return;
        m_step = step;
    }
    if (!m_ringItem)
        return;
    m_ringItem->setPixmap(ringPicture(m_step));
    placeRing();
}

void MvProgressIndicator::showTimeBox(int remainingMs)
{
    if (remainingMs < 3000) {
        m_timeBoxItem->hide();
        if (m_withCancel)
            m_cancelProxy->hide();
        return;
    }
    // 125000 ms reads "2m:5s".
    const QString text = QStringLiteral("%1m:%2s").arg(remainingMs / 60000).arg((remainingMs % 60000) / 1000);
    m_timeTextItem->setText(text);
    const QSizeF box = QSizeF(m_fontMetrics->boundingRect(text).size()) + QSizeF(8, 8);
    const QSizeF ring = m_ringItem->pixmap().size();
    m_timeBoxItem->setRect(QRectF(QPointF(0, 0), box));
    m_timeBoxItem->setPos((ring.width() - box.width()) * 0.5, ring.height() + 4);
    m_timeBoxItem->show();
    if (m_withCancel) {
        const QSizeF button = m_cancelProxy->size();
        m_cancelProxy->setPos((ring.width() - button.width()) * 0.5, m_timeBoxItem->pos().y() + box.height() + 4);
        m_cancelProxy->show();
    }
}

void MvProgressIndicator::breakProgress(bool processEvents)
{
    if (!m_running)
        return;
    const int percent = getProgressPercent();
    const double value = m_progressValue;
    m_startValue = 0;
    m_endValue = 0;
    m_range = 0;
    m_duration = 0;
    m_elapsed = 0;
    if (m_cancelProxy)
        m_cancelProxy->hide();
    if (m_timer) {
        m_timer->stop();
        m_timer->disconnect(this);
        // This may run inside the timer's own timeout.
        m_timer->deleteLater();
        m_timer = nullptr;
    }
    if (m_ringItem) {
        delete m_timeTextItem;
        delete m_cancelProxy;
        delete m_ringItem; // forgets the box with the other items
        m_timeTextItem = nullptr;
        m_cancelProxy = nullptr;
        if (processEvents && isGuiThread())
            processPendingEvents();
    }
    m_timedMode = false;
    m_running = false;
    m_step = 0;
    // Sent last, with the state already cleared, so a listener may start a new run at once.
    emit signalProgressStopped(percent, value);
}

void MvProgressIndicator::slotCancelClicked()
{
    // Reported after the click has been handled, so a listener may end the run and the button.
    QCoreApplication::postEvent(this, new QEvent(kCancelEvent));
}

void MvProgressIndicator::customEvent(QEvent* event)
{
    if (event->type() == kCancelEvent)
        emit signalCancelClicked();
}
