#pragma once

// Marks the hand-over of the driver to a task on Qt's global pool and back. It passes only Qt's
// own locks, which ThreadSanitizer cannot see in an uninstrumented Qt; elsewhere these are empty.
#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
inline void poolHandOverRelease(void* token) { __tsan_release(token); }
inline void poolHandOverAcquire(void* token) { __tsan_acquire(token); }
#else
inline void poolHandOverRelease(void*) {}
inline void poolHandOverAcquire(void*) {}
#endif
