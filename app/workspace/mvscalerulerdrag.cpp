/*
 * Reports the end of a drag from the destructor, so the status bar passed in must be valid until
 * the drag is destroyed.
 */
#include "mvscalerulerdrag.h"

#include "mvguistatusbar.h"

MvScaleRulerDrag::MvScaleRulerDrag(QObject* source, MvGuiStatusBar* statusBar) : QDrag(source), m_statusBar(statusBar)
{
}

MvScaleRulerDrag::~MvScaleRulerDrag()
{
    m_statusBar->scaleDragFinished();
}
