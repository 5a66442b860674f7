/*
 * Carries out undoable edits of the kernel's object registry. Each command decides in its
 * constructor whether it can run, and one that cannot does nothing in redo and undo. Creating and
 * removing move an object in and out of the registry, with m_applied recording which side must
 * delete it. The other commands look their object up by type and index at each run and write
 * keyframes into it. Successful changes are announced through the signal center, so views follow
 * undo as they follow redo.
 */
#include "rkobjectcommands.h"

#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rksignalcenter.h"

#include <QObject>

namespace {

constexpr unsigned kSwitchSlot = 0;
constexpr unsigned kShownValueSlot = 2;

// Enters the object into the registry and announces it; false for an unknown type.
bool enterObject(RkKernelData* kernel, RkSignalCenter* center, int type, int index, RkKernelObjectData* object)
{
    // For an unknown type the reference is to a shared null map, which must not be written to.
    RkKernelData::ObjectMap& objects = kernel->getObjectsOfType(type);
    if (RkKernelData::isNullMap(objects))
        return false;
    objects.insert(index, object);
    kernel->notePlace(object, type, index);
    // Sent last, so receivers already find the object in the registry.
    center->emitSignalObjectCreated(type, index, object);
    return true;
}

// False when the registry did not hold the object.
bool takeOutObject(RkKernelData* kernel, RkSignalCenter* center, int type, int index)
{
    RkKernelData::ObjectMap& objects = kernel->getObjectsOfType(type);
    if (RkKernelData::isNullMap(objects) || !objects.contains(index))
        return false;
    // Sent while the object can still be looked up; the second signal follows once it is gone. The
    // object itself is not deleted, as the calling command keeps it.
    center->emitSignalObjectBeforeRemove(type, index);
    // Has to read the object from the map before the entry is removed.
    kernel->forgetPlace(objects.value(index));
    objects.remove(index);
    center->emitSignalObjectRemoved(type, index);
    return true;
}

// A keyframe at the current frame into one slot of the object; false when there is no such slot.
bool writeSlot(RkKernelData* kernel, RkKernelObjectData* object, unsigned slot, const QVariant& value)
{
    if (!object || int(slot) >= object->getSize())
        return false;
    // The vector has the object's full size, but only this one slot is filled.
    RkParamKeyframeVector keyframes(object->getType(), object->getSize());
    keyframes[slot] = RkParamKeyframe(kernel->getCurrentFrame(), value);
    return object->update(keyframes);
}

} // namespace

// --- CmdCreateObject ------------------------------------------------------------------------

CmdCreateObject::CmdCreateObject(int type, int index, RkKernelObjectData* object)
    : RkKernelCommand(QObject::tr("Create object")), m_object(object), m_type(type), m_index(index)
{
    // A taken place stops the command. The destructor then leaves the object alone, so it stays
    // with whoever passed it in.
    m_commandOk = m_kernelData->getObject(type, index) == nullptr;
}

CmdCreateObject::~CmdCreateObject()
{
    // Deletes an object that was never entered or was undone. The registry is asked as well, so an
    // object it holds is not freed under it.
    if (m_commandOk && !m_applied && m_kernelData->getObject(m_type, m_index) != m_object)
        delete m_object;
}

void CmdCreateObject::redo()
{
    // Entering fails for an unknown type; m_applied then stays false and the destructor still
    // frees the object.
    if (m_commandOk)
        m_applied = enterObject(m_kernelData, m_signalCenter, m_type, m_index, m_object);
}

void CmdCreateObject::undo()
{
    // Compares pointers, so another object that has since come to this type and index is not taken
    // out. A successful removal turns m_applied to false and gives the object back to this
    // command.
    if (m_commandOk && m_applied && m_kernelData->getObject(m_type, m_index) == m_object)
        m_applied = !takeOutObject(m_kernelData, m_signalCenter, m_type, m_index);
}

// --- CmdRemoveObject ------------------------------------------------------------------------

CmdRemoveObject::CmdRemoveObject(int type, int index)
    : RkKernelCommand(QObject::tr("Remove object")), m_type(type), m_index(index)
{
    m_object = m_kernelData->getObject(type, index);
    m_commandOk = m_object != nullptr;
}

