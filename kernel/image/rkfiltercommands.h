#pragma once

#include "nucleon_export.h"
#include "rkkernelcommand.h"

class RkImageFilter;

// Commands on the filter chain of the kernel's filter pipe.

// Owns its filter until the pipe holds it and again once undone; while it stands applied a later
// removal command owns what it takes out. An invalid command deletes the filter at once.
class NUCLEON_EXPORT CmdInsertFilter : public RkKernelCommand
{
public:
    CmdInsertFilter(RkImageFilter* filter, int position);
    ~CmdInsertFilter() override;
    void redo() override;
    void undo() override;

private:
    int m_position;
    RkImageFilter* m_filter;
    bool m_applied = false;
};

// Moves the filter at `from` so that it stands before the filter that was at `to`.
class NUCLEON_EXPORT CmdMoveFilter : public RkKernelCommand
{
public:
    CmdMoveFilter(int from, int to);
    void redo() override;
    void undo() override;

private:
    // Takes the filter out and puts it behind `after` (at the front when null).
    void moveBehind(const RkImageFilter* after);

    int m_from;
    int m_to;
    RkImageFilter* m_filter;
};

// Owns the filter it took out while it stands applied, so dropping the command after a redo
// deletes it; after an undo the pipe holds it again.
class NUCLEON_EXPORT CmdRemoveFilter : public RkKernelCommand
{
public:
    explicit CmdRemoveFilter(int position);
    ~CmdRemoveFilter() override;
    void redo() override;
    void undo() override;

private:
    int m_position;
    RkImageFilter* m_filter;
    bool m_applied = false;
};
