#pragma once

#include "imvacquisitionhost.h"
#include "testmainwindow.h"

#include <QFileInfo>
#include <QLabel>
#include <QStringList>

class MvGuiHeaderWindow;

namespace workspacetest {

// "rec", "stop", "live" or "" by the picture on the header's record/stop/live button.
QString buttonIconName(const MvGuiHeaderWindow& header);

// The test main window with the host operations, recording their calls, and a live-fps label.
class HostWindow : public TestMainWindow, public iMvAcquisitionHost
{
public:
    HostWindow();
    void clearImageObjects() override { ++clearCalls; }
    QString makeCopyFileName(const QFileInfo& file) override
    {
        copyNames << file.absoluteFilePath();
        return file.absolutePath() + QStringLiteral("/copy_") + file.fileName();
    }
    QLabel* getLiveFpsLabel() override { return m_fps; }

    int clearCalls = 0;
    QStringList copyNames;

private:
    QLabel* m_fps;
};

} // namespace workspacetest
