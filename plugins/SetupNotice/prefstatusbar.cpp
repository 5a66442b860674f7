/*
 * Shows the information bar settings and writes each change straight to its key in RkAppSettings.
 * The constructor builds the form, connects the widgets and loads the profile; after that a user
 * action runs a slot that stores one value, and a profile change runs updateFromSettings() again.
 * That function is the path back from settings to widgets, and it blocks the signals of the
 * buttons and check boxes so that loading does not write.
 */
#include "prefstatusbar.h"

#include "prefpageframe.h"
#include "rkappsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSignalBlocker>

#include <array>

PrefStatusBar::PrefStatusBar(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    // The slot and the loader go by row, so the order matters: row 0 is metric, row 1 imperial.
    scaleBarUnitCB->addItem(tr("Metric"), 0);
    scaleBarUnitCB->addItem(tr("Imperial/US"), 1);

    connect(RkAppSettings::getInstance(), &RkAppSettings::signalProfileChanged, this,
            &PrefStatusBar::slotProfileChanged);
    // The partners "Off" and "Black Text on White background" write through these toggled(false).
    connect(imgOnRadBttn, &QRadioButton::toggled, this, &PrefStatusBar::slotImageOnToggled);
    connect(magnificationsChkBox, &QCheckBox::toggled, this, &PrefStatusBar::slotMagnToggled);
    connect(deviceNameChkBox, &QCheckBox::toggled, this, &PrefStatusBar::slotDeviceToggled);
    connect(scaleChkBox, &QCheckBox::toggled, this, &PrefStatusBar::slotScaleToggled);
    connect(whiteOnBlackRadBttn, &QRadioButton::toggled, this, &PrefStatusBar::slotWhiteToggled);
    connect(textChkBox, &QCheckBox::toggled, this, &PrefStatusBar::slotTextToggled);
    // activated() comes from user choices only, so setting the row while loading writes nothing,
    // and picking the current row again still stores it.
    connect(scaleBarUnitCB, qOverload<int>(&QComboBox::activated), this, &PrefStatusBar::slotScaleUnitActivated);
    updateFromSettings();
}

void PrefStatusBar::slotProfileChanged()
{
    updateFromSettings();
}

void PrefStatusBar::slotImageOnToggled(bool aToggled)
{
    RkAppSettings::setValue(QStringLiteral("SB_Settings_Image"), aToggled);
    // Reloads to enable or disable the four items; their own values stay as stored.
    updateFromSettings();
}

void PrefStatusBar::slotMagnToggled(bool aToggled)
{
    RkAppSettings::setValue(QStringLiteral("SB_Settings_Maginification"), aToggled);
}

void PrefStatusBar::slotDeviceToggled(bool aToggled)
{
    RkAppSettings::setValue(QStringLiteral("SB_Settings_DeviceName"), aToggled);
}

void PrefStatusBar::slotScaleToggled(bool aToggled)
{
    RkAppSettings::setValue(QStringLiteral("SB_Settings_Scale"), aToggled);
}

void PrefStatusBar::slotWhiteToggled(bool aToggled)
{
    RkAppSettings::setValue(QStringLiteral("SB_Description"),
                            aToggled ? QStringLiteral("WhiteOnBlack") : QStringLiteral("BlackOnWhite"));
}

void PrefStatusBar::slotTextToggled(bool aToggled)
{
    RkAppSettings::setValue(QStringLiteral("SB_Settings_TextBox"), aToggled);
}

void PrefStatusBar::slotScaleUnitActivated(int index)
{
    RkAppSettings::setValue(QStringLiteral("RulerUnit"),
                            index == 0 ? QStringLiteral("metric") : QStringLiteral("imperial"));
}

void PrefStatusBar::updateFromSettings()
{
    // Without a profile the widgets keep what they show.
    if (!prefpage::hasProfile())
        return;
    const std::array<QCheckBox*, 4> items{textChkBox, magnificationsChkBox, deviceNameChkBox, scaleChkBox};
    {
        // Checking one radio button unchecks its partner, which would send toggled(false) and
        // store a value, so both of each pair are blocked until this scope ends.
        const QSignalBlocker on(imgOnRadBttn), off(imgOffRadBttn), white(whiteOnBlackRadBttn),
            black(blackOnWhiteRadBttn), text(textChkBox), magnification(magnificationsChkBox),
            device(deviceNameChkBox), scale(scaleChkBox);
        const bool image = RkAppSettings::value(QStringLiteral("SB_Settings_Image"), false).toBool();
        (image ? imgOnRadBttn : imgOffRadBttn)->setChecked(true);
        textChkBox->setChecked(RkAppSettings::value(QStringLiteral("SB_Settings_TextBox"), false).toBool());
        magnificationsChkBox->setChecked(
            RkAppSettings::value(QStringLiteral("SB_Settings_Maginification"), false).toBool());
        deviceNameChkBox->setChecked(RkAppSettings::value(QStringLiteral("SB_Settings_DeviceName"), true).toBool());
        scaleChkBox->setChecked(RkAppSettings::value(QStringLiteral("SB_Settings_Scale"), false).toBool());
        // Case is ignored, and any text but this one, such as "grey", counts as black on white; a
        // missing key gives white on black.
        const bool whiteOnBlack =
            RkAppSettings::value(QStringLiteral("SB_Description"), QStringLiteral("WhiteOnBlack")).toString().toLower() ==
            QLatin1String("whiteonblack");
        (whiteOnBlack ? whiteOnBlackRadBttn : blackOnWhiteRadBttn)->setChecked(true);
        for (QCheckBox* item : items)
            item->setEnabled(image);
    }
    // Same rule: "Metric" selects row 0 and any other stored text, such as "furlongs", row 1.
    const bool metric = RkAppSettings::value(QStringLiteral("RulerUnit"), QStringLiteral("metric")).toString().toLower() ==
                        QLatin1String("metric");
    scaleBarUnitCB->setCurrentIndex(metric ? 0 : 1);
}
