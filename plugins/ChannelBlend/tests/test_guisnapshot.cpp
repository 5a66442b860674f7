// A filter-set card against the simulated camera: stored settings, defaults, thumbnail placement.
#include "camerapanelfixture.h"

#include "mvcamerasettings.h"
#include "mvctrlgui.h"
#include "mvdevicesetmanager.h"
#include "mvguisnapshot.h"
#include "mvmfkernel.h"
#include "colorcombobox.h"
#include "irksimphotocontrol.h"
#include "rkimage.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"
#include "slider.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QToolButton>

namespace devhubtest {
namespace {

using Param = RkPhotoDeviceDriver;

// Adds to the camera fixture what a card needs: an active device set, whose name "Bench" is part
// of the key for stored settings, and a kernel that points at the panel under test.
class CardTest : public CameraPanelTest
{
protected:
    // The base fixture has to run first, since the manager, the camera and the panel used here
    // come from it. The device set must be created before it can be activated.
    void SetUp() override
    {
        CameraPanelTest::SetUp();
        ASSERT_TRUE(m_manager->createDeviceSet("Bench", camera).isOk());
        ASSERT_TRUE(m_manager->activateDeviceSet("Bench").isOk());
        MvMFKernel::getInstance()->cameraPanel = panel.get();
    }

    // The kernel is a singleton that outlives the test, so its pointer is cleared before the base
    // fixture takes down the panel it refers to.
    void TearDown() override
    {
        MvMFKernel::getInstance()->cameraPanel = nullptr;
        CameraPanelTest::TearDown();
    }

