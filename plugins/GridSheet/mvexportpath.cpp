/*
 * Builds the path an export is written to. askExportPath reads the stored path, lets
 * exportProposal turn it into a first suggestion, and loops through the dialog until a normalised
 * path is free, confirmed for overwriting, or the user cancels. The setting is only read here, so
 * remembering the new path is left to the caller.
 */
#include "mvexportpath.h"

#include "mvdialogs.h"
#include "rkappsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString normalisedExportPath(const QString& path, const QString& suffix)
{
    // With the suffix ".xml", "/data/scan.v2.txt" becomes "/data/scan.xml". A relative path is
    // resolved against the current folder.
    const QFileInfo info(path);
    return info.absolutePath() + QLatin1Char('/') + info.baseName() + suffix;
}

QString exportProposal(const QString& stored, const ExportStart& start, const QString& suffix)
{
    const QFileInfo last(stored);
    const QString folder = !stored.isEmpty()         ? last.absolutePath()
                           : !start.folder.isEmpty() ? start.folder
                                                     : QDir::currentPath();
    // A start name beats the stored one, while a stored folder beats the start folder.
    const QString name = !start.name.isEmpty() ? start.name : stored.isEmpty() ? QString() : last.baseName();
    if (name.isEmpty() && !start.folder.isEmpty())
        return folder + QLatin1Char('/');
    return folder + QLatin1Char('/') + name + suffix;
}

QString askExportPath(QWidget* parent, const char* context, const QString& settingKey, const char* filter,
                      const QString& selectedFilter, const QString& suffix, const ExportStart& start)
{
    const auto tr = [context](const char* text) { return QCoreApplication::translate(context, text); };
    QString proposal = exportProposal(RkAppSettings::value(settingKey).toString(), start, suffix);
    for (;;) {
        QString selected = selectedFilter;
        const QString chosen = MvDialogs::getSaveFileName(parent, tr("file save dialog"), proposal, tr(filter),
                                                          selected.isEmpty() ? nullptr : &selected);
        if (chosen.isEmpty())
            return QString();
        const QString normalised = normalisedExportPath(chosen, suffix);
        // The check uses the normalised path because that is the one returned: choosing "scan"
        // must still ask when "scan.xml" exists.
        if (!QFileInfo::exists(normalised))
            return normalised;
        if (MvDialogs::warning(parent, tr("Save"), tr("File exists. Overwrite?"),
                               QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes)
            return normalised;
        proposal = chosen;
    }
}

void showSaveError(QWidget* parent, const char* context)
{
    MvDialogs::warning(parent, QCoreApplication::translate(context, "Save error"),
                       QCoreApplication::translate(context, "The file cannot be opened for writing."),
                       QMessageBox::Ok);
}
