// The preview window without a camera: how the merged image fills the preview, and selecting the
// preview while no card has a snapshot.
#include "channelblendresources.h"
#include "mvfiltersarea.h"
#include "mvgallerywindow.h"
#include "testimages.h"

#include "guitestenv.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace
{

// One row of the table: the size of the snapshot, the size given to the preview widget, and the
// width and left edge expected of the scaled picture. No height is listed because the picture is
// expected to be as high as the view in each case.
struct PreviewCase
{
    const char* name;
    int imageWidth, imageHeight;
    int viewWidth, viewHeight;
    int shownWidth;
    double left;
};

class GalleryPreview : public ::testing::TestWithParam<PreviewCase>
{
};

// Follows the preview from its placeholder text to a merged picture. A card has to exist before
// the snapshot arrives, and the view gets its fixed size before that too, because the expected
// width and position are worked out from that size.
TEST_P(GalleryPreview, MergedImageFillsThePreview)
{
    guitest::freshProfile();
    initChannelBlendResources();
    const PreviewCase& c = GetParam();
    MvGalleryWindow window(nullptr);
    window.showWindow();
    EXPECT_NE(nullptr, window.textItem());
    window.ui().thePreviewGV->setFixedSize(c.viewWidth, c.viewHeight);
    window.strip()->addCard(-1, 0xFFFFFF, true);
    // release() gives up the helper's ownership, so from here on the window is responsible for the
    // image and the test must not delete it.
    window.acceptSnapshot(cbtest::uniform(c.imageWidth, c.imageHeight, 3, 9, 9, 9).release());
    EXPECT_EQ(nullptr, window.textItem());
    ASSERT_NE(nullptr, window.previewItem());
    // Only one picture and no placeholder text are left in the preview, though the placeholder
    // was drawn at construction and again when the window was shown.
    int pictures = 0;
    for (QGraphicsItem* item : window.ui().thePreviewGV->scene()->items()) {
        EXPECT_EQ(nullptr, qgraphicsitem_cast<QGraphicsSimpleTextItem*>(item));
        // The disk mark is a pixmap item in the same scene, so it is left out of the count;
        // otherwise a correct preview would count as two pictures.
        pictures += qgraphicsitem_cast<QGraphicsPixmapItem*>(item) && item != window.diskItem() ? 1 : 0;
    }
    EXPECT_EQ(1, pictures);
    EXPECT_EQ(QSize(c.shownWidth, c.viewHeight), window.previewItem()->pixmap().size());
    EXPECT_DOUBLE_EQ(c.left, window.previewItem()->pos().x());
}

// A square image in a 156 x 117 view becomes 117 wide and is centred at (156 - 117) / 2 = 19.5. At
// 117 high a 1600 x 900 image would need 208 px, so it is squeezed to the view's 156 and starts at
// 0. In the 200 px wide view even the square image is stretched to the full width.
INSTANTIATE_TEST_SUITE_P(Cases, GalleryPreview,
                         ::testing::Values(PreviewCase{"SquareCentred", 1000, 1000, 156, 117, 117, 19.5},
                                           PreviewCase{"WideStretched", 1600, 900, 156, 117, 156, 0.0},
                                           PreviewCase{"WideViewStretchesAll", 1000, 1000, 200, 117, 200, 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// With a card but no snapshot, selecting the preview must leave both the selection state and the
// frame's style sheet as they were. The one visible effect is that the disk mark is drawn again,
// and it follows the saved mark: off at first, on after setSavedMark(true).
TEST(GalleryWindow, SelectingThePreviewWithoutSnapshotOnlyRedrawsTheDiskMark)
{
    guitest::freshProfile();
    initChannelBlendResources();
    MvGalleryWindow window(nullptr);
    window.showWindow();
    window.strip()->addCard(-1, 0xFFFFFF, true);
    const QString style = window.ui().thePreviewGV->styleSheet();
    const auto diskShows = [&](const char* picture) {
        return window.diskItem()
               && window.diskItem()->pixmap().toImage() == QPixmap(picture).toImage();
    };
    window.slotPreviewSelected(true);
    EXPECT_TRUE(diskShows(":/channelblend/disk-off-100.png"));
    window.setSavedMark(true);
    window.slotPreviewSelected(true);
    EXPECT_TRUE(diskShows(":/channelblend/disk-on-100.png"));
    EXPECT_EQ(style, window.ui().thePreviewGV->styleSheet());
    EXPECT_FALSE(window.strip()->isPreviewSelected());
    EXPECT_EQ(QPointF(5, 117 - 24), window.diskItem()->offset());
}

TEST(GalleryWindow, SnapshotAtEightyFivePercentMemoryIsRefusedAndFreed)
{
    guitest::freshProfile();
    initChannelBlendResources();
    MvGalleryWindow window(nullptr);
    window.showWindow();
    window.strip()->addCard(-1, 0xFFFFFF, true);
    auto* snapshot = cbtest::uniform(40, 30, 3, 9, 9, 9).release();
    // The pool is sized to exactly one snapshot, 40 * 30 * 3 = 3600 bytes, so this image alone
    // accounts for 100 percentage points. That puts usage over the limit, and it also makes the
    // release measurable: freeing the image must lower the figure by 100.
    RkImage::setUseMemPool(true, 40u * 30u * 3u);
    const unsigned before = RkImage::getAllocatedMemoryPercent();
    ASSERT_GE(before, 85u);
    QString title, text;
    // The handler has to be in place before the snapshot is offered, because the message box
    // blocks inside acceptSnapshot until something closes it. Title and text are copied out here
    // since the box no longer exists when they are compared.
    guitest::onNextModal([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            title = box->windowTitle();
            text = box->text();
        }
        modal->close();
    });
    window.acceptSnapshot(snapshot);
    EXPECT_EQ(before - 100, RkImage::getAllocatedMemoryPercent());
    // The pool setting is static and would carry over into later tests, so it is switched off as
    // soon as the percentage has been read.
    RkImage::setUseMemPool(false, 0);
    EXPECT_EQ("Low memory", title);
    EXPECT_EQ("Too much image memory used. Cannot make more snapshots.", text);
    EXPECT_FALSE(window.strip()->anyCardHasImage());
}

// Adding a second card leaves the first one selected, so the key press acts on index 0 and one
// card remains. A plain QWidget ignores key presses it does not handle, which is why the accepted
// flag is checked as well as the count.
TEST(GalleryWindow, DeleteKeyRemovesTheSelectedCard)
{
    guitest::freshProfile();
    initChannelBlendResources();
    MvGalleryWindow window(nullptr);
    window.showWindow();
    window.strip()->addCard(-1, 0xFFFFFF, true);
    window.strip()->addCard(-1, 0xFFFFFF, true);
    ASSERT_EQ(0, window.strip()->selectedIndex());
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &key);
    EXPECT_TRUE(key.isAccepted());
    EXPECT_EQ(1, window.strip()->cardCount());
}

} // namespace
