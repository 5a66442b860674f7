// The objectives: fixed and custom names, their calibration state and the start of a calibration.
#include "deviceconfigurationpage.h"

#include "mvdevicesetmanager.h"
#include "mvgsmanipcalibration.h"

#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace {

struct ObjectiveSwatch
{
    const char* name;
    QRgb colour;
};

// The names are more than labels: the combo's text is the key under which calibrations are read,
// set and started, so a changed spelling no longer finds the calibration stored under the old one.
const ObjectiveSwatch kFixedObjectives[] = {
    {"1x", qRgb(49, 49, 49)},     {"1,25x", qRgb(49, 49, 49)},  {"2,5x", qRgb(176, 130, 6)},
    {"4x", qRgb(227, 0, 15)},     {"5x", qRgb(227, 0, 15)},     {"6,3x", qRgb(240, 125, 36)},
    {"10x", qRgb(255, 237, 0)},   {"16x", qRgb(0, 166, 74)},    {"20x", qRgb(0, 166, 74)},
    {"25x", qRgb(0, 166, 74)},    {"32x", qRgb(0, 166, 74)},    {"40x", qRgb(0, 142, 207)},
    {"50x", qRgb(0, 142, 207)},   {"63x", qRgb(0, 92, 169)},    {"100x", qRgb(0, 0, 0)},
    {"150x", qRgb(0, 0, 0)},
};

QImage swatch(QRgb colour)
{
    QImage image(8, 10, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

bool hasActiveCamera()
{
    return MvDeviceSetManager::getInstance()->getActiveCamera() != nullptr;
}

} // namespace

// Appends the fixed objectives and then the action items, each with its ObjectiveCode as user
// data, by which the slots tell them apart. Nothing is cleared first.
void DeviceConfigurationPage::fillObjectives()
{
    QComboBox* combo = magnificationsComboBox;
    for (const ObjectiveSwatch& objective : kFixedObjectives) {
        combo->addItem(QLatin1String(objective.name), FixedObjective);
        combo->setItemData(combo->count() - 1, swatch(objective.colour), Qt::DecorationRole);
    }
    combo->addItem(tr("--Remove calibration"), RemoveCalibration);
    combo->addItem(tr("- Create Custom"), CreateCustom);
    combo->addItem(tr("- Delete Custom"), DeleteCustom);
    // While a custom name is typed the combo is editable; without this, Enter would let Qt add a
    // row lacking the code and swatch.
    combo->setInsertPolicy(QComboBox::NoInsert);
    QPalette palette = combo->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Highlight, Qt::transparent);
    combo->setPalette(palette);
}

// Inserting at row 0 moves the other rows down by one, so 1x goes from row 0 to row 1 and row
// numbers taken earlier no longer fit. Callers check for duplicates first.
void DeviceConfigurationPage::addCustomObjective(const QString& name)
{
    magnificationsComboBox->insertItem(0, name, CustomObjective);
    magnificationsComboBox->setItemData(0, swatch(qRgb(0, 0, 0)), Qt::DecorationRole);
}

