/*
 * Exercises the keyframe lists of RkKernelObjectData: building them, reading them at a frame with
 * interpolation, and changing them in ways that can be undone. A parameter's list starts with its
 * default at frame -1, followed by the animated keyframes in frame order; a result with frame -2
 * was computed and is not stored. Mutating calls hand back or swap in what is needed to reverse
 * them, and many tests apply that result a second time. Animation has to be switched on before
 * keyframes are added, otherwise each one replaces the default. The helpers build such objects and
 * flatten their lists into frames and values for comparison.
 */
#include "rkkernelobjectdata.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <QPointF>
#include <QPolygon>
#include <QPolygonF>

namespace {

// Objects and vectors must agree on this type number: update() refuses a vector that carries
// another one.
constexpr int kType = 66600;

// Opens the operations the undo commands use.
class TestObject : public RkKernelObjectData
{
public:
    using RkKernelObjectData::RkKernelObjectData;
    using RkKernelObjectData::setAnimated;
    using RkKernelObjectData::setAnimation;
    using RkKernelObjectData::setKeyframe;
    using RkKernelObjectData::updateAnimation;
};

// An animated object whose parameters start from the given defaults.
TestObject makeObject(const QList<QVariant>& defaults, const QVector<ParamDescr::KeyframeType>& types)
{
    // defaults and types need the same length; with differing lengths the object would keep empty
    // lists without even a default.
    RkParamKeyframeVector values(kType, defaults.size());
    for (int i = 0; i < defaults.size(); ++i)
        values[unsigned(i)] = RkParamKeyframe(-1, defaults[i]);
    // The last argument is the user id. The object is not animated yet, so callers switch that on
    // themselves.
    return TestObject(values, types, 3);
}

// Keeps the list order and includes the default's -1, so a comparison checks sorting as well as
// content.
QList<qint64> framesOf(const RkParamKeyframeList& list)
{
    QList<qint64> frames;
    for (const RkParamKeyframe& keyframe : list)
        frames.append(keyframe.getFrame());
    return frames;
}

QList<QVariant> valuesOf(const RkParamKeyframeList& list)
{
    QList<QVariant> values;
    for (const RkParamKeyframe& keyframe : list)
        values.append(keyframe.getValue());
    return values;
}

class KeyframeObject : public ::testing::Test
{
protected:
    // One linear parameter with default 100, a value the tests' own keyframes do not use, so an
    // unexpected fall back to the default stands out.
    KeyframeObject() : object(makeObject({100}, {ParamDescr::KeyframeLinear}))
    {
        object.setAnimated(true);
    }

    // Drops the undo token that setKeyframe() returns; tests that examine the token call
    // setKeyframe() directly.
    void add(qint64 frame, const QVariant& value) { object.setKeyframe(0, RkParamKeyframe(frame, value)); }

