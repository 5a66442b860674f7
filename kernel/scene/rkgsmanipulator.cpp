// The manipulator base: its defaults for the tool interface, the object lookups and value texts,
// and the kernel slots that mirror kernel changes onto the scene objects.
#include "rkgsmanipulator.h"

#include "rkgseditor.h"
#include "rkgsobject.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rkkernelobjectdatadescr.h"
#include "rkobjectcommands.h"
#include "rksignalcenter.h"

#include <QGestureEvent>
#include <QGraphicsScene>
#include <QGraphicsSceneEvent>
#include <QKeyEvent>
#include <QUndoStack>

// Connects one tool's scene objects in m_objects, keyed by kernel index, with the kernel objects
// behind them. Reads go from the scene object through kernelObjectOf to the kernel's keyframes at
// its current frame, and edits go out as undo commands. Kernel changes come back through the
// slots, which do nothing for a blocked echo where they check m_kernelSlotsBlocked. Most virtual
// defaults are neutral, so a subclass overrides just what its tool supports.
RkGsManipulator::KeyframeList RkGsManipulator::theClipboardKeyframes;
// Static, so the name last chosen in setValueNameToDisplay is shared by all manipulators, whatever
// their object type.
QString RkGsManipulator::theLastUsedValueName;
bool RkGsManipulator::theCurrentViewAnimated = false;

namespace {

const QString kDisplayValueName = QStringLiteral("dispv");

// Doubles get exactly three decimals, so 1.5 becomes "1.500"; integers stay without decimals, and
// other types use QVariant's own conversion.
QString valueText(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::Int:
        return QString::number(value.toInt());
    case QMetaType::UInt:
        return QString::number(value.toUInt());
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'f', 3);
    default:
        return value.toString();
    }
}

} // namespace

// The undo stack may be null, in which case pushCommand discards commands. It is not deleted here,
// so its owner must keep it alive as long as the manipulator uses it.
RkGsManipulator::RkGsManipulator(QObject* parent, QUndoStack* undoStack)
    : QObject(parent),
      m_editor(RkGsEditor::getInstance()),
      m_undoStack(undoStack),
      m_signalCenter(RkSignalCenter::getInstance()),
      m_kernelData(RkKernelData::getInstance()),
      m_cursor(Qt::ArrowCursor)
{
}

RkGsManipulator::~RkGsManipulator() = default;

int RkGsManipulator::getGsObjectFlags(RkGsObject*)
{
    // 0x49D contains 0x400 and 0x10 but neither 0x800 nor 0x200, so by default an object is
    // selectable and removable, can share a selection, and lacks the snapshot flag.
    return kDefaultGsObjectFlags;
}

RkGsManipulator::CustomActions RkGsManipulator::getCustomActions()
{
    return CustomActions();
}

QStringList RkGsManipulator::getAnimatedValueNames()
{
    return m_valueNames;
}

QStringList RkGsManipulator::getObjectTypeNames()
{
    return QStringList();
}

QString RkGsManipulator::getObjectTypeName(int) const
{
    return QString();
}

const QIcon& RkGsManipulator::getIconSet(const QString&)
{
    return m_icon;
}

const QIcon& RkGsManipulator::getAutoCreationIconSet(const QString&)
{
    return m_icon;
}

QVariant RkGsManipulator::getCalculatedValue(const QString&, const RkGsObject*, QString&)
{
    return QVariant();
}

// Asks for a one-name list and formats the first result with its unit: 2.5 with unit "mm" gives
// "2.500 mm". An invalid value, which the base getCalculatedValues returns, gives an empty string.
QString RkGsManipulator::getCalculatedValueAsString(const QString& name, const RkKernelObjectData* object)
{
    QStringList units;
    const QList<QVariant> values = getCalculatedValues(QStringList{name}, object, units);
    if (values.isEmpty() || values.first().isNull() || !values.first().isValid())
        return QString();
    QString text = valueText(values.first());
    if (!units.isEmpty())
        text += QLatin1Char(' ') + units.first();
    return text;
}

