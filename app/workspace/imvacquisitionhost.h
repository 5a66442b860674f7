#pragma once

#include <QString>

class QFileInfo;

// What the camera handler needs of the main window beyond the common main-window base.
class iMvAcquisitionHost
{
public:
    virtual ~iMvAcquisitionHost() = default;

    virtual void clearImageObjects() = 0;
    // The name under which an annotated copy of the file is exported.
    virtual QString makeCopyFileName(const QFileInfo& file) = 0;
};
