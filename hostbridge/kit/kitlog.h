#pragma once

// The toolkit's debug log and speech channel. Both return their first argument, so a failing
// operation logs and returns false in one step.
#include <cstdarg>

void KitSetLogging(bool on);
bool KitLog(bool result, const char* format, ...) __attribute__((format(printf, 2, 3)));
int KitSpeak(int result, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Test hook: how many speech threads have finished.
int KitSpeechThreadsEnded();
