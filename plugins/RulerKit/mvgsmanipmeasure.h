#pragma once

#include "rkgsmanipulator.h"

#include <QSize>

#include <functional>

class MvGsObject;
class MvGuiMeasurementTool;
class MvMagnifierSettings;
class MvToolBase;
class QToolButton;
class RkKernelObjectDataDescr;

// What the measurement tools share: registration of their kernel type with the common
// parameters plus "w", "fs", "ut" and one shape parameter at index 5, the panel settings applied
// to the selection, the kernel and camera signals, the draw button and the magnifier settings.
class MvGsManipMeasure : public RkGsManipulator
{
    Q_OBJECT
public:
    static constexpr unsigned kShapeParam = 5;

    ~MvGsManipMeasure() override;

    bool isRegistered() const { return m_descriptor != nullptr; }
    const QList<int>& unitList() const { return m_unitList; }
    QPoint magnifierOffset() const;

    int getObjectType() override { return m_type; }
    int getGsObjectFlags(RkGsObject* object) override;
    QStringList getObjectTypeNames() override;
    QString getObjectTypeName(int type) const override;
    QList<QVariant> getCalculatedValues(const QStringList& names, const RkKernelObjectData* object,
                                        QStringList& units) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void recreateGraphicsObjects(QPoint offset, qint64 frame, bool all) override;
    void gsObjectChangedShape(RkGsObject* object) override;
    void editGsObject(RkGsObject* object, QPoint point) override;
    const QCursor& getCursor() const override;

    virtual QVariant getCalculatedObjectValue(const QString& name, const RkKernelObjectData* object,
                                              QString& unit) = 0;

public slots:
    void slotCurrentObjectChangedInEditor(const RkGsObject* aGsObj);
    void slotObjectCreatedInKernel(int aType, int aIdx, const RkKernelObjectData* aData);
    void slotObjectChangedInKernel(int aType, int aIdx, const RkKernelObjectData* aData);
    void slotCurrentResChangedByCameraInKernel(QSize aOldRes, QSize aNewRes);
    void slotFrameReadyStopInKernel(qint64 aFrame);
    void slotColorSelected(const QColor& aColor);
    void slotWidthChanged(int aWidth);
    void slotDrawButtonToggled(bool aChecked);
    void slotFontValueChanged(int aSize);
    void slotUnitChanged(int aUnit);
    void slotDeviceSetModified(int aFlags);

protected:
    MvGsManipMeasure(MvToolBase* tool, MvGuiMeasurementTool* panel, QUndoStack* stack, int type,
                     const QStringList& valueNames, QMetaType::Type shapeType, const QList<int>& units,
                     QToolButton* drawButton);

    // The translated name of one object ("Distance", "Angle").
    virtual QString typeName() const = 0;
    // The value its label shows.
    virtual QString valueNameOf(const RkGsObject* item) const = 0;
    virtual bool drawButtonApplies() const { return true; }
    // A new item for a kernel object that this tool did not draw.
    virtual MvGsObject* createItemFor(int index) = 0;
    // Places the item from "pos" (less the offset) and the shape parameter.
    virtual void applyShape(MvGsObject* item, const RkParamKeyframeVector& values, const QPoint& offset) = 0;
    virtual QVariant shapeOf(const RkGsObject* item) const = 0;
    virtual QVariant scaledShape(const QVariant& shape, double ratio) const = 0;
    // Forgets (does not delete) the item under construction.
    virtual void forgetConstruction() = 0;
    virtual MvGsObject* construction() const = 0;

    // Stores a finished item as a new kernel object: map entry, name, "Create object" and the
    // animation commands.
    void storeNewObject(MvGsObject* item);
    void setPanelFromGsObject(const RkGsObject* object, int index);
    void setPanelFromObjectData(const RkKernelObjectData* object);
    // Colour, pen, label font, step and scale from the panel or the stored values.
    void styleItem(MvGsObject* item, const QColor& color, int width, int fontSize);
    QPoint limitTopLeft() const;
    void createMagnifierAt(const QPointF& position);
    // Activation: the units on offer (unit auto), the cross cursor, the draw button checked
    // without a signal and a magnifier at the pointer.
    void activateTool(QToolButton* drawButton);
    // Deactivation: the draw button unchecked without a signal; the magnifier goes; a
    // construction is discarded. Returns whether one was.
    bool deactivateTool(QToolButton* drawButton);
    QVariant value(const RkParamKeyframeVector& values, const char* name) const;

    QCursor m_crossCursor;
    MvToolBase* m_tool;
    MvGuiMeasurementTool* m_panel;
    MvMagnifierSettings* m_magnifier;
    QList<int> m_unitList;
    RkKernelObjectDataDescr* m_descriptor = nullptr;

private:
    void applyToSelection(const QString& macroText, const std::function<void(MvGsObject*)>& action);

    int m_type;
};
