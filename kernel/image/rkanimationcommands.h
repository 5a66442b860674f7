#pragma once

#include "nucleon_export.h"
#include "rkkernelcommand.h"
#include "rkparamkeyframe.h"

// Commands on the animation of a kernel object's parameter.

// Exchanges the parameter's animation keyframes with the command's list.
class NUCLEON_EXPORT CmdSetAnimation : public RkKernelCommand
{
public:
    CmdSetAnimation(int type, int index, int parameter, const RkParamKeyframeList& keyframes);
    void redo() override;
    void undo() override;

private:
    void exchange();

    RkParamKeyframeList m_keyframes;
    int m_type;
    int m_index;
    int m_parameter;
    RkKernelObjectData* m_object;
};

// Merges the command's list into the parameter's animation; the merge is its own inverse.
class NUCLEON_EXPORT CmdUpdateAnimation : public RkKernelCommand
{
public:
    CmdUpdateAnimation(int type, int index, int parameter, const RkParamKeyframeList& keyframes);
    void redo() override;
    void undo() override;

private:
    void merge();

    RkParamKeyframeList m_keyframes;
    int m_type;
    int m_index;
    int m_parameter;
    RkKernelObjectData* m_object;
};

class NUCLEON_EXPORT CmdShowAnimation : public RkKernelCommand
{
public:
    CmdShowAnimation(int type, int index, bool show);
    void redo() override;
    void undo() override;

private:
    void apply(bool show);

    int m_type;
    int m_index;
    bool m_show;
    RkKernelObjectData* m_object;
};

class NUCLEON_EXPORT CmdSwitchAnimation : public RkKernelCommand
{
public:
    CmdSwitchAnimation(int type, int index, bool on);
    void redo() override;
    void undo() override;

private:
    void apply(bool on);

    int m_type;
    int m_index;
    bool m_on;
    RkKernelObjectData* m_object;
};
