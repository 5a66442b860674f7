#pragma once

#include "imvacquisitionhost.h"
#include "imvcameraheader.h"
#include "mvacquisitionprompts.h"
#include "testmainwindow.h"

#include <QFileInfo>
#include <QLabel>
#include <QStackedWidget>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

namespace workspacetest {

// A header with the button, the three pages and three pictures told apart by their colour.
class TestHeader : public QWidget, public iMvCameraHeader
{
public:
    TestHeader();

    QToolButton* recStopLiveButton() const override { return m_button; }
    QStackedWidget* stateStack() const override { return m_stack; }
    QWidget* liveWidget() const override { return m_live; }
    QWidget* recWidget() const override { return m_rec; }
    QWidget* offLineWidget() const override { return m_offLine; }
    QLabel* recLabel() const override { return m_recLabel; }
    QLabel* offLineLabel() const override { return m_offLineLabel; }
    QIcon recIcon() const override { return m_recIcon; }
    QIcon stopIcon() const override { return m_stopIcon; }
    QIcon liveIcon() const override { return m_liveIcon; }

    // "rec", "stop", "live" or "" by the button's picture.
    QString buttonIconName() const;

private:
    QToolButton* m_button;
    QStackedWidget* m_stack;
    QWidget* m_live;
    QWidget* m_rec;
    QWidget* m_offLine;
    QLabel* m_recLabel;
    QLabel* m_offLineLabel;
    QIcon m_recIcon;
    QIcon m_stopIcon;
    QIcon m_liveIcon;
};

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
class RecordingPrompts : public MvAcquisitionPrompts
{
public:
    RecordingPrompts() { install(this); }
    ~RecordingPrompts() override { install(nullptr); }

    void warning(QWidget*, const QString& title, const QString& text) override { boxes << title + QLatin1Char('|') + text; }
    void information(QWidget*, const QString& title, const QString& text) override { boxes << title + QLatin1Char('|') + text; }
    QString saveFileName(QWidget*, const QString&, const QString& folder, const QString& filter,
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
