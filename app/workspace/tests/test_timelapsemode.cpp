// The time-lapse panel: derivation of count, duration and interval, the stored record and the
// series info.
#include "workspacetestenv.h"

#include "mvcustomspinbox.h"
#include "mvdevicesetmanager.h"
#include "mvtoolbase.h"
#include "rkappsettings.h"
#include "rkphotodevicedriver.h"
#include "testmainwindow.h"
#include "timelapsemode.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QRadioButton>

#include <memory>

namespace workspacetest {
namespace {

// A Qt message handler is a plain function and can't capture anything, so the lines go to this
// list at file level, and the test has to clear it before use.
QStringList theConsoleLines;

void collectConsole(QtMsgType, const QMessageLogContext&, const QString& text)
{
    theConsoleLines << text;
}

// Gives each test a freshly reset panel on the simulated camera, with the device set Bench active.
// Tests change values through edit() and fix(), then compare the getters with the stored record.
class TimeLapseModeTest : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        activateSimCam();
        devices = MvDeviceSetManager::getInstance();
        ASSERT_TRUE(devices->createDeviceSet(QStringLiteral("Bench"), devices->getActiveCamera()).isOk());
        ASSERT_TRUE(devices->activateDeviceSet(QStringLiteral("Bench")).isOk());
        // The exposure is the lower limit for the interval. At 100 it stays below derived
        // intervals such as 2400 ms, so ordinary edits raise no warning.
        ASSERT_TRUE(devices->setCameraParam(RkPhotoDeviceDriver::Exp, 100).isOk());
        panel.reset(new TimeLapseMode(&mainWindow()));
        // The fixture owns the tool as well as the panel and deletes each of them itself.
        tool.reset(panel->tool());
        panel->slotResetClicked();
    }
    void TearDown() override
    {
        // Without these resets both objects would live until the fixture's destructor, after the
        // base class has already deleted the scene and cleared the undo stack.
        panel.reset();
        tool.reset();
        WorkspaceTest::TearDown();
    }
    // Types a value into a box and finishes the edit.
    void edit(TimeLapseMode::SpinBoxId_t id, int value)
    {
        // Setting the value alone leaves the edit unfinished; some tests use that to prepare a box
        // without running the derivation. The slot call is what finishes it.
        panel->spinBox(id)->setValue(value);
        panel->slotSpinBoxChanged(id);
    }
    // Chooses the quantity that stays constant: 0 is the image count, 1 the duration, 2 the
    // interval. The slot is called directly because setChecked() doesn't emit clicked().
    void fix(int radio)
    {
        panel->radioButton(radio)->setChecked(true);
        panel->slotRadioButtonClicked(radio);
    }
    // Answers the next warning box and keeps its text.
    void expectWarning()
    {
        // Must be registered before the edit that raises the box, because a modal box blocks that
        // call until it is answered. Title and text are joined with a bar, so one comparison
        // covers both.
        guitest::onNextModal([this](QWidget* widget) {
            if (auto* box = qobject_cast<QMessageBox*>(widget)) {
                warnings << box->windowTitle() + QLatin1Char('|') + box->text();
                box->accept();
            }
        });
    }
    // Path keys would be answered by the default profile: the record is read group by group.
    static QVariant stored(const QString& key) { return TimeLapseMode::readParameter(key); }
    // Changes the record behind the panel's back; the panel takes the values over when
    // slotToolActivated() runs.
    static void store(const QString& key, const QVariant& value) { TimeLapseMode::writeParameter(key, value); }
    QString text(const char* name) const { return panel->findChild<QLabel*>(QLatin1String(name))->text(); }

    MvDeviceSetManager* devices = nullptr;
    std::unique_ptr<TimeLapseMode> panel;
    std::unique_ptr<MvToolBase> tool;
    QStringList warnings;
};

