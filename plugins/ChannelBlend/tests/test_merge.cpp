/*
 * Checks how mergeCards adds the tinted snapshots of several cards into one 8-bit RGB picture. The
 * tests build evenly coloured snapshots, describe them as cards, and compare single pixels of the
 * result with sums worked out by hand. The result travels through a pointer that mergeCards fills
 * and that a later call can pass in again, so a small guard owns it. Cards only borrow their
 * snapshots, which therefore have to outlive the call. The return value counts the cards that hold
 * a snapshot, whether or not they were added to the picture.
 */
#include "mvmerge.h"
#include "testimages.h"

#include <rkimage.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using namespace cbtest;

// Builds a card whose hasSnapshot flag agrees with its pointer; a test that wants the two to
// disagree changes the pointer afterwards. The default slider position of 50 leaves the brightness
// unchanged.
MvMergeCard card(const RkImage* snapshot, int colour, int slider = 50)
{
    MvMergeCard c;
    c.snapshot = snapshot;
    c.hasSnapshot = snapshot != nullptr;
    c.colour = colour;
    c.slider = slider;
    return c;
}

// Deletes the merged image when the test ends, also when a failed ASSERT returns early. It reads
// the pointer only at that moment, so mergeCards is free to replace the image between calls.
struct MergeGuard
{
    RkImage* merged = nullptr;
    ~MergeGuard() { delete merged; }
};

} // namespace

// An empty list and a list whose only card has no snapshot give the same result: a black picture
// of the default size and a count of 0. The second call also passes in the image made by the
// first.
TEST(MvMerge, NoSnapshotGivesBlack800x600)
{
    MergeGuard m;
    QVector<MvMergeCard> cards{MvMergeCard{}};
    EXPECT_EQ(mergeCards({}, -1, -1, m.merged), 0);
    ASSERT_NE(m.merged, nullptr);
    EXPECT_EQ(m.merged->getQSize(), QSize(800, 600));
    EXPECT_EQ(m.merged->getChannelNum(), 3);
    expectNear(at(m.merged, 799, 599), {0, 0, 0});
    EXPECT_EQ(mergeCards(cards, -1, -1, m.merged), 0);
    EXPECT_EQ(m.merged->getQSize(), QSize(800, 600));
}

// One card's colour, slider and snapshot, with the pixel expected after the merge. Negative
// colours are not tints: -2 and -3 keep a grey snapshot grey, and -1 keeps the snapshot's own
// colours.
struct TintCase
{
    std::string name;
    int colour;
    int slider;
    Rgb snapshot;
    int snapshotChannels;
    Rgb expected;
};

class MvMergeTint : public ::testing::TestWithParam<TintCase>
{
};

TEST_P(MvMergeTint, OneCardTintedAndScaled)
{
    const TintCase& t = GetParam();
    auto snap = uniform(64, 48, t.snapshotChannels, t.snapshot.r, t.snapshot.g, t.snapshot.b);
    MergeGuard m;
    EXPECT_EQ(mergeCards({card(snap.get(), t.colour, t.slider)}, -1, -1, m.merged), 1);
    ASSERT_NE(m.merged, nullptr);
    EXPECT_EQ(m.merged->getQSize(), QSize(64, 48));
    expectNear(at(m.merged, 63, 47), t.expected);
    // The card's own snapshot is never touched.
    expectNear(at(snap.get(), 5, 5), t.snapshotChannels == 1 ? Rgb{t.snapshot.r, t.snapshot.r, t.snapshot.r}
                                                              : t.snapshot);
}

