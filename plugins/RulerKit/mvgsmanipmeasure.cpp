/*
 * Keeps each measured object in step across three places: the graphics item in the editor, the
 * keyframe record in the kernel and the settings panel. A drawing gesture runs through
 * startConstruction and showConstruction until storeNewObject turns the item into a kernel record.
 * Later edits of an item go to the kernel through gsObjectChangedShape, while kernel changes come
 * back through the slots, which place the item with applyShape and refresh its label. Record
 * positions include the image limit's corner and item positions do not, so limitTopLeft is added
 * on the way in and handed to applyShape on the way out. Shapes are kept in pixels, and lengths
 * and areas are worked out from the current calibration on request.
 */
#include "mvgsmanipmeasure.h"

#include "irkkernelimage.h"
#include "mvcolorvalue.h"
#include "mvdevicesetmanager.h"
#include "mvgsobject.h"
#include "mvguimeasurementtool.h"
#include "mvmagnifiersettings.h"
#include "mvtoolbase.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rkkernelobjectdatadescr.h"
#include "rkmediainfo.h"
#include "rkobjectcommands.h"
#include "rkpixelcarry.h"
#include "rkshowncalibration.h"
#include "rksignalcenter.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QToolButton>
#include <QUndoStack>

#include <cmath>

MvGsManipMeasure::MvGsManipMeasure(MvToolBase* tool, MvGuiMeasurementTool* panel, QUndoStack* stack, int type,
                                   const QStringList& valueNames, QMetaType::Type shapeType,
                                   const QList<int>& units, QToolButton* drawButton)
    : RkGsManipulator(nullptr, stack)
    , m_crossCursor(Qt::CrossCursor)
    , m_tool(tool)
    , m_panel(panel)
    , m_magnifier(new MvMagnifierSettings(this))
    , m_drawButton(drawButton)
    , m_type(type)
{
    // If registration is refused here or below, m_descriptor stays null, nothing is connected and
    // the unit list stays empty. isRegistered() then answers false, and the methods that read
    // stored parameters leave early.
    if (!m_kernelData->registerObjectType(this, type))
        return;
    m_valueNames = valueNames;
    // Nine slots: 0 to 4 are the common parameters, 5 is the shape, and 6 to 8 are "w", "fs" and
    // "ut". The update vectors built further down repeat the 9, so a new parameter has to change
    // the count there too.
    auto* descriptor = new RkKernelObjectDataDescr(type, 9);
    descriptor->addDefaultParamsDescr();
    // The parameter's name depends on the type, "len" for a point and "nodes" otherwise, so shared
    // code reaches the shape by index and not by name.
    descriptor->addParamDescr(kShapeParam, shapeType == QMetaType::QPoint ? QStringLiteral("len") : QStringLiteral("nodes"),
                              shapeType, ParamDescr::KeyframeLinear);
    descriptor->addParamDescr(6, QStringLiteral("w"), QMetaType::Int, ParamDescr::KeyframeNone);
    descriptor->addParamDescr(7, QStringLiteral("fs"), QMetaType::Int, ParamDescr::KeyframeNone);
    descriptor->addParamDescr(8, QStringLiteral("ut"), QMetaType::Int, ParamDescr::KeyframeNone);
    if (!m_kernelData->registerDataDescriptor(descriptor, type)) {
        delete descriptor;
        return;
    }
    // Set as the last step of a successful registration, since a non-null pointer is what
    // isRegistered() reports.
    m_descriptor = descriptor;
    // These connections are matched as text at run time. Renaming a slot or changing its argument
    // types still compiles, but the connection then fails with no more than a runtime warning.
    connect(m_editor, SIGNAL(signalCurrentObjectChanged(const RkGsObject*)), this,
            SLOT(slotCurrentObjectChangedInEditor(const RkGsObject*)));
    connect(m_signalCenter, SIGNAL(signalObjectCreated(int, int, const RkKernelObjectData*)), this,
            SLOT(slotObjectCreatedInKernel(int, int, const RkKernelObjectData*)));
    connect(m_signalCenter, SIGNAL(signalObjectChanged(int, int, const RkKernelObjectData*)), this,
            SLOT(slotObjectChangedInKernel(int, int, const RkKernelObjectData*)));
    // Undoing a creation removes the item; redoing it rebuilds it through the creation slot.
    connect(m_signalCenter, SIGNAL(signalObjectRemoved(int, int)), this, SLOT(slotObjectRemovedInKernel(int, int)));
    connect(m_signalCenter, SIGNAL(signalCurrentResChangedByCamera(QSize, QSize)), this,
            SLOT(slotCurrentResChangedByCameraInKernel(QSize, QSize)));
    connect(m_signalCenter, SIGNAL(signalObjectShowValue(int, int, QString)), this,
            SLOT(slotObjectShowValueInKernel(int, int, QString)));
    connect(m_panel, SIGNAL(signalColorChanged(QColor)), this, SLOT(slotColorSelected(QColor)));
    connect(m_panel, SIGNAL(signalWidthChanged(int)), this, SLOT(slotWidthChanged(int)));
    connect(drawButton, SIGNAL(toggled(bool)), this, SLOT(slotDrawButtonToggled(bool)));
    connect(m_panel, SIGNAL(signalFontValueChanged(int)), this, SLOT(slotFontValueChanged(int)));
    connect(m_panel, SIGNAL(signalUnitTypeChanged(int)), this, SLOT(slotUnitChanged(int)));
    connect(MvDeviceSetManager::getInstance(), SIGNAL(signalDeviceSetModified(int)), this,
            SLOT(slotDeviceSetModified(int)));
    if (m_tool)
        connect(m_tool, SIGNAL(resetButtonClicked()), m_panel, SLOT(slotResetSettings()));
    m_unitList = units;
}

