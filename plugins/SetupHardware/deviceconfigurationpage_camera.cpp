// The active camera's resolutions, colour temperature and white shading.
#include "deviceconfigurationpage.h"

#include "mvdevicesetmanager.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QHash>
#include <QSignalBlocker>
#include <QSize>

#include <algorithm>
#include <tuple>

namespace {

// The two names are keys into the library's map of colour matrix modes and are compared exactly,
// so they stay untranslated; the user sees tr("Auto") instead of the first.
const QString kFromWhiteBalance = QStringLiteral("From white balance");
const QString kFromIllumination = QStringLiteral("From illumination");

QString ratioName(int ratio)
{
    switch (ratio) {
    case MvDeviceSetManager::Ratio4to3:
        return QStringLiteral("4:3");
    case MvDeviceSetManager::Ratio16to9:
        return QStringLiteral("16:9");
    case MvDeviceSetManager::Ratio16to10:
        return QStringLiteral("16:10");
    case MvDeviceSetManager::Ratio3to2:
        return QStringLiteral("3:2");
    case MvDeviceSetManager::Ratio1to1:
        return QStringLiteral("1:1");
    case MvDeviceSetManager::RatioAll:
        return QObject::tr("All");
    default:
        return QString();
    }
}

// The row whose data is the value, else the first row.
int rowOfValue(const QComboBox* combo, const QVariant& value)
{
    // findData() gives -1 for a missing value, which becomes row 0. An empty combo also yields 0,
    // but its itemData() is invalid and applyResolution() then leaves the camera alone.
    return std::max(0, combo->findData(value.toInt()));
}

} // namespace

