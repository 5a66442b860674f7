#include "mvappmenubar.h"

#include "mvdialogs.h"
#include "rkappsettings.h"
#include "rkappstatus.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rkmediainfo.h"
#include "rksignalcenter.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

namespace {

constexpr int kMediaImage = 0;
constexpr int kMediaVideo = 50;

// "*.a;;*.b" from the extensions, after what the filter already holds.
void appendFilters(QString& filter, const QStringList& extensions)
{
    for (const QString& extension : extensions) {
        if (!filter.isEmpty())
            filter += QStringLiteral(";;");
        filter += QStringLiteral("*.") + extension;
    }
}

bool exportMedia(const QString& name, RkAppStatus& status)
{
    bool handled = false;
    emit RkSignalCenter::getInstance()->signalMediaExportRequest(name, handled, status, RkMediaInfo::QualityDefault);
    return status.isOk();
}

} // namespace

QString makeCopyFileName(const QFileInfo& source)
{
    QString base = source.baseName();
    const QString suffix = source.completeSuffix();
    const QString folder = source.absolutePath();

    const QStringList parts = base.split(QLatin1Char('_'));
    const QString last = parts.last();
    const QString prev = parts.size() > 1 ? parts.at(parts.size() - 2) : QString();
    int n = 0;
    if (prev.toLower() == QLatin1String("copy")) {
        bool ok = false;
        n = last.toInt(&ok, 10);
        if (ok)
            base.chop(last.size() + 1);
        else
            n = 0;
    } else {
        base += QStringLiteral("_copy");
    }

    const QFileInfoList copies =
        QDir(folder).entryInfoList({base + QStringLiteral("*.") + suffix}, QDir::Files, QDir::Unsorted);
    for (const QFileInfo& copy : copies) {
        const QString copyBase = copy.baseName();
        bool ok = false;
        const int number = copyBase.mid(copyBase.lastIndexOf(QLatin1Char('_')) + 1).toInt(&ok, 10);
        if (ok && number > n)
            n = number;
    }
    return folder + QLatin1Char('/') + base + QLatin1Char('_') + QString::number(n + 1) + QLatin1Char('.') + suffix;
}

void MvAppMenuBar::slotSaveImgCopy()
{
    RkKernelData* kernel = RkKernelData::getInstance();
    const RkMediaInfo& info = kernel->getMediaInfo();
    if (info.getParameter(RkMediaInfo::ParamMediaType).toInt() != kMediaImage || !info.isMediaFileExists() ||
        kernel->isSavedState())
        return;
    const QFileInfo file(info.getParameter(RkMediaInfo::ParamFilePath).toString());

    RkGsEditor* editor = RkGsEditor::getInstance();
    editor->clearSelection();
    editor->slotShowAllGsItems();
    // Burnt-in objects never go into the medium's own file.
    const QString target = editor->getAllChildGsObjects().isEmpty() ? file.absoluteFilePath() : makeCopyFileName(file);

    RkAppStatus status;
    // A failed write leaves the medium unsaved, so its objects are not cleared as if saved.
    if (exportMedia(target, status))
        kernel->setSavedState(true);
    else
        status.logStatus();
}

void MvAppMenuBar::slotSaveFileAs()
{
    QMap<QString, QStringList> extensions;
    emit RkSignalCenter::getInstance()->signalGetExportExtensions(extensions);
    const QStringList images = extensions.value(QStringLiteral("Images"));
    const QStringList videos = extensions.value(QStringLiteral("Video"));

    const bool video =
        RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamMediaType).toInt() == kMediaVideo;
    QString selected = QStringLiteral("*.") + RkAppSettings::value(QStringLiteral("ST_ImgFormat"), QString()).toString();
    QString mediaFolder = RkAppSettings::getUserImagesPath();
    QString filter;
    if (video) {
        selected = QStringLiteral("*.") + RkAppSettings::value(QStringLiteral("ST_VideoFormat"), QString()).toString();
        mediaFolder = RkAppSettings::getUserVideosPath();
        appendFilters(filter, videos);
    }
    appendFilters(filter, images);
    const QString mediaPath = RkAppSettings::value(QStringLiteral("MediaPath"), mediaFolder).toString();
    const QString folder =
        QDir::toNativeSeparators(RkAppSettings::value(QStringLiteral("LastSavePath"), mediaPath).toString());

    QString name = MvDialogs::getSaveFileName(this, tr("Save"), folder, filter, &selected);
    if (name.isEmpty())
        return;
    const QFileInfo chosen(name);
    RkAppSettings::setValue(QStringLiteral("LastSavePath"), QDir::toNativeSeparators(chosen.absolutePath()));

    const QString suffix = chosen.suffix().toLower();
    if (!images.contains(suffix) && (!video || !videos.contains(suffix)))
        name += selected.mid(1);

    RkAppStatus status;
    if (exportMedia(name, status))
        RkKernelData::getInstance()->setSavedState(true);
    else
        status.logStatus();
}
