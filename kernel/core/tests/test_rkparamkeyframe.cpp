/*
 * Checks a keyframe handle whose copies share one record until one of them changes, and a vector
 * of such handles with a type and a size. Two handles compare equal only when they hold the same
 * record, so the tests use == and != to see sharing and compare buffer addresses to see deep
 * copies. A null handle has no record, and reading it is logged. The later tests build on this:
 * the thread test copies one shared handle on several threads, and the vector tests tell empty
 * slots from filled ones by isNull().
 */
#include "rkparamkeyframe.h"
#include "rkparamkeyframevector.h"
#include "statusrecorder.h"

#include <gtest/gtest.h>

#include <QPolygon>
#include <QPolygonF>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// The address is for comparing only. Qt's containers share their buffer until written and
// constData() does not detach, so equal addresses mean one point buffer behind both handles.
const QPoint* polygonData(const RkParamKeyframe& keyframe)
{
    return keyframe.getValue().value<QPolygon>().constData();
}

TEST(RkParamKeyframe, CopiesShareTheRecordAndChangesLeaveOthersAlone)
{
    const RkParamKeyframe original(10, 5);
    RkParamKeyframe copy = original;
    EXPECT_TRUE(copy == original);

    // A write to a shared record gives this handle its own: the value becomes 6 while frame 10 is
    // carried over, and the original still reads 5.
    copy.setValue(6);
    EXPECT_TRUE(copy != original);
    EXPECT_EQ(original.getValue().toInt(), 5);
    EXPECT_EQ(copy.getValue().toInt(), 6);
    EXPECT_EQ(copy.getFrame(), 10);

    copy.setKeyframe(20, 7);
    EXPECT_EQ(copy.getFrame(), 20);
    EXPECT_EQ(original.getFrame(), 10);

    // Equal values in two records are still two keyframes.
    EXPECT_TRUE(RkParamKeyframe(1, 1) != RkParamKeyframe(1, 1));
}

TEST(RkParamKeyframe, SetFrameCopiesPointListsDeeply)
{
    const RkParamKeyframe original(3, QVariant::fromValue(QPolygon(QVector<QPoint>{QPoint(1, 2), QPoint(3, 4)})));
    RkParamKeyframe moved = original;
    moved.setFrame(8);
    EXPECT_EQ(moved.getFrame(), 8);
    EXPECT_EQ(moved.getValue().value<QPolygon>(), original.getValue().value<QPolygon>());
    // Equal points at different addresses: an implicitly shared polygon would pass the comparison
    // above but fail here.
    EXPECT_NE(polygonData(moved), polygonData(original));

    const RkParamKeyframe bytes(1, QByteArray("abc"));
    RkParamKeyframe bytesMoved = bytes;
    bytesMoved.setFrame(2);
    EXPECT_NE(bytesMoved.getValue().toByteArray().constData(), bytes.getValue().toByteArray().constData());
}

// A sole owner keeps its record on detach(), so the buffer address stays. Once a second handle
// shares the record, detach() copies it.
TEST(RkParamKeyframe, DetachCopiesOnlySharedRecords)
{
    RkParamKeyframe alone(1, QVariant::fromValue(QPolygon(QVector<QPoint>{QPoint(1, 1)})));
    const QPoint* before = polygonData(alone);
    alone.detach();
    EXPECT_EQ(polygonData(alone), before);

    const RkParamKeyframe other = alone;
    alone.detach();
    EXPECT_TRUE(alone != other);
    EXPECT_EQ(alone.getFrame(), other.getFrame());
    EXPECT_EQ(alone.getValue().value<QPolygon>(), other.getValue().value<QPolygon>());
    EXPECT_NE(polygonData(alone), polygonData(other));
}

TEST(RkParamKeyframe, NullKeyframeAccessIsLoggedAndAnswered)
{
    StatusRecorder recorder;
    const RkParamKeyframe null;
    EXPECT_TRUE(null.isNull());
    EXPECT_EQ(null.getFrame(), -2);
    EXPECT_FALSE(null.getValue().isValid());

    // Three calls were made but two entries are expected: isNull() logs nothing, and the others
    // log in call order under their own names.
    const QList<RkAppStatus> logged = StatusRecorder::statuses();
    ASSERT_EQ(logged.size(), 2);
    const char* sources[] = {"getFrame()", "getValue()"};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(logged[i].getCategory(), RkAppStatus::Fatal);
        EXPECT_EQ(logged[i].getCode(), -1);
        EXPECT_EQ(logged[i].getMessage(), "Null keyframe access");
        EXPECT_EQ(logged[i].getSource(), sources[i]);
    }
}

