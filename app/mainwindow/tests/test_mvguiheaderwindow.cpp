/*
 * Checks the header above a view: which icon its buttons show, which manipulator the editor holds,
 * and how the zoom read-out and the fit button follow the editor's scale. The view, undo stack,
 * frame and editor belong to the base fixture, and each test calls build() itself, so that scale,
 * image or settings are in place before the header is constructed. Icons are compared by cache key
 * against those the header hands out, and pixel by pixel against the resource files in the scaling
 * tests.
 */
#include "gsviewtestenv.h"
#include "guitestenv.h"
#include "kestrixmainwindowresources.h"
#include "mvgsmanippointer.h"
#include "mvguiheaderwindow.h"
#include "mvrkgsmanipzoom.h"
#include "rkgseditor.h"

#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>

#include <memory>

namespace workspacetest {
namespace {

// Runs during static initialisation, before main, so the pictures are registered before a test
// looks one up. The lambda returns a value only so that a constant can carry the call.
const bool theResources = [] {
    initKestrixMainWindowResources();
    return true;
}();

// Copies of one QIcon share their cache key, while an icon loaded separately from the same file
// gets another. A match means the button holds the header's own icon.
bool shows(const QToolButton* button, const QIcon& icon)
{
    return button->icon().cacheKey() == icon.cacheKey();
}

class HeaderWindowTest : public GsViewTest
{
protected:
    void TearDown() override
    {
        // The header goes before the base class tears down the view it was built on.
        header.reset();
        GsViewTest::TearDown();
    }
    void build() { header = std::make_unique<MvGuiHeaderWindow>(view, &undoStack, frame); }
    MvGuiHeaderWindowForm& form() { return header->form(); }

