/*
 * Looks for recordings left hidden without holding up the GUI thread. Two signals lead to
 * recoverIn, which runs recordingfiles::recover on a pool thread, has foundText turn the result
 * into one text and queues a lambda back to the GUI thread. There tellUser shows the text, and a
 * timer starts another pass if some recording was still too recent. The members are used only on
 * the GUI thread, so they need no lock.
 */
#include "mvrecordingrecovery.h"

#include "rkappsettings.h"
#include "rkappstatus.h"
#include "rksignalcenter.h"

#include <QDir>
#include <QMessageBox>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>
#include <QtConcurrent>

namespace {
// After the time in which a hidden recording may still be written, and a little.
constexpr int kLookAgainMs = (recordingfiles::kRecentSeconds + 5) * 1000;
} // namespace

MvRecordingRecovery::MvRecordingRecovery(QWidget* window, QObject* parent) : QObject(parent), m_window(window)
{
    connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalAppAboutToStart, this,
            [this] { recoverIn(recordingFolder()); });
    // Only the media folder: a snapshot or a Save As into another folder finds nothing of ours there
    // to end.
    connect(RkAppSettings::getInstance(), &RkAppSettings::signalValueSet, this,
            [this](const QString& key, const QVariant& value) {
                if (key == QLatin1String("MediaPath"))
                    recoverIn(QDir::fromNativeSeparators(value.toString()));
            });
}

QString MvRecordingRecovery::recordingFolder()
{
    return QDir::fromNativeSeparators(
        RkAppSettings::value(QStringLiteral("MediaPath"), RkAppSettings::getUserVideosPath()).toString());
}

QString MvRecordingRecovery::keptText(const QStringList& kept)
{
    QStringList shown;
    for (const QString& file : kept)
        shown << QDir::toNativeSeparators(file);
    // first() is reached only with exactly one entry. An empty list would give the plural sentence
    // with no file after it, so foundText asks for entries first.
    return kept.size() == 1
               ? tr("A recording was cut short when the program ended. What it recorded was kept as %1.")
                     .arg(shown.first())
               : tr("Recordings were cut short when the program ended. What they recorded was kept as:\n%1")
                     .arg(shown.join(QLatin1Char('\n')));
}

QString MvRecordingRecovery::foundText(const recordingfiles::Recovered& found)
{
    QStringList parts;
    if (!found.kept.isEmpty())
        parts << keptText(found.kept);
    if (!found.unplayable.isEmpty()) {
        QStringList shown;
        for (const QString& file : found.unplayable)
            shown << QDir::toNativeSeparators(file);
        parts << tr("A recording cut short holds no frame that plays; it was kept as:\n%1")
                     .arg(shown.join(QLatin1Char('\n')));
    }
    // These entries come ready to show from stillHidden, with native separators and the error
    // text, so they are joined as they are.
    if (!found.unnamed.isEmpty())
        parts << tr("A recording cut short could not be given its name and is still hidden:\n%1")
                     .arg(found.unnamed.join(QLatin1Char('\n')));
    return parts.join(QStringLiteral("\n\n"));
}

void MvRecordingRecovery::recoverIn(const QString& folder)
{
    if (folder.isEmpty())
        return;
    // The worker only copies this guarded pointer; it is tested and followed on the GUI thread,
    // where the object may have been deleted while the folder was read.
    QPointer<MvRecordingRecovery> self(this);
    QtConcurrent::run([self, folder] {
        const recordingfiles::Recovered found = recordingfiles::recover(folder);
        const QString text = foundText(found);
        // A too recent recording gives no text but still has to reach the GUI thread, where the
        // timer is started.
        if (text.isEmpty() && !found.later)
            return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, text, later = found.later] {
                if (!self)
                    return;
                if (!text.isEmpty())
                    self->tellUser(text);
                // Several passes can report a recent recording; the flag lets them share one
                // timer.
                if (later && !self->m_lookAgainDue) {
                    self->m_lookAgainDue = true;
                    QTimer::singleShot(kLookAgainMs, self, [self] {
                        // Cleared before the new pass, so that one can start a timer again if a
                        // recording is still too recent.
                        self->m_lookAgainDue = false;
                        self->recoverIn(recordingFolder());
                    });
                }
            },
            Qt::QueuedConnection);
    });
}

void MvRecordingRecovery::tellUser(const QString& text)
{
    RkAppStatus::logMessage(text);
    // Not modal: the program goes on while it shows.
    auto* box = new QMessageBox(QMessageBox::Information, tr("Recording kept"), text, QMessageBox::Ok, m_window);
    box->setObjectName(QStringLiteral("recordingsKept"));
    // Nobody keeps a pointer to the box and show() returns at once, so the box has to delete
    // itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}
