/*
 * Checks the wavelength dialog: the conversion of a wavelength to a colour, the limits on the
 * starting value, and the dial, spin box and colour swatch that follow one another. The dialog is
 * driven through its widgets, without being shown.
 */
#include "mvfrequencydialog.h"

#include "guitestenv.h"

#include <QDial>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

struct WavelengthColour
{
    int wavelength;
    QColor colour;
};

class WavelengthToColor : public ::testing::TestWithParam<WavelengthColour>
{
};

TEST_P(WavelengthToColor, GivesVisibleColour)
{
    EXPECT_EQ(GetParam().colour, wavelengthToColor(GetParam().wavelength));
}

// Covers both ends of the visible range: 380 and 780 are dimmed to 97, while one step outside
// gives black.
INSTANTIATE_TEST_SUITE_P(Bands, WavelengthToColor,
    ::testing::Values(WavelengthColour{380, QColor(97, 0, 97)}, WavelengthColour{440, QColor(0, 0, 255)},
                      WavelengthColour{510, QColor(0, 255, 0)}, WavelengthColour{580, QColor(255, 255, 0)},
                      WavelengthColour{645, QColor(255, 0, 0)}, WavelengthColour{700, QColor(255, 0, 0)},
                      WavelengthColour{780, QColor(97, 0, 0)}, WavelengthColour{379, QColor(0, 0, 0)},
                      WavelengthColour{781, QColor(0, 0, 0)}),
    [](const auto& info) { return "nm" + std::to_string(info.param.wavelength); });

TEST(MvFrequencyDialog, StartWavelengthIsClampedTo390)
{
    guitest::freshProfile();
    // Values outside 390 to 780 all start at 390, so 800 does not become 780.
    const int cases[][2] = {{385, 390}, {380, 390}, {800, 390}, {389, 390}, {390, 390}, {550, 550}, {780, 780}};
    for (const auto& c : cases) {
        MvFrequencyDialog dialog(nullptr, c[0]);
        EXPECT_EQ(c[1], dialog.frequency()) << c[0];
        EXPECT_EQ(c[1], dialog.ui().theFrqDL->value()) << c[0];
        EXPECT_EQ(c[1], dialog.ui().theFrqSB->value()) << c[0];
    }
}

TEST(MvFrequencyDialog, DialAndSpinBoxFollowEachOtherAndPaintSwatch)
{
    guitest::freshProfile();
    MvFrequencyDialog dialog(nullptr, 500);
    // Each direction is tried with a new value, since an unchanged one emits no signal.
    dialog.ui().theFrqDL->setValue(600);
    EXPECT_EQ(600, dialog.ui().theFrqSB->value());
    EXPECT_EQ(600, dialog.frequency());
    dialog.ui().theFrqSB->setValue(450);
    EXPECT_EQ(450, dialog.ui().theFrqDL->value());
    EXPECT_EQ(450, dialog.frequency());

    QPushButton* swatch = dialog.ui().theColorTB;
    // Resized before the value changes, because the icon is painted to the button's size at that
    // change.
    swatch->resize(200, 180);
    dialog.ui().theFrqSB->setValue(645);
    EXPECT_EQ(QSize(200, 180), swatch->iconSize());
    const QImage image = swatch->icon().pixmap(QSize(200, 180)).toImage();
    // The centre of the 200 x 180 picture.
    EXPECT_EQ(QColor(255, 0, 0), image.pixelColor(100, 90));
}
