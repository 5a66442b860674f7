#pragma once

// The path helpers of the shell library that the bridge's windows use.
#include "gditypes.h"
#include "win32types.h"

// Shortens the path in place so that it fits into `width` pixels in the DC's font: the folder
// part is cut at its end and "..." marks the cut before the last separator; a file name that does
// not fit alone is cut itself. The buffer must hold the path; true.
BOOL PathCompactPathA(HDC dc, LPSTR path, UINT width);
