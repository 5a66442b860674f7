// The filter-set strip with real cards: layout from the settings, adding and removing cards,
// selection by mouse, snapshots received, the review countdown and the merge of the cards.
#include "colorcombobox.h"
#include "mvfiltersarea.h"
#include "mvguisnapshot.h"
#include "mvmfkernel.h"
#include "slider.h"
#include "testimages.h"

#include "guitestenv.h"
#include "rkappsettings.h"

#include <QGraphicsProxyWidget>
#include <QLayout>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace
{

using namespace cbtest;

// The group has to be closed again, or later keys would be read and written below
// "Multifluorescence".
void storeLayout(const char* key, const QString& text)
{
    RkAppSettings::beginGroup("Multifluorescence");
    RkAppSettings::setValue(key, text);
    RkAppSettings::endGroup();
}

// Each test gets a fresh profile and a shown strip without cards. A test first stores settings and
// sets the camera kind where it needs them, then calls prepare(), which builds the cards from that
// state.
class StripTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        guitest::freshProfile();
        strip = std::make_unique<MvFiltersArea>(nullptr);
        strip->resize(166, 600);
        strip->show();
        for (int k = 0; k < FilterFluoCount; ++k)
            colours[k] = MvMFKernel::colorOfFilter(k);
    }

    // The colour table lives for the process; cards of one test must not colour the next.
    void TearDown() override
    {
        // The strip and its cards go first, so the colours are put back when no card of this test
        // is left.
        strip.reset();
        for (int k = 0; k < FilterFluoCount; ++k)
            MvMFKernel::setFilterColor(k, colours[k]);
    }

    // Builds the cards of the stored layout, then appends the given number. The index -1 lets the
    // strip choose the filter: on an empty layout the new cards get 0, 1, 2 and so on.
    void prepare(int cards)
    {
        strip->prepareStrip();
        for (int i = 0; i < cards; ++i)
            strip->addCard(-1, 0xFFFFFF, true);
        // A layout otherwise places its widgets only when its events are handled. Without this
        // step the geometries read by inImage() and onSlider() could still be the unplaced
        // defaults.
        for (int i = 0; i < strip->cardCount(); ++i)
            strip->card(i)->layout()->activate();
    }

    // A view point inside card i: in its thumbnail, or on its slider row.
    QPoint inImage(int i) const
    {
        // The thumbnail's geometry is relative to the card, so the card's scene position is added
        // before mapping. The mapping includes the current scroll offset, so the point holds only
        // until the strip scrolls.
        const QRect thumb = strip->card(i)->ui().theImageGW->geometry();
        return strip->mapFromScene(strip->cardItem(i)->pos() + QPointF(thumb.center()));
    }
    QPoint onSlider(int i) const
    {
        const QRect slider = strip->card(i)->ui().theIntensitySL->geometry();
        return strip->mapFromScene(strip->cardItem(i)->pos() + QPointF(slider.center()));
    }
    // There is no release: the tests expect selection, raising and adding to happen on the press
    // itself.
    void press(const QPoint& at) { QTest::mousePress(strip->viewport(), Qt::LeftButton, {}, at); }

    std::unique_ptr<MvFiltersArea> strip;
    int colours[FilterFluoCount] = {};
};

TEST_F(StripTest, EmptyStripMergesToBlackAndReportsThePreviewSelected)
{
    prepare(0);
    // With no cards the condition holds trivially; an empty strip counts as complete.
    EXPECT_TRUE(strip->allCardsHaveImages());
    QSignalSpy preview(strip.get(), &MvFiltersArea::signalPreviewSelected);
    QSignalSpy refresh(strip.get(), &MvFiltersArea::signalRefreshPreview);
    strip->updateMerge(false);
    EXPECT_EQ(0, strip->mergeImages());
    ASSERT_NE(nullptr, strip->mergedImage());
    EXPECT_EQ(800, strip->mergedImage()->getWidth());
    EXPECT_EQ(600, strip->mergedImage()->getHeight());
    expectNear(at(strip->mergedImage()), {0, 0, 0});
    // One emission of each signal covers both calls above: updateMerge() announces the result,
    // while the direct mergeImages() adds no further signal.
    ASSERT_EQ(1, preview.count());
    EXPECT_TRUE(preview.at(0).at(0).toBool());
    EXPECT_EQ(1, refresh.count());
}

