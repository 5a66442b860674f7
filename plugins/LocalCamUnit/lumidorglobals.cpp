/*
 * Defines the plug-in's shared objects in their idle state; a level of 0.0 requests no black
 * balance.
 */
#include "lumidorglobals.h"

RkRWLock theSdkLock;
std::mutex theLiveMutex;
std::condition_variable theLiveCondition;
std::atomic<bool> theShadingRunning{false};
std::atomic<bool> theFrameHandshake{false};
QRect theBlackBalanceRoi;
std::atomic<double> theBlackBalanceLevel{0.0};
std::atomic<bool> theWriterClosing{false};
