// The drag that takes the status bar's scale bar onto the image.
#include "mvguistatusbar.h"

#include "mvgsmanipscaleruler.h"
#include "mvscalerulerdrag.h"
#include "rkgseditor.h"

#include <QApplication>
#include <QLabel>
#include <QLineF>
#include <QMimeData>
#include <QMouseEvent>

void MvGuiStatusBar::mousePressEvent(QMouseEvent* event)
{
    // The label's geometry is in its parent's coordinates and the event's position in the bar's,
    // so the point has to be mapped first.
    if (m_form.theScaleBar->geometry().contains(m_form.theScaleBar->parentWidget()->mapFrom(this, event->pos()))) {
        m_pressPos = event->pos();
        event->accept();
    } else {
        // (0, 0) stands for "no drag": isNull() is true for it, and mouseMoveEvent then ignores
        // the move.
        m_pressPos = QPoint(0, 0);
        event->ignore();
    }
}

void MvGuiStatusBar::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressPos.isNull()) {
        event->ignore();
        return;
    }
    if (QLineF(m_pressPos, event->pos()).length() <= QApplication::startDragDistance())
        return;
    auto* drag = new MvScaleRulerDrag(m_form.theScaleBar, this);
    drag->setMimeData(createScaleDragData());
    // Has to be set before exec, which returns only when the drag is over; scaleDragFinished takes
    // it back.
    RkGsEditor::getInstance()->setForcedManipulator(m_scaleManipulator);
    drag->exec(Qt::MoveAction);
}

QMimeData* MvGuiStatusBar::createScaleDragData() const
{
    auto* mime = new QMimeData;
    // Screen width back to image pixels: 200 at a scale of 0.5 is sent as "400".
    mime->setData(QLatin1String(MvGsManipScaleRuler::kDragFormat),
                  QByteArray::number(int(m_form.theScaleBar->width() / RkGsEditor::getInstance()->scale())));
    return mime;
}

void MvGuiStatusBar::scaleDragFinished()
{
    RkGsEditor* editor = RkGsEditor::getInstance();
    if (editor->getForcedManipulator() == m_scaleManipulator)
        editor->setForcedManipulator(nullptr);
}