    TestObject object;
};

TEST(RkKernelObjectData, ConstructionFromAVector)
{
    RkParamKeyframeVector values(kType, 2);
    // The frame 7 is not kept: the slot turns into the default at frame -1 and only its value 1
    // survives. Slot 1 is deliberately left null.
    values[0] = RkParamKeyframe(7, 1);
    const TestObject object(values, {ParamDescr::KeyframeNone, ParamDescr::KeyframeLinear}, 9);
    EXPECT_EQ(object.getType(), kType);
    EXPECT_EQ(object.getSize(), 2);
    EXPECT_EQ(object.getUserId(), 9);
    EXPECT_FALSE(object.isAnimated());
    EXPECT_TRUE(object.isAnimationVisible());
    // Each slot becomes the default keyframe; a null slot becomes a default without value.
    EXPECT_EQ(framesOf(object.getAnimationKeyframes(0)), QList<qint64>({-1}));
    EXPECT_EQ(object.getAnimationKeyframes(0).front().getValue().toInt(), 1);
    EXPECT_EQ(framesOf(object.getAnimationKeyframes(1)), QList<qint64>({-1}));
    EXPECT_FALSE(object.getAnimationKeyframes(1).front().getValue().isValid());
}

TEST(RkKernelObjectData, MismatchedSizesLeaveEmptyLists)
{
    // Two slots but one type. The size still follows the vector, while neither parameter gets a
    // list, and reading a frame from such a parameter yields a null keyframe.
    const TestObject object(RkParamKeyframeVector(kType, 2), {ParamDescr::KeyframeNone}, 0);
    EXPECT_EQ(object.getSize(), 2);
    EXPECT_TRUE(object.getAnimationKeyframes(0).empty());
    EXPECT_TRUE(object.getAnimationKeyframes(1).empty());
    // Keyframe type 0, not 2: an empty animation.
    EXPECT_TRUE(object.isAnimationEmpty(0));
    EXPECT_TRUE(object.getKeyframe(0, 5).isNull());
}

TEST_F(KeyframeObject, LinearIntInterpolation)
{
    add(10, 0);
    add(20, 5);
    struct Case
    {
        qint64 frame;
        int value;
        qint64 keyframeFrame;
    };
    // Frame 15 lies halfway, 0 + 5 * 5/10 = 2.5, which is cut to 2. The third column tells a
    // stored keyframe, which reports its own frame, from a computed one, which reports -2.
    const Case cases[] = {
        {13, 1, -2},  // 1.5 truncated
        {15, 2, -2},
        {20, 5, 20},  // the keyframe itself
        {25, 5, 20},  // after the last: the last
        {5, 0, 10},   // before the first: the first, never the default
        {10, 0, 10},
        {-1, 100, -1} // the default keyframe
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        const RkParamKeyframe keyframe = object.getKeyframe(0, c.frame);
        EXPECT_EQ(keyframe.getValue().toInt(), c.value);
        EXPECT_EQ(keyframe.getFrame(), c.keyframeFrame);
    }
}

TEST_F(KeyframeObject, IntInterpolationTruncatesTowardZero)
{
    add(10, 0);
    add(20, -5);
    // Frame 13 gives -5 * 3/10 = -1.5. Truncation makes that -1, where rounding down would give
    // -2.
    EXPECT_EQ(object.getKeyframe(0, 13).getValue().toInt(), -1);
}

TEST(RkKernelObjectData, HoldingKeyframesKeepTheEarlierValue)
{
    TestObject object = makeObject({100}, {ParamDescr::KeyframeHold});
    object.setAnimated(true);
    object.setKeyframe(0, RkParamKeyframe(10, 0));
    object.setKeyframe(0, RkParamKeyframe(20, 5));
    const RkParamKeyframe keyframe = object.getKeyframe(0, 13);
    EXPECT_EQ(keyframe.getValue().toInt(), 0);
    // Although the value is simply that of frame 10, the answer is marked as computed, so it
    // cannot be mistaken for the keyframe stored there.
    EXPECT_EQ(keyframe.getFrame(), -2);
}

TEST(RkKernelObjectData, NonAnimatedParametersAnswerTheirDefault)
{
    TestObject object = makeObject({100, 1}, {ParamDescr::KeyframeNone, ParamDescr::KeyframeLinear});
    object.setAnimated(true);
    object.setKeyframe(1, RkParamKeyframe(10, 0));
    object.setKeyframe(1, RkParamKeyframe(20, 10));
    object.setKeyframe(0, RkParamKeyframe(15, 7));  // replaces the default of a type-2 parameter

    // Collects one keyframe per parameter. Parameter 0 is of type KeyframeNone, so its 7 sits at
    // frame -1 despite being set at 15; parameter 1 is halfway between 0 and 10 and gives 5.
    const RkParamKeyframeVector atFrame = object.getKeyframesAt(15);
    EXPECT_EQ(atFrame.getType(), kType);
    EXPECT_EQ(atFrame[0].getValue().toInt(), 7);
    EXPECT_EQ(atFrame[0].getFrame(), -1);
    EXPECT_EQ(atFrame[1].getValue().toInt(), 5);

    // Frame -1, or an object that is not animated, gives the defaults.
    EXPECT_EQ(object.getKeyframesAt(-1)[1].getValue().toInt(), 1);
    // With animation off, the keyframes at 10 and 20 no longer count and parameter 1 answers its
    // default 1 at frame 15.
    object.setAnimated(false);
    EXPECT_EQ(object.getKeyframesAt(15)[1].getValue().toInt(), 1);
    EXPECT_EQ(object.getDefaultKeyframes()[1].getFrame(), -1);
}

// expected fixes the type of the result as well as its value, since both are compared.
struct InterpolationCase
{
    const char* name;
    QVariant before;
    QVariant after;
    QVariant expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// InterpolationCase. Failures then show the case name instead of raw bytes.
void PrintTo(const InterpolationCase& c, std::ostream* os)
{
    *os << c.name;
}

class Interpolation : public ::testing::TestWithParam<InterpolationCase>
{
};

// Keyframes at frames 0 and 2, read at frame 1.
TEST_P(Interpolation, ByTheLaterValueType)
{
    const InterpolationCase& c = GetParam();
    TestObject object = makeObject({c.before}, {ParamDescr::KeyframeLinear});
    object.setAnimated(true);
    object.setKeyframe(0, RkParamKeyframe(0, c.before));
    object.setKeyframe(0, RkParamKeyframe(2, c.after));
    const RkParamKeyframe keyframe = object.getKeyframe(0, 1);
    EXPECT_EQ(keyframe.getFrame(), -2);
    // The type is compared separately because QVariant may convert numbers when comparing, so an
    // int 1 could pass for a double 1.0.
    EXPECT_EQ(keyframe.getValue().userType(), c.expected.userType());
    EXPECT_EQ(keyframe.getValue(), c.expected);
}

// Chosen for easy midpoints: (0,0) and (2,2) give (1,1), (2,0) and (4,0) give (3,0), (0,4) and
// (0,0) give (0,2).
const QPolygonF kTriangleFrom({QPointF(0, 0), QPointF(2, 0), QPointF(0, 4)});
const QPolygonF kTriangleTo({QPointF(2, 2), QPointF(4, 0), QPointF(0, 0)});

// Every expected value is a midpoint, but the types round differently. int and unsigned cut off:
// 1.5 becomes 1 and 3.5 becomes 3. Integer points round half up: 1.5 becomes 2, while -1.5 becomes
// -1. Where no midpoint can be formed, as with text or polygons of different sizes, the earlier
// value is held. An int followed by a double yields a double, so 0 and 3.0 give 1.5.
INSTANTIATE_TEST_SUITE_P(
    RkKernelObjectData, Interpolation,
    ::testing::Values(
        InterpolationCase{"int", 0, 3, 1},
        InterpolationCase{"unsigned", 2u, 5u, 3u},
        InterpolationCase{"double", 1.0, 2.0, 1.5},
        InterpolationCase{"point rounds half up", QPoint(0, 0), QPoint(3, 3), QPoint(2, 2)},
        InterpolationCase{"negative point rounds half up", QPoint(0, 0), QPoint(-3, -3), QPoint(-1, -1)},
        InterpolationCase{"pointf", QPointF(0, 0), QPointF(1, 3), QPointF(0.5, 1.5)},
        InterpolationCase{"polygon", QVariant::fromValue(QPolygon(QVector<QPoint>{QPoint(0, 0), QPoint(1, 1)})),
                          QVariant::fromValue(QPolygon(QVector<QPoint>{QPoint(3, -3), QPoint(1, 2)})),
                          QVariant::fromValue(QPolygon(QVector<QPoint>{QPoint(2, -1), QPoint(1, 2)}))},
        InterpolationCase{"polygonf point by point", QVariant::fromValue(kTriangleFrom), QVariant::fromValue(kTriangleTo),
                          QVariant::fromValue(QPolygonF(QVector<QPointF>{QPointF(1, 1), QPointF(3, 0), QPointF(0, 2)}))},
        InterpolationCase{"polygonf of other size", QVariant::fromValue(kTriangleFrom),
                          QVariant::fromValue(QPolygonF(QVector<QPointF>{QPointF(1, 1), QPointF(2, 2), QPointF(3, 3), QPointF(4, 4)})),
                          QVariant::fromValue(kTriangleFrom)},
        InterpolationCase{"later double decides", 0, 3.0, 1.5},
        InterpolationCase{"text holds", QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")}),
    [](const ::testing::TestParamInfo<InterpolationCase>& info) {
        // GoogleTest does not accept spaces in parameter names, so "polygonf of other size"
        // becomes "polygonf_of_other_size". The names must also stay unique within the suite.
        QString name = QString::fromLatin1(info.param.name);
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        return name.toStdString();
    });

TEST_F(KeyframeObject, SetKeyframeTokens)
{
    const RkParamKeyframe inserted(10, 1);
    // An insertion returns its frame with an invalid value. Since setKeyframe() reads an invalid
    // value as a removal, passing the token back undoes the insertion.
    const RkParamKeyframe token = object.setKeyframe(0, inserted);
    EXPECT_EQ(token.getFrame(), 10);
    EXPECT_FALSE(token.getValue().isValid());

    // The same value again changes nothing.
    EXPECT_TRUE(object.setKeyframe(0, RkParamKeyframe(10, 1)).isNull());

    // A new value replaces the keyframe and hands back the old one.
    const RkParamKeyframe replaced = object.setKeyframe(0, RkParamKeyframe(10, 2));
    EXPECT_TRUE(replaced == inserted);
    EXPECT_EQ(valuesOf(object.getAnimationKeyframes(0)), QList<QVariant>({100, 2}));

    // Applying the insertion token removes the keyframe again.
    add(5, 0);
    // A removal returns the full keyframe it took out, which can in turn be used to put it back.
    const RkParamKeyframe removed = object.setKeyframe(0, RkParamKeyframe(5, QVariant()));
    EXPECT_EQ(removed.getFrame(), 5);
    EXPECT_EQ(removed.getValue().toInt(), 0);
    EXPECT_EQ(framesOf(object.getAnimationKeyframes(0)), QList<qint64>({-1, 10}));
}

TEST_F(KeyframeObject, RefusedChanges)
{
    add(10, 1);
    add(20, 2);
    const QList<qint64> before = framesOf(object.getAnimationKeyframes(0));
    struct Case
    {
        const char* name;
        RkParamKeyframe keyframe;
    };
    // A null result means that nothing changed and there is nothing to undo. Frame 30 with value 2
    // is refused because the keyframe at 20 already gives 2 for every later frame, so the addition
    // would have no effect.
    const Case cases[] = {
        {"null keyframe", RkParamKeyframe()},
        {"removing the default", RkParamKeyframe(-1, QVariant())},
        {"removing where nothing stands", RkParamKeyframe(15, QVariant())},
        {"removing after the last keyframe", RkParamKeyframe(30, QVariant())},
        {"appending the last value again", RkParamKeyframe(30, 2)},
        {"before the default", RkParamKeyframe(-5, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(object.setKeyframe(0, c.keyframe).isNull());
        EXPECT_EQ(framesOf(object.getAnimationKeyframes(0)), before);
    }
    // The object has a single parameter, so index 1 is out of range and is answered with a null
    // keyframe.
    EXPECT_TRUE(object.setKeyframe(1, RkParamKeyframe(1, 1)).isNull());
}

TEST(RkKernelObjectData, WithoutAnimationAKeyframeReplacesTheDefault)
{
    TestObject object = makeObject({100}, {ParamDescr::KeyframeLinear});
    // Frame 12 is ignored: the value 5 goes to the default, and the token carries frame -1 with
    // the old 100, ready to restore it.
    const RkParamKeyframe token = object.setKeyframe(0, RkParamKeyframe(12, 5));
    EXPECT_EQ(token.getFrame(), -1);
    EXPECT_EQ(token.getValue().toInt(), 100);
    EXPECT_EQ(framesOf(object.getAnimationKeyframes(0)), QList<qint64>({-1}));
    EXPECT_EQ(object.getAnimationKeyframes(0).front().getValue().toInt(), 5);

    EXPECT_TRUE(object.setKeyframe(0, RkParamKeyframe(3, 5)).isNull());
    // An invalid value asks for a removal, but the default has to stay in the list, so this is
    // refused like the unchanged value above.
    EXPECT_TRUE(object.setKeyframe(0, RkParamKeyframe(3, QVariant())).isNull());
}

TEST_F(KeyframeObject, UpdateExchangesKeyframesWithTheVector)
{
    add(10, 1);
    RkParamKeyframeVector change(kType, 1);
    change[0] = RkParamKeyframe(10, 4);
    // update() swaps in both directions: the object takes the 4 and the vector receives the old 1.
    // Applying the same vector again therefore restores the object.
    ASSERT_TRUE(object.update(change));
    EXPECT_EQ(object.getKeyframe(0, 10).getValue().toInt(), 4);

    // The returned vector is the undo.
    ASSERT_TRUE(object.update(change));
    EXPECT_EQ(object.getKeyframe(0, 10).getValue().toInt(), 1);

    RkParamKeyframeVector foreign(kType + 1, 1);
    foreign[0] = RkParamKeyframe(10, 9);
    // The type is checked before anything is exchanged, so the object still has its value 1
    // afterwards.
    EXPECT_FALSE(object.update(foreign));
    EXPECT_EQ(object.getKeyframe(0, 10).getValue().toInt(), 1);
}

TEST_F(KeyframeObject, SetAnimationExchangesTwice)
{
    add(10, 1);
    add(20, 2);
    RkParamKeyframeList replacement{RkParamKeyframe(5, 7)};
    // Only the keyframes behind the default are exchanged. The default at -1 stays in the object
    // and never appears in the caller's list, which receives 10 and 20 for its 5.
    object.setAnimation(0, replacement);
    EXPECT_EQ(framesOf(object.getAnimationKeyframes(0)), QList<qint64>({-1, 5}));
    EXPECT_EQ(framesOf(replacement), QList<qint64>({10, 20}));

    object.setAnimation(0, replacement);
    EXPECT_EQ(framesOf(object.getAnimationKeyframes(0)), QList<qint64>({-1, 10, 20}));
    EXPECT_EQ(framesOf(replacement), QList<qint64>({5}));
}

TEST_F(KeyframeObject, UpdateAnimationIsItsOwnInverse)
{
    add(10, 1);
    add(20, 2);
    add(30, 3);
    const RkParamKeyframeList before = object.getAnimationKeyframes(0);
    const RkParamKeyframe existing = object.getAnimationKeyframes(0).back();  // frame 30

    // A new keyframe between, one on an existing frame with another value, the very record at
    // 30, and two after the last existing keyframe.
    RkParamKeyframeList merge{RkParamKeyframe(15, 9), RkParamKeyframe(20, 8), existing, RkParamKeyframe(40, 4),
                              RkParamKeyframe(50, 5)};
    const QList<QVariant> mergeValues = valuesOf(merge);
    const QList<qint64> mergeFrames = framesOf(merge);

    // The merge inserts 15, changes 20 from 2 to 8 and appends 40 and 50. The record at 30 equals
    // the one in the object, and that means removal, so 30 disappears.
    ASSERT_TRUE(object.updateAnimation(0, merge));
    EXPECT_EQ(framesOf(object.getAnimationKeyframes(0)), QList<qint64>({-1, 10, 15, 20, 40, 50}));
    EXPECT_EQ(valuesOf(object.getAnimationKeyframes(0)), QList<QVariant>({100, 1, 9, 8, 4, 5}));

    // merge now holds the inverse: this pass takes out 15, 40 and 50, sets 20 back to 2 and
    // returns 30 with its value 3. Afterwards merge is again what it was at the start, so undo and
    // redo can go on alternating with one list.
    ASSERT_TRUE(object.updateAnimation(0, merge));
    EXPECT_EQ(framesOf(object.getAnimationKeyframes(0)), framesOf(before));
    EXPECT_EQ(valuesOf(object.getAnimationKeyframes(0)), valuesOf(before));
    EXPECT_EQ(framesOf(merge), mergeFrames);
    EXPECT_EQ(valuesOf(merge), mergeValues);

    // There is no parameter 1, so the call reports failure.
    EXPECT_FALSE(object.updateAnimation(1, merge));
}

TEST(RkKernelObjectData, KeyframedFramesAreMergedOnce)
{
    TestObject object = makeObject({0, 0}, {ParamDescr::KeyframeLinear, ParamDescr::KeyframeHold});
    object.setAnimated(true);
    // The frames are added out of order, and the result must be sorted all the same. Using the
    // frame as value keeps the values distinct; a keyframe after the last one with an equal value
    // would be refused.
    for (qint64 frame : {qint64(300000000), qint64(5), qint64(20)})
        object.setKeyframe(0, RkParamKeyframe(frame, int(frame)));
    for (qint64 frame : {qint64(20), qint64(7), qint64(268435455)})
        object.setKeyframe(1, RkParamKeyframe(frame, 1 + int(frame)));
    // Frame -2 keyframes can only arrive through an exchanged animation; they are left out.
    RkParamKeyframeList strays{RkParamKeyframe(-2, 1)};
    TestObject other = makeObject({0}, {ParamDescr::KeyframeLinear});
    other.setAnimation(0, strays);
    // Both entries of this list have negative frames, the default at -1 and the stray at -2, so
    // nothing is reported.
    EXPECT_TRUE(other.getKeyframedFrames().isEmpty());

    // Frame 20 is keyed in both parameters but is listed once.
    EXPECT_EQ(object.getKeyframedFrames(), QList<qint64>({5, 7, 20, 268435455, 300000000}));
}

TEST(RkKernelObjectData, AnimationEmptiness)
{
    TestObject object = makeObject({0, 0}, {ParamDescr::KeyframeLinear, ParamDescr::KeyframeNone});
    object.setAnimated(true);
    // A parameter that can be animated counts as empty while it has only its default. One of type
    // KeyframeNone never gets more than that, so its default alone makes it non-empty.
    EXPECT_TRUE(object.isAnimationEmpty(0));
    EXPECT_FALSE(object.isAnimationEmpty(1));
    // Indices beyond either end count as empty, and asking for their keyframes gives an empty
    // list.
    EXPECT_TRUE(object.isAnimationEmpty(2));
    EXPECT_TRUE(object.isAnimationEmpty(-1));
    EXPECT_TRUE(object.getAnimationKeyframes(2).empty());
    object.setKeyframe(0, RkParamKeyframe(4, 1));
    EXPECT_FALSE(object.isAnimationEmpty(0));
}

} // namespace
