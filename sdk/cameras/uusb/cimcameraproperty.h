#pragma once

#include <cstdint>

class UUsbCameraIf;

// Reads one device property (generic command 18 with the property index) into reply; replyLength
// gives the capacity and receives the length the camera sent.
int32_t readCameraProperty(UUsbCameraIf& camera, uint32_t index, uint8_t* reply, uint32_t& replyLength);
