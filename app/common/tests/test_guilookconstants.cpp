/*
 * Checks the fixed look of the application against literal values: the splitting of milliseconds,
 * sizes, fonts and style sheets, the icon of a disabled button, and the strip that emits fold.
 * Most tests only read from the one GuiLookConstants object. The style test is different: it
 * replaces the style of the whole QApplication and leaves plain Fusion in force when it ends.
 */
#include "guilookconstants.h"
#include "mvappstyle.h"
#include "mvcommonframe.h"
#include "shelltestenv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

namespace {

struct SplitCase
{
    int ms;
    QList<int> parts;
};

class SplitMillisecondsTest : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitMillisecondsTest, HoursMinutesSecondsMilliseconds)
{
    EXPECT_EQ(splitMilliseconds(GetParam().ms), GetParam().parts);
}

// 3723004 is 1 * 3600000 + 2 * 60000 + 3 * 1000 + 4, which gives 1, 2, 3, 4. Hours are not wrapped
// into days, so 90000000 gives 25. For a negative span each part that is not zero carries the
// sign: -61001 is -1 minute, -1 second and -1 millisecond.
INSTANTIATE_TEST_SUITE_P(Spans, SplitMillisecondsTest,
                         ::testing::Values(SplitCase{3723004, {1, 2, 3, 4}}, SplitCase{999, {0, 0, 0, 999}},
                                           SplitCase{0, {0, 0, 0, 0}}, SplitCase{90000000, {25, 0, 0, 0}},
                                           SplitCase{-61001, {0, -1, -1, -1}}));

TEST(GuiLookConstantsTest, AccessorsAnswerTheFixedLook)
{
    GuiLookConstants* look = GuiLookConstants::getInstance();
    EXPECT_EQ(look, GuiLookConstants::getInstance());
    EXPECT_EQ(look->getMainWindowMinimumSize(), QSize(800, 600));
    EXPECT_EQ(look->getHeaderHeight(), 41);
    EXPECT_EQ(look->getHeaderButtonWidth(), 108);
    EXPECT_EQ(look->getHeaderButtonHeight(), 24);
    EXPECT_EQ(look->getToolBarStripWidth(), 16);
    EXPECT_EQ(look->getMainFont().family(), QLatin1String("Segoe UI"));
    EXPECT_EQ(look->getMainFont().pointSize(), 12);
    EXPECT_EQ(look->getApplicationFont().family(), QLatin1String("Segoe UI"));
}

TEST(GuiLookConstantsTest, ButtonStylesEndWithTheToolTipStyle)
{
    GuiLookConstants* look = GuiLookConstants::getInstance();
    // Compared as one exact text, so a change of a space in the tool tip style fails all five
    // buttons.
    const QString toolTip = QStringLiteral("QToolTip {color: rgb(255, 255, 255); background-color: rgb(0, 0, 0); border: 0px; }");
    for (const QString& style : {look->getFlatButtonStyle(), look->getArrowRightButtonStyle(), look->getArrowLeftButtonStyle(),
                                 look->getArrowDownButtonStyle(), look->getArrowUpButtonStyle()}) {
        EXPECT_TRUE(style.endsWith(toolTip)) << style.toStdString();
        EXPECT_TRUE(style.startsWith(QLatin1String("QToolButton {"))) << style.toStdString();
    }
    EXPECT_TRUE(look->getArrowRightButtonStyle().contains(QLatin1String("margin-left: 4px")));
    EXPECT_TRUE(look->getArrowLeftButtonStyle().contains(QLatin1String("margin-right: 4px")));
    EXPECT_TRUE(look->getArrowDownButtonStyle().contains(QLatin1String("padding-top: 1px")));
    EXPECT_TRUE(look->getArrowUpButtonStyle().contains(QLatin1String("padding-bottom: 1px")));
}

TEST(GuiLookConstantsTest, StyleSheetAndCreditLine)
{
    GuiLookConstants* look = GuiLookConstants::getInstance();
    EXPECT_TRUE(look->getStyleSheet().contains(QLatin1String("QFrame#theToolFRWidget")));
    EXPECT_TRUE(look->getStyleSheet().contains(QLatin1String("video_slider.png")));
    // __DATE__ ends with the four-digit year, so this looks for the year in which the test was
    // compiled.
    EXPECT_TRUE(look->getAboutText().contains(QString::fromLatin1(__DATE__).right(4)));
}

TEST(MvAppStyleTest, DisabledButtonShowsItsNormalIcon)
{
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(QColor(200, 40, 40));
    const QIcon icon(QPixmap::fromImage(picture));

    // The application takes ownership of the style and deletes the one before. The style must be
    // set before the first disabled pixmap is asked for, because the icon lets the application's
    // style make that picture.
    QApplication::setStyle(new MvAppStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    const QImage disabled = icon.pixmap(QSize(16, 16), QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(disabled, picture);

    QToolButton button;
    button.setIcon(icon);
    button.setEnabled(false);
    EXPECT_EQ(button.icon().pixmap(QSize(16, 16), QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32), picture);

    // The plain style greys it, so the difference is the application style's (a new icon, since
    // icons keep the pictures they made).
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QIcon plain(QPixmap::fromImage(picture));
    EXPECT_NE(plain.pixmap(QSize(16, 16), QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32), picture);
}

TEST(MvCommonFrameTest, LeftReleaseFoldsOnce)
{
    MvCommonFrame strip;
    EXPECT_EQ(strip.minimumSize(), QSize(16, 40));
    EXPECT_EQ(strip.maximumSize(), QSize(16, 40));
    QSignalSpy fold(&strip, &MvCommonFrame::fold);
    strip.show();
    // A whole right click must emit nothing. The left button is then checked in two halves, which
    // shows that the signal comes with the release and not with the press.
    QTest::mousePress(&strip, Qt::RightButton);
    QTest::mouseRelease(&strip, Qt::RightButton);
    EXPECT_EQ(fold.count(), 0);
    QTest::mousePress(&strip, Qt::LeftButton);
    EXPECT_EQ(fold.count(), 0);
    QTest::mouseRelease(&strip, Qt::LeftButton);
    EXPECT_EQ(fold.count(), 1);
}

} // namespace
