/*
 * Gives a form its separator lines and button panels: each function lets named() create the frame
 * with parent and object name, then sets shape and shadow.
 */
#include "prefpageform.h"

#include <QFrame>

namespace prefpage {

QFrame* sunkenLine(QWidget* parent, const char* objectName)
{
    auto* line = named<QFrame>(parent, objectName);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QFrame* raisedPanel(QWidget* parent, const char* objectName)
{
    auto* panel = named<QFrame>(parent, objectName);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    return panel;
}

} // namespace prefpage
