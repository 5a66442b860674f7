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
// The sensor of cameras opened afterwards: 1 or 4 colour channels, bits per sample, size.
using FakecamSetSensor = void (*)(int32_t channels, int32_t bits, int32_t width, int32_t height);
// Milliseconds between frames; paused cameras deliver nothing.
using FakecamSetPace = void (*)(int32_t milliseconds, int32_t paused);
// Sends a device event from the event thread to every open camera of the module.
using FakecamSendCameraEvent = void (*)(int32_t eventId, int32_t data1, int32_t data2, double value);
// What happened to the module, in order ("exit", "release"), as one text.
using FakecamHistory = const char* (*)();
}

// The sample at index i of the frame with the counter, masked to the sensor's bits.
inline uint16_t fakecamSample(int64_t i, int32_t counter, int32_t bits)
{
    return static_cast<uint16_t>((i * 7 + counter * 13) & ((1 << bits) - 1));
}
