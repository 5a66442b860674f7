/*
 * Ties the widgets of the General preferences page to the application settings. The constructor
 * fills the combo boxes, connects the slots and then loads the stored values through
 * slotRefreshGui, in that order, so that filling writes nothing. A user's choice runs a slot that
 * stores it straight away; language and scaling also announce that a restart is needed. A profile
 * change or a modified device set runs slotRefreshGui again, which blocks signals where a slot
 * would take loading for a choice.
 */
#include "generalpage.h"

#include "mvdevicesetmanager.h"
#include "prefpageframe.h"
#include "rkappsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QSize>

namespace {

const char* const kLanguages[] = {"English", "German",         "French", "Italian", "Spanish",
                                  "Chinese Simple", "Japanese", "Arabic", "Chinese Traditional", "Hindi",
                                  "Korean", "Russian",          "Polish", "Slovakian"};

// The stored form of a language name has no spaces: "Chinese Traditional" becomes
// "ChineseTraditional". Saving and reloading both go through here, so the two sides stay
// comparable.
QString languageCode(QString text)
{
    return text.remove(QLatin1Char(' '));
}

} // namespace

GeneralPage::GeneralPage(QWidget* parent) : QWidget(parent)
{
    setupUi(this);

    // The system language gives up its own row to the auto entry at the front. With German the
    // list runs auto, English, French and so on; with a language outside the table, such as Dutch,
    // it keeps all 14 names and gets no auto entry.
    const QString system = RkAppSettings::getSystemLanguageName();
    QStringList languages;
    bool systemListed = false;
    for (const char* name : kLanguages) {
        const QString language = QLatin1String(name);
        if (language == system)
            systemListed = true;
        else
            languages.append(language);
    }
    if (systemListed)
        languages.prepend(autoEntry());
    languageComboBox->addItems(languages);

    // setupUi has already added these zoom texts, but without item data. They are replaced by
    // entries that carry the factor, which slotMagnifierScaleChanged stores and slotRefreshGui
    // searches for.
    magnifierComboBox->clear();
    magnifierComboBox->addItem(QStringLiteral("1:1"), 1.0);
    magnifierComboBox->addItem(QStringLiteral("2:1"), 2.0);
    magnifierComboBox->addItem(QStringLiteral("3:1"), 3.0);
    galleryIconComboBox->clear();
    galleryIconComboBox->addItem(tr("Big (Icon)"), 100);
    galleryIconComboBox->addItem(tr("Small (List)"), 25);

    connect(RkAppSettings::getInstance(), &RkAppSettings::signalProfileChanged, this, &GeneralPage::slotRefreshGui);
    // textActivated fires on a user's choice and not on setCurrentIndex, so a reload cannot
    // trigger the restart message.
    connect(languageComboBox, &QComboBox::textActivated, this, &GeneralPage::slotLanguageSelected);
    connect(minimizeGainChkBox, &QCheckBox::toggled, this, &GeneralPage::slotMinimizeGainToggled);
    connect(colorSpaceComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &GeneralPage::slotColorSpaceIndexChanged);
    connect(scalingComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, &GeneralPage::slotScalingChanged);
    connect(galleryIconComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &GeneralPage::slotIconSizeChanged);
    connect(magnifierComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &GeneralPage::slotMagnifierScaleChanged);
    connect(MvDeviceSetManager::getInstance(), &MvDeviceSetManager::signalDeviceSetModified, this,
            &GeneralPage::slotRefreshGui);
    slotRefreshGui();
}

QString GeneralPage::autoEntry()
{
    return QStringLiteral("auto (System language)");
}

void GeneralPage::slotLanguageSelected(const QString& aText)
{
    // The auto entry is stored as the system language's code, not as auto. slotRefreshGui finds no
    // row for that code and falls back to row 0, where the auto entry stands.
    const QString code = languageCode(aText == autoEntry() ? RkAppSettings::getSystemLanguageName() : aText);
    if (code == RkAppSettings::value(QStringLiteral("GEN_Language")).toString())
        return;
    RkAppSettings::setValue(QStringLiteral("GEN_Language"), code);
    QMessageBox::information(this, tr("Language change"), tr("Language change will have effect after software restart."),
                             QMessageBox::Ok);
}

