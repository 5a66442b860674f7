#pragma once

// The Win32 stand-in: what the ported Windows code of this project calls, on POSIX and Qt-free.
#include "win32clock.h"
#include "win32io.h"
#include "win32memory.h"
#include "win32process.h"
#include "win32registry.h"
#include "win32shell.h"
#include "win32sync.h"
#include "win32system.h"
#include "win32thread.h"
#include "win32types.h"
#include "win32version.h"
#include "win32window.h"