// The slider scales by slider / 50 and the tint by channel / 255. Orange at 50 turns 200 into 200
// * 125 / 255 = 98 for green. At 100 the brightness is clipped before the tint: 200 becomes 400,
// is cut to 255 and gives green 125; tinting first would give 196.
INSTANTIATE_TEST_SUITE_P(
    Cases, MvMergeTint,
    ::testing::Values(TintCase{"OrangeAt50", 0xFF7D00, 50, {200, 200, 200}, 3, {200, 98, 0}},
                      TintCase{"OrangeAt100Clips", 0xFF7D00, 100, {200, 200, 200}, 3, {255, 125, 0}},
                      TintCase{"OrangeAt0IsBlack", 0xFF7D00, 0, {200, 200, 200}, 3, {0, 0, 0}},
                      TintCase{"OrangeAt25Halves", 0xFF7D00, 25, {200, 200, 200}, 3, {100, 49, 0}},
                      TintCase{"BlueFromGreySnapshot", 0x0000FF, 50, {90, 90, 90}, 1, {0, 0, 90}},
                      TintCase{"PhaseContrastGrey", -2, 50, {200, 200, 200}, 3, {200, 200, 200}},
                      TintCase{"DicGrey", -3, 50, {120, 120, 120}, 3, {120, 120, 120}},
                      TintCase{"RgbKeepsColour", -1, 50, {10, 20, 30}, 3, {10, 20, 30}},
                      TintCase{"RgbAt100Doubles", -1, 100, {10, 20, 200}, 3, {20, 40, 255}}),
    [](const ::testing::TestParamInfo<TintCase>& info) { return info.param.name; });

// Red adds up to 200 + 100 = 300 and is clipped to 255, while green and blue get 100 from one card
// each. Switching off the second card removes its share from the pixel but not from the count,
// which stays at 3.
TEST(MvMerge, CardsAddWithClippingAndInactiveCardsStillCount)
{
    auto a = uniform(32, 24, 3, 200, 200, 200);
    auto b = uniform(32, 24, 3, 100, 100, 100);
    MergeGuard m;
    QVector<MvMergeCard> cards{card(a.get(), 0xFF0000), card(b.get(), 0xFF00FF), card(b.get(), 0x00FF00)};
    EXPECT_EQ(mergeCards(cards, -1, -1, m.merged), 3);
    expectNear(at(m.merged), {255, 100, 100});

    cards[1].active = false;
    EXPECT_EQ(mergeCards(cards, -1, -1, m.merged), 3);
    expectNear(at(m.merged), {200, 100, 0});

    // A card flagged as having a snapshot but holding none is skipped and not counted.
    cards[2].snapshot = nullptr;
    EXPECT_EQ(mergeCards(cards, -1, -1, m.merged), 2);
    expectNear(at(m.merged), {200, 0, 0});
}

TEST(MvMerge, AloneCardIsTheOnlyOneAdded)
{
    auto a = uniform(16, 12, 3, 100, 100, 100);
    auto b = uniform(16, 12, 3, 50, 50, 50);
    MergeGuard m;
    QVector<MvMergeCard> cards{card(a.get(), 0xFF0000), card(b.get(), 0x0000FF)};
    // The last index names the card shown alone. Only the blue card at index 1 reaches the
    // picture, yet both snapshots are counted.
    EXPECT_EQ(mergeCards(cards, -1, 1, m.merged), 2);
    expectNear(at(m.merged), {0, 0, 50});
}

// Which card is current and which is shown alone, as indexes with -1 for none, plus the waiting
// flags of the RGB card and of the other one. The last field tells whether the RGB card is
// expected in the picture.
struct RgbCase
{
    std::string name;
    int current;
    int alone;
    bool rgbWaits;
    bool otherWaits;
    bool added;
};

class MvMergeRgbShown : public ::testing::TestWithParam<RgbCase>
{
};

