#pragma once

#include "mvguimainwindowbase.h"
#include "mvguitoolbar.h"

#include <QDialog>
#include <QDockWidget>
#include <QLabel>
#include <QList>
#include <QPair>
#include <QToolButton>

// A main window for the tests: the real tool bar in the right dock, the layouts it hands to the
// tools, a preferences dialog with a page list and page stack, and nothing else. Every help text
// it is asked to show is recorded with its seconds.
class TestMainWindow : public MvGuiMainWindowBase
{
public:
    TestMainWindow();

    MvGuiToolBar* toolBar() const { return m_toolBar; }

    QBoxLayout* getMainLayout() override { return nullptr; }
    QGridLayout* getGridLayout() override { return nullptr; }
    QGraphicsView* getGraphicsView() override { return nullptr; }
    QWidget* getReservedWidget() override { return nullptr; }
    QBoxLayout* getToolsLayout() override;
    QGridLayout* getToolButtonsLayout() override;
    QBoxLayout* getModeButtonsLayout() override;
    QLayout* getHeaderLayout() override { return nullptr; }
    QLabel* getLiveFpsLabel() override { return m_fpsLabel; }
    QToolButton* getCameraCtrlButton() override { return m_cameraButton; }
    QWidget* getSidePanel() override { return m_sidePanel; }
    void setSidePanel(QWidget* panel) override { m_sidePanel = panel; }
    QDockWidget* getGalleryDock() override { return nullptr; }
    QDockWidget* getToolbarDock() override { return m_dock; }
    // An empty preferences dialog: the tests add the pages they need.
    QWidget* getPreferencesDialog() override { return m_preferences; }
    QListWidget* getPreferencesPageList() override { return m_pageList; }
    QStackedLayout* getPreferencesPageStack() override { return m_pageStack; }
    void displayHelpText(const QString& text, int seconds) override
    {
        m_helpTexts.append(qMakePair(text, seconds));
        m_toolBar->displayHelpText(text, seconds);
    }
    const QList<QPair<QString, int>>& helpTexts() const { return m_helpTexts; }
    void clearHelpTexts() { m_helpTexts.clear(); }

private:
    QDockWidget* m_dock;
    MvGuiToolBar* m_toolBar;
    QDialog* m_preferences;
    QListWidget* m_pageList;
    QStackedLayout* m_pageStack;
    QWidget* m_sidePanel = nullptr;
    QToolButton* m_cameraButton;
    QLabel* m_fpsLabel;
    QList<QPair<QString, int>> m_helpTexts;
};