// Setting a frame or a value on a null keyframe creates a record with the other half unset, while
// detach() has nothing to copy and leaves it null.
TEST(RkParamKeyframe, ChangesOnANullKeyframe)
{
    RkParamKeyframe framed;
    framed.setFrame(4);
    EXPECT_EQ(framed.getFrame(), 4);
    EXPECT_FALSE(framed.getValue().isValid());

    RkParamKeyframe valued;
    valued.setValue(9);
    EXPECT_EQ(valued.getFrame(), -2);
    EXPECT_EQ(valued.getValue().toInt(), 9);

    RkParamKeyframe detached;
    detached.detach();
    EXPECT_TRUE(detached.isNull());
}

// Handles are copied, replaced and read on several threads at once; every read must see a whole
// record (run under the thread sanitizer to see more).
TEST(RkParamKeyframe, HandlesCrossThreads)
{
    const RkParamKeyframe shared(5, QVariant::fromValue(QPolygonF(QVector<QPointF>{QPointF(1, 2), QPointF(3, 4)})));
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&shared, &mismatches, t] {
            for (int i = 0; i < 20000; ++i) {
                RkParamKeyframe local = shared;
                if (local.getFrame() != 5 || local.getValue().value<QPolygonF>().size() != 2)
                    ++mismatches;
                // Spreads the detaching over the threads: thread 2 detaches at i = 2, 66, 130 and
                // so on, while the others still copy the same record.
                if (i % 64 == t)
                    local.detach();
                local.setKeyframe(i, i);
                if (local.getValue().toInt() != i)
                    ++mismatches;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches.load(), 0);
}

TEST(RkParamKeyframeVector, FreshVectors)
{
    const RkParamKeyframeVector unset;
    EXPECT_EQ(unset.getType(), -1);
    EXPECT_EQ(unset.getSize(), 0);

    const RkParamKeyframeVector sized(7, 3);
    EXPECT_EQ(sized.getType(), 7);
    EXPECT_EQ(sized.getSize(), 3);
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_TRUE(sized[i].isNull());
}

// An assignment is taken only by an unset target or one of equal type and size; otherwise the
// target stays as it was, without its elements being touched.
TEST(RkParamKeyframeVector, AssignmentKeepsTypeAndSize)
{
    RkParamKeyframeVector source(7, 2);
    source[0] = RkParamKeyframe(1, 11);

    struct Case
    {
        const char* name;
        RkParamKeyframeVector target;
        bool takesSource;
    };
    const Case cases[] = {
        {"unset target", RkParamKeyframeVector(), true},
        {"same type and size", RkParamKeyframeVector(7, 2), true},
        {"other type", RkParamKeyframeVector(8, 2), false},
        {"other size", RkParamKeyframeVector(7, 3), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RkParamKeyframeVector target = c.target;
        const int typeBefore = target.getType();
        const int sizeBefore = target.getSize();
        target = source;
        if (c.takesSource) {
            EXPECT_EQ(target.getType(), 7);
            EXPECT_EQ(target.getSize(), 2);
            // Equality means the same record, so a taken assignment shares the keyframes and does
            // not duplicate them.
            EXPECT_TRUE(target[0] == source[0]);
        } else {
            EXPECT_EQ(target.getType(), typeBefore);
            EXPECT_EQ(target.getSize(), sizeBefore);
            EXPECT_TRUE(target[0].isNull());
        }
    }
}

// A null slot stays null here, although setFrame() on a null handle creates a record. Frame -1
// counts as an existing keyframe and moves to 12 like frame 4.
TEST(RkParamKeyframeVector, SetFrameNumberMovesOnlyKeyframesThatExist)
{
    RkParamKeyframeVector vector(1, 3);
    vector[0] = RkParamKeyframe(-1, 1);
    vector[2] = RkParamKeyframe(4, 2);
    vector.setFrameNumber(12);
    EXPECT_EQ(vector[0].getFrame(), 12);
    EXPECT_TRUE(vector[1].isNull());
    EXPECT_EQ(vector[2].getFrame(), 12);
    EXPECT_EQ(vector[2].getValue().toInt(), 2);
}

} // namespace
