#include "mvgsmanipparalell.h"

#include "mvgsgroupline.h"
#include "mvguimeasurementtool.h"
#include "rkgseditor.h"

#include <QGraphicsScene>

#include <cmath>

unsigned MvGsManipParalell::theLineCounter = 1;

MvGsManipParalell::MvGsManipParalell(MvToolBase* tool, MvGuiMeasurementTool* panel, QUndoStack* stack)
    : MvGsManipGroupLine(tool, panel, stack, kObjectType, 3, QStringLiteral("parallel"))
{
}

QString MvGsManipParalell::typeName() const
{
    return tr("P_DST");
}

MvGsGroupLine* MvGsManipParalell::newLine()
{
    const QString lineKey = QStringLiteral("Paralell_Line_%1").arg(theLineCounter++);
    return new MvGsParalellDistance(this, m_editor, typeName(), lineKey);
}

double MvGsManipParalell::distanceOfLine(const RkGsObject* object) const
{
    if (!object || object->type() != kObjectType)
        return 0;
    const auto* line = static_cast<const MvGsGroupLine*>(object);
    if (line->isBaseLine())
        return 0;
    const MvGsLineItem* base = nullptr;
    for (const RkGsObject* other : m_editor->getAllChildGsObjects()) {
        const bool plainBase = other->type() == getBaseObjectType();
        const bool ownBase = other->type() == kObjectType && static_cast<const MvGsGroupLine*>(other)->isBaseLine();
        if ((plainBase || ownBase) && static_cast<const MvGsLineItem*>(other)->getLineKey() == line->getBaseKey()) {
            base = static_cast<const MvGsLineItem*>(other);
            break;
        }
    }
    if (!base)
        return 0;
    // Measured in pixel widths: heights count by the pixel's shape, so the perpendicular is the
    // one of the sample, not of the pixel grid.
    const double aspect = pixelAspect();
    const auto widths = [aspect](const QPointF& point) { return QPointF(point.x(), point.y() * aspect); };
    const QPointF s = widths(base->pos());
    const QPointF d = widths(base->getEndPoint());
    const QPointF p = widths(line->pos());
    const float length = float(d.x() * d.x() + d.y() * d.y());
    // A base of zero length has no direction: the distance is the one from its start.
    if (!(length > 0)) {
        const float dx = float(p.x() - s.x()), dy = float(p.y() - s.y());
        return std::sqrt(dx * dx + dy * dy);
    }
    const float t = float(-((s.x() - p.x()) * d.x() + (s.y() - p.y()) * d.y()) / length);
    const float fx = float(p.x() - (s.x() + t * d.x()));
    const float fy = float(p.y() - (s.y() + t * d.y()));
    return std::sqrt(fx * fx + fy * fy);
}

QPoint MvGsManipParalell::storedLength(const MvGsGroupLine* line) const
{
    if (line->isBaseLine())
        return QPoint(0, 0);
    return QPoint(int(distanceOfLine(line)), 0);
}

void MvGsManipParalell::updateDisplayValue(RkGsObject* object, const QString& name, bool, bool repaint)
{
    if (object && !(name.isEmpty() && object->getDisplayValue().isEmpty())) {
        const double distance = distanceOfLine(object);
        QString text;
        if (distance < 0.0001) {
            text = tr("base");
        } else {
            // The stored distance, the one the data window and the file read, in the automatic
            // unit whatever the object's or the panel's unit.
            const double um = umOfVector(QPointF(storedLength(static_cast<const MvGsGroupLine*>(object))));
            if (std::isfinite(um) && um > 0) {
                int code = UnitAuto;
                QString unit;
                const double converted = m_panel->convertUmToUnit(um, false, code, unit, m_unitList);
                text = QStringLiteral("%1 %2").arg(converted).arg(unit);
            }
        }
        object->setDisplayValue(text);
    }
    if (repaint && m_editor->scene())
        m_editor->scene()->update(QRectF());
}
