#pragma once

#include "rkgsmanipulator.h"

#include <QPointF>
#include <QSize>

#include <functional>

class MvGsDistance;
class MvGsLineItem;
class MvGuiMeasurementTool;
class MvMagnifierSettings;
class MvToolBase;
class RkKernelObjectDataDescr;

// The straight-distance tool (kernel type 66653): draws lines with the mouse, stores each as an
// undoable kernel object and answers its "Length" in calibrated units.
class MvGsManipDistance : public RkGsManipulator
{
    Q_OBJECT
public:
    static constexpr int kObjectType = 66653;

    MvGsManipDistance(MvToolBase* tool, MvGuiMeasurementTool* panel, QUndoStack* stack);
    ~MvGsManipDistance() override;

    bool isRegistered() const { return m_descriptor != nullptr; }
    const QList<int>& unitList() const { return m_unitList; }
    MvGsDistance* itemUnderConstruction() const { return m_item; }
    QPoint magnifierOffset() const;

    int getObjectType() override { return kObjectType; }
    int getGsObjectFlags(RkGsObject* object) override;
    QStringList getObjectTypeNames() override;
    QString getObjectTypeName(int type) const override;
    QVariant getCalculatedValue(const QString& name, const RkGsObject* object, QString& unit) override;
    QString getCalculatedValueAsString(const QString& name, const RkKernelObjectData* object) override;
    QString getCalculatedValueAsString(const QString& name, const RkGsObject* object) override;
    QList<QVariant> getCalculatedValues(const QStringList& names, const RkKernelObjectData* object,
                                        QStringList& units) override;
    void activate() override;
    void deactivate() override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void recreateGraphicsObjects(QPoint offset, qint64 frame, bool all) override;
    void gsObjectChangedShape(RkGsObject* object) override;
    void editGsObject(RkGsObject* object, QPoint point) override;
    const QCursor& getCursor() const override;

    void finishGsObject();
    QVariant getCalculatedObjectValue(const QString& name, const RkKernelObjectData* object, QString& unit);

    // Counts every distance item made since the program started; never reset.
    static unsigned lineCounter() { return theLineCounter; }

public slots:
    void slotObjectCreatedInKernel(int aType, int aIdx, const RkKernelObjectData* aData);
    void slotCurrentObjectChangedInEditor(const RkGsObject* aGsObj);
    void slotObjectChangedInKernel(int aType, int aIdx, const RkKernelObjectData* aData);
    void slotCurrentResChangedByCameraInKernel(QSize aOldRes, QSize aNewRes);
    void slotFrameReadyStopInKernel(qint64 aFrame);
    void slotColorSelected(const QColor& aColor);
    void slotWidthChanged(int aWidth);
    void slotDrawButtonToggled(bool aChecked);
    void slotFontValueChanged(int aSize);
    void slotUnitChanged(int aUnit);
    void slotDeviceSetModified(int aFlags);

private:
    // Runs the action on every selected item of this type; several selected objects make one
    // undo macro, opened only when one of them is of this type so no empty entries appear.
    void applyToSelection(const QString& macroText, const std::function<void(MvGsLineItem*)>& action);
    // Loads the panel from the object without emitting its signals, so no object changes.
    void setPanelFromGsObject(const RkGsObject* object, int index);
    void setPanelFromObjectData(const RkKernelObjectData* object);
    // The item built from the panel's current settings, at the position.
    MvGsDistance* createItem(const QPointF& position);
    // Micrometres of a pixel length on the current medium; not above 0 when uncalibrated.
    static double umForPixels(double pixels);
    int itemUnit() const;
    QPoint limitTopLeft() const;
    void followPointer(const QPointF& position);

    QCursor m_crossCursor;
    MvGsDistance* m_item = nullptr;
    QPointF m_pressPoint;
    MvToolBase* m_tool;
    MvGuiMeasurementTool* m_panel;
    MvMagnifierSettings* m_magnifier;
    QList<int> m_unitList;
    RkKernelObjectDataDescr* m_descriptor = nullptr;

    static unsigned theLineCounter;
};
