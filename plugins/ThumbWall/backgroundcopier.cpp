/*
 * Copies the listed items one after another on a pool thread and reports to the receiver through
 * posted events. The atomic state links the two threads: run() ends by setting Done, and the
 * destructor waits for that value before the members go.
 */
#include "backgroundcopier.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QThreadPool>

BackgroundCopier::BackgroundCopier(const QList<QFileInfo>& items, const QString& targetFolder, QObject* receiver)
    : m_items(items)
    , m_targetFolder(targetFolder)
    , m_receiver(receiver)
{
}

BackgroundCopier::~BackgroundCopier()
{
    // Taken back from the pool it never runs; otherwise it has started or is about to.
    if (m_state == Idle || QThreadPool::globalInstance()->tryTake(this))
        return;
    // Read between items only, so the wait can last for a whole file or folder.
    m_cancelRequested = true;
    while (m_state != Done)
        QThread::msleep(1);
}

void BackgroundCopier::start(int priority)
{
    setAutoDelete(false);
    // Set before the pool gets the object: set afterwards, it could overwrite Done and leave the
    // destructor waiting forever.
    m_state = Queued;
    QThreadPool::globalInstance()->start(this, priority);
}

bool BackgroundCopier::copyFolder(const QFileInfo& item, const QString& target)
{
    if (!QFileInfo::exists(target) && !QDir(m_targetFolder).mkdir(item.fileName()))
        return false;
    const QDir source(item.absoluteFilePath());
    const QStringList files = source.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    if (files.isEmpty())
        return false;
    for (const QString& file : files)
        QFile::copy(QDir::toNativeSeparators(source.filePath(file)),
                    QDir::toNativeSeparators(target + QLatin1Char('/') + file));
    return true;
}

void BackgroundCopier::run()
{
    m_state = Running;
    for (const QFileInfo& item : m_items) {
        if (!QFileInfo::exists(item.absoluteFilePath()))
            continue;
        if (!QFileInfo(m_targetFolder).isDir())
            break;
        const QString target = QDir::toNativeSeparators(m_targetFolder + QLatin1Char('/') + item.fileName());
        QFileInfo* copied = nullptr;
        if (QFileInfo(item.absoluteFilePath()).isDir()) {
            if (!copyFolder(item, target)) {
                if (m_cancelRequested)
                    break;
                continue;
            }
        } else if (QFile::copy(item.absoluteFilePath(), target)) {
            copied = new QFileInfo(item.absoluteFilePath());
        }
        // Posted with null for a folder or a file that could not be copied.
        QCoreApplication::postEvent(m_receiver, new ItemCopiedEvent(copied));
        if (m_cancelRequested)
            break;
    }
    // The receiver may delete the copier at once, but its destructor waits for Done, so no member
    // may be touched after that.
    QCoreApplication::postEvent(m_receiver, new RkEvent(kFinished, this));
    m_state = Done;
}
