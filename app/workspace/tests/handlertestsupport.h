#pragma once

#include "imvacquisitionhost.h"
#include "mvdialogs.h"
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

// Answers the boxes and the file dialog at once, recording what was asked, while it lives.
class RecordingPrompts : public MvDialogSeam
{
public:
    RecordingPrompts() { MvDialogs::install(this); }
    ~RecordingPrompts() override { MvDialogs::install(nullptr); }

    QMessageBox::StandardButton showBox(const MvBoxRequest& request) override
    {
        boxes << request.title + QLatin1Char('|') + request.text;
        return request.defaultButton != QMessageBox::NoButton ? request.defaultButton : QMessageBox::Ok;
    }
    QString getSaveFileName(QWidget*, const QString&, const QString& folder, const QString& filter,
                            QString* selectedFilter) override
    {
        askedFolders << folder;
        askedFilters << filter;
        if (selectedFilter)
            *selectedFilter = nextFilter;
        return nextAnswer;
    }

    // "title|text" of each box.
    QStringList boxes;
    QStringList askedFolders;
    QStringList askedFilters;
    QString nextAnswer;
    QString nextFilter;
};

} // namespace workspacetest
