/*
 * Builds the General page's widgets with three small helpers, for a section header, a wrapped text
 * and a left-aligned combo box. setupUi stacks the sections in one vertical layout and ends with
 * retranslateUi, which sets the texts and fills the scaling and magnifier boxes. The language,
 * colour space and gallery boxes stay empty here; GeneralPage fills them.
 */
#include "generalpageui.h"

#include "prefpageform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Adds a row with a bold label and a line that takes the remaining width. The form keeps pointers
// to both, so the label comes back through the reference and the line as the result.
QFrame* headerRow(QVBoxLayout* layout, QWidget* parent, QLabel*& label, const char* labelName, const char* lineName)
{
    auto* row = new QHBoxLayout;
    label = new QLabel(parent);
    label->setObjectName(QLatin1String(labelName));
    // font() returns a read-only reference, so the change is made on a copy and set back.
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    QFrame* line = prefpage::sunkenLine(parent, lineName);
    row->addWidget(label);
    row->addWidget(line, 1);
    layout->addLayout(row);
    return line;
}

// The label stays empty until retranslateUi; word wrap lets long descriptions follow the page
// width.
QLabel* textLabel(QVBoxLayout* layout, QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    layout->addWidget(label);
    return label;
}

QComboBox* comboRow(QVBoxLayout* layout, QWidget* parent, const char* name)
{
    auto* row = new QHBoxLayout;
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    row->addWidget(combo);
    // The expanding spacer takes the spare width, so the combo box keeps its own size at the left.
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(row);
    return combo;
}

} // namespace

// The order of the calls is the order on the page, from top to bottom. The widgets are children of
// GeneralPageUi and are deleted with it.
void Ui_GeneralPageUi::setupUi(QWidget* GeneralPageUi)
{
    GeneralPageUi->setObjectName(QStringLiteral("GeneralPageUi"));
    GeneralPageUi->resize(370, 493);
    auto* layout = new QVBoxLayout(GeneralPageUi);

    languageLine = headerRow(layout, GeneralPageUi, languageLabel, "languageLabel", "languageLine");
    languageComboBox = comboRow(layout, GeneralPageUi, "languageComboBox");

    minimizeGainLine = headerRow(layout, GeneralPageUi, minimizeGainLabel, "minimizeGainLabel", "minimizeGainLine");
    minimizeGainDescLabel = textLabel(layout, GeneralPageUi, "minimizeGainDescLabel");
    minimizeGainChkBox = new QCheckBox(GeneralPageUi);
    minimizeGainChkBox->setObjectName(QStringLiteral("minimizeGainChkBox"));
    minimizeGainChkBox->setChecked(true);
    layout->addWidget(minimizeGainChkBox);

    colorSpaceLine = headerRow(layout, GeneralPageUi, colorSpaceLabel, "colorSpaceLabel", "colorSpaceLine");
    label = textLabel(layout, GeneralPageUi, "label");
    colorSpaceComboBox = comboRow(layout, GeneralPageUi, "colorSpaceComboBox");
    // The page's code does not enable this box again, yet GeneralPage still fills it and shows the
    // stored mode.
    colorSpaceComboBox->setEnabled(false);

    scalingFactorLine =
        headerRow(layout, GeneralPageUi, scalingFactorLabel, "scalingFactorLabel", "scalingFactorLine");
    label_2 = textLabel(layout, GeneralPageUi, "label_2");
    scalingComboBox = comboRow(layout, GeneralPageUi, "scalingComboBox");
    label_3 = textLabel(layout, GeneralPageUi, "label_3");

    scalingFactorLine_2 = headerRow(layout, GeneralPageUi, magnLabel, "magnLabel", "scalingFactorLine_2");
    label_4 = textLabel(layout, GeneralPageUi, "label_4");
    magnifierComboBox = comboRow(layout, GeneralPageUi, "magnifierComboBox");

    scalingFactorLine_3 = headerRow(layout, GeneralPageUi, galleryLabel, "galleryLabel", "scalingFactorLine_3");
    label_5 = textLabel(layout, GeneralPageUi, "label_5");
    galleryIconComboBox = comboRow(layout, GeneralPageUi, "galleryIconComboBox");

    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Must come last, because it uses the labels and boxes created above through their members.
    retranslateUi(GeneralPageUi);
}

void Ui_GeneralPageUi::retranslateUi(QWidget*)
{
    // The form class is no QObject and has no tr() of its own, so the context is passed by hand.
    const auto tr = [](const char* text) { return QCoreApplication::translate("GeneralPageUi", text); };
    languageLabel->setText(tr("Language"));
    minimizeGainLabel->setText(tr("Minimize Gain"));
    minimizeGainDescLabel->setText(
        tr("A gain setting higher than \"1\" also increases noise. For capturing high quality images we recommend "
           "to activate the \"Minimize Gain during Capture\" option. This will set the gain to \"1\" for capturing "
           "and adjusting (i.e increasing) the exposure time accordingly."));
    minimizeGainChkBox->setText(tr(" Minimize Gain during Capture"));
    colorSpaceLabel->setText(tr("Color space"));
    label->setText(tr("Switch between sRGB and AdobeRGB color space (disabled)"));
    scalingFactorLabel->setText(tr("Scaling"));
    label_2->setText(tr("Adjust the scaling of gui (in %)"));
    // Clearing first keeps a second call from adding the entries twice.
    scalingComboBox->clear();
    // The numbers are left untranslated because slotScalingChanged parses the text and
    // slotRefreshGui searches for it.
    for (const char* percent : {"100", "125", "150", "200", "250", "300"})
        scalingComboBox->addItem(QLatin1String(percent));
    label_3->setText(tr("Info: Restart the application to perform the scaling. Multifluorescence would not be "
                        "available with higher scaling factors!"));
    magnLabel->setText(tr("Magnifier"));
    label_4->setText(tr("Adjust the zoom factor for magnifier tool"));
    magnifierComboBox->clear();
    for (const char* zoom : {"1:1", "2:1", "3:1"})
        magnifierComboBox->addItem(QLatin1String(zoom));
    galleryLabel->setText(tr("Gallery"));
    label_5->setText(tr("Adjust icon sizes in the gallery window"));
}
