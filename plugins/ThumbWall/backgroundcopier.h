#pragma once

#include <rkevent.h>

#include <QEvent>
#include <QFileInfo>
#include <QList>
#include <QRunnable>
#include <QString>

#include <atomic>

class QObject;

// Copies gallery items into one folder on a pool thread. Files are never overwritten; a folder
// item brings along only the files lying directly in it. Each handled item is reported with
// kItemCopied, the end with kFinished carrying the copier, which the receiver then deletes.
class BackgroundCopier : public QRunnable
{
public:
    static constexpr QEvent::Type kItemCopied = QEvent::Type(1101);
    static constexpr QEvent::Type kFinished = QEvent::Type(1102);

    BackgroundCopier(const QList<QFileInfo>& items, const QString& targetFolder, QObject* receiver);
    // Cancels a running copy and waits for it; an unstarted one leaves the pool's queue.
    ~BackgroundCopier() override;

    // Auto-deletion off, on the global pool.
    void start(int priority);
    void run() override;
    const QList<QFileInfo>& items() const { return m_items; }

    // Owns the copied item's information, so an event left unhandled frees it.
    class ItemCopiedEvent : public RkEvent
    {
    public:
        explicit ItemCopiedEvent(QFileInfo* copied) : RkEvent(kItemCopied, copied) {}
        ~ItemCopiedEvent() override { delete static_cast<QFileInfo*>(data()); }
    };

private:
    bool copyFolder(const QFileInfo& item, const QString& target);

    const QList<QFileInfo> m_items;
    const QString m_targetFolder;
    std::atomic<bool> m_cancelRequested{false};
    enum State { Idle, Queued, Running, Done };
    std::atomic<int> m_state{Idle};
    QObject* m_receiver;
};
