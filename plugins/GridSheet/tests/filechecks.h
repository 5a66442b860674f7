#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace gridsheettest {

// The bytes of a file, empty when it cannot be read.
inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// xmllint's verdict on the file, with its complaint; with a schema it also validates.
inline QString xmllintProblems(const QString& path, const QString& schema = QString())
{
    QStringList arguments{QStringLiteral("--noout")};
    if (!schema.isEmpty())
        arguments << QStringLiteral("--schema") << schema;
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), arguments << path);
    if (!lint.waitForFinished(30000))
        return QStringLiteral("xmllint did not finish");
    return lint.exitCode() == 0 ? QString() : QString::fromUtf8(lint.readAllStandardError());
}

} // namespace gridsheettest