MvGsManipMeasure::~MvGsManipMeasure() = default;

QPoint MvGsManipMeasure::magnifierOffset() const
{
    return m_magnifier->offset();
}

void MvGsManipMeasure::createMagnifierAt(const QPointF& position)
{
    createLocalMagnifier(position, m_magnifier->size(), m_magnifier->scale(), true, true, magnifierOffset());
}

void MvGsManipMeasure::activateTool(QToolButton* drawButton)
{
    m_panel->setAllowedUnits(m_unitList, areaUnits());
    // Each activation puts the panel back to the automatic unit; selecting a stored object later
    // replaces it with that object's "ut".
    m_panel->setUnitType(UnitAuto);
    m_editor->setCursor(m_crossCursor);
    if (drawButton) {
        // Without the blocker, checking the button would emit toggled and run
        // slotDrawButtonToggled, which would set the override manipulator from inside the
        // activation. Signals return at the closing brace.
        const QSignalBlocker block(drawButton);
        drawButton->setChecked(true);
    }
    // The pointer is taken from screen to view to scene to editor coordinates, which needs a view;
    // the first one is used. With no scene or view the magnifier is left to hoverEnterEvent or
    // showConstruction.
    if (!isLocalMagnifier() && m_editor->scene() && !m_editor->scene()->views().isEmpty()) {
        QGraphicsView* view = m_editor->scene()->views().first();
        const QPointF scenePos = view->mapToScene(view->mapFromGlobal(QCursor::pos()));
        createMagnifierAt(m_editor->mapFromScene(scenePos));
        showLocalMagnifier(true);
    }
}

bool MvGsManipMeasure::deactivateTool(QToolButton* drawButton)
{
    // Blocked for the same reason as in activateTool: the toggled signal would otherwise call
    // restoreOverrideManipulator during the deactivation.
    if (drawButton) {
        const QSignalBlocker block(drawButton);
        drawButton->setChecked(false);
    }
    if (isLocalMagnifier())
        removeLocalMagnifier();
    MvGsObject* item = construction();
    if (!item)
        return false;
    // The item is deselected before it is deleted so that the editor does not keep it as its
    // current object. Clearing the selection can reach slotCurrentObjectChangedInEditor, which
    // forgets the construction; the local pointer still holds the item for the delete.
    if (m_editor->getCurrentObject() == item)
        m_editor->setCurrentObject(nullptr, false);
    delete item;
    // Without this, construction() would go on returning the deleted item.
    forgetConstruction();
    return true;
}

// Needs a registered tool, because m_descriptor is not tested here; callers check isRegistered()
// or the descriptor first.
QVariant MvGsManipMeasure::value(const RkParamKeyframeVector& values, const char* name) const
{
    return m_descriptor->getValue(values, QLatin1String(name));
}

int MvGsManipMeasure::getGsObjectFlags(RkGsObject* object)
{
    // An object of another type gets no flags at all, whereas a null object passes on and gets the
    // base flags plus the snapshot flag.
    if (object && object->type() != m_type)
        return 0;
    return RkGsManipulator::getGsObjectFlags(object) | FlagBurnIntoSnapshot;
}

