/*
 * Runs the shared progress indicator inside the shared scene editor and checks its ring, its time
 * box, its Cancel button and its signals. A run is either timed, moved on by timer ticks, or
 * valued, moved on by slotSetProgress; both report their end through signalProgressStopped with
 * percent and value. Ticks are called directly and time is moved through the fake clock, so nearly
 * every test goes without waiting. Indicator and editor outlive the tests, so the fixture stops
 * any run and takes the editor out of its scene again.
 */
#include "fakeclock.h"
#include "guitestenv.h"
#include "mvprogressindicator.h"
#include "rkgseditor.h"

#include <gtest/gtest.h>

#include <QGraphicsPixmapItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>

namespace {

// Through a pixmap, as the ring shows it: premultiplying rounds the pictures' soft edges.
QImage picture(int step)
{
    // Same format as in ringShows, because QImage counts images of different formats as unequal.
    return QPixmap(QStringLiteral(":/morvaleresources/indicator%1.png").arg(step)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The indicator drawn into the scene editor's scene, as in the image workspace.
class ProgressIndicatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        guitest::freshProfile();
        m_editor = RkGsEditor::getInstance();
        m_scene.addItem(m_editor);
        m_indicator = MvProgressIndicator::getInstance();
        // The indicator is shared between tests, so a run left over from an earlier one is ended
        // before the test starts.
        m_indicator->breakProgress(false);
    }
    void TearDown() override
    {
        m_indicator->breakProgress(false);
        // The editor outlives every scene.
        m_editor->removeEditorWindow();
        // One test scales the editor to 2.0, which would shift positions in later tests.
        m_editor->setScale(1.0);
        // A scene deletes the items it still holds when it is destroyed, so the shared editor has
        // to leave m_scene before the fixture goes.
        m_scene.removeItem(m_editor);
    }

    // Looks only among the direct children of the window frame, or of the editor when there is no
    // frame. A ring that hangs elsewhere counts as missing, so a non-null result also tells that
    // it has the right parent.
    QGraphicsPixmapItem* ring() const
    {
        QGraphicsItem* frame = m_editor->getEditorWindowFrame();
        const auto children = (frame ? frame : static_cast<QGraphicsItem*>(m_editor))->childItems();
        for (QGraphicsItem* item : children) {
            if (auto* pixmap = dynamic_cast<QGraphicsPixmapItem*>(item))
                return pixmap;
        }
        return nullptr;
    }
    // Searches the ring's descendants level by level, so an item nested inside another is found as
    // well. Returns null when there is no ring or no item of that type.
    template <typename Item>
    Item* ringChild() const
    {
        QList<QGraphicsItem*> pending = ring() ? ring()->childItems() : QList<QGraphicsItem*>();
        while (!pending.isEmpty()) {
            QGraphicsItem* item = pending.takeFirst();
            if (auto* found = dynamic_cast<Item*>(item))
                return found;
            pending += item->childItems();
        }
        return nullptr;
    }
    bool ringShows(int step) const { return ring() && ring()->pixmap().toImage().convertToFormat(QImage::Format_ARGB32) == picture(step); }
    // Calls the timer slot by name through the meta-object system. Object and caller share a
    // thread, so the slot has finished when the call returns and the checks can follow at once.
    void tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            QMetaObject::invokeMethod(m_indicator, "slotTimerTimeout");
    }

    FakeClock m_clock;
    QGraphicsScene m_scene;
    // Both pointers are borrowed from getInstance() and must not be deleted here.
    RkGsEditor* m_editor = nullptr;
    MvProgressIndicator* m_indicator = nullptr;
};

// A duration of zero runs without an end. There are thirteen pictures, 0 to 12, so twelve ticks
// reach the last one and the thirteenth starts over at 0.
TEST_F(ProgressIndicatorTest, EndlessSpinRunsThroughAllPictures)
{
    ASSERT_TRUE(m_indicator->startProgress(0u, false));
    ASSERT_NE(ring(), nullptr);
    EXPECT_TRUE(ringShows(0));
    EXPECT_EQ(ring()->zValue(), 5000);
    // With this flag the ring keeps its size on screen however far the view or the editor is
    // zoomed.
    EXPECT_TRUE(ring()->flags() & QGraphicsItem::ItemIgnoresTransformations);
    for (int step = 1; step <= 12; ++step) {
        tick();
        EXPECT_TRUE(ringShows(step)) << step;
    }
    tick();
    EXPECT_TRUE(ringShows(0));
    // More than two further rounds, to show that the run does not end after a number of ticks.
    tick(30);
    EXPECT_TRUE(m_indicator->isRunning());

    QSignalSpy stopped(m_indicator, &MvProgressIndicator::signalProgressStopped);
    m_indicator->breakProgress(false);
    EXPECT_FALSE(m_indicator->isRunning());
    EXPECT_EQ(ring(), nullptr);
    EXPECT_EQ(stopped.count(), 1);
}

