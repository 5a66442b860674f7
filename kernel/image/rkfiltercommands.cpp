/*
 * Undoable insertion, move and removal of filters in the kernel's filter pipe. Positions are
 * translated into the filter that stands before them, since the pipe inserts behind a given filter
 * and null means the front. While a filter is outside the pipe, the insert or remove command that
 * holds it is responsible for deleting it; m_applied records which side has it.
 */
#include "rkfiltercommands.h"

#include "rkimagefilter.h"
#include "rkimagefilterpipe.h"
#include "rkkerneldata.h"
#include "rksignalcenter.h"

#include <QObject>

namespace {

RkImageFilterPipe* pipeOf(const RkKernelData* kernel)
{
    return kernel->getImageFilterPipe();
}

// The filter before `position`; null (the front) for position 0.
const RkImageFilter* filterBefore(const RkImageFilterPipe* pipe, int position)
{
    return position > 0 ? pipe->getFilter(position - 1) : nullptr;
}

} // namespace

// --- CmdInsertFilter ------------------------------------------------------------------------

CmdInsertFilter::CmdInsertFilter(RkImageFilter* filter, int position)
    : RkKernelCommand(QObject::tr("Insert filter")), m_position(position), m_filter(filter)
{
    m_commandOk = position >= 0;
    if (!m_commandOk) {
        // The command takes over the filter even when it refuses the position, so the caller must
        // not use the pointer afterwards.
        delete m_filter;
        m_filter = nullptr;
    }
}

CmdInsertFilter::~CmdInsertFilter()
{
    // Deletes a filter that was never inserted or whose insertion was undone. The position test
    // spares one that stands in the pipe by other means.
    if (m_filter && !m_applied && pipeOf(m_kernelData)->getFilterPosition(m_filter) < 0)
        delete m_filter;
}

void CmdInsertFilter::redo()
{
    if (!m_commandOk || !m_filter)
        return;
    RkImageFilterPipe* pipe = pipeOf(m_kernelData);
    if (pipe->insertFilter(m_filter, filterBefore(pipe, m_position))) {
        m_applied = true;
        m_signalCenter->emitSignalFilterInserted(m_filter, m_position);
    }
}

void CmdInsertFilter::undo()
{
    if (!m_commandOk || !m_filter || !m_applied || !pipeOf(m_kernelData)->removeFilter(m_filter))
        return;
    m_applied = false;
    m_signalCenter->emitSignalFilterRemoved(m_filter, m_position);
}

// --- CmdMoveFilter --------------------------------------------------------------------------

CmdMoveFilter::CmdMoveFilter(int from, int to)
    : RkKernelCommand(QObject::tr("Move filter")), m_from(from), m_to(to), m_filter(nullptr)
{
    if (from >= 0)
        m_filter = pipeOf(m_kernelData)->getFilter(from);
    m_commandOk = from >= 0 && to >= 0 && m_filter;
}

void CmdMoveFilter::moveBehind(const RkImageFilter* after)
{
    RkImageFilterPipe* pipe = pipeOf(m_kernelData);
    // Moving behind itself leaves the filter where it stands.
    if (after == m_filter)
        return;
    // `after` was looked up before this removal, while the positions still counted the moved
    // filter.
    pipe->removeFilter(m_filter);
    pipe->insertFilter(m_filter, after);
}

void CmdMoveFilter::redo()
{
    if (!m_commandOk)
        return;
    // m_to counts places before the removal: with A, B, C, moving 0 to 2 puts A behind B and gives
    // B, A, C.
    if (m_from != m_to)
        moveBehind(filterBefore(pipeOf(m_kernelData), m_to));
    m_signalCenter->emitSignalFilterMoved(m_filter, m_from, m_to);
}

void CmdMoveFilter::undo()
{
    if (!m_commandOk)
        return;
    if (m_from != m_to) {
        const RkImageFilterPipe* pipe = pipeOf(m_kernelData);
        // After a move towards the back, the filter before m_from is the old neighbour. After a
        // move towards the front, the others have shifted by one: 2 to 0 turns A, B, C into C, A,
        // B, and the old neighbour B is now at 2 itself.
        moveBehind(m_to >= m_from ? filterBefore(pipe, m_from) : pipe->getFilter(m_from));
    }
    m_signalCenter->emitSignalFilterMoved(m_filter, m_to, m_from);
}

// --- CmdRemoveFilter ------------------------------------------------------------------------

CmdRemoveFilter::CmdRemoveFilter(int position)
    : RkKernelCommand(QObject::tr("Remove filter")), m_position(position), m_filter(nullptr)
{
    if (position >= 0)
        m_filter = pipeOf(m_kernelData)->getFilter(position);
    m_commandOk = m_filter != nullptr;
}

CmdRemoveFilter::~CmdRemoveFilter()
{
    // Here m_applied means the filter is out of the pipe, the reverse of CmdInsertFilter.
    if (m_applied && pipeOf(m_kernelData)->getFilterPosition(m_filter) < 0)
        delete m_filter;
}

void CmdRemoveFilter::redo()
{
    if (!m_commandOk || !pipeOf(m_kernelData)->removeFilter(m_filter))
        return;
    m_applied = true;
    m_signalCenter->emitSignalFilterRemoved(m_filter, m_position);
}

void CmdRemoveFilter::undo()
{
    if (!m_commandOk || !m_applied)
        return;
    m_applied = false;
    RkImageFilterPipe* pipe = pipeOf(m_kernelData);
    pipe->insertFilter(m_filter, filterBefore(pipe, m_position));
    m_signalCenter->emitSignalFilterInserted(m_filter, m_position);
}