TEST_F(StripTest, LayoutFromTheSettingsAndSavedBack)
{
    // The two layout entries meet a colour list of one and no "Active" list at all. The second
    // card therefore falls back to white, and both cards count as active.
    storeLayout("GuiLayout", " 0 3");
    storeLayout("Colors", " 255");
    prepare(0);
    ASSERT_EQ(2, strip->cardCount());
    EXPECT_EQ(0, strip->card(0)->filterIndex());
    EXPECT_EQ(0x0000FF, strip->card(0)->color());
    EXPECT_EQ(3, strip->card(1)->filterIndex());
    EXPECT_EQ(0xFFFFFF, strip->card(1)->color());
    EXPECT_TRUE(strip->card(1)->ui().theLeftTB->isChecked());
    RkAppSettings::beginGroup("Multifluorescence");
    // Preparing the strip writes the completed lists back. The colours become " 255 16777215", so
    // the defaults that were filled in are now stored explicitly.
    EXPECT_EQ(" 0 3", RkAppSettings::value("GuiLayout").toString());
    EXPECT_EQ(QString(" 255 %1").arg(0xFFFFFF), RkAppSettings::value("Colors").toString());
    EXPECT_EQ(" 1 1", RkAppSettings::value("Active").toString());
    RkAppSettings::endGroup();
}

// The number of cards present and the kind of camera, followed by the filter index and colour
// expected of the card added next. Negative colours are markers instead of RGB values.
struct AddCase
{
    int before;
    bool colourCamera;
    int index;
    int colour;
};

class StripAddCard : public StripTest, public ::testing::WithParamInterface<AddCase>
{
};

TEST_P(StripAddCard, TheAddCardGivesTheNextIndex)
{
    // The camera kind is set before prepare(), since the strip consults it while building the
    // cards from the settings.
    strip->setColorCamera(GetParam().colourCamera);
    prepare(GetParam().before);
    ASSERT_EQ(GetParam().before, strip->cardCount());
    // The add card follows the last card.
    QGraphicsProxyWidget* add = strip->addCardItem();
    // Seven cards are already taller than the 600-pixel view, so the add card is scrolled into
    // sight before its position is mapped to a view point.
    strip->setScrollOffset(int(add->pos().y()));
    press(strip->mapFromScene(add->pos() + QPointF(20, 20)));
    ASSERT_EQ(GetParam().before + 1, strip->cardCount());
    MvGuiSnapshot* added = strip->card(GetParam().before);
    EXPECT_EQ(GetParam().index, added->filterIndex());
    EXPECT_EQ(GetParam().colour, added->color());
}

// Indices run from 0 to 9 and then start again: after ten cards the next one gets 0 with 0xFF00FF.
// After nine cards the answer is index 9 with either kind of camera, unlike a stored 9, which is
// dropped without a colour camera.
INSTANTIATE_TEST_SUITE_P(Cases, StripAddCard,
                         ::testing::Values(AddCase{7, true, 7, -2}, AddCase{8, true, 8, -3}, AddCase{9, true, 9, -1},
                                           AddCase{9, false, 9, -1}, AddCase{10, true, 0, 0xFF00FF}),
                         [](const auto& info) {
                             // GoogleTest needs distinct names made of letters, digits and
                             // underscores. Nine cards occur twice, so the suffix keeps the two
                             // cases apart.
                             return "After" + std::to_string(info.param.before) + "Cards"
                                    + (info.param.colourCamera ? "" : "Monochrome");
                         });

