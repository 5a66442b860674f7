/*
 * Checks the objective list of the device configuration page: its rows, its action entries and
 * their effect on the calibrations kept by the device-set manager. Tests that depend on stored
 * state activate a device and store calibrations before showPage(), so that the page picks them up
 * as it appears. Actions then go through act(), and results are read from both the combo box and
 * the manager.
 */
#include "deviceconfigurationpage.h"
#include "hardwarepagetestenv.h"
#include "mvdevicesetmanager.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace hardwaretest;

class ObjectivesTest : public HardwarePageTest
{
protected:
    QComboBox* combo() const { return page->magnificationsComboBox; }
    // The user opens the list on the objective shown and chooses the action.
    void act(const QString& action)
    {
        // Looked up by text, because custom objectives at the top shift the actions: with one of
        // them "- Create Custom" moves from row 17 to 18.
        const int row = combo()->findText(action);
        // A fatal assertion leaves act() only, so the calling test continues after a missing
        // action.
        ASSERT_GE(row, 0) << action.toStdString();
        emit combo()->highlighted(row);
        pagetest::choose(combo(), row);
    }
    // Pixel (4, 5) is the middle of the 8 x 10 swatch. A row without an image yields an invalid
    // colour, which matches no expected one.
    QColor swatch(int row) const { return combo()->itemData(row, Qt::DecorationRole).value<QImage>().pixelColor(4, 5); }
};

TEST_F(ObjectivesTest, FixedObjectivesWithSwatchesThenTheActions)
{
    const QStringList fixed{"1x", "1,25x", "2,5x", "4x", "5x", "6,3x", "10x", "16x",
                            "20x", "25x", "32x", "40x", "50x", "63x", "100x", "150x"};
    // 16 fixed objectives and 3 actions.
    ASSERT_EQ(combo()->count(), 19);
    for (int row = 0; row < fixed.size(); ++row) {
        EXPECT_EQ(combo()->itemText(row), fixed.at(row));
        // The item data holds the kind of row, not the magnification; the action rows carry 4, 1
        // and 3 in the same role.
        EXPECT_EQ(combo()->itemData(row).toInt(), DeviceConfigurationPage::FixedObjective);
        // The swatch is a QImage in the decoration role, which itemIcon() does not convert, so the
        // icon stays null.
        EXPECT_TRUE(combo()->itemIcon(row).isNull());
    }
    EXPECT_EQ(combo()->itemText(16), "--Remove calibration");
    EXPECT_EQ(combo()->itemData(16).toInt(), 4);
    EXPECT_EQ(combo()->itemText(17), "- Create Custom");
    EXPECT_EQ(combo()->itemData(17).toInt(), 1);
    EXPECT_EQ(combo()->itemText(18), "- Delete Custom");
    EXPECT_EQ(combo()->itemData(18).toInt(), 3);
    EXPECT_EQ(combo()->itemData(3, Qt::DecorationRole).value<QImage>().size(), QSize(8, 10));
    EXPECT_EQ(swatch(3), QColor(227, 0, 15));
    EXPECT_EQ(swatch(13), QColor(0, 92, 169));
    EXPECT_EQ(combo()->palette().color(QPalette::Inactive, QPalette::Highlight), QColor(Qt::transparent));
    // Keeps Qt from adding typed text as a row by itself; the page inserts custom names.
    EXPECT_EQ(combo()->insertPolicy(), QComboBox::NoInsert);
}

TEST_F(ObjectivesTest, CreateCustomInsertsTheTypedNameAtTheTop)
{
    activate("SimCam_1");
    showPage();
    act("- Create Custom");
    ASSERT_TRUE(combo()->isEditable());
    EXPECT_EQ(combo()->lineEdit()->text(), "myObjective");
    EXPECT_TRUE(page->calibrateNowBttn->isEnabled());
    combo()->lineEdit()->setText("myObj");
    // setText() does not emit this signal, so the end of the edit is signalled by hand.
    emit combo()->lineEdit()->editingFinished();
    EXPECT_FALSE(combo()->isEditable());
    // A block left over from the edit would mute later choices in the list.
    EXPECT_FALSE(combo()->signalsBlocked());
    EXPECT_EQ(combo()->itemText(0), "myObj");
    EXPECT_EQ(combo()->itemData(0).toInt(), DeviceConfigurationPage::CustomObjective);
    EXPECT_EQ(swatch(0), QColor(Qt::black));
    EXPECT_EQ(combo()->count(), 20);
    // No calibration until it is calibrated.
    EXPECT_FALSE(manager()->getCalibratedObjectiveNames().contains("myObj"));

    // The untouched proposal adds nothing.
    act("- Create Custom");
    emit combo()->lineEdit()->editingFinished();
    EXPECT_EQ(combo()->count(), 20);
}

// The delete action applies to the objective chosen before it, so each half of the test selects
// one first.
TEST_F(ObjectivesTest, DeleteCustomLeavesFixedObjectivesAndRemovesCustomOnes)
{
    activate("SimCam_1");
    ASSERT_TRUE(manager()->setMeasurementCalibration("Special", 1.5).isOk());
    showPage();
    // A stored calibration whose name is not among the fixed ones gets its own row on top.
    ASSERT_EQ(combo()->itemText(0), "Special");
    EXPECT_EQ(combo()->itemData(0).toInt(), DeviceConfigurationPage::CustomObjective);

    pagetest::chooseText(combo(), "10x");
    act("- Delete Custom");
    EXPECT_EQ(combo()->count(), 20);
    EXPECT_TRUE(manager()->getCalibratedObjectiveNames().contains("Special"));

    pagetest::chooseText(combo(), "Special");
    EXPECT_EQ(page->theCalibAvailable->text(), "Calibrated");
    act("- Delete Custom");
    EXPECT_EQ(combo()->count(), 19);
    EXPECT_EQ(combo()->findText("Special"), -1);
    EXPECT_FALSE(manager()->getCalibratedObjectiveNames().contains("Special"));
    // The selection falls back to the first objective instead of resting on the action row.
    EXPECT_EQ(combo()->currentIndex(), 0);
}

TEST_F(ObjectivesTest, TheCalibratedCurrentObjectiveIsShownAndItsCalibrationCanBeRemoved)
{
    activate("SimCam_1");
    ASSERT_TRUE(manager()->setMeasurementCalibration("40x", 0.5).isOk());
    manager()->setCurrentObjective("40x");
    showPage();
    EXPECT_EQ(combo()->currentText(), "40x");
    EXPECT_EQ(page->theCalibAvailable->text(), "Calibrated");
    EXPECT_TRUE(page->calibrateNowBttn->isEnabled());

    act("--Remove calibration");
    // The removal leaves a stored 0.0; an objective without an entry would return the fallback -1.
    EXPECT_DOUBLE_EQ(manager()->getMeasurementCalibration("40x", -1), 0.0);
    EXPECT_EQ(combo()->currentText(), "40x");
    EXPECT_EQ(page->theCalibAvailable->text(), "Not calibrated");
}

TEST_F(ObjectivesTest, AnUncalibratedCurrentObjectiveShowsTheFirstRow)
{
    activate("SimCam_1");
    manager()->setCurrentObjective("40x");
    showPage();
    EXPECT_EQ(combo()->currentIndex(), 0);
    EXPECT_EQ(page->theCalibAvailable->text(), "Not calibrated");
    // An action row shown disables the calibration.
    combo()->setCurrentIndex(17);
    EXPECT_FALSE(page->calibrateNowBttn->isEnabled());
    combo()->setCurrentIndex(1);
    EXPECT_TRUE(page->calibrateNowBttn->isEnabled());
}

} // namespace
