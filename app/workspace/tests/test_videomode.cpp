// The video panel: time and resolution display, its clock and the scaling of its form.
#include "workspacetestenv.h"

#include "mvtoolbase.h"
#include "testmainwindow.h"
#include "videomode.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>

#include <memory>

namespace workspacetest {
namespace {

struct PanelWithTool
{
    explicit PanelWithTool() : panel(new VideoMode(&mainWindow())), tool(panel->tool()) {}
    std::unique_ptr<VideoMode> panel;
    // The panel leaves its tool alone.
    std::unique_ptr<MvToolBase> tool;
};

TEST(VideoMode, ShowsTimeUnwrappedAndResolutionWithoutFill)
{
    guitest::freshProfile();
    PanelWithTool p;
    EXPECT_EQ(p.panel->timeText(), QLatin1String("00:00:00:000"));
    EXPECT_EQ(p.panel->resolutionText(), QLatin1String("0 x 0"));
    const struct
    {
        int ms;
        const char* text;
    } cases[] = {{3723456, "01:02:03:456"}, {0, "00:00:00:000"}, {90000000, "25:00:00:000"}, {725700, "00:12:05:700"}};
    for (const auto& c : cases) {
        p.panel->setTime(c.ms);
        EXPECT_EQ(p.panel->timeText(), QLatin1String(c.text)) << c.ms;
    }
    p.panel->setResolution(QSize(2048, 1536));
    EXPECT_EQ(p.panel->resolutionText(), QLatin1String("2048 x 1536"));
    EXPECT_EQ(p.tool->getToolIdName(), QLatin1String("Video"));
    EXPECT_FALSE(p.tool->isResetVisible());
}

TEST(VideoMode, ScalesBoundedSizesOnly)
{
    guitest::freshProfile();
    guitest::setSetting(QStringLiteral("ScalingFactor"), 150);
    PanelWithTool p;
    auto* frame = p.panel->findChild<QFrame*>(QStringLiteral("infoFrame"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->maximumWidth(), QWIDGETSIZE_MAX);
    EXPECT_EQ(p.panel->maximumWidth(), QWIDGETSIZE_MAX);
}

TEST(VideoMode, StoppedClockKeepsTheLastTime)
{
    guitest::freshProfile();
    PanelWithTool p;
    p.panel->setTimerRunning(true);
    ASSERT_TRUE(guitest::waitFor([&] { return p.panel->timeText() >= QLatin1String("00:00:00:020"); }));
    p.panel->setTimerRunning(false);
    const QString last = p.panel->timeText();
    guitest::waitFor([] { return false; }, 30);
    EXPECT_EQ(p.panel->timeText(), last);
}

} // namespace
} // namespace workspacetest

namespace workspacetest {
namespace {

// In the tool column's 152 px a recording's time and resolution show whole, a value under its
// caption where the two do not fit side by side, and the panel asks for no more width, also
// after it was once wide enough for them side by side.
TEST(VideoMode, ValuesShowWholeInTheToolColumnsWidth)
{
    guitest::freshProfile();
    PanelWithTool p;
    p.panel->setTime(3723456);
    p.panel->setResolution(QSize(3840, 2160));
    constexpr int kColumn = 152;
    p.panel->resize(400, 200);
    p.panel->show();
    ASSERT_TRUE(guitest::waitFor([&] { return p.panel->isVisible(); }));
    QCoreApplication::processEvents();
    EXPECT_LE(p.panel->minimumSizeHint().width(), kColumn);
    p.panel->resize(kColumn, 200);
    ASSERT_TRUE(guitest::waitFor([&] { return p.panel->width() == kColumn; }));
    QCoreApplication::processEvents();
    for (const char* name : {"timeLeftLbl", "timeLeftValLbl", "resolutionLbl", "resolutionValLbl"}) {
        auto* label = p.panel->findChild<QLabel*>(QLatin1String(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_GE(label->width(), label->sizeHint().width()) << name << " cut off";
        EXPECT_LE(label->mapTo(p.panel.get(), QPoint(label->width(), 0)).x(), kColumn) << name << " past the panel";
    }
}

} // namespace
} // namespace workspacetest
