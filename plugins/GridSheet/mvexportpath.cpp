#include "mvexportpath.h"

#include "mvdialogs.h"
#include "rkappsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString normalisedExportPath(const QString& path, const QString& suffix)
{
    const QFileInfo info(path);
    return info.absolutePath() + QLatin1Char('/') + info.baseName() + suffix;
}

QString askExportPath(const MvExportRequest& request)
{
    const auto tr = [&request](const char* text) { return QCoreApplication::translate(request.context, text); };
    const QString stored = RkAppSettings::value(request.settingKey).toString();
    QString proposal = stored.isEmpty() ? QDir::currentPath() + QLatin1Char('/') + request.suffix
                                        : normalisedExportPath(stored, request.suffix);
    for (;;) {
        QString selected = request.selectedFilter;
        const QString chosen = MvDialogs::getSaveFileName(request.parent, tr("file save dialog"), proposal,
                                                          tr(request.filter),
                                                          selected.isEmpty() ? nullptr : &selected);
        if (chosen.isEmpty())
            return QString();
        const QString normalised = normalisedExportPath(chosen, request.suffix);
        if (!QFileInfo::exists(normalised))
            return normalised;
        if (MvDialogs::warning(request.parent, tr("Save"), tr("File exists. Overwrite?"),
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
