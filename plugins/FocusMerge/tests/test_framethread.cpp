/*
 * Checks the focus analysis on single frames, then the thread that runs it on a queue of frames.
 * The window tests hand synthetic grey pictures straight to an analyser and compare the returned
 * state bits and the chosen window. The thread tests push frames into a queue and read the results
 * from events that a receiver object collects. Those events are delivered only while the test
 * itself runs the posted events, so every wait for a result has to pump them.
 */
#include "focuschart.h"
#include "mvzstackfocus.h"
#include "mvzstackingprocthread.h"
#include "mvzstackverdict.h"

#include <devhubevents.h>
#include <rkimage.h>
#include <rkpixengine.h>
#include <rkproconqueue.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

RkImage greyOf(const RkImage& image)
{
    RkImage grey(image.getWidth(), image.getHeight(), 1, image.getBitDepth());
    RkPixEngine::getInstance()->toGray(&image, &grey);
    return grey;
}

// A grey frame of the value, with a bright square at `square` when it is not empty.
RkImage squareFrame(const QSize& size, const QRect& square)
{
    RkImage grey(size.width(), size.height(), 1, RkImage::Depth8);
    grey.fillColor(40, 40, 40);
    if (!square.isEmpty()) {
        grey.setQRoi(square);
        grey.fillColor(220, 220, 220, true);
        grey.resetRoi();
    }
    return grey;
}

TEST(FocusWindow, LimitsFollowTheWidth)
{
    struct Case { int width, corners, side; };
    // The side is a tenth of the width, rounded down: 999 gives 99 and 2048 gives 204. Both widths
    // below 1000 expect 25 corners, while 1200 and 2048 expect 12 and 6.
    for (const Case& c : {Case{400, 25, 40}, Case{999, 25, 99}, Case{1200, 12, 120}, Case{2048, 6, 204}}) {
        EXPECT_EQ(MvZStackFocus::cornerLimit(c.width), c.corners) << c.width;
        EXPECT_EQ(MvZStackFocus::windowSide(c.width), c.side) << c.width;
    }
}

TEST(FocusWindow, FeaturelessFrameHasNoWindow)
{
    MvZStackFocus focus;
    RkImage flat = squareFrame(QSize(300, 200), QRect());
    EXPECT_EQ(focus.analyse(&flat), MvZStackVerdict::kNoWindow);
    EXPECT_TRUE(focus.window().isEmpty());
}

// A square whose corners all lie nearer the border than half a window side gives no window; one
// further in gives a window wholly inside the frame.
TEST(FocusWindow, CornersNearTheBorderAreNeverChosen)
{
    const QSize size(300, 200); // side 30, half 15
    MvZStackFocus nearBorder;
    // The square spans x 5 to 289 and y 5 to 192, so its corners lie at most 10 pixels from the
    // left or right border, inside the 15 that half a window needs.
    RkImage edge = squareFrame(size, QRect(5, 5, 285, 188));
    EXPECT_EQ(nearBorder.analyse(&edge), MvZStackVerdict::kNoWindow);

    MvZStackFocus inside;
    // The square ends at 104 on both axes, and its other three corners each have a coordinate of
    // 5, which is less than 15.
    RkImage centre = squareFrame(size, QRect(5, 5, 100, 100));
    ASSERT_EQ(inside.analyse(&centre), MvZStackVerdict::kWindow);
    const QRectF w = inside.window();
    EXPECT_EQ(w.size(), QSizeF(30, 30));
    EXPECT_GE(w.left(), 0);
    EXPECT_GE(w.top(), 0);
    // QRectF::right() is left plus width, so 300 itself is still inside a frame 300 pixels wide.
    EXPECT_LE(w.right(), 300);
    EXPECT_LE(w.bottom(), 200);
    // The only usable corner is the square's bottom-right one.
    EXPECT_TRUE(w.contains(QPointF(104.5, 104.5)));
}

