#pragma once

#include "mvgsmanipannotation.h"

#include "mvgsedittextitem.h"

#include <QPointer>

class MvGsEditTextItem;
class MvGsText;

// Places and edits text annotations (kernel type 66654) with an in-place editor; applies the
// panel's colour, size and style to the selected texts.
class MvGsManipText : public MvGsManipAnnotation
{
    Q_OBJECT
public:
    static constexpr int kObjectType = 66654;

    MvGsManipText(MvToolBase* tool, MvGuiAnnotationTool* panel, QUndoStack* undoStack);

    MvGsEditTextItem* editItem() const { return m_editItem; }

    void deactivate() override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void recreateGraphicsObjects(QPoint origin, qint64 frame, bool all) override;
    void gsObjectChangedShape(RkGsObject* object) override;
    void editGsObject(RkGsObject* object, QPoint point) override;

    // Commits the open edit: a new or changed text, or nothing for an empty one.
    void finishTextEdit();

public slots:
    void slotCurrentObjectChangedInEditor(const RkGsObject* aGsObj);
    void slotObjectCreatedInKernel(const int aType, const int aIdx, const RkKernelObjectData* aData);
    void slotObjectChangedInKernel(const int aType, const int aIdx, const RkKernelObjectData* aData);
    void slotCurrentResChangedByCameraInKernel(QSize aOldRes, QSize aNewRes);
    void slotColorSelected(const QColor& aColor);
    void slotFontStyleChanged(int aStyle);
    void slotFontSizeChanged(int aSize);
    void slotTextEditLostFocus();
    void slotTextEditAborted();

private:
    void startTextEdit(MvGsText* text, const QPointF& point);
    // Closes the editor item; deferred, since it may be the sender in its own event handler.
    void closeEditor();
    void applyTextKeyframes(MvGsText* text, const RkParamKeyframeVector& values);
    QFont styledFont(QFont font) const;

    QPointer<MvGsEditTextItem> m_editItem;
};
