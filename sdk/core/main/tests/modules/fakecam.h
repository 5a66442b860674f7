#pragma once

#include <cstdint>

// Controls of the fake camera-class module, reached by the tests with dlopen(RTLD_NOLOAD) and
// dlsym: which cameras each of its two classes reports, and device events sent from the module's
// own event thread.
extern "C" {
using FakecamSetCameras = void (*)(int32_t classIndex, const char* const* guids, int32_t count);
// Runs the class's registered callback on the event thread and returns once it ran.
using FakecamSendEvent = void (*)(int32_t classIndex, const char* guid, int32_t event);
// Library starts and exits seen since the module was loaded.
using FakecamCount = int32_t (*)();
}
