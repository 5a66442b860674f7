// A settings profile file as the program opens it: read through QSettings, screened line by line
// (lines set aside, hand-typed text escaped and the file put back), taken up as the user profile
// (which looks for version groups and carries an older group over), every key read
// through the settings store and the profile written back when it is let go.
#include "fuzzsettings.h"


#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QSettings>

// An allocation no system can serve returns null as glibc's does, so Qt's bad_alloc reaches the
// store's refusal as it does in the program, instead of the sanitizer stopping at the request.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::ensureSettings();

    // A new file each run: Qt keeps the parsed text of a path and takes it again when size and time
    // stamp still match, which would hand this run the content of an earlier one.
    static unsigned run = 0;
    const QByteArray name = "profile-" + QByteArray::number(++run) + ".ini";
    const QString path = fuzzsupport::writeFile(name.constData(), data, size);
    auto* profile = new QSettings(path, QSettings::IniFormat);
    RkAppSettings::setProfile(profile);
    const QStringList keys = RkAppSettings::allKeys();
    for (const QString& key : keys)
        RkAppSettings::setValue(key, RkAppSettings::value(key));
    for (const QString& group : RkAppSettings::childGroups()) {
        RkAppSettings::beginGroup(group);
        RkAppSettings::childKeys();
        RkAppSettings::endGroup();
    }
    // Syncs and deletes the profile.
    RkAppSettings::setProfile(nullptr);
    QFile::remove(path);
    // The copies the store keeps of a profile whose lines it set aside.
    const QFileInfo file(path);
    for (const QString& copy : file.dir().entryList({file.fileName() + QStringLiteral(".damaged*")}, QDir::Files))
        QFile::remove(file.dir().filePath(copy));
    // The program's event loop announces the writes 500 ms later and empties the store's list of
    // them; this loop runs none, so the announcement is made here or the list grows run by run.
    QMetaObject::invokeMethod(RkAppSettings::getInstance(), "slotValueChangedTimeElapsed", Qt::DirectConnection);
    return 0;
}
