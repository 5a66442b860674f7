#pragma once

#include "rkrwlock.h"

#include <QRect>

#include <atomic>
#include <condition_variable>
#include <mutex>

// Process-wide objects of the plug-in, created when its file is loaded. The SDK lock is taken
// exclusively around every image fetch and by SDK writes that ask for it; the live mutex and
// condition belong to the live-view thread. They are standard-library primitives so the thread
// sanitizer sees their hand-overs (Qt's locks live in a library it does not instrument).
extern RkRWLock theSdkLock;
extern std::mutex theLiveMutex;
extern std::condition_variable theLiveCondition;

// Shared between the GUI thread, the live-view thread and pool tasks. The live loop idles while
// a shading or setup job runs; a requester sets the handshake and the loop clears it once a
// frame served the request. A black-balance requester writes the region first and then stores a
// negative level with release order; the loop reads the level with acquire order before the
// region.
extern std::atomic<bool> theShadingRunning;
extern std::atomic<bool> theFrameHandshake;
extern QRect theBlackBalanceRoi;
extern std::atomic<double> theBlackBalanceLevel;
extern std::atomic<bool> theWriterClosing;
