#pragma once

#include <QByteArray>
#include <QString>

class QSettings;

// Profile file and store work shared by the profile commands and the preferences dialog. Profile
// files hold the user's settings and, in protected profiles, a password digest: they are private
// to the owner (mode 0600) from the moment they are created.
namespace MvProfileFiles {

// Writes the whole file with mode 0600 beside the path and renames it over the path, so a failed
// write leaves the previous file as it was.
bool writePrivateFile(const QString& path, const QByteArray& content);
// Creates the file empty, or empties it, with mode 0600.
bool createPrivateFile(const QString& path);
// Copies source over target, as writePrivateFile does.
bool copyPrivateFile(const QString& source, const QString& target);
// Replaces target by source in one step (the rename of POSIX, which replaces an existing target).
bool replaceFile(const QString& source, const QString& target);
// Gives the owner read and write access, then deletes the file; true when it is gone.
bool removeFile(const QString& path);

// The protection digest of a password: Keccak-512 of its Latin-1 bytes, 64 bytes.
QByteArray passwordDigest(const QString& password);

// A profile name that stays a plain file name inside the profile folder.
bool isValidProfileName(const QString& name);

// The store's working profile, which the profile commands take out and put back.
QSettings* workingProfile();
// Installs the profile (or none) without the settings clients hearing of it.
void installQuietly(QSettings* profile);
// A file failure of a profile command: an error status of code 0.
void logError(const QString& message, const char* source);

} // namespace MvProfileFiles