// Index 9 is the RGB entry. It is removed from the saved layout as well as from the strip, so it
// does not return by itself when a colour camera is connected later.
TEST_F(StripTest, RgbEntryIsDroppedWithoutColourCamera)
{
    storeLayout("GuiLayout", " 0 9");
    strip->setColorCamera(false);
    prepare(0);
    ASSERT_EQ(1, strip->cardCount());
    RkAppSettings::beginGroup("Multifluorescence");
    EXPECT_EQ(" 0", RkAppSettings::value("GuiLayout").toString());
    RkAppSettings::endGroup();
}

TEST_F(StripTest, PressInTheImageAreaSelectsAndAgainUnselects)
{
    prepare(2);
    QSignalSpy trash(strip.get(), &MvFiltersArea::signalTrashActive);
    QSignalSpy camera(strip.get(), &MvFiltersArea::signalCameraActive);
    // One press makes the card selected, the target of the next snapshot and the topmost item. Its
    // intensity slider is locked for as long as it is selected.
    press(inImage(1));
    EXPECT_EQ(1, strip->card(1)->state());
    EXPECT_TRUE(strip->card(1)->isTarget());
    EXPECT_EQ(1, strip->currentIndex());
    EXPECT_EQ(1.0, strip->cardItem(1)->zValue());
    EXPECT_FALSE(strip->card(1)->ui().theIntensitySL->isEnabled());
    ASSERT_FALSE(camera.isEmpty());
    EXPECT_EQ(QVariantList({true, false}), camera.last());
    // Emptying the spy makes sure that the value read below comes from the second press and not
    // from the selection before it.
    trash.clear();
    press(inImage(1));
    EXPECT_EQ(0, strip->card(1)->state());
    EXPECT_FALSE(strip->card(1)->isTarget());
    ASSERT_FALSE(trash.isEmpty());
    EXPECT_TRUE(trash.last().at(0).toBool());
}

TEST_F(StripTest, PressOutsideTheImageAreaOnlyRaisesTheCard)
{
    prepare(2);
    // The first card is the camera's card from the start.
    ASSERT_EQ(1, strip->card(0)->state());
    // A press on the slider row changes the stacking order but leaves the selection alone, so the
    // first card remains the one selected.
    press(onSlider(1));
    EXPECT_EQ(1, strip->card(0)->state());
    EXPECT_EQ(0, strip->card(1)->state());
    EXPECT_EQ(1.0, strip->cardItem(1)->zValue());
    EXPECT_EQ(0.0, strip->cardItem(0)->zValue());
}

// With the cards of filters 0 and 2 selected, one call removes the first of them. The remaining
// cards are 1 and 2, and the old third card keeps its selection as it moves up to place 1.
TEST_F(StripTest, OneTrashPressRemovesOneOfTwoSelectedCards)
{
    prepare(3);
    strip->card(0)->setState(1);
    strip->card(2)->setState(1);
    strip->removeSelectedCard();
    ASSERT_EQ(2, strip->cardCount());
    EXPECT_EQ(1, strip->card(0)->filterIndex());
    EXPECT_TRUE(strip->card(1)->isSelected());
    // The card in place 1 starts exactly one card height down, which shows that the gap left by
    // the removed card has been closed.
    EXPECT_EQ(strip->cardItem(1)->geometry().height(), strip->cardItem(1)->pos().y());
    EXPECT_EQ(1, strip->card(1)->position());
    RkAppSettings::beginGroup("Multifluorescence");
    EXPECT_EQ(" 1 2", RkAppSettings::value("GuiLayout").toString());
    RkAppSettings::endGroup();
}

