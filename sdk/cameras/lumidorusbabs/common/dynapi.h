#pragma once

#include <cstdint>

// The two outside USB 2.0 modules, bound by name at run time, and one forwarding function per
// module function the camera classes use. Unbound slots answer 0.

// Loads both modules from folder (absolute) or, without one, from the SDK's own folder, and binds
// them. 0, or -1 when a name is missing (the update module is then left alone).
int32_t bindOptiluxModules(const char* folder);

// Whether slot i of the camera module (or of the update module) is bound; for tests and checks.
bool isOptiluxApiSlotBound(int32_t slot);
bool isOptiluxUpdateSlotBound(int32_t slot);

int32_t optiluxGetLastError(int32_t camera);
uint32_t optiluxGetDllVersion(char* text, uint16_t length, uint16_t* build, void* record);
uint32_t optiluxGetDrvVersion(char* text, uint16_t length, uint16_t* build, void* record);
int32_t optiluxGetCameraListEx(void* list, int32_t entries);
int32_t optiluxInitCamera(int32_t camera, uint32_t serial);
int32_t optiluxFreeCamera(int32_t camera);
int32_t optiluxGetFunctionCaps(uint64_t id, void* buffer, uint32_t* size, int32_t camera);
int32_t optiluxGetFunction(uint64_t id, void* buffer, uint32_t* size, const void* parameter,
                           uint32_t parameterSize, int32_t camera);
int32_t optiluxSetFunction(uint64_t id, const void* buffer, uint32_t size, int32_t camera);
int32_t optiluxGetImage(void** image, void** header, uint32_t size, int32_t camera,
                        int32_t timeoutMs);
int32_t optiluxReleaseImage(void* image, void* header, int32_t camera);
int32_t optiluxAbortGetImage(int32_t camera);
int32_t optiluxSetCaptureMode(int32_t mode, int32_t camera);
int32_t optiluxGetCaptureMode(int32_t* mode, int32_t* flag, int32_t camera);
int32_t optiluxGetCameraResolutionInfo(void* record, int32_t camera);
int32_t optiluxSetExposureTime(uint32_t* exposure, int32_t camera);
int32_t optiluxSetGain(uint32_t* gain, int32_t camera);
int32_t optiluxIsNoError(int32_t code);
int32_t optiluxHeartBeatCfg(uint32_t* value, int32_t camera);

int32_t optiluxUpdOpenPacketFromMem(const void* packet, uint32_t length);
int32_t optiluxUpdGetItems(void* items, int32_t count);
int32_t optiluxUpdInstall(const void* identification, const void* item, int32_t mode);
int32_t optiluxUpdFree();
