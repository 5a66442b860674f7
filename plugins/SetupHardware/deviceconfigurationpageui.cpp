/*
 * Builds the page's form: a scroll area holding one column of sections, divided by sunken lines.
 * setupUi() creates the widgets from top to bottom, stores them in the members the page works
 * with, and calls retranslateUi() last to give them their texts. Rows of a label and a combo come
 * from one helper. No signals are connected here, and just the rotation and mirroring combos
 * receive rows; the other combos start empty.
 */
#include "deviceconfigurationpageui.h"

#include "prefpageform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

using prefpage::named;

namespace {

// Adds a label and a combo as a new grid row, returning the combo as the result and the label
// through the reference.
QComboBox* labelledCombo(QWidget* page, QGridLayout* grid, QLabel*& label, const char* labelName,
                         const char* comboName)
{
    // Read once for both widgets: adding the label raises rowCount(), and a second reading would
    // put the combo one row lower. An empty QGridLayout already reports one row, so the first pair
    // lands in row 1 and the unused row 0 takes no height.
    const int row = grid->rowCount();
    label = named<QLabel>(page, labelName);
    auto* combo = named<QComboBox>(page, comboName);
    grid->addWidget(label, row, 0);
    grid->addWidget(combo, row, 1);
    return combo;
}

} // namespace

void Ui_DeviceConfigurationPageUi::setupUi(QWidget* DeviceConfigurationPageUi)
{
    DeviceConfigurationPageUi->setObjectName(QStringLiteral("DeviceConfigurationPageUi"));
    DeviceConfigurationPageUi->resize(370, 535);
    // More than a dialog page's height: the sections scroll, each at its natural height.
    auto* outer = new QVBoxLayout(DeviceConfigurationPageUi);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = named<QScrollArea>(DeviceConfigurationPageUi, "scrollArea");
    // The contents follow the viewport's width. As the horizontal scroll bar is off, anything with
    // a larger minimum width would be cut off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    auto* page = named<QWidget>(scroll, "scrollAreaWidgetContents");
    // The scroll area takes ownership of the contents here.
    scroll->setWidget(page);
    // The page's own background shows through, as on the other pages.
    scroll->viewport()->setAutoFillBackground(false);
    // Must follow setWidget(), which switches the widget's background filling on.
    page->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(page);

    devicesLabel = named<QLabel>(page, "devicesLabel");
    layout->addWidget(devicesLabel);
    devicesComboBox = named<QComboBox>(page, "devicesComboBox");
    layout->addWidget(devicesComboBox);
    layout->addWidget(prefpage::sunkenLine(page, "line"));

    cameraOptionsLabel = named<QLabel>(page, "cameraOptionsLabel");
    layout->addWidget(cameraOptionsLabel);
    auto* options = new QGridLayout;
    cameraComboBox = labelledCombo(page, options, cameraLabel, "cameraLabel", "cameraComboBox");
    rotationComboBox = labelledCombo(page, options, rotationLabel, "rotationLabel", "rotationComboBox");
    // Four empty rows, whose texts retranslateUi() sets by index; setItemText() does nothing for a
    // missing row, so the counts have to agree.
    rotationComboBox->addItems({QString(), QString(), QString(), QString()});
    mirrorComboBox = labelledCombo(page, options, mirrorLabel, "mirrorLabel", "mirrorComboBox");
    // Row 0 is Off and row 1 is On, as retranslateUi() labels them.
    mirrorComboBox->addItems({QString(), QString()});
    layout->addLayout(options);
    layout->addWidget(prefpage::sunkenLine(page, "line_2"));

    resolutionLabel = named<QLabel>(page, "resolutionLabel");
    layout->addWidget(resolutionLabel);
    auto* resolution = new QGridLayout;
    ratioComboBox = labelledCombo(page, resolution, ratioLabel, "ratioLabel", "ratioComboBox");
    liveComboBox = labelledCombo(page, resolution, liveLabel, "liveLabel", "liveComboBox");
    captureComboBox = labelledCombo(page, resolution, captureLabel, "captureLabel", "captureComboBox");
    fastCaptureCheckBox = named<QCheckBox>(page, "fastCaptureCheckBox");
    // With the three combos in rows 1 to 3, rowCount() is 4 and the check box goes into row 4,
    // below the combos.
    resolution->addWidget(fastCaptureCheckBox, resolution->rowCount(), 1);
    layout->addLayout(resolution);
    layout->addWidget(prefpage::sunkenLine(page, "line_3"));

    colorTempLabel = named<QLabel>(page, "colorTempLabel");
    layout->addWidget(colorTempLabel);
    colorTempDescLabel = named<QLabel>(page, "colorTempDescLabel");
    // Wrapping keeps the long description from forcing the page wider than the viewport.
    colorTempDescLabel->setWordWrap(true);
    layout->addWidget(colorTempDescLabel);
    colorTempChoiceLabel = named<QLabel>(page, "colorTempChoiceLabel");
    layout->addWidget(colorTempChoiceLabel);
    selectColorTempComboBox = named<QComboBox>(page, "selectColorTempComboBox");
    layout->addWidget(selectColorTempComboBox);
    layout->addWidget(prefpage::sunkenLine(page, "line_4"));

    whiteShadingLabel = named<QLabel>(page, "whiteShadingLabel");
    layout->addWidget(whiteShadingLabel);
    whiteShadingDescLabel = named<QLabel>(page, "whiteShadingDescLabel");
    whiteShadingDescLabel->setWordWrap(true);
    layout->addWidget(whiteShadingDescLabel);
    auto* shadingRow = new QHBoxLayout;
    whiteShadingFrame = prefpage::raisedPanel(page, "whiteShadingFrame");
    // Both radio buttons are children of the frame. Sharing a parent makes them exclude each
    // other, and enabling or disabling the frame affects both.
    auto* radios = new QHBoxLayout(whiteShadingFrame);
    whiteShadingOnRadBttn = named<QRadioButton>(whiteShadingFrame, "whiteShadingOnRadBttn");
    whiteShadingOffRadBttn = named<QRadioButton>(whiteShadingFrame, "whiteShadingOffRadBttn");
    // Gives the pair a defined state until the page loads the library's value.
    whiteShadingOffRadBttn->setChecked(true);
    radios->addWidget(whiteShadingOnRadBttn);
    radios->addWidget(whiteShadingOffRadBttn);
    shadingRow->addWidget(whiteShadingFrame);
    lastCalibDate = named<QLabel>(page, "lastCalibDate");
    lastCalibDate->setStyleSheet(QStringLiteral("color: green"));
    // The stretch factor gives the label the row's spare width, so the frame stays compact.
    shadingRow->addWidget(lastCalibDate, 1);
    layout->addLayout(shadingRow);
    auto* calibrationRow = new QHBoxLayout;
    whiteShadingCalibrationBttn = named<QPushButton>(page, "whiteShadingCalibrationBttn");
    whiteShadingCalibrationHelpBttn = named<QPushButton>(page, "whiteShadingCalibrationHelpBttn");
    whiteShadingCalibrationHelpBttn->setMaximumWidth(32);
    calibrationRow->addWidget(whiteShadingCalibrationBttn);
    calibrationRow->addWidget(whiteShadingCalibrationHelpBttn);
    // Takes up the spare width and holds the two buttons at the left.
    calibrationRow->addStretch(1);
    layout->addLayout(calibrationRow);
    layout->addWidget(prefpage::sunkenLine(page, "line_5"));

    measurementLabel = named<QLabel>(page, "measurementLabel");
    layout->addWidget(measurementLabel);
    magnificationsComboBox = named<QComboBox>(page, "magnificationsComboBox");
    layout->addWidget(magnificationsComboBox);
    auto* measurementRow = new QHBoxLayout;
    calibrateNowBttn = named<QPushButton>(page, "calibrateNowBttn");
    // Holds the state text of the selected objective, which the page rewrites on each completed
    // selection.
    theCalibAvailable = named<QLabel>(page, "theCalibAvailable");
    theCalibAvailable->setStyleSheet(QStringLiteral("color: rgb(0,166,94);"));
    theCalibAvailable->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    measurementRow->addWidget(calibrateNowBttn);
    measurementRow->addWidget(theCalibAvailable, 1);
    layout->addLayout(measurementRow);
    // Absorbs spare height at the bottom, so the sections are not pulled apart in a tall window.
    layout->addStretch(1);
    // Comes last because it needs the widgets and the rows of the rotation and mirroring combos to
    // exist.
    retranslateUi(page);
}

