#include "deviceconfigurationpage.h"

#include "mvdevicesetmanager.h"
#include "mvgsmanipcalibration.h"
#include "rkdevicedirector.h"
#include "rkgseditor.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

// The bits of signalDeviceSetModified that change what the page shows.
constexpr int kRelevantChanges = 0x27F;

int itemCode(const QComboBox* combo, int index)
{
    return index >= 0 ? combo->itemData(index).toInt() : 0;
}

int findExact(const QComboBox* combo, const QString& text)
{
    return combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

} // namespace

DeviceConfigurationPage::myValidator::myValidator(const QRegExp& pattern, QObject* parent)
    : QRegExpValidator(pattern, parent)
{
}

QValidator::State DeviceConfigurationPage::myValidator::validate(QString& input, int& pos) const
{
    if (input.contains(QLatin1Char('/')) || input.contains(QLatin1Char('\\')))
        return Invalid;
    return QRegExpValidator::validate(input, pos);
}

DeviceConfigurationPage::DeviceConfigurationPage(MvGuiMainWindowBase* mainWindow, QWidget* parent,
                                                 QUndoStack* undoStack)
    : QWidget(parent),
      theMainWindow(mainWindow),
      theUndoStack(undoStack),
      theParent(parent),
      theCalibrationManip(nullptr),
      theSetNameValidator(QRegExp(QStringLiteral("[A-Za-z0-9_-]+"), Qt::CaseSensitive)),
      // The hyphen is escaped: unescaped between "_" and "," it would read as a reversed range.
      theObjectiveValidator(QRegExp(QStringLiteral("[A-Za-z0-9_\\-,.]+"), Qt::CaseSensitive), nullptr)
{
    setupUi(this);
    fillObjectives();

    connect(devicesComboBox, &QComboBox::textHighlighted, this, &DeviceConfigurationPage::slotDeviceSetHighlighted);
    connect(devicesComboBox, &QComboBox::textActivated, this, &DeviceConfigurationPage::slotDeviceSelected);
    connect(cameraComboBox, &QComboBox::textActivated, this, &DeviceConfigurationPage::slotCameraSelected);
    connect(rotationComboBox, &QComboBox::textActivated, this, &DeviceConfigurationPage::slotRotationSelected);
    connect(mirrorComboBox, &QComboBox::textActivated, this, &DeviceConfigurationPage::slotRotationSelected);
    connect(magnificationsComboBox, QOverload<int>::of(&QComboBox::highlighted), this,
            &DeviceConfigurationPage::slotObjectiveHighlighted);
    connect(magnificationsComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &DeviceConfigurationPage::slotObjectiveSelected);
    connect(magnificationsComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DeviceConfigurationPage::slotObjectiveIndexChanged);
    connect(selectColorTempComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &DeviceConfigurationPage::slotTemperatureSelected);
    connect(ratioComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &DeviceConfigurationPage::slotAspectRatioSelected);
    connect(liveComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &DeviceConfigurationPage::slotLiveResSelected);
    connect(captureComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &DeviceConfigurationPage::slotCaptureResSelected);
    connect(whiteShadingCalibrationBttn, &QPushButton::clicked, this, &DeviceConfigurationPage::calibrateWhiteShading);
    connect(whiteShadingOnRadBttn, &QRadioButton::toggled, this, &DeviceConfigurationPage::slotWhiteShadingToggled);
    connect(calibrateNowBttn, &QPushButton::clicked, this, &DeviceConfigurationPage::slotCalibrate);
    connect(whiteShadingCalibrationHelpBttn, &QPushButton::clicked, this,
            &DeviceConfigurationPage::slotWhiteShadingCalibrationHelpBttn);
    connect(fastCaptureCheckBox, &QCheckBox::toggled, this, &DeviceConfigurationPage::slotFastCaptureToggled);

    QFont font = QApplication::font();
    font.setPixelSize(12);
    whiteShadingCalibrationBttn->setMinimumWidth(
        QFontMetrics(font).horizontalAdvance(whiteShadingCalibrationBttn->text()) + 14);
    theCalibrationManip = new MvGsManipCalibration(mainWindow, undoStack);
}

