#pragma once

#include <QMap>
#include <QSettings>
#include <QString>
#include <QVariant>

// The settings tests share one process-wide store: version 2.1 of "Veltrona"/"KESTRIX" with
// its data folder below a temporary XDG_DATA_HOME, and one default profile.
namespace settingstest {

// The temporary folder of this process (XDG_DATA_HOME is its "data" subfolder).
QString tempPath();
QString dataHome();

// Writes an INI file with the keys (full paths) and returns a new parentless profile on it.
QSettings* makeProfile(const QString& name, const QMap<QString, QVariant>& content);
// The text of a profile's file on disk.
QString fileText(const QString& path);

// Runs the probe program with a scenario; the lines it printed.
QStringList runProbe(const QString& scenario, const QString& xdgDataHome);

} // namespace settingstest