QStringList MvGsManipMeasure::getObjectTypeNames()
{
    return {typeName()};
}

QString MvGsManipMeasure::getObjectTypeName(int) const
{
    return typeName();
}

QList<QVariant> MvGsManipMeasure::getCalculatedValues(const QStringList& names, const RkKernelObjectData* object,
                                                      QStringList& units)
{
    if (m_clearsUnits)
        units.clear();
    QList<QVariant> values;
    // One value and one unit are added per name, even when the name is unknown: that gives an
    // invalid value and an empty unit, so the entries added here stay paired.
    for (const QString& name : names) {
        QString unit;
        values << getCalculatedObjectValue(name, object, unit);
        units << unit;
    }
    return values;
}

void MvGsManipMeasure::activate()
{
    activateTool(drawButtonApplies() ? m_drawButton : nullptr);
}

void MvGsManipMeasure::deactivate()
{
    // After a discarded construction the units on offer stay.
    if (!deactivateTool(drawButtonApplies() ? m_drawButton : nullptr) && !m_editor->getCurrentObject())
        m_panel->setAllowedUnits(QList<int>(), false);
}

double MvGsManipMeasure::umOfVector(const QPointF& pixels)
{
    // Live frames shown over a captured medium measure with the live calibration.
    if (!RkShownCalibration::isCalibrated())
        return -1;
    // Each axis is scaled before the length is taken, which keeps non-square pixels right. With 1
    // micrometre per pixel across and 2 down, the vector (6, 4) becomes (6, 8) and measures 10.
    const QSizeF um = RkShownCalibration::umForPixels(pixels.x(), pixels.y());
    return std::hypot(um.width(), um.height());
}

double MvGsManipMeasure::umOfArea(double squarePixels)
{
    if (!RkShownCalibration::isCalibrated())
        return -1;
    const QSizeF um = RkShownCalibration::umPerPixel();
    // With pixels of 0.5 by 2 micrometres, 100 square pixels give 100 square micrometres. The -1
    // returned above without a calibration is refused later by hasValue.
    return squarePixels * um.width() * um.height();
}

double MvGsManipMeasure::pixelAspect()
{
    const QSizeF um = RkShownCalibration::umPerPixel();
    // The ratio is formed only when calibrated, so missing scales are never divided. Pixels 1
    // micrometre wide and 2 high give 2.
    return RkShownCalibration::isCalibrated() ? um.height() / um.width() : 1.0;
}

QPolygonF MvGsManipMeasure::polygonOf(const QVariant& nodes)
{
    // Both the floating-point and the whole-pixel polygon types are accepted; any other type, an
    // invalid variant included, gives an empty polygon.
    if (nodes.userType() == qMetaTypeId<QPolygonF>())
        return nodes.value<QPolygonF>();
    if (nodes.userType() == qMetaTypeId<QPolygon>())
        return QPolygonF(nodes.value<QPolygon>());
    return QPolygonF();
}

int MvGsManipMeasure::itemUnit() const
{
    const int unit = m_panel->getUnitType();
    // The panel may still show a unit that this tool does not offer, for example one set for
    // another tool; that unit counts as automatic here.
    return m_unitList.contains(unit) ? unit : UnitAuto;
}

// The -1 that stands for "no value" fails both comparisons, for areas too, and the finite test
// rejects NaN and infinity.
bool MvGsManipMeasure::hasValue(double um, int nameIndex) const
{
    // An area of 0 is a value; a length of 0 (or an uncalibrated medium) is not.
    return std::isfinite(um) && (um > 0 || (um == 0 && isAreaValue(nameIndex)));
}

QVariant MvGsManipMeasure::convertedValue(double um, int nameIndex, int code, QString& unit) const
{
    // The invalid variant is what the string getters test for, so a missing value becomes an empty
    // string and not a formatted -1.
    if (!hasValue(um, nameIndex))
        return QVariant();
    return m_panel->convertUmToUnit(um, isAreaValue(nameIndex), code, unit, m_unitList);
}

QVariant MvGsManipMeasure::getCalculatedValue(const QString& name, const RkGsObject* object, QString& unit)
{
    unit.clear();
    // The position of the name is what measureOf and isAreaValue receive. The order of the names
    // given to the constructor is therefore a contract with the derived class, and reordering them
    // there changes which value is measured.
    const int index = m_valueNames.indexOf(name);
    if (!isRegistered() || index < 0 || !object || object->type() != m_type)
        return QVariant();
    return convertedValue(measureOf(object, index), index, itemUnit(), unit);
}

