#include "mvctrlgui.h"

#include "mvgsmanipwbalance.h"
#include "mvprogressindicator.h"
#include "rkgseditor.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

QToolButton* makePipette(QWidget* parent, const char* name, QLayout* layout)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setFixedSize(24, 24);
    layout->addWidget(button);
    return button;
}

} // namespace

MvCtrlGui::MvCtrlGui(QWidget* parent)
    : QWidget(parent)
{
    auto* balance = new QHBoxLayout(this);
    balance->setObjectName("theBalanceBL");
    theWhiteBalanceTB = makePipette(this, "theWhiteBalanceTB", balance);
    theGrayBalanceTB = makePipette(this, "theGrayBalanceTB", balance);
    theBlackBalanceTB = makePipette(this, "theBlackBalanceTB", balance);
    connect(theWhiteBalanceTB, &QToolButton::clicked, this, &MvCtrlGui::slotPippeteWhiteClicked);
    connect(theGrayBalanceTB, &QToolButton::clicked, this, &MvCtrlGui::slotPippeteGrayClicked);
    connect(theBlackBalanceTB, &QToolButton::clicked, this, &MvCtrlGui::slotPippeteBlackClicked);
}

MvCtrlGui::~MvCtrlGui()
{
    if (thePicker)
        thePicker->deleteLater();
}

QToolButton* MvCtrlGui::pipetteButton(int mode) const
{
    switch (mode) {
    case 1:
        return theWhiteBalanceTB;
    case 2:
        return theGrayBalanceTB;
    case 3:
        return theBlackBalanceTB;
    default:
        return nullptr;
    }
}

void MvCtrlGui::pipetteClicked(int mode, bool checked)
{
    if (checked) {
        // setChecked emits no clicked, so the other pipettes' slots stay quiet.
        for (int other = 1; other <= 3; ++other)
            if (other != mode)
                pipetteButton(other)->setChecked(false);
    }
    switchBalancePicker(checked);
    thePipetteMode = mode;
}

void MvCtrlGui::slotPippeteWhiteClicked(bool checked)
{
    pipetteClicked(1, checked);
}

void MvCtrlGui::slotPippeteGrayClicked(bool checked)
{
    pipetteClicked(2, checked);
}

void MvCtrlGui::slotPippeteBlackClicked(bool checked)
{
    pipetteClicked(3, checked);
}

void MvCtrlGui::dropPicker(bool whenActive)
{
    MvGsManipWBalance* picker = thePicker;
    thePicker = nullptr;
    disconnect(picker, nullptr, this, nullptr);
    RkGsEditor* editor = RkGsEditor::getInstance();
    const RkGsManipulator* current = whenActive ? editor->getActiveManipulator() : editor->getOverrideManipulator();
    if (current == picker)
        editor->restoreOverrideManipulator();
    picker->deleteLater();
}

void MvCtrlGui::switchBalancePicker(bool on)
{
    if (on) {
        if (thePicker)
            return;
        thePicker = new MvGsManipWBalance(theCamera, nullptr, nullptr);
        connect(thePicker, &MvGsManipWBalance::signalWBFinished, this, &MvCtrlGui::slotBalanceFinished);
        RkGsEditor::getInstance()->setOverrideManipulator(thePicker);
        return;
    }
    // The picker is forgotten before the editor deactivates it, so its call back here finds none.
    if (thePicker)
        dropPicker(true);
    if (QToolButton* button = pipetteButton(thePipetteMode)) {
        const QSignalBlocker blocker(button);
        button->setChecked(false);
    }
    thePipetteMode = 0;
}

void MvCtrlGui::slotBalanceFinished(const QRect& aRect)
{
    if (!thePicker)
        return;
    const int mode = thePipetteMode;
    dropPicker(false);
    if (!theCamera) {
        thePipetteMode = 0;
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    MvProgressIndicator::getInstance()->startProgress(0u, false);
    static const int params[4] = {0, RkPhotoDeviceDriver::WhitePtRoi, RkPhotoDeviceDriver::WBRoi,
                                  RkPhotoDeviceDriver::BlackPtRoi};
    if (QToolButton* button = pipetteButton(mode)) {
        button->setChecked(false);
        theCamera->setCameraParam(params[mode], QVariant(aRect));
    }
    MvProgressIndicator::getInstance()->breakProgress(true);
    QApplication::restoreOverrideCursor();
    thePipetteMode = 0;
    emit signalParametersChanged();
}