TEST(FocusWindow, ContrastChangeSetsBitEight)
{
    const auto chart = focustest::makeChart(320, 240);
    std::unique_ptr<RkImage> blurred(focustest::focusFrame(*chart, {0}, 2));
    MvZStackFocus focus;
    RkImage sharp = greyOf(*chart);
    ASSERT_EQ(focus.analyse(&sharp), MvZStackVerdict::kWindow);
    // The repeated frame must give the window bit alone. This shows that the changed bit below
    // comes from the blur and not just from being a later frame.
    EXPECT_EQ(focus.analyse(&sharp), MvZStackVerdict::kWindow);
    RkImage soft = greyOf(*blurred);
    EXPECT_EQ(focus.analyse(&soft), MvZStackVerdict::kWindow | MvZStackVerdict::kChanged);
}

// Collects the thread's events as the controller would receive them.
class Receiver : public QObject
{
public:
    void customEvent(QEvent* event) override
    {
        if (auto* frame = dynamic_cast<MvZStackFrameEvent*>(event)) {
            // Qt deletes a posted event once it is delivered, so plain values are copied out here
            // and no pointer to the verdict is kept.
            MvZStackVerdict* v = frame->verdict();
            states.append(v->state);
            // A verdict without a reduced image still adds an entry, which keeps the three lists
            // in step by index.
            sizes.append(v->reduced ? v->reduced->getQSize() : QSize());
            rates.append(frame->theFrameRate);
        }
    }
    QList<int> states;
    QList<QSize> sizes;
    QList<float> rates;
};

class FrameThread : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The stop comes first, so that events already posted reach the receiver while the
        // fixture's members still exist.
        thread.requestStop();
        QCoreApplication::sendPostedEvents();
    }
    bool push(RkImage* image)
    {
        auto* record = new TransferData(image, 0);
        if (queue.push(record))
            return true;
        // A record the queue refuses still belongs to the test and is freed here.
        deleteTransferRecord(record);
        return false;
    }
    bool waitForEvents(int count)
    {
        QElapsedTimer clock;
        clock.start();
        while (receiver.states.size() < count && clock.elapsed() < 5000)
            QCoreApplication::sendPostedEvents(), QThread::msleep(5);
        // More events than asked for also count as success, so a test that needs the exact number
        // compares the whole list.
        return receiver.states.size() >= count;
    }

    RkProConQueue queue{5};
    Receiver receiver;
    std::atomic<bool> busy{false};
    // Declared last because it holds pointers to the three members above: members are destroyed in
    // reverse order, so the thread goes before what it points at.
    MvZStackingProcThread thread{&queue, &receiver, &busy};
};

// Malformed frames are freed without harm; the 2 x 2 one (empty at factor 3) gives no event.
TEST_F(FrameThread, ReducesEveryFrameAndSkipsOnesWithNothingLeft)
{
    const auto chart = focustest::makeChart(300, 210);
    thread.setReduction(3);
    thread.launch();
    ASSERT_TRUE(push(new RkImage(*chart)));
    ASSERT_TRUE(waitForEvents(1));
    ASSERT_TRUE(push(new RkImage(2, 2, 3, RkImage::Depth8)));
    ASSERT_TRUE(push(new RkImage(150, 210, 3, RkImage::Depth8)));
    ASSERT_TRUE(push(new RkImage(300, 210, 1, RkImage::Depth16)));
    ASSERT_TRUE(push(new RkImage(*chart)));
    // Five frames give four events. The last one is a normal chart frame, so its event also proves
    // that the thread outlived the odd ones.
    ASSERT_TRUE(waitForEvents(4));
    // Each size is divided by 3, so 150 x 210 becomes 50 x 70, and the sequence shows that frames
    // are handled in the order they were pushed.
    EXPECT_EQ(receiver.sizes, (QList<QSize>{QSize(100, 70), QSize(50, 70), QSize(100, 70), QSize(100, 70)}));
    EXPECT_EQ(receiver.states.first(), MvZStackVerdict::kWindow);
    EXPECT_EQ(receiver.rates.first(), -1.0f);
}

TEST_F(FrameThread, StopFlagEndsTheIdleThread)
{
    thread.launch();
    // The pause gives the thread time to start waiting on the empty queue, so the flag has to end
    // that wait. QThread::wait returns false if two seconds are not enough.
    QThread::msleep(30);
    thread.setStopFlag();
    EXPECT_TRUE(thread.wait(2000));
}

} // namespace