// Ten ticks fill 1000, so each adds 10 percent. After five the run is at 50 percent, and half of
// twelve steps is picture 6; after nine it still runs, and the tenth ends it.
TEST_F(ProgressIndicatorTest, TimedRunEndsAfterTenTicks)
{
    QSignalSpy stopped(m_indicator, &MvProgressIndicator::signalProgressStopped);
    ASSERT_TRUE(m_indicator->startProgress(1000u, false));
    tick(5);
    EXPECT_EQ(m_indicator->getProgressPercent(), 50);
    EXPECT_TRUE(ringShows(6));
    tick(4);
    EXPECT_TRUE(m_indicator->isRunning());
    tick();
    EXPECT_FALSE(m_indicator->isRunning());
    ASSERT_EQ(stopped.count(), 1);
    EXPECT_EQ(stopped.first().at(0).toInt(), 100);
}

TEST_F(ProgressIndicatorTest, TimedRunEndsOnItsOwnTimer)
{
    QSignalSpy stopped(m_indicator, &MvProgressIndicator::signalProgressStopped);
    ASSERT_TRUE(m_indicator->startProgress(300u, false));
    // No tick() here: wait() runs the event loop, so the indicator's real timer has to bring the
    // run to its end.
    ASSERT_TRUE(stopped.wait(5000));
    EXPECT_EQ(stopped.first().at(0).toInt(), 100);
}

// The range runs from 10 down to 0, so forward means smaller: 8 is 20 percent of the way, and 9
// afterwards would go back and is dropped. Reaching the end value stops the run without a call to
// breakProgress.
TEST_F(ProgressIndicatorTest, NegativeRangeAcceptsForwardValuesOnly)
{
    QSignalSpy stopped(m_indicator, &MvProgressIndicator::signalProgressStopped);
    ASSERT_TRUE(m_indicator->startProgress(10.0, 0.0, false, 60, false));
    m_indicator->slotSetProgress(8.0);
    EXPECT_DOUBLE_EQ(m_indicator->getProgressValue(), 8.0);
    EXPECT_EQ(m_indicator->getProgressPercent(), 20);
    m_indicator->slotSetProgress(9.0);
    EXPECT_DOUBLE_EQ(m_indicator->getProgressValue(), 8.0);
    m_indicator->slotSetProgress(0.0);
    ASSERT_EQ(stopped.count(), 1);
    EXPECT_EQ(stopped.first().at(0).toInt(), 100);
    EXPECT_DOUBLE_EQ(stopped.first().at(1).toDouble(), 0.0);
}

TEST_F(ProgressIndicatorTest, RemainingTimeFromTheRateAndCountedDownOnStalls)
{
    ASSERT_TRUE(m_indicator->startProgress(0.0, 100.0, false, 0, false));
    auto* text = ringChild<QGraphicsSimpleTextItem>();
    ASSERT_NE(text, nullptr);

    // 10 units in 20 s: the other 90 take 180 s.
    m_clock.advance(20000);
    m_indicator->slotSetProgress(10.0);
    EXPECT_EQ(text->text(), QLatin1String("3m:0s"));

    // The same value again counts down by the time passed.
    m_clock.advance(61500);
    // Without progress there is no new rate, so the last estimate is reduced: 180000 - 61500 =
    // 118500 ms, shown as 1m:58s.
    m_indicator->slotSetProgress(10.0);
    EXPECT_EQ(text->text(), QLatin1String("1m:58s"));
    m_clock.advance(200000);
    m_indicator->slotSetProgress(10.0);
    // The 200000 ms are more than the 118500 ms left, so the box is hidden.
    EXPECT_FALSE(ringChild<QGraphicsRectItem>()->isVisible());

    // The stalled time joins the next estimate: 20 units in 1000 + 261500 ms.
    m_clock.advance(1000);
    m_indicator->slotSetProgress(30.0);
    // 262500 ms for 20 units are 13125 ms a unit, and the remaining 70 units take 918750 ms, shown
    // as 15m:18s.
    EXPECT_EQ(text->text(), QStringLiteral("%1m:%2s").arg(918750 / 60000).arg((918750 % 60000) / 1000));
}

TEST_F(ProgressIndicatorTest, RemainingNeverBelowZero)
{
    ASSERT_TRUE(m_indicator->startProgress(0.0, 10.0, false, 4, true));
    // Five calls at the start value let 15 s pass with no progress, so there is no rate to
    // estimate from and the box stays hidden.
    for (int i = 0; i < 5; ++i) {
        m_clock.advance(3000);
        m_indicator->slotSetProgress(0.0);
    }
    auto* box = ringChild<QGraphicsRectItem>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isVisible());
    // Progress after the stalls still estimates from the time they took.
    m_clock.advance(0);
    // The first 5 units are charged with the 15 s of the stalls, which leaves another 15 s for the
    // other 5 and brings the box back.
    m_indicator->slotSetProgress(5.0);
    EXPECT_TRUE(box->isVisible());
}