QString RkGsManipulator::getCalculatedValueAsString(const QString& name, const RkGsObject* object)
{
    QString unit;
    const QVariant value = getCalculatedValue(name, object, unit);
    if (value.isNull() || !value.isValid())
        return QString();
    return valueText(value) + QLatin1Char(' ') + unit;
}

// Returns one invalid value and one empty unit per name, so both lists stay parallel to names and
// callers can index them together. Whatever units held before is discarded.
QList<QVariant> RkGsManipulator::getCalculatedValues(const QStringList& names, const RkKernelObjectData*,
                                                     QStringList& units)
{
    units.clear();
    QList<QVariant> values;
    for (int i = 0; i < names.size(); ++i) {
        values.append(QVariant());
        units.append(QString());
    }
    return values;
}

RkGsManipulator::KeyframeList RkGsManipulator::getAnimation(const QString&, int, QString&)
{
    return KeyframeList();
}

bool RkGsManipulator::allObjectsNeedRecalc()
{
    return false;
}

const QString RkGsManipulator::getValueNameToDisplay(const RkGsObject* object)
{
    // An object outside m_objects has no kernel index, hence no stored name to read.
    if (getObjectIdx(object) < 0)
        return QString();
    return getGsObjectParamValue(object, ParamDisplayValue).toString();
}

RkGsObject* RkGsManipulator::getGsObject(int index)
{
    return m_objects.value(index, nullptr);
}

void RkGsManipulator::activate()
{
}

void RkGsManipulator::deactivate()
{
}

void RkGsManipulator::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->ignore();
}

void RkGsManipulator::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    event->ignore();
}

void RkGsManipulator::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    event->ignore();
}

void RkGsManipulator::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    event->ignore();
}

void RkGsManipulator::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    event->ignore();
}

void RkGsManipulator::wheelEvent(QGraphicsSceneWheelEvent* event)
{
    event->ignore();
}

void RkGsManipulator::keyPressEvent(QKeyEvent*)
{
}

void RkGsManipulator::keyReleaseEvent(QKeyEvent*)
{
}

void RkGsManipulator::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    event->ignore();
}

void RkGsManipulator::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    // Accepts, unlike the neighbouring handlers: Qt takes an accepted move as a sign that a drop
    // is possible here. The default dropEvent still ignores the drop itself.
    event->accept();
}

void RkGsManipulator::dragLeaveEvent(QGraphicsSceneDragDropEvent* event)
{
    event->ignore();
}

void RkGsManipulator::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    event->ignore();
}

void RkGsManipulator::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    event->ignore();
}

void RkGsManipulator::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    event->ignore();
}

void RkGsManipulator::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    event->ignore();
}

void RkGsManipulator::gestureEvent(QGestureEvent* event)
{
    event->ignore();
}

void RkGsManipulator::recreateGraphicsObjects(QPoint, qint64, bool)
{
}

void RkGsManipulator::gsObjectChangedShape(RkGsObject*)
{
}

void RkGsManipulator::updateDisplayValue(RkGsObject* object, const QString& name, bool fromKernel, bool repaint)
{
    // An empty name is processed only while the object still shows a text, so that the old text
    // can be replaced.
    if (object && (!name.isEmpty() || !object->getDisplayValue().isEmpty())) {
        const QString text = fromKernel ? getCalculatedValueAsString(name, kernelObjectOf(object))
                                        : getCalculatedValueAsString(name, object);
        object->setDisplayValue(text);
    }
    // A null rectangle makes QGraphicsScene repaint the whole scene.
    if (repaint && m_editor->scene())
        m_editor->scene()->update(QRectF());
}

void RkGsManipulator::contextRemoveGsObject(RkGsObject* object)
{
    removeGsObject(object);
}

// Resolves the name to an index and calls the virtual index overload, so a subclass that overrides
// that one serves both. An unknown name or a missing descriptor leaves the object unchanged.
void RkGsManipulator::setGsObjectParamValue(RkGsObject* object, const QString& name, const QVariant& value)
{
    const RkKernelObjectDataDescr* descriptor = m_kernelData->getDataDescriptor(getObjectType());
    if (!descriptor)
        return;
    const int index = descriptor->getParamIndex(name);
    if (index >= 0)
        setGsObjectParamValue(object, unsigned(index), value);
}

