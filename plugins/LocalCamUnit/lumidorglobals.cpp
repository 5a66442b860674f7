#include "lumidorglobals.h"

RkRWLock theSdkLock;
QMutex theLiveMutex;
QWaitCondition theLiveCondition;
