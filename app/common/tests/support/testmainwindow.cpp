/*
 * Puts a real tool bar into a right-hand dock and adds a bare preferences dialog, so that code
 * which asks the main window for these can run in a test. The constructor makes the widgets, and
 * the three layout getters read from the tool bar's form, so they work as soon as the window is
 * built.
 */
#include "testmainwindow.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QListWidget>
#include <QStackedLayout>

TestMainWindow::TestMainWindow()
{
    setCentralWidget(new QWidget(this));
    m_dock = new QDockWidget(QStringLiteral("Toolbox"), this);
    m_toolBar = new MvGuiToolBar(m_dock);
    m_dock->setWidget(m_toolBar);
    addDockWidget(Qt::RightDockWidgetArea, m_dock);
    resize(1000, 700);
    m_preferences = new QDialog(this);
    auto* row = new QHBoxLayout(m_preferences);
    m_pageList = new QListWidget(m_preferences);
    row->addWidget(m_pageList);
    // Made without a parent; addLayout gives it to the row.
    m_pageStack = new QStackedLayout;
    row->addLayout(m_pageStack);
    // The header's camera button and frame-rate label, for the tools that drive the camera.
    m_cameraButton = new QToolButton(centralWidget());
    m_cameraButton->setObjectName(QStringLiteral("theCameraCtrlButton"));
    m_fpsLabel = new QLabel(centralWidget());
    m_fpsLabel->setObjectName(QStringLiteral("theLiveFpsLabel"));
}

QBoxLayout* TestMainWindow::getToolsLayout()
{
    return m_toolBar->form().theLyTools;
}

QGridLayout* TestMainWindow::getToolButtonsLayout()
{
    return m_toolBar->form().theLyToolButtons;
}

QBoxLayout* TestMainWindow::getModeButtonsLayout()
{
    return m_toolBar->form().theLyModeButtons;
}