DeviceConfigurationPage::~DeviceConfigurationPage()
{
    disconnect(m_shadingConnection);
    delete theCalibrationManip;
}

void DeviceConfigurationPage::showEvent(QShowEvent* event)
{
    disconnect(m_modifiedConnection);
    m_modifiedConnection = connect(MvDeviceSetManager::getInstance(), &MvDeviceSetManager::signalDeviceSetModified,
                                   this, &DeviceConfigurationPage::slotDeviceSetModified);
    updatePage();
    // The calibration ruler needs the editor's hover events; the page takes them while it shows.
    RkGsEditor::getInstance()->setAcceptHoverEvents(false);
    QWidget::showEvent(event);
}

void DeviceConfigurationPage::hideEvent(QHideEvent* event)
{
    disconnect(m_modifiedConnection);
    RkGsEditor::getInstance()->setAcceptHoverEvents(true);
    QWidget::hideEvent(event);
}

void DeviceConfigurationPage::slotDeviceSetModified(int aFlags)
{
    if (!theBusy && (aFlags & kRelevantChanges))
        updatePage();
}

void DeviceConfigurationPage::updatePage()
{
    MvDeviceSetManager* manager = MvDeviceSetManager::getInstance();
    RkDeviceDirector* director = RkDeviceDirector::getInstance();
    // An update ends a name edit in progress: its finishing slot will not run, so the combo's
    // signals are unblocked here, or the combo would stay deaf.
    for (QComboBox* combo : {devicesComboBox, magnificationsComboBox}) {
        if (endNameEdit(combo))
            combo->blockSignals(false);
        combo->setEditable(false);
    }
    RkPhotoDevice* camera = manager->getActiveCamera();
    {
        const QSignalBlocker cameras(cameraComboBox), sets(devicesComboBox);
        for (QComboBox* combo : {cameraComboBox, devicesComboBox, ratioComboBox, liveComboBox, captureComboBox,
                                 selectColorTempComboBox})
            combo->clear();
        cameraComboBox->addItems(director->getPhotoDeviceNameList());

        lastCalibDate->setText(QStringLiteral("00:00:000"));
        whiteShadingFrame->setEnabled(false);
        {
            const QSignalBlocker on(whiteShadingOnRadBttn), off(whiteShadingOffRadBttn);
            whiteShadingOnRadBttn->setChecked(false);
            whiteShadingOffRadBttn->setChecked(true);
        }
        whiteShadingCalibrationBttn->setEnabled(false);

        rotationComboBox->setEnabled(false);
        rotationComboBox->setCurrentText(QStringLiteral("0°"));
        mirrorComboBox->setEnabled(false);
        mirrorComboBox->setCurrentIndex(0);
        for (QWidget* control : std::initializer_list<QWidget*>{calibrateNowBttn, selectColorTempComboBox,
                                                                 ratioComboBox, liveComboBox, captureComboBox})
            control->setEnabled(false);
        theCalibAvailable->setText(tr("Not calibrated"));

        devicesComboBox->addItems(manager->getValidDeviceSets());
        devicesComboBox->addItem(tr("- New"), SetNew);
        devicesComboBox->addItem(tr("- Rename"), SetRename);
        devicesComboBox->addItem(tr("- Delete"), SetDelete);

        if (camera) {
            const QMap<QString, RkPhotoDevice*>& devices = director->getPhotoDevices();
            for (auto it = devices.cbegin(); it != devices.cend(); ++it) {
                if (it.value() == camera) {
                    cameraComboBox->setCurrentText(it.key());
                    break;
                }
            }
        }
    }
    const QString activeSet = manager->getActiveDeviceSetName();
    if (!activeSet.isEmpty()) {
        devicesComboBox->setCurrentText(activeSet);
        theDeviceSetName = activeSet;
    }
    if (!camera)
        return;

    {
        const QSignalBlocker fast(fastCaptureCheckBox);
        fastCaptureCheckBox->setEnabled(!manager->getRatioToModeList(RkPhotoDevice::ModeOther).isEmpty());
        fastCaptureCheckBox->setChecked(manager->getCameraParam(RkPhotoDeviceDriver::FastCapture).toBool());
    }
    fillAspectRatios();
    ratioComboBox->setEnabled(ratioComboBox->count() > 0);
    liveComboBox->setEnabled(true);
    captureComboBox->setEnabled(true);

    if (camera->hasParam(RkPhotoDeviceDriver::WhiteShadingOn))
        updateWhiteShading();

    const int rotation = manager->getCameraParam(RkPhotoDeviceDriver::Rotation).toInt();
    rotationComboBox->setCurrentText(QString::number(rotation == -90 ? 270 : rotation) + QStringLiteral("°"));
    rotationComboBox->setEnabled(true);
    const QVariant mirror = manager->getCameraParam(RkPhotoDeviceDriver::Mirror);
    if (mirror.isValid()) {
        mirrorComboBox->setCurrentIndex(mirror.toBool() ? 1 : 0);
        mirrorComboBox->setEnabled(true);
    }

    updateColorTemperature();
    updateObjectives();
}

