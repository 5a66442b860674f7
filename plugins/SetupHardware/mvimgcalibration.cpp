/*
 * Builds the modal form in which the user types an object's real size, and turns the chosen unit
 * into a factor to micrometres. setupUi creates the widgets, then retranslateUi gives them their
 * texts. The units listed there and the factors in unitFactor must keep the same order, because
 * only the item's index links them.
 */
#include "mvimgcalibration.h"

#include "prefpageform.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using prefpage::named;

void Ui_MvImgCalibrationUi::setupUi(QDialog* MvImgCalibrationUi)
{
    QDialog* dialog = MvImgCalibrationUi;
    dialog->setObjectName(QStringLiteral("MvImgCalibrationUi"));
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setModal(true);
    dialog->resize(176, 90);
    auto* layout = new QVBoxLayout(dialog);
    label = named<QLabel>(dialog, "label");
    layout->addWidget(label);
    auto* sizeRow = new QHBoxLayout;
    lineEdit = named<QLineEdit>(dialog, "lineEdit");
    lineEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lineEdit->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhDigitsOnly);
    theCBUnit = named<QComboBox>(dialog, "theCBUnit");
    // retranslateUi sets texts by index and adds no rows, so the five blank items must exist
    // before it runs.
    theCBUnit->addItems({QString(), QString(), QString(), QString(), QString()});
    sizeRow->addWidget(lineEdit);
    sizeRow->addWidget(theCBUnit);
    layout->addLayout(sizeRow);
    auto* buttonRow = new QHBoxLayout;
    thePBFinish = named<QPushButton>(dialog, "thePBFinish");
    thePBFinish->setDefault(true);
    thePBCancel = named<QPushButton>(dialog, "thePBCancel");
    // Keeps Cancel from becoming the default button when it has the focus, so Enter does not
    // trigger it in place of Finish.
    thePBCancel->setAutoDefault(false);
    buttonRow->addWidget(thePBFinish);
    buttonRow->addWidget(thePBCancel);
    layout->addLayout(buttonRow);
    retranslateUi(dialog);
    theCBUnit->setCurrentIndex(0);
}

void Ui_MvImgCalibrationUi::retranslateUi(QDialog*)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("MvImgCalibrationUi", text); };
    label->setText(tr("Actual object size"));
    const char* const units[] = {"µm", "nm", "mm", "mil", "inch"};
    for (int i = 0; i < 5; ++i)
        theCBUnit->setItemText(i, tr(units[i]));
    thePBFinish->setText(tr("Finish"));
    thePBCancel->setText(tr("Cancel"));
}

MvImgCalibration::MvImgCalibration(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
    connect(thePBFinish, &QPushButton::clicked, this, &QDialog::accept);
    connect(thePBCancel, &QPushButton::clicked, this, &QDialog::reject);
}

double MvImgCalibration::unitFactor() const
{
    // An entry of 2 with "mil", index 3, means 2 x 25.4 = 50.8 µm. Without a selection the index
    // is -1 and the size counts as micrometres.
    static const double kFactors[] = {1.0, 1.0 / 1000.0, 1000.0, 25.4, 25400.0};
    const int index = theCBUnit->currentIndex();
    return index >= 0 && index < 5 ? kFactors[index] : 1.0;
}