TEST_F(StripTest, SnapshotGoesToTheWaitingCardAndMergesWithItsColourAndIntensity)
{
    prepare(2);
    strip->card(0)->setColor(0xFF7D00);
    strip->card(1)->ui().theLeftTB->setChecked(false);
    ASSERT_TRUE(strip->card(0)->isTarget());
    // The strip takes over the raw pointer, hence the release(). The waiting card receives the
    // image and stops being the target, and the next card without an image takes its place.
    strip->assignSnapshot(uniform(40, 30, 3, 200, 200, 200).release());
    ASSERT_TRUE(strip->card(0)->hasImage());
    EXPECT_FALSE(strip->card(0)->isTarget());
    EXPECT_TRUE(strip->card(1)->isTarget());
    // Grey 200 is multiplied by the card colour 0xFF7D00: red 200 * 255 / 255 = 200, green 200 *
    // 125 / 255 = 98, blue 0.
    expectNear(at(strip->mergedImage()), {200, 98, 0});

    // Intensity 50 leaves the image as it is, 0 gives black, and 100 brings this grey up to the
    // full card colour. The 50 stands last because the merge already shows its result before the
    // loop; in first place it would pass without any new merge.
    struct
    {
        int intensity;
        Rgb want;
    } const cases[] = {{100, {255, 125, 0}}, {0, {0, 0, 0}}, {50, {200, 98, 0}}};
    for (const auto& c : cases) {
        strip->card(0)->ui().theIntensitySL->setValue(c.intensity);
        // The merge follows the slider once it rests for 150 ms.
        ASSERT_TRUE(guitest::waitFor([&] { return at(strip->mergedImage()).g == c.want.g; }))
            << c.intensity;
        // Green is 125, 0 and 98 in turn, so waiting for it alone tells a new merge from the
        // previous one. The other channels are compared here.
        expectNear(at(strip->mergedImage()), c.want);
    }
}

TEST_F(StripTest, PhaseContrastAddsItsGreyToEveryChannel)
{
    prepare(1);
    // The filter index and the colour marker are set separately. With -2 the grey is not tinted
    // but goes equally into red, green and blue, so 90 stays 90 in each.
    strip->card(0)->setFilterIndex(FilterPH);
    strip->card(0)->setColor(-2);
    strip->assignSnapshot(uniform(40, 30, 3, 90, 90, 90).release());
    expectNear(at(strip->mergedImage()), {90, 90, 90});
}

TEST_F(StripTest, SnapshotThatNoCardWaitsForIsFreed)
{
    prepare(1);
    // The first card waits for a snapshot from the start, so both its target flag and its state
    // are reset to leave no taker.
    strip->card(0)->setTarget(false);
    strip->card(0)->setState(0);
    // The pool is sized for the test image, 40 * 30 * 3 = 3600 bytes. An image that was not freed
    // would show as a higher percentage after the call.
    RkImage::setUseMemPool(true, 40u * 30u * 3u);
    const unsigned before = RkImage::getAllocatedMemoryPercent();
    strip->assignSnapshot(uniform(40, 30, 3, 1, 1, 1).release());
    EXPECT_EQ(before, RkImage::getAllocatedMemoryPercent());
    // The pool setting is static and would otherwise carry over into later tests.
    RkImage::setUseMemPool(false, 0);
    EXPECT_FALSE(strip->card(0)->hasImage());
}

TEST_F(StripTest, SquareMergedImageKeepsThumbnailsAtFourToThree)
{
    prepare(1);
    // Starting from 16:9 makes the change visible. The square image has a proportion of 1, yet the
    // strip settles on 4:3 and announces that.
    strip->setImageProportion(16.0 / 9.0);
    QSignalSpy proportion(strip.get(), &MvFiltersArea::signalNewImageProportion);
    strip->assignSnapshot(uniform(100, 100, 3, 10, 10, 10).release());
    EXPECT_DOUBLE_EQ(4.0 / 3.0, strip->imageProportion());
    ASSERT_FALSE(proportion.isEmpty());
    EXPECT_DOUBLE_EQ(4.0 / 3.0, proportion.last().at(0).toDouble());
    // At 4:3 the thumbnail is 156 by 117; a border of one pixel on each side leaves 154 by 115.
    // The card adds 28 below the thumbnail, which gives 145.
    EXPECT_EQ(QRectF(1, 1, 154, 115), strip->card(0)->ui().theImageGW->sceneRect());
    EXPECT_EQ(QRectF(0, 0, 156, 145), strip->cardItem(0)->geometry());
}

