#pragma once

#include "scripteddialogs.h"

#include <gtest/gtest.h>

#include <QList>
#include <QSize>
#include <QString>

#include <memory>

class MvGuiMainWindow;

// The main window of the test program, built once as the program builds it, over a profile that
// holds the simulated camera's device set "SimCam"; shown, so its start routine has run. What
// the start did is recorded for the tests.
namespace apptest {

struct StartRecord
{
    int appAboutToStart = 0;
    int pluginsLoaded = 0;
    QSize mediumSize;
    QString mediumName;
    bool savedAtStart = false;
    int cameraStateAtStart = 0;
};

// Profile values the window should start with; set before the first mainWindow() call.
void presetSetting(const QString& key, const QVariant& value);
MvGuiMainWindow& mainWindow();
// The program's end: the window closes through its close routine and goes, then the kernel's
// threads stop.
void endMainWindow();
const StartRecord& startRecord();
ScriptedDialogs& dialogs();
int cameraState();

class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    MvGuiMainWindow& window = mainWindow();
};

} // namespace apptest
