#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class MvGuiMainWindow;
class QTableWidget;
class QToolButton;

// The program as kestrixapp builds it, once per process: a fresh home folder without Pictures or
// Videos, the last session of ./run.sh (the synthetic camera through the camera SDK), the real
// plug-ins beside this binary, the main window shown and live. Tests drive it through its widgets.
namespace flows {

MvGuiMainWindow& program();
QString homeFolder();
// The media folder: Pictures, which the gallery makes the folder for videos as well.
QString picturesFolder();

// Waits for a condition while the events run; false after the time-out.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 30000);
// Processed live frames shown since the program started.
int framesShown();
// The image view as it is on the screen.
QImage viewPicture();
// Live frames arrive: the picture in the view keeps changing.
::testing::AssertionResult liveViewMoves();
int cameraState();

QToolButton* recButton();
// A tool's button in the mode row or the tool grid, by its object name and tool tip.
QToolButton* toolButton(const QString& toolName);
void click(QToolButton* button);
// The tool's button clicked when the tool is on.
void switchOff(const QString& toolName);
// The Report tool's button that shows its data table.
QToolButton* dataTableButton();
// The Report tool on and its data table shown; null where the table's button is not there to press.
QTableWidget* showDataTable();
// With KESTRIX_FLOW_SHOTS naming a folder, the window as it shows now is kept there as <name>.png,
// for a person to look at the program's states (scripts/make_main_window_screenshots.sh).
void keepShot(const QString& name);
// Rec in Still mode: the picture file that came into the default folder.
QString takeSnapshot();
// Files of the folder matching the pattern, newest last.
QStringList filesIn(const QString& folder, const QString& pattern);

// Answers the calibration's size dialog, which opens in its own loop on the line's second click,
// with a size in micrometres and Finish.
class CalibrationSizeAnswer
{
public:
    explicit CalibrationSizeAnswer(double microns);
    bool answered() const { return m_answered; }

private:
    QTimer m_timer;
    bool m_answered = false;
};

class ProgramFlow : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    MvGuiMainWindow& window = program();
};

} // namespace flows
