/*
 * Plays a measuring tool whose results a test can bend. An object's number lives in the kernel and
 * is written through undo commands, by create and change; the table reads it back through
 * getCalculatedValues, which adds the offset and applies the test's unit and validity settings.
 * The descriptor of a type is shared between registration and creation, so both agree on the
 * parameter layout.
 */
#include "measuremanipulator.h"

#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rkkernelobjectdatadescr.h"
#include "rkobjectcommands.h"

#include <QUndoStack>

namespace gridsheettest {

namespace {

// create writes this parameter by its name "value", change and the reading code by this number;
// the descriptor ties the two together.
constexpr unsigned kValueParam = 5;

RkKernelObjectDataDescr* descriptorOf(int type)
{
    static QMap<int, RkKernelObjectDataDescr*> descriptors;
    // The reference points into the map, so the assignment below also stores the new descriptor
    // for the next call.
    RkKernelObjectDataDescr*& descriptor = descriptors[type];
    if (!descriptor) {
        descriptor = new RkKernelObjectDataDescr(type, 6);
        descriptor->addDefaultParamsDescr();
        descriptor->addParamDescr(kValueParam, QStringLiteral("value"), QMetaType::Double, ParamDescr::KeyframeLinear);
    }
    return descriptor;
}

} // namespace

MeasureManipulator* registerMeasureManipulator(int type, const QString& typeName, const QStringList& names, const QString& unit)
{
    auto* made = new MeasureManipulator(type, typeName, names, unit);
    RkKernelData::getInstance()->registerObjectType(made, type);
    RkKernelData::getInstance()->registerDataDescriptor(descriptorOf(type), type);
    return made;
}

MeasureObject::MeasureObject(RkGsManipulator* manipulator, int type, const QString& name)
    : MvGsObject(manipulator, RkGsEditor::getInstance(), name), m_type(type)
{
}

MeasureManipulator::MeasureManipulator(int type, const QString& typeName, const QStringList& valueNames,
                                       const QString& unit)
    : RkGsManipulator(nullptr, nullptr), m_type(type), m_typeName(typeName), m_unit(unit)
{
    m_valueNames = valueNames;
    // A second copy, from which reset() restores the names after setValueNamesForTest.
    m_ownNames = valueNames;
}

int MeasureManipulator::getGsObjectFlags(RkGsObject*)
{
    return flags;
}

// Both lists grow in step, one entry per requested name. A stored 1.5 with offset 0.25 gives 1.75;
// a name that is unknown or listed as invalid gives a null variant and an empty unit, so positions
// still match the request.
QList<QVariant> MeasureManipulator::getCalculatedValues(const QStringList& names, const RkKernelObjectData* object,
                                                        QStringList& units)
{
    units.clear();
    QList<QVariant> values;
    const int index = m_kernelData->getObjectIdx(object);
    const double base = object ? object->getKeyframe(kValueParam, 0).getValue().toDouble() : 0;
    for (const QString& name : names) {
        const bool own = m_valueNames.contains(name) && !invalidNames.contains(name);
        values << (own ? QVariant(base + offset) : QVariant());
        // The override by value name wins, then the unit of the object index, then the
        // manipulator's own. With "mm" as own unit and "cm" for index 1, object 0 shows "mm" and
        // object 1 "cm", until an override for the name replaces both.
        units << (own ? unitOverride.value(name, unitOfObject.value(index, m_unit)) : QString());
    }
    // Values and units lose their last entry together: they still match each other, but no longer
    // the names.
    if (shortResults && !values.isEmpty()) {
        values.removeLast();
        units.removeLast();
    }
    return values;
}

QString MeasureManipulator::getCalculatedValueAsString(const QString& name, const RkKernelObjectData* object)
{
    QStringList units;
    const QList<QVariant> values = getCalculatedValues({name}, object, units);
    if (!values.first().isValid())
        return QString();
    // Three decimals and the unit: 2 in "mm" becomes "2.000 mm".
    return QString::number(values.first().toDouble(), 'f', 3) + QLatin1Char(' ') + units.first();
}

int MeasureManipulator::create(const QString& name, double value)
{
    const RkKernelData::ObjectMap& existing = m_kernelData->getObjectsOfType(m_type);
    // One past the highest index, so gaps stay open: with 0 and 2 present the next is 3.
    const int index = existing.isEmpty() ? 0 : existing.lastKey() + 1;
    RkKernelObjectDataDescr* descriptor = descriptorOf(m_type);
    RkParamKeyframeVector values = descriptor->createKeyframeVector();
    descriptor->setValue(values, QStringLiteral("vis"), true);
    descriptor->setValue(values, QStringLiteral("col"), QColor(Qt::green));
    descriptor->setValue(values, QStringLiteral("dispv"), QString());
    descriptor->setValue(values, QStringLiteral("pos"), QPoint(10, 10));
    descriptor->setValue(values, QStringLiteral("hid"), false);
    descriptor->setValue(values, QStringLiteral("value"), value);
    // The scene object first: the table asks for its name when the kernel reports the creation.
    m_objects.insert(index, new MeasureObject(this, m_type, name));
    // Pushing runs the command at once, so the kernel object is created before the index is
    // returned.
    m_undoStack->push(new CmdCreateObject(m_type, index, new RkKernelObjectData(values, descriptor->getKeyframeTypes(), 0)));
    return index;
}

// Fills in the value parameter alone; the push applies the change immediately.
void MeasureManipulator::change(int index, double value)
{
    RkParamKeyframeVector values(m_type, 6);
    values[kValueParam] = RkParamKeyframe(-1, value);
    m_undoStack->push(new CmdChangeObject(m_type, index, values, false));
}

// Restores the settings to their initial values. The undo stack pointer is left alone, so a
// fixture with a new stack has to pass it in itself.
void MeasureManipulator::reset()
{
    flags = 0x200 | 0x4 | 0x10 | 0x400;
    recalcAll = false;
    offset = 0;
    unitOverride.clear();
    invalidNames.clear();
    unitOfObject.clear();
    shortResults = false;
    m_valueNames = m_ownNames;
    m_objects.clear();
}

} // namespace gridsheettest
