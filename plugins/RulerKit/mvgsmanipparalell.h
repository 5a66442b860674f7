#pragma once

#include "mvgsmanipgroupline.h"

// The parallel-distance tool (kernel type 66659): each measured line is a copy of the current
// base line placed at the chosen point and shows its distance from the line through the base;
// drawn with the line button while the panel's line kind is 3.
class MvGsManipParalell : public MvGsManipGroupLine
{
    Q_OBJECT
public:
    static constexpr int kObjectType = 66659;

    MvGsManipParalell(MvToolBase* tool, MvGuiMeasurementTool* panel, QUndoStack* stack);

    void updateDisplayValue(RkGsObject* object, const QString& name, bool fromKernel, bool repaint) override;

    static unsigned lineCounter() { return theLineCounter; }
    // The line's distance from the line through its base in pixel widths (a pixel's height counts
    // by its shape); 0 without a base.
    double distanceOfLine(const RkGsObject* object) const;

protected:
    QString typeName() const override;
    MvGsGroupLine* newLine() override;
    QPointF endPointFor(const QPointF& start) const override { return start + (m_baseEnd - m_baseStart); }
    QPoint storedLength(const MvGsGroupLine* line) const override;

private:
    static unsigned theLineCounter;
};
