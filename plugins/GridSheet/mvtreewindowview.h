#pragma once

#include "mvguimediainfoviewui.h"
#include "mvtoggledwindow.h"

// A report tool window that shows a tree (the metadata or the settings) with an export button
// below it. The window is a child of the main window; the view itself has no parent.
class MvTreeWindowView : public MvToggledWindow
{
    Q_OBJECT

public:
    MvGuiMediaInfoViewUi* windowForm() { return &m_form; }

protected:
    MvTreeWindowView(QWidget* mainWindow, MvToolBase* tool, QAbstractButton* button, const QString& group);

    // Styles the window and its tree for the "ScalingFactor" setting.
    void applyStyle();

    MvGuiMediaInfoViewUi m_form;
};