TEST_F(TimeLapseModeTest, ResetGivesFourImagesWithTheCountFixed)
{
    EXPECT_EQ(panel->getImageCount(), 4);
    // Duration is count times interval, 4 * 3000 = 12000 ms. The delay is not part of it.
    EXPECT_EQ(panel->getDuration(), 12000);
    EXPECT_EQ(panel->getInterval(), 3000);
    EXPECT_EQ(panel->getDelay(), 3000);
    EXPECT_EQ(panel->spinBox(TimeLapseMode::DurationHours)->text(), QLatin1String("00"));
    EXPECT_EQ(panel->spinBox(TimeLapseMode::DurationSecs)->text(), QLatin1String("12"));
    EXPECT_EQ(panel->spinBox(TimeLapseMode::DurationMSecs)->text(), QLatin1String("000"));
    EXPECT_EQ(panel->spinBox(TimeLapseMode::IntervalSecs)->text(), QLatin1String("03"));
    EXPECT_TRUE(panel->radioButton(0)->isChecked());
    EXPECT_FALSE(panel->spinBox(TimeLapseMode::ImgCount)->isEnabled());
    EXPECT_TRUE(panel->spinBox(TimeLapseMode::DurationSecs)->isEnabled());
    EXPECT_EQ(stored(QStringLiteral("ImageCount")).toInt(), 4);
    EXPECT_EQ(stored(QStringLiteral("Delay")).toInt(), 3000);
    EXPECT_EQ(stored(QStringLiteral("ButtonChecked")).toInt(), 0);
    EXPECT_EQ(tool->getToolIdName(), QLatin1String("Timelapse"));
}

TEST_F(TimeLapseModeTest, DerivesTheThirdQuantityFromTheFixedOne)
{
    fix(2);
    edit(TimeLapseMode::ImgCount, 5);
    // With the interval fixed at 3000 ms, five images need 5 * 3000 = 15000 ms.
    EXPECT_EQ(panel->getDuration(), 15000);
    EXPECT_EQ(stored(QStringLiteral("Duration")).toInt(), 15000);

    // Brings the duration back to 12000 ms; with the 15000 left from above, the next division
    // would give 3000 and not 2400.
    panel->slotResetClicked();
    fix(1);
    edit(TimeLapseMode::ImgCount, 5);
    // With the duration fixed, 12000 / 5 = 2400 ms, split into 2 in the seconds box and 400 in the
    // milliseconds box.
    EXPECT_EQ(panel->getInterval(), 2400);
    EXPECT_EQ(panel->spinBox(TimeLapseMode::IntervalMSecs)->text(), QLatin1String("400"));

    // 12000 / 7 is not a whole number of milliseconds. The count must still stay at 7, shown with
    // two digits, and no warning may appear.
    edit(TimeLapseMode::ImgCount, 7);
    EXPECT_EQ(panel->spinBox(TimeLapseMode::ImgCount)->text(), QLatin1String("07"));
    EXPECT_TRUE(warnings.isEmpty());
}

// Each edit derives a quantity without a console line; the trace of the derivation is there
// for a developer who switches it on.
TEST_F(TimeLapseModeTest, EditsSayNothingOnTheConsoleUnlessTheTraceIsOn)
{
    // Runs all three edits under each fixed quantity, including the edit of the fixed quantity
    // itself. The reset makes every round start from the same 4 images in 12 seconds.
    const auto editEveryWay = [this] {
        for (int fixed : {0, 1, 2}) {
            panel->slotResetClicked();
            fix(fixed);
            edit(TimeLapseMode::ImgCount, 5);
            edit(TimeLapseMode::DurationSecs, 30);
            edit(TimeLapseMode::IntervalSecs, 5);
        }
    };
    theConsoleLines.clear();
    // The handler applies to the whole process, so the previous one is put back right after the
    // edits, before the result is checked.
    const QtMessageHandler previous = qInstallMessageHandler(collectConsole);
    editEveryWay();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(theConsoleLines.isEmpty()) << qPrintable(theConsoleLines.join(QLatin1Char('\n')));

    // Filter rules are process-wide too and are replaced again after the second run, so that later
    // tests run without the trace.
    QLoggingCategory::setFilterRules(QStringLiteral("kestrix.timelapse.debug=true"));
    qInstallMessageHandler(collectConsole);
    editEveryWay();
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    // This line comes from the round with the count fixed, when the interval is edited. One
    // matching line is enough, whatever else was traced.
    EXPECT_FALSE(theConsoleLines.filter(QStringLiteral("interval changed, fixed imagecount")).isEmpty());
    EXPECT_TRUE(warnings.isEmpty()) << qPrintable(warnings.join(QLatin1Char('\n')));
}