// Sets texts without creating anything, so it can run again after a language change. It also
// resets the calibration date and the objective's state to their initial texts, which the page
// must then refresh. The argument is ignored.
void Ui_DeviceConfigurationPageUi::retranslateUi(QWidget*)
{
    // Translations are found by this context and the exact source text, so even a trailing space
    // belongs to the key.
    const auto tr = [](const char* text) { return QCoreApplication::translate("DeviceConfigurationPageUi", text); };
    devicesLabel->setText(tr("Devices"));
    cameraOptionsLabel->setText(tr("Camera Options "));
    cameraLabel->setText(tr("Camera"));
    rotationLabel->setText(tr("Rotation"));
    // The index is the number of quarter turns: row 2 is 180°. translate() reads the text as
    // UTF-8, so the degree sign depends on this file's encoding.
    const char* const rotations[] = {"0°", "90°", "180°", "270°"};
    for (int i = 0; i < 4; ++i)
        rotationComboBox->setItemText(i, tr(rotations[i]));
    mirrorLabel->setText(tr("Mirroring"));
    mirrorComboBox->setItemText(0, tr("Off"));
    mirrorComboBox->setItemText(1, tr("On"));
    resolutionLabel->setText(tr("Resolution"));
    ratioLabel->setText(tr("Aspect Ratio "));
    liveLabel->setText(tr("Live"));
    captureLabel->setText(tr("Capture"));
    fastCaptureCheckBox->setText(tr("Fast record"));
    colorTempLabel->setText(tr("Color Temperature"));
    colorTempDescLabel->setText(tr("The Color temperature improves the color quality of the live and capture image "
                                   "depending on the used light source you can select different color temperatures."));
    colorTempChoiceLabel->setText(tr("Take your choise for color correction"));
    whiteShadingLabel->setText(tr("White Shading"));
    whiteShadingDescLabel->setText(tr("\"White Shading\" corrects image inhomogenities caused by TV adaption "
                                      "vignetting or uneven illumination in live and captured image."));
    whiteShadingOnRadBttn->setText(tr("On"));
    whiteShadingOffRadBttn->setText(tr("Off"));
    whiteShadingCalibrationBttn->setText(tr("Calibrate White Shading"));
    whiteShadingCalibrationHelpBttn->setText(tr("?"));
    // A placeholder until updateWhiteShading() puts in the time of the last calibration.
    lastCalibDate->setText(tr("00:00:0000"));
    measurementLabel->setText(tr("Measurement"));
    calibrateNowBttn->setText(tr("Calibrate"));
    theCalibAvailable->setText(tr("not calibrated"));
}
