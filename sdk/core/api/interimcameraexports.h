#pragma once

#include <cstdint>

// Interim: the frame of a camera export while there is no camera manager yet. Writes the enter
// line (empty argument text), fails with pointerCheck when it is not 0 (written to the error log
// when logged), else with -502, and writes the leave line. The camera issues replace every use.
int32_t interimCameraExport(const char* functionName, int32_t pointerCheck = 0, bool logged = true);