TEST_F(TimeLapseModeTest, TooShortIntervalWarnsAndFallsBack)
{
    // Seven images in 12000 ms would give about 1714 ms each, below the exposure of 2000, so the
    // edit has to be refused.
    ASSERT_TRUE(devices->setCameraParam(RkPhotoDeviceDriver::Exp, 2000).isOk());
    fix(1);
    // Left unfinished on purpose. The count expected below, 2, equals 12000 / 6000, the duration
    // over this box's 6 seconds; with the 2000 ms fallback interval it would be 6.
    panel->spinBox(TimeLapseMode::IntervalSecs)->setValue(6);
    expectWarning();
    edit(TimeLapseMode::ImgCount, 7);
    EXPECT_EQ(warnings, QStringList{QStringLiteral("Warning|Duration too low or ImageCount too high!")});
    EXPECT_EQ(panel->getInterval(), 2000);
    EXPECT_EQ(panel->getImageCount(), 2);
    EXPECT_EQ(stored(QStringLiteral("ImageCount")).toInt(), 2);
}

TEST_F(TimeLapseModeTest, ThirtyHoursWarnAndKeepTheValue)
{
    expectWarning();
    edit(TimeLapseMode::DurationHours, 30);
    EXPECT_EQ(warnings, QStringList{QStringLiteral("Warning|Duration must be greater than 0!")});
    // The record holds the full 108012000 ms, the 12 seconds from the reset included, while the
    // hours box shows 30 - 24 = 6.
    EXPECT_EQ(stored(QStringLiteral("Duration")).toInt(), 30 * 3600000 + 12000);
    EXPECT_EQ(panel->spinBox(TimeLapseMode::DurationHours)->value(), 6);
}

TEST_F(TimeLapseModeTest, EditingTheDelayStillChecksTheOtherValues)
{
    // Together the two boxes make 50 ms, below the exposure of 100. Neither edit is finished, so
    // the warning has to come from the delay edit, which still keeps its own 7 seconds.
    panel->spinBox(TimeLapseMode::IntervalSecs)->setValue(0);
    panel->spinBox(TimeLapseMode::IntervalMSecs)->setValue(50);
    expectWarning();
    edit(TimeLapseMode::DelaySecs, 7);
    EXPECT_EQ(warnings, QStringList{QStringLiteral("Warning|Interval must be greater than expTime!")});
    EXPECT_EQ(panel->getInterval(), 100);
    EXPECT_EQ(panel->getDelay(), 7000);
    EXPECT_EQ(stored(QStringLiteral("Delay")).toInt(), 7000);
}

TEST_F(TimeLapseModeTest, InfoShowsWhatIsLeft)
{
    // Three of four images are done, which leaves one image and one interval of 3000 ms.
    panel->updateInfo(3);
    EXPECT_EQ(text("theImageLeftValLbl"), QLatin1String("1"));
    EXPECT_EQ(text("theTimeLeftValLbl"), QLatin1String("00:00:03:000"));
}

