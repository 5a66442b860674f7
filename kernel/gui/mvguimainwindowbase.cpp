/*
 * Supplies the main window interface's constructor, destructor and its default of no camera
 * button.
 */
#include "mvguimainwindowbase.h"

MvGuiMainWindowBase::MvGuiMainWindowBase(QWidget* parent, Qt::WindowFlags flags) : QMainWindow(parent, flags)
{
}

MvGuiMainWindowBase::~MvGuiMainWindowBase() = default;

QToolButton* MvGuiMainWindowBase::getCameraCtrlButton()
{
    return nullptr;
}
