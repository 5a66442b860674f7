#pragma once

#include "nucleon_export.h"

#include <QObject>

// Tells when live frames begin to replace the picture of the medium in the kernel image. The medium
// stays the kernel's, but what belongs to it on the screen (its player bar, its objects, tools
// ruled by its type) ends or follows the live image from then on. GUI thread only.
class NUCLEON_EXPORT RkLiveFrames : public QObject
{
    Q_OBJECT

public:
    static RkLiveFrames* getInstance();

signals:
    // Emitted once per medium, before the first live frame is drawn over it.
    void signalLiveFramesBegin();

private:
    RkLiveFrames() = default;
};
