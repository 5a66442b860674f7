#pragma once

// For tests that load and unload libVexcam: the library brings the OpenMP runtime, whose
// load-time state is never freed. Kept loaded for the whole test program, the runtime does not
// come and go with the SDK, so that state is not reported as a leak of the test.

#include <dlfcn.h>

inline void* const kestrixOpenMpRuntime = dlopen("libgomp.so.1", RTLD_NOW | RTLD_GLOBAL);
