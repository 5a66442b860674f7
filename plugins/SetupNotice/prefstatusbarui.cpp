/*
 * Builds the form's widgets, frames and layouts, then fills in the texts. setupUi() creates each
 * widget and stores it in its member before it calls retranslateUi(), which uses those pointers
 * and can be run again to refresh the texts. The unit combo box is left empty here.
 */
#include "prefstatusbarui.h"

#include "prefpageform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using prefpage::named;

void Ui_PrefStatusBarUi::setupUi(QWidget* PrefStatusBarUi)
{
    PrefStatusBarUi->setObjectName(QStringLiteral("PrefStatusBarUi"));
    PrefStatusBarUi->resize(370, 437);
    auto* layout = new QVBoxLayout(PrefStatusBarUi);

    settingsLabel = named<QLabel>(PrefStatusBarUi, "settingsLabel");
    layout->addWidget(settingsLabel);
    imageLabel = named<QLabel>(PrefStatusBarUi, "imageLabel");
    layout->addWidget(imageLabel);
    // Radio buttons exclude each other among those with the same parent. On and Off sit in this
    // frame and the two colour buttons in descriptionFrame, so the pairs are independent; with one
    // common parent, picking a colour would uncheck On or Off.
    imgFrame = prefpage::raisedPanel(PrefStatusBarUi, "imgFrame");
    auto* imageRow = new QHBoxLayout(imgFrame);
    imgOnRadBttn = named<QRadioButton>(imgFrame, "imgOnRadBttn");
    imgOffRadBttn = named<QRadioButton>(imgFrame, "imgOffRadBttn");
    imageRow->addWidget(imgOnRadBttn);
    imageRow->addWidget(imgOffRadBttn);
    layout->addWidget(imgFrame);

    // Created without a parent: addLayout() below hands it to the outer layout, which also gives
    // its check boxes their place.
    auto* grid = new QGridLayout;
    textChkBox = named<QCheckBox>(PrefStatusBarUi, "textChkBox");
    magnificationsChkBox = named<QCheckBox>(PrefStatusBarUi, "magnificationsChkBox");
    deviceNameChkBox = named<QCheckBox>(PrefStatusBarUi, "deviceNameChkBox");
    scaleChkBox = named<QCheckBox>(PrefStatusBarUi, "scaleChkBox");
    grid->addWidget(textChkBox, 0, 0);
    grid->addWidget(magnificationsChkBox, 0, 1);
    grid->addWidget(deviceNameChkBox, 1, 0);
    grid->addWidget(scaleChkBox, 1, 1);
    layout->addLayout(grid);

    descriptionLabel = named<QLabel>(PrefStatusBarUi, "descriptionLabel");
    layout->addWidget(descriptionLabel);
    descriptionFrame = prefpage::raisedPanel(PrefStatusBarUi, "descriptionFrame");
    auto* colourColumn = new QVBoxLayout(descriptionFrame);
    whiteOnBlackRadBttn = named<QRadioButton>(descriptionFrame, "whiteOnBlackRadBttn");
    blackOnWhiteRadBttn = named<QRadioButton>(descriptionFrame, "blackOnWhiteRadBttn");
    colourColumn->addWidget(whiteOnBlackRadBttn);
    colourColumn->addWidget(blackOnWhiteRadBttn);
    layout->addWidget(descriptionFrame);

    scaleBarLabel = named<QLabel>(PrefStatusBarUi, "scaleBarLabel");
    layout->addWidget(scaleBarLabel);
    auto* unitRow = new QHBoxLayout;
    unitsLabel = named<QLabel>(PrefStatusBarUi, "unitsLabel");
    scaleBarUnitCB = named<QComboBox>(PrefStatusBarUi, "scaleBarUnitCB");
    unitRow->addWidget(unitsLabel);
    // The stretch of 1 gives the box the spare width; the label keeps its own.
    unitRow->addWidget(scaleBarUnitCB, 1);
    layout->addLayout(unitRow);
    // Takes up the spare height, so the rows stay together at the top.
    layout->addStretch(1);
    retranslateUi(PrefStatusBarUi);
}

void Ui_PrefStatusBarUi::retranslateUi(QWidget*)
{
    // The context has to match the one in the translation files; a text looked up under another
    // context stays untranslated.
    const auto tr = [](const char* text) { return QCoreApplication::translate("PrefStatusBarUi", text); };
    settingsLabel->setText(tr("Settings"));
    imageLabel->setText(tr("Image"));
    imgOnRadBttn->setText(tr("On"));
    imgOffRadBttn->setText(tr("Off"));
    textChkBox->setText(tr("Text Box"));
    magnificationsChkBox->setText(tr("Magnifications"));
    deviceNameChkBox->setText(tr("Device Name"));
    scaleChkBox->setText(tr("Scale"));
    descriptionLabel->setText(tr("Description"));
    whiteOnBlackRadBttn->setText(tr("White Text on black background"));
    blackOnWhiteRadBttn->setText(tr("Black Text on White background"));
    scaleBarLabel->setText(tr("Scale bar"));
    unitsLabel->setText(tr("Units"));
}
