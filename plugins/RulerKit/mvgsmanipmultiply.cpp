#include "mvgsmanipmultiply.h"

#include "mvgsgroupline.h"
#include "rkgseditor.h"

#include <QGraphicsScene>

unsigned MvGsManipMultiply::theLineCounter = 1;

MvGsManipMultiply::MvGsManipMultiply(MvToolBase* tool, MvGuiMeasurementTool* panel, QUndoStack* stack)
    : MvGsManipGroupLine(tool, panel, stack, kObjectType, 2, QStringLiteral("multi"))
{
}

QString MvGsManipMultiply::typeName() const
{
    return tr("M_DST");
}

MvGsGroupLine* MvGsManipMultiply::newLine()
{
    const QString lineKey = QStringLiteral("Multiply_Line_%1").arg(theLineCounter++);
    return new MvGsMultiplyDistance(this, m_editor, typeName(), lineKey);
}

QPointF MvGsManipMultiply::footOf(const QPointF& point) const
{
    const QPointF d = m_baseEnd - m_baseStart;
    const float length = float(d.x() * d.x() + d.y() * d.y());
    // A base of zero length has no direction.
    if (!(length > 0))
        return point + QPointF(15, -15);
    const float t = float(-((m_baseStart.x() - point.x()) * d.x() + (m_baseStart.y() - point.y()) * d.y()) / length);
    return m_baseStart + double(t) * d;
}

QPoint MvGsManipMultiply::storedLength(const MvGsGroupLine* line) const
{
    if (line->isBaseLine())
        return QPoint(0, 0);
    const QPointF end = line->getEndPoint();
    return QPoint(roundHalfAway(end.x()), roundHalfAway(end.y()));
}

void MvGsManipMultiply::updateDisplayValue(RkGsObject* object, const QString& name, bool fromKernel, bool repaint)
{
    MvGsManipGroupLine::updateDisplayValue(object, name, fromKernel, false);
    if (object && object->type() == kObjectType && static_cast<MvGsGroupLine*>(object)->isBaseLine())
        object->setDisplayValue(tr("base"));
    if (repaint && m_editor->scene())
        m_editor->scene()->update(QRectF());
}
