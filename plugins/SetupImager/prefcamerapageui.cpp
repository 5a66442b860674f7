#include "prefcamerapageui.h"

#include "prefpageform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using prefpage::named;

void Ui_PrefCameraPageUi::setupUi(QWidget* PrefCameraPageUi)
{
    QWidget* page = PrefCameraPageUi;
    page->setObjectName(QStringLiteral("PrefCameraPageUi"));
    page->resize(370, 439);
    auto* layout = new QVBoxLayout(page);

    cameraLabel = named<QLabel>(page, "cameraLabel");
    layout->addWidget(cameraLabel);
    cameraComboBox = named<QComboBox>(page, "cameraComboBox");
    layout->addWidget(cameraComboBox);

    blackShadingLabel = named<QLabel>(page, "blackShadingLabel");
    layout->addWidget(blackShadingLabel);
    blackShadingDescLabel = named<QLabel>(page, "blackShadingDescLabel");
    blackShadingDescLabel->setWordWrap(true);
    layout->addWidget(blackShadingDescLabel);
    auto* shadingRow = new QHBoxLayout;
    blackShadingFrame = prefpage::raisedPanel(page, "blackShadingFrame");
    auto* radios = new QHBoxLayout(blackShadingFrame);
    blackShadingOnRadBttn = named<QRadioButton>(blackShadingFrame, "blackShadingOnRadBttn");
    blackShadingOffRadBttn = named<QRadioButton>(blackShadingFrame, "blackShadingOffRadBttn");
    blackShadingOffRadBttn->setChecked(true);
    radios->addWidget(blackShadingOnRadBttn);
    radios->addWidget(blackShadingOffRadBttn);
    shadingRow->addWidget(blackShadingFrame);
    blackShadingCalibrationBttn = named<QPushButton>(page, "blackShadingCalibrationBttn");
    blackShadingCalibrationHelpBttn = named<QPushButton>(page, "blackShadingCalibrationHelpBttn");
    shadingRow->addWidget(blackShadingCalibrationBttn);
    shadingRow->addWidget(blackShadingCalibrationHelpBttn);
    layout->addLayout(shadingRow);
    lastCalibDate = named<QLabel>(page, "lastCalibDate");
    lastCalibDate->setStyleSheet(QStringLiteral("color: green"));
    layout->addWidget(lastCalibDate);
    progressBarBlackshading = named<QProgressBar>(page, "progressBarBlackshading");
    progressBarBlackshading->setValue(0);
    layout->addWidget(progressBarBlackshading);
    auto* timeRow = new QHBoxLayout;
    remainingTimeLabel = named<QLabel>(page, "remainingTimeLabel");
    labelRemainingTime = named<QLabel>(page, "labelRemainingTime");
    timeRow->addWidget(remainingTimeLabel);
    timeRow->addWidget(labelRemainingTime, 1);
    layout->addLayout(timeRow);

    coolingLabel = named<QLabel>(page, "coolingLabel");
    layout->addWidget(coolingLabel);
    coolingDescLabel = named<QLabel>(page, "coolingDescLabel");
    coolingDescLabel->setWordWrap(true);
    layout->addWidget(coolingDescLabel);
    coolingChxBox = named<QCheckBox>(page, "coolingChxBox");
    layout->addWidget(coolingChxBox);
    layout->addStretch(1);
    retranslateUi(page);
}

void Ui_PrefCameraPageUi::retranslateUi(QWidget*)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("PrefCameraPageUi", text); };
    cameraLabel->setText(tr("Camera"));
    blackShadingLabel->setText(tr("Black Shading"));
    blackShadingDescLabel->setText(tr("Black shading function minimizes noise by subtracting a black reference image "
                                      "from the live and capture image."));
    blackShadingOnRadBttn->setText(tr("On"));
    blackShadingOffRadBttn->setText(tr("Off"));
    blackShadingCalibrationBttn->setText(tr("Calibrate Black Shading"));
    blackShadingCalibrationHelpBttn->setText(tr("?"));
    lastCalibDate->setText(tr("00:00:0000"));
    remainingTimeLabel->setText(tr("Remaining Time (mm:ss):"));
    labelRemainingTime->setText(tr("00:00"));
    coolingLabel->setText(tr("Cooling"));
    coolingDescLabel->setText(tr("The camera cooling stabilizes the operations in hotter surroundings.With exposure "
                                 "times higher than 500 ms the effect of the cooling is visible and improves the image "
                                 "quality."));
    coolingChxBox->setText(tr("Cooling enable"));
}
