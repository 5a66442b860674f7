/*
 * Declares undo commands that keep their own copies of names and calibration data, so they hold no
 * pointers into the shared map. The constructors capture the state to return to; redo and undo
 * apply one side or the other.
 */
#pragma once

#include "nucleon_export.h"
#include "rkkernelcommand.h"

// Commands on the named calibrations and the choice of the current one.

class NUCLEON_EXPORT CmdChangeCalibration : public RkKernelCommand
{
public:
    CmdChangeCalibration(const QString& name, const RkCalibData& data);
    void redo() override;
    void undo() override;

private:
    void apply(const RkCalibData& data);

    RkCalibData m_newData;
    // Filled only when the name exists at construction; otherwise the command is refused and this
    // is not used.
    RkCalibData m_oldData;
    QString m_name;
};

class NUCLEON_EXPORT CmdCreateCalibration : public RkKernelCommand
{
public:
    CmdCreateCalibration(const QString& name, const RkCalibData& data);
    void redo() override;
    void undo() override;

private:
    RkCalibData m_data;
    QString m_name;
};

// An empty name selects no calibration.
class NUCLEON_EXPORT CmdCurrentCalibration : public RkKernelCommand
{
public:
    explicit CmdCurrentCalibration(const QString& name);
    void redo() override;
    void undo() override;

private:
    void select(const QString& name);

    QString m_newName;
    // The selection at the time of construction, possibly empty, to which undo returns.
    QString m_oldName;
    RkCalibData m_defaultData;
};

class NUCLEON_EXPORT CmdRemoveCalibration : public RkKernelCommand
{
public:
    explicit CmdRemoveCalibration(const QString& name);
    void redo() override;
    void undo() override;

private:
    // Copied before the removal, because the map entry is gone by the time undo needs it.
    RkCalibData m_data;
    QString m_name;
};

// The current calibration follows its name.
class NUCLEON_EXPORT CmdRenameCalibration : public RkKernelCommand
{
public:
    CmdRenameCalibration(const QString& oldName, const QString& newName);
    void redo() override;
    void undo() override;

private:
    void rename(const QString& from, const QString& to);

    QString m_newName;
    QString m_oldName;
};
