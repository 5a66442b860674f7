#pragma once

#include "rkgsmanipulator.h"

#include <QHash>
#include <QPolygonF>
#include <QTransform>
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
    static constexpr unsigned kWidthParam = 6;
    static constexpr unsigned kFontSizeParam = 7;

    ~MvGsManipMeasure() override;

    bool isRegistered() const { return m_descriptor != nullptr; }
    int objectType() const { return m_type; }
    const QList<int>& unitList() const { return m_unitList; }
    QPoint magnifierOffset() const;

    int getObjectType() override { return m_type; }
    int getGsObjectFlags(RkGsObject* object) override;
    QStringList getObjectTypeNames() override;
    QString getObjectTypeName(int type) const override;
    QList<QVariant> getCalculatedValues(const QStringList& names, const RkKernelObjectData* object,
                                        QStringList& units) override;
    // Both update the magnifier, then let the drawing follow the pointer.
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void recreateGraphicsObjects(QPoint offset, qint64 frame, bool all) override;
    void gsObjectChangedShape(RkGsObject* object) override;
    void editGsObject(RkGsObject* object, QPoint point) override;
    const QCursor& getCursor() const override;

    // The calculated values in the tool's unit scheme: the item getters use the panel's unit when
    // it is on offer (else automatic), the kernel getters the stored "ut".
    QVariant getCalculatedValue(const QString& name, const RkGsObject* object, QString& unit) override;
    QString getCalculatedValueAsString(const QString& name, const RkKernelObjectData* object) override;
    QString getCalculatedValueAsString(const QString& name, const RkGsObject* object) override;
    virtual QVariant getCalculatedObjectValue(const QString& name, const RkKernelObjectData* object, QString& unit);
    void activate() override;
    void deactivate() override;

public slots:
    void slotCurrentObjectChangedInEditor(const RkGsObject* aGsObj);
    void slotObjectCreatedInKernel(int aType, int aIdx, const RkKernelObjectData* aData);
    // Virtual: the line groups follow their base instead of the changed object.
    virtual void slotObjectChangedInKernel(int aType, int aIdx, const RkKernelObjectData* aData);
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
    // Micrometres (square micrometres for an area) of the value at the name's position, from the
    // item or from the stored values; below 0 or not finite when there is none.
    virtual double measureOf(const RkGsObject*, int) const { return -1; }
    virtual double measureOf(const RkParamKeyframeVector&, int) const { return -1; }
    virtual bool isAreaValue(int) const { return false; }
    // Whether the unit label of the panel carries "²" while this tool or its object is current.
    virtual bool areaUnits() const { return false; }
    // The value its label shows.
    virtual QString valueNameOf(const RkGsObject* item) const = 0;
    virtual bool drawButtonApplies() const { return true; }
    // The item under construction follows a mouse or hover move.
    virtual void followPointer(const QPointF&) {}
    // A new item for a kernel object that this tool did not draw.
    virtual MvGsObject* createItemFor(int index) = 0;
    // Places the item from "pos" (less the offset) and the shape parameter.
    virtual void applyShape(MvGsObject* item, const RkParamKeyframeVector& values, const QPoint& offset) = 0;
    virtual QVariant shapeOf(const RkGsObject* item) const = 0;
    // Called by a shape commit after the change is taken and before it is pushed.
    virtual void beforeShapePush(RkGsObject*) {}
    // The shape (a vector from "pos", or nodes) through the linear part of a change of mode's
    // map, in the type it is stored in; a vector may come with fractions.
    virtual QVariant carriedShape(const QVariant& shape, const QTransform& linear) const = 0;
    // Forgets (does not delete) the item under construction.
    virtual void forgetConstruction() = 0;
    virtual MvGsObject* construction() const = 0;

    // Stores a finished item as a new kernel object: map entry, name, "Create object" and the
    // animation commands.
    void storeNewObject(MvGsObject* item);
    // The label from the kernel object, once the item's shape is stored.
    void showStoredValue(RkGsObject* item);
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
    // The start of a gesture: the item named with the bare type name, styled from the panel with
    // the given pen, its label shown and its trash button hidden; current when asked; a
    // magnifier at the press point when none exists.
    void startConstruction(MvGsObject* item, Qt::PenStyle style);
    void showConstruction(MvGsObject* item, const QPointF& at, bool makeCurrent);
    // The panel's unit when this tool offers it, else automatic.
    int itemUnit() const;
    // Micrometres of a vector in the picture's pixels, each axis by its own scale; below 0
    // uncalibrated.
    static double umOfVector(const QPointF& pixels);
    // Square micrometres of an area in square pixels; below 0 uncalibrated.
    static double umOfArea(double squarePixels);
    // A pixel's height over its width in micrometres: 1 uncalibrated.
    static double pixelAspect();
    // A stored node polygon; empty when the value is not one.
    static QPolygonF polygonOf(const QVariant& nodes);

    QCursor m_crossCursor;
    MvToolBase* m_tool;
    MvGuiMeasurementTool* m_panel;
    MvMagnifierSettings* m_magnifier;
    QList<int> m_unitList;
    RkKernelObjectDataDescr* m_descriptor = nullptr;
    QToolButton* m_drawButton;
    // The distance and angle tools answer the unit list afresh; the others append to it.
    bool m_clearsUnits = false;

private:
    bool hasValue(double um, int nameIndex) const;
    // The value in the unit (automatic resolves to one on offer); invalid when there is none.
    QVariant convertedValue(double um, int nameIndex, int code, QString& unit) const;
    // Runs the action on the selected objects of this tool, in one macro when more than one
    // object is selected; nothing when none of them has another value of the parameter.
    void applyToSelection(const QString& macroText, const char* param, const QVariant& newValue,
                          const std::function<void(MvGsObject*)>& action);

    // Where the last change of mode put an object: the whole pixels stored and the exact place.
    struct Carried
    {
        QPoint pos;
        QPoint shape;
        QPointF exactPos;
        QPointF exactShape;
    };

    int m_type;
    QHash<int, Carried> m_carried;
};