void GeneralPage::slotMinimizeGainToggled(bool aToggled)
{
    RkAppSettings::setValue(QStringLiteral("CameraMinimizeGain"), aToggled);
}

void GeneralPage::slotColorSpaceIndexChanged(int index)
{
    const QMap<QString, int> modes = MvDeviceSetManager::getInstance()->getColorSpaceModes();
    RkAppSettings::setValue(QStringLiteral("ColorSpace"), modes.value(colorSpaceComboBox->itemText(index), 0));
}

void GeneralPage::slotScalingChanged(int index)
{
    const int scaling = scalingComboBox->itemText(index).toInt();
    RkAppSettings::setValue(QStringLiteral("ScalingFactor"), scaling);
    // The magnifier's side grows with the scaling from 180 at 100 percent: 150 gives 270 and 125
    // gives 225.
    const int side = qRound(180 * scaling / 100.0);
    RkAppSettings::setValue(QStringLiteral("MagnifierSize"), QSize(side, side));
    QMessageBox::information(this, tr("Scaling change"), tr("Scaling change will have effect after software restart."),
                             QMessageBox::Ok);
}

void GeneralPage::slotMagnifierScaleChanged(int index)
{
    RkAppSettings::setValue(QStringLiteral("MagnifierScale"), magnifierComboBox->itemData(index).toDouble());
}

void GeneralPage::slotIconSizeChanged(int index)
{
    RkAppSettings::setValue(QStringLiteral("GalleryIconSize"), galleryIconComboBox->itemData(index).toInt());
}

void GeneralPage::slotRefreshGui()
{
    if (!prefpage::hasProfile())
        return;

    // The language box reacts to user choices only, so it needs no blocking.
    const QString language = RkAppSettings::value(QStringLiteral("GEN_Language"), QStringLiteral("auto")).toString();
    // Row 0 serves both the value auto and a code that matches no row.
    int languageRow = 0;
    if (language != QLatin1String("auto")) {
        for (int row = 0; row < languageComboBox->count(); ++row) {
            if (languageCode(languageComboBox->itemText(row)) == language) {
                languageRow = row;
                break;
            }
        }
    }
    languageComboBox->setCurrentIndex(languageRow);

    {
        const QSignalBlocker blocker(minimizeGainChkBox);
        minimizeGainChkBox->setChecked(RkAppSettings::value(QStringLiteral("CameraMinimizeGain"), true).toBool());
    }
    {
        // Without the blocker, clear() and addItems() would run slotColorSpaceIndexChanged and
        // overwrite the stored mode before it is read below.
        const QSignalBlocker blocker(colorSpaceComboBox);
        const QMap<QString, int> modes = MvDeviceSetManager::getInstance()->getColorSpaceModes();
        colorSpaceComboBox->clear();
        colorSpaceComboBox->addItems(modes.keys());
        const int stored = RkAppSettings::value(QStringLiteral("ColorSpace"), 0).toInt();
        // If no mode has the stored number, the first name stays selected, since addItems selects
        // row 0 of an empty box.
        for (auto it = modes.cbegin(); it != modes.cend(); ++it) {
            if (it.value() == stored) {
                colorSpaceComboBox->setCurrentText(it.key());
                break;
            }
        }
    }
    {
        const QSignalBlocker blocker(scalingComboBox);
        // Text that is no number converts to 0, which has no row, so the earlier selection stays.
        const int row = scalingComboBox->findText(
            QString::number(RkAppSettings::value(QStringLiteral("ScalingFactor"), 100).toInt()));
        if (row >= 0)
            scalingComboBox->setCurrentIndex(row);
    }
    {
        const QSignalBlocker blocker(magnifierComboBox);
        const double scale = RkAppSettings::value(QStringLiteral("MagnifierScale"), 2.0).toDouble();
        int row = -1;
        for (int i = 0; i < magnifierComboBox->count(); ++i) {
            if (magnifierComboBox->itemData(i).toDouble() == scale) {
                row = i;
                break;
            }
        }
        magnifierComboBox->setCurrentIndex(row);
    }
    {
        const QSignalBlocker blocker(galleryIconComboBox);
        const int size = RkAppSettings::value(QStringLiteral("GalleryIconSize"), 100).toInt();
        // findData gives -1 for an unknown size, which clears the selection.
        galleryIconComboBox->setCurrentIndex(galleryIconComboBox->findData(size));
    }
}
