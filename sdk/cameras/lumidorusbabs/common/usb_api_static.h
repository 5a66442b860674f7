#pragma once

#include <cstdint>

class TKCriticalSection;

// The process-wide list of cameras the outside USB 2.0 module reports, with one scale factor per
// camera. No locks inside: every caller holds the list lock (recursive) around each use, since
// the poll thread rebuilds the list while cameras read their records.

constexpr int32_t kUsbAbsIdTextSize = 32;
constexpr int32_t kUsbAbsListRecordSize = 208;

int32_t initCameraList();
int32_t exitCameraList();
// Between initCameraList and exitCameraList.
bool isCameraListActive();
// Reads the list from the module again; the number of cameras.
uint32_t refreshCameraList();
// The id texts of the first *count cameras of model (a device type name), rescanning first when
// rescan is 1; *count becomes the number listed.
int32_t listModelCameras(char (*ids)[kUsbAbsIdTextSize], int32_t* count, int32_t rescan,
                         const char* model);
// Position in the list of the camera of model with serial, or -1.
int32_t findCameraIndex(const char* model, uint32_t serial);
// The serial number of the id text inside a camera GUID.
uint32_t parseSerialFromGuid(const char* guid);

uint32_t cameraListCount();
// The record at index (kUsbAbsListRecordSize bytes), or null beyond the list.
const unsigned char* cameraListRecord(int32_t index);
// 1.0 unless the clock rule changed it, and beyond the list.
double cameraScaleFactor(int32_t index);

// The lock of the camera list, the count and the factors.
TKCriticalSection& usbAbsListLock();
