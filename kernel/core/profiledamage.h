#pragma once
// Looks for damage in the text of an INI settings profile that Qt's reader would take without a
// word: bytes no settings writer writes, and settings of the program's own whose values are not of
// their type or outside its range.

#include <QByteArray>
#include <QString>

// Empty when the text shows no damage; else what was found, with its line, for the log and the
// user. `iniText` is the file's bytes as Qt reads them.
QString profileDamage(const QByteArray& iniText);