void RkGsManipulator::editGsObject(RkGsObject*, QPoint)
{
}

void RkGsManipulator::actionOnGsObject(RkGsObject*, QPoint, int)
{
}

int RkGsManipulator::createObjectFromContour(const RkCVSequence&, QString)
{
    return -1;
}

void RkGsManipulator::modifyObjectFromContour(const RkCVSequence&, int)
{
}

const QCursor& RkGsManipulator::getCursor() const
{
    return m_cursor;
}

// Searches the map by value, so the cost grows with the number of objects.
int RkGsManipulator::getObjectIdx(const RkGsObject* object) const
{
    if (!object)
        return -1;
    for (auto it = m_objects.cbegin(); it != m_objects.cend(); ++it) {
        if (it.value() == object)
            return it.key();
    }
    return -1;
}

const QString& RkGsManipulator::getObjectName(int index) const
{
    // The method returns a reference, so the fallback must outlive the call.
    static const QString theEmptyName;
    const RkGsObject* object = m_objects.value(index, nullptr);
    return object ? object->getName() : theEmptyName;
}

RkKernelObjectData* RkGsManipulator::kernelObjectOf(const RkGsObject* object) const
{
    // A const manipulator may still look up its objects: the type id is a constant of the tool.
    auto* self = const_cast<RkGsManipulator*>(this);
    // The type is compared first, so another tool's object is turned away without searching the
    // map.
    if (!object || object->type() != self->getObjectType())
        return nullptr;
    const int index = getObjectIdx(object);
    return index < 0 ? nullptr : m_kernelData->getObject(self->getObjectType(), index);
}

QVariant RkGsManipulator::getGsObjectParamValue(const RkGsObject* object, const QString& name) const
{
    auto* self = const_cast<RkGsManipulator*>(this);
    const RkKernelObjectDataDescr* descriptor = m_kernelData->getDataDescriptor(self->getObjectType());
    const RkKernelObjectData* data = kernelObjectOf(object);
    if (!descriptor || !data)
        return QVariant();
    return descriptor->getValue(data->getKeyframesAt(m_kernelData->getCurrentFrame()), name);
}

QVariant RkGsManipulator::getGsObjectParamValue(const RkGsObject* object, unsigned index) const
{
    const RkKernelObjectData* data = kernelObjectOf(object);
    // The index is checked against the kernel object's size before it is used on the keyframe
    // vector; a null keyframe also yields an invalid QVariant.
    if (!data || index >= unsigned(data->getSize()))
        return QVariant();
    const RkParamKeyframeVector values = data->getKeyframesAt(m_kernelData->getCurrentFrame());
    return values[index].isNull() ? QVariant() : values[index].getValue();
}

bool RkGsManipulator::isObjectAnimated(const RkGsObject* object) const
{
    const RkKernelObjectData* data = kernelObjectOf(object);
    return data && data->isAnimated();
}

bool RkGsManipulator::isObjectAnimationVisible(const RkGsObject* object) const
{
    const RkKernelObjectData* data = kernelObjectOf(object);
    return data && data->isAnimationVisible();
}

void RkGsManipulator::setValueNameToDisplay(RkGsObject* object, const QString& name)
{
    const int index = getObjectIdx(object);
    // Choosing the name already stored must not add an empty step to the undo history.
    if (index < 0 || !kernelObjectOf(object) || getValueNameToDisplay(object) == name)
        return;
    // The text is updated by hand because pushBlocked makes slotObjectShowValueInKernel ignore the
    // echo of this command.
    updateDisplayValue(object, name, true, true);
    pushBlocked(new CmdShowObjectValue(getObjectType(), index, name));
    theLastUsedValueName = name;
}

