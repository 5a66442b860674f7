// The info band below captured images: text, colour scheme, scale bar and the images it keeps.
#include "workspacetestenv.h"

#include "mvguicustomstatbox.h"
#include "mvguistatusbar.h"

#include <QApplication>
#include <QFontMetrics>

#include <memory>

namespace workspacetest {
namespace {

// Each test starts from a 1000 x 800 medium at 0.5 µm per pixel with band, text "abc" and scale
// bar switched on in white on black, and then changes just the settings it is about.
class InfoBandTest : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        bar = &statusBar();
        installMedium(QSize(1000, 800), 3, RkImage::Depth8, 0.5);
        for (const char* key : {"SB_Settings_Image", "SB_Settings_TextBox", "SB_Settings_Scale"})
            guitest::setSetting(QLatin1String(key), true);
        guitest::setSetting(QStringLiteral("SB_Description"), QStringLiteral("WhiteOnBlack"));
        bar->userTextBox()->setEditText(QStringLiteral("abc"));
    }
    void TearDown() override
    {
        // The text is emptied while the status bar is still there, so that it does not carry over
        // into a later test.
        bar->userTextBox()->setEditText(QString());
        WorkspaceTest::TearDown();
    }

    static RkImage* picture(int width, int height, int channels = 3, RkImage::BitDepth depth = RkImage::Depth8)
    {
        auto* image = new RkImage(width, height, channels, depth);
        image->fillColor(10, 100, 200);
        return image;
    }
    // The wrapped height of the text at the band's font for a picture of that size.
    static int textHeight(const QString& text, int width, int height)
    {
        // For a 1000 x 800 picture the font is int(800 * 0.025) = 20 pixels high and the text
        // wraps at int(1000 - 66.6) = 933. The rectangle's height of 0 is no limit: boundingRect
        // grows with the wrapped lines.
        QFont font = QApplication::font();
        font.setPixelSize(int(height * 0.025));
        return QFontMetrics(font)
            .boundingRect(QRect(0, 0, int(width - 2 * width * 0.0333), 0), Qt::AlignLeft | Qt::TextWordWrap, text)
            .height();
    }
    static QColor colourAt(const RkImage& image, int x, int y)
    {
        float r = 0, g = 0, b = 0;
        image.getDataAt(x, y, r, g, b);
        return QColor::fromRgbF(r, g, b);
    }
    // Whether any pixel of the rectangle has the colour.
    static bool anyPixel(const RkImage& image, const QRect& area, const QColor& colour)
    {
        // bottom() and right() of a QRect are its last row and column, hence the <=: a width of 40
        // from x = 33 reads columns 33 to 72.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (colourAt(image, x, y) == colour)
                    return true;
        return false;
    }

    MvGuiStatusBar* bar = nullptr;
};

TEST_F(InfoBandTest, WhiteOnBlackBandWithTextAndScaleBar)
{
    RkImage* input = picture(1000, 800);
    std::unique_ptr<RkImage> result(bar->addInfoBand(input));
    ASSERT_NE(result.get(), input);
    const int h = textHeight(QStringLiteral("abc"), 1000, 800);
    ASSERT_EQ(result->getWidth(), 1000);
    // The band adds the wrapped text's height and 56 rows for a picture of this size; the
    // picture's own rows above it stay as they were.
    ASSERT_EQ(result->getHeight(), 800 + h + 56);
    EXPECT_EQ(colourAt(*result, 500, 400), QColor(10, 100, 200));
    EXPECT_EQ(colourAt(*result, 500, 800 + h + 50), QColor(Qt::black));
    // Text at (33.3, 26.64) of the band.
    EXPECT_TRUE(anyPixel(*result, QRect(33, 800 + 26, 40, h), QColor(Qt::white)));

    QFont font = QApplication::font();
    font.setPixelSize(20);
    const QString label = QStringLiteral("100") + QChar(0x00B5) + QLatin1Char('m');
    const int labelWidth = QFontMetrics(font).boundingRect(label).width();
    // The bar is 200 pixels long, which is 100 µm at 0.5 µm per pixel. It begins 216 pixels before
    // the label, so 16 pixels stay free between the two; the probes at 198 and 203 lie on either
    // side of its end.
    const double barLeft = 966.7 - 1.08 * 200 - labelWidth;
    const QColor grey(168, 168, 168);
    EXPECT_EQ(colourAt(*result, int(barLeft) + 100, 800 + 30), grey);
    EXPECT_EQ(colourAt(*result, int(barLeft) + 198, 800 + 30), grey);
    EXPECT_NE(colourAt(*result, int(barLeft) + 203, 800 + 30), grey);
    EXPECT_NE(colourAt(*result, int(barLeft) + 100, 800 + 36), grey);
    // The label ends at 96.67 % of the width.
    EXPECT_TRUE(anyPixel(*result, QRect(int(966.7 - labelWidth), 800 + 16, labelWidth, 40), QColor(Qt::white)));
    // Columns 969 to 998 lie right of the label's end at 966.7.
    EXPECT_FALSE(anyPixel(*result, QRect(969, 800, 30, h + 56), QColor(Qt::white)));
}