TEST_F(ProgressIndicatorTest, TimeBoxAndCancelHideBelowThreeSeconds)
{
    ASSERT_TRUE(m_indicator->startProgress(0.0, 100.0, false, 100, true));
    auto* box = ringChild<QGraphicsRectItem>();
    auto* proxy = ringChild<QGraphicsProxyWidget>();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(proxy, nullptr);
    EXPECT_FALSE(proxy->isVisible());

    m_clock.advance(3000);
    // Exactly 3000 ms still counts as enough to show box and button; only less hides them.
    m_indicator->slotSetProgress(50.0); // 3000 ms left
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(proxy->isVisible());
    EXPECT_EQ(ringChild<QGraphicsSimpleTextItem>()->text(), QLatin1String("0m:3s"));
    // Below the ring comes the box and below that the button, each with a gap of at least 4. The
    // box is centred under the ring to within half a unit.
    EXPECT_GE(box->pos().y(), ring()->boundingRect().bottom() + 4);
    EXPECT_GE(proxy->pos().y(), box->pos().y() + box->rect().height() + 4);
    EXPECT_NEAR(box->pos().x() + box->rect().width() / 2, ring()->boundingRect().width() / 2, 0.5);

    m_clock.advance(500);
    // The estimate uses the latest step alone: 10 units in 500 ms leave 40 units at 50 ms each.
    // The average over the whole run would give about 2333 ms.
    m_indicator->slotSetProgress(60.0); // 2000 ms left
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(proxy->isVisible());
}

TEST_F(ProgressIndicatorTest, RingNeverGoesBack)
{
    ASSERT_TRUE(m_indicator->startProgress(0.0, 100.0, false, 0, false));
    m_indicator->slotSetProgress(50.0);
    EXPECT_TRUE(ringShows(6));
    // 52 percent of twelve steps is 6.24, which rounds to the picture already shown.
    m_indicator->slotSetProgress(52.0); // step 6 again
    EXPECT_TRUE(ringShows(6));
    m_indicator->slotSetProgress(55.0); // 6.6 rounds to 7
    EXPECT_TRUE(ringShows(7));
}

// The click only posts an event, and signalCancelClicked follows when that event is delivered.
// This lets a listener destroy the button without doing so inside the button's own click handling.
TEST_F(ProgressIndicatorTest, CancelIsReportedOnceAfterTheClick)
{
    ASSERT_TRUE(m_indicator->startProgress(0.0, 10.0, false, 100, true));
    auto* proxy = ringChild<QGraphicsProxyWidget>();
    ASSERT_NE(proxy, nullptr);
    auto* button = qobject_cast<QPushButton*>(proxy->widget());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QLatin1String("Cancel"));

    QSignalSpy cancelled(m_indicator, &MvProgressIndicator::signalCancelClicked);
    // The listener ends the run, which destroys the button it clicked.
    QObject::connect(m_indicator, &MvProgressIndicator::signalCancelClicked, m_indicator,
                     [this] { m_indicator->breakProgress(false); });
    button->click();
    EXPECT_EQ(cancelled.count(), 0);
    EXPECT_TRUE(m_indicator->isRunning());
    // Delivers just the posted cancel event, so no other pending event can influence the result.
    QCoreApplication::sendPostedEvents(m_indicator, MvProgressIndicator::kCancelEvent);
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_FALSE(m_indicator->isRunning());
    // The connection belongs to the shared indicator and its lambda holds this fixture. Left in
    // place it would call into a destroyed fixture on the next cancel.
    QObject::disconnect(m_indicator, &MvProgressIndicator::signalCancelClicked, m_indicator, nullptr);
}

TEST_F(ProgressIndicatorTest, SecondStartReportsTheFirstRun)
{
    ASSERT_TRUE(m_indicator->startProgress(0.0, 10.0, false, 0, false));
    m_indicator->slotSetProgress(5.0);
    QSignalSpy stopped(m_indicator, &MvProgressIndicator::signalProgressStopped);
    // Starting again ends the running progress first and reports how far it came, 50 percent at
    // value 5, before the new run begins.
    ASSERT_TRUE(m_indicator->startProgress(2000u, false));
    ASSERT_EQ(stopped.count(), 1);
    EXPECT_EQ(stopped.first().at(0).toInt(), 50);
    EXPECT_DOUBLE_EQ(stopped.first().at(1).toDouble(), 5.0);
    EXPECT_TRUE(m_indicator->isRunning());
}

