/*
 * Undoable changes to the animation of one kernel object: its keyframes, its visibility and its
 * on/off state. Each constructor looks the object up by type and index and records in m_commandOk
 * whether there is anything to do. Redo and undo then go through one private helper, which does
 * nothing for a refused command and otherwise changes the object first and announces it through
 * the signal center second, so receivers see the new state.
 */
#include "rkanimationcommands.h"

#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rksignalcenter.h"

#include <QObject>

// --- CmdSetAnimation ------------------------------------------------------------------------

CmdSetAnimation::CmdSetAnimation(int type, int index, int parameter, const RkParamKeyframeList& keyframes)
    : RkKernelCommand(QObject::tr("Setting animation")),
      m_keyframes(keyframes),
      m_type(type),
      m_index(index),
      m_parameter(parameter),
      m_object(m_kernelData->getObject(type, index))
{
    // An unknown type and index turn both redo and undo into no-ops without a signal.
    m_commandOk = m_object != nullptr;
}

void CmdSetAnimation::exchange()
{
    if (!m_commandOk)
        return;
    m_object->setAnimation(unsigned(m_parameter), m_keyframes);
    m_signalCenter->emitSignalObjectChanged(m_type, m_index, m_object);
}

void CmdSetAnimation::redo()
{
    // Redo and undo share one call: after redo the command holds the former keyframes, so the next
    // exchange puts them back. This relies on strict alternation of the two.
    exchange();
}

void CmdSetAnimation::undo()
{
    exchange();
}

// --- CmdUpdateAnimation ---------------------------------------------------------------------

CmdUpdateAnimation::CmdUpdateAnimation(int type, int index, int parameter, const RkParamKeyframeList& keyframes)
    : RkKernelCommand(QObject::tr("Update animation")),
      m_keyframes(keyframes),
      m_type(type),
      m_index(index),
      m_parameter(parameter),
      m_object(m_kernelData->getObject(type, index))
{
    m_commandOk = m_object != nullptr;
}

void CmdUpdateAnimation::merge()
{
    if (!m_commandOk)
        return;
    m_object->updateAnimation(unsigned(m_parameter), m_keyframes);
    m_signalCenter->emitSignalObjectChanged(m_type, m_index, m_object);
}

void CmdUpdateAnimation::redo()
{
    merge();
}

void CmdUpdateAnimation::undo()
{
    merge();
}

// --- CmdShowAnimation -----------------------------------------------------------------------

CmdShowAnimation::CmdShowAnimation(int type, int index, bool show)
    : RkKernelCommand(QObject::tr("Animation Show/Hide")),
      m_type(type),
      m_index(index),
      m_show(show),
      m_object(m_kernelData->getObject(type, index))
{
    // A command that would change nothing is refused. That also lets undo use plain !m_show: an
    // accepted command with show = true proves that the animation was hidden before.
    m_commandOk = m_object && m_object->isAnimationVisible() != show;
}

void CmdShowAnimation::apply(bool show)
{
    if (!m_commandOk)
        return;
    m_object->setAnimationVisible(show);
    m_signalCenter->emitSignalObjectChanged(m_type, m_index, m_object);
}

void CmdShowAnimation::redo()
{
    apply(m_show);
}

void CmdShowAnimation::undo()
{
    apply(!m_show);
}

// --- CmdSwitchAnimation ---------------------------------------------------------------------

CmdSwitchAnimation::CmdSwitchAnimation(int type, int index, bool on)
    : RkKernelCommand(QObject::tr("Animation On/Off")),
      m_type(type),
      m_index(index),
      m_on(on),
      m_object(m_kernelData->getObject(type, index))
{
    // As with visibility, only a real change is accepted, so !m_on in undo is the former state.
    // Switching on an object that is already animated gives a refused command and no signal.
    m_commandOk = m_object && m_object->isAnimated() != on;
}

void CmdSwitchAnimation::apply(bool on)
{
    if (!m_commandOk)
        return;
    m_object->setAnimated(on);
    m_signalCenter->emitSignalObjectChanged(m_type, m_index, m_object);
}

void CmdSwitchAnimation::redo()
{
    apply(m_on);
}

void CmdSwitchAnimation::undo()
{
    apply(!m_on);
}