QString MvGsManipMeasure::getCalculatedValueAsString(const QString& name, const RkGsObject* object)
{
    QString unit;
    // The value getter serves as the check: once it returns something valid, the name is known and
    // the object has the right type, so the index below cannot be negative.
    if (!getCalculatedValue(name, object, unit).isValid())
        return QString();
    const int index = m_valueNames.indexOf(name);
    return m_panel->formatUmValue(measureOf(object, index), isAreaValue(index), itemUnit(), m_unitList);
}

QVariant MvGsManipMeasure::getCalculatedObjectValue(const QString& name, const RkKernelObjectData* object,
                                                    QString& unit)
{
    unit.clear();
    const int index = m_valueNames.indexOf(name);
    if (!isRegistered() || index < 0 || !object)
        return QVariant();
    // The keyframes at the current frame are used, so an animated object reports its size at the
    // frame shown. The unit comes from the record, which makes the result independent of the
    // panel's present setting.
    const RkParamKeyframeVector values = object->getKeyframesAt(m_kernelData->getCurrentFrame());
    return convertedValue(measureOf(values, index), index, value(values, "ut").toInt(), unit);
}

QString MvGsManipMeasure::getCalculatedValueAsString(const QString& name, const RkKernelObjectData* object)
{
    QString unit;
    if (!getCalculatedObjectValue(name, object, unit).isValid())
        return QString();
    const int index = m_valueNames.indexOf(name);
    const RkParamKeyframeVector values = object->getKeyframesAt(m_kernelData->getCurrentFrame());
    return m_panel->formatUmValue(measureOf(values, index), isAreaValue(index), value(values, "ut").toInt(),
                                  m_unitList);
}

void MvGsManipMeasure::startConstruction(MvGsObject* item, Qt::PenStyle style)
{
    item->setName(typeName());
    item->setLabelVisible(true);
    styleItem(item, m_panel->getColor(), m_panel->getLineWidth(), m_panel->getFontSize());
    // Has to follow styleItem, which sets a solid pen and would overwrite the requested style.
    item->setPenStyle(style, m_panel->getLineWidth());
}

void MvGsManipMeasure::showConstruction(MvGsObject* item, const QPointF& at, bool makeCurrent)
{
    item->ensureLabelVisible();
    // An unfinished item has no kernel record yet; storeNewObject allows the trash button once it
    // has an index.
    item->allowTrashVisible(false);
    if (makeCurrent)
        m_editor->setCurrentObject(item, false);
    if (!isLocalMagnifier())
        createMagnifierAt(at);
}

QPoint MvGsManipMeasure::limitTopLeft() const
{
    const iRKKernelImage* image = m_kernelData->getImage();
    // With a limit starting at (100, 50), an item at (20, 30) is stored at (120, 80), and
    // applyShape takes the same corner off again. Without an image the two positions are equal.
    return image ? image->getLimit().topLeft() : QPoint(0, 0);
}

void MvGsManipMeasure::styleItem(MvGsObject* item, const QColor& color, int width, int fontSize)
{
    QString calibrationName;
    const RkCalibData calibration = m_kernelData->getCurrentCalibData(calibrationName);
    const int imageWidth = m_kernelData->getCurrentImageSize().width();
    item->setColor(color);
    item->setPenStyle(Qt::SolidLine, width);
    item->setLabelFontPixSize(fontSize);
    // The step is the number of image pixels per calibration unit: 2000 pixels over a frame width
    // of 500 give 4. A frame width of 0.001 or less counts as uncalibrated and gives 0, which also
    // avoids dividing by zero.
    item->setStep(calibration.frameWidth > 0.001 ? imageWidth / calibration.frameWidth : 0.0, calibration.unit);
    item->adjustScale(m_editor->scale());
}

void MvGsManipMeasure::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    QPointF centre = event->pos();
    updateLocalMagnifier(centre, event->scenePos(), QSize());
    // The drawing takes the position from the event again, not from the variable handed to the
    // magnifier, so it stays on the pointer.
    followPointer(event->pos());
    event->accept();
}

