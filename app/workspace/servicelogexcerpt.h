#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>

#include <sys/types.h>

// The part of the camera SDK's API log that a service snapshot carries: the lines written since
// the previous service snapshot, the newest kLimitBytes of them at most, also across the SDK's
// move of a full file to its older name. The first snapshot gets the newest lines. Reads files,
// so it belongs on a worker thread; calls from two threads take turns.
class ServiceLogExcerpt
{
public:
    // A snapshot's metadata stays small while the log grows to the SDK's 100 MB per file.
    static constexpr qint64 kLimitBytes = 4 * 1024 * 1024;

    // The whole lines after the mark in the log at `path` (and in the older file at `olderPath`
    // when the marked file moved there); the mark moves behind them. Empty without a log.
    QByteArray takeNewLines(const QString& path, const QString& olderPath);

private:
    QMutex m_mutex;
    bool m_marked = false;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    // Where the next snapshot's lines begin in the marked file.
    qint64 m_offset = 0;
};
