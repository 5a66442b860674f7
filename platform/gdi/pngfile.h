#pragma once

// PNG files of screen contents, kept apart because the codec's header brings its own Windows
// types. Pixels are 0x00RRGGBB, top row first.
#include <cstdint>
#include <vector>

bool gdiWritePng(const char* path, int width, int height, const std::vector<uint32_t>& pixels);
// False for a missing or damaged file.
bool gdiReadPng(const char* path, int& width, int& height, std::vector<uint32_t>& pixels);
