#pragma once

#include "mvprogramstepdriver.h"

#include <QElapsedTimer>

#include <atomic>

class QToolButton;

// A driver plug-in for scripts/screenshots.sh, not a test: walks kestrixapp through its main
// states (live, the review after a snapshot, each mode's and each tool's panel) and asks the
// script for a screenshot of each, through the files named by TOUR_SHOT_REQUEST and
// TOUR_SHOT_DONE; its steps go to the file named by TOUR_LOG.
class ScreenTourDriver : public MvProgramStepDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RkPluginInterface_iid)
    Q_INTERFACES(RkPluginInterface)

public:
    ScreenTourDriver();

private:
    void buildSteps() override;
    void addShot(const QString& name);
    // Live, with a few frames since the step began.
    void addWaitForLive(const QString& name);
    void addTool(const QString& tool, bool modeTool);
    QToolButton* toolButton(const QString& tool) const;

    std::atomic<int> m_frames{0};
    int m_framesAtStep = 0;
    int m_shots = 0;
    QElapsedTimer m_stepClock;
};