QList<QVariant> RkGsManipulator::getCalculatedValues(const QStringList& names, int index, QStringList& units)
{
    const RkKernelObjectData* data = m_kernelData->getObject(getObjectType(), index);
    // An unknown index returns an empty list and leaves units untouched, whereas the overload
    // below fills units.
    if (!data)
        return QList<QVariant>();
    return getCalculatedValues(names, data, units);
}

// Takes ownership in both cases. QUndoStack::push runs the command's redo at once; without a stack
// the command is deleted and never runs.
void RkGsManipulator::pushCommand(QUndoCommand* command)
{
    if (m_undoStack)
        m_undoStack->push(command);
    else
        delete command;
}

void RkGsManipulator::pushBlocked(QUndoCommand* command)
{
    // Restoring the earlier value instead of false keeps the slots blocked when the caller had
    // already blocked them.
    const bool wasBlocked = m_kernelSlotsBlocked;
    m_kernelSlotsBlocked = true;
    pushCommand(command);
    m_kernelSlotsBlocked = wasBlocked;
}

void RkGsManipulator::slotCalibrationChangedInKernel(const QString&, const RkCalibData& aData)
{
    const double width = m_kernelData->getCurrentImageSize().width();
    // Image pixels per calibration unit: a 1920 pixel wide image with frameWidth 10 gives 192. A
    // width of 0.001 or less gives 0 and avoids dividing by zero.
    const double step = aData.frameWidth <= 0.001 ? 0.0 : width / aData.frameWidth;
    // Iterating over a copy keeps the loop valid if a call changes m_objects.
    const QMap<int, RkGsObject*> objects = m_objects;
    for (RkGsObject* object : objects) {
        if (!kernelObjectOf(object))
            continue;
        object->setStep(step, aData.unit);
        updateDisplayValue(object, getValueNameToDisplay(object), true, true);
    }
}

void RkGsManipulator::slotObjectRemovedInKernel(int aType, int aIdx)
{
    if (m_kernelSlotsBlocked || aType != getObjectType() || !m_objects.contains(aIdx))
        return;
    // Leaves the map first, so lookups made while the editor reacts no longer find the object. The
    // editor must then drop its pointers before the delete, or m_currentObject and m_selection
    // would dangle.
    RkGsObject* object = m_objects.take(aIdx);
    if (m_editor->getCurrentObject() == object)
        m_editor->setCurrentObject(nullptr, false);
    m_editor->removeFromSelection(object);
    delete object;
    if (m_editor->scene())
        m_editor->scene()->update(QRectF());
}

void RkGsManipulator::slotObjectShowValueInKernel(int aType, int aIdx, const QString& aValName)
{
    if (m_kernelSlotsBlocked || aType != getObjectType())
        return;
    if (RkGsObject* object = m_objects.value(aIdx, nullptr))
        updateDisplayValue(object, aValName, true, true);
}

void RkGsManipulator::slotCurrentViewInKernel(int aType, int aIdx)
{
    if (m_kernelSlotsBlocked)
        return;
    // Reset first, so a negative index or an unknown view leaves the flag false and the offset at
    // (0, 0).
    theCurrentViewAnimated = false;
    QPoint offset;
    const RkKernelObjectData* view = aType >= 0 && aIdx >= 0 ? m_kernelData->getObject(aType, aIdx) : nullptr;
    const RkKernelObjectDataDescr* descriptor = m_kernelData->getDataDescriptor(aType);
    if (view && descriptor) {
        theCurrentViewAnimated = view->isAnimated();
        const RkParamKeyframeVector values = view->getKeyframesAt(m_kernelData->getCurrentFrame());
        const QPoint pos = descriptor->getValue(values, QStringLiteral("pos")).toPoint();
        const int width = descriptor->getValue(values, QStringLiteral("width")).toInt();
        const int height = descriptor->getValue(values, QStringLiteral("height")).toInt();
        // Treats pos as the centre and derives the top left corner: pos (500, 300) with size 400 x
        // 200 gives (300, 200). Integer division rounds odd sizes down, so 401 / 2 is 200.
        offset = pos - QPoint(width / 2, height / 2);
    }
    recreateGraphicsObjects(offset, m_kernelData->getCurrentFrame(), true);
}