void MvGsManipMeasure::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    QPointF centre = event->pos();
    updateLocalMagnifier(centre, event->scenePos(), QSize());
    followPointer(event->pos());
    event->accept();
}

void MvGsManipMeasure::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    if (isLocalMagnifier())
        showLocalMagnifier(true);
    else
        createMagnifierAt(event->pos());
    MvGsObject* item = construction();
    // An item that is neither current nor found in the editor is no longer there to be drawn on.
    // Its pointer is dropped without a delete.
    if (item && m_editor->getCurrentObject() != item && !m_editor->isGsObjectFound(item))
        forgetConstruction();
}

void MvGsManipMeasure::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    showLocalMagnifier(false);
}

void MvGsManipMeasure::storeNewObject(MvGsObject* item)
{
    // The new index is one above the highest in use, so gaps are not filled: 1, 2 and 5 lead to 6.
    // The first object gets 1.
    const int index = m_objects.isEmpty() ? 1 : m_objects.lastKey() + 1;
    // Entered before the command is pushed, because slotObjectCreatedInKernel skips an index that
    // is already in the map; otherwise a second item could be made for the same object.
    m_objects.insert(index, item);
    item->setName(getObjectTypeName(index) + QString::number(index));
    item->allowTrashVisible(true);

    RkParamKeyframeVector values = m_descriptor->createKeyframeVector();
    m_descriptor->setValue(values, QStringLiteral("vis"), true);
    m_descriptor->setValue(values, QStringLiteral("col"), item->getColor());
    m_descriptor->setValue(values, QStringLiteral("dispv"), valueNameOf(item));
    // toPoint rounds to the nearest whole pixel, so an item at (10.6, 4.2) is stored as (11, 4)
    // plus the corner.
    m_descriptor->setValue(values, QStringLiteral("pos"), item->pos().toPoint() + limitTopLeft());
    m_descriptor->setValue(values, QStringLiteral("hid"), false);
    // Frame -1 marks a value that belongs to no particular frame, as for the objects without
    // animation in gsObjectChangedShape.
    values[kShapeParam] = RkParamKeyframe(-1, shapeOf(item));
    m_descriptor->setValue(values, QStringLiteral("w"), item->getPenWidth());
    m_descriptor->setValue(values, QStringLiteral("fs"), item->getLabelFontPixSize());
    m_descriptor->setValue(values, QStringLiteral("ut"), m_panel->getUnitType());
    auto* object = new RkKernelObjectData(values, m_descriptor->getKeyframeTypes(), 0);
    pushBlocked(new CmdCreateObject(m_type, index, object));
    changeAnimationGsObject(item, m_kernelData->getMediaInfo().isVideoFile(), false, false);
    showStoredValue(item);
}

void MvGsManipMeasure::showStoredValue(RkGsObject* item)
{
    // The drawn shape is stored in whole pixels: the label shows the stored value, as the data
    // table and a reloaded image do, not the one of the pointer's sub-pixel position.
    updateDisplayValue(item, valueNameOf(item), true, true);
}

void MvGsManipMeasure::gsObjectChangedShape(RkGsObject* object)
{
    if (!object || object->type() != m_type || !isRegistered())
        return;
    // An item still under construction has no index, so its shape changes push nothing.
    const int index = getObjectIdx(object);
    if (index < 0)
        return;
    // Just the position and shape slots are filled, so the command carries no colour, width, font
    // size or unit.
    RkParamKeyframeVector values(m_type, 9);
    const RkKernelObjectData* kernelObject = m_kernelData->getObject(m_type, index);
    // Moving an animated object at frame 40 writes keyframes for frame 40; an object that is not
    // animated has its default values changed through frame -1.
    const qint64 frame = kernelObject && kernelObject->isAnimated() ? qint64(m_kernelData->getCurrentFrame()) : -1;
    values[ParamPos] = RkParamKeyframe(frame, object->pos().toPoint() + limitTopLeft());
    values[kShapeParam] = RkParamKeyframe(frame, shapeOf(object));
    // The values above are already taken, so whatever an override does to the item here does not
    // enter this command.
    beforeShapePush(object);
    pushBlocked(new CmdChangeObject(m_type, index, values, false));
    showStoredValue(object);
}