CmdRemoveObject::~CmdRemoveObject()
{
    // Here applied means taken out, the reverse of creating: after an undo the registry has the
    // object and it must live on.
    if (m_applied && m_kernelData->getObject(m_type, m_index) != m_object)
        delete m_object;
}

void CmdRemoveObject::redo()
{
    if (m_commandOk && m_kernelData->getObject(m_type, m_index) == m_object)
        m_applied = takeOutObject(m_kernelData, m_signalCenter, m_type, m_index);
}

void CmdRemoveObject::undo()
{
    if (!m_commandOk || !m_applied)
        return;
    enterObject(m_kernelData, m_signalCenter, m_type, m_index, m_object);
    // Gives up ownership; the destructor would otherwise count the object as still taken out.
    m_applied = false;
}

// --- CmdChangeObject ------------------------------------------------------------------------

CmdChangeObject::CmdChangeObject(int type, int index, const RkParamKeyframeVector& keyframes, bool canMerge)
    : RkKernelCommand(QObject::tr("Change object")), m_keyframes(keyframes), m_type(type), m_index(index)
{
    m_commandOk = m_kernelData->getObject(type, index) != nullptr;
    m_canMerge = m_commandOk && canMerge;
}

void CmdChangeObject::exchange()
{
    if (!m_commandOk || !isTypeKnown(m_type))
        return;
    // Looked up afresh instead of keeping a pointer, so an object removed in the meantime means no
    // change.
    RkKernelObjectData* object = m_kernelData->getObject(m_type, m_index);
    if (object && object->update(m_keyframes))
        m_signalCenter->emitSignalObjectChanged(m_type, m_index, object);
}

void CmdChangeObject::redo()
{
    exchange();
}

void CmdChangeObject::undo()
{
    exchange();
}

bool CmdChangeObject::mergeMeWith(QUndoCommand* other)
{
    const auto* change = dynamic_cast<const CmdChangeObject*>(other);
    return change && m_commandOk && isTypeKnown(m_type) && change->m_index == m_index;
}

// --- CmdEnableFilter ------------------------------------------------------------------------

CmdEnableFilter::CmdEnableFilter(int type, int index, bool on)
    : RkKernelCommand(QObject::tr("Enable/Disable filter")), m_on(on), m_type(type), m_index(index)
{
    m_commandOk = m_kernelData->getObject(type, index) != nullptr;
}

void CmdEnableFilter::apply(bool on)
{
    if (!m_commandOk)
        return;
    RkKernelObjectData* object = m_kernelData->getObject(m_type, m_index);
    // The change is announced only if the object exists and has the slot.
    if (writeSlot(m_kernelData, object, kSwitchSlot, on))
        m_signalCenter->emitSignalObjectChanged(m_type, m_index, object);
}

void CmdEnableFilter::redo()
{
    apply(m_on);
}

void CmdEnableFilter::undo()
{
    apply(!m_on);
}

// --- CmdShowObjectValue ---------------------------------------------------------------------

CmdShowObjectValue::CmdShowObjectValue(int type, int index, const QString& valueName)
    : RkKernelCommand(QObject::tr("Change displayed value")), m_newName(valueName), m_type(type), m_index(index)
{
    const RkKernelObjectData* object = m_kernelData->getObject(type, index);
    m_commandOk = object != nullptr;
    // Needs at least three parameters. With fewer, or with no keyframe there, the old name stays
    // empty and undo sends that empty name.
    if (object && int(kShownValueSlot) < object->getSize()) {
        const RkParamKeyframe shown = object->getKeyframe(kShownValueSlot, m_kernelData->getCurrentFrame());
        if (!shown.isNull())
            m_oldName = shown.getValue().toString();
    }
}

void CmdShowObjectValue::apply(const QString& valueName)
{
    if (!m_commandOk)
        return;
    // The result is not asked for: the signal goes out even when the object has no such slot,
    // unlike in CmdEnableFilter.
    writeSlot(m_kernelData, m_kernelData->getObject(m_type, m_index), kShownValueSlot, valueName);
    m_signalCenter->emitSignalObjectShowValue(m_type, m_index, valueName);
}

void CmdShowObjectValue::redo()
{
    apply(m_newName);
}

void CmdShowObjectValue::undo()
{
    apply(m_oldName);
}