void DeviceConfigurationPage::beginNameEdit(QComboBox* combo, const QValidator* validator, const QString& text,
                                            void (DeviceConfigurationPage::*finished)())
{
    combo->setEditable(true);
    QLineEdit* edit = combo->lineEdit();
    connect(edit, &QLineEdit::editingFinished, this, finished);
    combo->blockSignals(true);
    edit->setValidator(validator);
    edit->setText(text);
    edit->selectAll();
}

QLineEdit* DeviceConfigurationPage::endNameEdit(QComboBox* combo)
{
    QLineEdit* edit = combo->lineEdit();
    if (edit)
        disconnect(edit, &QLineEdit::editingFinished, this, nullptr);
    return edit;
}

void DeviceConfigurationPage::slotDeviceSetHighlighted(const QString& text)
{
    theDeviceSetName.clear();
    const int code = itemCode(devicesComboBox, findExact(devicesComboBox, text));
    if (code == SetRename || code == SetDelete)
        theDeviceSetName = devicesComboBox->currentText();
}

void DeviceConfigurationPage::slotDeviceSelected(const QString& aName)
{
    MvDeviceSetManager* manager = MvDeviceSetManager::getInstance();
    theBusy = true;
    const QStringList valid = manager->getValidDeviceSets();
    const int code = itemCode(devicesComboBox, findExact(devicesComboBox, aName));
    RkAppStatus status;
    bool waitCursor = false;
    switch (code) {
    case SetNew:
        theNewSet = true;
        beginNameEdit(devicesComboBox, &theSetNameValidator, tr("new device"),
                      &DeviceConfigurationPage::slotDeviceEditFinished);
        theBusy = false;
        return;
    case SetRename:
        if (theDeviceSetName.isEmpty())
            break;
        devicesComboBox->setCurrentText(theDeviceSetName);
        theNewSet = false;
        beginNameEdit(devicesComboBox, &theSetNameValidator, theDeviceSetName,
                      &DeviceConfigurationPage::slotDeviceEditFinished);
        theBusy = false;
        return;
    case SetDelete:
        QApplication::setOverrideCursor(Qt::WaitCursor);
        waitCursor = true;
        if (!theDeviceSetName.isEmpty() && valid.contains(theDeviceSetName) && valid.size() > 1) {
            status = manager->deleteDeviceSet(theDeviceSetName);
            // The first set that remains; the deleted one is never activated again.
            QStringList remaining = valid;
            remaining.removeAll(theDeviceSetName);
            if (!status.isError())
                status = manager->activateDeviceSet(remaining.first());
        }
        break;
    default:
        QApplication::setOverrideCursor(Qt::WaitCursor);
        waitCursor = true;
        status = manager->activateDeviceSet(aName);
        break;
    }
    finishDeviceSetAction(status, waitCursor);
}

