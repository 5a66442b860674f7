/*
 * Builds a modal-style form for picking a wavelength, where a dial and a spin box mirror each
 * other and a large button shows the matching colour. The spin box is the hub: the dial writes
 * into it, and its change signal updates the stored wavelength, the swatch and the dial. The
 * constructor lays out the form, connects the signals, scales and styles the widgets, and sets the
 * start value last so that it runs through those connections. The colour comes from a piecewise
 * formula that does not depend on the dialog.
 */
#include "mvfrequencydialog.h"

#include "mvlookhelpers.h"
#include "mvmfkernel.h"
#include "mvscale.h"

#include <QCoreApplication>
#include <QDial>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Writes the same two greys into the active, inactive and disabled groups, so the widget does not
// change its look when the window loses focus or the widget is disabled.
void setGreyPalette(QWidget* widget)
{
    QPalette palette = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, QColor(194, 194, 194));
        for (QPalette::ColorRole role : {QPalette::Button, QPalette::Base, QPalette::Window})
            palette.setColor(group, role, QColor(69, 69, 69));
    }
    widget->setPalette(palette);
}

} // namespace

// Every widget gets the dialog or the tool frame as its parent, so Qt deletes them with the dialog
// and the struct frees nothing. Sizes here are unscaled; the dialog's constructor scales the
// finished tree.
void MvFrequencyDialogUi::setupUi(QDialog* dialog)
{
    dialog->setObjectName("MvFrequencyDialogUi");
    dialog->resize(190, 396);
    dialog->setMaximumSize(190, 396);

    gridLayout_2 = new QGridLayout(dialog);
    gridLayout_2->setObjectName("gridLayout_2");
    gridLayout_2->setContentsMargins(9, 9, 9, 9);
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName("verticalLayout");
    verticalLayout->setSpacing(4);
    gridLayout_2->addLayout(verticalLayout, 0, 0);

    theToolFR = new QFrame(dialog);
    theToolFR->setObjectName("theToolFR");
    theToolFR->setMaximumSize(170, 170);
    theToolFR->setFrameShape(QFrame::StyledPanel);
    theToolFR->setFrameShadow(QFrame::Raised);
    gridLayout = new QGridLayout(theToolFR);
    gridLayout->setObjectName("gridLayout");
    gridLayout->setContentsMargins(14, 16, 14, 14);
    theFrqDL = new QDial(theToolFR);
    theFrqDL->setObjectName("theFrqDL");
    theFrqDL->setMinimumSize(140, 140);
    // The range is set before the value, because a dial clamps a value to the range it has at that
    // moment. The spin box uses the same 380 to 780, so neither control can hold a value that the
    // other would clamp.
    theFrqDL->setRange(380, 780);
    theFrqDL->setSingleStep(1);
    theFrqDL->setValue(380);
    theFrqDL->setNotchesVisible(true);
    gridLayout->addWidget(theFrqDL, 0, 0);
    verticalLayout->addWidget(theToolFR);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName("horizontalLayout");
    label = new QLabel(dialog);
    label->setObjectName("label");
    setGreyPalette(label);
    horizontalLayout->addWidget(label);
    theFrqSB = new QSpinBox(dialog);
    theFrqSB->setObjectName("theFrqSB");
    theFrqSB->setMinimumWidth(62);
    theFrqSB->setRange(380, 780);
    theFrqSB->setValue(380);
    setGreyPalette(theFrqSB);
    horizontalLayout->addWidget(theFrqSB);
    verticalLayout->addLayout(horizontalLayout);

    theColorTB = new QPushButton(dialog);
    theColorTB->setObjectName("theColorTB");
    theColorTB->setMinimumSize(170, 156);
    theColorTB->setIconSize(QSize(100, 100));
    verticalLayout->addWidget(theColorTB);

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName("horizontalLayout_2");
    theOKPB = new QPushButton(dialog);
    theOKPB->setObjectName("theOKPB");
    horizontalLayout_2->addWidget(theOKPB);
    horizontalLayout_2->addItem(new QSpacerItem(13, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    theCancelPB = new QPushButton(dialog);
    theCancelPB->setObjectName("theCancelPB");
    horizontalLayout_2->addWidget(theCancelPB);
    verticalLayout->addLayout(horizontalLayout_2);

    // Must come after the widgets are created, since it writes through the label, spin box and
    // button pointers.
    retranslateUi(dialog);
}

void MvFrequencyDialogUi::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("MvFrequencyDialogUi", "Wavelength Selector"));
    label->setText(QCoreApplication::translate("MvFrequencyDialogUi", "Wavelength"));
    theFrqSB->setSuffix(QCoreApplication::translate("MvFrequencyDialogUi", " nm"));
    theOKPB->setText(QCoreApplication::translate("MvFrequencyDialogUi", "Accept"));
    theCancelPB->setText(QCoreApplication::translate("MvFrequencyDialogUi", "Cancel"));
}

