// Selection and current object of the scene editor. Objects ask their manipulators for flags:
// 0x400 selectable, 0x800 exclusive (only selected alone); an object without manipulator counts
// as exclusive.
#include "rkgseditor.h"

#include "rkgsmanipulator.h"
#include "rkgsobject.h"

// Keeps two linked states, m_selection and m_currentObject, and reports changes through signals,
// where the selection signal carries the list as it was before the change. Requests to add an
// object or make it current pass the flag checks first, and a refused one is dropped silently,
// without a signal. setCurrentObject either replaces the whole selection or hands over to
// setCurrentKeepingSelection, and the removal methods call it with null when the current object
// leaves.
bool RkGsEditor::isSelectable(RkGsObject* object)
{
    RkGsManipulator* manipulator = object->getParentManipulator();
    return manipulator && (manipulator->getGsObjectFlags(object) & RkGsManipulator::FlagSelectable);
}

bool RkGsEditor::isExclusive(RkGsObject* object)
{
    RkGsManipulator* manipulator = object->getParentManipulator();
    return !manipulator || (manipulator->getGsObjectFlags(object) & RkGsManipulator::FlagExclusive);
}

void RkGsEditor::setCurrentObject(RkGsObject* object, bool keepSelection)
{
    // Also guarantees that a null object getting past this point means m_currentObject is not
    // null, which the keepSelection branch below relies on when it dereferences it.
    if (object == m_currentObject)
        return;
    if (object && !isSelectable(object))
        return;

    if (!keepSelection) {
        QList<RkGsObject*> previous = m_selection;
        for (RkGsObject* selected : previous)
            selected->setSelected(false);
        m_selection.clear();
        if (m_currentObject)
            m_currentObject->setCurrent(false);
        m_currentObject = object;
        if (object) {
            m_selection.append(object);
            object->setCurrent(true);
        }
        // Both signals come after all state is updated, so a slot that asks the editor sees the
        // new selection and current object.
        emit signalSelectionChanged(previous);
        emit signalCurrentObjectChanged(object);
        return;
    }

    if (!object) {
        m_currentObject->setCurrent(false);
        m_currentObject = nullptr;
        emit signalCurrentObjectChanged(nullptr);
        return;
    }
    setCurrentKeepingSelection(object);
}

void RkGsEditor::setCurrentKeepingSelection(RkGsObject* object)
{
    // An exclusive object stays alone in the selection, and while one is current nothing joins.
    const bool othersSelected = !m_selection.isEmpty() && m_selection != QList<RkGsObject*>{object};
    // With A selected, an exclusive X is refused here; X passes when the selection is empty or
    // holds just X.
    if (othersSelected && isExclusive(object))
        return;
    if (m_currentObject && isExclusive(m_currentObject))
        return;
    if (m_currentObject)
        m_currentObject->setCurrent(false);
    m_currentObject = object;
    // An object that is already selected keeps its place in the list, so only the current object
    // changes and no selection signal is sent.
    if (!m_selection.contains(object)) {
        QList<RkGsObject*> previous = m_selection;
        m_selection.append(object);
        emit signalSelectionChanged(previous);
    }
    object->setCurrent(true);
    emit signalCurrentObjectChanged(object);
}

void RkGsEditor::addToSelection(RkGsObject* object)
{
    if (!object || m_selection.contains(object) || !isSelectable(object))
        return;
    if (!m_selection.isEmpty() && isExclusive(object))
        return;
    if (m_currentObject && isExclusive(m_currentObject))
        return;
    QList<RkGsObject*> previous = m_selection;
    m_selection.append(object);
    object->setSelected(true);
    emit signalSelectionChanged(previous);
}

void RkGsEditor::addToSelection(const QList<RkGsObject*>& objects)
{
    if (m_currentObject && isExclusive(m_currentObject))
        return;
    QList<RkGsObject*> previous = m_selection;
    for (RkGsObject* object : objects) {
        if (!object || m_selection.contains(object) || !isSelectable(object))
            continue;
        // Tested against the growing selection: starting empty, the list [A, X] with X exclusive
        // adds A and skips X.
        if (m_selection.isEmpty() || !isExclusive(object)) {
            m_selection.append(object);
            object->setSelected(true);
        }
    }
    // The loop only appends, so equal sizes prove that nothing was added.
    if (m_selection.size() != previous.size())
        emit signalSelectionChanged(previous);
}

void RkGsEditor::removeFromSelection(RkGsObject* object)
{
    if (!object || !m_selection.contains(object))
        return;
    QList<RkGsObject*> previous = m_selection;
    m_selection.removeAll(object);
    object->setSelected(false);
    // Passing true keeps the remaining objects selected. The current-object signal therefore goes
    // out before the selection signal.
    if (object == m_currentObject)
        setCurrentObject(nullptr, true);
    emit signalSelectionChanged(previous);
}

void RkGsEditor::removeFromSelection(const QList<RkGsObject*>& objects)
{
    QList<RkGsObject*> previous = m_selection;
    bool currentRemoved = false;
    for (RkGsObject* object : objects) {
        if (!object || !m_selection.contains(object))
            continue;
        object->setSelected(false);
        m_selection.removeAll(object);
        // Only noted here, so that the current object is dropped once, after the loop, when the
        // selection is final.
        currentRemoved = currentRemoved || object == m_currentObject;
    }
    if (currentRemoved)
        setCurrentObject(nullptr, true);
    if (m_selection.size() != previous.size())
        emit signalSelectionChanged(previous);
}

void RkGsEditor::clearSelection()
{
    QList<RkGsObject*> previous = m_selection;
    for (RkGsObject* object : previous)
        object->setSelected(false);
    m_selection.clear();
    if (m_currentObject && previous.contains(m_currentObject))
        setCurrentObject(nullptr, false);
    emit signalSelectionChanged(previous);
}