void MvGsManipMeasure::recreateGraphicsObjects(QPoint offset, qint64 frame, bool all)
{
    if (!isRegistered())
        return;
    const RkKernelData::ObjectMap& objects = m_kernelData->getObjectsOfType(m_type);
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        const RkKernelObjectData* object = it.value();
        auto* item = static_cast<MvGsObject*>(m_objects.value(it.key()));
        // Objects that are not animated look the same at every frame, so they are placed again
        // only when all is set.
        if (!object || !item || !(all || object->isAnimated()))
            continue;
        // A negative frame asks for the default keyframes, which is how the change of camera mode
        // redraws everything.
        const RkParamKeyframeVector values = frame < 0 ? object->getDefaultKeyframes() : object->getKeyframesAt(frame);
        applyShape(item, values, offset);
        updateDisplayValue(item, value(values, "dispv").toString(), true, true);
        item->setLabelVisible(true);
    }
    m_editor->update();
}

void MvGsManipMeasure::editGsObject(RkGsObject*, QPoint)
{
    if (m_tool)
        m_tool->slotActivate(true);
}

const QCursor& MvGsManipMeasure::getCursor() const
{
    return m_crossCursor;
}

void MvGsManipMeasure::slotCurrentObjectChangedInEditor(const RkGsObject* aGsObj)
{
    if (!aGsObj) {
        // Clearing the selection ends a gesture's hold on its item. The pointer is only forgotten,
        // since deleting is left to deactivateTool.
        forgetConstruction();
        return;
    }
    if (aGsObj->type() != m_type)
        return;
    m_panel->setAllowedUnits(m_unitList, areaUnits());
    setPanelFromGsObject(aGsObj, getObjectIdx(aGsObj));
}

void MvGsManipMeasure::setPanelFromGsObject(const RkGsObject* object, int index)
{
    // The stored record takes precedence. An item without one, such as a line being drawn,
    // supplies colour, width and font size itself, and the panel's unit is left as it is.
    if (const RkKernelObjectData* data = m_kernelData->getObject(m_type, index)) {
        setPanelFromObjectData(data);
        return;
    }
    const auto* item = static_cast<const MvGsObject*>(object);
    m_panel->setColor(item->getColor());
    m_panel->setLineWidth(item->getPenWidth());
    m_panel->setFontSize(item->getLabelFontPixSize());
}

void MvGsManipMeasure::setPanelFromObjectData(const RkKernelObjectData* object)
{
    if (!object || !m_descriptor)
        return;
    const RkParamKeyframeVector values = object->getKeyframesAt(m_kernelData->getCurrentFrame());
    m_panel->setColor(colorFromVariant(value(values, "col")));
    m_panel->setLineWidth(value(values, "w").toInt());
    m_panel->setFontSize(value(values, "fs").toInt());
    m_panel->setUnitType(value(values, "ut").toInt());
}

void MvGsManipMeasure::slotObjectCreatedInKernel(int aType, int aIdx, const RkKernelObjectData* aData)
{
    // Ignores objects this tool has just stored itself, as they already have an item. What remains
    // are records from elsewhere, such as a redone creation, which need a new one.
    if (aType != m_type || !aData || slotsBlocked() || m_objects.contains(aIdx) || !isRegistered())
        return;
    const RkParamKeyframeVector values = aData->getDefaultKeyframes();
    MvGsObject* item = createItemFor(aIdx);
    item->setName(getObjectTypeName(aIdx) + QString::number(aIdx));
    styleItem(item, colorFromVariant(value(values, "col")), value(values, "w").toInt(), value(values, "fs").toInt());
    applyShape(item, values, limitTopLeft());
    item->setVisible(value(values, "vis").toBool());
    item->setAlwaysHidden(value(values, "hid").toBool());
    m_objects.insert(aIdx, item);
    updateDisplayValue(item, value(values, "dispv").toString(), true, true);
    if (m_editor->getCurrentObject() == item)
        setPanelFromObjectData(aData);
    m_editor->update();
}

void MvGsManipMeasure::slotObjectChangedInKernel(int aType, int aIdx, const RkKernelObjectData* aData)
{
    if (slotsBlocked() || aType != m_type || !aData || !isRegistered())
        return;
    auto* item = static_cast<MvGsObject*>(m_objects.value(aIdx));
    if (!item)
        return;
    // Read at the current frame, so that a change to an animated object shows the item where it
    // belongs now and not at its default place.
    const RkParamKeyframeVector values = aData->getKeyframesAt(m_kernelData->getCurrentFrame());
    applyShape(item, values, limitTopLeft());
    item->setVisible(value(values, "vis").toBool());
    item->setAlwaysHidden(value(values, "hid").toBool());
    item->setColor(colorFromVariant(value(values, "col")));
    // Width and font size too, so an undone width or font change shows at once.
    item->setPenStyle(Qt::SolidLine, value(values, "w").toInt());
    item->setLabelFontPixSize(value(values, "fs").toInt());
    updateDisplayValue(item, value(values, "dispv").toString(), true, true);
    item->setLabelVisible(true);
    if (m_editor->getCurrentObject() == item)
        setPanelFromObjectData(aData);
    m_editor->update();
}