TEST_F(InfoBandTest, BlackOnWhiteBand)
{
    guitest::setSetting(QStringLiteral("SB_Description"), QStringLiteral("BlackOnWhite"));
    std::unique_ptr<RkImage> result(bar->addInfoBand(picture(1000, 800)));
    const int h = textHeight(QStringLiteral("abc"), 1000, 800);
    EXPECT_EQ(colourAt(*result, 500, 800 + h + 40), QColor(Qt::white));
    EXPECT_TRUE(anyPixel(*result, QRect(33, 800 + 26, 40, h), QColor(Qt::black)));
    // In this scheme the bar is black too, so grey must be absent from its rows and black present.
    EXPECT_FALSE(anyPixel(*result, QRect(600, 800 + 27, 150, 6), QColor(168, 168, 168)));
    EXPECT_TRUE(anyPixel(*result, QRect(600, 800 + 28, 200, 1), QColor(Qt::black)));
}

TEST_F(InfoBandTest, NoBandReturnsTheSameImage)
{
    guitest::setSetting(QStringLiteral("SB_Settings_Image"), false);
    RkImage* input = picture(100, 80);
    EXPECT_EQ(bar->addInfoBand(input), input);

    guitest::setSetting(QStringLiteral("SB_Settings_Image"), true);
    // With the band allowed again, it takes both the missing scale bar and the empty text to leave
    // nothing to draw.
    guitest::setSetting(QStringLiteral("SB_Settings_Scale"), false);
    bar->userTextBox()->setEditText(QString());
    EXPECT_EQ(bar->addInfoBand(input), input);
    // The same pointer came back both times, so the picture still belongs to the test and is
    // deleted once.
    delete input;
}

TEST_F(InfoBandTest, WideTextMovesBelowTheScaleBarRow)
{
    // Two hundred characters wrap into several lines and do not fit beside the scale bar.
    const QString text = QString(QStringLiteral("wide text ")).repeated(20);
    bar->userTextBox()->setEditText(text);
    std::unique_ptr<RkImage> result(bar->addInfoBand(picture(1000, 800)));
    const int h = textHeight(text, 1000, 800);
    ASSERT_EQ(result->getHeight(), 800 + h + 56);
    // The rows where the short text "abc" begins are empty at the left; the first line of the long
    // text appears from row 850 on.
    EXPECT_FALSE(anyPixel(*result, QRect(33, 800 + 26, 200, 20), QColor(Qt::white)));
    EXPECT_TRUE(anyPixel(*result, QRect(33, 800 + 50, 200, 25), QColor(Qt::white)));
}

TEST_F(InfoBandTest, DepthAndChannelsAreKept)
{
    const struct
    {
        int channels;
        RkImage::BitDepth depth;
    } cases[] = {{3, RkImage::Depth16}, {1, RkImage::Depth8}, {1, RkImage::Depth16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channels * 100 + int(c.depth));
        std::unique_ptr<RkImage> result(bar->addInfoBand(picture(200, 160, c.channels, c.depth)));
        EXPECT_EQ(result->getChannelNum(), c.channels);
        EXPECT_EQ(result->getBitDepth(), c.depth);
        EXPECT_GT(result->getHeight(), 160);
    }
}

TEST_F(InfoBandTest, TinyImagesGetABandWithoutHarm)
{
    // A height of 2 would give textHeight a font of int(0.05) = 0 pixels, so no exact band height
    // is expected, just a result of the same width that is not lower than the picture.
    for (const QSize size : {QSize(1, 1), QSize(3, 2), QSize(2, 40), QSize(40, 2)}) {
        SCOPED_TRACE(size.width() * 1000 + size.height());
        std::unique_ptr<RkImage> result(bar->addInfoBand(picture(size.width(), size.height())));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->getWidth(), size.width());
        EXPECT_GE(result->getHeight(), size.height());
    }
}

} // namespace
} // namespace workspacetest
