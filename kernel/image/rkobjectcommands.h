#pragma once

#include "nucleon_export.h"
#include "rkkernelcommand.h"
#include "rkparamkeyframevector.h"

// Commands on kernel objects: creating, removing and changing them, switching a filter object on
// or off and choosing the value an object shows.

// Owns its object until the registry holds it and again once undone; while it stands applied a
// later removal command owns what it takes out.
class NUCLEON_EXPORT CmdCreateObject : public RkKernelCommand
{
public:
    CmdCreateObject(int type, int index, RkKernelObjectData* object);
    ~CmdCreateObject() override;
    void redo() override;
    void undo() override;

private:
    RkKernelObjectData* m_object;
    int m_type;
    int m_index;
    bool m_applied = false;
};

// Owns the object it took out while it stands applied, so dropping the command after a redo
// deletes it; after an undo the registry holds it again.
class NUCLEON_EXPORT CmdRemoveObject : public RkKernelCommand
{
public:
    CmdRemoveObject(int type, int index);
    ~CmdRemoveObject() override;
    void redo() override;
    void undo() override;

private:
    RkKernelObjectData* m_object;
    int m_type;
    int m_index;
    bool m_applied = false;
};

// Exchanges keyframes with the object, so the same step undoes and redoes.
class NUCLEON_EXPORT CmdChangeObject : public RkKernelCommand
{
public:
    CmdChangeObject(int type, int index, const RkParamKeyframeVector& keyframes, bool canMerge);
    void redo() override;
    void undo() override;
    // True for another valid change of an object of the same index and a known type.
    virtual bool mergeMeWith(QUndoCommand* other);

private:
    void exchange();

    RkParamKeyframeVector m_keyframes;
    int m_type;
    int m_index;
};

// Writes parameter 0 (the filter's on/off switch) at the current frame.
class NUCLEON_EXPORT CmdEnableFilter : public RkKernelCommand
{
public:
    CmdEnableFilter(int type, int index, bool on);
    void redo() override;
    void undo() override;

private:
    void apply(bool on);

    bool m_on;
    int m_type;
    int m_index;
};

// Writes parameter 2 (the name of the value the object shows) at the current frame.
class NUCLEON_EXPORT CmdShowObjectValue : public RkKernelCommand
{
public:
    CmdShowObjectValue(int type, int index, const QString& valueName);
    void redo() override;
    void undo() override;

private:
    void apply(const QString& valueName);

    QString m_newName;
    QString m_oldName;
    int m_type;
    int m_index;
};
