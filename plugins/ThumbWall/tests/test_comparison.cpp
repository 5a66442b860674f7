/*
 * Feeds hand-made scene drag events to the gallery drag manipulator and checks when a side-by-side
 * comparison appears, changes sides, stays after a drop or is refused. The fixture places the
 * shared editor at the scene origin with scale 1, so scene coordinates equal image pixels. Tests
 * push events through send() and read the outcome from the kernel image through side(). Editor,
 * kernel data and signal centre are shared by the whole process, so hooks and holds have to be
 * undone.
 */
#include "guitestenv.h"
#include "kestrixshellresources.h"
#include "mvgallerylistview.h"
#include "mvgsmanipgallerydrag.h"
#include "mvgssbsobjects.h"

#include <irkexclusivedevicecontroler.h>
#include <irkkernelimage.h>
#include <mvdevicesetmanager.h>
#include <rkappstatus.h>
#include <rkgseditor.h>
#include <rkimage.h>
#include <rkimagetools.h>
#include <rkkerneldata.h>
#include <rkmediainfo.h>
#include <rksignalcenter.h>

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsView>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace {

// A 1200 x 900 medium in a workspace scene at scale 1, and a picture file to drag in.
class ComparisonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        initKestrixShellResources();
        guitest::freshProfile();
        editor = RkGsEditor::getInstance();
        // The editor is a shared instance, but addItem() hands it to the scene, which deletes the
        // items it still holds; TearDown must take it out again.
        scene.addItem(editor);
        editor->setScale(1.0);
        editor->setPos(0, 0);
        view = new QGraphicsView(&scene, &holder);
        holder.resize(3000, 3000);
        newMedium();
        QImage picture(600, 450, QImage::Format_RGB888);
        picture.fill(Qt::green);
        dragged = dir.filePath("dragged.png");
        ASSERT_TRUE(picture.save(dragged));
        manipulator = std::make_unique<MvGsManipGalleryDrag>(nullptr);
        // The lambda captures the fixture, so this connection must not outlive it.
        loads = QObject::connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaLoadRequest,
                                 [this](const QString& name, bool, bool&, RkAppStatus&) { loaded << name; });
    }
    void TearDown() override
    {
        QObject::disconnect(loads);
        manipulator.reset();
        scene.removeItem(editor);
    }

    void newMedium()
    {
        auto* image = new RkImage(1200, 900, 3, RkImage::Depth8);
        image->fillColor(40, 40, 40);
        RkImageTools::getInstance()->setImageAsNewMedia(image, QPointF(1, 1), 1.0, QStringLiteral("main.png"));
        RkMediaInfo info = RkKernelData::getInstance()->getMediaInfo();
        // No main.png is ever written: the path only gives the medium a name.
        info.setParameter(RkMediaInfo::ParamFilePath, dir.filePath("main.png"));
        RkKernelData::getInstance()->setMediaInfo(info);
    }

    // Calls the handlers directly, not through the scene, so the answer is known on return.
    // Without uris the drag carries the gallery format but no file.
    void send(QEvent::Type type, const QPointF& at, bool uris = true)
    {
        QMimeData mime;
        if (uris)
            mime.setUrls({QUrl::fromLocalFile(dragged)});
        mime.setData(QStringLiteral("GalleryDrag"), "***");
        QGraphicsSceneDragDropEvent event(type);
        event.setMimeData(&mime);
        event.setScenePos(at);
        // Starts refused, so that only the handler can turn it to accepted.
        event.setAccepted(false);
        switch (type) {
        case QEvent::GraphicsSceneDragEnter:
            manipulator->dragEnterEvent(&event);
            break;
        case QEvent::GraphicsSceneDragMove:
            manipulator->dragMoveEvent(&event);
            break;
        case QEvent::GraphicsSceneDragLeave:
            manipulator->dragLeaveEvent(&event);
            break;
        default:
            manipulator->dropEvent(&event);
        }
        // The event dies with this call, so its answer is kept until the next send().
        accepted = event.isAccepted();
    }

    // 0 without a buddy, else the buddy's side.
    int side() const
    {
        const iRKKernelImage* image = RkKernelData::getInstance()->getImage();
        if (!image->isBuddyImage())
            return 0;
        // A buddy at the left begins at x 0 or below, one at the right at a positive x.
        return image->getBuddyArea().x() <= 0 ? 1 : 2;
    }

    QTemporaryDir dir;
    QWidget holder;
    QGraphicsScene scene;
    QGraphicsView* view = nullptr;
    RkGsEditor* editor = nullptr;
    QString dragged;
    std::unique_ptr<MvGsManipGalleryDrag> manipulator;
    QMetaObject::Connection loads;
    QStringList loaded;
    bool accepted = false;
};

