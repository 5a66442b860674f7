#pragma once

#include "mvgsmanipgroupline.h"

// The multiple-distance tool (kernel type 66658): each measured line runs from the chosen point
// to the foot of the perpendicular on the current base line; drawn with the line button while
// the panel's line kind is 2.
class MvGsManipMultiply : public MvGsManipGroupLine
{
    Q_OBJECT
public:
    static constexpr int kObjectType = 66658;

    MvGsManipMultiply(MvToolBase* tool, MvGuiMeasurementTool* panel, QUndoStack* stack);

    void updateDisplayValue(RkGsObject* object, const QString& name, bool fromKernel, bool repaint) override;

    // Counts every line made since the program started; never reset.
    static unsigned lineCounter() { return theLineCounter; }
    // The foot of the perpendicular from the point on the unbounded line through the base.
    QPointF footOf(const QPointF& point) const;

protected:
    QString typeName() const override;
    MvGsGroupLine* newLine() override;
    QPointF endPointFor(const QPointF& start) const override { return footOf(start); }
    QPoint storedLength(const MvGsGroupLine* line) const override;

private:
    static unsigned theLineCounter;
};