TEST_F(StripTest, ReviewCountdownRunsFourteenStepsAndHoldsLiveView)
{
    guitest::setSetting("ST_ShowImage", true);
    guitest::setSetting("ST_RevDuration", 7);
    QGraphicsScene workspaceScene;
    QGraphicsView workspace(&workspaceScene);
    strip->setWorkspaceView(&workspace);
    prepare(2);
    QSignalSpy camera(strip.get(), &MvFiltersArea::signalCameraActive);
    strip->assignSnapshot(uniform(40, 30, 3, 1, 1, 1).release());
    // A review of 7 seconds is counted in half seconds: 14 steps of 500 ms.
    EXPECT_EQ(14, strip->reviewSteps());
    EXPECT_EQ(500, strip->reviewInterval());
    // No call made while the snapshot is assigned may ask for live view, or the camera picture
    // would replace the image under review.
    for (const QVariantList& call : camera)
        EXPECT_FALSE(call.at(0).toBool());
    camera.clear();
    // The ticks, without waiting for them: the fifteenth ends the review and asks for live view
    // for the empty second card.
    for (int tick = 1; tick <= 14; ++tick) {
        strip->slotDisplayProgress();
        EXPECT_EQ(14 - tick, strip->reviewSteps());
    }
    EXPECT_TRUE(camera.isEmpty());
    strip->slotDisplayProgress();
    ASSERT_FALSE(camera.isEmpty());
    EXPECT_EQ(QVariantList({true, false}), camera.last());
}

TEST_F(StripTest, WheelAwayFromTheUserStepsDownToTheNextCard)
{
    // Four cards do not fit into 200 pixels, so the strip has room to scroll.
    strip->resize(166, 200);
    prepare(4);
    const int second = int(strip->cardItem(1)->pos().y());
    // A positive delta of 120 is one notch away from the user. Qt views normally scroll up on it;
    // the strip moves down by one whole card, and the opposite notch returns to the top.
    QWheelEvent away(QPointF(50, 50), strip->mapToGlobal(QPoint(50, 50)), QPoint(), QPoint(0, 120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(strip->viewport(), &away);
    EXPECT_EQ(second, strip->scrollOffset());
    QWheelEvent toward(QPointF(50, 50), strip->mapToGlobal(QPoint(50, 50)), QPoint(), QPoint(0, -120),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(strip->viewport(), &toward);
    EXPECT_EQ(0, strip->scrollOffset());
}

TEST_F(StripTest, EveryActivationKeepsOneAddCard)
{
    // Two rounds of preparing and clearing, then a third preparation, must not pile up add cards
    // in the scene.
    for (int activation = 0; activation < 2; ++activation) {
        strip->prepareStrip();
        strip->clearCards();
    }
    strip->prepareStrip();
    int addCards = 0;
    for (QGraphicsItem* item : strip->scene()->items()) {
        auto* proxy = qgraphicsitem_cast<QGraphicsProxyWidget*>(item);
        // The cast gives null for items that are not proxy widgets. The add card is told from the
        // filter cards by its object name.
        addCards += proxy && proxy->widget()->objectName() == QLatin1String("MvGuiAddUi") ? 1 : 0;
    }
    EXPECT_EQ(1, addCards);
}

TEST_F(StripTest, AcceptsOnlyGalleryDrags)
{
    // The data's format decides, not its content: both objects carry "x", and only the one under
    // "GalleryDrag" is accepted.
    QMimeData gallery;
    gallery.setData("GalleryDrag", "x");
    QMimeData other;
    other.setText("x");
    for (const QMimeData* data : {&gallery, &other}) {
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(strip->viewport(), &enter);
        EXPECT_EQ(data == &gallery, enter.isAccepted());
    }
}

TEST_F(StripTest, ClearingDropsCardsAndTheMergedImage)
{
    prepare(2);
    strip->updateMerge(false);
    QSignalSpy erase(strip.get(), &MvFiltersArea::signalEraseActive);
    strip->clearCards();
    EXPECT_EQ(0, strip->cardCount());
    // The strip owns the merged image, so a pointer obtained from mergedImage() must not be used
    // after clearCards().
    EXPECT_EQ(nullptr, strip->mergedImage());
    EXPECT_EQ(1, erase.count());
}

} // namespace
