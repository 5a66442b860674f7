/*
 * Gives tests a main window with a real tool bar docked at the right. The layout getters return
 * the layouts of that tool bar's own form, so whatever a test adds through them lands in the tool
 * bar.
 */
#include "testmainwindow.h"

#include <QBoxLayout>
#include <QGridLayout>

TestMainWindow::TestMainWindow()
{
    setCentralWidget(new QWidget(this));
    m_dock = new QDockWidget(QStringLiteral("Toolbox"), this);
    m_toolBar = new MvGuiToolBar(m_dock);
    m_dock->setWidget(m_toolBar);
    addDockWidget(Qt::RightDockWidgetArea, m_dock);
    resize(1000, 700);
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
