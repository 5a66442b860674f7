#pragma once

#include <cstdint>

// The four processing selectors of an image mode: by colour (channels other than 1), by the
// preferred acquisition mode (2 or other) and by depth (8-bit below 9 significant bits, else
// compressed for expand kind 2, else 16-bit).
void uusbProcessingSelectors(int32_t colourChannels, int32_t preferredAcqMode, int32_t significantBits,
                             int32_t expandKind, int32_t (&selectors)[4]);

// Test patterns: camera codes 0-2 and 100-107 are the SDK values, 3-10 are SDK 4-11; SDK 3 has no
// camera code. False for a value the table does not know.
bool uusbTestPatternToSdk(int32_t code, int32_t* value);
bool uusbTestPatternToCamera(int32_t value, int32_t* code);