TEST_P(MvMergeRgbShown, RgbCardOnlyWhenItIsTheCameraCard)
{
    const RgbCase& t = GetParam();
    auto rgb = uniform(16, 12, 3, 10, 20, 30);
    auto grey = uniform(16, 12, 3, 100, 100, 100);
    QVector<MvMergeCard> cards{card(grey.get(), 0xFF0000), card(rgb.get(), -1)};
    cards[0].waiting = t.otherWaits;
    cards[1].waiting = t.rgbWaits;
    MergeGuard m;
    mergeCards(cards, t.current, t.alone, m.merged);
    // The red card follows the simpler rule: it is left out only when the other card is shown
    // alone. Its 100 is then added to the RGB card's 10 in the red channel.
    const bool redShown = t.alone == -1 || t.alone == 0;
    const int red = redShown ? 100 : 0;
    expectNear(at(m.merged), t.added ? Rgb{red + 10, 20, 30} : Rgb{red, 0, 0});
}

// The rows show an order of precedence. A card shown alone decides first, even against waiting
// flags; then the current card decides; only with neither set do the flags count. In that last
// case the RGB card is added if it waits itself or if nothing waits, and dropped if only another
// card waits.
INSTANTIATE_TEST_SUITE_P(Cases, MvMergeRgbShown,
                         ::testing::Values(RgbCase{"NoneWaiting", -1, -1, false, false, true},
                                           RgbCase{"ItWaits", -1, -1, true, true, true},
                                           RgbCase{"AnotherWaits", -1, -1, false, true, false},
                                           RgbCase{"ItIsCurrent", 1, -1, false, true, true},
                                           RgbCase{"AnotherIsCurrent", 0, -1, false, false, false},
                                           RgbCase{"ItIsAlone", -1, 1, false, true, true},
                                           RgbCase{"AnotherIsAlone", -1, 0, true, false, false}),
                         [](const ::testing::TestParamInfo<RgbCase>& info) { return info.param.name; });

// The small snapshot contributes only where it overlaps the 40 x 30 result: red is 100 + 50 = 150
// at the origin but 100 in the far corner. The 16-bit snapshot is brought down to 8 bits and adds
// its 20 over the whole area.
TEST(MvMerge, DifferingSnapshotsMergeOnTheOverlap)
{
    auto big = uniform(40, 30, 3, 100, 100, 100);
    auto small = uniform(20, 10, 3, 50, 50, 50);
    auto deep = uniform(40, 30, 3, 20, 20, 20, RkImage::Depth16);
    MergeGuard m;
    EXPECT_EQ(mergeCards({card(big.get(), 0xFF0000), card(small.get(), 0xFF0000), card(deep.get(), 0x00FF00)},
                         -1, -1, m.merged),
              3);
    EXPECT_EQ(m.merged->getQSize(), QSize(40, 30));
    EXPECT_EQ(m.merged->getBitDepth(), RkImage::Depth8);
    expectNear(at(m.merged, 0, 0), {150, 20, 0});
    expectNear(at(m.merged, 39, 29), {100, 20, 0});
}

TEST(MvMerge, AboveEightyPercentMemoryKeepsThePreviousImage)
{
    auto snap = uniform(100, 100, 3, 200, 200, 200);
    MergeGuard m;
    ASSERT_EQ(mergeCards({card(snap.get(), 0xFF0000)}, -1, -1, m.merged), 1);
    RkImage* previous = m.merged;

    RkImage::setUseMemPool(true, 100u * 100u * 3u * 3u);
    // This image is never merged; it has to stay alive during the call below only to keep the pool
    // above the limit.
    auto other = uniform(100, 100, 3, 1, 1, 1); // snapshot + merged + other: 100 %
    ASSERT_GT(RkImage::getAllocatedMemoryPercent(), 80u);
    EXPECT_EQ(mergeCards({card(snap.get(), 0x0000FF)}, -1, -1, m.merged), 0);
    RkImage::setUseMemPool(false, 0);
    // The refused merge returns 0 and leaves both the pointer and the pixels alone. Its card was
    // blue, so a pixel that is still red proves that nothing was drawn.
    EXPECT_EQ(m.merged, previous);
    expectNear(at(m.merged), {200, 0, 0});
}