void DeviceConfigurationPage::updateObjectives()
{
    MvDeviceSetManager* manager = MvDeviceSetManager::getInstance();
    QComboBox* combo = magnificationsComboBox;
    for (const QString& name : manager->getCalibratedObjectiveNames()) {
        // A calibrated fixed objective already has its row; the check keeps it from appearing
        // again as a custom one.
        if (combo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            addCustomObjective(name);
    }
    // The current objective is shown when it is calibrated.
    const QString current = manager->getCurrentObjective();
    // -1 is the answer for an objective without calibration, and 0 is what removing one stores, so
    // just values above 0 count as calibrated.
    const double calibration = current.isEmpty() ? -1.0 : manager->getMeasurementCalibration(current, -1);
    const int currentRow = combo->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (calibration > 0 && currentRow >= 0) {
        combo->setCurrentIndex(currentRow);
    } else {
        combo->setCurrentIndex(0);
        // Called directly so that the state label is refreshed for row 0 too.
        slotObjectiveSelected(0);
    }
    if (calibration > 0)
        theCalibAvailable->setText(tr("Calibrated"));
    calibrateNowBttn->setEnabled(true);
}

// Runs while the list is open, when currentIndex() is still the objective chosen before. That row
// is kept because selecting the action item makes the action itself current. Highlighting another
// kind of item forgets it.
void DeviceConfigurationPage::slotObjectiveHighlighted(int aIndex)
{
    theObjectiveIndex = -1;
    const int code = magnificationsComboBox->itemData(aIndex).toInt();
    if (code == DeleteCustom || code == RemoveCalibration)
        theObjectiveIndex = magnificationsComboBox->currentIndex();
}

void DeviceConfigurationPage::slotObjectiveIndexChanged(int aIndex)
{
    const int code = magnificationsComboBox->itemData(aIndex).toInt();
    // Action items cannot be calibrated, and neither can an objective without a camera.
    calibrateNowBttn->setEnabled((code == FixedObjective || code == CustomObjective) && hasActiveCamera());
}

// Carries out an action item or takes an objective, then shows the resulting row and its
// calibration state. Deleting ends on row 0, removing a calibration on the remembered objective.
void DeviceConfigurationPage::slotObjectiveSelected(int aIndex)
{
    MvDeviceSetManager* manager = MvDeviceSetManager::getInstance();
    QComboBox* combo = magnificationsComboBox;
    int index = aIndex;
    switch (combo->itemData(aIndex).toInt()) {
    case CreateCustom:
        // The new objective is added when the editing ends, in slotMaginifcationEditFinished(), so
        // nothing more happens here.
        beginNameEdit(combo, &theObjectiveValidator, tr("myObjective"),
                      &DeviceConfigurationPage::slotMaginifcationEditFinished);
        calibrateNowBttn->setEnabled(hasActiveCamera());
        return;
    case DeleteCustom:
        // Deleting applies to custom entries; a fixed objective or no remembered row ends the
        // action.
        if (theObjectiveIndex < 0 || combo->itemData(theObjectiveIndex).toInt() != CustomObjective)
            return;
        // The name is read from the row, so the library call must come before the row is removed.
        manager->deleteMeasurementCalibration(combo->itemText(theObjectiveIndex));
        combo->removeItem(theObjectiveIndex);
        theObjectiveIndex = -1;
        index = 0;
        break;
    case RemoveCalibration:
        if (theObjectiveIndex == -1) {
            combo->setCurrentIndex(0);
            return;
        }
        theBusy = true;
        // Storing 0 keeps the objective in the list and makes it read as not calibrated, unlike
        // deleting.
        manager->setMeasurementCalibration(combo->itemText(theObjectiveIndex), 0);
        theBusy = false;
        index = theObjectiveIndex;
        break;
    case FixedObjective:
    case CustomObjective:
        break;
    default:
        return;
    }
    const double calibration = manager->getMeasurementCalibration(combo->itemText(index), -1);
    theBusy = true;
    combo->setCurrentIndex(index);
    theBusy = false;
    theCalibAvailable->setText(calibration > 0 && hasActiveCamera() ? tr("Calibrated") : tr("Not calibrated"));
}

void DeviceConfigurationPage::slotMaginifcationEditFinished()
{
    // Null means the edit has already ended, which makes a repeated editingFinished harmless.
    QLineEdit* edit = endNameEdit(magnificationsComboBox);
    if (!edit)
        return;
    const QString name = edit->text();
    // An existing name or the unchanged suggestion adds no row.
    if (magnificationsComboBox->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0
        && name != tr("myObjective"))
        addCustomObjective(name);
    // Lifts the block that beginNameEdit() left in place, before the page is rebuilt.
    magnificationsComboBox->blockSignals(false);
    updatePage();
}

void DeviceConfigurationPage::slotCalibrate()
{
    theCalibrationManip->startCalibration(magnificationsComboBox->currentText());
    // The parent is hidden, not closed, so the page lives on while the manipulator works.
    if (theParent)
        theParent->hide();
}