    // The last value written to the parameter since the record was cleared (the simulated
    // camera clamps some of them to its own ranges).
    double param(int id) const
    {
        // Stays at -1 when the parameter was not written at all, so a missing write fails a
        // comparison with an expected positive value. Later writes overwrite earlier ones in the
        // loop, which leaves the last.
        double value = -1;
        for (const auto& write : sim()->paramWrites())
            if (write.first == id)
                value = write.second.toDouble();
        return value;
    }
};

// Two sources of settings are told apart here. Choosing a kind writes that kind's defaults (33,
// 10, 1.2) even though an entry is already stored for it; makeCurrent then reads the stored entry,
// whose first three numbers are exposure 50, gain 5 and gamma 2.
TEST_F(CardTest, ChoosingAKindAppliesDefaultsAndMakeCurrentTheStoredEntry)
{
    MvCameraSettings::writeStored(MvCameraSettings::key("Bench", 7), "50 5 2 0 0 0 0 0 0 0 0 0");
    MvGuiSnapshot card(0, nullptr, true);
    QSignalSpy changed(&card, &MvGuiSnapshot::signalColorChange);
    sim()->clearRecord();
    card.setFilterIndex(17); // modulo 10: phase contrast
    EXPECT_EQ(7, card.filterIndex());
    EXPECT_EQ(-2, card.color());
    EXPECT_DOUBLE_EQ(33.0, param(Param::Exp));
    EXPECT_DOUBLE_EQ(10.0, param(Param::Gain));
    EXPECT_DOUBLE_EQ(1.2, param(Param::Gamma));
    EXPECT_GE(changed.count(), 1);

    // Without clearing the record, param() could return a value left from the defaults above and
    // hide a missing write.
    sim()->clearRecord();
    card.makeCurrent();
    EXPECT_TRUE(card.isTarget());
    EXPECT_TRUE(card.isSelected());
    EXPECT_TRUE(camera->getCameraParam(Param::Grayscale).toBool());
    EXPECT_DOUBLE_EQ(50.0, param(Param::Exp));
    EXPECT_DOUBLE_EQ(5.0, param(Param::Gain));
    EXPECT_DOUBLE_EQ(2.0, param(Param::Gamma));
    EXPECT_FALSE(panel->ui().theGrayBalanceTB->isEnabled());

    // A malformed entry falls back to the kind's defaults; other keys are left alone.
    MvCameraSettings::writeStored(MvCameraSettings::key("Bench", 7), "50 5 2 0 0 0 0 0 0 0 0");
    sim()->clearRecord();
    card.makeCurrent();
    EXPECT_DOUBLE_EQ(33.0, param(Param::Exp));
    // The malformed entry has eleven numbers where the valid one has twelve. It is rejected as a
    // whole, so not even its leading 50 is used, and reading it back shows that makeCurrent did
    // not overwrite it with the defaults.
    EXPECT_EQ("50 5 2 0 0 0 0 0 0 0 0", MvCameraSettings::readStored(MvCameraSettings::key("Bench", 7)));
}

TEST_F(CardTest, RgbCardSwitchesColourBackOnAndSavesWithItsSnapshot)
{
    MvGuiSnapshot card(0, nullptr, true);
    card.setFilterIndex(9);
    EXPECT_EQ(-1, card.color());
    card.makeCurrent();
    EXPECT_FALSE(camera->getCameraParam(Param::Grayscale).toBool());
    EXPECT_TRUE(panel->ui().theGrayBalanceTB->isEnabled());
    // The order matters: takeCameraSettings copies the camera's state into the card, and the
    // arrival of the image is what puts that copy into the store, under the card's filter index 9.
    card.takeCameraSettings();
    card.setImage(new RkImage(64, 48, 3, RkImage::Depth8));
    EXPECT_EQ(card.cameraSettings().toText(), MvCameraSettings::readStored(MvCameraSettings::key("Bench", 9)));
    // Once the card holds an image its intensity can be adjusted, but its kind is locked, because
    // the picture was taken with that kind.
    EXPECT_TRUE(card.ui().theIntensitySL->isEnabled());
    EXPECT_FALSE(card.ui().theColorCB->isEnabled());
}

// The tooltip is derived from the colour and not from the chosen filter. A colour that matches no
// known wavelength ends at 380 nm, while pure green maps to 510. The button is updated explicitly
// after setColor so that the tooltip is current when it is read.
TEST_F(CardTest, UnknownColourGives380nmTooltip)
{
    MvGuiSnapshot card(0, nullptr, true);
    card.setFilterIndex(2);
    EXPECT_EQ(MvMFKernel::colorOfFilter(2), card.color());
    card.setColor(0x123456);
    card.updateColorButton();
    EXPECT_EQ("380 nm", card.ui().theColorTB->toolTip());
    EXPECT_EQ(510, MvGuiSnapshot::wavelengthOfColor(0x00FF00));
}

// The third constructor argument decides whether the RGB entry can be chosen. On a monochrome
// camera row 9 is disabled but not removed, so the list keeps its ten rows and the row numbers
// still match the filter indexes.
TEST_F(CardTest, MonochromeCameraDisablesTheRgbEntry)
{
    MvGuiSnapshot colour(0, nullptr, true);
    MvGuiSnapshot mono(0, nullptr, false);
    const auto enabled = [](const MvGuiSnapshot& card, int row) {
        auto* model = qobject_cast<QStandardItemModel*>(card.ui().theColorCB->model());
        return model && model->item(row)->isEnabled();
    };
    EXPECT_TRUE(enabled(colour, 9));
    EXPECT_FALSE(enabled(mono, 9));
    EXPECT_TRUE(enabled(mono, 8));
    EXPECT_EQ(10, mono.ui().theColorCB->count());
}

// Snapshot size, then the size and left edge expected of the thumbnail; its top edge is expected
// at 0 in each case.
struct ThumbCase
{
    const char* name;
    int width, height;
    QSizeF size;
    double x;
};

// CardTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base and make the fixture
// ambiguous.
class CardThumbnail : public CardTest, public ::testing::WithParamInterface<ThumbCase>
{
};

TEST_P(CardThumbnail, WideFillsNarrowIsCentred)
{
    const ThumbCase& t = GetParam();
    MvGuiSnapshot card(0, nullptr, true);
    card.ui().theImageGW->setSceneRect(1, 1, 154, 115);
    card.setImage(new RkImage(t.width, t.height, 3, RkImage::Depth8));
    EXPECT_TRUE(card.hasImage());
    QGraphicsPixmapItem* picture = nullptr;
    // The scene can hold other pixmap items on top of the thumbnail, so the picture is recognised
    // by its z value of 0.
    for (QGraphicsItem* item : card.ui().theImageGW->scene()->items())
        if (auto* p = qgraphicsitem_cast<QGraphicsPixmapItem*>(item); p && p->zValue() == 0)
            picture = p;
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(t.size, picture->boundingRect().size());
    EXPECT_DOUBLE_EQ(t.x, picture->pos().x());
    EXPECT_DOUBLE_EQ(0.0, picture->pos().y());

    // Passing null takes the snapshot away again, and with it the lock on the kind selection.
    card.setImage(nullptr);
    EXPECT_FALSE(card.hasImage());
    EXPECT_EQ(nullptr, card.getImage());
    EXPECT_TRUE(card.ui().theColorCB->isEnabled());
}

// At 115 px high a 4:3 image needs about 153 px and a 16:9 image about 204; both are shown 154
// wide from the left edge. The square one keeps 115 px and is centred over a width of 156, not
// 154, which gives x = 20.5.
INSTANTIATE_TEST_SUITE_P(Cases, CardThumbnail,
                         ::testing::Values(ThumbCase{"FourToThree", 800, 600, {154, 115}, 0.0},
                                           ThumbCase{"Wider", 1600, 900, {154, 115}, 0.0},
                                           ThumbCase{"Square", 1000, 1000, {115, 115}, (156.0 - 115.0) / 2}),
                         [](const ::testing::TestParamInfo<ThumbCase>& info) { return info.param.name; });

} // namespace
} // namespace devhubtest
