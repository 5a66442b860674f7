#pragma once

#include "nucleon_export.h"

#include <QCoreApplication>
#include <QString>

#include <sys/types.h>

// The media folder a series or a recording writes into, as it was when it started: its device and
// its own inode. A folder whose file system went away (a drive pulled, a share unmounted) is gone
// or is the bare mount point on the disk below; writing on would fill that disk or make the
// folder again where the user does not look. Not shared between threads: its owner guards it.
class NUCLEON_EXPORT MediaFolderWatch
{
    Q_DECLARE_TR_FUNCTIONS(MediaFolderWatch)

public:
    // Notes the folder; false (and the watch stays empty) when it cannot be read.
    bool note(const QString& folder);
    void clear() { m_folder.clear(); }
    // Empty while the noted folder is still there on its device (and when nothing is noted); else
    // the reason for the user, which names the folder.
    QString changeReason() const;

private:
    QString m_folder;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};