TEST_F(TimeLapseModeTest, ActivationReadsTheRecordAndRejectsAnInvalidButton)
{
    // Written after SetUp(), whose reset stores its own values and would overwrite these. Button 7
    // doesn't exist; the valid ones are 0 to 2.
    store(QStringLiteral("ImageCount"), 9);
    store(QStringLiteral("Interval"), 2000);
    store(QStringLiteral("ButtonChecked"), 7);
    StatusCapture capture;
    RkAppStatus::theLogLimit.store(2);
    panel->slotToolActivated();
    EXPECT_EQ(panel->getImageCount(), 9);
    EXPECT_EQ(panel->getInterval(), 2000);
    // Fatal on a mismatch, since first() on an empty list is not allowed. One bad key gives one
    // warning, and the count and interval are still taken over.
    ASSERT_EQ(StatusCapture::captured().size(), 1);
    const RkAppStatus status = StatusCapture::captured().first();
    EXPECT_EQ(status.getMessage(), QLatin1String("Value of key ButtonChecked is invalid!"));
    EXPECT_EQ(status.getSource(), QLatin1String("TimeLapseMode::slotToolActivated"));
    EXPECT_TRUE(status.isWarning());
    EXPECT_TRUE(panel->radioButton(0)->isChecked());
    EXPECT_EQ(text("theResolutionValLbl"), QLatin1String("2560 x 1920"));
}

// The program's tool column gives a panel 150 px: every box shows its largest value, every
// radio button and info text shows whole inside that width, also after the panel was wider.
TEST_F(TimeLapseModeTest, EveryFieldShowsWholeInTheToolColumnsWidth)
{
    panel->updateInfo(1);
    panel->form().theResolutionValLbl->setText(QStringLiteral("2560 x 1920"));
    constexpr int kColumn = 150;
    // Starts wide and shrinks later, so that a layout which keeps its wider arrangement is
    // noticed.
    panel->resize(400, 400);
    panel->show();
    ASSERT_TRUE(guitest::waitFor([&] { return panel->isVisible(); }));
    QCoreApplication::processEvents();
    EXPECT_LE(panel->minimumSizeHint().width(), kColumn);
    panel->resize(kColumn, 400);
    ASSERT_TRUE(guitest::waitFor([&] { return panel->width() == kColumn; }));
    QCoreApplication::processEvents();
    // Checks the width and both edges in panel coordinates, because a widget can be wide enough
    // and still stick out of the column.
    const auto inside = [&](QWidget* widget, int needed) {
        EXPECT_TRUE(widget->isVisible()) << qPrintable(widget->objectName());
        EXPECT_GE(widget->width(), needed) << qPrintable(widget->objectName()) << " cut off";
        EXPECT_GE(widget->mapTo(panel.get(), QPoint(0, 0)).x(), 0) << qPrintable(widget->objectName());
        EXPECT_LE(widget->mapTo(panel.get(), QPoint(widget->width(), 0)).x(), kColumn)
            << qPrintable(widget->objectName()) << " past the panel";
    };
    for (MvCustomSpinBox* box : panel->form().spinBoxes)
        inside(box, box->fontMetrics().horizontalAdvance(QString::number(box->maximum())) + 4);
    for (QRadioButton* radio : panel->form().radioButtons)
        inside(radio, radio->sizeHint().width());
    for (QLabel* label : panel->findChildren<QLabel*>())
        inside(label, label->sizeHint().width());
}

TEST_F(TimeLapseModeTest, SeparatorsFollowTheScalingFactor)
{
    guitest::setSetting(QStringLiteral("ScalingFactor"), 150);
    // The fixture's panel was built before the factor was set, so a second one is needed to see
    // it.
    TimeLapseMode scaled(&mainWindow());
    std::unique_ptr<MvToolBase> scaledTool(scaled.tool());
    ASSERT_EQ(scaled.form().lines.size(), 4);
    for (QFrame* line : scaled.form().lines)
        EXPECT_EQ(line->maximumWidth(), 204);
}

} // namespace
} // namespace workspacetest