TEST_F(ProgressIndicatorTest, RefusesOtherThreadsAndEmptyRanges)
{
    // A range of 0.00009 counts as empty and is refused.
    EXPECT_FALSE(m_indicator->startProgress(1.0, 1.00009, false, 0, false));
    EXPECT_FALSE(m_indicator->isRunning());

    // Both start as true, so that false can only come from the calls in the worker. The ranges
    // used there are valid, which leaves the thread as the reason for the refusal.
    bool timed = true;
    bool valued = true;
    QThread* worker = QThread::create([&] {
        timed = m_indicator->startProgress(100u, false);
        valued = m_indicator->startProgress(0.0, 1.0, false, 0, false);
    });
    worker->start();
    // The results are written by the worker and may be read only after it has finished.
    worker->wait();
    delete worker;
    EXPECT_FALSE(timed);
    EXPECT_FALSE(valued);
    EXPECT_FALSE(m_indicator->isRunning());
}

TEST_F(ProgressIndicatorTest, PercentRoundsHalfUp)
{
    ASSERT_TRUE(m_indicator->startProgress(0.0, 200.0, false, 0, false));
    m_indicator->slotSetProgress(1.0); // 0.5 %
    EXPECT_EQ(m_indicator->getProgressPercent(), 1);
    m_indicator->slotSetProgress(0.98); // going back: ignored
    EXPECT_DOUBLE_EQ(m_indicator->getProgressValue(), 1.0);
}

TEST_F(ProgressIndicatorTest, PlacedInTheWindowFrameWhenThereIsOne)
{
    m_editor->addEditorWindow();
    QGraphicsRectItem* frame = m_editor->getEditorWindowFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(m_indicator->startProgress(0u, false));
    ASSERT_EQ(ring()->parentItem(), frame);
    const QSize size = ring()->pixmap().size();
    // Half the size is subtracted, in whole pixels, so the ring's middle lies on the frame's
    // origin.
    EXPECT_EQ(ring()->pos(), QPointF(-size.width() / 2, -size.height() / 2));
    // A window that goes during the run takes the ring with it; the run goes on without a picture.
    m_editor->removeEditorWindow();
    // The ring was a child of the frame and went with it, so these ticks have to work without a
    // picture.
    tick(20);
    EXPECT_TRUE(m_indicator->isRunning());
    QSignalSpy stopped(m_indicator, &MvProgressIndicator::signalProgressStopped);
    m_indicator->breakProgress(true);
    EXPECT_EQ(stopped.count(), 1);
    ASSERT_TRUE(m_indicator->startProgress(0.0, 10.0, false, 100, true));
    EXPECT_EQ(ring()->parentItem(), m_editor);
    // Each new picture places the ring again, now in the window that came meanwhile.
    m_editor->addEditorWindow();
    m_clock.advance(10000);
    m_indicator->slotSetProgress(5.0);
    ASSERT_NE(ring(), nullptr);
    EXPECT_EQ(ring()->parentItem(), m_editor->getEditorWindowFrame());
    m_editor->removeEditorWindow();
    // The ring is gone once more, this time in a valued run, which must still take values and
    // report 100 percent at its end.
    m_clock.advance(100000);
    m_indicator->slotSetProgress(6.0);
    m_indicator->slotSetProgress(10.0);
    EXPECT_EQ(stopped.count(), 2);
    EXPECT_EQ(stopped.last().at(0).toInt(), 100);
}

TEST_F(ProgressIndicatorTest, CentredInTheViewOrTheEditor)
{
    // The ring ignores the scale of 2, so in editor coordinates it covers only half its pixel
    // size. That is why the expected position divides its width and height by 2.
    m_editor->setScale(2.0);
    ASSERT_TRUE(m_indicator->startProgress(0u, false));
    const QSize size = ring()->pixmap().size();
    const QRectF area = m_editor->boundingRect();
    EXPECT_EQ(ring()->parentItem(), m_editor);
    EXPECT_EQ(ring()->pos(),
              QPointF((area.width() - size.width() / 2.0) * 0.5, (area.height() - size.height() / 2.0) * 0.5));
    m_indicator->breakProgress(false);

    QGraphicsView view(&m_scene);
    view.resize(500, 400);
    ASSERT_TRUE(m_indicator->startProgress(0u, false));
    // With a view on the scene the ring is centred in the view instead: the corner is worked out
    // in whole view pixels, then mapped through the scene into the editor.
    const QPoint centre(int((view.width() - size.width()) * 0.5), int((view.height() - size.height()) * 0.5));
    EXPECT_EQ(ring()->pos(), m_editor->mapFromScene(view.mapToScene(centre)));
}

} // namespace
