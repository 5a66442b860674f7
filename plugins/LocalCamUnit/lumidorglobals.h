#pragma once

#include "rkrwlock.h"

#include <QMutex>
#include <QWaitCondition>

// Process-wide objects of the plug-in, created when its file is loaded. The SDK lock is taken
// exclusively around every image fetch and by SDK writes that ask for it; the live mutex and
// condition belong to the live-view thread.
extern RkRWLock theSdkLock;
extern QMutex theLiveMutex;
extern QWaitCondition theLiveCondition;
