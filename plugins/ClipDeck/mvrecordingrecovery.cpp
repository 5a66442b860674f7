#include "mvrecordingrecovery.h"

#include "recordingfiles.h"
#include "rkappsettings.h"
#include "rkappstatus.h"
#include "rksignalcenter.h"

#include <QDir>
#include <QMessageBox>
#include <QMetaObject>
#include <QWidget>
#include <QtConcurrent>

MvRecordingRecovery::MvRecordingRecovery(QWidget* window, QObject* parent) : QObject(parent), m_window(window)
{
    connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalAppAboutToStart, this,
            [this] { recoverIn(recordingFolders()); });
    connect(RkAppSettings::getInstance(), &RkAppSettings::signalValueSet, this,
            [this](const QString& key, const QVariant& value) {
                if (key == QLatin1String("MediaPath") || key == QLatin1String("LastSavePath"))
                    recoverIn({QDir::fromNativeSeparators(value.toString())});
            });
}

QStringList MvRecordingRecovery::recordingFolders()
{
    const QString media = QDir::fromNativeSeparators(
        RkAppSettings::value(QStringLiteral("MediaPath"), RkAppSettings::getUserVideosPath()).toString());
    const QString last =
        QDir::fromNativeSeparators(RkAppSettings::value(QStringLiteral("LastSavePath"), media).toString());
    QStringList folders{media};
    if (QDir(last) != QDir(media))
        folders << last;
    return folders;
}

QString MvRecordingRecovery::keptText(const QStringList& kept)
{
    QStringList shown;
    for (const QString& file : kept)
        shown << QDir::toNativeSeparators(file);
    return kept.size() == 1
               ? tr("A recording was cut short when the program ended. What it recorded was kept as %1.")
                     .arg(shown.first())
               : tr("Recordings were cut short when the program ended. What they recorded was kept as:\n%1")
                     .arg(shown.join(QLatin1Char('\n')));
}

void MvRecordingRecovery::recoverIn(const QStringList& folders)
{
    QPointer<MvRecordingRecovery> self(this);
    QtConcurrent::run([self, folders] {
        QStringList kept;
        for (const QString& folder : folders) {
            if (!folder.isEmpty())
                kept += recordingfiles::recover(folder);
        }
        if (kept.isEmpty())
            return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, kept] {
                if (self)
                    self->tellUser(kept);
            },
            Qt::QueuedConnection);
    });
}

void MvRecordingRecovery::tellUser(const QStringList& kept)
{
    const QString text = keptText(kept);
    RkAppStatus::logMessage(text);
    // Not modal: the program goes on while it shows.
    auto* box = new QMessageBox(QMessageBox::Information, tr("Recording kept"), text, QMessageBox::Ok, m_window);
    box->setObjectName(QStringLiteral("recordingsKept"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}
