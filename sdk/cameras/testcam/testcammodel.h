#pragma once

#include "testcam_control.h"

#include <cstdint>

// The test camera's image model: what a frame of the setup holds for a scene, exposure and gain.

TestcamSetup testcamDefaultSetup();
TestcamScene testcamDefaultScene();
// The setup's black offset in DN (its own, or 64 at 12 bits scaled to its bits).
int32_t testcamBlackOffset(const TestcamSetup& setup);
// D in DN per ms at gain 1, seconds after the camera opened.
double testcamDarkCurrent(const TestcamSetup& setup, double seconds);
// 0 for a setup a camera can have, else -1.
int32_t testcamCheckSetup(const TestcamSetup& setup);

// Renders width x height samples: uint8_t for 8 bits, else uint16_t. noise adds the fixed
// pattern and the temporal noise of frameCounter; both are seeded, so a frame is reproducible.
// darkSeconds: the time since the camera opened, for the warm-up drift.
void renderTestcamFrame(const TestcamSetup& setup, const TestcamScene& scene, int32_t exposureUs, double gain,
                        int32_t frameCounter, bool noise, void* samples, double darkSeconds = 0.0);
// The same without noise, in 16-bit samples whatever the bits.
void renderTestcamFrame16(const TestcamSetup& setup, const TestcamScene& scene, int32_t exposureUs, double gain,
                          uint16_t* samples, double darkSeconds = 0.0);
// Sums the setup's rendered frame (samples as renderTestcamFrame writes them) into half the width
// and height: each output pixel is the black offset plus the signals above it of the four
// nearest pixels of its colour, clipped to the sensor's range.
void sumTestcamFrame(const TestcamSetup& setup, const void* sensor, void* out);
