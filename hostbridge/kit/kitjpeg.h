#pragma once

// JPEG files through libjpeg and row operations on 24-bit pixel buffers. Buffers are RGB, three
// bytes per pixel, rows top first and packed (width x 3 bytes) unless a function says otherwise.
#include <cstdint>

// New buffer (delete[]) or null; grey files come back as three equal bytes per pixel.
uint8_t* JpegLoad(const char* path, int* width, int* height);
bool JpegReadSize(const char* path, int* width, int* height);
// With *size non-zero on entry the finished file is copied back into pixels, only when it fits
// width x height x 3 bytes; *size becomes the file's length either way. 1 on success, else 0.
int JpegSave(const char* path, uint8_t* pixels, int width, int height, bool colour, int quality, uint32_t* size);
uint8_t* PadRows(const uint8_t* pixels, int width, int height, int* stride);
uint8_t* UnpadRows(const uint8_t* pixels, int width, int stride, int height);
int FlipRows(uint8_t* pixels, int rowBytes, int rows);
int RgbToGrey(uint8_t* pixels, int width, int height);
int SwapRedBlue(uint8_t* pixels, int width, int height);
