/*
 * Undoable edits of the map of named calibrations and of the current name, both reached through
 * accessors that return references to shared state. Each constructor tests its precondition
 * against the map as it stands and saves what undo will need, so a command should be built right
 * before its first redo. Redo and undo update the shared state before they emit, so receivers can
 * already read the result. They do not repeat the full precondition and count on running in stack
 * order.
 */
#include "rkcalibrationcommands.h"

#include "rksignalcenter.h"

#include <QObject>

// --- CmdChangeCalibration -------------------------------------------------------------------

CmdChangeCalibration::CmdChangeCalibration(const QString& name, const RkCalibData& data)
    : RkKernelCommand(QObject::tr("Change calibration")), m_newData(data), m_name(name)
{
    const auto found = calibrations().constFind(name);
    m_commandOk = found != calibrations().constEnd();
    // The old data is saved here, not in redo, so undo returns to the values from the time of
    // construction.
    if (m_commandOk)
        m_oldData = found.value();
}

void CmdChangeCalibration::apply(const RkCalibData& data)
{
    if (!m_commandOk)
        return;
    calibrations()[m_name] = data;
    m_signalCenter->emitSignalCalibrationChanged(m_name, data);
    m_signalCenter->emitSignalAfterCalibrationChanged(m_name, data);
}

void CmdChangeCalibration::redo()
{
    apply(m_newData);
}

void CmdChangeCalibration::undo()
{
    apply(m_oldData);
}

// --- CmdCreateCalibration -------------------------------------------------------------------

CmdCreateCalibration::CmdCreateCalibration(const QString& name, const RkCalibData& data)
    : RkKernelCommand(QObject::tr("Create calibration")), m_data(data), m_name(name)
{
    // An existing name is refused; otherwise redo would overwrite its data and undo would delete
    // it.
    m_commandOk = !calibrations().contains(name);
}

void CmdCreateCalibration::redo()
{
    if (!m_commandOk)
        return;
    calibrations()[m_name] = m_data;
    m_signalCenter->emitSignalCalibrationCreated(m_name, m_data);
}

void CmdCreateCalibration::undo()
{
    // remove returns the number of entries taken out, so no removal is announced when the name has
    // already gone.
    if (!m_commandOk || !calibrations().remove(m_name))
        return;
    m_signalCenter->emitSignalCalibrationRemoved(m_name);
}

// --- CmdCurrentCalibration ------------------------------------------------------------------

CmdCurrentCalibration::CmdCurrentCalibration(const QString& name)
    : RkKernelCommand(QObject::tr("Select calibration")),
      m_newName(name),
      m_oldName(currentCalibrationName()),
      m_defaultData(defaultCalibration())
{
    // The empty name passes without a lookup, since it stands for no calibration.
    m_commandOk = name.isEmpty() || calibrations().contains(name);
}

void CmdCurrentCalibration::select(const QString& name)
{
    if (!m_commandOk)
        return;
    currentCalibrationName() = name;
    // The default data serves the empty name and also a name that has left the map since the
    // constructor checked it.
    const RkCalibData data = name.isEmpty() ? m_defaultData : calibrations().value(name, m_defaultData);
    m_signalCenter->emitSignalCalibrationCurrent(name, data);
    m_signalCenter->emitSignalAfterCalibrationChanged(name, data);
}

void CmdCurrentCalibration::redo()
{
    select(m_newName);
}

void CmdCurrentCalibration::undo()
{
    select(m_oldName);
}

// --- CmdRemoveCalibration -------------------------------------------------------------------

CmdRemoveCalibration::CmdRemoveCalibration(const QString& name)
    : RkKernelCommand(QObject::tr("Remove calibration")), m_name(name)
{
    const auto found = calibrations().constFind(name);
    m_commandOk = found != calibrations().constEnd();
    if (m_commandOk)
        m_data = found.value();
}

void CmdRemoveCalibration::redo()
{
    if (!m_commandOk)
        return;
    calibrations().remove(m_name);
    m_signalCenter->emitSignalCalibrationRemoved(m_name);
}

void CmdRemoveCalibration::undo()
{
    if (!m_commandOk)
        return;
    // To receivers, undoing a removal looks like a creation, with the same signal and the saved
    // data.
    calibrations()[m_name] = m_data;
    m_signalCenter->emitSignalCalibrationCreated(m_name, m_data);
}

// --- CmdRenameCalibration -------------------------------------------------------------------

CmdRenameCalibration::CmdRenameCalibration(const QString& oldName, const QString& newName)
    : RkKernelCommand(QObject::tr("Rename calibration")), m_newName(newName), m_oldName(oldName)
{
    // The new name must be free, as insert would replace its entry. Renaming to the same name is
    // therefore refused too.
    m_commandOk = calibrations().contains(oldName) && !calibrations().contains(newName);
}

void CmdRenameCalibration::rename(const QString& from, const QString& to)
{
    if (!m_commandOk)
        return;
    QMap<QString, RkCalibData>& all = calibrations();
    // take removes the old entry and returns its data, so the calibration is never in the map
    // under both names.
    all.insert(to, all.take(from));
    // Without this the current name would point at an entry that is no longer there. Undo passes
    // through here as well and moves it back.
    if (currentCalibrationName() == from)
        currentCalibrationName() = to;
    m_signalCenter->emitSignalCalibrationRenamed(from, to);
}

void CmdRenameCalibration::redo()
{
    rename(m_oldName, m_newName);
}

void CmdRenameCalibration::undo()
{
    rename(m_newName, m_oldName);
}
