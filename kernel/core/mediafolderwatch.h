#pragma once

#include "nucleon_export.h"

#include <QCoreApplication>
#include <QString>

#include <sys/types.h>

// The media folder a series or a recording writes into, as it was when it started: its device and
// its own inode. A folder whose file system went away (a drive pulled, a share unmounted) is gone
// or is the bare mount point on the disk below; writing on would fill that disk or make the
// folder again where the user does not look. It holds a descriptor of the folder as noted, so that
// what is written through it goes into that folder, never into one that took its path meanwhile.
// Not shared between threads: its owner guards it.
class NUCLEON_EXPORT MediaFolderWatch
{
    Q_DECLARE_TR_FUNCTIONS(MediaFolderWatch)

public:
    MediaFolderWatch() = default;
    ~MediaFolderWatch();
    MediaFolderWatch(const MediaFolderWatch&) = delete;
    MediaFolderWatch& operator=(const MediaFolderWatch&) = delete;

    // Notes the folder; false (and the watch stays empty) when it cannot be opened.
    bool note(const QString& folder);
    void clear();
    // A descriptor of its own of the noted folder for the caller to write through and close;
    // -1 with errno when nothing is noted or none could be made.
    int folderDescriptor() const;
    // A path to `name` in the folder that `folder` (a descriptor) is open on, wherever that folder
    // is now, even when no path of the tree leads there any more.
    static QString pathThrough(int folder, const QString& name);
    // Empty while the noted folder is still there on its device (and when nothing is noted); else
    // the reason for the user, which names the folder.
    QString changeReason() const;

private:
    QString m_folder;
    int m_fd = -1;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};