void MvGsManipMeasure::slotCurrentResChangedByCameraInKernel(QSize aOldRes, QSize aNewRes)
{
    const QTransform carry = RkPixelCarry::map(aOldRes, aNewRes);
    if (carry.isIdentity() || !isRegistered())
        return;
    // The shape is a vector or a set of nodes relative to "pos", so it must be scaled but not
    // shifted. With a factor of 0.5 and a shift of 10, a position of 100 goes to 60 while a length
    // of 40 goes to 20.
    const QTransform linear(carry.m11(), carry.m12(), carry.m21(), carry.m22(), 0.0, 0.0);
    // Line widths follow the picture's width; the label keeps the size the user set, in the
    // picture's pixels, at every mode.
    const double widthRatio = aOldRes.width() > 0 ? double(aNewRes.width()) / aOldRes.width() : 1.0;
    // The map is a copy but its values are pointers, so update() below still changes the kernel's
    // own objects.
    const RkKernelData::ObjectMap objects = m_kernelData->getObjectsOfType(m_type);
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        RkKernelObjectData* object = it.value();
        // An object without an item is not this tool's to carry.
        if (!object || !m_objects.contains(it.key()))
            continue;
        const RkParamKeyframeVector values = object->getDefaultKeyframes();
        const QPoint pos = values[ParamPos].getValue().toPoint();
        const QVariant shape = values[kShapeParam].getValue();
        const bool pointShape = shape.type() == QVariant::Point;
        // Stored places are whole pixels: an object still where the last change put it goes on
        // from that change's exact place, so that a way there and back ends where it began.
        QPointF fromPos = pos;
        QVariant fromShape = shape;
        const auto last = m_carried.constFind(it.key());
        // For example, a position of 101 halved is stored as 51 with 50.5 kept as exact; doubling
        // the exact place returns 101, where the stored one would give 102. If the object was
        // moved in between, the stored place no longer matches and the calculation starts from it.
        // Node shapes keep an exact position only.
        if (last != m_carried.cend() && last->pos == pos && (!pointShape || last->shape == shape.toPoint())) {
            fromPos = last->exactPos;
            if (pointShape)
                fromShape = last->exactShape;
        }
        const QPointF exactPos = carry.map(fromPos);
        const QVariant carriedPoints = carriedShape(fromShape, linear);
        Carried place;
        place.pos = QPoint(qRound(exactPos.x()), qRound(exactPos.y()));
        if (pointShape) {
            place.exactShape = linear.map(fromShape.toPointF());
            place.shape = carriedPoints.toPoint();
        }
        place.exactPos = exactPos;
        m_carried.insert(it.key(), place);
        RkParamKeyframeVector update(m_type, 9);
        // The original frame numbers are kept, so the update replaces the default values instead
        // of adding keyframes at another frame.
        update[ParamPos] = RkParamKeyframe(values[ParamPos].getFrame(), place.pos);
        update[kShapeParam] = RkParamKeyframe(values[kShapeParam].getFrame(), carriedPoints);
        // The lower bound keeps thin lines visible: a width of 1 at a ratio of 0.25 would round to
        // 0.
        const RkParamKeyframe width(values[kWidthParam].getFrame(),
                                    qMax(1, qRound(values[kWidthParam].getValue().toInt() * widthRatio)));
        update[kWidthParam] = width;
        // Written straight to the record with no command pushed here, so a change of camera mode
        // does not add an undo step of its own.
        object->update(update);
        auto* item = static_cast<MvGsObject*>(m_objects.value(it.key()));
        item->setPenStyle(Qt::SolidLine, width.getValue().toInt());
        item->setLabelFontPixSize(values[kFontSizeParam].getValue().toInt());
    }
    // Placed once after the loop, when every record has its new values: frame -1 selects the
    // defaults just written, and true includes the objects that are not animated.
    recreateGraphicsObjects(limitTopLeft(), -1, true);
}