    std::unique_ptr<MvGuiHeaderWindow> header;
};

TEST_F(HeaderWindowTest, BuiltWithThePointerActiveTheLivePictureAndTheRecordingPage)
{
    build();
    EXPECT_TRUE(header->isPointerActive());
    EXPECT_EQ(editor->getManipulator(), header->pointerManipulator());
    // As a child of the header, the zoom manipulator is deleted along with it.
    EXPECT_EQ(header->zoomManipulator()->parent(), header.get());
    EXPECT_TRUE(shows(form().m_moveButton, header->handIcon()));
    EXPECT_TRUE(shows(form().m_recStopLiveButton, header->liveIcon()));
    EXPECT_EQ(form().theStWStack->currentWidget(), header->recWidget());
    EXPECT_EQ(form().m_liveFpsLabel->text(), QStringLiteral("Live (fps)"));
    EXPECT_EQ(form().m_zoomLabel->text(), QStringLiteral("Zoom"));
    EXPECT_EQ(form().theOffLineLabel->text(), QStringLiteral("Offline"));
    EXPECT_EQ(header->height(), 40);
}

TEST_F(HeaderWindowTest, BuiltAwayFromOneToOneTheToolButtonShowsTheMagnifier)
{
    // Set before the header exists, so no change of scale can reach it; the constructor has to
    // read the current one.
    editor->setScale(0.5);
    build();
    EXPECT_TRUE(shows(form().m_moveButton, header->magnifierIcon()));
}

TEST_F(HeaderWindowTest, TwoClicksOnTheToolButtonReturnToThePointer)
{
    build();
    form().m_moveButton->click();
    EXPECT_FALSE(header->isPointerActive());
    EXPECT_EQ(editor->getManipulator(), header->zoomManipulator());
    EXPECT_TRUE(shows(form().m_moveButton, header->pointerIcon()));
    form().m_moveButton->click();
    EXPECT_TRUE(header->isPointerActive());
    EXPECT_EQ(editor->getManipulator(), header->pointerManipulator());
    EXPECT_TRUE(shows(form().m_moveButton, header->handIcon()));
}

TEST_F(HeaderWindowTest, ZoomReadOutAndOneToOneWithinTheTolerance)
{
    build();
    // Both 1.00005 and 1.0002 read as 100%, yet only the first counts as one to one. The tolerance
    // lies between 0.00005 and 0.0002, and the rounded text plays no part in choosing the icons.
    const struct {
        double scale;
        const char* text;
        bool oneToOne;
    } cases[] = {{1.5, "150%", false}, {1.00005, "100%", true}, {0.25, "25%", false}, {1.0002, "100%", false}};
    for (const auto& c : cases) {
        editor->setScale(c.scale);
        EXPECT_EQ(form().m_zoomValue->text(), QLatin1String(c.text)) << c.scale;
        EXPECT_TRUE(shows(form().m_fitToScreenButton, c.oneToOne ? header->fitIcon() : header->oneToOneIcon()))
            << c.scale;
        EXPECT_TRUE(shows(form().m_moveButton, c.oneToOne ? header->handIcon() : header->magnifierIcon())) << c.scale;
    }
}

TEST_F(HeaderWindowTest, FitButtonFitsAtOneToOneAndReturnsToOneToOne)
{
    installImage(QSize(1600, 1200), 1.0);
    build();
    form().m_fitToScreenButton->click();
    // At 0.5 the 1600 by 1200 picture is shown as 800 by 600.
    EXPECT_DOUBLE_EQ(editor->scale(), 0.5);
    EXPECT_EQ(form().m_zoomValue->text(), QStringLiteral("50%"));
    // Fitted stays fitted when the preferences are about to open.
    header->refreshZoomMode();
    EXPECT_DOUBLE_EQ(editor->scale(), 0.5);

    form().m_fitToScreenButton->click();
    // The scale need not have arrived at 1 when click() returns, so the read-out and the icon are
    // checked only after this wait.
    EXPECT_TRUE(guitest::waitFor([this] { return editor->scale() == 1.0; }));
    EXPECT_EQ(form().m_zoomValue->text(), QStringLiteral("100%"));
    EXPECT_TRUE(shows(form().m_fitToScreenButton, header->fitIcon()));
}

struct FactorCase {
    int percent;
    const char* suffix;
};

// WithParamInterface adds just the parameter, as the fixture already derives from ::testing::Test.
class HeaderScaleTest : public HeaderWindowTest, public ::testing::WithParamInterface<FactorCase>
{
};

QImage premultiplied(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST_P(HeaderScaleTest, EveryPictureTakesTheSuffix)
{
    // The setting has to be in place before build(), which loads the pictures.
    guitest::setSetting(QStringLiteral("ScalingFactor"), GetParam().percent);
    build();
    const QString suffix = QLatin1String(GetParam().suffix);
    const QSize size = form().m_moveButton->iconSize();
    // At 125 percent this is 45 by 30; at 120 percent 43.2 by 28.8 rounds to 43 by 29.
    EXPECT_EQ(size, QSize(qRound(36 * GetParam().percent / 100.0), qRound(24 * GetParam().percent / 100.0)));
    const struct {
        QIcon icon;
        const char* normal;
        const char* disabled;
    } pictures[] = {
        {header->magnifierIcon(), "glass-on", "glass-disabled"}, {header->handIcon(), "scroll", nullptr},
        {header->pointerIcon(), "pointer", "pointer-disabled"},  {header->recIcon(), "rec", "rec-disabled"},
        {header->stopIcon(), "stop", "stop-disabled"},           {header->liveIcon(), "live", "live-disabled"},
        {header->oneToOneIcon(), "1-1", "1-1-disabled"},         {header->fitIcon(), "fit-to-screen", "fit-to-screen-disabled"},
    };
    const QString path = QStringLiteral(":/morvaleresources/%1%2.png");
    for (const auto& picture : pictures) {
        const QImage normal(path.arg(QLatin1String(picture.normal), suffix));
        // Stops here on a missing resource, since a null image could match an equally empty
        // pixmap.
        ASSERT_FALSE(normal.isNull()) << picture.normal;
        EXPECT_EQ(premultiplied(picture.icon.pixmap(size).toImage()), premultiplied(normal)) << picture.normal;
        if (picture.disabled) {
            const QImage disabled(path.arg(QLatin1String(picture.disabled), suffix));
            EXPECT_EQ(premultiplied(picture.icon.pixmap(size, QIcon::Disabled).toImage()), premultiplied(disabled))
                << picture.disabled;
        }
    }
}

// 120 percent still takes the plain pictures and 125 takes "-125", so the percentage is not simply
// pasted into the file name.
INSTANTIATE_TEST_SUITE_P(Factors, HeaderScaleTest,
                         ::testing::Values(FactorCase{100, ""}, FactorCase{120, ""}, FactorCase{125, "-125"},
                                           FactorCase{200, "-200"}),
                         [](const ::testing::TestParamInfo<FactorCase>& info) {
                             return "Percent" + std::to_string(info.param.percent);
                         });

} // namespace
} // namespace workspacetest