// Picks a pure hue by band, dims it towards both ends of the range, then applies a power curve.
// For 475, green is 35 / 50 = 0.7 and blue is 1 with no dimming, which gives QColor(0, 191, 255).
QColor wavelengthToColor(int wavelength)
{
    const float w = float(wavelength);
    float red = 0.f, green = 0.f, blue = 0.f;
    // The bands are half-open and meet without a jump: at 440 red has just fallen to 0, and at 490
    // green has just reached 1. Outside 380 to 780 no band applies and the three parts stay 0.
    if (w >= 380 && w < 440) {
        red = (w - 440) / -60.f;
        blue = 1.f;
    } else if (w >= 440 && w < 490) {
        green = (w - 440) / 50.f;
        blue = 1.f;
    } else if (w >= 490 && w < 510) {
        green = 1.f;
        blue = (w - 510) / -20.f;
    } else if (w >= 510 && w < 580) {
        red = (w - 510) / 70.f;
        green = 1.f;
    } else if (w >= 580 && w < 645) {
        red = 1.f;
        green = (w - 645) / -65.f;
    } else if (w >= 645 && w <= 780) {
        red = 1.f;
    }
    // Brightness climbs from 0.3 at 380 to 1 at 420 and falls back from 1 at 700 to 0.3 at 780. At
    // 400 it is 0.3 + 0.7 * 20 / 40 = 0.65.
    float f = 0.f;
    if (w >= 380 && w < 420)
        f = 0.3f + 0.7f * (w - 380) / 40.f;
    else if (w >= 420 && w <= 700)
        f = 1.f;
    else if (w > 700 && w <= 780)
        f = 0.3f + 0.7f * (780 - w) / 80.f;
    // Both factors lie in 0 to 1, so the result stays within 0 to 255. The exponent 0.8 lifts
    // middle values, and 0 remains 0.
    const auto component = [f](float c) { return int(std::pow(f * c, 0.8f) * 255.f); };
    return QColor(component(red), component(green), component(blue));
}

MvFrequencyDialog::MvFrequencyDialog(QWidget* parent, int wavelength)
    : QDialog(parent)
    , theFrequency(wavelength)
{
    theUi.setupUi(this);
    connect(theUi.theFrqSB, qOverload<int>(&QSpinBox::valueChanged), this, &MvFrequencyDialog::slotNewFrequency);
    connect(theUi.theOKPB, &QPushButton::clicked, this, &QDialog::accept);
    connect(theUi.theCancelPB, &QPushButton::clicked, this, &QDialog::reject);
    // Dial and spin box drive each other. The loop ends by itself, because setValue emits nothing
    // when the value is unchanged.
    connect(theUi.theFrqDL, &QDial::valueChanged, theUi.theFrqSB, &QSpinBox::setValue);
    connect(theUi.theFrqSB, qOverload<int>(&QSpinBox::valueChanged), theUi.theFrqDL, &QDial::setValue);

    const double scale = readScalingFactor();
    const QString scaleText = MvMFKernel::scaleText();
    scaleWidgetTree(this, scale, true, true);
    setStyleSheet(buildScaledStyleSheet(scale)
                  + "QWidget { background-color: rgb(69, 69, 69); color: rgb(194, 194, 194); } "
                    "QPushButton { background-color: rgb(96, 96, 96); }");
    theUi.theToolFR->setStyleSheet(QString("QFrame { image: url(:/channelblend/freqColor-%1.png); }").arg(scaleText));
    theUi.theFrqSB->setStyleSheet(
        QString("QSpinBox::up-button { background-color: rgb(69, 69, 69); } "
                "QSpinBox::down-button { background-color: rgb(69, 69, 69); } "
                "QSpinBox::up-arrow { image: url(:/channelblend/arrow-up-%1.png); } "
                "QSpinBox::down-arrow { image: url(:/channelblend/arrow-down-%1.png); } ")
            .arg(scaleText));

    // The dial's lowest notches are not offered as a start: below 390 the dialog starts at 390.
    if (wavelength < 390 || wavelength > 780)
        wavelength = 390;
    // The form left the spin box at 380 and the value here is at least 390, so this is a real
    // change and the signal fires. That replaces the raw argument in theFrequency (800 becomes
    // 390), paints the first swatch and turns the dial.
    theUi.theFrqSB->setValue(wavelength);
}

// Runs on each change and not just on Accept, so after a cancel frequency() holds the last value
// shown. A caller has to look at the dialog's result before using it.
void MvFrequencyDialog::slotNewFrequency(int)
{
    theFrequency = theUi.theFrqSB->value();
    const QSize size = theUi.theColorTB->size();
    QPixmap swatch(size);
    swatch.fill(wavelengthToColor(theFrequency));
    // The icon size is raised to the button's size, otherwise the swatch would be shrunk to the
    // smaller icon size.
    theUi.theColorTB->setIconSize(size);
    theUi.theColorTB->setIcon(QIcon(swatch));
}
