/*
 * Checks tool icons built from SVG pictures by asking the finished QIcon for each mode and state.
 * The test pictures are plain colours, so one pixel tells which picture was used for a pair.
 */
#include "mvsvgtoolicon.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

struct Pair {
    QIcon::Mode mode;
    QIcon::State state;
    QRgb colour; // each test picture is one colour: deactive grey, normal blue, active green, hover red
};

// The deactive and the active picture serve two pairs each, so four pictures fill six pairs.
const Pair kPairs[] = {
    {QIcon::Disabled, QIcon::Off, qRgb(128, 128, 128)},
    {QIcon::Disabled, QIcon::On, qRgb(128, 128, 128)},
    {QIcon::Normal, QIcon::Off, qRgb(0, 0, 255)},
    {QIcon::Normal, QIcon::On, qRgb(0, 255, 0)},
    {QIcon::Active, QIcon::On, qRgb(0, 255, 0)},
    {QIcon::Active, QIcon::Off, qRgb(255, 0, 0)},
};

QRgb centreOf(const QIcon& icon, const QSize& size, const Pair& pair)
{
    const QImage image = icon.pixmap(size, pair.mode, pair.state).toImage();
    // Sets full alpha, as qRgb does in the expected colours.
    return image.pixel(image.width() / 2, image.height() / 2) | 0xff000000u;
}

TEST(SvgToolIcon, SixPairsAtScaledSize)
{
    const QIcon icon = buildSvgToolIcon(1.5, QStringLiteral("measure"));
    for (const Pair& pair : kPairs) {
        // The base size is 24, so a factor of 1.5 gives 36.
        EXPECT_EQ(icon.availableSizes(pair.mode, pair.state), QList<QSize>{QSize(36, 36)})
            << pair.mode << "/" << pair.state;
        EXPECT_EQ(centreOf(icon, QSize(36, 36), pair), pair.colour) << pair.mode << "/" << pair.state;
    }
}

TEST(SvgToolIcon, WidthScalesIndependently)
{
    // The width 32 becomes 48, while the height keeps its base of 24 and becomes 36.
    const QIcon icon = buildSvgToolIcon(1.5, QStringLiteral("annotation"), 32);
    for (const Pair& pair : kPairs)
        EXPECT_EQ(icon.availableSizes(pair.mode, pair.state), QList<QSize>{QSize(48, 36)});
}

TEST(SvgToolIcon, MissingPictureLeavesPairEmpty)
{
    const QIcon icon = buildSvgToolIcon(1.0, QStringLiteral("partial"));
    // A picture that is not there leaves only its own pair empty; with none at all the icon is
    // null.
    EXPECT_TRUE(icon.availableSizes(QIcon::Active, QIcon::Off).isEmpty());
    EXPECT_EQ(icon.availableSizes(QIcon::Normal, QIcon::Off), QList<QSize>{QSize(24, 24)});
    EXPECT_TRUE(buildSvgToolIcon(1.0, QStringLiteral("nothing-here")).isNull());
}

} // namespace
