#pragma once

#include <cstdint>

// The camera form of Vexcam_SetStringParameter (the log-file form needs no camera).
int32_t setStringParameterOfCamera(void* cameraHandle, uint32_t paramId, const char* pString);