// Rebuilds the ratio list from the library's ratio and mode pairs, selects the ratio of the
// running live mode and passes the row on, which refills both resolution combos.
void DeviceConfigurationPage::fillAspectRatios()
{
    MvDeviceSetManager* manager = MvDeviceSetManager::getInstance();
    ratioComboBox->clear();
    // Stays in force when the live mode is unknown or unlisted. If the list has no such ratio
    // either, findData() gives -1 and the resolution combos end up empty.
    int wanted = MvDeviceSetManager::RatioAll;
    const QVariant live = manager->getCameraParam(RkPhotoDeviceDriver::Mode);
    for (const QPair<int, int>& pair : manager->getRatioToModeList(RkPhotoDevice::ModeAll)) {
        const QString name = ratioName(pair.first);
        // The list holds a pair for each mode, so a ratio repeats: two modes in 4:3 and one in
        // 16:9 make two rows.
        if (ratioComboBox->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            ratioComboBox->addItem(name, pair.first);
        // The loop does not stop at a match, so for a mode listed under several ratios the last
        // pair decides.
        if (live.isValid() && pair.second == live.toInt())
            wanted = pair.first;
    }
    const int index = ratioComboBox->findData(wanted);
    ratioComboBox->setCurrentIndex(index);
    slotAspectRatioSelected(index);
}

// Besides filling the lists this can change the camera: when the current mode does not belong to
// the chosen ratio, row 0 is selected and applied.
void DeviceConfigurationPage::slotAspectRatioSelected(int anAspectType)
{
    MvDeviceSetManager* manager = MvDeviceSetManager::getInstance();
    // Clearing and filling change the current row; with signals blocked until the return, no slot
    // acts on a half-filled list.
    const QSignalBlocker live(liveComboBox), capture(captureComboBox), fast(fastCaptureCheckBox);
    liveComboBox->clear();
    captureComboBox->clear();
    const QVariant ratio = anAspectType >= 0 ? ratioComboBox->itemData(anAspectType) : QVariant();
    if (!ratio.isValid())
        return;
    // Fast capture draws its capture resolutions from another kind of mode, so the check box must
    // have its new state before this runs.
    fillResolutions(ratio.toInt(), fastCaptureCheckBox->isChecked() ? RkPhotoDevice::ModeOther : RkPhotoDevice::ModeSnapshot);
    fillResolutions(ratio.toInt(), RkPhotoDevice::ModeLive);
    const int liveRow = rowOfValue(liveComboBox, manager->getCameraParam(RkPhotoDeviceDriver::Mode));
    liveComboBox->setCurrentIndex(liveRow);
    slotLiveResSelected(liveRow);
    // CaptureMode is read after the live mode has been applied, so the row shows the camera's
    // state after that step.
    const int captureRow = rowOfValue(captureComboBox, manager->getCameraParam(RkPhotoDeviceDriver::CaptureMode));
    captureComboBox->setCurrentIndex(captureRow);
    slotCaptureResSelected(captureRow);
}

// Joins two library lists by mode number: one says which modes belong to the ratio, the other
// gives their names. Rows are appended, so the caller clears the combo first.
void DeviceConfigurationPage::fillResolutions(int ratio, int kind)
{
    MvDeviceSetManager* manager = MvDeviceSetManager::getInstance();
    QComboBox* combo = kind == RkPhotoDevice::ModeLive ? liveComboBox : captureComboBox;
    const QList<QPair<QString, int>> types = manager->getResolutionTypes(kind);
    QList<QPair<QString, int>> collected;
    for (const QPair<int, int>& pair : manager->getRatioToModeList(kind)) {
        if (pair.first != ratio)
            continue;
        for (const QPair<QString, int>& type : types) {
            if (type.second == pair.second)
                collected.append(type);
        }
    }
    // Smallest first by pixel count, as the user compares them; names only where no size is known.
    QHash<int, QSize> sizes;
    for (const QPair<QSize, int>& size : manager->getResolutionSizes(kind))
        sizes.insert(size.second, size.first);
    // Tuples compare from left to right and false sorts before true, so modes with a known size
    // come first, then by pixels, width and name. 1920x1080 (2073600) precedes 2048x1536
    // (3145728). The qint64 keeps the product from overflowing.
    const auto key = [&sizes](const QPair<QString, int>& entry) {
        const QSize size = sizes.value(entry.second);
        const bool known = size.isValid() && !size.isEmpty();
        return std::make_tuple(!known, known ? qint64(size.width()) * size.height() : 0, known ? size.width() : 0,
                               entry.first);
    };
    std::stable_sort(collected.begin(), collected.end(),
                     [&key](const QPair<QString, int>& a, const QPair<QString, int>& b) { return key(a) < key(b); });
    for (const QPair<QString, int>& entry : collected)
        combo->addItem(entry.first, entry.second);
}

void DeviceConfigurationPage::slotLiveResSelected(int aRes)
{
    applyResolution(liveComboBox, aRes, RkPhotoDeviceDriver::Mode);
}

void DeviceConfigurationPage::slotCaptureResSelected(int aRes)
{
    applyResolution(captureComboBox, aRes, RkPhotoDeviceDriver::CaptureMode);
}

void DeviceConfigurationPage::applyResolution(const QComboBox* combo, int row, int parameter)
{
    // A negative row or an empty combo gives an invalid mode and ends here without touching the
    // camera.
    const QVariant mode = row >= 0 ? combo->itemData(row) : QVariant();
    if (!mode.isValid())
        return;
    // Setting a mode restarts the camera's acquisition; showing the page must not do that.
    MvDeviceSetManager* manager = MvDeviceSetManager::getInstance();
    // An unreadable current value counts as different, so the mode is set.
    const QVariant current = manager->getCameraParam(parameter);
    if (!current.isValid() || current.toInt() != mode.toInt())
        manager->setCameraParam(parameter, mode);
}

void DeviceConfigurationPage::slotFastCaptureToggled(bool aToggled)
{
    // The parameter goes to the camera before the rebuild, which reads the modes back and switches
    // the capture list between its two kinds.
    MvDeviceSetManager::getInstance()->setCameraParam(RkPhotoDeviceDriver::FastCapture, aToggled);
    fillAspectRatios();
}

// One combo serves two parameters. Data below theTemperatureOffset is a colour matrix mode, data
// from it upwards is an illumination plus the offset, so illumination 3 is stored as 103. Rows are
// added without clearing, so the combo must be empty on entry.
void DeviceConfigurationPage::updateColorTemperature()
{
    MvDeviceSetManager* manager = MvDeviceSetManager::getInstance();
    const QMap<QString, int> matrixModes = manager->getColorMatrixModes();
    QComboBox* combo = selectColorTempComboBox;
    if (matrixModes.isEmpty())
        return;
    const bool hasAuto = matrixModes.contains(kFromWhiteBalance);
    // Inserted at row 0, which the selection below relies on.
    if (hasAuto)
        combo->insertItem(0, tr("Auto"), matrixModes.value(kFromWhiteBalance));
    if (matrixModes.contains(kFromIllumination)) {
        const QMap<QString, int> temperatures = manager->getColorTemperatureModes();
        for (auto it = temperatures.cbegin(); it != temperatures.cend(); ++it)
            combo->addItem(it.key(), it.value() + theTemperatureOffset);
    }
    const QVariant matrix = manager->getCameraParam(RkPhotoDeviceDriver::ColorMatrixMode);
    // -1 stands for no readable mode and matches neither branch.
    const int mode = matrix.isValid() ? matrix.toInt() : -1;
    int selected = -1;
    if (hasAuto && mode == matrixModes.value(kFromWhiteBalance)) {
        selected = 0;
    } else if (mode != -1 && matrixModes.contains(kFromIllumination) && mode == matrixModes.value(kFromIllumination)) {
        const int illumination = manager->getCameraParam(RkPhotoDeviceDriver::Illumination).toInt();
        selected = combo->findData(illumination + theTemperatureOffset);
    }
    combo->setCurrentIndex(selected);
    // A mode that is neither of the two, or an illumination without a row, leaves nothing selected
    // and the combo disabled.
    combo->setEnabled(selected >= 0);
}

// Undoes the encoding of updateColorTemperature(): 103 becomes illumination 3 together with the
// illumination matrix mode, while a value below 100 is set as the matrix mode itself.
void DeviceConfigurationPage::slotTemperatureSelected(int anIndex)
{
    MvDeviceSetManager* manager = MvDeviceSetManager::getInstance();
    const QSignalBlocker blocker(selectColorTempComboBox);
    const int data = selectColorTempComboBox->itemData(anIndex).toInt();
    if (data < theTemperatureOffset) {
        manager->setCameraParam(RkPhotoDeviceDriver::ColorMatrixMode, data);
        return;
    }
    const int temperature = data - theTemperatureOffset;
    // key() returns an empty name for a value the library does not list; the illumination then
    // stays as it was. It is set before the matrix mode, so that mode starts with the new value.
    if (!manager->getColorTemperatureModes().key(temperature).isEmpty())
        manager->setCameraParam(RkPhotoDeviceDriver::Illumination, temperature);
    manager->setCameraParam(RkPhotoDeviceDriver::ColorMatrixMode, manager->getColorMatrixModes().value(kFromIllumination));
}

void DeviceConfigurationPage::updateWhiteShading()
{
    MvDeviceSetManager* manager = MvDeviceSetManager::getInstance();
    whiteShadingCalibrationBttn->setEnabled(true);
    // The radio buttons mirror the library here; blocked signals keep the update from coming back
    // as a user's choice.
    const QSignalBlocker onBlocker(whiteShadingOnRadBttn), offBlocker(whiteShadingOffRadBttn);
    const bool on = manager->getCameraParam(RkPhotoDeviceDriver::WhiteShadingOn).toBool();
    const QDateTime date = manager->getCameraParam(RkPhotoDeviceDriver::WhiteShadingTime).toDateTime();
    // A valid time means a calibration exists. Without one, Off is shown whatever the parameter
    // says.
    if (date.isValid()) {
        lastCalibDate->setText(date.toString(Qt::TextDate));
        whiteShadingFrame->setEnabled(true);
        whiteShadingOnRadBttn->setChecked(on);
        // Qt ignores unchecking the checked button of an exclusive pair, so going from On to Off
        // takes effect through this second call.
        whiteShadingOffRadBttn->setChecked(!on);
    } else {
        lastCalibDate->setText(QStringLiteral("00:00:000"));
        whiteShadingOnRadBttn->setChecked(false);
        whiteShadingOffRadBttn->setChecked(true);
    }
}

void DeviceConfigurationPage::slotWhiteShadingToggled(bool on)
{
    MvDeviceSetManager::getInstance()->setCameraParam(RkPhotoDeviceDriver::WhiteShadingOn, on);
}

void DeviceConfigurationPage::calibrateWhiteShading()
{
    MvDeviceSetManager* manager = MvDeviceSetManager::getInstance();
    RkPhotoDevice* camera = manager->getActiveCamera();
    // The stored connection doubles as the running flag, so a second start during a calibration
    // does nothing.
    if (!camera || !camera->hasParam(RkPhotoDeviceDriver::WhiteShadingOn) || m_shadingConnection)
        return;
    manager->startLiveVideo(false);
    // Connected before the start so that an early report is not lost.
    m_shadingConnection = connect(camera, &RkPhotoDevice::signalPhotoDeviceShadingStatus, this,
                                  &DeviceConfigurationPage::slotWhiteShadingStatus);
    const RkAppStatus started = manager->calibrateShading(RkPhotoDevice::WhiteShading);
    if (!started.isOk()) {
        // No report follows a refused start: end it now, as a failed calibration ends.
        slotWhiteShadingStatus(-1, 0, started);
        return;
    }
    // The page is rebuilt while isShadingCalibrating() is true.
    updatePage();
}

// Values 0 to 99 are progress and are ignored; anything else, such as -1 or 100, ends the
// calibration.
void DeviceConfigurationPage::slotWhiteShadingStatus(int status, int, RkAppStatus result)
{
    if (status >= 0 && status <= 99)
        return;
    // Released before the message box, whose event loop could otherwise deliver another report
    // into this slot. It also allows the next calibration to start.
    disconnect(m_shadingConnection);
    m_shadingConnection = QMetaObject::Connection();
    if (result.isError())
        QMessageBox::information(this, QStringLiteral("Error"), result.getMessage(), QMessageBox::Ok);
    // Restarts the live video that calibrateWhiteShading() stopped, after success and failure
    // alike.
    MvDeviceSetManager::getInstance()->startLiveVideo(true);
    updatePage();
    // Comes after updatePage() so that Off stays selected whatever the rebuild chose.
    whiteShadingOffRadBttn->setChecked(true);
    whiteShadingOnRadBttn->setChecked(false);
}

void DeviceConfigurationPage::slotWhiteShadingCalibrationHelpBttn()
{
    QMessageBox box(QMessageBox::Information, tr("Whiteshading Info"), tr("Whiteshading-Help-Text"), QMessageBox::Ok);
    box.setStyleSheet(QString());
    box.exec();
}
