#pragma once

#include "nucleon_export.h"
#include "rkkernelcommand.h"

class RkImageFilter;

// Commands on the filter chain of the kernel's filter pipe.

// Owns its filter while the pipe does not hold it; an invalid command deletes it at once.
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

// Never deletes the filter it takes out.
class NUCLEON_EXPORT CmdRemoveFilter : public RkKernelCommand
{
public:
    explicit CmdRemoveFilter(int position);
    void redo() override;
    void undo() override;

private:
    int m_position;
    RkImageFilter* m_filter;
};