struct ZoneCase
{
    const char* name;
    QPointF at;
    int side;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base.
class ComparisonZoneTest : public ComparisonTest, public ::testing::WithParamInterface<ZoneCase>
{
};

// The drag is accepted in each zone, also where no comparison shows, and leaving must bring the
// side back to 0.
TEST_P(ComparisonZoneTest, ZonesOfTheMiddleBand)
{
    send(QEvent::GraphicsSceneDragEnter, GetParam().at);
    send(QEvent::GraphicsSceneDragMove, GetParam().at);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(side(), GetParam().side);
    EXPECT_EQ(manipulator->isComparisonShown(), GetParam().side != 0);
    send(QEvent::GraphicsSceneDragLeave, GetParam().at);
    EXPECT_EQ(side(), 0);
    EXPECT_FALSE(manipulator->title());
}

// The band is the middle third in height, y 300 to 599 of 900, and a zone is a third of the width:
// x 0 to 399 or 800 to 1199 of 1200. The cases sit on both sides of these borders, so 399 compares
// while 400 does not.
INSTANTIATE_TEST_SUITE_P(Zones, ComparisonZoneTest,
                         ::testing::Values(ZoneCase{"LeftTopCorner", {0, 300}, 1},
                                           ZoneCase{"LeftBottomCorner", {399, 599}, 1},
                                           ZoneCase{"RightTopCorner", {800, 300}, 2},
                                           ZoneCase{"RightBottomCorner", {1199, 599}, 2},
                                           ZoneCase{"Centre", {600, 450}, 0},
                                           ZoneCase{"PastLeftZone", {400, 450}, 0},
                                           ZoneCase{"TopBand", {100, 299}, 0},
                                           ZoneCase{"BottomBand", {1100, 600}, 0}),
                         [](const ::testing::TestParamInfo<ZoneCase>& info) { return std::string(info.param.name); });

TEST_F(ComparisonTest, MovesSidesKeepsOnDropAndOpensInTheCentre)
{
    send(QEvent::GraphicsSceneDragEnter, {100, 450});
    send(QEvent::GraphicsSceneDragMove, {100, 450});
    ASSERT_EQ(side(), 1);
    // Crosses from left to right with no leave event between: the buddy must change sides.
    send(QEvent::GraphicsSceneDragMove, {1000, 450});
    EXPECT_EQ(side(), 2);
    ASSERT_TRUE(manipulator->title());
    EXPECT_EQ(manipulator->title()->objectName(), QStringLiteral("SideBySideTitler"));
    EXPECT_EQ(manipulator->title()->type(), 66740);
    EXPECT_EQ(manipulator->border()->objectName(), QStringLiteral("SideBySideBorder"));
    EXPECT_EQ(manipulator->border()->type(), 66739);
    EXPECT_EQ(manipulator->title()->zValue(), 3000);
    EXPECT_EQ(manipulator->title()->mainText(), QStringLiteral("main.png"));
    EXPECT_EQ(manipulator->title()->comparedText(), QStringLiteral("dragged.png"));
    send(QEvent::GraphicsSceneDrop, {1000, 450});
    EXPECT_TRUE(accepted);
    EXPECT_EQ(side(), 2); // the comparison stays
    EXPECT_TRUE(loaded.isEmpty());

    // Ends the kept comparison by hand, so that the second drag starts without a buddy.
    manipulator->endComparison();
    EXPECT_EQ(side(), 0);
    EXPECT_FALSE(manipulator->border());
    send(QEvent::GraphicsSceneDragEnter, {600, 450});
    send(QEvent::GraphicsSceneDrop, {600, 450});
    EXPECT_EQ(loaded, QStringList{dragged});
    send(QEvent::GraphicsSceneDrop, {600, 450}, false);
    EXPECT_FALSE(accepted);
}

TEST_F(ComparisonTest, LiveMediumIsNamedLive)
{
    // A fresh info replaces the fixture's, so the medium has a type but no file path.
    RkMediaInfo info;
    info.setParameter(RkMediaInfo::ParamMediaType, int(RkMediaInfo::MediaLiveStream));
    RkKernelData::getInstance()->setMediaInfo(info);
    manipulator->showSideBySide(dragged, 2);
    EXPECT_EQ(manipulator->currentName(), QStringLiteral("Live"));
    EXPECT_EQ(manipulator->title()->mainText(), QStringLiteral("Live"));
}

TEST_F(ComparisonTest, LongNamesAreShortenedButKeepFourCharacters)
{
    manipulator->showSideBySide(dragged, 2);
    MvGsSbSTitle* title = manipulator->title();
    ASSERT_TRUE(title);
    const QString longName = QStringLiteral("a-very-long-name-of-a-compared-picture-that-cannot-fit.png");
    // The room is a fifth of the buddy's width less 8; a buddy 600 wide would leave 600 * 0.2 - 8
    // = 112.
    const double room = RkKernelData::getInstance()->getImage()->getBuddyArea().width() * 0.2 - 8;
    title->adjustScale(0.2);
    title->setTexts(QStringLiteral("main.png"), longName);
    EXPECT_TRUE(title->comparedText().endsWith(QStringLiteral("...")));
    // Without the three dots, the rest must be an unchanged beginning of the name.
    EXPECT_TRUE(longName.startsWith(title->comparedText().chopped(3)));
    EXPECT_LE(QFontMetricsF(title->titleFont()).boundingRect(title->comparedText()).width(), room);
    EXPECT_EQ(title->titleFont().pixelSize(), 13);
    // By the same formula the room is now negative for a buddy under 80000 wide, yet one letter
    // and the dots must remain.
    title->adjustScale(0.0001);
    title->setTexts(QStringLiteral("main.png"), longName);
    EXPECT_EQ(title->comparedText(), QStringLiteral("a..."));
}

TEST_F(ComparisonTest, FullCameraControlRefusesTheDrag)
{
    iRkExclusiveDeviceControler holder;
    ASSERT_TRUE(MvDeviceSetManager::getInstance()->requestExclusiveControl(&holder, true));
    send(QEvent::GraphicsSceneDragEnter, {100, 450});
    EXPECT_FALSE(accepted);
    send(QEvent::GraphicsSceneDragMove, {100, 450});
    EXPECT_FALSE(accepted);
    EXPECT_EQ(side(), 0);
    // The manager is shared, so control kept here would reach into later tests. The checks above
    // are EXPECTs, so this line runs even when one of them fails.
    MvDeviceSetManager::getInstance()->releaseExclusiveControl(&holder);
}

} // namespace
