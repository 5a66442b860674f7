#pragma once
// The save file for Qt's writers: names and content as Qt keeps them, the reason as Qt shows it.

#include "savefile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

inline std::string saveFileName(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

inline QString saveFileReason(const SaveFile& file)
{
    return QString::fromLocal8Bit(file.errorString().c_str());
}

// The whole content in one save; false with the system's reason when it was not saved.
inline bool saveWholeFile(const QString& path, const QByteArray& content, QString* reason = nullptr,
                          SaveFile::Access access = SaveFile::KeepAccess)
{
    std::string why;
    const bool saved = SaveFile::writeWhole(saveFileName(path), content.constData(), std::size_t(content.size()),
                                            &why, access);
    if (!saved && reason)
        *reason = QString::fromLocal8Bit(why.c_str());
    return saved;
}