void MvGsManipMeasure::slotFrameReadyStopInKernel(qint64 aFrame)
{
    if (slotsBlocked())
        return;
    recreateGraphicsObjects(limitTopLeft(), aFrame, theCurrentViewAnimated);
}

void MvGsManipMeasure::applyToSelection(const QString& macroText, const char* param, const QVariant& newValue,
                                        const std::function<void(MvGsObject*)>& action)
{
    if (!isRegistered())
        return;
    const QList<RkGsObject*> selected = m_editor->getSelectedObjects();
    bool changes = false;
    for (const RkGsObject* object : selected) {
        changes = changes
                  || (object->type() == m_type && getGsObjectParamValue(object, QLatin1String(param)) != newValue);
    }
    // No macro without a change of an own object: it would leave an empty undo entry.
    if (!changes)
        return;
    // Counts the whole selection, foreign types included. With a single object the action runs
    // without a macro around it.
    const bool macro = selected.size() > 1;
    if (macro)
        m_undoStack->beginMacro(macroText);
    for (RkGsObject* object : selected) {
        // A selection may mix objects of several tools. Each tool handles its own type, and the
        // cast below relies on this test.
        if (object->type() == m_type)
            action(static_cast<MvGsObject*>(object));
    }
    if (macro)
        m_undoStack->endMacro();
}

void MvGsManipMeasure::slotColorSelected(const QColor& aColor)
{
    applyToSelection(tr("Objects color change"), "col", aColor,
                     [&](MvGsObject* item) { setGsObjectParamValue(item, ParamColor, aColor); });
}

void MvGsManipMeasure::slotWidthChanged(int aWidth)
{
    applyToSelection(tr("Objects width change"), "w", aWidth, [&](MvGsObject* item) {
        item->setPenStyle(Qt::SolidLine, aWidth);
        setGsObjectParamValue(item, QStringLiteral("w"), aWidth);
    });
}

void MvGsManipMeasure::slotFontValueChanged(int aSize)
{
    applyToSelection(tr("Objects font size change"), "fs", aSize, [&](MvGsObject* item) {
        item->setLabelFontPixSize(aSize);
        setGsObjectParamValue(item, QStringLiteral("fs"), aSize);
        item->ensureLabelVisible();
    });
}

void MvGsManipMeasure::slotUnitChanged(int aUnit)
{
    applyToSelection(tr("Objects unit type change"), "ut", aUnit, [&](MvGsObject* item) {
        setGsObjectParamValue(item, QStringLiteral("ut"), aUnit);
        // Comes after the parameter is set, because the kernel getters read the unit from the
        // stored "ut". The geometry does not change, just the text of the label.
        updateDisplayValue(item, valueNameOf(item), true, true);
        item->ensureLabelVisible();
    });
}

void MvGsManipMeasure::slotDrawButtonToggled(bool aChecked)
{
    // A derived tool can disclaim the button for its present state; without this test it would
    // take or release the editor on a toggle meant for another tool.
    if (!drawButtonApplies())
        return;
    if (aChecked)
        m_editor->setOverrideManipulator(this);
    else
        m_editor->restoreOverrideManipulator();
}

void MvGsManipMeasure::slotDeviceSetModified(int aFlags)
{
    // This branch returns before the calibration test, so a notice that carries both kinds of flag
    // only adjusts the tool's availability.
    if (aFlags & (MvDeviceSetManager::SetActivated | MvDeviceSetManager::SetRemoved)) {
        if (!m_tool)
            return;
        // An active camera takes precedence and enables the tool. Without one, the tool is
        // disabled for the one media type compared here and otherwise left in its present state.
        if (MvDeviceSetManager::getInstance()->getActiveCamera())
            m_tool->setEnabled(true, false);
        else if (m_kernelData->getMediaInfo().getParameter(RkMediaInfo::ParamMediaType).toInt() == 51)
            m_tool->setEnabled(false, true);
        return;
    }
    if (aFlags & (MvDeviceSetManager::CalibrationChanged | MvDeviceSetManager::ObjectiveChanged)) {
        // Shapes are stored in pixels, so a new calibration changes the values without touching
        // any record, and refreshing the labels is enough. qAsConst keeps the loop from detaching
        // the shared map.
        for (RkGsObject* item : qAsConst(m_objects))
            updateDisplayValue(item, getValueNameToDisplay(item), true, true);
    }
}
