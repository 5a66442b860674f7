#pragma once

// Stand-in for the outside USB 2.0 camera module and its firmware update module: the C functions
// the SDK binds by name, with the arguments its callers pass. Functions the SDK binds but never
// calls take no arguments here and return 0.

#include <cstdint>

extern "C" {

int32_t Optilux_GetLastError(int32_t camera);
uint32_t Optilux_GetDllVersion(char* text, uint16_t length, uint16_t* build, void* record);
uint32_t Optilux_GetDrvVersion(char* text, uint16_t length, uint16_t* build, void* record);
int32_t Optilux_GetCameraListEx(void* list, int32_t entries);
int32_t Optilux_InitCamera(int32_t camera, uint32_t serial, int32_t a, int32_t b, int32_t c);
int32_t Optilux_FreeCamera(int32_t camera);
int32_t Optilux_GetFunctionCaps(uint64_t id, void* buffer, uint32_t* size, int32_t camera);
int32_t Optilux_GetFunction(uint64_t id, void* buffer, uint32_t* size, const void* parameter,
                            uint32_t parameterSize, int32_t a, int32_t b, int32_t camera);
int32_t Optilux_SetFunction(uint64_t id, const void* buffer, uint32_t size, int32_t a, int32_t b,
                            int32_t c, int32_t d, int32_t camera);
int32_t Optilux_GetImage(void** image, void** header, uint32_t size, int32_t camera,
                         int32_t timeoutMs, int32_t a);
int32_t Optilux_ReleaseImage(void* image, void* header, int32_t camera);
int32_t Optilux_AbortGetImage(int32_t camera);
int32_t Optilux_SetCaptureMode(int32_t mode, int32_t a, int32_t camera, int32_t b, int32_t c);
int32_t Optilux_GetCaptureMode(int32_t* mode, int32_t* flag, int32_t camera);
int32_t Optilux_GetCameraResolutionInfo(void* record, int32_t camera);
int32_t Optilux_SetExposureTime(uint32_t* exposure, int32_t camera);
int32_t Optilux_SetGain(uint32_t* gain, int32_t bits, int32_t camera);
int32_t IsNoError(int32_t code);
int32_t Optilux_HeartBeatCfg(uint32_t what, uint32_t* value, int32_t camera);

int32_t OptiluxUpd_OpenUpdatePacketFromMem(const void* packet, uint32_t length);
int32_t OptiluxUpd_GetUpdateInformationsFromPacket(void* items, int32_t count);
int32_t OptiluxUpd_InstallUpdate(const void* identification, const void* item, int32_t mode);
int32_t OptiluxUpd_Free();

// One entry of the camera list as the module fills it, and the module's image header.
constexpr int32_t kOptiluxListRecordSize = 208;
constexpr int32_t kOptiluxImageHeaderSize = 40;

// Test control of the stand-in, reached with dlopen(path, RTLD_NOLOAD).
// Adds a camera; returns its position in the list.
int32_t SimOptilux_AddCamera(uint32_t serial, const char* modelName, uint16_t productId,
                             uint32_t idWord, uint32_t clock);
// Pulls every camera; pulls one (the cameras behind it move up).
void SimOptilux_RemoveAll();
void SimOptilux_RemoveCamera(int32_t index);
// Writes bytes into a camera's list record (flag word, version words, texts).
void SimOptilux_SetRecordBytes(int32_t index, int32_t offset, const void* data, int32_t length);
// An occupied camera refuses InitCamera with 1042.
void SimOptilux_SetOccupied(int32_t index, int32_t on);
// The next call of function (its exported name) fails, leaving code as the last error.
void SimOptilux_FailNext(const char* function, int32_t code);
// A camera's capability record of id (length 0 removes it) and its current value of id.
void SimOptilux_SetCaps(int32_t index, uint64_t id, const void* data, uint32_t length);
void SimOptilux_SetValue(int32_t index, uint64_t id, const void* data, uint32_t length);
// Copies up to length bytes of the value of id; its full length, 0 when none.
uint32_t SimOptilux_GetValue(int32_t index, uint64_t id, void* out, uint32_t length);
// Image header of the next images: colour type (0: the camera's pixel type) and geometry
// (width 0: from the last resolution record and the requested size).
void SimOptilux_SetImageHeader(int32_t index, uint32_t colourType, uint32_t x, uint32_t y,
                               uint32_t width, uint32_t height);
// Held images wait until released, aborted or timed out (258); pace: a pause before each image.
void SimOptilux_HoldImages(int32_t on);
void SimOptilux_SetImagePace(int32_t milliseconds);
// Images handed out and not given back.
int32_t SimOptilux_ImagesOut();

// One call the SDK made: function name, camera index (-1 for none), the arguments that matter,
// and the image and header pointers of GetImage and ReleaseImage.
struct SimOptiluxCall
{
    char function[40];
    int32_t camera;
    int64_t args[4];
    void* image;
    void* header;
};
int32_t SimOptilux_CallCount();
int32_t SimOptilux_GetCall(int32_t i, SimOptiluxCall* out);
void SimOptilux_ClearCalls();
// When on, the number of cameras changes at every list call.
void SimOptilux_SetListUnstable(int32_t on);

// Update module: the items the next packets hold (claimed: the count the module reports), the
// open and install results, and what was asked of it.
constexpr int32_t kSimOptiluxUpdLogSize = 8;
struct SimOptiluxUpdLog
{
    int32_t opens;
    int32_t frees;
    int32_t installs;
    uint16_t types[kSimOptiluxUpdLogSize];
    uint32_t modes[kSimOptiluxUpdLogSize];
};
void SimOptiluxUpd_SetPacket(const uint16_t* types, const uint16_t* versions,
                             const char* const* names, int32_t count, int32_t claimed);
void SimOptiluxUpd_SetResults(int32_t openResult, int32_t installResult);
SimOptiluxUpdLog SimOptiluxUpd_Log();

}