void DeviceConfigurationPage::finishDeviceSetAction(RkAppStatus status, bool waitCursor)
{
    MvDeviceSetManager* manager = MvDeviceSetManager::getInstance();
    if (status.isError()) {
        const QStringList valid = manager->getValidDeviceSets();
        if (valid.contains(theDeviceSetName))
            devicesComboBox->setCurrentText(theDeviceSetName);
        status = valid.isEmpty() ? status : manager->activateDeviceSet(valid.first());
        if (status.isError()) {
            if (waitCursor)
                QApplication::restoreOverrideCursor();
            theBusy = false;
            return;
        }
    }
    theBusy = false;
    updatePage();
    manager->startLiveVideo(true);
    if (waitCursor)
        QApplication::restoreOverrideCursor();
}

void DeviceConfigurationPage::slotDeviceEditFinished()
{
    QLineEdit* edit = endNameEdit(devicesComboBox);
    if (!edit)
        return;
    MvDeviceSetManager* manager = MvDeviceSetManager::getInstance();
    theBusy = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString name = edit->text();
    const QStringList valid = manager->getValidDeviceSets();
    RkPhotoDevice* device = RkDeviceDirector::getInstance()->getPhotoDevice(cameraComboBox->currentText());
    if (!name.isEmpty() && !valid.contains(name) && device) {
        if (theNewSet) {
            // A set of that name whose camera is absent is stale: it makes room for the new one.
            if (manager->getDeviceSets().contains(name))
                manager->deleteDeviceSet(name);
            if (manager->createDeviceSet(name, device).isOk() && manager->activateDeviceSet(name).isOk())
                manager->startLiveVideo(true);
        } else {
            manager->renameDeviceSet(theDeviceSetName, name);
        }
    }
    devicesComboBox->blockSignals(false);
    theBusy = false;
    updatePage();
    QApplication::restoreOverrideCursor();
}

void DeviceConfigurationPage::slotCameraSelected(const QString& name)
{
    MvDeviceSetManager* manager = MvDeviceSetManager::getInstance();
    theBusy = true;
    const RkAppStatus status = manager->setActiveCamera(RkDeviceDirector::getInstance()->getPhotoDevice(name));
    theBusy = false;
    if (status.isOk()) {
        updatePage();
        manager->startLiveVideo(true);
    }
}

void DeviceConfigurationPage::slotRotationSelected(const QString&)
{
    QString text = rotationComboBox->currentText();
    text.chop(1);
    bool ok = false;
    const int degrees = text.toInt(&ok, 10);
    if (!ok)
        return;
    const int rotation = degrees == 270 ? -90 : degrees;
    const bool mirror = mirrorComboBox->currentIndex() != 0;
    MvDeviceSetManager* manager = MvDeviceSetManager::getInstance();
    if (rotation == manager->getCameraParam(RkPhotoDeviceDriver::Rotation).toInt()
        && mirror == manager->getCameraParam(RkPhotoDeviceDriver::Mirror).toBool())
        return;
    manager->setCameraParam(RkPhotoDeviceDriver::Rotation, rotation);
    manager->setCameraParam(RkPhotoDeviceDriver::Mirror, mirror);
    if (manager->getCameraParam(RkPhotoDeviceDriver::CamState).toInt() & RkPhotoDeviceDriver::StateLive) {
        // Graphics drawn on the old orientation no longer fit the image.
        manager->startLiveVideo(false);
        RkGsEditor::getInstance()->slotDeleteAllGsItems();
        manager->startLiveVideo(true);
    }
}
